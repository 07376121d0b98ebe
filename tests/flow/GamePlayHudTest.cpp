/*
 * Checks the counters and banners of the play screen by calling the panel's methods directly,
 * without simulating a match. Hud opens a scene, taps Start and keeps the panel pointer, so each
 * test begins with play under way. Banner tests then advance the world clock to step through the
 * animation, while the heart and ball tests read the rows straight after the calls.
 */
#include <gtest/gtest.h>

#include "FlowTestSupport.h"
#include "engine/ui/Text.h"
#include "flow/ButtonHandler.h"
#include "flow/GamePlayPanelController.h"

namespace rg {
namespace {

struct Hud {
  FlowWorld t;
  // Points into the open scene, so it is valid only until another scene is loaded.
  GamePlayPanelController* hud = nullptr;

  explicit Hud(FlowOptions options, int scene) : t(std::move(options)) {
    t.Open(scene);
    t.Tap(t.Find("Screens/Start Panel/Content/Start Button"));
    hud = t.hub().gamePlayPanel->GetComponent<GamePlayPanelController>();
  }
  // foulText is the count on the bar, while FaulText is the banner object; the two names differ
  // only in spelling.
  std::string FoulText() const { return hud->foulText->text; }
  int Lit(const Ref<Object>& row) const {
    int lit = 0;
    // Uses each image's own flag, so the count does not depend on whether the row itself is
    // hidden.
    for (int i = 0; i < row->childCount(); ++i) lit += row->child(i)->activeSelf() ? 1 : 0;
    return lit;
  }
};

TEST(GamePlayHud, AFoulShowsTheBannerAndTheWhistleCarriesTheNewCountToTheBar) {
  Hud h(AtLevel(6), 1);
  EXPECT_EQ(h.FoulText(), "0/5");
  h.hud->Faul();
  EXPECT_TRUE(h.hud->FaulText->activeSelf());
  EXPECT_FALSE(h.hud->FaulText->child(0)->activeSelf()) << "the whistle is flying";
  // The count does not change with the call: it is still 0/5 here, reads 1/5 after 1.05 s, and the
  // banner is gone by 2.65 s.
  EXPECT_EQ(h.FoulText(), "0/5");
  h.t.Seconds(1.05);
  EXPECT_EQ(h.FoulText(), "1/5");
  h.t.Seconds(1.6);
  EXPECT_FALSE(h.hud->FaulText->activeSelf());
  EXPECT_TRUE(h.hud->FaulText->child(0)->activeSelf());
}

TEST(GamePlayHud, BlocksLightAtMostThreeBalls) {
  Hud h(AtLevel(6, R"({"Show Tutorial": false, "Activate Heart Counter": false,
                       "Activate Ball Counter": true})"),
        1);
  for (int i = 0; i < 4; ++i) h.hud->ActivateBlockText();
  EXPECT_EQ(h.Lit(h.hud->BallImages), 3);
  EXPECT_TRUE(h.hud->BlockText->activeSelf());
  EXPECT_FALSE(h.hud->HeartImages->activeSelf());
}

TEST(GamePlayHud, BasketsTakeAtMostThreeHeartsUntilASecondChanceRestoresThem) {
  Hud h(AtLevel(6), 1);
  for (int i = 0; i < 4; ++i) h.hud->DeactivateHeartImage();
  EXPECT_EQ(h.Lit(h.hud->HeartImages), 0);
  // The count is not clamped at zero: four takes from three hearts end at -1, while the row simply
  // stays empty.
  EXPECT_EQ(h.hud->heartCount, -1);
  h.hud->ResetHeartImages();
  EXPECT_EQ(h.Lit(h.hud->HeartImages), 3);
  h.hud->DeactivateHeartImage();
  // Hearts go from the end of the row, so the first one taken after the reset is index 2.
  EXPECT_FALSE(h.hud->HeartImages->child(2)->activeSelf());
}

TEST(GamePlayHud, TheBallMachineSceneShowsNoCounters) {
  Hud h(AtLevel(4), 4);
  for (const Ref<Object>* hidden :
       {&h.hud->foulBar, &h.hud->HeartImages, &h.hud->HeartShadows, &h.hud->BallShadows})
    EXPECT_FALSE((*hidden)->activeSelf());
  h.hud->ActivateBlockText();
  EXPECT_EQ(h.Lit(h.hud->BallImages), 0);
}

TEST(GamePlayHud, PausingMidBannerLeavesNoBannerBehind) {
  Hud h(AtLevel(6), 1);
  h.hud->Faul();
  h.hud->ActivateBlockText();
  // No time is advanced between the banners and the pause, so both are still mid-animation when
  // the panel is hidden.
  h.t.Tap(h.t.Find("Screens/Game Play Panel/Hud/Pause Button"));
  h.t.Tap(h.t.Find("Screens/Pause Panel/Content/Card/Resume Button"));
  EXPECT_FALSE(h.hud->FaulText->activeSelf());
  EXPECT_FALSE(h.hud->BlockText->activeSelf());
  EXPECT_TRUE(h.hud->FaulText->child(0)->activeSelf());
}

}  // namespace
}  // namespace rg
