// Every level scene opens for the level that asks for it, with the layout the components look
// up, and plays for a while without an error.
#include <gtest/gtest.h>

#include <string>

#include "LevelHost.h"
#include "autoplay/AutoplayController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "flow/ButtonHandler.h"
#include "match/GameController.h"
#include "match/PlayerController.h"
#include "scenes/SceneTable.h"

namespace rg {
namespace {

struct SceneCase {
  int level;
  bool showTutorial;
  int scene;
  const char* name;
};

class LevelScenes : public ::testing::TestWithParam<SceneCase> {};

TEST_P(LevelScenes, OpenForTheirLevelAndPlayWithoutAnError) {
  const SceneCase& c = GetParam();
  LogCapture log;
  LevelHost level({.level = c.level, .showTutorial = c.showTutorial});
  EXPECT_EQ(level.world().activeSceneIndex(), c.scene);
  EXPECT_EQ(level.world().activeSceneName(), c.name);

  // What the parts find by tag, by name and by child index.
  GameController& controller = level.controller();
  EXPECT_EQ(controller.object().name(), GameController::kObjectName);
  EXPECT_GE(controller.object().childCount(), 9);
  EXPECT_TRUE(level.world().FindWithTag("Enemies"));
  EXPECT_TRUE(level.world().FindWithTag("AdController"));
  EXPECT_TRUE(level.world().FindWithTag("Ground"));
  EXPECT_TRUE(level.world().FindWithTag(PlayerController::kRootTag));
  EXPECT_TRUE(level.world().FindByName(PlayerController::kVirtualCameraName));
  const Object* mainCamera = level.world().FindByName("Main Camera");
  ASSERT_TRUE(mainCamera);
  EXPECT_TRUE(mainCamera->GetComponent<Camera>());
  EXPECT_EQ(Camera::FindMain(level.world()), mainCamera->GetComponent<Camera>());
  EXPECT_EQ(controller.players.size(), 30u);
  ASSERT_TRUE(controller.player);
  EXPECT_TRUE(controller.player->activeInHierarchy());
  EXPECT_EQ(&level.hub(), level.world().FindWithTag("GameCanvas")->GetComponent<ButtonHandler>());
  EXPECT_FALSE(level.autoplay().enabled());

  level.StartLevel();
  level.Seconds(6);
  EXPECT_EQ(log.Count(LogLevel::Error), 0)
      << (log.messages().empty() ? "" : log.messages().back().second);
}

// With the built-in level order, levels 1 to 5 are one of each kind; a first level with the
// tutorial on opens the tutorial.
INSTANTIATE_TEST_SUITE_P(EveryKind, LevelScenes,
                         ::testing::Values(SceneCase{1, false, kNormalScene, "Normal"},
                                           SceneCase{2, false, kAlleyOopScene, "AlleyOop"},
                                           SceneCase{3, false, kTrambolineScene, "Tramboline"},
                                           SceneCase{4, false, kBallMachineScene, "BallMachine"},
                                           SceneCase{5, false, kBossScene, "Boss"},
                                           SceneCase{1, true, kTutorialScene, "Tutorial"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rg
