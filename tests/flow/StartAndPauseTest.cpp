/*
 * Covers the start panel's level label and play button, and the pause panel's hold on game time.
 * The tests tap real buttons and follow three things together: which panel is active, the
 * controller's isGameStarted flag and the world's clock. Pausing can come from the button or from
 * the app losing the foreground, and the latter counts only once a level has started.
 */
#include <gtest/gtest.h>

#include "FlowTestSupport.h"
#include "engine/ui/Text.h"
#include "flow/ButtonHandler.h"
#include "match/GameController.h"

namespace rg {
namespace {

// The label must carry a Text component, since the lookup result is used without a check.
std::string TextOf(const Object& label) {
  return label.GetComponent<ui::Text>()->text;
}

TEST(StartPanel, ShowsTheLevelAndThePlayButtonStartsIt) {
  FlowWorld t(AtLevel(12));
  t.Open(2);  // level 12 is slot 1, "AlleyOop"
  ASSERT_EQ(t.world.activeSceneIndex(), 2);
  ButtonHandler& hub = t.hub();
  EXPECT_TRUE(hub.startPanel->activeSelf());
  EXPECT_FALSE(hub.gamePlayPanel->activeSelf());
  // Reaches the label by child position, so reordering the panel's children breaks this line. The
  // number is shown behind two leading spaces.
  EXPECT_EQ(TextOf(*hub.startPanel->child(0)->child(5)->child(0)), "  12");

  t.Tap(t.Find("Screens/Start Panel/Content/Start Button"));
  EXPECT_FALSE(hub.startPanel->activeSelf());
  EXPECT_TRUE(hub.gamePlayPanel->activeSelf());
  EXPECT_TRUE(t.controller().isGameStarted);
  EXPECT_EQ(TextOf(*hub.gamePlayPanel->child(0)->child(4)->child(0)), "  12");
  const AnalyticsEvent* started = LastEvent(t.analytics(), "level started");
  ASSERT_NE(started, nullptr);
  EXPECT_EQ(started->level, 12);
}

TEST(StartPanel, TheTutorialLevelReadsTutorial) {
  // The empty config leaves the tutorial on, which the other levels here get no label for; scene 6
  // has to stay active at level 0.
  FlowWorld t(AtLevel(0, "{}"));
  t.Open(6);
  ASSERT_EQ(t.world.activeSceneIndex(), 6);
  EXPECT_EQ(TextOf(*t.hub().startPanel->child(0)->child(5)->child(0)), "Tutorial");
}

TEST(PausePanel, StopsGameTimeAndResumeRestartsIt) {
  FlowWorld t(AtLevel(2));
  t.Open(2);
  t.Tap(t.Find("Screens/Start Panel/Content/Start Button"));
  t.Tap(t.Find("Screens/Game Play Panel/Hud/Pause Button"));
  ButtonHandler& hub = t.hub();
  EXPECT_TRUE(hub.pausePanel->activeSelf());
  EXPECT_FALSE(hub.gamePlayPanel->activeSelf());
  EXPECT_FALSE(t.controller().isGameStarted);
  // Game time, not real time: two seconds of frames pass below and the value must stay exactly
  // equal.
  const double paused = t.world.time().time;
  t.Seconds(2);
  EXPECT_EQ(t.world.time().time, paused);

  t.Tap(t.Find("Screens/Pause Panel/Content/Card/Resume Button"));
  EXPECT_FALSE(hub.pausePanel->activeSelf());
  EXPECT_TRUE(hub.gamePlayPanel->activeSelf());
  EXPECT_TRUE(t.controller().isGameStarted);
  t.Seconds(1);
  // Measures from the moment of the pause, so the two paused seconds must not be caught up; the
  // margin absorbs whole-frame stepping.
  EXPECT_NEAR(t.world.time().time - paused, 1, 0.1);
}

TEST(PausePanel, LeavingTheAppDuringPlayPauses) {
  FlowWorld t(AtLevel(2));
  t.Open(2);
  // Sent before the start button is tapped; the same notice is sent again afterwards, and only
  // that one may pause.
  t.world.NotifyApplicationPause(true);
  EXPECT_FALSE(t.hub().pausePanel->activeSelf()) << "nothing to pause before the level starts";
  t.Tap(t.Find("Screens/Start Panel/Content/Start Button"));
  t.world.NotifyApplicationPause(true);
  EXPECT_TRUE(t.hub().pausePanel->activeSelf());
  EXPECT_EQ(t.world.time().timeScale, 0);
}

}  // namespace
}  // namespace rg
