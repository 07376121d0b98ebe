#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "services/AdController.h"
#include "services/ScriptedRewardedVideoService.h"
#include "services/ServicesTestWorld.h"

namespace rg {
namespace {

struct AdControllerTest : ::testing::Test {
  test::ServicesWorld t;
  // The service is handed over before SetUp loads the scene, so the adapter finds it there.
  // Ownership passes on with the pointer, and the reference is kept for scripting answers.
  ScriptedRewardedVideoService& videos = t.Use(std::make_unique<ScriptedRewardedVideoService>());

  void SetUp() override { t.world.LoadScene(1); }
};

TEST_F(AdControllerTest, EachResultAnswersTheHubOnceOnALaterFrame) {
  struct Case {
    ScriptedAnswer answer;
    bool completed;
  };
  for (const Case c : {Case{ScriptedAnswer::Finished, true}, Case{ScriptedAnswer::Failed, true},
                       Case{ScriptedAnswer::Skipped, false}}) {
    SCOPED_TRACE(ScriptedAnswerName(c.answer));
    t.Hub().answers.clear();
    videos.SetNext(c.answer);
    AdController::ShowRewarded(t.HubAsks("Second Chance"));
    EXPECT_TRUE(t.Hub().answers.empty()) << "the answer never comes inside the request";
    t.world.StepFrames(3);
    EXPECT_EQ(t.Hub().answers, std::vector<bool>{c.completed});
  }
  EXPECT_EQ(videos.shownCount(), 3);
}

TEST_F(AdControllerTest, NoVideoShowsTheNoticeForOneSecondAndAnswersNothing) {
  videos.SetNext(ScriptedAnswer::Unavailable);
  // Over the pause panel game time stands still; the notice still goes.
  t.world.time().timeScale = 0;
  AdController::ShowRewarded(t.HubAsks("Skip Level"));
  Object* canvas = t.world.FindWithTag("GameCanvas");
  Object* notice = canvas->FindChild("NoAdsAvailable");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(ui::RectTransform::Of(*notice)->anchoredPosition(), Vec2(0, -500));
  EXPECT_EQ(notice->transform().localScale(), Vec3(2));

  t.world.Advance(0.9);
  EXPECT_NE(canvas->FindChild("NoAdsAvailable"), nullptr);
  t.world.Advance(0.2);
  EXPECT_EQ(canvas->FindChild("NoAdsAvailable"), nullptr);
  EXPECT_TRUE(t.Hub().answers.empty());
  EXPECT_EQ(videos.shownCount(), 0);
  EXPECT_FALSE(AdController::instance->awaitingAnswer());
}

TEST_F(AdControllerTest, AShopVideoAnswersTheShopEvenWithAHub) {
  test::Receiver& shop = test::ServicesWorld::MakeReceiver(t.world, "MarketController");
  AdController::ShowRewarded(
      {.rewardType = "ShopReward", .shopRewardType = "Coin", .receiver = &shop.object()});
  t.world.Step();
  EXPECT_EQ(shop.answers, std::vector<bool>{true});
  EXPECT_TRUE(t.Hub().answers.empty());
}

TEST_F(AdControllerTest, AnAnswerForALeftScreenIsDropped) {
  AdController::ShowRewarded(t.HubAsks("Second Chance"));
  t.world.LoadScene(2);
  LogCapture log;
  t.world.StepFrames(3);
  EXPECT_TRUE(t.Hub().answers.empty()) << "the next level's hub never asked";
  EXPECT_TRUE(log.Contains("dropped"));

  // A result nobody asked for is ignored; the next video works normally.
  AdController::instance->RewardedAdResultCallback(RewardedResult::Finished);
  EXPECT_TRUE(t.Hub().answers.empty());
  AdController::ShowRewarded(t.HubAsks("Second Chance"));
  t.world.Step();
  EXPECT_EQ(t.Hub().answers, std::vector<bool>{true});
}

TEST_F(AdControllerTest, OneAdapterLivesAcrossSceneLoadsWithTheSettingsAdUnits) {
  AdController* first = AdController::instance.get();
  ASSERT_NE(first, nullptr);
  t.world.LoadScene(2);
  t.world.Step();
  t.world.LoadScene(1);
  t.world.Step();
  // Scene 1 is loaded twice and scene 2 once, yet one tagged object remains, and it is the very
  // first adapter, so its state and initialized service carry over.
  EXPECT_EQ(t.world.FindAllWithTag("AdController").size(), 1u);
  EXPECT_EQ(AdController::instance.get(), first);
  EXPECT_TRUE(videos.initialized());
  EXPECT_EQ(videos.adUnits(), t.settings.rewardedVideoAdUnits);
}

TEST(AdControllerWithoutServiceTest, EveryClaimShowsTheNotice) {
  test::ServicesWorld t;
  LogCapture log;
  t.world.LoadScene(1);
  AdController::ShowRewarded(t.HubAsks("Skip Level"));
  EXPECT_NE(t.world.FindWithTag("GameCanvas")->FindChild("NoAdsAvailable"), nullptr);
  t.world.Advance(2);
  EXPECT_TRUE(t.Hub().answers.empty());
}

TEST(ScriptedAnswerTest, TheDriverNamesAnswersByTheirResultNames) {
  for (ScriptedAnswer answer : {ScriptedAnswer::Finished, ScriptedAnswer::Failed,
                                ScriptedAnswer::Skipped, ScriptedAnswer::Unavailable})
    EXPECT_EQ(ParseScriptedAnswer(ScriptedAnswerName(answer)), answer);
  // Names are matched with regard to case, so the lower-case form gives no value.
  EXPECT_FALSE(ParseScriptedAnswer("finished"));
  EXPECT_FALSE(ParseScriptedAnswer(""));
}

}  // namespace
}  // namespace rg
