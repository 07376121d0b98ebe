#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanoidPose.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rg {

// Runs an animator graph and poses the humanoid skeleton under its object
// (bones found by name) once per frame, after the frame's updates and
// routines, in game time. Triggers stay set until a transition uses them.
class Animator : public Component {
 public:
  explicit Animator(AnimatorController controller);
  Animator();  // the humanoid graph
  std::string_view TypeName() const override { return "Animator"; }
  void Describe(Inspector& inspector) override;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // The current state's name; only layer 0 exists.
  const std::string& GetCurrentStateName(int layer = 0) const;
  bool IsInState(std::string_view name) const { return GetCurrentStateName() == name; }
  // Plays a state from its start, without a transition.
  void Play(std::string_view state);
  float normalizedTime() const;  // of the current state: 1 = one clip length
  float speed = 1;

  const HumanoidPose& pose() const { return pose_; }
  const AnimatorController& controller() const { return controller_; }

  // Advances by dt seconds and poses the skeleton (the world calls it every frame).
  void Advance(float dt);

  void OnCreate() override;
  void OnLateFrame() override;

 private:
  struct Playing {
    int state = -1;
    float time = 0;  // seconds into the state
  };
  int StateIndex(std::string_view name) const;
  const AnimationClip* ClipOf(int state) const;
  bool TryTransitions();
  bool ConditionsHold(const AnimatorTransition& transition) const;
  void Consume(const AnimatorTransition& transition);
  void Start(int state, float blendSeconds);
  void SamplePose();
  void ApplyPose();
  void BindBones();

  AnimatorController controller_;
  std::map<std::string, bool, std::less<>> values_;
  std::map<std::string, bool, std::less<>> isTrigger_;
  Playing current_;
  Playing previous_;
  float blendSeconds_ = 0;
  float blendElapsed_ = 0;
  HumanoidPose pose_;
  std::array<Ref<Object>, kHumanoidBoneCount> bones_{};
  bool bound_ = false;
};

}  // namespace rg
