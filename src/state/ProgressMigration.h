#pragma once

#include <string_view>

#include "state/ProgressStore.h"

namespace rg {

// First-run initialisation and layout migration, run by the hub at every creation. Brings any
// stored layout up to version 1.61; at 1.61 it changes nothing. The coin and points keys are
// the hub's settings (collectableNameInProgressStore, pointNameInProgressStore); showTutorial
// is the remote "Show Tutorial".
void InitializeProgressStore(ProgressStore& progress, bool showTutorial, std::string_view coinKey,
                             std::string_view pointsKey);

// Rewrites the list under arrayName with exactly newSize entries: the old entries first, then
// false (or 0); a longer list is cut. Saves.
void IncreaseBoolArraySize(ProgressStore& progress, std::string_view arrayName, int newSize);
void IncreaseIntArraySize(ProgressStore& progress, std::string_view arrayName, int newSize);

}  // namespace rg
