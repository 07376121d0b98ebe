#include "flow/GamePlayPanelController.h"

namespace rg {

void GamePlayPanelController::Describe(Inspector& inspector) {
  inspector.Field("foulCount", foulCount);
  inspector.Field("blockCount", blockCount);
  inspector.Field("heartCount", heartCount);
}
void GamePlayPanelController::OnEnable() {}
void GamePlayPanelController::SetFoulText() {}
void GamePlayPanelController::Faul() {}
Routine GamePlayPanelController::FaulAnimation() {
  co_return;
}
void GamePlayPanelController::ActivateBlockText() {}
void GamePlayPanelController::ActivateBallImage() {}
Routine GamePlayPanelController::ActivateBlockTextRoutine() {
  co_return;
}
void GamePlayPanelController::DeactivateHeartImage() {}
void GamePlayPanelController::ResetHeartImages() {}

}  // namespace rg
