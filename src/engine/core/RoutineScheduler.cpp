/*
 * Runs coroutines in slices, one slice per wait. Start takes over the coroutine and resumes it at
 * once; when it suspends, Resume copies the wait left in its promise into its RoutineState, and
 * the two frame passes read that state to pick what runs next. Finish marks a state and destroys
 * its coroutine, while the entry stays in routines_ until Prune runs at the end of a pass, so
 * indices hold during the loop.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace rg {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool RoutineHandle::running() const {
  auto state = state_.lock();
  return state && !state->finished;
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& state : routines_) Finish(*state);
}

RoutineHandle RoutineScheduler::Start(std::weak_ptr<Component> owner, Routine routine) {
  auto state = std::make_shared<RoutineState>();
  state->handle = routine.Release();
  state->owner = std::move(owner);
  if (!state->handle) return {};
  routines_.push_back(state);
  Resume(*state);
  return RoutineHandle(state);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  if (auto state = handle.lock()) Finish(*state);
}

void RoutineScheduler::Finish(RoutineState& state) {
  if (state.finished) return;
  state.finished = true;
  // A routine that stops itself is destroyed once it has suspended, not while it runs.
  if (!state.running && state.handle) {
    state.handle.destroy();
    state.handle = {};
  }
}

void RoutineScheduler::Resume(RoutineState& state) {
  state.running = true;
  state.handle.resume();
  state.running = false;
  if (state.finished || state.handle.done()) {
    // Finish returns early on a finished state, so the flag is cleared to let it destroy a
    // coroutine that stopped itself while running.
    state.finished = false;
    Finish(state);
    return;
  }
  RoutineWait& wait = state.handle.promise().wait;
  state.kind = wait.kind;
  state.condition = std::move(wait.condition);
  // A routine that waits in frame 10 gets 11, so a next-frame wait cannot end in the same pass.
  // The end-of-frame pass takes the 1 off again and may resume it in frame 10 itself.
  state.resumeFrame = time_.frameCount + 1;
  switch (wait.kind) {
    case RoutineWait::Kind::ScaledSeconds:
      state.deadline = time_.time + wait.seconds;
      break;
    case RoutineWait::Kind::RealSeconds:
      state.deadline = time_.unscaledTime + wait.seconds;
      break;
    default:
      break;
  }
}

bool RoutineScheduler::IsDue(const RoutineState& state) const {
  if (state.finished || state.running) return false;
  switch (state.kind) {
    case RoutineWait::Kind::NextFrame:
      return time_.frameCount >= state.resumeFrame;
    // Timed waits end on the first frame at or past the deadline.
    case RoutineWait::Kind::ScaledSeconds:
      // The tolerance absorbs rounding in the summed clock, which could otherwise cost a whole
      // extra frame.
      return time_.time >= state.deadline - 1e-9;
    case RoutineWait::Kind::RealSeconds:
      return time_.unscaledTime >= state.deadline - 1e-9;
    case RoutineWait::Kind::Until:
      return state.condition && state.condition();
    case RoutineWait::Kind::EndOfFrame:
      return false;
  }
  return false;
}

void RoutineScheduler::ResumeFrameWaits() {
  const size_t n = routines_.size();  // routines started now wait for the next pass
  for (size_t i = 0; i < n; ++i) {
    // A copy of the pointer, because the resumed routine may start others and make routines_
    // reallocate.
    auto state = routines_[i];
    if (state->owner.expired()) Finish(*state);
    if (IsDue(*state)) Resume(*state);
  }
  Prune();
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    auto state = routines_[i];
    if (!state->finished && !state->running && state->kind == RoutineWait::Kind::EndOfFrame &&
        time_.frameCount >= state->resumeFrame - 1)
      Resume(*state);
  }
  Prune();
}

void RoutineScheduler::Prune() {
  std::erase_if(routines_, [](const auto& state) { return state->finished; });
}

}  // namespace rg
