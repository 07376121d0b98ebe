/*
 * Drives the settings panel by tapping its buttons and checks each switch in three places: the
 * stored string, the effect on volume or haptics, and the sprites shown. Start values are stored
 * before the scene opens, since the hub applies them when it starts. The panel is reached from the
 * start panel or from the pause panel, and Back has to lead to the one it came from.
 */
#include <gtest/gtest.h>

#include "FlowTestSupport.h"
#include "engine/audio/AudioListener.h"
#include "engine/ui/Image.h"
#include "flow/ButtonHandler.h"
#include "flow/SettingsPanelController.h"

namespace rg {
namespace {

const char* kSettings = "Screens/Start Panel/Corner Bar/Settings Button";
const char* kSound = "Screens/Settings Panel/Content/Card/Sound/Sound Button";
const char* kVibration = "Screens/Settings Panel/Content/Card/Vibration/Vibration Button";
const char* kBack = "Screens/Settings Panel/Content/Back Button";

// Both switches start as Enabled, so a single tap has to turn each one off. The second half opens
// the scene again to show that the stored strings are enough to restore the silence and the off
// sprites.
TEST(Settings, TheSwitchesAreStoredAndShownAgainAfterASceneLoad) {
  FlowWorld t(AtLevel(6));
  t.progress().SetString(keys::kSound, "Enabled");
  t.progress().SetString(keys::kVibration, "Enabled");
  t.Open(1);
  t.Tap(t.Find(kSettings));
  // This reference is good until the scene is opened again below. The new scene has its own hub,
  // so the later lines ask for `t.hub()` afresh.
  ButtonHandler& hub = t.hub();
  EXPECT_TRUE(hub.settingsPanel->activeSelf());
  EXPECT_FALSE(hub.startPanel->activeSelf());
  t.Tap(t.Find(kSound));
  t.Tap(t.Find(kVibration));
  EXPECT_EQ(t.progress().GetString(keys::kSound), "Disabled");
  EXPECT_EQ(t.progress().GetString(keys::kVibration), "Disabled");
  EXPECT_EQ(AudioListener::Volume(t.world), 0);
  t.Tap(t.Find(kBack));
  EXPECT_FALSE(hub.settingsPanel->activeSelf());
  EXPECT_TRUE(hub.startPanel->activeSelf());

  t.Open(1);  // the same level again: a fresh hub applies the stored switches
  EXPECT_EQ(AudioListener::Volume(t.world), 0);
  // Pulses recorded so far are dropped, so the empty list below speaks for this one call.
  t.haptics->ClearRecord();
  t.hub().VibratePop();
  EXPECT_TRUE(t.haptics->played().empty());
  t.Tap(t.Find(kSettings));
  auto& panel = *t.hub().settingsPanel->GetComponent<SettingsPanelController>();
  EXPECT_EQ(panel.soundImageObject->sprite, panel.soundOffImage);
  EXPECT_EQ(panel.soundTextImageObject->sprite, panel.soundOffTextImage);
  EXPECT_EQ(panel.vibrationImageObject->sprite, panel.vibrationOffImage);
  EXPECT_EQ(panel.vibrationTextImageObject->sprite, panel.vibrationOffTextImage);

  t.Tap(t.Find(kVibration));
  EXPECT_EQ(panel.vibrationImageObject->sprite, panel.vibrationOnImage);
  t.hub().VibratePop();
  // The list must hold exactly one pulse, so the taps since the record was cleared may not add any
  // of their own.
  EXPECT_EQ(t.haptics->played(), std::vector<HapticKind>{HapticKind::Pop});
}

// The caption, the title and the icon share one switch. Taps on them in turn must give Disabled,
// Enabled, Disabled; a tap handled twice would leave the value unchanged and fail.
TEST(Settings, ATapOnTheRowsPillOrTitleTogglesLikeItsIcon) {
  FlowWorld t(AtLevel(6));
  t.progress().SetString(keys::kSound, "Enabled");
  t.Open(1);
  t.Tap(t.Find(kSettings));
  auto& panel = *t.hub().settingsPanel->GetComponent<SettingsPanelController>();
  const std::string row = "Screens/Settings Panel/Content/Card/Sound/";
  t.Tap(t.Find(row + "Caption"));
  EXPECT_EQ(t.progress().GetString(keys::kSound), "Disabled");
  EXPECT_EQ(panel.soundTextImageObject->sprite, panel.soundOffTextImage);
  t.Tap(t.Find(row + "Title"));
  EXPECT_EQ(t.progress().GetString(keys::kSound), "Enabled");
  EXPECT_EQ(panel.soundImageObject->sprite, panel.soundOnImage);
  t.Tap(t.Find(kSound));  // the icon itself: one toggle, not one per layer of the row
  EXPECT_EQ(t.progress().GetString(keys::kSound), "Disabled");
}

TEST(Settings, BackReturnsToThePanelSettingsWereOpenedFrom) {
  FlowWorld t(AtLevel(6));
  t.Open(1);
  t.Tap(t.Find("Screens/Start Panel/Content/Start Button"));
  t.Tap(t.Find("Screens/Game Play Panel/Hud/Pause Button"));
  t.Tap(t.Find("Screens/Pause Panel/Corner Bar/Settings Button"));
  EXPECT_FALSE(t.hub().pausePanel->activeSelf());
  t.Tap(t.Find(kBack));
  EXPECT_TRUE(t.hub().pausePanel->activeSelf());
  EXPECT_FALSE(t.hub().startPanel->activeSelf());
  // Going through the settings may not restart time, or the match would run on behind the pause
  // panel.
  EXPECT_EQ(t.world.time().timeScale, 0) << "still paused";
}

}  // namespace
}  // namespace rg
