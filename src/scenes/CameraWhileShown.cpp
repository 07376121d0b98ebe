/*
 * Passes this component's enabling and disabling on to the referenced camera, and does nothing
 * while that reference is empty.
 */
#include "scenes/CameraWhileShown.h"

#include "engine/render/Camera.h"

namespace rg {

void CameraWhileShown::Describe(Inspector& inspector) {
  inspector.Field("camera", camera);
}

void CameraWhileShown::OnEnable() {
  if (camera) camera->SetEnabled(true);
}

void CameraWhileShown::OnDisable() {
  if (camera) camera->SetEnabled(false);
}

}  // namespace rg
