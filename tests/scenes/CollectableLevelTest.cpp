// A collectable level played as a player plays it: a jump takes the item floating above the
// court, the won level reveals it, the claim video grants it and the next level's defender
// wears it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelHost.h"
#include "autoplay/AutoplayController.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "flow/ButtonHandler.h"
#include "match/GameController.h"
#include "match/PlayerController.h"
#include "opponents/InGameCollectableController.h"
#include "scenes/CollectablePickups.h"
#include "state/CosmeticItems.h"
#include "state/ProgressKeys.h"

namespace rg {
namespace {

// Level 3 is the first collectable level: the first sneaker of the cycle floats above the court.
constexpr int kCollectableLevel = 3;
// Up and back from the defender's place toward the item above the run-up.
constexpr Vec2 kJumpAtTheItem{-0.35f, 1};

Object* FloatingItem(LevelHost& level) {
  return level.world().FindWithTag(InGameCollectableController::kSneakerTag);
}

int Remaining(LevelHost& level, const std::string& name) {
  int count = 0;
  for (const auto& root : level.world().roots())
    if (root->name() == name && !root->IsDestroyPending()) ++count;
  return count;
}

TEST(CollectableLevel, TheItemTakenInPlayIsRevealedClaimedAndWornInTheNextLevel) {
  LevelHost level({.level = kCollectableLevel,
                   .config = R"("Activate Heart Counter": false, "Activate Foul Counter": false)"});
  level.StartLevel();
  ASSERT_TRUE(FloatingItem(level));
  level.SwipeToward(kJumpAtTheItem);
  ASSERT_TRUE(level.RunUntil([&] { return level.hub().playerCollectedInGameCollectable; }, 2));
  EXPECT_EQ(level.defender().shoeSelection, 1) << "the defender wears the sneaker at once";
  level.Frame();
  EXPECT_FALSE(FloatingItem(level));

  // The computer plays the rest of the level.
  level.autoplay().SetEnabled(true);
  GameController& controller = level.controller();
  ASSERT_TRUE(
      level.RunUntil([&] { return controller.isLevelCompleted || controller.isGameOver; }, 90));
  ASSERT_TRUE(controller.isLevelCompleted);
  level.autoplay().SetEnabled(false);
  ProgressStore& progress = level.host().progress();
  EXPECT_EQ(progress.GetInt(keys::kCurrentShownSneakerIndex), 2);
  EXPECT_EQ(progress.GetInt(keys::kCurrentIndexInCollectableArray), 1);

  // "Claim Comes After 3x": the coins first, then the reveal.
  const std::string coinsNoThanks = "Screens/Level Completed Panel/Content/No Thanks Button";
  ASSERT_TRUE(level.RunUntil(
      [&] { return level.Find(coinsNoThanks) && level.Find(coinsNoThanks)->activeInHierarchy(); },
      10));
  level.Tap(coinsNoThanks);
  ASSERT_TRUE(
      level.RunUntil([&] { return level.hub().sneakerRewardPanel->activeInHierarchy(); }, 10));
  level.Tap("Screens/Sneaker Reward Panel/Content/Claim Button");
  ASSERT_TRUE(level.RunUntil([&] { return IsItemOwned(progress, keys::kSneakers, 1); }, 30))
      << "the video pays the sneaker";
  EXPECT_EQ(SelectedItem(progress, keys::kSneakers), 1);

  // The claim goes on to the shop; closing it opens level 4 with the sneaker on.
  ASSERT_TRUE(level.hub().marketPanel->activeInHierarchy());
  level.Tap("Screens/Market Panel/Content/Header/Close Button");
  ASSERT_TRUE(level.RunUntil([&] { return level.world().activeSceneIndex() == 4; }, 5));
  level.Seconds(0.5);
  EXPECT_EQ(level.defender().shoeSelection, 1);
}

TEST(CollectableLevel, TheAutoplayPlayerPressesOnPastTheRevealAndTheShop) {
  LevelHost level({.level = kCollectableLevel,
                   .config = R"("Activate Heart Counter": false, "Activate Foul Counter": false)",
                   .autoplay = true});
  level.StartLevel();
  ASSERT_TRUE(FloatingItem(level));
  FloatingItem(level)->GetComponent<InGameCollectableController>()->Collect();
  ASSERT_TRUE(
      level.RunUntil([&] { return level.hub().sneakerRewardPanel->activeInHierarchy(); }, 90));
  ASSERT_TRUE(level.RunUntil([&] { return level.world().activeSceneIndex() == 4; }, 30))
      << "refused, the offer opens the shop, and closing it goes on to level 4";
  EXPECT_FALSE(IsItemOwned(level.host().progress(), keys::kSneakers, 1));
}

TEST(CollectableLevel, BodyPartsTouchingTogetherTakeTheItemOnce) {
  LevelHost level({.level = kCollectableLevel});
  level.StartLevel();
  Object* item = FloatingItem(level);
  ASSERT_TRUE(item);
  // Dropped onto the defender's chest, the trigger meets several of his body parts at once.
  item->transform().SetPosition(level.defender().upperBody()->transform().position());
  level.Frame();
  level.Frame();
  EXPECT_TRUE(level.hub().playerCollectedInGameCollectable);
  EXPECT_EQ(Remaining(level, "Took Effect"), 1);
  EXPECT_FALSE(FloatingItem(level));
}

TEST(CollectableLevel, TheItemWornIsTheOneItsCategorysCounterNames) {
  struct Case {
    std::vector<Template> (*pickups)();
    std::string_view counterKey;
    int counter;
    int PlayerController::*worn;
    int wornIndex;  // sneakers count from 0 with item 1 at 1; the others from -1 for none
  };
  const Case cases[] = {
      {SneakerPickups, keys::kCurrentShownSneakerIndex, 5, &PlayerController::shoeSelection, 5},
      {SneakerPickups, keys::kCurrentShownSneakerIndex, 10, &PlayerController::shoeSelection, 5},
      {SneakerPickups, keys::kCurrentShownSneakerIndex, 6, &PlayerController::shoeSelection, 1},
      {HatPickups, keys::kCurrentShownHatIndex, 11, &PlayerController::hatSelection, 10},
      {HatPickups, keys::kCurrentShownHatIndex, 12, &PlayerController::hatSelection, 0},
      {SleevePickups, keys::kCurrentShownSleeveIndex, 3, &PlayerController::sleeveSelection, 2},
      {BagPickups, keys::kCurrentShownBagIndex, 23, &PlayerController::bagSelection, 0},
  };
  LevelHost level({.level = 4});
  level.StartLevel();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.counterKey) + " " + std::to_string(c.counter));
    level.host().progress().SetInt(c.counterKey, c.counter);
    Object& item = level.world().Instantiate(c.pickups().front());
    level.Frame();
    item.GetComponent<InGameCollectableController>()->Collect();
    EXPECT_EQ(level.defender().*c.worn, c.wornIndex);
  }
}

}  // namespace
}  // namespace rg
