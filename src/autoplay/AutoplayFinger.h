#pragma once

#include <deque>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"

namespace rg {

class World;

// A computer's finger on the screen: pointer events queued now are fed to the world's input
// one per frame, at the start of the frame, which is where a person's touches arrive too
// (components only see input that was there before the frame began).
class AutoplayFinger : public WorldSystem {
 public:
  explicit AutoplayFinger(World& world);
  // A finger taken away mid-swipe lets go, so the pointer is never left held down.
  ~AutoplayFinger() override;
  AutoplayFinger(const AutoplayFinger&) = delete;
  AutoplayFinger& operator=(const AutoplayFinger&) = delete;

  // Down at `from`, dragged to `to` over `moveFrames` held frames, up at `to`.
  void Swipe(Vec2 from, Vec2 to, int moveFrames);
  // The gesture queued last has not finished yet.
  bool busy() const { return !events_.empty(); }
  // Frames from now until the one in which a swipe queued now lets go (the next frame is 1).
  static int FramesToRelease(int moveFrames) { return moveFrames + 2; }

  void BeforeFrame() override;

 private:
  enum class Action { Down, Move, Up };
  struct Event {
    Action action;
    Vec2 position;
  };

  World& world_;
  std::deque<Event> events_;
  bool down_ = false;
  Vec2 at_{0};
};

}  // namespace rg
