#include "engine/physics/RagdollController.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/WorldFrame.h"

namespace rg {
namespace {

// Muscle response: about 4 Hz, critically damped, at strength and pin weight 1.
constexpr float kStiffness = 625;  // (2π · 4 Hz)²
constexpr float kDamping = 50;     // 2 · √kStiffness

// A bone's inertia about its joint, estimated as a rod of its shape's length.
float JointInertia(const HumanoidBoneDef& def) {
  const ColliderShape& s = def.shape;
  float length = 0;
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      length = std::max({s.size.x, s.size.y, s.size.z});
      break;
    case ColliderShape::Kind::Sphere:
      length = 2 * s.radius;
      break;
    case ColliderShape::Kind::Capsule:
      length = s.height;
      break;
  }
  length = std::max(length, glm::length(s.center) * 2);
  return def.massKilograms * length * length / 3;
}

// The rotation vector (axis × angle, radians) of the shortest turn q.
Vec3 RotationVector(Quat q) {
  if (q.w < 0) q = -q;
  const Vec3 v(q.x, q.y, q.z);
  const float s = glm::length(v);
  if (s < 1e-6f) return 2.0f * v;
  return v * (2.0f * std::atan2(s, q.w) / s);
}

}  // namespace

void RagdollController::Describe(Inspector& inspector) {
  inspector.Field("pinWeight", pinWeight_);
  inspector.Field("mode", mode_ == Mode::Active ? "Active" : "Kinematic");
  inspector.Field("translationAnimation", translationAnimation_);
}

void RagdollController::SetPinWeight(float weight) {
  pinWeight_ = std::clamp(weight, 0.0f, 1.0f);
}

void RagdollController::SetMode(Mode mode) {
  if (mode_ == mode && bound_) return;
  mode_ = mode;
  haveRootMotion_ = false;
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
  }
  bound_ = true;
  ApplyMode();
}

void RagdollController::ApplyMode() {
  for (auto& body : bodies_)
    if (body) body->SetKinematic(mode_ == Mode::Kinematic);
}

void RagdollController::OnPhysicsStep() {
  if (!bound_) Bind();
  if (mode_ == Mode::Kinematic) {
    FollowExactly();
    return;
  }
  if (pinWeight_ > 0 && muscleStrength > 0) DriveMuscles();
  if (translationAnimation_) DriveRootMotion();
}

void RagdollController::FollowExactly() {
  for (const auto& def : HumanoidBones()) {
    Object* bone = bones_[BoneIndex(def.bone)].get();
    Object* target = targets_[BoneIndex(def.bone)].get();
    if (!bone || !target) continue;
    const detail::WorldFrame frame = detail::FrameOf(*target);
    detail::SetWorldPose(*bone, frame.position, frame.rotation);
  }
}

Quat RagdollController::TargetRotation(HumanoidBone bone) const {
  // The skeleton hangs every bone from its anatomical parent, so the local
  // rotation is the wanted rotation relative to that parent.
  const Object* target = targets_[BoneIndex(bone)].get();
  return target ? target->transform().localRotation() : Quat(1, 0, 0, 0);
}

void RagdollController::DriveMuscles() {
  const float gain = pinWeight_ * muscleStrength;
  for (const auto& def : HumanoidBones()) {
    if (def.bone == HumanoidBone::Pelvis) continue;
    RigidBody* body = bodies_[BoneIndex(def.bone)].get();
    RigidBody* parent = bodies_[BoneIndex(def.parent)].get();
    if (!body || !parent || !body->isSimulated()) continue;
    const Quat wanted = parent->rotation() * TargetRotation(def.bone);
    const Vec3 error = RotationVector(wanted * glm::inverse(body->rotation()));
    const Vec3 spin = body->angularVelocity() - parent->angularVelocity();
    const Vec3 torque = JointInertia(def) * gain * (kStiffness * error - kDamping * spin);
    body->AddTorque(torque);
    parent->AddTorque(-torque);
  }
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
