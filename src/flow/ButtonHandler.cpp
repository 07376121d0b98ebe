/*
 * Sets up the game flow hub when its scene opens and answers the level's questions about the
 * screens. OnCreate prepares the saved progress, then lets ChangeLevel compare the open scene with
 * the one the saved level needs; OnStart shows the start panel with the game not yet running.
 * Describe exposes the hub's fields and button handlers by name. The remaining methods are lookups
 * on the gameplay panel that give null or false when there is no panel.
 */
#include "flow/ButtonHandler.h"

#include "engine/core/Find.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "flow/GamePlayPanelController.h"
#include "flow/Panels.h"
#include "match/GameController.h"
#include "services/AdController.h"
#include "state/ProgressKeys.h"
#include "state/ProgressMigration.h"
#include "state/RemoteVariables.h"
#include "state/StoreAccess.h"
#include "tutorial/TutorialController.h"

namespace rg {

namespace {

constexpr int kTargetFrameRate = 60;

}  // namespace

void ButtonHandler::Describe(Inspector& inspector) {
  inspector.Field("gameController", gameController);
  inspector.Field("lastPanel", lastPanel);
  inspector.Field("passLevel", passLevel);
  inspector.Field("collectableNameInProgressStore", collectableNameInProgressStore);
  inspector.Field("pointNameInProgressStore", pointNameInProgressStore);
  inspector.Field("rewardType", rewardType);
  inspector.Field("playerCollectedInGameCollectable", playerCollectedInGameCollectable);
  inspector.Field("sneakerWillShown", sneakerWillShown);
  inspector.Field("hatWillShown", hatWillShown);
  inspector.Field("bossWillShown", bossWillShown);
  inspector.Field("bagWillShown", bagWillShown);
  inspector.Field("sleeveWillShown", sleeveWillShown);
  // Handlers without arguments share this table. The member pointer is copied into each lambda, so
  // the operation does not depend on the list, which is gone after the loop; it does hold `this`
  // and must not be called once the hub is destroyed.
  for (auto [name, action] :
       std::initializer_list<std::pair<const char*, void (ButtonHandler::*)()>>{
           {"StartGame", &ButtonHandler::StartGame},
           {"PauseGame", &ButtonHandler::PauseGame},
           {"ResumeGame", &ButtonHandler::ResumeGame},
           {"ChangeLevel", &ButtonHandler::ChangeLevel},
           {"RestartGame", &ButtonHandler::RestartGame},
           {"SecondChanceRestartGame", &ButtonHandler::SecondChanceRestartGame},
           {"GameOverByClosingSecondChance", &ButtonHandler::GameOverByClosingSecondChance},
           {"OpenMarket", &ButtonHandler::OpenMarket},
           {"CloseMarket", &ButtonHandler::CloseMarket},
           {"ClaimCollectableReward", &ButtonHandler::ClaimCollectableReward},
           {"ClaimSneakerReward", &ButtonHandler::ClaimSneakerReward},
           {"ClaimHatReward", &ButtonHandler::ClaimHatReward},
           {"ClaimSleeveReward", &ButtonHandler::ClaimSleeveReward},
           {"ClaimBagReward", &ButtonHandler::ClaimBagReward},
           {"ClaimCharacterReward", &ButtonHandler::ClaimCharacterReward},
           {"ClaimSecondChance", &ButtonHandler::ClaimSecondChance},
           {"ClaimSkipLevel", &ButtonHandler::ClaimSkipLevel},
           {"ClaimFeverMode", &ButtonHandler::ClaimFeverMode},
           {"GetLevelEarning", &ButtonHandler::GetLevelEarning},
           {"GiveCollectableReward", &ButtonHandler::GiveCollectableReward},
           {"GiveSneakerReward", &ButtonHandler::GiveSneakerReward},
           {"GiveHatReward", &ButtonHandler::GiveHatReward},
           {"GiveSleeveReward", &ButtonHandler::GiveSleeveReward},
           {"GiveBagReward", &ButtonHandler::GiveBagReward},
           {"GiveCharacterReward", &ButtonHandler::GiveCharacterReward},
           {"GiveSecondChance", &ButtonHandler::GiveSecondChance},
           {"GiveSkipLevel", &ButtonHandler::GiveSkipLevel},
           {"GiveFeverMode", &ButtonHandler::GiveFeverMode},
           {"ActivateFeverModeButtons", &ButtonHandler::ActivateFeverModeButtons},
           {"DeactivateFeverModeButtons", &ButtonHandler::DeactivateFeverModeButtons},
           {"VibratePop", &ButtonHandler::VibratePop},
           {"VibratePeek", &ButtonHandler::VibratePeek},
           {"VibrateNope", &ButtonHandler::VibrateNope},
           {"Vibrate", &ButtonHandler::Vibrate},
           {"RateUs", &ButtonHandler::RateUs},
           {"OpenSocialPage", &ButtonHandler::OpenSocialPage},
       })
    inspector.Operation(name, [this, action = action] { (this->*action)(); });
  // The default "Normal" is the type LevelCompleted treats as won in play, so a call without
  // arguments also gets the delayed level-complete screen.
  inspector.Operation("LevelCompleted", [this](const Json& args) {
    LevelCompleted(args.value("levelCompleteType", std::string("Normal")));
    return Json();
  });
  // The default "Faul" is one of the reasons for which DelayedGameOver can offer a second chance,
  // provided none was used and enemies are left.
  inspector.Operation("GameOver", [this](const Json& args) {
    GameOver(args.value("failReason", std::string("Faul")));
    return Json();
  });
  inspector.Operation("GiveReward", [this](const Json& args) {
    GiveReward(args.value("completed", true));
    return Json();
  });
  inspector.Operation("LoseReward", [this](const Json& args) {
    LoseReward(args.value("rewardType", std::string("Player")));
    return Json();
  });
}

void ButtonHandler::OnCreate() {
  // A hub that fails to claim the instance does none of the setup below, so it neither touches the
  // saved progress nor loads a scene.
  if (!ClaimInstance(instance, this)) return;
  sneakerWillShown = hatWillShown = bossWillShown = bagWillShown = sleeveWillShown = false;
  world().time().targetFrameRate = kTargetFrameRate;
  // Must come before ChangeLevel, which picks the scene from the saved level.
  InitializeProgressStore();
  ApplySettings();
  if (passLevel) {
    // Both controllers are looked up before ChangeLevel, because its stay test reads
    // isLevelCompleted from gameController. With passLevel off, the references keep what the scene
    // data gave them.
    adController = FindComponentWithTag<AdController>(world(), AdController::kTag);
    gameController = FindComponentWithTag<GameController>(world(), GameController::kTag);
    ChangeLevel();
  }
  if (auto* haptics = world().Get<Haptics>()) haptics->Initialize();
}

void ButtonHandler::OnStart() {
  Show(startPanel);
  if (gameController) gameController->isGameStarted = false;
}

void ButtonHandler::OnApplicationPause(bool paused) {
  // Acts only when the application goes to the background during play. Coming back does not
  // resume: the pause panel stays until ResumeGame. PauseGame hides the gameplay panel, so a
  // repeated notice finds it hidden and does nothing.
  if (paused && world().time().timeScale != 0 && IsShown(gamePlayPanel)) PauseGame();
}

// Reading the tuning values here makes sure they exist before the migration asks for "Show
// Tutorial". Running it again once the store is at the current layout changes nothing.
void ButtonHandler::InitializeProgressStore() {
  // The rg:: is needed: without it the name would find this member, which takes no arguments, and
  // not the free function.
  rg::InitializeProgressStore(progress(), RemoteVariables::values().showTutorial,
                              collectableNameInProgressStore, pointNameInProgressStore);
}

ProgressStore& ButtonHandler::progress() const {
  return Progress(world());
}

int ButtonHandler::level() const {
  return progress().GetInt(keys::kLevel);
}

std::string ButtonHandler::CoinKey() {
  return instance ? instance->collectableNameInProgressStore : std::string(keys::kCoins);
}

// Tests the whole hierarchy, so the panel also counts as hidden when one of its parents is
// inactive.
bool ButtonHandler::GamePlayShown() const {
  return gamePlayPanel && gamePlayPanel->activeInHierarchy();
}

bool ButtonHandler::InGameCollectableCollected() const {
  return playerCollectedInGameCollectable;
}

// Read when the level is completed: ChooseRewardAfterCompletion considers an item only on a
// collectable level and only with this flag set.
void ButtonHandler::CollectInGameCollectable() {
  playerCollectedInGameCollectable = true;
}

LevelHud* ButtonHandler::Hud() {
  return gamePlayPanel ? gamePlayPanel->GetComponent<GamePlayPanelController>() : nullptr;
}

// Found by its fixed position among the panel's children, as is the recording pointer below.
// Reordering those children means changing the constants in GamePlayPanelController.
Object* ButtonHandler::TutorialHolder() {
  return gamePlayPanel ? gamePlayPanel->child(GamePlayPanelController::kContentChild) : nullptr;
}

Object* ButtonHandler::RecordingPointer() {
  return gamePlayPanel ? gamePlayPanel->child(GamePlayPanelController::kRecordingPointerChild)
                       : nullptr;
}

bool ButtonHandler::ShowTutorialDrawHint() {
  Object* holder = TutorialHolder();
  return holder && TutorialController::ShowDrawHint(*holder);
}

}  // namespace rg
