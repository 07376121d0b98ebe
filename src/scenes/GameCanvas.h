#pragma once

#include "scenes/HudGamePlay.h"

namespace rg {

class GameController;
class Object;
class World;

struct GameCanvasOptions {
  // Off in a scene that only shows the screens (no level flow, a retry button on the HUD).
  bool passLevel = true;
  LevelBanner levelBanner = LevelBanner::None;
};

// The game canvas of a level scene: tagged "GameCanvas", carrying the hub (ButtonHandler) and
// every screen panel, all hidden until the hub shows them. Layout relied on elsewhere:
//   canvas / 0 "Screens" / 0 gameplay panel / 6 recording pointer,
//   gameplay panel / 0 HUD / 0 foul bar, 17 tutorial overlay, 18 tutorial prompt,
//   start panel / 0 content / 5 level row / 0 level label.
// The saved progress is brought up to date while the canvas is built, so no component of the
// scene reads it before the migration, whatever order the scene creates them in.
Object& BuildGameCanvas(World& world, const GameCanvasOptions& options = {});
// Hands the level controller the level meter on the canvas's gameplay screen.
void LinkLevelSlider(const Object& canvas, GameController& controller);

}  // namespace rg
