#include "engine/physics/RagdollController.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/WorldFrame.h"

namespace rg {
namespace {

// Muscle response: about 4 Hz, critically damped, at strength and pin weight 1.
constexpr float kStiffness = 625;  // (2π · 4 Hz)²
constexpr float kDamping = 50;     // 2 · √kStiffness
constexpr Vec3 kGravity{0, -9.81f, 0};
// A knee or an elbow at pin weight 1: enough to hold a player up on bent knees.
constexpr float kHingeTorque = 600;

// Legs carry the whole body when it stands; their bones are heavy and held
// at the hip and knee, so they take the extra stiffness without fluttering.
float LegFactor(HumanoidBone bone) {
  switch (bone) {
    case HumanoidBone::LeftUpperLeg:
    case HumanoidBone::RightUpperLeg:
    case HumanoidBone::LeftLowerLeg:
    case HumanoidBone::RightLowerLeg:
      return 4;
    default:
      return 1;
  }
}

// The wanted angular acceleration of a bone, computed against its state at
// the end of the step (a "stable" PD): explicit PD gains this stiff would
// overshoot and blow up at a 0.02 s step.
Vec3 MuscleAcceleration(Vec3 error, Vec3 spin, float gain) {
  const float dt = Time::kFixedDeltaTime;
  const float kp = kStiffness * gain;
  const float kd = kDamping * gain;
  return (kp * error - (kd + kp * dt) * spin) / (1 + kd * dt + kp * dt * dt);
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
  for (auto& limb : limbs_) limb.clear();
  for (const auto& def : HumanoidBones())
    for (HumanoidBone b = def.bone; b != HumanoidBone::Pelvis;) {
      b = BoneDef(b).parent;
      if (b != HumanoidBone::Pelvis) limbs_[BoneIndex(b)].push_back(def.bone);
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
  if (pinWeight_ > 0 && muscleStrength > 0)
    DriveMuscles();
  else
    StopHingeMotors();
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

// Every muscle turns its bone toward the pose with the bone's own inertia
// and, on top, holds up the weight of the whole limb hanging from it (a spine
// carries the chest, head and arms): that part is static, so it cannot ring.
// The torque goes to the bone alone; a reaction on a light parent (a forearm
// under a hand) would double the turn it sees and make the chain ring.
void RagdollController::DriveMuscles() {
  const float gain = pinWeight_ * muscleStrength;
  for (const auto& def : HumanoidBones()) {
    if (def.bone == HumanoidBone::Pelvis) continue;
    RigidBody* body = bodies_[BoneIndex(def.bone)].get();
    RigidBody* parent = bodies_[BoneIndex(def.parent)].get();
    if (!body || !parent || !body->isSimulated()) continue;
    if (def.limits.kind == JointLimits::Kind::Hinge) {
      DriveHinge(def, gain);
      continue;
    }
    const Quat wanted = parent->rotation() * TargetRotation(def.bone);
    const Vec3 error = RotationVector(wanted * glm::inverse(body->rotation()));
    const Vec3 spin = body->angularVelocity() - parent->angularVelocity();
    const Vec3 alpha = MuscleAcceleration(error, spin, gain * LegFactor(def.bone));
    const Vec3 pivot = body->position();
    Vec3 weight(0);  // the limb's gravity torque about the joint
    auto carry = [&](HumanoidBone bone) {
      const RigidBody* b = bodies_[BoneIndex(bone)].get();
      if (!b) return;
      const Vec3 r = b->position() + b->rotation() * BoneDef(bone).shape.center - pivot;
      weight += glm::cross(r, BoneDef(bone).massKilograms * kGravity);
    };
    carry(def.bone);
    for (HumanoidBone below : limbs_[BoneIndex(def.bone)]) carry(below);
    // The bone's inertia about its own centre: about the joint would be right
    // only for a joint held still, and a joint that gives (a hand on a light
    // forearm) then sees too much torque and flutters.
    const Vec3 centre = pivot + body->rotation() * def.shape.center;
    body->AddTorque(body->TorqueFor(alpha, centre) - std::min(gain, 1.0f) * weight);
  }
}

void RagdollController::StopHingeMotors() {
  for (const auto& def : HumanoidBones()) {
    Object* bone = bones_[BoneIndex(def.bone)].get();
    if (auto* joint = bone ? bone->GetComponent<CharacterJoint>() : nullptr)
      joint->DriveHinge(0, 0);
  }
}

void RagdollController::DriveHinge(const HumanoidBoneDef& def, float gain) {
  Object* bone = bones_[BoneIndex(def.bone)].get();
  CharacterJoint* joint = bone ? bone->GetComponent<CharacterJoint>() : nullptr;
  if (!joint) return;
  const Quat target = TargetRotation(def.bone);
  const float degrees = glm::degrees(2 * std::atan2(target.x, target.w));
  joint->DriveHinge(degrees, gain * kHingeTorque);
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
