#pragma once

#include "engine/core/Object.h"

namespace rg {

class ButtonHandler;

// The screens after a level: level complete (claim ×3, delayed decline, balance with its coin
// icon, flying coins), second chance, skip level and game over.
Object& BuildLevelCompletedPanel(Object& screens, ButtonHandler& hub);
Object& BuildSecondChancePanel(Object& screens, ButtonHandler& hub);
Object& BuildSkipLevelPanel(Object& screens, ButtonHandler& hub);
Object& BuildGameOverPanel(Object& screens, ButtonHandler& hub);

}  // namespace rg
