/*
 * Drives the shop through a ShopWorld, mostly by taps and drags, and checks both the saved
 * progress and the live objects. A test seeds the store before the scene is built, opens the shop,
 * acts, and then reads keys, coins, buttons or the defender. Saving and showing happen at
 * different times: a selection or a draw reaches the store at once, while the level is dressed on
 * closing and a reveal takes more frames. The place of a check between two steps is therefore part
 * of what it proves.
 */
#include <gtest/gtest.h>

#include "ShopWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/ButtonHandler.h"
#include "match/GameController.h"
#include "match/PlayerController.h"
#include "scenes/BallSkins.h"
#include "shop/MarketController.h"
#include "state/CosmeticItems.h"
#include "state/ProgressKeys.h"

namespace rg {
namespace {

// The hub's coin key.
const std::string kCoins = "Collectable";

// Item 0 is set whatever the list says, so Flags(12, {}) is a record that owns just the first item
// and Flags(12, {3}) owns 0 and 3. The size must be above zero and above each listed index,
// because the writes are not range-checked.
std::vector<bool> Flags(int size, std::initializer_list<int> set) {
  std::vector<bool> flags(static_cast<size_t>(size), false);
  flags[0] = true;
  for (int i : set) flags[static_cast<size_t>(i)] = true;
  return flags;
}

std::string TextOf(const Object& holder) {
  return holder.GetComponent<ui::Text>()->text;
}

bool Interactable(const Object& button) {
  return button.GetComponent<ui::Button>()->interactable;
}

// A tap on an owned item of each wearable kind: its key is written at once, and the defender
// and the balls wear it once the shop closes, not before.
TEST(Shop, SelectingAnOwnedItemSavesItAndDressesTheLevelOnClosing) {
  struct Case {
    const keys::CosmeticCategory* category;
    int mainTab;  // side button
    const char* tab;
    const char* set;
    int item;
    // A pointer to the PlayerController field that holds the worn item, so that one loop can check
    // hats and shoes. It is null for balls, which are checked by the mesh of the ball in the level
    // instead.
    int PlayerController::*worn;  // none for balls
    // What the field holds once the item is worn. Hats count from one below the item, so hat 4
    // gives 3 and hat 0 gives -1; sneaker 2 gives 2.
    int wornValue;
  };
  const Case cases[] = {
      {&keys::kHats, 2, "Accessories", "Hat", 4, &PlayerController::hatSelection, 3},
      {&keys::kSneakers, 1, "Sneakers", "Sneaker", 2, &PlayerController::shoeSelection, 2},
      {&keys::kBalls, 3, "Balls", "Ball", 5, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    // The item is both owned and shown, since the two states live under separate keys. The
    // callback runs inside the constructor, so borrowing the loop's case by reference is fine
    // here.
    ShopWorld t({.progress = [&](ProgressStore& p) {
      p.SetFlagList(c.category->ownedKey, Flags(c.category->itemCount, {c.item}));
      p.SetFlagList(c.category->shownKey, Flags(c.category->itemCount, {c.item}));
    }});
    t.OpenShop();
    t.OpenTab(c.mainTab);
    t.Tap(ItemPath(c.tab, c.set, c.item));
    EXPECT_EQ(t.progress().GetInt(c.category->selectedKey), c.item);
    if (c.worn) {
      // This half of the check needs an outfit that starts out different from the case's value;
      // otherwise the later equality would prove nothing.
      EXPECT_NE(t.defender().*c.worn, c.wornValue) << "dressed before closing";
    }

    t.Tap("Content/Header/Close Button");
    EXPECT_FALSE(t.shop().object().activeSelf());
    if (c.worn) {
      EXPECT_EQ(t.defender().*c.worn, c.wornValue);
    } else {
      Object* ball = t.world.FindWithTag("Ball");
      ASSERT_NE(ball, nullptr);
      EXPECT_EQ(ball->GetComponent<MeshRenderer>()->mesh, GetBallSkins().meshes[c.item]);
    }
  }
}

TEST(Shop, OpenedFromTheStartPanelItShowsThePlayersAndClosesBackToTheStartPanel) {
  ShopWorld t;
  // Remembered so that the last check can tell that closing returns to the start panel within the
  // same scene, without loading another one.
  const int scene = t.world.activeSceneIndex();
  t.OpenShop();
  EXPECT_TRUE(t.shop().comeFromMarketButton);
  EXPECT_EQ(t.shop().openPanelNumber, 0);
  EXPECT_TRUE(t.shop().playerTab->activeSelf());
  t.Tap("Content/Header/Close Button");
  t.Frame();
  EXPECT_FALSE(t.shop().comeFromMarketButton);
  EXPECT_FALSE(t.shop().object().activeSelf());
  EXPECT_TRUE(ButtonHandler::instance->startPanel->activeSelf());
  EXPECT_FALSE(ButtonHandler::instance->levelCompletedPanel->activeSelf());
  EXPECT_EQ(t.world.activeSceneIndex(), scene);
}

// The saved number is also the index into the match's defenders: selecting player 14 must make the
// controller's current player the very object at defenders[14], not merely one that looks like it.
TEST(Shop, SelectingAnOwnedPlayerPutsThatDefenderOnTheCourt) {
  ShopWorld t({.progress = [](ProgressStore& p) {
    p.SetFlagList(keys::kOwnedPlayers, Flags(30, {14}));
    p.SetFlagList(keys::kShownPlayers, Flags(30, {14}));
  }});
  t.OpenShop();
  // Tap asserts that its element is active in the hierarchy, so the set's own tab is opened before
  // an item on its pages is touched.
  t.Tap("Content/Shelf/Players Tab/All Star Button");
  t.Tap(ItemPath("Players", "All Star", 14));
  t.Tap("Content/Header/Close Button");
  EXPECT_EQ(t.progress().GetInt(keys::kLastSelectedOwnedPlayer), 14);
  EXPECT_EQ(t.match.controller->player.get(), t.match.defenders[14]);
}

TEST(Shop, ALockedItemCannotBeWorn) {
  // Hat 3 is revealed but not owned; hat 4 is hidden.
  ShopWorld t(
      {.config = R"({"Show Preview Locked Shop Items": false})", .progress = [](ProgressStore& p) {
         p.SetFlagList(keys::kOwnedHats, Flags(12, {}));
         p.SetFlagList(keys::kShownHats, Flags(12, {3}));
         p.SetInt(keys::kLastSelectedOwnedHat, 0);
       }});
  t.OpenShop();
  t.OpenTab(2);
  Object& revealed = t.Find(ItemPath("Accessories", "Hat", 3));
  Object& hidden = t.Find(ItemPath("Accessories", "Hat", 4));
  EXPECT_TRUE(revealed.child(0)->activeSelf()) << "a revealed locked item wears its lock";
  EXPECT_FALSE(Interactable(hidden));
  EXPECT_EQ(hidden.GetComponent<ui::Image>()->sprite, t.shop().questionMark);

  // Neither tap may change the selection: the saved hat stays 0, and after closing the defender
  // has -1, which means no hat. The buy button stays because the page still has hats to win.
  t.Tap(revealed);
  t.Tap(hidden);
  EXPECT_EQ(t.progress().GetInt(keys::kLastSelectedOwnedHat), 0);
  EXPECT_TRUE(t.shop().hatBuyButton->activeSelf());
  t.Tap("Content/Header/Close Button");
  EXPECT_EQ(t.defender().hatSelection, -1);
}

// The balance before the tap, and whether it is enough for one unlock.
struct Purse {
  int coins;
  bool buys;
};

TEST(Shop, ACoinUnlockOwnsAnItemOfThePageInViewAndTakesThePrice) {
  // The default price is 500; exactly the price still buys.
  for (const Purse purse : {Purse{1200, true}, Purse{500, true}, Purse{499, false}}) {
    SCOPED_TRACE(purse.coins);
    ShopWorld t({.progress = [&](ProgressStore& p) {
      p.SetInt(kCoins, purse.coins);
      // Balls 7 and 10 are the only ones missing from page 2.
      p.SetFlagList(keys::kOwnedBalls, Flags(12, {1, 2, 3, 6, 8, 9, 11}));
      p.SetFlagList(keys::kShownBalls, Flags(12, {1, 2, 3, 6, 8, 9, 11}));
    }});
    t.OpenShop();
    t.OpenTab(3);
    // A pull of 700 pixels to the left is enough to bring up the second page, whose zero-based
    // number is 1. The second that follows lets the scroller settle before the buy button is
    // tapped.
    t.Drag(t.Find("Content/Shelf/Balls Tab/Ball Tab/Ball Pages"), {-700, 0}, 8);
    t.Seconds(1);
    ASSERT_EQ(t.shop().currentBallPage, 1);
    t.Tap("Content/Shelf/Balls Tab/Ball Tab/Ball Buy Button/Buy Button");
    // Read right after the tap, while the reveal is still running, so this shows that the draw is
    // stored up front. From 1200 coins 700 remain, from 500 none, and 499 stay untouched.
    const std::vector<bool> owned = t.progress().GetFlagList(keys::kOwnedBalls);
    EXPECT_EQ(t.coins(), purse.buys ? purse.coins - 500 : purse.coins);
    // The draw is random, so the test can't name the winner. Adding the two flags counts how many
    // of the missing balls were won: one for a purchase, none for a refusal.
    EXPECT_EQ(owned[7] + owned[10], purse.buys ? 1 : 0);
    EXPECT_FALSE(owned[4] || owned[5]) << "page 1 is not in view";
    if (!purse.buys) continue;
    // Saved with the price, before the reveal is over; the close button waits for it.
    const int won = owned[7] ? 7 : 10;
    EXPECT_EQ(t.progress().GetInt(keys::kLastSelectedOwnedBall), won);
    EXPECT_FALSE(Interactable(*t.shop().closeMarketButton));
    t.Seconds(2);
    EXPECT_TRUE(Interactable(*t.shop().closeMarketButton));
    EXPECT_EQ(t.shop().lastSelectedOwnedBall, won);
  }
}

TEST(Shop, APageWithEverythingOwnedOffersNoUnlockAndChargesNothing) {
  ShopWorld t({.progress = [](ProgressStore& p) {
    p.SetInt(kCoins, 2000);
    // With item 0 these fill the first page, items 0 to 5. Hats 6 to 11 are still missing, so the
    // test also shows that an unlock does not reach over to a page that is out of view.
    p.SetFlagList(keys::kOwnedHats, Flags(12, {1, 2, 3, 4, 5}));
    p.SetFlagList(keys::kShownHats, Flags(12, {1, 2, 3, 4, 5}));
  }});
  t.OpenShop();
  t.OpenTab(2);
  EXPECT_FALSE(t.shop().hatBuyButton->activeSelf());
  // The buy button is hidden and can't be tapped, so both ways of unlocking are called directly.
  // They have to refuse by themselves: no coins taken, no video started, no hat added.
  t.shop().BuyRandomItem("Hat");
  t.shop().WatchVideoToBuyRandom("Hat");
  EXPECT_EQ(t.coins(), 2000);
  EXPECT_EQ(t.videos().shownCount(), 0);
  EXPECT_EQ(t.progress().GetFlagList(keys::kOwnedHats), Flags(12, {1, 2, 3, 4, 5}));
}

TEST(Shop, PlayerVideosCountAcrossRestartsAndWinThePlayer) {
  // The process id keeps test processes that run side by side out of each other's file. The file
  // is removed before use as well, because a count left in it would spoil the "0/2" below.
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("rg-shop-videos-" + std::to_string(getpid()) + ".db");
  std::filesystem::remove(file);
  const std::string config = R"({"Number of Videos for Players and Sneakers": 2})";
  const auto reveal = [](ProgressStore& p) { p.SetFlagList(keys::kShownPlayers, Flags(30, {4})); };
  const std::string video = "Content/Shelf/Players Tab/Star Tab/Video Button";
  {
    // This world lives in its own block so that it is gone before the next one opens the same
    // file, as when the game is quit and started again.
    ShopWorld first({.config = config, .storeFile = file, .progress = reveal});
    first.OpenShop();
    first.Tap(ItemPath("Players", "Star", 4));
    EXPECT_EQ(TextOf(*first.Find(video).child(0)), "0/2");
    first.Tap(video);
    first.Frame();  // the answer comes a frame after the video starts
    EXPECT_EQ(TextOf(*first.Find(video).child(0)), "1/2");
    EXPECT_FALSE(IsItemOwned(first.progress(), keys::kPlayers, 4));
  }
  // No progress callback this time: the revealed player and the count of one video must come from
  // the file alone. The second video then reaches the two that the config asks for.
  ShopWorld again({.config = config, .storeFile = file});
  again.OpenShop();
  again.Tap(ItemPath("Players", "Star", 4));
  EXPECT_EQ(TextOf(*again.Find(video).child(0)), "1/2");
  again.Tap(video);
  again.Frame();
  EXPECT_TRUE(IsItemOwned(again.progress(), keys::kPlayers, 4));
  EXPECT_EQ(again.progress().GetInt(keys::kLastSelectedOwnedPlayer), 4);
  EXPECT_FALSE(again.Find(video).activeSelf());
  std::filesystem::remove(file);
}

TEST(Shop, ACoinVideoPaysTheTunedAmountOnTopOfTheSavedBalance) {
  for (const ScriptedAnswer answer : {ScriptedAnswer::Finished, ScriptedAnswer::Skipped}) {
    ShopWorld t({.config = R"({"Market Coin Gain Amount": 350})",
                 .progress = [](ProgressStore& p) { p.SetInt(kCoins, 100); }});
    t.OpenShop();
    t.OpenTab(1);
    // Coins earned elsewhere since the shop drew its balance still count.
    t.progress().SetInt(ButtonHandler::instance->collectableNameInProgressStore, 150);
    // The answer is scripted before the tap, because the tap is what starts the video.
    t.videos().SetNext(answer);
    t.Tap("Content/Stage/Earn Coin Button");
    t.Frame();
    const int expected = answer == ScriptedAnswer::Finished ? 500 : 150;
    EXPECT_EQ(t.coins(), expected);
    if (answer == ScriptedAnswer::Finished) {
      EXPECT_EQ(TextOf(*t.shop().moneyLabel), "500");
    }
  }
}

TEST(Shop, AVideoUnlockWatchedDuringAnotherUnlockStillPays) {
  ShopWorld t({.progress = [](ProgressStore& p) { p.SetInt(kCoins, 500); }});
  t.OpenShop();
  t.OpenTab(1);
  t.Tap("Content/Shelf/Sneakers Tab/Sneaker Tab/Sneaker Buy Button/Buy Button");
  ASSERT_TRUE(t.shop().isRandomWorking);
  // Asking during the reveal is refused; an answer that arrives during it is kept.
  t.shop().WatchVideoToBuySneakers();
  EXPECT_EQ(t.videos().shownCount(), 0);
  // Sets by hand what an answered sneaker video would bring, since the request just above was
  // refused and no video is on its way.
  t.shop().shopRewardType = "Sneaker";
  t.shop().GiveReward(true);
  // Long enough for the running reveal and the kept reward's own unlock after it.
  t.Seconds(5);
  const std::vector<bool> owned = t.progress().GetFlagList(keys::kOwnedSneakers);
  // The sneaker owned from the start, the one bought with coins and the one from the video. A
  // dropped reward would leave two.
  EXPECT_EQ(std::count(owned.begin(), owned.end(), true), 3);
  EXPECT_TRUE(Interactable(*t.shop().closeMarketButton));
}

TEST(Shop, LeavingDuringTheRevealKeepsTheDrawAndARefreshFreesTheCloseButton) {
  ShopWorld t({.progress = [](ProgressStore& p) { p.SetInt(kCoins, 600); }});
  t.OpenShop();
  t.OpenTab(2);
  t.Tap("Content/Shelf/Accessories Tab/Hat Tab/Hat Buy Button/Buy Button");
  t.Frame();
  // Called one frame into the reveal, which cuts it short. The winner, its shown flag and the
  // price of 500 out of 600 are already stored, so the refreshed page picks up the same hat.
  t.shop().RefreshPage();
  EXPECT_TRUE(Interactable(*t.shop().closeMarketButton));
  EXPECT_FALSE(t.shop().isRandomWorking);
  const int won = t.progress().GetInt(keys::kLastSelectedOwnedHat);
  // Hat 0 is owned from the start, so a draw has to land above it.
  EXPECT_GT(won, 0);
  EXPECT_TRUE(IsItemOwned(t.progress(), keys::kHats, won));
  EXPECT_TRUE(IsItemShown(t.progress(), keys::kHats, won));
  EXPECT_EQ(t.coins(), 100);
  EXPECT_EQ(t.shop().lastSelectedOwnedHat, won);
}

TEST(Shop, DamagedRecordsReadAsTheDefaultAndShortListsAreMended) {
  ShopWorld t({.progress = [](ProgressStore& p) {
    // Four kinds of damage: a player number beyond the 30 there are, a negative ball number, a hat
    // list of three entries, and text where a flag list belongs.
    p.SetInt(keys::kLastSelectedOwnedPlayer, 57);
    p.SetInt(keys::kLastSelectedOwnedBall, -3);
    p.SetFlagList(keys::kOwnedHats, {true, false, true});
    p.SetString(keys::kShownSleeves, "not a record");
  }});
  t.OpenShop();
  EXPECT_EQ(t.shop().lastSelectedOwnedPlayer, 0);
  EXPECT_EQ(t.shop().lastSelectedOwnedBall, 0);
  EXPECT_EQ(t.progress().GetInt(keys::kLastSelectedOwnedPlayer), 57) << "the key is left alone";
  // The short list keeps the entries it had, hats 0 and 2, and is filled up to twelve with unowned
  // ones. The unreadable sleeve record becomes a list with item 0 alone.
  EXPECT_EQ(t.progress().GetFlagList(keys::kOwnedHats), Flags(12, {2}));
  EXPECT_EQ(t.progress().GetFlagList(keys::kShownSleeves), Flags(12, {}));
  // Player 0 is marked and previewed; the level wears defender 0 and ball 0.
  EXPECT_EQ(t.Find(ItemPath("Players", "Star", 0)).GetComponent<ui::Image>()->sprite,
            t.shop().activePlayerImages[0]);
  t.OpenTab(3);
  t.Tap("Content/Header/Close Button");
  EXPECT_EQ(t.match.controller->player.get(), t.match.defenders[0]);
}

}  // namespace
}  // namespace rg
