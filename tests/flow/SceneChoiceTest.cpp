#include <gtest/gtest.h>

#include "FlowTestSupport.h"
#include "flow/ButtonHandler.h"
#include "match/GameController.h"
#include "opponents/EnemiesController.h"

namespace rg {
namespace {

// Counts scene builds by index, so that a reload loop shows.
struct CountedLoads {
  FlowWorld& t;
  std::map<int, int> builds;

  // Registers each of the six scenes again under its own index with a builder that counts first
  // and then runs the old one. It must be created before the first Open, or that build goes
  // uncounted, and must stay in place while scenes load, because the builders hold its address.
  explicit CountedLoads(FlowWorld& world) : t(world) {
    for (int index = 1; index <= 6; ++index) {
      // Taken as a copy, since registering the same index again replaces the definition this would
      // otherwise refer to.
      const SceneDefinition original = *t.world.SceneAt(index);
      t.world.RegisterScene({index, original.name, [this, index, original](World& w) {
                               ++builds[index];
                               original.build(w);
                             }});
    }
  }
};

TEST(SceneChoice, TheHubSendsThePlayerToTheSavedLevelsSceneAndStaysThere) {
  FlowWorld t(AtLevel(4));
  CountedLoads loads(t);
  t.Open(1);
  // Leaves time for further reloads, which would raise the counts above one.
  t.Seconds(0.5);
  EXPECT_EQ(t.world.activeSceneIndex(), 4);
  EXPECT_EQ(loads.builds, (std::map<int, int>{{1, 1}, {4, 1}}));
}

TEST(SceneChoice, ALevelOrderEntryNamingNoKindPlaysTheNormalSceneWithoutReloading) {
  // The blank after the comma stays: slot 1 reads " AlleyOop".
  FlowWorld t(AtLevel(2, R"({"Show Tutorial": false,
      "Level Order": "Normal, AlleyOop,Tramboline,BallMachine,Boss"})"));
  CountedLoads loads(t);
  // Starts in a scene that does not fit level 2, so the hub has to choose: one build of scene 3,
  // then one of scene 1.
  t.Open(3);
  t.Seconds(1);
  EXPECT_EQ(t.world.activeSceneIndex(), 1);
  EXPECT_EQ(loads.builds, (std::map<int, int>{{3, 1}, {1, 1}}));
  EXPECT_GT(t.squad().allEnemies.size(), 0u) << "the normal squad plays it";
}

TEST(SceneChoice, AWonLevelOfTheSameKindLoadsAFreshScene) {
  // Level 7 carries no collectable, so the collected flag only matters if it leaks.
  FlowWorld t(AtLevel(7, R"({"Show Tutorial": false,
      "Level Order": "Normal,Normal,Normal,Normal,Normal"})"));
  CountedLoads loads(t);
  t.Open(1);
  ButtonHandler& first = t.hub();
  const Ref<ButtonHandler> firstHub = &first;
  first.playerCollectedInGameCollectable = true;
  t.Tap(t.Find("Screens/Start Panel/Content/Start Button"));
  t.controller().GameOver("Faul");
  t.Seconds(1.1);
  t.Tap(t.Find("Screens/Second Chance Panel/Content/Card/Continue Button"));
  t.controller().LevelCompleted();
  t.Seconds(5);  // the win's celebration, then the no-thanks button's delay
  t.Tap(t.Find("Screens/Level Completed Panel/Content/No Thanks Button"));
  t.Seconds(3.2);
  EXPECT_EQ(loads.builds[1], 2);
  EXPECT_FALSE(firstHub) << "each level scene has its own hub";
  EXPECT_FALSE(t.hub().playerCollectedInGameCollectable);
  EXPECT_FALSE(t.controller().secondChanceUsed);
  EXPECT_EQ(t.level(), 8);
}

TEST(SceneChoice, AWonTutorialMovesOn) {
  FlowWorld t(AtLevel(1, "{}"));
  t.Open(6);
  ASSERT_EQ(t.world.activeSceneIndex(), 6);
  t.Tap(t.Find("Screens/Start Panel/Content/Start Button"));
  t.controller().LevelCompleted();
  t.Seconds(5);  // the win's celebration, then the no-thanks button's delay
  t.Tap(t.Find("Screens/Level Completed Panel/Content/No Thanks Button"));
  t.Seconds(3.2);
  EXPECT_EQ(t.world.activeSceneIndex(), 2);  // level 2: "AlleyOop"
}

}  // namespace
}  // namespace rg
