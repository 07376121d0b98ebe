#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rg {

class Object;
struct Time;

struct TweenState {
  Ref<Object> target;  // the tween dies silently with it
  bool hasTarget = false;
  float duration = 0;
  float delay = 0;
  float elapsed = 0;
  Ease ease = kDefaultEase;
  bool unscaled = false;
  bool started = false;
  bool dead = false;
  std::function<void()> begin;  // captures start values on the first update
  std::function<void(float eased, float raw)> apply;
  std::function<void()> onComplete;
};

// A running tween. Killing it never runs its completion callback; killing a
// finished or empty handle does nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}
  bool active() const;
  void Kill();
  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetUnscaled(bool unscaled = true);
  TweenHandle& OnComplete(std::function<void()> callback);

 private:
  std::weak_ptr<TweenState> state_;
};

class TweenManager {
 public:
  explicit TweenManager(const Time& time) : time_(time) {}
  TweenHandle Add(std::shared_ptr<TweenState> state);
  void Update();
  void KillAll(const Object& target);
  size_t count() const { return tweens_.size(); }

 private:
  void Advance(TweenState& state);
  const Time& time_;
  std::vector<std::shared_ptr<TweenState>> tweens_;
};

// The tweens the game uses. Durations in seconds; each starts from the
// target's values at its first update.
namespace tween {

TweenHandle Move(Object& target, Vec3 end, float duration);
TweenHandle LocalMove(Object& target, Vec3 end, float duration);
// axis 0, 1, 2 = x, y, z of the world position.
TweenHandle MoveAxis(Object& target, int axis, float end, float duration);
TweenHandle LocalMoveAxis(Object& target, int axis, float end, float duration);
// Horizontal components follow the easing from start to end; the vertical one
// follows the straight line plus `jumps` arcs of `height` (out-quad up, in-quad down).
TweenHandle Jump(Object& target, Vec3 end, float height, int jumps, float duration);
TweenHandle Rotate(Object& target, Vec3 endEulerDegrees, float duration);
TweenHandle LocalRotate(Object& target, Vec3 endEulerDegrees, float duration);
TweenHandle Scale(Object& target, Vec3 end, float duration);
// Shakes the local rotation around its start and returns to it.
TweenHandle ShakeRotation(Object& target, float duration, Vec3 strengthDegrees, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
// A value tween bound to an owner object (it dies with the owner).
TweenHandle Value(Object& owner, float from, float to, float duration,
                  std::function<void(float)> setter);
TweenHandle ColorValue(Object& owner, Color from, Color to, float duration,
                       std::function<void(Color)> setter);
// Runs a callback after a delay in game time (a tween with nothing to move).
TweenHandle Delay(Object& owner, float seconds, std::function<void()> callback);

}  // namespace tween
}  // namespace rg
