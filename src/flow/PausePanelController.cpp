/*
 * Freezes scaled game time each time the panel is enabled.
 */
#include "flow/PausePanelController.h"

#include "engine/core/World.h"

namespace rg {

void PausePanelController::OnEnable() {
  world().time().timeScale = 0;
}

}  // namespace rg
