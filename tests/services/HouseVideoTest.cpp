#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/AdController.h"
#include "services/HouseVideoPlayer.h"
#include "services/HouseVideoService.h"
#include "services/ServicesTestWorld.h"

namespace rg {
namespace {

// Three seconds of clip and one of end card, four in all; the times used below depend on these
// values.
constexpr HouseVideoOptions kShortClip{.clipSeconds = 3, .endCardSeconds = 1};

struct HouseVideoTest : ::testing::Test {
  test::ServicesWorld t{true};
  // Must come after `t`, whose world the service needs. `t` owns the service and this is only a
  // reference to it.
  HouseVideoService& videos = t.Use(std::make_unique<HouseVideoService>(t.world, true, kShortClip));

  void SetUp() override { t.world.LoadScene(1); }

  void AskForFeverMode() { AdController::ShowRewarded(t.HubAsks("Fever Mode")); }

  // Looked up afresh on each call, because the object goes away when the video ends; null means
  // that no overlay is there.
  Object* Overlay() { return t.world.FindByName("HouseVideo"); }

  void TapClose() { t.Tap(*Overlay()->FindChild("CloseButton")); }
};

TEST_F(HouseVideoTest, PlayedToTheEndItRewardsAndGivesTheGameItsTimeBack) {
  t.world.time().timeScale = 1;
  AskForFeverMode();
  t.world.Step();
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_EQ(t.world.time().timeScale, 0) << "the game stands still under the video";
  EXPECT_FALSE(videos.IsRewardedVideoAvailable()) << "one video at a time";
  EXPECT_EQ(Overlay()->FindChild("Countdown")->GetComponent<ui::Text>()->text, "Reward in 3");

  t.world.Advance(2.5);
  EXPECT_EQ(videos.player()->secondsLeft(), 1);
  EXPECT_TRUE(t.Hub().answers.empty());
  t.world.Advance(1.6);  // past the clip and its end card
  EXPECT_EQ(t.Hub().answers, std::vector<bool>{true});
  EXPECT_EQ(t.world.time().timeScale, 1);
  t.world.Step();
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_TRUE(videos.IsRewardedVideoAvailable());
}

TEST_F(HouseVideoTest, TheCloseButtonSkipsDuringTheClipAndFinishesOnTheEndCard) {
  struct Case {
    double watchSeconds;
    bool completed;
  };
  for (const Case c : {Case{1.0, false}, Case{3.3, true}}) {
    SCOPED_TRACE(c.watchSeconds);
    t.Hub().answers.clear();
    t.world.time().timeScale = 0;  // asked from the pause panel: stays paused afterwards
    AskForFeverMode();
    t.world.Advance(c.watchSeconds);
    TapClose();
    EXPECT_EQ(t.Hub().answers, std::vector<bool>{c.completed});
    EXPECT_EQ(t.world.time().timeScale, 0);
    t.world.Step();
    EXPECT_EQ(Overlay(), nullptr);
  }
}

TEST_F(HouseVideoTest, TheOverlayTakesEveryPressAwayFromTheScreenBelow) {
  Object& button =
      ui::CreateUiObject(*t.world.FindWithTag("GameCanvas"), "Claim", ui::RectDef::Stretch());
  button.AddComponent<ui::Image>();
  int clicks = 0;
  button.AddComponent<ui::Button>().onClick.AddListener([&] { ++clicks; });
  AskForFeverMode();
  t.world.Step();
  t.Tap(*Overlay()->FindChild("Clip"));
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(videos.showing());
}

TEST_F(HouseVideoTest, AnOverlayTakenAwayCountsAsAFailedVideo) {
  AskForFeverMode();
  t.world.Step();
  Overlay()->Destroy();
  t.world.Step();
  EXPECT_EQ(t.Hub().answers, std::vector<bool>{true}) << "a failed video counts as watched";
  EXPECT_EQ(t.world.time().timeScale, 1);
}

TEST_F(HouseVideoTest, AClaimDuringTheVideoGetsTheNoticeAndTheVideoPaysWhatItWasAskedFor) {
  AskForFeverMode();
  t.world.Step();
  AdController::ShowRewarded(t.HubAsks("Skip Level"));
  EXPECT_NE(t.world.FindWithTag("GameCanvas")->FindChild("NoAdsAvailable"), nullptr);
  t.world.Advance(4.1);  // past the clip and its end card
  EXPECT_EQ(t.Hub().answers, std::vector<bool>{true});
  EXPECT_EQ(t.Hub().paidFor, std::vector<std::string>{"Fever Mode"});
}

TEST_F(HouseVideoTest, SwitchedOffItOffersNoVideo) {
  videos.SetAvailable(false);
  AskForFeverMode();
  t.world.Step();
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_NE(t.world.FindWithTag("GameCanvas")->FindChild("NoAdsAvailable"), nullptr);
}

}  // namespace
}  // namespace rg
