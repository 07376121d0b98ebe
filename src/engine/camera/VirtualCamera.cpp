/*
 * Moves a camera object toward its followed target and returns the resulting pose, shaken by a
 * CameraNoise on the same object if there is one.
 */
#include "engine/camera/VirtualCamera.h"

#include <cmath>

#include "engine/camera/CameraNoise.h"
#include "engine/core/Object.h"

namespace rg {
namespace {

// After `damping` seconds 99% of the gap is closed, whatever the frame rate.
float Follow(float current, float wanted, float damping, float dt) {
  // Also keeps the division below from meeting zero.
  if (damping <= 0) return wanted;
  // With damping 0.3, a step of 0.15 keeps a tenth of the gap; two keep a hundredth, like one step
  // of 0.3.
  const float kept = std::exp(-4.605f * dt / damping);
  return wanted + (current - wanted) * kept;
}

}  // namespace

void VirtualCamera::Describe(Inspector& inspector) {
  inspector.Field("follow", follow_.get());
  inspector.Field("followOffset", followOffset);
  inspector.Field("priority", priority);
}

void VirtualCamera::SetFollow(Object* target) {
  if (follow_.get() == target) return;
  follow_ = target;
}

CameraState VirtualCamera::UpdateState(float unscaledDeltaTime) {
  Transform& own = transform();
  Vec3 position = own.position();
  if (Object* target = follow_.get()) {
    const Vec3 wanted =
        glm::clamp(target->transform().position() + followOffset, minPosition, maxPosition);
    // The first placement jumps straight to the target instead of gliding in.
    if (!placed_) {
      position = wanted;
    } else {
      for (int i = 0; i < 3; ++i)
        position[i] = Follow(position[i], wanted[i], damping[i], unscaledDeltaTime);
    }
    own.SetPosition(position);
    placed_ = true;
  }
  state_ = {position, own.rotation(), fieldOfViewDegrees};
  // Noise changes only state_, not the transform, so shake never feeds into the next follow step.
  if (auto* noise = object().GetComponent<CameraNoise>()) noise->Apply(state_, unscaledDeltaTime);
  return state_;
}

}  // namespace rg
