#include <gtest/gtest.h>

#include "LevelHost.h"
#include "engine/core/World.h"
#include "match/GameController.h"
#include "scenes/SceneTable.h"

namespace rg {
namespace {

// A new player's first screen is the tutorial: the computer player draws each prompt's line
// with the finger, as a person would, and so plays it through to the next level (left alone, a
// prompt waits for ever with game time stopped).
TEST(TutorialAutoplay, PlaysAFreshStartThroughTheTutorial) {
  LevelHost level({.level = 1, .showTutorial = true, .autoplay = true});
  ASSERT_EQ(level.world().activeSceneIndex(), kTutorialScene);
  EXPECT_TRUE(
      level.RunUntil([&] { return level.world().activeSceneIndex() != kTutorialScene; }, 120));
}

}  // namespace
}  // namespace rg
