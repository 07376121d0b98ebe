/*
 * Moves values over time through callbacks. The functions in the tween namespace fill a TweenState
 * with closures that read the start value and write the current one, and Add puts it in the
 * manager's list. Update then advances each state by the frame's delta: delay first, then begin
 * once, then apply, and onComplete at the end. Handles hold weak pointers, so their setters do
 * nothing once the state is gone. A tween ends by its dead flag, and Update drops dead entries
 * after its loop.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace rg {

bool TweenHandle::active() const {
  auto s = state_.lock();
  return s && !s->dead;
}

void TweenHandle::Kill() {
  // Only marks the state, so a tween can be killed from inside its own callbacks; the entry goes
  // at the end of the next Update.
  if (auto s = state_.lock()) s->dead = true;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto s = state_.lock()) s->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto s = state_.lock()) s->delay = seconds;
  return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
  if (auto s = state_.lock()) s->unscaled = unscaled;
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (auto s = state_.lock()) s->onComplete = std::move(callback);
  return *this;
}

TweenHandle TweenManager::Add(std::shared_ptr<TweenState> state) {
  tweens_.push_back(state);
  return TweenHandle(state);
}

void TweenManager::Advance(TweenState& s) {
  // Comes before the callbacks, which hold a plain pointer to the target. hasTarget tells a target
  // that has gone from a tween that never had one.
  if (s.hasTarget && !s.target) s.dead = true;
  if (s.dead) return;
  float dt = s.unscaled ? time_.unscaledDeltaTime : time_.deltaTime;
  if (s.delay > 0) {
    s.delay -= dt;
    if (s.delay > 0) return;
    // The part of the frame left after the delay counts towards the tween. With a delay of 0.05
    // and steps of 0.02, the third step overshoots by 0.01, and elapsed starts at 0.01.
    dt = -s.delay;
    s.delay = 0;
  }
  if (!s.started) {
    s.started = true;
    // The start value is read here rather than at creation, so a delayed tween starts from where
    // the target is by then.
    if (s.begin) s.begin();
  }
  s.elapsed += dt;
  // A duration of zero or less finishes on the first update and avoids the division.
  const float raw = s.duration <= 0 ? 1.0f : std::clamp(s.elapsed / s.duration, 0.0f, 1.0f);
  if (s.apply) s.apply(Evaluate(s.ease, raw), raw);
  // Tested again because apply may have killed the tween, and a killed tween must not report
  // completion.
  if (raw >= 1.0f && !s.dead) {
    // Set before the callback, so the handle already reads as inactive inside it.
    s.dead = true;
    if (s.onComplete) s.onComplete();
  }
}

void TweenManager::Update() {
  const size_t n = tweens_.size();  // tweens made by callbacks start next frame
  for (size_t i = 0; i < n; ++i) {
    // A copy of the pointer keeps the state in place if a callback adds a tween and the vector
    // reallocates.
    auto state = tweens_[i];
    Advance(*state);
  }
  std::erase_if(tweens_, [](const auto& s) { return s->dead; });
}

void TweenManager::KillAll(const Object& target) {
  for (auto& s : tweens_)
    if (s->target.get() == &target) s->dead = true;
}

namespace tween {
namespace {

std::shared_ptr<TweenState> NewState(Object& target, float duration) {
  auto s = std::make_shared<TweenState>();
  s->target = &target;
  s->hasTarget = true;
  s->duration = duration;
  return s;
}

TweenHandle Run(Object& target, std::shared_ptr<TweenState> s) {
  return target.world().tweens().Add(std::move(s));
}

// A tween of a Vec3 read and written through the given accessors.
template <class Get, class Set>
TweenHandle Vec3Tween(Object& target, Vec3 end, float duration, Get get, Set set) {
  auto s = NewState(target, duration);
  // Shared by both closures: begin writes it and apply reads it.
  auto start = std::make_shared<Vec3>();
  Object* t = &target;
  s->begin = [=] { *start = get(*t); };
  s->apply = [=](float e, float) { set(*t, glm::mix(*start, end, e)); };
  return Run(target, s);
}

}  // namespace

TweenHandle Move(Object& target, Vec3 end, float duration) {
  return Vec3Tween(
      target, end, duration, [](Object& o) { return o.transform().position(); },
      [](Object& o, Vec3 v) { o.transform().SetPosition(v); });
}

TweenHandle LocalMove(Object& target, Vec3 end, float duration) {
  return Vec3Tween(
      target, end, duration, [](Object& o) { return o.transform().localPosition(); },
      [](Object& o, Vec3 v) { o.transform().SetLocalPosition(v); });
}

TweenHandle MoveAxis(Object& target, int axis, float end, float duration) {
  auto s = NewState(target, duration);
  auto start = std::make_shared<float>();
  Object* t = &target;
  s->begin = [=] { *start = t->transform().position()[axis]; };
  s->apply = [=](float e, float) {
    // Reads the whole position afresh on each update and replaces one component, so tweens on
    // different axes can run on the same object together.
    Vec3 p = t->transform().position();
    p[axis] = Lerp(*start, end, e);
    t->transform().SetPosition(p);
  };
  return Run(target, s);
}

TweenHandle LocalMoveAxis(Object& target, int axis, float end, float duration) {
  auto s = NewState(target, duration);
  auto start = std::make_shared<float>();
  Object* t = &target;
  s->begin = [=] { *start = t->transform().localPosition()[axis]; };
  s->apply = [=](float e, float) {
    Vec3 p = t->transform().localPosition();
    p[axis] = Lerp(*start, end, e);
    t->transform().SetLocalPosition(p);
  };
  return Run(target, s);
}

TweenHandle Jump(Object& target, Vec3 end, float height, int jumps, float duration) {
  auto s = NewState(target, duration);
  auto start = std::make_shared<Vec3>();
  Object* t = &target;
  // Zero or negative counts still give one arc.
  const int count = std::max(1, jumps);
  s->begin = [=] { *start = t->transform().position(); };
  s->apply = [=](float e, float raw) {
    Vec3 p = glm::mix(*start, end, e);
    // Arc progress follows time, so every jump peaks at its middle.
    const float local = raw >= 1.0f ? 1.0f : raw * count - static_cast<float>(int(raw * count));
    // With 2 jumps and raw at 0.625, raw * count is 1.25 and local is 0.25, in the rising half:
    // OutQuad at 0.5 gives 0.75 of the height. At local 0.75 the falling half gives 1 - 0.25, the
    // same height.
    const float arc = local < 0.5f ? Evaluate(Ease::OutQuad, local * 2)
                                   : 1.0f - Evaluate(Ease::InQuad, (local - 0.5f) * 2);
    p.y += height * (raw >= 1.0f ? 0.0f : arc);
    t->transform().SetPosition(p);
  };
  return Run(target, s);
}

TweenHandle Rotate(Object& target, Vec3 endEulerDegrees, float duration) {
  auto s = NewState(target, duration);
  auto start = std::make_shared<Quat>();
  const Quat end = EulerToQuat(endEulerDegrees);
  Object* t = &target;
  s->begin = [=] { *start = t->transform().rotation(); };
  // slerp takes the shorter way round, so an end 270 degrees away is reached by turning 90 degrees
  // in the opposite direction.
  s->apply = [=](float e, float) { t->transform().SetRotation(glm::slerp(*start, end, e)); };
  return Run(target, s);
}

TweenHandle LocalRotate(Object& target, Vec3 endEulerDegrees, float duration) {
  auto s = NewState(target, duration);
  auto start = std::make_shared<Quat>();
  const Quat end = EulerToQuat(endEulerDegrees);
  Object* t = &target;
  s->begin = [=] { *start = t->transform().localRotation(); };
  s->apply = [=](float e, float) { t->transform().SetLocalRotation(glm::slerp(*start, end, e)); };
  return Run(target, s);
}

TweenHandle Scale(Object& target, Vec3 end, float duration) {
  return Vec3Tween(
      target, end, duration, [](Object& o) { return o.transform().localScale(); },
      [](Object& o, Vec3 v) { o.transform().SetLocalScale(v); });
}

TweenHandle ShakeRotation(Object& target, float duration, Vec3 strengthDegrees, int vibrato,
                          float randomness, bool fadeOut) {
  auto s = NewState(target, duration);
  s->ease = Ease::Linear;
  auto start = std::make_shared<Quat>();
  // One random direction per shake, drawn from the game's generator up front.
  const int shakes = std::max(1, static_cast<int>(static_cast<float>(vibrato) * duration));
  auto offsets = std::make_shared<std::vector<Vec3>>();
  Random& random = target.world().random();
  // Drawn even before the first update, so creating a shake moves the shared generator on by one
  // value plus one per shake.
  float angle = random.Range(0.0f, 360.0f);
  for (int i = 0; i < shakes; ++i) {
    // Each direction lies roughly opposite the last one: with randomness 90, an angle of 30 is
    // followed by one between 120 and 300.
    angle += 180.0f + random.Range(-randomness, randomness);
    const float radians = glm::radians(angle);
    offsets->push_back(Vec3(std::cos(radians), std::sin(radians), std::cos(radians * 0.5f)));
  }
  Object* t = &target;
  s->begin = [=] { *start = t->transform().localRotation(); };
  s->apply = [=](float, float raw) {
    if (raw >= 1.0f) {
      // Puts the start rotation back exactly, also when fadeOut is off and the last offset is
      // still at full strength.
      t->transform().SetLocalRotation(*start);
      return;
    }
    // Position counts shakes. With 5 shakes and raw at 0.5 it is 2.5, so index is 2 and the
    // rotation is halfway between offsets 1 and 2. The first shake sets out from no offset.
    const float position = raw * static_cast<float>(shakes);
    // The cap keeps the index in range if the product rounds up to the number of shakes.
    const int index = std::min(shakes - 1, static_cast<int>(position));
    const float within = position - static_cast<float>(index);
    const Vec3 from = index == 0 ? Vec3(0) : (*offsets)[index - 1];
    const Vec3 to = (*offsets)[index];
    const float fade = fadeOut ? 1.0f - raw : 1.0f;
    const Vec3 degrees = glm::mix(from, to, within) * strengthDegrees * fade;
    // Built from the start rotation each time, not from the current one, so offsets do not add up.
    t->transform().SetLocalRotation(*start * EulerToQuat(degrees));
  };
  return Run(target, s);
}

TweenHandle Value(Object& owner, float from, float to, float duration,
                  std::function<void(float)> setter) {
  auto s = NewState(owner, duration);
  // No begin is needed, since both ends are given by the caller.
  s->apply = [=, setter = std::move(setter)](float e, float) { setter(Lerp(from, to, e)); };
  return Run(owner, s);
}

TweenHandle ColorValue(Object& owner, Color from, Color to, float duration,
                       std::function<void(Color)> setter) {
  auto s = NewState(owner, duration);
  s->apply = [=, setter = std::move(setter)](float e, float) { setter(Lerp(from, to, e)); };
  return Run(owner, s);
}

TweenHandle Delay(Object& owner, float seconds, std::function<void()> callback) {
  // The wait is the tween's duration, not its delay field, so SetDelay on the handle adds to it.
  // Calling OnComplete on the handle would replace the callback stored here.
  auto s = NewState(owner, seconds);
  s->ease = Ease::Linear;
  s->onComplete = std::move(callback);
  return Run(owner, s);
}

}  // namespace tween
}  // namespace rg
