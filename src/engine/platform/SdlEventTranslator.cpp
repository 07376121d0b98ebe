/*
 * Translates SDL window, mouse and touch events into calls on the world and its Input. Handle
 * dispatches by event type, and pointer positions pass through FromWindow or FromTouch. Both use
 * the sizes from the latest SetSizes, so that call has to come before events are handled. Two
 * things are remembered between events: the finger being followed and the pause state last
 * reported to the world.
 */
#include "engine/platform/SdlEventTranslator.h"

#include "engine/core/World.h"

namespace rg {

void SdlEventTranslator::SetSizes(Vec2 windowSize, Vec2 drawableSize, World& world) {
  // At least 1 each way, so that FromWindow does not divide by zero for a window of size 0.
  windowSize_ = glm::max(windowSize, Vec2(1));
  drawableSize_ = glm::max(drawableSize, Vec2(1));
  world.input().SetScreenSize(drawableSize_);
}

Vec2 SdlEventTranslator::FromWindow(int x, int y) const {
  // SDL counts y down from the top: with a 540 x 960 window and a 1080 x 1920 drawable, (100, 200)
  // becomes (200, 1920 - 400) = (200, 1520).
  const Vec2 scale = drawableSize_ / windowSize_;
  return {x * scale.x, drawableSize_.y - y * scale.y};
}

Vec2 SdlEventTranslator::FromTouch(float x, float y) const {
  // Finger positions come as fractions of the window, so the window size is not needed: (0.5,
  // 0.25) on 1080 x 1920 becomes (540, 1440).
  return {x * drawableSize_.x, (1 - y) * drawableSize_.y};
}

bool SdlEventTranslator::Handle(const SDL_Event& event, World& world) {
  Input& input = world.input();
  switch (event.type) {
    case SDL_QUIT:
      return false;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window, world);
      break;
    // SDL also reports touches as mouse events; those are taken from the finger events.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        input.PointerDown(FromWindow(event.button.x, event.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        input.PointerUp(FromWindow(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        input.PointerMove(FromWindow(event.motion.x, event.motion.y));
      break;
    case SDL_FINGERDOWN:
      // Further fingers are ignored while one is followed. Only a new touch sets finger_, so a
      // second finger already down does not take over when the first lifts.
      if (!finger_) {
        finger_ = event.tfinger.fingerId;
        input.PointerDown(FromTouch(event.tfinger.x, event.tfinger.y));
      }
      break;
    case SDL_FINGERMOTION:
      // An empty finger_ compares unequal to every id, so motion without a followed finger is
      // dropped.
      if (finger_ == event.tfinger.fingerId)
        input.PointerMove(FromTouch(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (finger_ == event.tfinger.fingerId) {
        finger_.reset();
        input.PointerUp(FromTouch(event.tfinger.x, event.tfinger.y));
      }
      break;
    default:
      break;
  }
  return true;
}

void SdlEventTranslator::HandleWindowEvent(const SDL_WindowEvent& event, World& world) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      SetPaused(true, world);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      SetPaused(false, world);
      break;
    default:
      break;
  }
}

// Focus loss and minimising often come together: the game hears of each change once.
void SdlEventTranslator::SetPaused(bool paused, World& world) {
  if (paused == paused_) return;
  paused_ = paused;
  world.NotifyApplicationPause(paused);
}

}  // namespace rg
