/*
 * Checks which pick-up a level places, where it hangs and how a win moves the cycle on. Saved
 * counters and tuning go in through the match options, one frame lets the level place its pick-up,
 * and the result is read back from the names of the root objects. Counters start at 1 and
 * templates at 0, so counter 4 stands for template 3.
 */
#include <gtest/gtest.h>

#include "MatchWorld.h"
#include "flow/ButtonHandler.h"
#include "match/GameController.h"
#include "state/ProgressStore.h"
#include "state/StoreAccess.h"

namespace rg {
namespace {

// The tests fill this by position, so the order of the fields matters: {1, 1, 0, 4} means category
// 1, sneaker counter 1, sneaker worn 0 and hat counter 4.
struct Saved {
  int collected = 0;  // "CurrentIndexInCollectableArray"
  int shownSneaker = 1;
  int sneakerWorn = 0;
  int shownHat = 1;
};

MatchOptions LevelWith(int level, Saved saved, std::string config = "{}") {
  MatchOptions options;
  options.level = level;
  options.config = std::move(config);
  // The values are captured by copy because this function has returned by the time the match runs
  // the callback.
  options.progress = [saved](ProgressStore& p) {
    p.SetInt("CurrentIndexInCollectableArray", saved.collected);
    p.SetInt("CurrentShownSneakerIndex", saved.shownSneaker);
    p.SetInt("lastSelectedOwnedSneaker", saved.sneakerWorn);
    p.SetInt("CurrentShownHatIndex", saved.shownHat);
  };
  return options;
}

std::vector<std::string> Pickups(const MatchWorld& match) {
  std::vector<std::string> names;
  for (Object* pickup : match.RootsNamed("Pickup")) names.push_back(pickup->name());
  return names;
}

// With the default tuning a pick-up comes when the level divides by 3. The sign of the repetition
// is ignored, so -4 places one on level 8 but not on 7, and 0 places none. Sneaker counter 7 wraps
// to template (7 - 1) % 5 = 1. A category name that isn't known places nothing.
TEST(Collectable, PlacedOnEveryRepetitionLevelAsTheCycleSays) {
  struct Case {
    int level;
    Saved saved;
    const char* config;
    std::vector<std::string> placed;
  };
  const Case cases[] = {
      {3, {}, "{}", {"Pickup Sneaker 0"}},
      {4, {}, "{}", {}},
      {9, {1, 1, 0, 4}, "{}", {"Pickup Hat 3"}},      // second category, hat 4
      {6, {0, 7, 0, 1}, "{}", {"Pickup Sneaker 1"}},  // the sneaker cycle wraps every 5
      {6, {}, R"({"Sneaker Level Repetition": 0})", {}},
      {7, {}, R"({"Sneaker Level Repetition": -1})", {"Pickup Sneaker 0"}},
      {8, {}, R"({"Sneaker Level Repetition": -4})", {"Pickup Sneaker 0"}},
      {7, {}, R"({"Sneaker Level Repetition": -4})", {}},
      {6, {}, R"({"Collectable Order": "Shoe,Hat,Sleeve,Bag"})", {}},
  };
  for (const Case& c : cases) {
    MatchWorld match(LevelWith(c.level, c.saved, c.config));
    match.Frame();
    EXPECT_EQ(Pickups(match), c.placed) << "level " << c.level << " " << c.config;
  }
}

// The counter and the worn number are both 2, so the counter moves on to 3 and is stored, and
// template 3 - 1 = 2 is placed.
TEST(Collectable, TheItemAlreadyWornIsSkippedForTheNextOne) {
  MatchWorld match(LevelWith(3, {0, 2, 2, 1}));
  match.Frame();
  EXPECT_EQ(Progress(match.world).GetInt("CurrentShownSneakerIndex"), 3);
  EXPECT_EQ(Pickups(match), std::vector<std::string>{"Pickup Sneaker 2"});
}

// Two separate worlds play level 12. The place varies within a range, but it must depend on the
// level alone, so both runs have to agree exactly.
TEST(Collectable, HangsAboveTheRunUpAtTheSamePlaceWhenTheLevelIsPlayedAgain) {
  Vec3 first{0};
  for (int run = 0; run < 2; ++run) {
    MatchWorld match(LevelWith(12, {}));
    match.Frame();
    const auto pickups = match.RootsNamed("Pickup");
    ASSERT_EQ(pickups.size(), 1u);
    const Vec3 at = pickups[0]->transform().position();
    EXPECT_GE(at.x, 8.5f);
    EXPECT_LT(at.x, 9.5f);
    EXPECT_GE(at.y, 3.7f);
    EXPECT_LT(at.y, 4.15f);
    EXPECT_EQ(at.z, 0);
    if (run == 0) {
      first = at;
    } else {
      EXPECT_EQ(at, first);
    }
  }
}

// Levels 15 and 0 both divide by 3, so it is the boss flag or the tutorial scene, not the level
// number, that keeps the pick-up away.
TEST(Collectable, NoneInTheBossOrTheTutorialScene) {
  MatchOptions boss = LevelWith(15, {});
  boss.sceneData = [](GameController& c) { c.isBoss = true; };
  MatchWorld bossLevel(boss);
  bossLevel.Frame();
  EXPECT_TRUE(Pickups(bossLevel).empty());
  MatchOptions tutorial = LevelWith(0, {});
  tutorial.sceneIndex = 6;
  tutorial.sceneName = "Tutorial";
  MatchWorld tutorialLevel(tutorial);
  tutorialLevel.Frame();
  EXPECT_TRUE(Pickups(tutorialLevel).empty());
}

// The flag is set on the hub directly instead of playing the catch. A win then moves both the
// sneaker counter and the category by one, or neither of them.
TEST(Collectable, AWinAdvancesTheCycleOnlyWhenThePickUpWasTaken) {
  for (bool taken : {false, true}) {
    MatchWorld match(LevelWith(3, {0, 1, 0, 1}));
    match.Frame();
    match.hub->playerCollectedInGameCollectable = taken;
    match.controller().LevelCompleted();
    const ProgressStore& p = Progress(match.world);
    EXPECT_EQ(p.GetInt("CurrentShownSneakerIndex"), taken ? 2 : 1);
    EXPECT_EQ(p.GetInt("CurrentIndexInCollectableArray"), taken ? 1 : 0);
  }
}

TEST(Collectable, AMissingPickUpTemplateLogsAndPlacesNothing) {
  // Hat counter 6 asks for template 5, while just templates 0 to 2 exist.
  MatchOptions options = LevelWith(9, {1, 1, 0, 6});
  options.pickupsPerCategory = 3;
  LogCapture log;
  MatchWorld match(options);
  match.Frame();
  EXPECT_TRUE(Pickups(match).empty());
  EXPECT_TRUE(log.Contains("Hat pick-up 5"));
}

}  // namespace
}  // namespace rg
