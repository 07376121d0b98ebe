#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rg {

// Keeps one set of canvases alive across scene loads: the first one becomes the live
// instance and survives; any later one removes its own object.
class CanvasesController : public Component {
 public:
  static inline Ref<CanvasesController> canvasesController;

  std::string_view TypeName() const override { return "CanvasesController"; }
  void OnCreate() override;
};

}  // namespace rg
