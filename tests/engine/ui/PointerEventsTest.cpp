/*
 * Sends pointer presses, moves and releases into a UI world and checks who receives them. Buttons
 * record their names in a shared list when clicked, while event triggers log each enter, exit,
 * down and up, so both the receiver and the order can be compared. Several tests also read
 * pressConsumedByUi, which tells whether the UI kept the last press for itself. Elements must have
 * been laid out by a Step before a pointer can find them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"

namespace rg::ui {
namespace {

using test::UiTestWorld;

struct Buttons : ::testing::Test {
  UiTestWorld t;
  // Names in click order. It is not cleared between taps, so later expectations include the
  // earlier clicks.
  std::vector<std::string> clicks;

  Button& AddButton(const char* name, Vec2 position) {
    Object& o = t.Element(t.canvas, name, RectDef::At({0, 0}, position, {200, 200}));
    Button& b = o.AddComponent<Button>();
    // The listener keeps the name pointer itself, so callers must pass a string that outlives the
    // button, such as a literal.
    b.onClick.AddListener([this, name] { clicks.push_back(name); });
    return b;
  }
};

TEST_F(Buttons, TheTopMostOfOverlappingButtonsIsHit) {
  AddButton("Under", {100, 100});
  Button& over = AddButton("Over", {200, 200});
  t.world.Step();

  t.Tap({250, 250});  // both cover this point; the later sibling is drawn on top
  EXPECT_EQ(clicks, std::vector<std::string>{"Over"});

  // A picture on top that is not a raycast target lets the press through.
  over.object().GetComponent<Image>()->raycastTarget = false;
  t.Tap({250, 250});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under"}));
}

TEST_F(Buttons, ANonInteractableButtonBlocksButDoesNotClick) {
  AddButton("Under", {100, 100});
  Button& over = AddButton("Over", {200, 200});
  over.interactable = false;
  t.world.Step();
  t.Down({250, 250});
  // The press is not reported as taken by the UI, yet it does not fall through to the button below
  // either.
  EXPECT_FALSE(t.world.input().pressConsumedByUi());
  t.Up({250, 250});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(Buttons, AClickIsAPressAndAReleaseOnTheSameButton) {
  AddButton("A", {100, 100});
  AddButton("B", {400, 100});
  t.world.Step();

  t.Down({150, 150});
  EXPECT_TRUE(t.world.input().pressConsumedByUi());
  // A spans x 100 to 300 and B spans 400 to 600, so this leaves A and enters B with the press
  // still held.
  t.Move({450, 150});
  t.Up({450, 150});  // pressed on A, released on B
  EXPECT_TRUE(clicks.empty());

  t.Down({150, 150});
  t.Move({700, 700});  // off and back on before the release still counts
  t.Move({160, 160});
  EXPECT_TRUE(clicks.empty());
  t.Up({160, 160});
  EXPECT_EQ(clicks, std::vector<std::string>{"A"});

  t.Tap({900, 900});  // nothing there
  EXPECT_EQ(clicks.size(), 1u);
  // The flag follows the latest press: this one hit nothing, although the earlier ones on A were
  // consumed.
  EXPECT_FALSE(t.world.input().pressConsumedByUi());
}

TEST_F(Buttons, AQuickTapWithinOneFrameClicks) {
  AddButton("A", {100, 100});
  t.world.Step();
  // Both events are queued before a single Step, so the button has to handle press and release in
  // the same frame.
  t.world.input().PointerDown({150, 150});
  t.world.input().PointerUp({150, 150});
  t.world.Step();
  EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

TEST_F(Buttons, ADisabledOrHiddenButtonIsNotHit) {
  Button& a = AddButton("A", {100, 100});
  t.world.Step();
  a.object().SetActive(false);
  t.Tap({150, 150});
  // Shown again so that the second tap tests the disabled component alone, with its object and
  // picture still active.
  a.object().SetActive(true);
  a.SetEnabled(false);
  t.Tap({150, 150});
  EXPECT_TRUE(clicks.empty());
}

// The tutorial's markers: a line pressed on the start marker and released on
// the end marker.
TEST(EventTrigger, MarkersSeeEnterExitDownAndUpWithoutTakingThePress) {
  UiTestWorld t;
  std::vector<std::string> log;
  auto marker = [&](const char* name, Vec2 position) {
    Object& o = t.Element(t.canvas, name, RectDef::At({0, 0}, position, {200, 200}));
    auto& trigger = o.AddComponent<EventTrigger>();
    // Copied into a string that each listener captures by value, because the listeners run after
    // this lambda has returned.
    const std::string n = name;
    trigger.onPointerEnter.AddListener(
        [&log, n](const PointerEvent&) { log.push_back(n + " enter"); });
    trigger.onPointerExit.AddListener(
        [&log, n](const PointerEvent&) { log.push_back(n + " exit"); });
    trigger.onPointerDown.AddListener(
        [&log, n](const PointerEvent&) { log.push_back(n + " down"); });
    // The release reports where the press began. The suffix marks a marker that gets the release
    // of a press begun on another one; pressTarget may be null and is tested first.
    trigger.onPointerUp.AddListener([&log, n](const PointerEvent& e) {
      log.push_back(n + " up" +
                    (e.pressTarget && e.pressTarget->name() != n ? " (from elsewhere)" : ""));
    });
  };
  marker("Start", {100, 100});
  marker("End", {100, 800});
  t.world.Step();

  // Start covers y 100 to 300 and End 800 to 1000. The finger presses in Start, crosses the gap at
  // 500 and is let go in End; the pressed marker hears the release before the one under the
  // pointer.
  t.Down({200, 200});
  EXPECT_FALSE(t.world.input().pressConsumedByUi());
  t.Move({200, 500});
  t.Move({200, 900});
  t.Up({200, 900});
  EXPECT_EQ(log, (std::vector<std::string>{"Start enter", "Start down", "Start exit", "End enter",
                                           "Start up", "End up (from elsewhere)"}));
  // Exits are still sent when no press is held.
  t.Move({900, 1500});
  EXPECT_EQ(log.back(), "End exit");
}

}  // namespace
}  // namespace rg::ui
