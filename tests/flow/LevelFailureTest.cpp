/*
 * Checks what a lost level leads to: about a second after the loss a panel offers a second chance,
 * a skip of the level or just a restart. Which one depends on the reason, on the attackers left
 * and on whether the second chance is spent. The scripted video's answer then decides whether play
 * goes on, the level counts as completed or the loss stands. The fixture has level 6 in play
 * before a test begins, and a test that needs a new attempt in the same world calls PlayLevelSix
 * again.
 */
#include <gtest/gtest.h>

#include "FlowTestSupport.h"
#include "flow/ButtonHandler.h"
#include "flow/GamePlayPanelController.h"
#include "match/GameController.h"
#include "opponents/EnemiesController.h"

namespace rg {
namespace {

const char* kContinue = "Screens/Second Chance Panel/Content/Card/Continue Button";
const char* kSkip = "Screens/Skip Level Panel/Content/Card/Skip Button";

// Level 6 is a "Normal" level, played in scene 1.
void PlayLevelSix(FlowWorld& t) {
  t.Open(1);
  t.Tap(t.Find("Screens/Start Panel/Content/Start Button"));
}

struct LevelFailure : ::testing::Test {
  FlowWorld t{AtLevel(6)};

  void SetUp() override { PlayLevelSix(t); }
  ButtonHandler& hub() { return t.hub(); }
};

TEST_F(LevelFailure, AFirstFoulOutWithAttackersLeftOffersASecondChanceOneSecondLater) {
  ASSERT_FALSE(t.squad().allEnemies.empty());
  t.controller().GameOver("Faul");
  const AnalyticsEvent* failed = LastEvent(t.analytics(), "level failed");
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->level, 6);
  EXPECT_EQ(*failed->Parameter("Fail Reason"), "Faul");
  EXPECT_EQ(*failed->Parameter("Level Type"), "Normal");
  // The panel is checked at 0.9 and 1.1 seconds, either side of the one-second delay; its restart
  // button comes later still, within three more seconds.
  t.Seconds(0.9);
  EXPECT_FALSE(hub().secondChancePanel->activeSelf());
  t.Seconds(0.2);
  EXPECT_TRUE(hub().secondChancePanel->activeSelf());
  EXPECT_FALSE(hub().gamePlayPanel->activeSelf());
  EXPECT_FALSE(t.Find("Screens/Second Chance Panel/Content/Restart Button").activeSelf());
  t.Seconds(3);
  EXPECT_TRUE(t.Find("Screens/Second Chance Panel/Content/Restart Button").activeSelf());
}

TEST_F(LevelFailure, AWatchedSecondChanceContinuesAndTheNextFailureEndsTheLevel) {
  for (ScriptedAnswer answer : {ScriptedAnswer::Finished, ScriptedAnswer::Failed}) {
    SCOPED_TRACE(std::string(ScriptedAnswerName(answer)));
    // Opening the scene again builds a new controller, so each pass starts with its second chance
    // unused.
    PlayLevelSix(t);
    t.controller().GameOver("Faul");
    t.Seconds(1.1);
    t.videos().SetNext(answer);
    t.Tap(t.Find(kContinue));
    EXPECT_FALSE(hub().secondChancePanel->activeSelf());
    EXPECT_TRUE(hub().gamePlayPanel->activeSelf());
    EXPECT_FALSE(t.controller().isGameOver);
    const AnalyticsEvent* event = LastEvent(t.analytics(), "RW_SecondChance");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->level, 6);

    // The second chance is spent by now, so the same reason that offered it before leads to the
    // game-over panel.
    t.controller().GameOver("Faul");
    t.Seconds(1.1);
    EXPECT_TRUE(hub().gameOverPanel->activeSelf());
    EXPECT_FALSE(hub().secondChancePanel->activeSelf());
    t.Tap(t.Find("Screens/Game Over Panel/Content/Card/Restart Button"));
    t.world.Step();
    EXPECT_EQ(t.world.activeSceneIndex(), 1);
    EXPECT_TRUE(hub().startPanel->activeSelf());
    EXPECT_FALSE(t.controller().secondChanceUsed) << "the restarted level has its own";
  }
}

// Counts the active children of the heart row: a lost heart is switched off, not removed.
int LitHearts(ButtonHandler& hub) {
  const Ref<Object>& row = hub.gamePlayPanel->GetComponent<GamePlayPanelController>()->HeartImages;
  int lit = 0;
  for (int i = 0; i < row->childCount(); ++i) lit += row->child(i)->activeSelf() ? 1 : 0;
  return lit;
}

TEST_F(LevelFailure, ASecondChanceGivesBackTheHeartsOnlyWhenTheyLostTheLevel) {
  struct Case {
    const char* reason;
    int baskets;
    int heartsAfter;
  };
  // Three baskets cost all three hearts, and the second chance gives all three back. A foul-out
  // after one basket was not caused by the hearts, so the two that were left stay as they are.
  for (const Case c : {Case{"Hearth Ended", 3, 3}, Case{"Faul", 1, 2}}) {
    SCOPED_TRACE(c.reason);
    PlayLevelSix(t);
    for (int i = 0; i < c.baskets; ++i) t.controller().Basket();
    if (!t.controller().isGameOver) t.controller().GameOver(c.reason);
    t.Seconds(1.1);
    t.Tap(t.Find(kContinue));
    EXPECT_FALSE(t.controller().isGameOver);
    EXPECT_EQ(t.controller().FaulCount, 0);
    EXPECT_EQ(LitHearts(hub()), c.heartsAfter);
    // heartCount runs opposite to the row and counts lost hearts: three lit means 0, two lit means
    // 1. One more basket makes that 1 or 2, still short of the three that lose the level.
    EXPECT_EQ(t.controller().heartCount, 3 - c.heartsAfter);
    t.controller().Basket();
    EXPECT_FALSE(t.controller().isGameOver) << "one basket after the second chance";
  }
}

TEST_F(LevelFailure, ASkippedSecondChanceVideoEndsTheLevel) {
  t.controller().GameOver("Faul");
  t.Seconds(1.1);
  t.videos().SetNext(ScriptedAnswer::Skipped);
  t.Tap(t.Find(kContinue));
  EXPECT_TRUE(hub().gameOverPanel->activeSelf());
  EXPECT_FALSE(hub().secondChancePanel->activeSelf());
  EXPECT_EQ(LastEvent(t.analytics(), "RW_SecondChance"), nullptr);
}

TEST_F(LevelFailure, AFoulOutWithNoAttackerLeftOffersTheSkip) {
  // Emptying the list leaves the squad with no attackers without having to play them out.
  t.squad().allEnemies.clear();
  t.controller().GameOver("Faul");
  t.Seconds(1.1);
  EXPECT_TRUE(hub().skipLevelPanel->activeSelf());
  EXPECT_FALSE(hub().secondChancePanel->activeSelf());
}

TEST(LevelSkip, AWatchedSkipCompletesTheLevel) {
  for (ScriptedAnswer answer : {ScriptedAnswer::Finished, ScriptedAnswer::Failed}) {
    SCOPED_TRACE(std::string(ScriptedAnswerName(answer)));
    FlowWorld t(AtLevel(6));
    PlayLevelSix(t);
    // The hub is told directly, and for this reason it offers the skip even though the squad was
    // not emptied.
    t.hub().GameOver("Boss Dunked");
    t.Seconds(1.1);
    t.videos().SetNext(answer);
    t.Tap(t.Find(kSkip));
    EXPECT_FALSE(t.hub().skipLevelPanel->activeSelf());
    EXPECT_TRUE(t.controller().isLevelCompleted);
    EXPECT_EQ(t.level(), 7);
    EXPECT_EQ(LastEvent(t.analytics(), "RW_SkipLevel")->level, 6);
    const AnalyticsEvent* completed = LastEvent(t.analytics(), "level completed");
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(completed->level, 6);
    EXPECT_EQ(*completed->Parameter("Level Complete Type"), "Skip Level Button");
    // A skipped level shows its card right after the video, with no celebration to wait for.
    EXPECT_TRUE(t.hub().levelCompletedPanel->activeSelf());
  }
}

TEST_F(LevelFailure, ASkippedSkipVideoIsASecondFailure) {
  hub().GameOver("Boss Didn't Die");
  t.Seconds(1.1);
  t.videos().SetNext(ScriptedAnswer::Skipped);
  t.Tap(t.Find(kSkip));
  // Closing the skip video reports a second failure with a reason of its own, and another
  // one-second wait runs before the game-over panel.
  EXPECT_EQ(*LastEvent(t.analytics(), "level failed")->Parameter("Fail Reason"),
            "Closed Skip Level");
  t.Seconds(1.1);
  EXPECT_TRUE(hub().gameOverPanel->activeSelf());
  EXPECT_FALSE(hub().skipLevelPanel->activeSelf());
  EXPECT_EQ(t.level(), 6);
}

TEST(LevelFailureByBlocks, TooFewBlocksOfferTheSkip) {
  FlowWorld t(AtLevel(6, R"({"Show Tutorial": false, "Activate Heart Counter": false,
                             "Activate Ball Counter": true})"));
  t.Open(1);
  t.Tap(t.Find("Screens/Start Panel/Content/Start Button"));
  // With the ball counter on, two blocks are too few for this level, so LevelCompleted ends in a
  // failure and the stored level stays 6.
  t.controller().BlockCount = 2;
  t.controller().LevelCompleted();
  EXPECT_EQ(*LastEvent(t.analytics(), "level failed")->Parameter("Fail Reason"),
            "Insufficient Block");
  t.Seconds(1.1);
  EXPECT_TRUE(t.hub().skipLevelPanel->activeSelf());
  EXPECT_FALSE(t.hub().secondChancePanel->activeSelf());
  EXPECT_EQ(t.level(), 6);
}

}  // namespace
}  // namespace rg
