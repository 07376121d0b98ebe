#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/animation/HumanoidAnimatorController.h"
#include "engine/animation/HumanoidClips.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace rg {

Animator::Animator() : Animator(HumanoidAnimatorController()) {}

Animator::Animator(AnimatorController controller) : controller_(std::move(controller)) {
  for (const auto& p : controller_.parameters) {
    values_[p.name] = p.defaultValue;
    isTrigger_[p.name] = p.type == AnimatorParameter::Type::Trigger;
  }
  Start(StateIndex(controller_.defaultState), 0);
}

void Animator::Describe(Inspector& inspector) {
  inspector.Field("currentState", GetCurrentStateName());
  inspector.Field("normalizedTime", normalizedTime());
  for (const auto& [name, value] : values_) inspector.Field(name, value);
}

void Animator::SetTrigger(std::string_view name) {
  SetBool(name, true);
}

void Animator::ResetTrigger(std::string_view name) {
  SetBool(name, false);
}

void Animator::SetBool(std::string_view name, bool value) {
  auto it = values_.find(name);
  if (it == values_.end()) {
    Log::Debug("animator '" + controller_.name + "' has no parameter '" + std::string(name) + "'");
    return;
  }
  it->second = value;
}

bool Animator::GetBool(std::string_view name) const {
  auto it = values_.find(name);
  return it != values_.end() && it->second;
}

const std::string& Animator::GetCurrentStateName(int) const {
  static const std::string none;
  if (current_.state < 0) return none;
  return controller_.states[static_cast<size_t>(current_.state)].name;
}

void Animator::Play(std::string_view state) {
  const int index = StateIndex(state);
  if (index >= 0) Start(index, 0);
}

float Animator::normalizedTime() const {
  const AnimationClip* clip = ClipOf(current_.state);
  return clip ? current_.time / clip->length() : 0;
}

int Animator::StateIndex(std::string_view name) const {
  for (size_t i = 0; i < controller_.states.size(); ++i)
    if (controller_.states[i].name == name) return static_cast<int>(i);
  return -1;
}

const AnimationClip* Animator::ClipOf(int state) const {
  if (state < 0) return nullptr;
  return FindHumanoidClip(controller_.states[static_cast<size_t>(state)].clip);
}

void Animator::OnCreate() {
  BindBones();
}

void Animator::OnLateFrame() {
  Advance(world().time().deltaTime);
}

void Animator::Advance(float dt) {
  const float step = std::max(dt, 0.0f) * speed;
  auto advance = [&](Playing& p) {
    if (p.state >= 0) p.time += step * controller_.states[static_cast<size_t>(p.state)].speed;
  };
  advance(current_);
  if (blendElapsed_ < blendSeconds_) {
    advance(previous_);
    blendElapsed_ += step;
  }
  TryTransitions();
  SamplePose();
  ApplyPose();
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  if (t.conditions.empty() && !t.exitTime) return false;  // would fire every frame
  for (const auto& c : t.conditions) {
    const bool value = GetBool(c.parameter);
    if (value != (c.mode == AnimatorCondition::Mode::If)) return false;
  }
  return !t.exitTime || normalizedTime() >= *t.exitTime;
}

void Animator::Consume(const AnimatorTransition& t) {
  for (const auto& c : t.conditions) {
    auto trigger = isTrigger_.find(c.parameter);
    if (trigger != isTrigger_.end() && trigger->second) values_[c.parameter] = false;
  }
}

bool Animator::TryTransitions() {
  const std::string& current = GetCurrentStateName();
  for (const bool any : {true, false}) {
    for (const auto& t : controller_.transitions) {
      const bool fromAny = t.from == AnimatorController::kAnyState;
      if (fromAny != any || (!fromAny && t.from != current)) continue;
      if (!ConditionsHold(t)) continue;
      const int to = StateIndex(t.to);
      if (to < 0) continue;
      Consume(t);
      Start(to, t.blendSeconds);
      return true;
    }
  }
  return false;
}

void Animator::Start(int state, float blendSeconds) {
  if (state < 0) return;
  previous_ = current_;
  current_ = {state, 0};
  blendSeconds_ = previous_.state >= 0 ? blendSeconds : 0;
  blendElapsed_ = 0;
}

void Animator::SamplePose() {
  const AnimationClip* clip = ClipOf(current_.state);
  HumanoidPose now;
  if (clip) clip->Sample(current_.time, now);
  if (blendElapsed_ < blendSeconds_) {
    HumanoidPose before = pose_;
    if (const AnimationClip* old = ClipOf(previous_.state)) old->Sample(previous_.time, before);
    now = HumanoidPose::Blend(before, now, blendElapsed_ / blendSeconds_);
  }
  pose_ = now;
}

void Animator::BindBones() {
  for (const auto& def : HumanoidBones())
    bones_[BoneIndex(def.bone)] = FindBone(object(), def.name);
  bound_ = true;
}

void Animator::ApplyPose() {
  if (!bound_) BindBones();
  for (const auto& def : HumanoidBones()) {
    Object* bone = bones_[BoneIndex(def.bone)].get();
    if (!bone) continue;
    bone->transform().SetLocalRotation(pose_[def.bone]);
    if (def.bone == HumanoidBone::Pelvis)
      bone->transform().SetLocalPosition(def.offset + pose_.pelvisOffset);
  }
}

}  // namespace rg
