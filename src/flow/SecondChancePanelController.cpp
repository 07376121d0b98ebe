/*
 * Reveals the restart button once, after a remotely tuned delay. The flag is set before the wait
 * starts, so enabling the panel again never starts a second wait.
 */
#include "flow/SecondChancePanelController.h"

#include "flow/Panels.h"
#include "state/RemoteVariables.h"

namespace rg {

void SecondChancePanelController::Describe(Inspector& inspector) {
  inspector.Field("restartButton", restartButton);
}

void SecondChancePanelController::OnEnable() {
  if (shownBefore_) return;
  shownBefore_ = true;
  StartRoutine(ShowRestartButtonLater());
}

Routine SecondChancePanelController::ShowRestartButtonLater() {
  co_await WaitSeconds(RemoteVariables::values().noThanksButtonDelay);
  Show(restartButton);
}

}  // namespace rg
