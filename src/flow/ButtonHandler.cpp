#include "flow/ButtonHandler.h"

namespace rg {

void ButtonHandler::Describe(Inspector& inspector) {
  inspector.Field("passLevel", passLevel);
}

void ButtonHandler::OnCreate() {
  ClaimInstance(instance, this);
}
void ButtonHandler::OnStart() {}
void ButtonHandler::OnDestroy() {}
void ButtonHandler::OnApplicationPause(bool /*paused*/) {}
void ButtonHandler::StartGame() {}
void ButtonHandler::PauseGame() {}
void ButtonHandler::ResumeGame() {}
void ButtonHandler::ChangeLevel() {}
void ButtonHandler::HandleTarvixLevelOrder(int /*newSceneIndex*/) {}
void ButtonHandler::LevelCompleted(const std::string& /*levelCompleteType*/) {}
void ButtonHandler::GameOver(const std::string& /*failReason*/) {}
Routine ButtonHandler::DelayedGameOver(std::string /*failReason*/) {
  co_return;
}
void ButtonHandler::GameOverByClosingSecondChance() {}
void ButtonHandler::RestartGame() {}
void ButtonHandler::SecondChanceRestartGame() {}
Routine ButtonHandler::OpenCharacterPanel(float /*delay*/) {
  co_return;
}
Routine ButtonHandler::OpenSneakerPanel(float /*delay*/) {
  co_return;
}
Routine ButtonHandler::OpenHatPanel(float /*delay*/) {
  co_return;
}
Routine ButtonHandler::OpenSleevePanel(float /*delay*/) {
  co_return;
}
Routine ButtonHandler::OpenBagPanel(float /*delay*/) {
  co_return;
}
bool ButtonHandler::OwnCurrentBossAfterLevelCompleted() {
  return false;
}
void ButtonHandler::MakeCurrentBossShown() {}
void ButtonHandler::MakeCurrentInGameItemShown() {}
bool ButtonHandler::OwnCurrentInGameItemAfterLevelCompleted() {
  return false;
}
void ButtonHandler::OpenMarket() {}
void ButtonHandler::CloseMarket() {}
void ButtonHandler::CloseMarketOperations() {}
void ButtonHandler::ClaimCollectableReward() {}
void ButtonHandler::ClaimSneakerReward() {}
void ButtonHandler::ClaimHatReward() {}
void ButtonHandler::ClaimSleeveReward() {}
void ButtonHandler::ClaimBagReward() {}
void ButtonHandler::ClaimCharacterReward() {}
void ButtonHandler::ClaimSecondChance() {}
void ButtonHandler::ClaimSkipLevel() {}
void ButtonHandler::ClaimFeverMode() {}
void ButtonHandler::GiveReward(bool /*completed*/) {}
void ButtonHandler::LoseReward(const std::string& /*rewardType*/) {}
void ButtonHandler::OpenMarketFromClaimPanel(int /*panelNumber*/) {}
Routine ButtonHandler::ChangeLevelByClosingReward() {
  co_return;
}
void ButtonHandler::MakeOwnInGameItem() {}
void ButtonHandler::MakeOwnCurrentBoss() {}
void ButtonHandler::IncreaseInGameItemIndex() {}
void ButtonHandler::ActivateFeverModeButtons() {}
void ButtonHandler::DeactivateFeverModeButtons() {}
void ButtonHandler::GiveCollectableReward() {}
void ButtonHandler::GiveSneakerReward() {}
void ButtonHandler::GiveHatReward() {}
void ButtonHandler::GiveSleeveReward() {}
void ButtonHandler::GiveBagReward() {}
void ButtonHandler::GiveCharacterReward() {}
void ButtonHandler::GiveSecondChance() {}
void ButtonHandler::GiveSkipLevel() {}
void ButtonHandler::GiveFeverMode() {}
void ButtonHandler::GetLevelEarning() {}
int ButtonHandler::LevelEarning() const {
  return 0;
}
void ButtonHandler::OpenSettings(Object& /*pressedButton*/) {}
void ButtonHandler::Back(Object& /*pressedButton*/) {}
void ButtonHandler::ApplySettings() {}
void ButtonHandler::VibratePop() {}
void ButtonHandler::VibratePeek() {}
void ButtonHandler::VibrateNope() {}
void ButtonHandler::Vibrate() {}
void ButtonHandler::RateUs() {}
void ButtonHandler::OpenSocialPage() {}

}  // namespace rg
