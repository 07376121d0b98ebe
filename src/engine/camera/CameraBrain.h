#pragma once

#include <cstdint>
#include <vector>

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
  // The virtual cameras of the active tree in tree order, found again only when the hierarchy
  // has changed: the search walks the whole world and runs every frame.
  struct CameraList {
    CameraList() = default;
    CameraList(const CameraList&) {}  // a copy looks for itself
    CameraList& operator=(const CameraList&) = delete;
    bool known = false;
    uint64_t version = 0;
    std::vector<VirtualCamera*> cameras;
  };

  const std::vector<VirtualCamera*>& Cameras() const;

  CameraState state_;
  mutable CameraList cameraList_;
};

}  // namespace rg
