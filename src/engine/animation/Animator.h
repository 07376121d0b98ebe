#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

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
  Animator();  // the library's default graph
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
  // The graph's names resolved once: a frame compares numbers. Transitions tell states apart by
  // name, so a name's key is the first state of that name; a name no state has gets kNoState,
  // except the empty name, which an unknown current state reads as.
  static constexpr int kNoState = -1;
  static constexpr int kEmptyName = -2;
  struct Condition {
    int parameter = -1;  // none: an undeclared parameter, which reads false
    bool wanted = true;
  };
  struct Transition {
    size_t index = 0;  // in controller_.transitions
    int to = kNoState;
    std::vector<Condition> conditions;
  };
  void ResolveGraph();
  void ResolveParameters();
  void ResolveTransitions();
  int StateIndex(std::string_view name) const;
  int NameKey(std::string_view stateName) const;
  int CurrentKey() const;
  const AnimationClip* ClipOf(int state) const;
  std::vector<Transition>& TransitionsFrom(int key);
  bool TryTransitions();
  bool TryFirstOf(const std::vector<Transition>& candidates);
  bool ConditionsHold(const AnimatorTransition& transition, const Transition& resolved) const;
  void Consume(const Transition& resolved);
  void Start(int state, float blendSeconds);
  void SamplePose();
  void ApplyPose();
  void BindBones();

  AnimatorController controller_;
  std::map<std::string, int, std::less<>> parameterIndex_;
  std::vector<char> values_;  // by parameter index
  std::vector<char> isTrigger_;
  std::vector<int> stateKeys_;
  std::vector<const AnimationClip*> stateClips_;
  // The transitions by where they start, each group in the graph's order.
  std::vector<Transition> fromAnyState_;
  std::vector<std::vector<Transition>> fromState_;  // by state key
  std::vector<Transition> fromEmptyName_;
  int emptyNameKey_ = kEmptyName;
  Playing current_;
  Playing previous_;
  float blendSeconds_ = 0;
  float blendElapsed_ = 0;
  HumanoidPose pose_;
  std::array<Ref<Object>, kHumanoidBoneCount> bones_{};
  bool bound_ = false;
};

}  // namespace rg
