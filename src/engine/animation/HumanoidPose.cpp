/*
 * Sets up the rest pose and mixes two poses bone by bone.
 */
#include "engine/animation/HumanoidPose.h"

namespace rg {

HumanoidPose::HumanoidPose() {
  // GLM takes w first, so this is the identity rotation.
  rotations.fill(Quat(1, 0, 0, 0));
}

HumanoidPose HumanoidPose::Blend(const HumanoidPose& a, const HumanoidPose& b, float t) {
  HumanoidPose result;
  for (size_t i = 0; i < result.rotations.size(); ++i)
    result.rotations[i] = glm::slerp(a.rotations[i], b.rotations[i], t);
  result.pelvisOffset = a.pelvisOffset + (b.pelvisOffset - a.pelvisOffset) * t;
  return result;
}

}  // namespace rg
