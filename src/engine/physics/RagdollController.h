#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/HumanoidRig.h"

namespace rg {

class CharacterJoint;
class Object;
class RigidBody;

// A physics puppet of humanoid bones (children of its object) that follows an
// animated skeleton with the same bone names (by default the model at the
// character's root child 2).
//   Kinematic: every bone takes the animated pose exactly (attackers in play).
//   Active: bones are dynamic; muscles turn each bone to its animated rotation
//   (knees and elbows on their hinges, the others in the pelvis's frame) with
//   the rig's strengths × pin weight, enough at 1 to stand under the body's
//   weight and to hold the arms overhead. Pin weight 0 is limp. The pelvis is
//   never pulled toward a place, so forces move it and it flies freely.
class RagdollController : public Component {
 public:
  enum class Mode { Active, Kinematic };

  std::string_view TypeName() const override { return "RagdollController"; }
  void Describe(Inspector& inspector) override;

  float pinWeight() const { return pinWeight_; }
  void SetPinWeight(float weight);  // clamped to 0..1
  Mode mode() const { return mode_; }
  void SetMode(Mode mode);
  // Lets the animation's root motion (the animated pelvis moving within its
  // model) drive the body too, in active mode.
  bool translationAnimation() const { return translationAnimation_; }
  void SetTranslationAnimation(bool on) { translationAnimation_ = on; }
  // Scales every muscle; 1 holds a standing pose against gravity.
  float muscleStrength = 1;

  // The animated model to follow; none keeps the current pose as the target.
  void SetTarget(Object* modelRoot);
  Object* target() const { return target_.get(); }

  Object* body() const { return Bone(HumanoidBone::Pelvis); }
  Object* Bone(HumanoidBone bone) const;
  RigidBody* BoneBody(HumanoidBone bone) const;

  void OnCreate() override;
  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  void Bind();
  void ApplyMode();
  void FollowExactly();
  void DriveMuscles(float gain);
  void Relax();
  void DriveRootMotion();
  Quat TargetRotation(HumanoidBone bone) const;
  Quat TargetInBody(HumanoidBone bone) const;

  float pinWeight_ = 1;
  Mode mode_ = Mode::Kinematic;
  bool translationAnimation_ = false;
  bool bound_ = false;
  bool relaxed_ = false;
  Ref<Object> target_;
  std::array<Ref<Object>, kHumanoidBoneCount> bones_{};
  std::array<Ref<RigidBody>, kHumanoidBoneCount> bodies_{};
  std::array<Ref<Object>, kHumanoidBoneCount> targets_{};
  std::array<Ref<CharacterJoint>, kHumanoidBoneCount> joints_{};
  Vec3 lastRootMotion_{0};
  Vec3 rootMotionVelocity_{0};
  bool haveRootMotion_ = false;
};

}  // namespace rg
