#pragma once

#include "engine/core/Object.h"

namespace rg {

class ButtonHandler;

// Which banner a level scene's HUD fades out as the level starts.
enum class LevelBanner { None, Boss, Bonus };

// The gameplay panel: the HUD (foul bar, level label, progress meter, hearts, ball icons, pause
// and fever buttons, the tutorial's overlay and prompt at children 17 and 18), the block
// praise and foul banners, the level banners and the recording pointer (child 6).
Object& BuildGamePlayPanel(Object& screens, ButtonHandler& hub, LevelBanner banner);

}  // namespace rg
