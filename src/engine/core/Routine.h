#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace rg {

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, Until };
  Kind kind = Kind::NextFrame;
  double seconds = 0;
  std::function<bool()> condition;
};

// A timed routine: a coroutine the world resumes each frame. Write it as a
// member function returning Routine and start it with Component::StartRoutine,
// e.g.  Routine Foul() { co_await WaitSeconds(2); ... }
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

 private:
  std::coroutine_handle<promise_type> handle_;
};

struct RoutineState;

// Kept in a component's field to stop the routine later.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
  bool running() const;
  std::shared_ptr<RoutineState> lock() const { return state_.lock(); }
  void Reset() { state_.reset(); }

 private:
  std::weak_ptr<RoutineState> state_;
};

// Awaitables. A routine suspends and records what it waits for; the scheduler
// turns it into a deadline at the moment of suspension.
//
// g++ 12 may destroy the temporaries of a co_await expression twice. The
// awaiter is therefore trivially destructible (the condition travels as an
// owning raw pointer that await_suspend hands to the promise), and a
// condition may only capture trivially copyable things (this, pointers,
// numbers): a captured shared_ptr or string would be released twice.
struct RoutineAwaiter {
  RoutineWait::Kind kind = RoutineWait::Kind::NextFrame;
  double seconds = 0;
  std::function<bool()>* condition = nullptr;

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> handle) {
    RoutineWait& wait = handle.promise().wait;
    wait.kind = kind;
    wait.seconds = seconds;
    wait.condition = condition ? std::move(*condition) : std::function<bool()>();
    delete condition;
    condition = nullptr;
  }
  void await_resume() const noexcept {}
};
static_assert(std::is_trivially_destructible_v<RoutineAwaiter>);

// Waits in game time: frozen while the time scale is 0.
inline RoutineAwaiter WaitSeconds(double seconds) {
  return {RoutineWait::Kind::ScaledSeconds, seconds};
}
// Waits in real time, whatever the time scale.
inline RoutineAwaiter WaitRealSeconds(double seconds) {
  return {RoutineWait::Kind::RealSeconds, seconds};
}
inline RoutineAwaiter NextFrame() {
  return {RoutineWait::Kind::NextFrame};
}
// Resumes after this frame has been updated and drawn.
inline RoutineAwaiter EndOfFrame() {
  return {RoutineWait::Kind::EndOfFrame};
}
// Resumes on the first frame the condition holds (checked once per frame).
template <class Condition>
RoutineAwaiter WaitUntil(Condition condition) {
  static_assert(std::is_trivially_copyable_v<Condition>,
                "capture only this, pointers and numbers in a WaitUntil condition");
  return {RoutineWait::Kind::Until, 0, new std::function<bool()>(condition)};
}

}  // namespace rg
