#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"

namespace rg {

class Object;

// The bones of every character, in build order (parents before children).
enum class HumanoidBone {
  Pelvis,
  LeftUpperLeg,
  LeftLowerLeg,
  LeftFoot,
  RightUpperLeg,
  RightLowerLeg,
  RightFoot,
  UpperBody,
  Spine,
  Head,
  LeftUpperArm,
  LeftLowerArm,
  LeftHand,
  RightUpperArm,
  RightLowerArm,
  RightHand,
};
inline constexpr int kHumanoidBoneCount = 16;
inline constexpr int BoneIndex(HumanoidBone bone) {
  return static_cast<int>(bone);
}

// Object names of the bones, the same in the puppet and in the animated
// model; character builders hang meshes on them by these names.
namespace bones {
inline constexpr std::string_view kPelvis = "Pelvis";
inline constexpr std::string_view kLeftUpperLeg = "LeftUpperLeg";
inline constexpr std::string_view kLeftLowerLeg = "LeftLowerLeg";
inline constexpr std::string_view kLeftFoot = "LeftFoot";
inline constexpr std::string_view kRightUpperLeg = "RightUpperLeg";
inline constexpr std::string_view kRightLowerLeg = "RightLowerLeg";
inline constexpr std::string_view kRightFoot = "RightFoot";
inline constexpr std::string_view kUpperBody = "UpperBody";
inline constexpr std::string_view kSpine = "Spine";
inline constexpr std::string_view kHead = "Head";
inline constexpr std::string_view kLeftUpperArm = "LeftUpperArm";
inline constexpr std::string_view kLeftLowerArm = "LeftLowerArm";
inline constexpr std::string_view kLeftHand = "LeftHand";
inline constexpr std::string_view kRightUpperArm = "RightUpperArm";
inline constexpr std::string_view kRightLowerArm = "RightLowerArm";
inline constexpr std::string_view kRightHand = "RightHand";
}  // namespace bones

// One row of the rig table. Rest rotations are all identity: the character
// stands facing +z, arms hanging.
struct HumanoidBoneDef {
  HumanoidBone bone;
  std::string_view name;
  HumanoidBone parent;        // the bone it hangs from (the pelvis names itself)
  HumanoidBone puppetParent;  // its parent object in the puppet (see HumanoidRig.cpp)
  Vec3 offset;                // from the parent's origin at rest, metres
  ColliderShape shape;        // in the bone's frame
  float massKilograms;        // 0: it rides on its puppet parent (see RidesOnParent)
  Vec3 boneAxis;              // bone-local direction from this joint to the next
  JointLimits limits;         // against the parent (unused for the pelvis)
  // Its muscle's torque limit at pin weight 1, newton-metres about each axis:
  // legs and trunk carry the standing body, arms and head only themselves.
  float muscleNewtonMetres = 0;
};

const std::array<HumanoidBoneDef, kHumanoidBoneCount>& HumanoidBones();
const HumanoidBoneDef& BoneDef(HumanoidBone bone);
// A bone without a body of its own, carried by its puppet parent's (the
// table's rows of no mass).
bool RidesOnParent(HumanoidBone bone);
// The solver iterations of a bone's joint while its muscles pull (0: the
// world's): the arms hold the blocking pose overhead at the far end of the
// chain from the pelvis, and at the world's ten the shoulders sag ten degrees.
int PinnedJointIterations(HumanoidBone bone);
// The bone whose body a bone's joint holds it to: its parent, or the first
// one below that has a body.
HumanoidBone JointParent(HumanoidBone bone);
// Sum of the table's masses (about a grown person's 60 kg).
float HumanoidMassKilograms();
// The bone's rest position relative to the pelvis origin.
Vec3 RestPositionFromPelvis(HumanoidBone bone);
// Its rest position in its parent object's frame, in the puppet or the skeleton.
Vec3 RestLocalPosition(HumanoidBone bone, bool inPuppet);

// Pelvis origin height above the soles at rest, metres.
inline constexpr float kPelvisHeight = 1.0f;

struct HumanoidOptions {
  int layer = 0;                 // of every puppet collider
  std::string tag = "Untagged";  // of every puppet bone
  bool kinematic = true;         // the controller's starting mode
  float pinWeight = 1;
};

// The character layout every Part relies on:
//   root child 0  "Extras"   free for the character's own objects
//   root child 1  "Ragdoll"  RagdollController; its child 0 is the pelvis ("the body"),
//                             the pelvis's child 2 is the upper body
//   root child 2  "Model"    the animated skeleton (same bone names), posed by an Animator
// Builds into an empty root; the Animator is the caller's to add on the model.
struct HumanoidParts {
  Object* ragdollRoot = nullptr;
  Object* body = nullptr;
  Object* upperBody = nullptr;
  Object* model = nullptr;
};
HumanoidParts BuildHumanoid(Object& root, const HumanoidOptions& options = {});

// The pieces on their own: the puppet bones (bodies, colliders, joints) under
// `ragdollRoot`, and the bare skeleton under `modelRoot`. Both return the pelvis.
// The pelvis is appended as the last child.
Object& BuildPuppetBones(Object& ragdollRoot, const HumanoidOptions& options);
Object& BuildSkeleton(Object& modelRoot);

// The first object named `name` below `under` (depth first), or none.
Object* FindBone(const Object& under, std::string_view name);

}  // namespace rg
