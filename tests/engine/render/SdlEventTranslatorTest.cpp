/*
 * Feeds hand-made SDL events to the translator and checks what arrives in the world's input and in
 * a component that records pause calls. The window is set up with twice as many pixels as units,
 * so a missing scale shows at once. Static helpers build the events, Send() passes them on, and
 * the tests read the pointer state straight afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/SdlEventTranslator.h"

namespace rg {
namespace {

class PauseProbe : public Component {
 public:
  std::string_view TypeName() const override { return "PauseProbe"; }
  void OnApplicationPause(bool paused) override { calls.push_back(paused); }
  std::vector<bool> calls;
};

class SdlEventTranslatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A high-DPI window: 270 × 480 units drawn with 540 × 960 pixels.
    events.SetSizes({270, 480}, {540, 960}, world);
    probe = &world.CreateObject("Probe").AddComponent<PauseProbe>();
    world.Step();
  }

  // Handle() returns true while the program should go on. A failed ASSERT leaves only this helper,
  // not the test that called it.
  void Send(SDL_Event e) { ASSERT_TRUE(events.Handle(e, world)); }

  // SDL_Event is a union, and motion and button events lay out their fields differently, so only
  // the member that fits the type may be filled.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.which = which;
    }
    return e;
  }

  // SDL gives finger positions as fractions of the window from 0 to 1, with y counted from the
  // top.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }

  static SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }

  World world;
  SdlEventTranslator events;
  PauseProbe* probe = nullptr;
};

TEST_F(SdlEventTranslatorTest, MousePositionIsInPixelsFromTheBottomLeft) {
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  EXPECT_TRUE(world.input().pointerPressed());
  // Units become pixels by a factor of 2, so (10, 20) is (20, 40) from the top-left, and y is then
  // flipped: 960 − 40 = 920.
  EXPECT_EQ(world.input().pointerPosition(), Vec2(20, 960 - 40));
  EXPECT_EQ(world.input().screenSize(), Vec2(540, 960));
  // The next frame: the button stays held although no new press arrives.
  world.Step();
  Send(Mouse(SDL_MOUSEMOTION, 100, 0));
  EXPECT_TRUE(world.input().pointerHeld());
  EXPECT_EQ(world.input().pointerPosition(), Vec2(200, 960));
  Send(Mouse(SDL_MOUSEBUTTONUP, 100, 480));
  EXPECT_TRUE(world.input().pointerReleased());
  EXPECT_EQ(world.input().pointerPosition(), Vec2(200, 0));
}

TEST_F(SdlEventTranslatorTest, FirstFingerDrivesThePointerAndOthersAreIgnored) {
  Send(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
  EXPECT_TRUE(world.input().pointerPressed());
  // 0.25·540 = 135 across, and (1 − 0.75)·960 = 240 up from the bottom.
  EXPECT_EQ(world.input().pointerPosition(), Vec2(135, 240));
  // Finger 7 is still down, so nothing finger 8 does may move or release the pointer, not even
  // lifting off.
  Send(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
  Send(Finger(SDL_FINGERMOTION, 8, 0.9f, 0.1f));
  Send(Finger(SDL_FINGERUP, 8, 0.9f, 0.1f));
  EXPECT_TRUE(world.input().pointerHeld());
  EXPECT_EQ(world.input().pointerPosition(), Vec2(135, 240));
  Send(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
  EXPECT_EQ(world.input().pointerPosition(), Vec2(270, 480));
  Send(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
  EXPECT_TRUE(world.input().pointerReleased());
}

TEST_F(SdlEventTranslatorTest, MouseEventsMadeFromTouchesAreNotCountedTwice) {
  // SDL can make mouse events out of touches and marks them with this id. The finger events
  // already drive the pointer, so these must be dropped, though Handle() still returns true.
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID));
  EXPECT_FALSE(world.input().pointerPressed());
  EXPECT_FALSE(world.input().pointerHeld());
}

TEST_F(SdlEventTranslatorTest, FocusLossAndMinimisingPauseOnce) {
  Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  Send(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  // Two events that both mean "pause" give one call, since only a change of state is reported; the
  // same holds for the two that resume.
  EXPECT_EQ(probe->calls, std::vector<bool>{true});
  Send(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));
}

TEST_F(SdlEventTranslatorTest, QuitEventAsksToClose) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Calls Handle() directly, because Send() insists on true.
  EXPECT_FALSE(events.Handle(quit, world));
}

}  // namespace
}  // namespace rg
