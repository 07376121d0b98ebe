#pragma once

#include "engine/core/Object.h"

namespace rg {

class ButtonHandler;

// The start panel (level label at content child 5, its child 0), the pause panel and the
// settings panel. Every settings and back button sits two levels below its panel, so that
// the hub knows which panel to hide and to return to.
Object& BuildStartPanel(Object& screens, ButtonHandler& hub);
Object& BuildPausePanel(Object& screens, ButtonHandler& hub);
Object& BuildSettingsPanel(Object& screens, ButtonHandler& hub);

// A corner settings button for a panel (in its own safe-area bar, a direct child of the panel).
void AddSettingsButton(Object& panelObject, ButtonHandler& hub);

}  // namespace rg
