// The tutorial's draw prompt played through the pointer on its markers in the real tutorial
// scene: a correct line, the wrong ones, and the whole tutorial level.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "TutorialWorld.h"
#include "engine/camera/CameraNoise.h"
#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SwipeLine.h"
#include "engine/ui/Image.h"
#include "flow/ButtonHandler.h"
#include "match/GameController.h"
#include "match/PlayerController.h"
#include "opponents/EnemiesController.h"
#include "state/ProgressKeys.h"
#include "state/StoreAccess.h"
#include "tutorial/TutorialController.h"

namespace rg {
namespace {

constexpr int kStart = TutorialController::kStartMarkerChild;
constexpr int kEnd = TutorialController::kEndMarkerChild;
constexpr int kVerticalOnly = 122;
// Clear of both markers and of the prompt.
constexpr Vec2 kElsewhere{120, 1700};

// The tests tell a marker's state by comparing this sprite with the controller's drawNotStarted,
// drawStarted and drawFinished.
const ui::SpriteRef& MarkerSprite(TutorialWorld& tw, int child) {
  return tw.prompt().child(child)->GetComponent<ui::Image>()->sprite;
}

// Both lookups are dereferenced unchecked, so the scene with its virtual camera must be loaded.
CameraNoise& Noise(TutorialWorld& tw) {
  return *tw.world.FindByName(PlayerController::kVirtualCameraName)->GetComponent<CameraNoise>();
}

// Counts from the creation of the world, so a test with two wrong lines expects 2 and not 1 after
// the second.
int Vibrations(const TutorialWorld& tw) {
  const auto& played = tw.haptics->played();
  return static_cast<int>(std::count(played.begin(), played.end(), HapticKind::Vibrate));
}

// How opaque the overlay is in the middle of the screen, its tint included.
float OverlayOpacityAtCentre(TutorialWorld& tw) {
  const auto& image = *tw.overlay().GetComponent<ui::Image>();
  const rg::Image& picture = *image.sprite->image();
  // Index of the middle pixel, at four bytes a pixel with alpha last. In a 4 by 4 picture it is 2
  // * 4 + 2 = 10, so the alpha is byte 43; a value of 128 under a tint of alpha 1 gives about 0.5.
  const size_t centre =
      static_cast<size_t>((picture.height / 2) * picture.width + picture.width / 2);
  return image.color.a * picture.rgba[centre * 4 + 3] / 255.0f;
}

// A failed ASSERT here returns from this helper alone, so callers wrap it in
// ASSERT_NO_FATAL_FAILURE to stop as well.
void OpenFirstPrompt(TutorialWorld& tw) {
  tw.StartLevel();
  ASSERT_TRUE(tw.WaitForPrompt()) << "the squad never opened the prompt";
  // The prompt starts in its waiting look, over a game that still shows through the overlay.
  TutorialController& tutorial = tw.tutorial();
  EXPECT_TRUE(tw.overlay().activeInHierarchy());
  EXPECT_EQ(tw.overlay().GetComponent<ui::Image>()->color, (Color{1, 1, 1, 1}));
  EXPECT_GT(OverlayOpacityAtCentre(tw), 0.3f);
  EXPECT_LT(OverlayOpacityAtCentre(tw), 0.8f);
  EXPECT_EQ(MarkerSprite(tw, kStart), tutorial.drawNotStarted);
  EXPECT_EQ(MarkerSprite(tw, kEnd), tutorial.drawNotStarted);
  EXPECT_TRUE(tw.prompt().child(TutorialController::kHintChild)->activeSelf());
}

// Takes three frames: press, move and release.
void DrawCorrectLine(TutorialWorld& tw) {
  tw.Draw(tw.MarkerCentre(kStart), {tw.MarkerCentre(kEnd)});
}

TEST(TutorialPrompt, CorrectLineJumpsStraightUpAndClosesThePrompt) {
  TutorialWorld tw;
  ASSERT_NO_FATAL_FAILURE(OpenFirstPrompt(tw));
  PlayerController& defender = *tw.controller().playerController();
  const Vec3 bodyBefore = defender.body()->transform().position();

  // The line is drawn by hand instead of through DrawCorrectLine, so the look can be checked
  // between the press, the move and the release.
  tw.world.input().PointerDown(tw.MarkerCentre(kStart));
  tw.Frame();
  EXPECT_TRUE(tw.tutorial().isMouseOnStart);
  EXPECT_EQ(MarkerSprite(tw, kStart), tw.tutorial().drawStarted);
  EXPECT_FALSE(tw.prompt().child(TutorialController::kHintChild)->activeSelf());
  EXPECT_FALSE(tw.prompt().GetComponent<ui::Image>()->enabled());
  tw.world.input().PointerMove(tw.MarkerCentre(kEnd));
  tw.Frame();
  EXPECT_TRUE(tw.tutorial().isMouseOnEnd);
  EXPECT_EQ(MarkerSprite(tw, kEnd), tw.tutorial().drawStarted);
  // One point for the press on the start marker and one for the move to the end marker.
  EXPECT_EQ(tw.controller().line->points.size(), 2u) << "the line is drawn while time stands";
  tw.world.input().PointerUp(tw.MarkerCentre(kEnd));
  tw.Frame();

  EXPECT_EQ(tw.timeScale(), 1);
  EXPECT_EQ(MarkerSprite(tw, kStart), tw.tutorial().drawFinished);
  EXPECT_EQ(MarkerSprite(tw, kEnd), tw.tutorial().drawFinished);
  EXPECT_FALSE(tw.tutorial().isMouseOnStart || tw.tutorial().isMouseOnEnd ||
               tw.tutorial().endPressed);
  EXPECT_TRUE(tw.controller().line->points.empty());
  EXPECT_TRUE(defender.isJump);
  EXPECT_EQ(defender.bodyRigidBody()->constraints(), kVerticalOnly);
  EXPECT_EQ(Vibrations(tw), 0);

  // Up, and only up; the prompt closes a quarter of a second later.
  ASSERT_TRUE(tw.RunUntil([&] { return !tw.prompt().activeSelf(); }, 1));
  EXPECT_FALSE(tw.overlay().activeSelf());
  // The controller's handle to the routine is weak; a failed lock means that the closing routine
  // is over and gone.
  EXPECT_FALSE(tw.tutorial().tutorialRoutine.lock());
  const Vec3 bodyAfter = defender.body()->transform().position();
  EXPECT_GT(bodyAfter.y, bodyBefore.y + 0.3f);
  EXPECT_NEAR(bodyAfter.x, bodyBefore.x, 0.01f);
  EXPECT_NEAR(bodyAfter.z, bodyBefore.z, 0.01f);
}

// A quick player taps the start marker again while the prompt is closing.
TEST(TutorialPrompt, TapOnTheStartMarkerWhileClosingDoesNotKeepThePromptUp) {
  TutorialWorld tw;
  ASSERT_NO_FATAL_FAILURE(OpenFirstPrompt(tw));
  DrawCorrectLine(tw);
  // Time already runs but the prompt is still up for a quarter of a second. The tap below takes
  // two frames, about 0.03 s, so it lands within that gap.
  ASSERT_EQ(tw.timeScale(), 1);
  tw.Tap(*tw.prompt().child(kStart));
  EXPECT_FALSE(tw.tutorial().isMouseOnStart);
  EXPECT_EQ(MarkerSprite(tw, kStart), tw.tutorial().drawFinished);
  ASSERT_TRUE(tw.RunUntil([&] { return !tw.prompt().activeSelf(); }, 1))
      << "the prompt stays up with the game running";
  EXPECT_FALSE(tw.overlay().activeSelf());
  EXPECT_EQ(tw.timeScale(), 1);
}

// The prompt holds the game until a correct line: the pause button under it takes no press, and
// coming back from a pause (the app sent to the background) does not start the game under it.
TEST(TutorialPrompt, GameTimeStaysStoppedUnderThePrompt) {
  TutorialWorld tw;
  ASSERT_NO_FATAL_FAILURE(OpenFirstPrompt(tw));
  ButtonHandler& hub = *ButtonHandler::instance;
  const Object& pauseButton = *hub.gamePlayPanel->child(0)->FindChild("Pause Button");
  // The button has to be showing, or the tap would fail for a reason that has nothing to do with
  // the prompt.
  ASSERT_TRUE(pauseButton.activeInHierarchy());
  tw.Tap(pauseButton);
  EXPECT_FALSE(hub.pausePanel->activeSelf()) << "the pause button took a press under the prompt";
  EXPECT_TRUE(hub.gamePlayPanel->activeSelf());
  EXPECT_EQ(tw.timeScale(), 0);

  // Called directly, because the button cannot be reached under the prompt, while a pause from
  // outside the game still can happen.
  hub.PauseGame();
  tw.Frame();
  tw.Tap(*hub.pausePanel->FindChild("Content")->FindChild("Card")->FindChild("Resume Button"));
  ASSERT_TRUE(hub.gamePlayPanel->activeSelf());
  EXPECT_TRUE(tw.prompt().activeInHierarchy());
  EXPECT_EQ(tw.timeScale(), 0) << "resuming ran the game under the prompt";
  DrawCorrectLine(tw);
  EXPECT_EQ(tw.timeScale(), 1);
}

TEST(TutorialPrompt, LeaveReportedWithTheReleaseStillCountsAsReachingTheEnd) {
  TutorialWorld tw;
  ASSERT_NO_FATAL_FAILURE(OpenFirstPrompt(tw));
  tw.world.input().PointerDown(tw.MarkerCentre(kStart));
  tw.Frame();
  tw.world.input().PointerMove(tw.MarkerCentre(kEnd));
  tw.Frame();
  // The end marker's leave event comes in the release's own frame.
  tw.tutorial().EndButtonExit();
  // No frame has run since the leave was reported, so the controller handles the leave and the
  // release together, with the leave first.
  tw.world.input().PointerUp(tw.MarkerCentre(kEnd));
  tw.Frame();
  EXPECT_EQ(tw.timeScale(), 1);
  EXPECT_EQ(MarkerSprite(tw, kEnd), tw.tutorial().drawFinished);
}

// One way to get the line wrong. The name becomes part of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct WrongLine {
  const char* name;
  std::function<void(TutorialWorld&)> draw;
};

class TutorialWrongLine : public testing::TestWithParam<WrongLine> {};

TEST_P(TutorialWrongLine, ResetsThePromptShakesTheCameraAndVibrates) {
  TutorialWorld tw;
  ASSERT_NO_FATAL_FAILURE(OpenFirstPrompt(tw));
  PlayerController& defender = *tw.controller().playerController();
  // Each case ends with a release and its frame, so the checks below see the state right after the
  // line was judged.
  GetParam().draw(tw);

  TutorialController& tutorial = tw.tutorial();
  EXPECT_EQ(tw.timeScale(), 0) << "time stays stopped until a correct line";
  EXPECT_TRUE(tw.prompt().activeSelf());
  EXPECT_EQ(MarkerSprite(tw, kStart), tutorial.drawNotStarted);
  EXPECT_EQ(MarkerSprite(tw, kEnd), tutorial.drawNotStarted);
  EXPECT_TRUE(tw.prompt().child(TutorialController::kHintChild)->activeSelf());
  EXPECT_TRUE(tw.prompt().GetComponent<ui::Image>()->enabled());
  EXPECT_FALSE(tutorial.isMouseOnStart || tutorial.isMouseOnEnd || tutorial.endPressed);
  EXPECT_TRUE(tw.controller().line->points.empty());
  EXPECT_FALSE(defender.isJump);
  EXPECT_EQ(Noise(tw).amplitudeGain, TutorialController::kShakeGain);
  EXPECT_EQ(Noise(tw).frequencyGain, TutorialController::kShakeGain);
  EXPECT_EQ(Vibrations(tw), 1);

  // The shake runs in real time while the game stands still.
  ASSERT_TRUE(tw.RunUntil([&] { return Noise(tw).amplitudeGain == 0; }, 1));
  EXPECT_EQ(Noise(tw).frequencyGain, 0);
  EXPECT_EQ(tw.timeScale(), 0);

  // The prompt takes the next line as a fresh one.
  DrawCorrectLine(tw);
  EXPECT_EQ(tw.timeScale(), 1);
}

// Each case breaks one condition of a correct line: the release on the end marker, the press on
// the start marker, or reaching the end at all.
INSTANTIATE_TEST_SUITE_P(
    Lines, TutorialWrongLine,
    testing::Values(
        WrongLine{"ReleasedElsewhere",
                  [](TutorialWorld& tw) {
                    // The finger passes over the end marker and leaves it frames before the
                    // release, so having touched it is not enough. A leave in the release's own
                    // frame does count, as tested above.
                    tw.Draw(tw.MarkerCentre(kStart), {tw.MarkerCentre(kEnd), kElsewhere});
                  }},
        WrongLine{"StartedElsewhere",
                  [](TutorialWorld& tw) { tw.Draw(kElsewhere, {tw.MarkerCentre(kEnd)}); }},
        WrongLine{"NeverReachedTheEnd",
                  [](TutorialWorld& tw) { tw.Draw(tw.MarkerCentre(kStart), {kElsewhere}); }}),
    [](const testing::TestParamInfo<WrongLine>& info) { return std::string(info.param.name); });

TEST(TutorialPrompt, SecondWrongLineRestartsTheShake) {
  TutorialWorld tw;
  ASSERT_NO_FATAL_FAILURE(OpenFirstPrompt(tw));
  tw.Draw(kElsewhere, {tw.MarkerCentre(kEnd)});
  tw.Frame();
  tw.Draw(kElsewhere, {tw.MarkerCentre(kEnd)});
  EXPECT_EQ(Vibrations(tw), 2);
  // 0.25 s after the first shake began, the second one still runs.
  const double secondStart = tw.world.time().unscaledTime;
  ASSERT_TRUE(tw.RunUntil([&] { return Noise(tw).amplitudeGain == 0; }, 1));
  // The two releases are four frames apart, about 0.067 s. If the first shake's end also silenced
  // the second, the gain would drop that much too early and fall outside the 0.02 s tolerance,
  // which is a little more than one frame.
  EXPECT_GE(tw.world.time().unscaledTime - secondStart, TutorialController::kShakeSeconds - 0.02);
}

TEST(TutorialPrompt, PressWhileTimeRunsDrawsNothing) {
  TutorialWorld tw;
  tw.StartLevel();
  // StartLevel returns when the level has started, without waiting for a prompt, so this press
  // comes while game time runs.
  tw.Draw({540, 900}, {{540, 1100}});
  EXPECT_TRUE(tw.controller().line->points.empty());
  EXPECT_FALSE(tw.controller().playerController()->isJump);
  EXPECT_EQ(Vibrations(tw), 0);
}

TEST(TutorialLevel, DrawingCorrectlyAtEachPromptCompletesTheLevel) {
  TutorialWorld tw;
  const int levelBefore = Progress(tw.world).GetInt(keys::kLevel);
  tw.StartLevel();
  GameController& controller = tw.controller();
  const int attackers = static_cast<int>(tw.squad().allEnemies.size());
  ASSERT_EQ(attackers, 2) << "\"Tutorial Player Count\"";
  auto ended = [&] { return controller.isLevelCompleted || controller.isGameOver; };
  // Both conditions are needed: a prompt that is still closing is active with time running, and
  // must not be counted a second time.
  auto promptOpen = [&] { return tw.timeScale() == 0 && tw.prompt().activeInHierarchy(); };
  int prompts = 0;
  // The loop stops when the level ends, or when 20 s pass with neither a prompt nor an end; in the
  // second case the completion check below fails.
  while (tw.RunUntil([&] { return ended() || promptOpen(); }, 20) && !ended()) {
    ++prompts;
    DrawCorrectLine(tw);
    // Has to be fatal: with the prompt still open and time stopped, the loop would find it again
    // at once and never finish.
    ASSERT_EQ(tw.timeScale(), 1) << "prompt " << prompts << " did not take the correct line";
  }
  EXPECT_TRUE(controller.isLevelCompleted);
  EXPECT_FALSE(controller.isGameOver);
  EXPECT_EQ(prompts, attackers);
  EXPECT_EQ(Progress(tw.world).GetInt(keys::kLevel), levelBefore + 1);
}

}  // namespace
}  // namespace rg
