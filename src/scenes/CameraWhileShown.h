#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rg {

class Camera;

// Keeps a camera on exactly while its object is shown: a panel's own stage camera, which
// would otherwise draw its texture every frame for nobody.
class CameraWhileShown : public Component {
 public:
  std::string_view TypeName() const override { return "CameraWhileShown"; }
  void Describe(Inspector& inspector) override;

  Ref<Camera> camera;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace rg
