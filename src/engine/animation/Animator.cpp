/*
 * Plays a state graph and writes the resulting pose to the bones. The constructor turns the
 * graph's names into indices and clip pointers, so clips must be in the library before an animator
 * is made. Each frame Advance moves the clocks, takes at most one transition, samples the pose and
 * applies it. Setters only store parameter values, which take effect at the next Advance.
 */
#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/animation/AnimationLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace rg {

Animator::Animator() : Animator(AnimationLibrary::DefaultGraph()) {}

Animator::Animator(AnimatorController controller) : controller_(std::move(controller)) {
  ResolveGraph();
  Start(StateIndex(controller_.defaultState), 0);
}

void Animator::ResolveGraph() {
  ResolveParameters();
  for (const auto& state : controller_.states) {
    stateKeys_.push_back(StateIndex(state.name));
    stateClips_.push_back(AnimationLibrary::FindClip(state.clip));
  }
  // Must come before ResolveTransitions, whose NameKey calls read emptyNameKey_. A state with an
  // empty name takes over that key.
  if (const int named = StateIndex(""); named >= 0) emptyNameKey_ = named;
  ResolveTransitions();
}

// A parameter declared twice is one parameter; its last declaration holds.
void Animator::ResolveParameters() {
  for (const auto& p : controller_.parameters) {
    // The size is read before the insertion, so a new parameter gets the next free index, matching
    // the push_backs below.
    const auto [it, added] =
        parameterIndex_.try_emplace(p.name, static_cast<int>(parameterIndex_.size()));
    if (added) {
      values_.push_back(false);
      isTrigger_.push_back(false);
    }
    values_[static_cast<size_t>(it->second)] = p.defaultValue;
    isTrigger_[static_cast<size_t>(it->second)] = p.type == AnimatorParameter::Type::Trigger;
  }
}

void Animator::ResolveTransitions() {
  fromState_.resize(controller_.states.size());
  for (size_t i = 0; i < controller_.transitions.size(); ++i) {
    const AnimatorTransition& t = controller_.transitions[i];
    // An unknown target resolves to -1, and TryFirstOf then skips the transition.
    Transition resolved{i, StateIndex(t.to), {}};
    for (const auto& c : t.conditions) {
      const auto it = parameterIndex_.find(c.parameter);
      // With index -1 the parameter reads false: an If condition on it never holds, while an IfNot
      // always does.
      resolved.conditions.push_back(
          {it == parameterIndex_.end() ? -1 : it->second, c.mode == AnimatorCondition::Mode::If});
    }
    const int from = NameKey(t.from);
    if (t.from == AnimatorController::kAnyState)
      fromAnyState_.push_back(std::move(resolved));
    else if (from != kNoState)  // from nowhere: never taken
      TransitionsFrom(from).push_back(std::move(resolved));
  }
}

void Animator::Describe(Inspector& inspector) {
  inspector.Field("currentState", GetCurrentStateName());
  inspector.Field("normalizedTime", normalizedTime());
  for (const auto& [name, index] : parameterIndex_)
    inspector.Field(name, values_[static_cast<size_t>(index)] != 0);
}

// A trigger is stored like a bool; what sets it apart is that Consume clears it when a transition
// uses it.
void Animator::SetTrigger(std::string_view name) {
  SetBool(name, true);
}

void Animator::ResetTrigger(std::string_view name) {
  SetBool(name, false);
}

void Animator::SetBool(std::string_view name, bool value) {
  auto it = parameterIndex_.find(name);
  if (it == parameterIndex_.end()) {
    Log::Debug("animator '" + controller_.name + "' has no parameter '" + std::string(name) + "'");
    return;
  }
  values_[static_cast<size_t>(it->second)] = value;
}

bool Animator::GetBool(std::string_view name) const {
  auto it = parameterIndex_.find(name);
  return it != parameterIndex_.end() && values_[static_cast<size_t>(it->second)];
}

const std::string& Animator::GetCurrentStateName(int) const {
  // The result is a reference, so the empty name must outlive the call.
  static const std::string none;
  if (current_.state < 0) return none;
  return controller_.states[static_cast<size_t>(current_.state)].name;
}

// Blend time 0 makes this a hard cut. Playing the current state restarts it, and an unknown name
// changes nothing.
void Animator::Play(std::string_view state) {
  const int index = StateIndex(state);
  if (index >= 0) Start(index, 0);
}

// State time isn't wrapped, so a looping clip goes past 1: 2.5 s into a 1 s clip gives 2.5.
// Without a clip the result is 0.
float Animator::normalizedTime() const {
  const AnimationClip* clip = ClipOf(current_.state);
  return clip ? current_.time / clip->length() : 0;
}

int Animator::StateIndex(std::string_view name) const {
  for (size_t i = 0; i < controller_.states.size(); ++i)
    if (controller_.states[i].name == name) return static_cast<int>(i);
  return -1;
}

int Animator::NameKey(std::string_view stateName) const {
  return stateName.empty() ? emptyNameKey_ : StateIndex(stateName);
}

int Animator::CurrentKey() const {
  return current_.state < 0 ? emptyNameKey_ : stateKeys_[static_cast<size_t>(current_.state)];
}

const AnimationClip* Animator::ClipOf(int state) const {
  return state < 0 ? nullptr : stateClips_[static_cast<size_t>(state)];
}

void Animator::OnCreate() {
  BindBones();
}

void Animator::OnLateFrame() {
  Advance(world().time().deltaTime);
}

void Animator::Advance(float dt) {
  // Negative dt counts as zero. State speed is applied on top for clip time but not for the blend:
  // with dt 0.02, speed 2 and state speed 0.5, the clip moves 0.02 s and the blend 0.04 s.
  const float step = std::max(dt, 0.0f) * speed;
  auto advance = [&](Playing& p) {
    if (p.state >= 0) p.time += step * controller_.states[static_cast<size_t>(p.state)].speed;
  };
  advance(current_);
  if (blendElapsed_ < blendSeconds_) {
    advance(previous_);
    blendElapsed_ += step;
  }
  // Runs after the clocks move, so exit times see this frame's time, and before sampling, so a new
  // state counts in this frame's pose.
  TryTransitions();
  SamplePose();
  ApplyPose();
}

bool Animator::ConditionsHold(const AnimatorTransition& t, const Transition& resolved) const {
  if (resolved.conditions.empty() && !t.exitTime) return false;  // would fire every frame
  for (const auto& c : resolved.conditions) {
    const bool value = c.parameter >= 0 && values_[static_cast<size_t>(c.parameter)];
    if (value != c.wanted) return false;
  }
  return !t.exitTime || normalizedTime() >= *t.exitTime;
}

// Clears only triggers; plain bools keep their value until someone sets them.
void Animator::Consume(const Transition& resolved) {
  for (const auto& c : resolved.conditions)
    if (c.parameter >= 0 && isTrigger_[static_cast<size_t>(c.parameter)])
      values_[static_cast<size_t>(c.parameter)] = false;
}

// The key must be kEmptyName or a valid state index. ResolveTransitions filters out kNoState
// first, and CurrentKey doesn't return it.
std::vector<Animator::Transition>& Animator::TransitionsFrom(int key) {
  return key == kEmptyName ? fromEmptyName_ : fromState_[static_cast<size_t>(key)];
}

bool Animator::TryTransitions() {
  const int current = CurrentKey();
  // Short-circuiting limits a frame to one transition and gives any-state ones priority. These may
  // also target the current state, which restarts it.
  return TryFirstOf(fromAnyState_) || TryFirstOf(TransitionsFrom(current));
}

bool Animator::TryFirstOf(const std::vector<Transition>& candidates) {
  for (const Transition& resolved : candidates) {
    const AnimatorTransition& t = controller_.transitions[resolved.index];
    if (resolved.to < 0 || !ConditionsHold(t, resolved)) continue;
    Consume(resolved);
    Start(resolved.to, t.blendSeconds);
    return true;
  }
  return false;
}

void Animator::Start(int state, float blendSeconds) {
  if (state < 0) return;
  // Saved before current_ is overwritten, because the blend keeps playing the old state.
  previous_ = current_;
  current_ = {state, 0};
  // The first state has nothing to blend from, so it starts at full weight.
  blendSeconds_ = previous_.state >= 0 ? blendSeconds : 0;
  blendElapsed_ = 0;
}

void Animator::SamplePose() {
  const AnimationClip* clip = ClipOf(current_.state);
  HumanoidPose now;
  if (clip) clip->Sample(current_.time, now);
  // With blendSeconds_ at 0 this is false, which also avoids a division by zero. On the frame a
  // blend starts, the weight is 0 and the old pose still shows.
  if (blendElapsed_ < blendSeconds_) {
    // Starting from the last pose gives the blend a source when the previous state has no clip.
    HumanoidPose before = pose_;
    if (const AnimationClip* old = ClipOf(previous_.state)) old->Sample(previous_.time, before);
    now = HumanoidPose::Blend(before, now, blendElapsed_ / blendSeconds_);
  }
  pose_ = now;
}

void Animator::BindBones() {
  for (const auto& def : HumanoidBones())
    bones_[BoneIndex(def.bone)] = FindBone(object(), def.name);
  // Set even if some bones weren't found, so ApplyPose doesn't repeat the search every frame.
  bound_ = true;
}

void Animator::ApplyPose() {
  // Lets Advance work even if it is called before OnCreate.
  if (!bound_) BindBones();
  for (const auto& def : HumanoidBones()) {
    Object* bone = bones_[BoneIndex(def.bone)].get();
    if (!bone) continue;
    bone->transform().SetLocalRotation(pose_[def.bone]);
    // Only the pelvis is moved, relative to its rest offset; other bones are just rotated and keep
    // their local positions.
    if (def.bone == HumanoidBone::Pelvis)
      bone->transform().SetLocalPosition(def.offset + pose_.pelvisOffset);
  }
}

}  // namespace rg
