/*
 * Swipes become queued pointer events and each frame takes one off the front, so a swipe queued
 * early plays after the one before it.
 */
#include "autoplay/AutoplayFinger.h"

#include "engine/core/World.h"

namespace rg {

AutoplayFinger::AutoplayFinger(World& world) : world_(world) {
  // Its touches reach the screens' pointer events in the same frame as the components.
  world_.AddFirstSystem(this);
}

AutoplayFinger::~AutoplayFinger() {
  world_.RemoveSystem(this);
  // Events still queued are dropped; a press already delivered is released at the last position
  // sent.
  if (down_) world_.input().PointerUp(at_);
}

void AutoplayFinger::Swipe(Vec2 from, Vec2 to, int moveFrames) {
  events_.push_back({Action::Down, from});
  // With moveFrames 2 the moves fall at 1/2 and 2/2 of the way and Up comes fourth, matching
  // FramesToRelease; 0 gives no moves.
  for (int i = 1; i <= moveFrames; ++i)
    events_.push_back({Action::Move, from + (to - from) * (static_cast<float>(i) /
                                                           static_cast<float>(moveFrames))});
  events_.push_back({Action::Up, to});
}

void AutoplayFinger::BeforeFrame() {
  if (events_.empty()) return;
  const Event event = events_.front();
  events_.pop_front();
  Input& input = world_.input();
  down_ = event.action != Action::Up;
  at_ = event.position;
  switch (event.action) {
    case Action::Down:
      input.PointerDown(event.position);
      break;
    case Action::Move:
      input.PointerMove(event.position);
      break;
    case Action::Up:
      input.PointerUp(event.position);
      break;
  }
}

}  // namespace rg
