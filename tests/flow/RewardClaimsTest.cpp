/*
 * Checks the offers a player can claim by watching a video: what is owned, selected and reported
 * after each scripted answer, and which screen comes next. The hat, character and sneaker tests
 * open boss scene 5 at level 10 and show the panel directly, so no level has to be played. The
 * saved hat and boss counters already point one past the item on offer, so the tests expect the
 * item one below them. A hat offer leads to the shop whether or not it was granted.
 */
#include <gtest/gtest.h>

#include "FlowTestSupport.h"
#include "flow/ButtonHandler.h"
#include "flow/Panels.h"
#include "match/GameController.h"
#include "match/PlayerController.h"
#include "scenes/DefenderBuilder.h"
#include "shop/MarketController.h"
#include "state/CosmeticItems.h"
#include "state/RemoteVariables.h"

namespace rg {
namespace {

const MarketController& Shop(const FlowWorld& t) {
  return *t.Find("Screens/Market Panel").GetComponent<MarketController>();
}

struct Answer {
  ScriptedAnswer answer;
  bool granted;
};
// A video that could not play counts as watched; only a skipped one withholds the reward.
constexpr Answer kAnswers[] = {{ScriptedAnswer::Finished, true},
                               {ScriptedAnswer::Failed, true},
                               {ScriptedAnswer::Skipped, false}};

TEST(RewardClaims, AClaimedHatIsOwnedSelectedAndReported) {
  for (const Answer a : kAnswers) {
    SCOPED_TRACE(std::string(ScriptedAnswerName(a.answer)));
    FlowWorld t(AtLevel(10));
    // The hat of counter 11 was just collected: "Collectable Order" slot 1 is "Hat".
    t.progress().SetInt(keys::kCurrentIndexInCollectableArray, 2);
    t.progress().SetInt(keys::kCurrentShownHatIndex, 12);
    t.Open(5);
    Show(t.hub().hatRewardPanel);
    t.videos().SetNext(a.answer);
    t.Tap(t.Find("Screens/Hat Reward Panel/Content/Claim Button"));
    EXPECT_EQ(IsItemOwned(t.progress(), keys::kHats, 11), a.granted);
    // Item 0 stays selected when the reward is withheld.
    EXPECT_EQ(SelectedItem(t.progress(), keys::kHats), a.granted ? 11 : 0);
    const AnalyticsEvent* offer = LastEvent(t.analytics(), "RW_IngameOffer");
    EXPECT_EQ(offer != nullptr, a.granted);
    if (offer) {
      // The stored level is already the next one to play, so the event carries 10 - 1 = 9.
      EXPECT_EQ(offer->level, 9);
      // The name of picture 10, one below hat 11 (the pictures count from item 1).
      EXPECT_EQ(*offer->Parameter("Hat Name"), "Hat 11");
    }
    // Granted or not, the offer goes on to the shop on the hats page.
    EXPECT_FALSE(t.hub().hatRewardPanel->activeSelf());
    EXPECT_TRUE(t.hub().marketPanel->activeSelf());
    // Shop pages are numbered 0 for characters, 1 for sneakers and 2 for hats. The market-button
    // flag is false because the offer opened the shop.
    EXPECT_EQ(Shop(t).openPanelNumber, 2);
    EXPECT_FALSE(Shop(t).comeFromMarketButton);
  }
}

TEST(RewardClaims, AClaimedBossCharacterIsOwnedAndSelected) {
  for (const Answer a : kAnswers) {
    SCOPED_TRACE(std::string(ScriptedAnswerName(a.answer)));
    FlowWorld t(AtLevel(10));
    t.progress().SetInt(keys::kCurrentBossIndex, 3);  // boss 2 was just beaten
    t.Open(5);
    Show(t.hub().characterRewardPanel);
    t.videos().SetNext(a.answer);
    t.Tap(t.Find("Screens/Character Reward Panel/Content/Claim Button"));
    // Character 2 is one below the saved index 3; without the reward, character 0 stays selected.
    EXPECT_EQ(IsItemOwned(t.progress(), keys::kPlayers, 2), a.granted);
    EXPECT_EQ(SelectedItem(t.progress(), keys::kPlayers), a.granted ? 2 : 0);
    const AnalyticsEvent* offer = LastEvent(t.analytics(), "RW_SpecialOffer");
    EXPECT_EQ(offer != nullptr, a.granted);
    if (offer) {
      // Picture 1, one below the character: the picture of character 2.
      EXPECT_EQ(*offer->Parameter("Player Name"), DefenderName(2));
    }
    EXPECT_EQ(Shop(t).openPanelNumber, 0);
  }
}

TEST(RewardClaims, FeverModeTransformsTheDefenderOnlyForAWatchedVideo) {
  for (const Answer a : kAnswers) {
    SCOPED_TRACE(std::string(ScriptedAnswerName(a.answer)));
    FlowWorld t(AtLevel(6));
    t.Open(1);
    t.Tap(t.Find("Screens/Start Panel/Content/Start Button"));
    Object& fever = t.Find("Screens/Game Play Panel/Hud/Fever Mode Button");
    ASSERT_TRUE(fever.activeSelf()) << "the defender offers fever mode when it appears";
    t.videos().SetNext(a.answer);
    t.Tap(fever);
    auto* defender =
        t.world.FindWithTag("Basketball Player Root")->GetComponent<PlayerController>();
    // The tap runs just two frames, so the transformation may still be under way or already done;
    // either one counts as granted.
    EXPECT_EQ(defender->feverModeHandle.running() || defender->isFever, a.granted);
    // The button goes away only with a granted reward; after a skipped video it stays up for
    // another try.
    EXPECT_EQ(fever.activeSelf(), !a.granted);
    EXPECT_EQ(LastEvent(t.analytics(), "RW_FeverMode") != nullptr, a.granted);
  }
}

TEST(RewardClaims, DecliningAnOfferOpensTheShopOnItsPage) {
  FlowWorld t(AtLevel(10));
  t.Open(5);
  // Boss level 10 was won; its sneaker offer is up.
  t.controller().isLevelCompleted = true;
  // A win raises the stored level, so it is set to 11 by hand along with the completed flag;
  // closing the shop then has a next level to load.
  t.progress().SetInt(keys::kLevel, 11);
  Show(t.hub().sneakerRewardPanel);
  // The decline button appears only after this delay, and Tap fails on a hidden element.
  t.Seconds(RemoteVariables::values().noThanksButtonDelay);
  t.Tap(t.Find("Screens/Sneaker Reward Panel/Content/No Thanks Button"));
  EXPECT_FALSE(t.hub().sneakerRewardPanel->activeSelf());
  EXPECT_TRUE(t.hub().marketPanel->activeSelf());
  EXPECT_EQ(Shop(t).openPanelNumber, 1);
  // Closing that shop goes on to the next level.
  t.Tap(t.Find("Screens/Market Panel/Content/Header/Close Button"));
  // Runs one more frame for the next scene to open.
  t.world.Step();
  EXPECT_EQ(t.world.activeSceneIndex(), 1);  // level 11 is "Normal"
}

TEST(RewardClaims, AnAnswerForAScreenThatIsGoneChangesNothing) {
  FlowWorld t(AtLevel(6));
  t.Open(1);
  t.Tap(t.Find("Screens/Start Panel/Content/Start Button"));
  // The reward type is set with no matching panel open, as when an answer arrives late.
  // GiveReward(true) must then leave the level, the coins and the events as they were, even though
  // the video was watched.
  t.hub().rewardType = "Skip Level";
  t.hub().GiveReward(true);
  t.hub().rewardType = "Second Chance";
  t.hub().GiveReward(true);
  t.hub().rewardType = "Collectable";
  t.hub().GiveReward(true);
  EXPECT_EQ(t.level(), 6);
  EXPECT_EQ(t.coins(), 0);
  EXPECT_FALSE(t.hub().levelCompletedPanel->activeSelf());
  EXPECT_EQ(LastEvent(t.analytics(), "RW_SkipLevel"), nullptr);
  EXPECT_EQ(LastEvent(t.analytics(), "RW_SecondChance"), nullptr);
}

}  // namespace
}  // namespace rg
