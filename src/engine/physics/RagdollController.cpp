#include "engine/physics/RagdollController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/WorldFrame.h"

namespace rg {
namespace {

// When a limp puppet counts as at rest (see the header).
constexpr float kWatchedBoneKilograms = 2;
// The window is short and the drift small: a puppet creeping along the floor
// faster than 7.5 cm/s goes on moving.
constexpr float kRestDriftMetres = 0.03f;
constexpr int kRestSteps = 20;  // 0.4 s of physics steps
// A puppet let go standing is still but has not come to rest: it is watched
// once a heavier bone has moved this far since it went limp, or once it lies
// (its pelvis turned further than this from upright).
constexpr float kMovedMetres = 0.1f;
constexpr float kLyingDegrees = 60;

// The bones with every skeleton parent first (the table puts the puppet's
// parents first, and the upper body hangs from the spine after it).
const std::array<HumanoidBone, kHumanoidBoneCount>& SkeletonOrder() {
  static const auto order = [] {
    std::array<HumanoidBone, kHumanoidBoneCount> bones{};
    std::array<bool, kHumanoidBoneCount> placed{};
    for (int n = 0; n < kHumanoidBoneCount;)
      for (const auto& def : HumanoidBones()) {
        const bool ready = def.bone == HumanoidBone::Pelvis || placed[BoneIndex(def.parent)];
        if (placed[BoneIndex(def.bone)] || !ready) continue;
        placed[BoneIndex(def.bone)] = true;
        bones[static_cast<size_t>(n++)] = def.bone;
      }
    return bones;
  }();
  return order;
}

}  // namespace

void RagdollController::Describe(Inspector& inspector) {
  inspector.Field("pinWeight", pinWeight_);
  inspector.Field("mode", mode_ == Mode::Active ? "Active" : "Kinematic");
  inspector.Field("translationAnimation", translationAnimation_);
  inspector.Field("frozen", frozen_);
}

void RagdollController::SetPinWeight(float weight) {
  pinWeight_ = std::clamp(weight, 0.0f, 1.0f);
  if (frozen_ && pinWeight_ > 0) Thaw();
}

void RagdollController::SetMode(Mode mode) {
  if (mode_ == mode && bound_ && !frozen_) return;
  mode_ = mode;
  haveRootMotion_ = false;
  restSteps_ = 0;
  relaxed_ = false;  // limp again from here: watched from the pose it is let go in
  if (frozen_)
    Thaw();
  else
    ApplyMode();
}

void RagdollController::SetTarget(Object* modelRoot) {
  target_ = modelRoot;
  bound_ = false;
}

Object* RagdollController::Bone(HumanoidBone bone) const {
  return bones_[BoneIndex(bone)].get();
}

RigidBody* RagdollController::BoneBody(HumanoidBone bone) const {
  return bodies_[BoneIndex(bone)].get();
}

void RagdollController::OnCreate() {
  if (!target_) {
    Object* character = object().parent();
    if (character && character->child(2) != &object()) target_ = character->child(2);
  }
  Bind();
}

void RagdollController::OnStart() {
  Bind();
}

void RagdollController::Bind() {
  for (const auto& def : HumanoidBones()) {
    Object* bone = FindBone(object(), def.name);
    bones_[BoneIndex(def.bone)] = bone;
    bodies_[BoneIndex(def.bone)] = bone ? bone->GetComponent<RigidBody>() : nullptr;
    targets_[BoneIndex(def.bone)] = target_ ? FindBone(*target_, def.name) : nullptr;
    joints_[BoneIndex(def.bone)] = bone ? bone->GetComponent<CharacterJoint>() : nullptr;
  }
  bound_ = true;
  ApplyMode();
}

void RagdollController::SetVelocity(Vec3 metresPerSecond) {
  if (!bound_) Bind();
  for (auto& body : bodies_)
    if (body && !body->isKinematic()) body->SetVelocity(metresPerSecond);
}

void RagdollController::ApplyMode() {
  for (auto& body : bodies_)
    if (body) body->SetKinematic(mode_ == Mode::Kinematic || frozen_);
}

void RagdollController::OnPhysicsStep() {
  if (!bound_) Bind();
  if (mode_ == Mode::Kinematic) {
    FollowExactly();
    return;
  }
  const float gain = pinWeight_ * std::max(muscleStrength, 0.0f);
  if (frozen_) {
    if (gain <= 0) return;
    Thaw();
  }
  if (gain > 0) {
    DriveMuscles(gain);
    PlaceRidingBones();
  } else {
    if (!relaxed_) Relax();
    if (!translationAnimation_ && freezesAtRest) WatchForRest();
  }
  if (translationAnimation_) DriveRootMotion();
}

// Each target's frame comes from its parent's and each bone goes under its
// parent just placed: one pass down both hierarchies, not a walk per bone.
void RagdollController::FollowExactly() {
  using detail::WorldFrame;
  std::array<WorldFrame, kHumanoidBoneCount> target{};
  std::array<bool, kHumanoidBoneCount> known{};
  for (HumanoidBone b : SkeletonOrder()) {
    const int i = BoneIndex(b);
    const Object* t = targets_[i].get();
    if (!t) continue;
    const int p = BoneIndex(BoneDef(b).parent);
    const bool underParent = b != HumanoidBone::Pelvis && known[p] && t->parent() == targets_[p];
    target[i] = underParent ? detail::ChildFrame(target[p], t->transform()) : detail::FrameOf(*t);
    known[i] = true;
  }
  std::array<WorldFrame, kHumanoidBoneCount> placed{};
  std::array<bool, kHumanoidBoneCount> done{};
  for (const auto& def : HumanoidBones()) {
    const int i = BoneIndex(def.bone);
    Object* bone = bones_[i].get();
    if (!bone || !known[i]) continue;
    const int p = BoneIndex(def.puppetParent);
    const Object* parent = bone->parent();
    WorldFrame under;
    if (def.bone != HumanoidBone::Pelvis && done[p] && parent == bones_[p])
      under = placed[p];
    else if (parent)
      under = detail::FrameOf(*parent);
    detail::SetWorldPose(*bone, target[i].position, target[i].rotation, under);
    placed[i] = {target[i].position, target[i].rotation,
                 under.scale * bone->transform().localScale()};
    done[i] = true;
  }
}

Quat RagdollController::TargetRotation(HumanoidBone bone) const {
  // The skeleton hangs every bone from its anatomical parent, so the local
  // rotation is the wanted rotation relative to that parent.
  const Object* target = targets_[BoneIndex(bone)].get();
  return target ? target->transform().localRotation() : Quat(1, 0, 0, 0);
}

// Knees and elbows turn on their hinge motors. Every other bone's muscle
// holds its animated rotation in the body's (the pelvis's) frame and reacts on
// the body: a load on one bone (the whole body on a leg, the raised arms on
// the chest) is then carried by that bone's own muscle and does not have to
// pass down a chain of light bones, which the solver holds poorly.
void RagdollController::DriveMuscles(float gain) {
  relaxed_ = false;
  const RigidBody* pelvis = bodies_[BoneIndex(HumanoidBone::Pelvis)].get();
  for (const auto& def : HumanoidBones()) {
    if (def.bone == HumanoidBone::Pelvis) continue;
    if (CharacterJoint* joint = joints_[BoneIndex(def.bone)].get())
      joint->SetSolverIterations(PinnedJointIterations(def.bone));
    const float torque = gain * def.muscleNewtonMetres;
    if (def.limits.kind == JointLimits::Kind::Hinge) {
      const Quat target = TargetRotation(def.bone);
      if (CharacterJoint* joint = joints_[BoneIndex(def.bone)].get())
        joint->DriveHinge(glm::degrees(2 * std::atan2(target.x, target.w)), torque);
      continue;
    }
    RigidBody* body = bodies_[BoneIndex(def.bone)].get();
    if (body && pelvis) body->DriveRotation(*pelvis, TargetInBody(def.bone), torque);
  }
}

// Bones without a body take the animated turn on the bone they ride on, and
// go back to their place on it (the game may have pulled one toward something).
void RagdollController::PlaceRidingBones() {
  for (const auto& def : HumanoidBones()) {
    if (!RidesOnParent(def.bone)) continue;
    Object* bone = bones_[BoneIndex(def.bone)].get();
    if (!bone) continue;
    Transform& t = bone->transform();
    const Vec3 rest = RestLocalPosition(def.bone, true);
    const Quat turn = TargetRotation(def.bone);
    if (t.localPosition() != rest) t.SetLocalPosition(rest);
    if (t.localRotation() != turn) t.SetLocalRotation(turn);
  }
}

void RagdollController::Relax() {
  const RigidBody* pelvis = bodies_[BoneIndex(HumanoidBone::Pelvis)].get();
  for (const auto& def : HumanoidBones()) {
    if (CharacterJoint* joint = joints_[BoneIndex(def.bone)].get()) {
      joint->DriveHinge(0, 0);
      joint->SetSolverIterations(0);
    }
    RigidBody* body = bodies_[BoneIndex(def.bone)].get();
    if (body && pelvis) body->DriveRotation(*pelvis, Quat(1, 0, 0, 0), 0);
  }
  relaxed_ = true;
  restMiddles_ = WatchedMiddles();
  restSteps_ = 0;
  moved_ = Lying();
}

std::array<Vec3, kHumanoidBoneCount> RagdollController::WatchedMiddles() const {
  std::array<Vec3, kHumanoidBoneCount> middles{};
  for (const auto& def : HumanoidBones()) {
    const RigidBody* body = bodies_[BoneIndex(def.bone)].get();
    if (body && def.massKilograms >= kWatchedBoneKilograms)
      middles[BoneIndex(def.bone)] = body->position() + body->rotation() * def.shape.center;
  }
  return middles;
}

bool RagdollController::Lying() const {
  const RigidBody* pelvis = bodies_[BoneIndex(HumanoidBone::Pelvis)].get();
  return pelvis && glm::dot(pelvis->rotation() * kUp, kUp) < std::cos(glm::radians(kLyingDegrees));
}

bool RagdollController::MovedSinceLimp(const std::array<Vec3, kHumanoidBoneCount>& middles) const {
  for (size_t i = 0; i < middles.size(); ++i)
    if (glm::length(middles[i] - restMiddles_[i]) > kMovedMetres) return true;
  return Lying();
}

// The heavier bones tremble too while the light ones do, turning several degrees a
// step, but they go nowhere: each bone's middle (its shape's centre) is
// compared with where it was when the watch began, not by its speed.
void RagdollController::WatchForRest() {
  const std::array<Vec3, kHumanoidBoneCount> middles = WatchedMiddles();
  if (!moved_) {
    moved_ = MovedSinceLimp(middles);
    if (!moved_) return;
    restSteps_ = 0;
  }
  bool still = restSteps_ > 0;
  for (size_t i = 0; i < middles.size(); ++i)
    still = still && glm::length(middles[i] - restMiddles_[i]) <= kRestDriftMetres;
  if (still) {
    if (++restSteps_ > kRestSteps) Freeze();
    return;
  }
  restMiddles_ = middles;
  restSteps_ = 1;
}

// The bones turn kinematic where their transforms are, which the last step
// left at the bodies' poses.
void RagdollController::Freeze() {
  frozen_ = true;
  restSteps_ = 0;
  ApplyMode();
}

// Muscles and hinge motors went with the dynamic bodies; Relax sets them again.
void RagdollController::Thaw() {
  frozen_ = false;
  restSteps_ = 0;
  relaxed_ = false;
  ApplyMode();
}

Quat RagdollController::TargetInBody(HumanoidBone bone) const {
  Quat rotation = TargetRotation(bone);
  for (HumanoidBone b = BoneDef(bone).parent; b != HumanoidBone::Pelvis; b = BoneDef(b).parent)
    rotation = TargetRotation(b) * rotation;
  return rotation;
}

void RagdollController::DriveRootMotion() {
  const Object* targetPelvis = targets_[BoneIndex(HumanoidBone::Pelvis)].get();
  RigidBody* body = bodies_[BoneIndex(HumanoidBone::Pelvis)].get();
  if (!targetPelvis || !body || !target_) return;
  const Vec3 motion = target_->transform().rotation() * targetPelvis->transform().localPosition();
  if (!haveRootMotion_) {
    lastRootMotion_ = motion;
    rootMotionVelocity_ = Vec3(0);
    haveRootMotion_ = true;
    return;
  }
  const Vec3 velocity = (motion - lastRootMotion_) / Time::kFixedDeltaTime;
  lastRootMotion_ = motion;
  // Only the change of the animation's speed is added, so physics keeps its own.
  body->SetVelocity(body->velocity() + velocity - rootMotionVelocity_);
  rootMotionVelocity_ = velocity;
}

}  // namespace rg
