#pragma once

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"

namespace rg {

class VirtualCamera;

// On the main camera's object: every frame, after the late updates, it moves
// the live virtual camera of highest priority and puts its own object at that
// camera's pose. The renderer's camera on the same object reads the pose from
// the transform and the field of view from state().
class CameraBrain : public Copyable<CameraBrain> {
 public:
  std::string_view TypeName() const override { return "CameraBrain"; }
  void Describe(Inspector& inspector) override;

  const CameraState& state() const { return state_; }
  VirtualCamera* activeCamera() const;
  // Runs the update now (the world does it each frame).
  void Refresh(float unscaledDeltaTime);

  void OnLateFrame() override;

 private:
  CameraState state_;
};

}  // namespace rg
