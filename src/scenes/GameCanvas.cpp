/*
 * Assembles the canvas root with its hub first, brings up the hub's progress store, then hangs the
 * screen panels under one stretched "Screens" object and passes the hub to each. The options reach
 * only the hub's passLevel flag and the gameplay panel's banner.
 */
#include "scenes/GameCanvas.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "flow/ButtonHandler.h"
#include "match/LevelScreens.h"
#include "scenes/PanelMarket.h"
#include "scenes/PanelMenus.h"
#include "scenes/PanelRewards.h"
#include "scenes/ScreenLevelEnd.h"
#include "services/RManager.h"

namespace rg {

Object& BuildGameCanvas(World& world, const GameCanvasOptions& options) {
  world.BeginCreation();
  Object& canvas = world.CreateObject("Game Canvas");
  canvas.SetTag(std::string(ButtonHandler::kTag));
  canvas.AddComponent<ui::RectTransform>();
  canvas.AddComponent<ui::Canvas>();
  auto& hub = canvas.AddComponent<ButtonHandler>();
  hub.passLevel = options.passLevel;
  hub.reviewManager = RManager::ReviewManagerTemplate();
  hub.InitializeProgressStore();
  LinkLevelScreens(world, hub, hub);

  // Drawing order is child order: the HUD at the bottom, the screens over it, the shop and
  // the reward panels over everything.
  Object& screens = ui::CreateUiObject(canvas, "Screens", ui::RectDef::Stretch());
  // The gameplay panel goes first because it must be child 0 of "Screens"; a panel inserted ahead
  // of it would shift the child numbers relied on elsewhere.
  BuildGamePlayPanel(screens, hub, options.levelBanner);
  BuildStartPanel(screens, hub);
  BuildPausePanel(screens, hub);
  BuildLevelCompletedPanel(screens, hub);
  BuildSecondChancePanel(screens, hub);
  BuildSkipLevelPanel(screens, hub);
  BuildGameOverPanel(screens, hub);
  BuildRewardPanels(screens, hub);
  BuildMarketPanel(screens, hub);
  BuildSettingsPanel(screens, hub);
  world.EndCreation();
  return canvas;
}

}  // namespace rg
