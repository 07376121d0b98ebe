#include "engine/physics/HumanoidRig.h"

#include <atomic>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/RagdollController.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace rg {
namespace {

using B = HumanoidBone;
using Kind = JointLimits::Kind;

ColliderShape Box(Vec3 size, Vec3 center) {
  return {ColliderShape::Kind::Box, center, size, 0, 0, 1};
}
ColliderShape Sphere(float radius, Vec3 center) {
  return {ColliderShape::Kind::Sphere, center, Vec3(0), radius, 0, 1};
}
ColliderShape Capsule(float radius, float height, int axis, Vec3 center) {
  return {ColliderShape::Kind::Capsule, center, Vec3(0), radius, height, axis};
}
JointLimits Cone(float twist, float swing1, float swing2) {
  return {Kind::Cone, twist, swing1, swing2, 0, 0};
}
// Turning about the bone's local x: positive bends a knee back, negative an elbow forward.
JointLimits Hinge(float low, float high) {
  return {Kind::Hinge, 0, 0, 0, low, high};
}
JointLimits Ball() {
  return {Kind::Ball, 0, 0, 0, 0, 0};
}
// A bone riding on its puppet parent (see the table): no shape of its own.
ColliderShape Rides() {
  return {ColliderShape::Kind::Box, Vec3(0), Vec3(0), 0, 0, 1};
}

constexpr Vec3 kDown{0, -1, 0};
constexpr Vec3 kUpAxis{0, 1, 0};
constexpr Vec3 kAhead{0, 0, 1};

// The rig: a 1.85 m person of about 59 kg standing on y = 0, facing +z, +x
// on his right. The upper body hangs from the spine, but in the puppet it is
// the pelvis's third child (index 2): the game finds it there.
// The hands, the feet and the spine ride on the bone below them: they have no
// body and no joint of their own, and their bones take the animated turn
// relative to it. Their mass and reach are in that bone's: the forearm's
// capsule runs to the fingertips, the shin's to the sole, the pelvis's box up
// to the chest. A puppet is then ten joints and six muscles, not fifteen and
// eleven: the solver's rows are most of a frame full of puppets.
// clang-format off
const std::array<HumanoidBoneDef, kHumanoidBoneCount> kBones = {{
  // bone            name                   parent           puppet parent   offset from parent        shape                                                     kg    bone axis  limits (degrees)   muscle N·m
  {B::Pelvis,        bones::kPelvis,        B::Pelvis,       B::Pelvis,      {0, kPelvisHeight, 0},    Box({0.30f, 0.375f, 0.20f}, {0, 0.0875f, 0}),            15.0f, kUpAxis,  Cone(0, 0, 0), 0},
  {B::LeftUpperLeg,  bones::kLeftUpperLeg,  B::Pelvis,       B::Pelvis,      {-0.10f, -0.06f, 0},      Capsule(0.070f, 0.44f, 1, {0, -0.21f, 0}),                6.5f, kDown,    Cone(15, 80, 30), 600},
  {B::LeftLowerLeg,  bones::kLeftLowerLeg,  B::LeftUpperLeg, B::LeftUpperLeg, {0, -0.42f, 0},          Capsule(0.055f, 0.525f, 1, {0, -0.2525f, 0}),             4.1f, kDown,    Hinge(0, 130), 600},
  {B::LeftFoot,      bones::kLeftFoot,      B::LeftLowerLeg, B::LeftLowerLeg, {0, -0.42f, 0},          Rides(),                                                  0.0f, kAhead,   Cone(0, 0, 0), 0},
  {B::RightUpperLeg, bones::kRightUpperLeg, B::Pelvis,       B::Pelvis,      {0.10f, -0.06f, 0},       Capsule(0.070f, 0.44f, 1, {0, -0.21f, 0}),                6.5f, kDown,    Cone(15, 80, 30), 600},
  {B::RightLowerLeg, bones::kRightLowerLeg, B::RightUpperLeg, B::RightUpperLeg, {0, -0.42f, 0},        Capsule(0.055f, 0.525f, 1, {0, -0.2525f, 0}),             4.1f, kDown,    Hinge(0, 130), 600},
  {B::RightFoot,     bones::kRightFoot,     B::RightLowerLeg, B::RightLowerLeg, {0, -0.42f, 0},        Rides(),                                                  0.0f, kAhead,   Cone(0, 0, 0), 0},
  {B::UpperBody,     bones::kUpperBody,     B::Spine,        B::Pelvis,      {0, 0.20f, 0},            Box({0.34f, 0.30f, 0.20f}, {0, 0.15f, 0}),               11.0f, kUpAxis,  Cone(35, 45, 35), 500},
  {B::Spine,         bones::kSpine,         B::Pelvis,       B::Pelvis,      {0, 0.10f, 0},            Rides(),                                                  0.0f, kUpAxis,  Cone(0, 0, 0), 0},
  {B::Head,          bones::kHead,          B::UpperBody,    B::UpperBody,   {0, 0.32f, 0},            Sphere(0.11f, {0, 0.10f, 0}),                             4.5f, kUpAxis,  Cone(40, 35, 25), 100},
  {B::LeftUpperArm,  bones::kLeftUpperArm,  B::UpperBody,    B::UpperBody,   {-0.21f, 0.27f, 0},       Capsule(0.050f, 0.30f, 1, {0, -0.14f, 0}),                2.0f, kDown,    Ball(), 200},
  {B::LeftLowerArm,  bones::kLeftLowerArm,  B::LeftUpperArm, B::LeftUpperArm, {0, -0.28f, 0},          Capsule(0.045f, 0.42f, 1, {0, -0.20f, 0}),                1.8f, kDown,    Hinge(-140, 0), 200},
  {B::LeftHand,      bones::kLeftHand,      B::LeftLowerArm, B::LeftLowerArm, {0, -0.25f, 0},          Rides(),                                                  0.0f, kDown,    Cone(0, 0, 0), 0},
  {B::RightUpperArm, bones::kRightUpperArm, B::UpperBody,    B::UpperBody,   {0.21f, 0.27f, 0},        Capsule(0.050f, 0.30f, 1, {0, -0.14f, 0}),                2.0f, kDown,    Ball(), 200},
  {B::RightLowerArm, bones::kRightLowerArm, B::RightUpperArm, B::RightUpperArm, {0, -0.28f, 0},        Capsule(0.045f, 0.42f, 1, {0, -0.20f, 0}),                1.8f, kDown,    Hinge(-140, 0), 200},
  {B::RightHand,     bones::kRightHand,     B::RightLowerArm, B::RightLowerArm, {0, -0.25f, 0},        Rides(),                                                  0.0f, kDown,    Cone(0, 0, 0), 0},
}};
// clang-format on

// Sleep thresholds of a bone (metres and radians per second). A limp body
// lying still goes on trembling in its light bones, pressed by the floor
// against their joints' limits: they turn to and fro at a few radians per
// second, which their joints keep from going anywhere.
constexpr float kBoneSleepSpeed = 0.8f;
constexpr float kBoneSleepTurn = 1.5f;
constexpr float kLightBoneKilograms = 2;
constexpr float kLightBoneSleepTurn = 6;

// Each puppet gets its own group so that its bones never collide with each other.
std::atomic<int> nextPuppetGroup{1};

void AddCollider(Object& bone, const ColliderShape& shape) {
  switch (shape.kind) {
    case ColliderShape::Kind::Box:
      bone.AddComponent<BoxCollider>(shape.size, shape.center);
      break;
    case ColliderShape::Kind::Sphere:
      bone.AddComponent<SphereCollider>(shape.radius, shape.center);
      break;
    case ColliderShape::Kind::Capsule:
      bone.AddComponent<CapsuleCollider>(shape.radius, shape.height, shape.direction, shape.center);
      break;
  }
}

// Creates every bone under `top`, then hangs each from its parent in table
// order so that the children come in table order.
std::array<Object*, kHumanoidBoneCount> BuildTree(Object& top, bool puppet) {
  World& world = top.world();
  std::array<Object*, kHumanoidBoneCount> objects{};
  for (const auto& def : kBones)
    objects[BoneIndex(def.bone)] = &world.CreateObject(std::string(def.name), &top);
  for (const auto& def : kBones) {
    Object& bone = *objects[BoneIndex(def.bone)];
    if (def.bone != B::Pelvis)
      bone.SetParent(objects[BoneIndex(puppet ? def.puppetParent : def.parent)], false);
    bone.transform().SetLocalPosition(RestLocalPosition(def.bone, puppet));
  }
  return objects;
}

}  // namespace

const std::array<HumanoidBoneDef, kHumanoidBoneCount>& HumanoidBones() {
  return kBones;
}

const HumanoidBoneDef& BoneDef(HumanoidBone bone) {
  return kBones[BoneIndex(bone)];
}

bool RidesOnParent(HumanoidBone bone) {
  return BoneDef(bone).massKilograms <= 0;
}

int PinnedJointIterations(HumanoidBone bone) {
  switch (bone) {
    case B::LeftUpperArm:
    case B::LeftLowerArm:
    case B::RightUpperArm:
    case B::RightLowerArm:
      return 15;
    default:
      return 0;
  }
}

HumanoidBone JointParent(HumanoidBone bone) {
  HumanoidBone parent = BoneDef(bone).parent;
  while (parent != B::Pelvis && RidesOnParent(parent)) parent = BoneDef(parent).parent;
  return parent;
}

float HumanoidMassKilograms() {
  float total = 0;
  for (const auto& def : kBones) total += def.massKilograms;
  return total;
}

Vec3 RestPositionFromPelvis(HumanoidBone bone) {
  Vec3 p(0);
  for (HumanoidBone b = bone; b != B::Pelvis; b = BoneDef(b).parent) p += BoneDef(b).offset;
  return p;
}

Vec3 RestLocalPosition(HumanoidBone bone, bool inPuppet) {
  const HumanoidBoneDef& def = BoneDef(bone);
  if (bone == B::Pelvis) return def.offset;
  return RestPositionFromPelvis(bone) -
         RestPositionFromPelvis(inPuppet ? def.puppetParent : def.parent);
}

Object& BuildPuppetBones(Object& ragdollRoot, const HumanoidOptions& options) {
  World& world = ragdollRoot.world();
  world.BeginCreation();
  const auto objects = BuildTree(ragdollRoot, true);
  const int group = nextPuppetGroup.fetch_add(1);
  for (const auto& def : kBones) {
    Object& bone = *objects[BoneIndex(def.bone)];
    bone.SetLayer(options.layer);
    bone.SetTag(options.tag);
    if (RidesOnParent(def.bone)) continue;
    auto& body = bone.AddComponent<RigidBody>();
    body.SetMass(def.massKilograms);
    body.SetKinematic(options.kinematic);
    body.SetIgnoreGroup(group);
    body.SetDamping(0.01f, 0.1f);
    body.SetSleepThresholds(kBoneSleepSpeed, def.massKilograms < kLightBoneKilograms
                                                 ? kLightBoneSleepTurn
                                                 : kBoneSleepTurn);
    AddCollider(bone, def.shape);
  }
  for (const auto& def : kBones) {
    if (def.bone == B::Pelvis || RidesOnParent(def.bone)) continue;
    Object& bone = *objects[BoneIndex(def.bone)];
    auto* parentBody = objects[BoneIndex(JointParent(def.bone))]->GetComponent<RigidBody>();
    bone.AddComponent<CharacterJoint>().Connect(*parentBody, def.boneAxis, def.limits);
  }
  world.EndCreation();
  return *objects[BoneIndex(B::Pelvis)];
}

Object& BuildSkeleton(Object& modelRoot) {
  World& world = modelRoot.world();
  world.BeginCreation();
  Object& pelvis = *BuildTree(modelRoot, false)[BoneIndex(B::Pelvis)];
  world.EndCreation();
  return pelvis;
}

HumanoidParts BuildHumanoid(Object& root, const HumanoidOptions& options) {
  World& world = root.world();
  world.BeginCreation();
  HumanoidParts parts;
  world.CreateObject("Extras", &root);
  parts.ragdollRoot = &world.CreateObject("Ragdoll", &root);
  parts.model = &world.CreateObject("Model", &root);
  parts.body = &BuildPuppetBones(*parts.ragdollRoot, options);
  parts.upperBody = parts.body->child(2);
  BuildSkeleton(*parts.model);
  auto& ragdoll = parts.ragdollRoot->AddComponent<RagdollController>();
  ragdoll.SetMode(options.kinematic ? RagdollController::Mode::Kinematic
                                    : RagdollController::Mode::Active);
  ragdoll.SetPinWeight(options.pinWeight);
  world.EndCreation();
  return parts;
}

Object* FindBone(const Object& under, std::string_view name) {
  for (int i = 0; i < under.childCount(); ++i) {
    Object* c = under.child(i);
    if (c->name() == name) return c;
    if (Object* found = FindBone(*c, name)) return found;
  }
  return nullptr;
}

}  // namespace rg
