#pragma once

#include <limits>

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rg {

class Object;

// A camera position that follows a target at a fixed world offset, with
// damping, and keeps its object's rotation as the view direction. The main
// camera's CameraBrain shows the live virtual camera of highest priority.
class VirtualCamera : public Copyable<VirtualCamera> {
 public:
  std::string_view TypeName() const override { return "VirtualCamera"; }
  void Describe(Inspector& inspector) override;

  void SetFollow(Object* target);
  Object* follow() const { return follow_.get(); }

  Vec3 followOffset{0, 2, -8};  // target to camera, world axes, metres
  // Seconds to close 99% of the gap, per axis; 0 follows rigidly.
  Vec3 damping{0.3f, 0.3f, 0.3f};
  // The camera's position stays inside this box, world axes: a view that follows its target
  // only so far, so that what must stay in the picture does.
  Vec3 minPosition{-std::numeric_limits<float>::infinity()};
  Vec3 maxPosition{std::numeric_limits<float>::infinity()};
  float fieldOfViewDegrees = 60;
  int priority = 10;

  // Moves toward the target over dt (real time) and returns the pose with noise.
  CameraState UpdateState(float unscaledDeltaTime);
  const CameraState& state() const { return state_; }

 private:
  Ref<Object> follow_;
  CameraState state_;
  bool placed_ = false;
};

}  // namespace rg
