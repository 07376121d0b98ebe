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
//   Kinematic: every bone takes the animated pose exactly (characters the animation alone moves).
//   Active: bones are dynamic; muscles turn each bone to its animated rotation
//   (knees and elbows on their hinges, the others in the pelvis's frame) with
//   the rig's strengths × pin weight, enough at 1 to stand under the body's
//   weight and to hold the arms overhead. Pin weight 0 is limp. The pelvis is
//   never pulled toward a place, so forces move it and it flies freely. Bones
//   without a body (the rig's hands, feet and spine) take the animated turn on
//   the bone they ride on while the muscles pull.
//
// A limp puppet that has come to rest freezes where it lies: once it has moved
// (a heavier bone 10 cm from where it went limp) or lies (pelvis turned over
// 60° from upright), so that one let go standing falls first, and once its
// heavier bones (2 kg or more: pelvis, trunk, head, legs, upper arms) have each
// kept their middles within 3 cm of where they were for 0.4 s, every bone turns
// kinematic and holds its pose (not the animation's). It then costs the
// simulation nothing and carries what lands on it as the ground does. The light
// bones (the forearms) are not watched: one caught against its elbow's limit
// can go on trembling while the rest lies still. SetMode, a pin weight above 0 or muscles
// that pull again bring it back as before. A puppet that takes the animation's
// root motion is driven, not left lying, and never freezes.
class RagdollController : public Component {
 public:
  enum class Mode { Active, Kinematic };

  std::string_view TypeName() const override { return "RagdollController"; }
  void Describe(Inspector& inspector) override;

  float pinWeight() const { return pinWeight_; }
  void SetPinWeight(float weight);  // clamped to 0..1
  Mode mode() const { return mode_; }
  // Also ends a freeze, even when the mode stays the same.
  void SetMode(Mode mode);
  // Limp and at rest, its bones kinematic (see above).
  bool isFrozen() const { return frozen_; }
  // Lets the animation's root motion (the animated pelvis moving within its
  // model) drive the body too, in active mode.
  bool translationAnimation() const { return translationAnimation_; }
  void SetTranslationAnimation(bool on) { translationAnimation_ = on; }
  // Scales every muscle; 1 holds a standing pose against gravity.
  float muscleStrength = 1;
  // Off, a limp puppet stays dynamic however still it lies (benchmarks that
  // compare the simulation with plain Bullet).
  bool freezesAtRest = true;

  // Sets every bone moving at once, as a whole (a limp puppet knocked away).
  // Bones that are kinematic now ignore it.
  void SetVelocity(Vec3 metresPerSecond);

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
  void PlaceRidingBones();
  void Relax();
  void WatchForRest();
  std::array<Vec3, kHumanoidBoneCount> WatchedMiddles() const;
  bool Lying() const;
  bool MovedSinceLimp(const std::array<Vec3, kHumanoidBoneCount>& middles) const;
  void Freeze();
  void Thaw();
  void DriveRootMotion();
  Quat TargetRotation(HumanoidBone bone) const;
  Quat TargetInBody(HumanoidBone bone) const;

  float pinWeight_ = 1;
  Mode mode_ = Mode::Kinematic;
  bool translationAnimation_ = false;
  bool bound_ = false;
  bool relaxed_ = false;
  bool frozen_ = false;
  // Where the heavier bones' middles were when they were last seen moving (or
  // went limp, until they have moved), and the physics steps since (0: not
  // watching).
  std::array<Vec3, kHumanoidBoneCount> restMiddles_{};
  int restSteps_ = 0;
  bool moved_ = false;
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
