/*
 * Checks how a level number and the tuning values choose the kind of level and its scene. It calls
 * the resolving functions directly, with no world, so each case is a plain input and output.
 */
#include <gtest/gtest.h>

#include "match/LevelKind.h"
#include "state/RemoteVariables.h"

namespace rg {
namespace {

// Sets just the two values these tests vary; the others keep their defaults.
RemoteValues Tuning(bool showTutorial, std::vector<std::string> order) {
  RemoteValues values;
  values.showTutorial = showTutorial;
  values.levelOrderArray = std::move(order);
  return values;
}

const std::vector<std::string> kDefaultOrder{"Normal", "AlleyOop", "Tramboline", "BallMachine",
                                             "Boss"};

// The slot is (level - 1) % 5, so level 6 is back at the first entry and level 10 takes the fifth.
// Levels 0 and 1 go to scene 6 while the tutorial is on, and to the normal scene when it is off.
TEST(LevelKind, LevelsFollowTheLevelOrderCycleAndTheTutorialRule) {
  struct Case {
    int level;
    bool showTutorial;
    int scene;
  };
  for (const Case c : {Case{0, true, 6}, Case{1, true, 6}, Case{0, false, 1}, Case{1, false, 1},
                       Case{2, true, 2}, Case{3, true, 3}, Case{4, true, 4}, Case{5, true, 5},
                       Case{6, true, 1}, Case{7, true, 2}, Case{10, true, 5}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    EXPECT_EQ(SceneIndexOf(ResolveLevelKind(c.level, Tuning(c.showTutorial, kDefaultOrder))),
              c.scene);
  }
}

TEST(LevelKind, ASlotNamingNoKindPlaysNormal) {
  // The blank after a comma is kept by the list split, so " AlleyOop" names no kind.
  const RemoteValues blank = Tuning(false, {"Normal", " AlleyOop", "Tramboline", "", "Boss"});
  EXPECT_EQ(ResolveLevelKind(2, blank), LevelKind::Normal);
  EXPECT_EQ(ResolveLevelKind(4, blank), LevelKind::Normal);
  EXPECT_EQ(ResolveLevelKind(5, blank), LevelKind::Boss);
  // Level 4 asks for slot 3 of a list with two entries. A slot past the end plays Normal instead
  // of wrapping within the shorter list, and an empty list does the same.
  const RemoteValues shortList = Tuning(false, {"Boss", "AlleyOop"});
  EXPECT_EQ(ResolveLevelKind(1, shortList), LevelKind::Boss);
  EXPECT_EQ(ResolveLevelKind(4, shortList), LevelKind::Normal);
  EXPECT_EQ(LevelKindName(ResolveLevelKind(3, Tuning(false, {}))), "Normal");
}

}  // namespace
}  // namespace rg
