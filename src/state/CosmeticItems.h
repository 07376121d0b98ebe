#pragma once

#include "state/ProgressKeys.h"
#include "state/ProgressStore.h"

namespace rg {

// Ownership, reveal and selection of one category's items, safe for any item index: an item
// outside the category reads as not owned and not revealed and is never written, and item 0,
// the default item, is owned whatever its stored list says.
bool IsItemOwned(const ProgressStore& progress, const keys::CosmeticCategory& category, int item);
void SetItemOwned(ProgressStore& progress, const keys::CosmeticCategory& category, int item,
                  bool owned);
bool IsItemShown(const ProgressStore& progress, const keys::CosmeticCategory& category, int item);
void SetItemShown(ProgressStore& progress, const keys::CosmeticCategory& category, int item,
                  bool shown);

// The selected item; a stored index outside the category reads as the default item 0.
int SelectedItem(const ProgressStore& progress, const keys::CosmeticCategory& category);
void SetSelectedItem(ProgressStore& progress, const keys::CosmeticCategory& category, int item);

}  // namespace rg
