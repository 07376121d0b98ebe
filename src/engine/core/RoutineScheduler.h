#pragma once

#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace rg {

class Component;
struct Time;

struct RoutineState {
  std::coroutine_handle<Routine::promise_type> handle;
  std::weak_ptr<Component> owner;
  RoutineWait::Kind kind = RoutineWait::Kind::NextFrame;
  double deadline = 0;   // for timed waits, in the clock the kind names
  long resumeFrame = 0;  // a next-frame wait resumes on this frame or later
  std::function<bool()> condition;
  bool running = false;
  bool finished = false;
};

// Owns every running routine and resumes each when its wait is over.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait.
  RoutineHandle Start(std::weak_ptr<Component> owner, Routine routine);
  void Stop(const RoutineHandle& handle);
  // The frame's pass, after the components' frame updates.
  void ResumeFrameWaits();
  // After the frame has been drawn.
  void ResumeEndOfFrameWaits();
  size_t count() const { return routines_.size(); }

 private:
  void Resume(RoutineState& state);
  void Finish(RoutineState& state);
  bool IsDue(const RoutineState& state) const;
  void Prune();

  const Time& time_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace rg
