/*
 * Picks the live virtual camera, lets it update, and copies its pose to this object. OnLateFrame
 * runs Refresh with unscaled time; Refresh asks activeCamera, which searches the list cached by
 * Cameras.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace rg {

void CameraBrain::Describe(Inspector& inspector) {
  inspector.Field("position", state_.position);
  inspector.Field("fieldOfView", state_.fieldOfViewDegrees);
}

const std::vector<VirtualCamera*>& CameraBrain::Cameras() const {
  const uint64_t version = world().hierarchyVersion();
  // The cached raw pointers are used only while the hierarchy version they were gathered at still
  // holds.
  if (cameraList_.known && cameraList_.version == version) return cameraList_.cameras;
  cameraList_.cameras.clear();
  for (const auto& root : world().roots())
    for (VirtualCamera* c : root->GetComponentsInChildren<VirtualCamera>())
      cameraList_.cameras.push_back(c);
  cameraList_.version = version;
  cameraList_.known = true;
  return cameraList_.cameras;
}

// Priorities are plain fields that may change at any time.
VirtualCamera* CameraBrain::activeCamera() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* c : Cameras())
    if (c->isActiveAndEnabled() && (!best || c->priority > best->priority)) best = c;
  return best;
}

void CameraBrain::Refresh(float unscaledDeltaTime) {
  VirtualCamera* camera = activeCamera();
  // With no live camera the last pose stays.
  if (!camera) return;
  state_ = camera->UpdateState(unscaledDeltaTime);
  transform().SetPositionAndRotation(state_.position, state_.rotation);
}

void CameraBrain::OnLateFrame() {
  Refresh(world().time().unscaledDeltaTime);
}

}  // namespace rg
