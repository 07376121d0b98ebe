#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/physics/HumanoidRig.h"

namespace rg {

// A pose of the humanoid skeleton: each bone's rotation relative to its
// parent bone (identity = the rest pose) and the pelvis's displacement from
// its rest place in the model's frame (bob, crouch, root motion), metres.
struct HumanoidPose {
  std::array<Quat, kHumanoidBoneCount> rotations;
  Vec3 pelvisOffset{0};

  HumanoidPose();
  Quat& operator[](HumanoidBone bone) { return rotations[BoneIndex(bone)]; }
  const Quat& operator[](HumanoidBone bone) const { return rotations[BoneIndex(bone)]; }

  // t = 0 gives a, t = 1 gives b.
  static HumanoidPose Blend(const HumanoidPose& a, const HumanoidPose& b, float t);
};

}  // namespace rg
