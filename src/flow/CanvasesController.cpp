/*
 * Keeps this object across scene loads if it claims the instance.
 */
#include "flow/CanvasesController.h"

#include "engine/core/World.h"

namespace rg {

void CanvasesController::OnCreate() {
  if (ClaimInstance(canvasesController, this)) world().KeepAcrossLoads(object());
}

}  // namespace rg
