/*
 * Checks what follows a won level: the wait before the card, the coins paid, the event reported,
 * the panel offered and the scene loaded next. WinLevel brings a level to its card; the boss and
 * collectable tests drive the controller themselves, because they write saved values before the
 * scene opens and may expect another panel. Waits end just before and just after a delay, so a
 * panel that comes too early fails as well as one that comes too late. Each case builds its own
 * FlowWorld, so no coins or events carry over.
 */
#include <gtest/gtest.h>

#include "FlowTestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "flow/ButtonHandler.h"
#include "flow/LevelCompletedPanelController.h"
#include "flow/LevelEarning.h"
#include "match/GameController.h"
#include "scenes/GameCanvas.h"

namespace rg {
namespace {

constexpr int kBlocks = 4;  // default tuning: E = 100 + 4 × 25 = 200

constexpr double kCelebrationSeconds = 2;  // from the win to the level-complete card

// Plays level `level` in its scene up to a win with four blocks and `baskets` conceded, as the
// level controller reports it.
void WinLevel(FlowWorld& t, int scene, int baskets = 0) {
  t.Open(scene);
  // A hub may ask for another scene when it is created, so the saved level and the scene have to
  // match or the rest would play the wrong one.
  ASSERT_EQ(t.world.activeSceneIndex(), scene) << "the hub left the level's own scene";
  t.Tap(t.Find("Screens/Start Panel/Content/Start Button"));
  t.controller().BlockCount = kBlocks;
  t.controller().BasketCount = baskets;
  t.controller().LevelCompleted();
  // The win is seen on the court first; the card comes up when the celebration is over.
  t.Seconds(kCelebrationSeconds - 0.1);
  // The checks at 1.9 and 2.1 seconds bracket the two-second celebration.
  EXPECT_FALSE(t.hub().levelCompletedPanel->activeSelf()) << "the card covered the win";
  EXPECT_TRUE(t.hub().gamePlayPanel->activeSelf());
  t.Seconds(0.2);
  EXPECT_TRUE(t.hub().levelCompletedPanel->activeSelf());
}

const char* kDecline = "Screens/Level Completed Panel/Content/No Thanks Button";
const char* kClaim = "Screens/Level Completed Panel/Content/Claim Button";

TEST(LevelCompletion, PaysTheEarningAndLoadsTheNextLevelsScene) {
  // Levels 2 to 7 show the order 2, 3, 4, 5, 1 and its restart at 2. nextScene is where the
  // following level is played, so level 5 in scene 5 leads to scene 1.
  struct Case {
    int level;
    int scene;
    int nextScene;
  };
  // Default level order; the tutorial is on, so levels 0 and 1 are played in scene 6.
  for (const Case c : {Case{0, 6, 6}, Case{1, 6, 2}, Case{2, 2, 3}, Case{3, 3, 4}, Case{4, 4, 5},
                       Case{5, 5, 1}, Case{6, 1, 2}, Case{7, 2, 3}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    FlowWorld t(AtLevel(c.level, "{}"));
    WinLevel(t, c.scene);
    // The stored level rises at the win, before any tap on the card, while the event carries the
    // level just played: after level 3 the store holds 4 and the event 3.
    EXPECT_EQ(t.level(), c.level + 1);
    const AnalyticsEvent* completed = LastEvent(t.analytics(), "level completed");
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(completed->level, c.level);
    EXPECT_EQ(*completed->Parameter("Level Complete Type"), "Normal");
    EXPECT_EQ(*completed->Parameter("Level Type"), t.world.activeSceneName());
    ASSERT_TRUE(t.hub().levelCompletedPanel->activeSelf());
    EXPECT_FALSE(t.hub().gamePlayPanel->activeSelf());

    // A Ref reads as empty once its object is gone, so it can be tested after the scene change; a
    // plain reference could not.
    const Ref<ButtonHandler> wonLevelsHub = &t.hub();
    EXPECT_FALSE(t.Find(kDecline).activeSelf()) << "the decline waits for its delay";
    t.Seconds(3);
    t.Tap(t.Find(kDecline));
    EXPECT_EQ(t.coins(), 200) << "the coins are stored before the animation";
    EXPECT_FALSE(t.Find(kClaim).GetComponent<ui::Button>()->interactable);
    t.Seconds(3.1);
    EXPECT_EQ(t.world.activeSceneIndex(), c.nextScene);
    // The next level has a hub of its own, which stays in its scene.
    EXPECT_FALSE(wonLevelsHub);
    // Another half second gives a second load, if the new hub asked for one, the time to show.
    t.Seconds(0.5);
    EXPECT_EQ(t.world.activeSceneIndex(), c.nextScene);
    EXPECT_TRUE(t.hub().startPanel->activeSelf());
    EXPECT_FALSE(t.controller().isLevelCompleted);
  }
}

// With four blocks the earning is 100 + 4 × 25 = 200. A watched or failed video pays 3 × 200 =
// 600; a skipped one loses the block bonus too and pays 100.
TEST(LevelCompletion, TheClaimVideoTriplesTheEarningUnlessItIsSkipped) {
  struct Case {
    ScriptedAnswer answer;
    int coins;
    bool event;
  };
  // A video that fails to play counts as watched; a skipped one pays the level earning alone.
  for (const Case c :
       {Case{ScriptedAnswer::Finished, 600, true}, Case{ScriptedAnswer::Failed, 600, true},
        Case{ScriptedAnswer::Skipped, 100, false}}) {
    SCOPED_TRACE(std::string(ScriptedAnswerName(c.answer)));
    FlowWorld t(AtLevel(7));
    WinLevel(t, 2);
    t.videos().SetNext(c.answer);
    t.Tap(t.Find(kClaim));
    EXPECT_EQ(t.coins(), c.coins);
    const AnalyticsEvent* claimed = LastEvent(t.analytics(), "RW_claimx3");
    EXPECT_EQ(claimed != nullptr, c.event);
    if (claimed) {
      EXPECT_EQ(claimed->level, 7);
    }
    t.Seconds(3.1);
    EXPECT_EQ(t.world.activeSceneIndex(), 3);
    EXPECT_EQ(t.coins(), c.coins) << "paid once";
  }
}

TEST(LevelCompletion, ABeatenBossOffersItsCharacterBeforeOrAfterTheCoins) {
  for (bool claimAfterCoins : {true, false}) {
    SCOPED_TRACE(claimAfterCoins ? "after the coins" : "instead of the coins");
    FlowWorld t(AtLevel(10, std::string(R"({"Show Tutorial": false, "Claim Comes After 3x": )") +
                                (claimAfterCoins ? "true" : "false") + "}"));
    // Written before Open, so that the scene's objects find it when they are created. The index
    // has already moved past the beaten boss, which is why 3 goes with boss 2.
    t.progress().SetInt(keys::kCurrentBossIndex, 3);  // boss 2 beaten; its character is not owned
    t.Open(5);
    t.Tap(t.Find("Screens/Start Panel/Content/Start Button"));
    t.controller().BonusLevelCompleted();
    ButtonHandler& hub = t.hub();
    // With the setting on, the card comes first and bossWillShown is true until the reward panel
    // has followed it. With it off, the reward panel takes the card's place after the same two
    // seconds.
    if (claimAfterCoins) {
      t.Seconds(kCelebrationSeconds + 0.1);
      EXPECT_TRUE(hub.levelCompletedPanel->activeSelf());
      EXPECT_TRUE(hub.bossWillShown);
      t.Seconds(3);
      t.Tap(t.Find(kDecline));
      t.Seconds(3.1);
      EXPECT_FALSE(hub.bossWillShown);
      EXPECT_FALSE(hub.levelCompletedPanel->activeSelf());
    } else {
      t.Seconds(1.9);
      EXPECT_FALSE(hub.characterRewardPanel->activeSelf());
      t.Seconds(0.2);
      EXPECT_FALSE(hub.levelCompletedPanel->activeSelf());
    }
    EXPECT_TRUE(hub.characterRewardPanel->activeSelf());
    EXPECT_EQ(t.world.activeSceneIndex(), 5);
  }
}

TEST(LevelCompletion, TheCardLightsAStarForEachThirdOfThePlaysBlocked) {
  struct Case {
    int baskets;  // beside the four blocks
    int stars;
  };
  // The share is blocks / (blocks + baskets), and both limits are inclusive: 4/6 is two thirds and
  // gives three stars, 4/7 gives two, 4/12 is exactly one third and still gives two, 4/13 gives
  // one.
  for (const Case c : {Case{0, 3}, Case{2, 3}, Case{3, 2}, Case{8, 2}, Case{9, 1}}) {
    SCOPED_TRACE(std::to_string(c.baskets) + " baskets");
    FlowWorld t(AtLevel(7));
    WinLevel(t, 2, c.baskets);
    auto* screen = t.hub().levelCompletedPanel->GetComponent<LevelCompletedPanelController>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->starsEarned(), c.stars);
    int lit = 0;
    for (int i = 0; i < kMostStars; ++i) {
      const Object& star =
          t.Find("Screens/Level Completed Panel/Content/Card/Star " + std::to_string(i));
      const bool shines = star.GetComponent<ui::Image>()->color == Color{1, 1, 1, 1};
      EXPECT_EQ(shines, i < c.stars) << "star " << i << ": the earned ones come first";
      lit += shines ? 1 : 0;
    }
    EXPECT_EQ(lit, c.stars);
  }
  EXPECT_EQ(StarsFor(0, 0), 1) << "a level without a play still shows one star";
}

TEST(LevelCompletion, ACollectedItemIsOfferedOnItsOwnPanelUnlessItIsOwned) {
  struct Case {
    const char* what;
    int slot;  // "CurrentIndexInCollectableArray" before the level: 0 sneakers, 1 hats
    bool taken, owned;
    Ref<Object> ButtonHandler::*offer;  // the panel shown instead of the coins; none: the coins
  };
  // An item that was taken is offered only if it is not owned yet; the slot decides which kind of
  // panel appears.
  const Case cases[] = {
      {"a new hat", 1, true, false, &ButtonHandler::hatRewardPanel},
      {"a new sneaker", 0, true, false, &ButtonHandler::sneakerRewardPanel},
      {"a sneaker already owned", 0, true, true, nullptr},
      {"nothing taken", 1, false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlowWorld t(AtLevel(6, R"({"Show Tutorial": false, "Claim Comes After 3x": false})"));
    t.progress().SetInt(keys::kCurrentIndexInCollectableArray, c.slot);
    t.progress().SetInt(keys::kCurrentShownSneakerIndex, 1);  // sneaker 1 is the one on offer
    t.progress().SetFlagList(keys::kOwnedSneakers, {true, c.owned, false, false, false, false});
    t.Open(1);
    t.Tap(t.Find("Screens/Start Panel/Content/Start Button"));
    t.hub().playerCollectedInGameCollectable = c.taken;
    t.controller().LevelCompleted();
    t.Seconds(kCelebrationSeconds + 0.1);
    EXPECT_EQ(t.hub().levelCompletedPanel->activeSelf(), c.offer == nullptr);
    if (c.offer) {
      EXPECT_TRUE((t.hub().*c.offer)->activeSelf());
    }
  }
}

TEST(LevelCompletion, WithoutAVideoTheNoticeShowsAndNothingIsPaid) {
  FlowWorld t(AtLevel(7));
  WinLevel(t, 2);
  t.videos().SetNext(ScriptedAnswer::Unavailable);
  t.Tap(t.Find(kClaim));
  EXPECT_NE(t.hub().object().FindChild("NoAdsAvailable"), nullptr);
  t.Seconds(1.5);
  EXPECT_EQ(t.coins(), 0);
  EXPECT_TRUE(t.hub().levelCompletedPanel->activeSelf());
  // The button has to be usable again, or a missing video would cost the player the tripled coins.
  EXPECT_TRUE(t.Find(kClaim).GetComponent<ui::Button>()->interactable);
}

TEST(LevelCompletion, WithNoLiveHubTheEarningIsStillSavedUnderTheCoinKey) {
  FlowWorld t(AtLevel(2, "{}"));
  WinLevel(t, 2);
  auto* screen = t.hub().levelCompletedPanel->GetComponent<LevelCompletedPanelController>();
  ASSERT_NE(screen, nullptr);
  // The panel is fetched first because hub() dereferences the instance cleared here. For the same
  // reason the check reads the coin key straight from the store, not through coins(), which asks
  // the hub for it.
  ButtonHandler::instance.Reset();
  screen->ShowEarnings(200, "NoThanksButton");
  EXPECT_EQ(t.progress().GetInt(keys::kCoins), 200);
}

TEST(LevelCompletion, ANewHubRunsTheMigrationBeforeTheLevelControllerReadsTheStore) {
  // A first run: nothing stored yet. The scene creates a bare level controller (its missing
  // scene data only logged) before the canvas.
  FlowWorld t({.config = R"({"Show Tutorial": false})"});
  LogCapture quiet;
  // The test relies on this second registration of index 1 taking the place of the constructor's,
  // so that the controller is created before the canvas and its hub.
  t.world.RegisterScene({1, "Normal", [](World& w) {
                           Object& early = w.CreateObject("Game Controller");
                           early.SetTag("GameController");
                           early.AddComponent<GameController>();
                           BuildGameCanvas(w);
                         }});
  t.Open(1);
  // The test stored no level, so the 1 comes from the migration, which must have run before the
  // controller read the store.
  EXPECT_EQ(t.controller().level, 1);
  EXPECT_EQ(t.world.activeSceneIndex(), 1);
}

}  // namespace
}  // namespace rg
