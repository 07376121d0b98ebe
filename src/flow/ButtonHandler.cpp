#include "flow/ButtonHandler.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Find.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "flow/GamePlayPanelController.h"
#include "flow/LevelCompletedPanelController.h"
#include "flow/MarketScreen.h"
#include "flow/Panels.h"
#include "match/GameController.h"
#include "match/LevelKind.h"
#include "match/LevelSliderController.h"
#include "opponents/EnemiesController.h"
#include "services/AdController.h"
#include "services/Analytics.h"
#include "services/OutboundLinks.h"
#include "state/CosmeticItems.h"
#include "state/IndexRules.h"
#include "state/ProgressKeys.h"
#include "state/ProgressMigration.h"
#include "state/RemoteVariables.h"
#include "state/StoreAccess.h"
#include "tutorial/TutorialController.h"

namespace rg {

namespace {

constexpr int kTargetFrameRate = 60;
constexpr float kGameOverDelaySeconds = 1;
constexpr float kRewardPanelDelaySeconds = 2;
constexpr int kFirstRatedLevel = 1;

}  // namespace

void ButtonHandler::Describe(Inspector& inspector) {
  inspector.Field("gameController", gameController);
  inspector.Field("lastPanel", lastPanel);
  inspector.Field("passLevel", passLevel);
  inspector.Field("collectableNameInProgressStore", collectableNameInProgressStore);
  inspector.Field("pointNameInProgressStore", pointNameInProgressStore);
  inspector.Field("playerCollectedInGameCollectable", playerCollectedInGameCollectable);
  inspector.Field("sneakerWillShown", sneakerWillShown);
  inspector.Field("hatWillShown", hatWillShown);
  inspector.Field("bossWillShown", bossWillShown);
  inspector.Field("bagWillShown", bagWillShown);
  inspector.Field("sleeveWillShown", sleeveWillShown);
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
  inspector.Operation("LevelCompleted", [this](const Json& args) {
    LevelCompleted(args.value("levelCompleteType", std::string("Normal")));
    return Json();
  });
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
  if (!ClaimInstance(instance, this)) return;
  sneakerWillShown = hatWillShown = bossWillShown = bagWillShown = sleeveWillShown = false;
  world().time().targetFrameRate = kTargetFrameRate;
  InitializeProgressStore();
  ApplySettings();
  if (passLevel) {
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
  if (paused && world().time().timeScale != 0 && IsShown(gamePlayPanel)) PauseGame();
}

// Reading the tuning values here makes sure they exist before the migration asks for "Show
// Tutorial". Running it again once the store is at the current layout changes nothing.
void ButtonHandler::InitializeProgressStore() {
  rg::InitializeProgressStore(progress(), RemoteVariables::values().showTutorial,
                              collectableNameInProgressStore, pointNameInProgressStore);
}

ProgressStore& ButtonHandler::progress() const {
  return Progress(world());
}

int ButtonHandler::level() const {
  return progress().GetInt(keys::kLevel);
}

void ButtonHandler::StartGame() {
  if (!passLevel) return;
  Show(gamePlayPanel);
  Hide(startPanel);
  AnalyticsOf(world()).LevelStarted(level());
  if (gameController) gameController->isGameStarted = true;
}

void ButtonHandler::PauseGame() {
  if (gameController) gameController->isGameStarted = false;
  Hide(gamePlayPanel);
  Show(pausePanel);
}

void ButtonHandler::ResumeGame() {
  if (gameController) gameController->isGameStarted = true;
  Hide(pausePanel);
  Show(gamePlayPanel);
}

void ButtonHandler::ChangeLevel() {
  const LevelKind kind = ResolveLevelKind(level(), RemoteVariables::values());
  HandleTarvixLevelOrder(SceneIndexOf(kind));
}

// Every kind, the tutorial and the fallback to "Normal" included, passes the same stay test,
// so the hub of the scene it loads stays there instead of loading it again.
void ButtonHandler::HandleTarvixLevelOrder(int newSceneIndex) {
  const bool levelWon = gameController && gameController->isLevelCompleted;
  if (world().activeSceneIndex() == newSceneIndex && !levelWon) return;
  world().LoadScene(newSceneIndex);
}

void ButtonHandler::LevelCompleted(const std::string& levelCompleteType) {
  if (!passLevel) return;
  AnalyticsOf(world()).LevelCompleted(level(), levelCompleteType, world().activeSceneName());
  LevelSliderController::value = 0;
  const int completed = level();
  progress().SetInt(keys::kLevel, completed + 1);
  if (completed == kFirstRatedLevel && RemoteVariables::values().useRateUs && reviewManager.build)
    world().Instantiate(reviewManager);
  ChooseRewardAfterCompletion(completed);
  AnalyticsOf(world()).MilestoneReached(completed);
}

void ButtonHandler::ChooseRewardAfterCompletion(int completedLevel) {
  const RemoteValues& tuning = RemoteVariables::values();
  if (world().activeSceneName() == "Boss" && !OwnCurrentBossAfterLevelCompleted()) {
    MakeCurrentBossShown();
    if (!tuning.claimComesAfter3x) {
      StartRoutine(OpenCharacterPanel(kRewardPanelDelaySeconds));
      return;
    }
    bossWillShown = true;
  } else if (IsCollectableLevel(completedLevel, tuning.inGameItemLevelRepetition) &&
             playerCollectedInGameCollectable) {
    MakeCurrentInGameItemShown();
    const keys::CollectableCategory* category = CollectedCategory();
    // A slot naming no category offers nothing, and the level-complete screen still follows.
    if (category && !OwnCurrentInGameItemAfterLevelCompleted()) {
      if (!tuning.claimComesAfter3x) {
        OpenCollectedItemPanel(*category);
        return;
      }
      bool& willShow = category->text == "Sneaker"  ? sneakerWillShown
                       : category->text == "Hat"    ? hatWillShown
                       : category->text == "Sleeve" ? sleeveWillShown
                                                    : bagWillShown;
      willShow = true;
    }
  }
  ShowLevelCompleteScreen();
}

void ButtonHandler::OpenCollectedItemPanel(const keys::CollectableCategory& category) {
  Routine (ButtonHandler::*open)(float) =
      category.text == "Sneaker"  ? &ButtonHandler::OpenSneakerPanel
      : category.text == "Hat"    ? &ButtonHandler::OpenHatPanel
      : category.text == "Sleeve" ? &ButtonHandler::OpenSleevePanel
                                  : &ButtonHandler::OpenBagPanel;
  StartRoutine((this->*open)(kRewardPanelDelaySeconds));
}

void ButtonHandler::ShowLevelCompleteScreen() {
  Hide(gamePlayPanel);
  Show(levelCompletedPanel);
}

void ButtonHandler::GameOver(const std::string& failReason) {
  AnalyticsOf(world()).LevelFailed(level(), failReason, world().activeSceneName());
  StartRoutine(DelayedGameOver(failReason));
}

Routine ButtonHandler::DelayedGameOver(std::string failReason) {
  co_await WaitSeconds(kGameOverDelaySeconds);
  LevelSliderController::value = 0;
  if (!gameController || gameController->secondChanceUsed) {
    Show(gameOverPanel);
  } else {
    gameController->secondChanceUsed = true;
    if (failReason == "Faul" || failReason == "Hearth Ended") {
      auto* squad = FindComponentWithTag<EnemiesController>(world(), EnemiesController::kTag);
      Show(squad && !squad->allEnemies.empty() ? secondChancePanel : skipLevelPanel);
    } else if (failReason == "Insufficient Block" || failReason == "Boss Didn't Die" ||
               failReason == "Boss Dunked") {
      Show(skipLevelPanel);
    } else {
      // "Closed Skip Level" only follows a first failure; an unknown reason must not leave
      // the player without a screen either.
      Show(gameOverPanel);
    }
  }
  Hide(gamePlayPanel);
}

void ButtonHandler::GameOverByClosingSecondChance() {
  LevelSliderController::value = 0;
  Show(gameOverPanel);
  Hide(gamePlayPanel);
}

void ButtonHandler::RestartGame() {
  world().LoadScene(world().activeSceneIndex());
  Show(startPanel);
  Hide(gameOverPanel);
  if (gameController) gameController->isGameStarted = false;
}

void ButtonHandler::SecondChanceRestartGame() {
  world().LoadScene(world().activeSceneIndex());
  if (gameController) gameController->isGameStarted = false;
}

Routine ButtonHandler::OpenCharacterPanel(float delay) {
  bossWillShown = false;
  co_await WaitSeconds(delay);
  Hide(gamePlayPanel);
  Show(characterRewardPanel);
}

Routine ButtonHandler::OpenSneakerPanel(float delay) {
  sneakerWillShown = false;
  co_await WaitSeconds(delay);
  Hide(gamePlayPanel);
  Show(sneakerRewardPanel);
}

Routine ButtonHandler::OpenHatPanel(float delay) {
  hatWillShown = false;
  co_await WaitSeconds(delay);
  Hide(gamePlayPanel);
  Show(hatRewardPanel);
}

Routine ButtonHandler::OpenSleevePanel(float delay) {
  sleeveWillShown = false;
  co_await WaitSeconds(delay);
  Hide(gamePlayPanel);
  Show(sleeveRewardPanel);
}

Routine ButtonHandler::OpenBagPanel(float delay) {
  bagWillShown = false;
  co_await WaitSeconds(delay);
  Hide(gamePlayPanel);
  Show(bagRewardPanel);
}

bool ButtonHandler::OwnCurrentBossAfterLevelCompleted() {
  const int boss = BossCharacterIndex(progress().GetInt(keys::kCurrentBossIndex));
  return IsItemOwned(progress(), keys::kPlayers, boss);
}

void ButtonHandler::MakeCurrentBossShown() {
  const int boss = BossCharacterIndex(progress().GetInt(keys::kCurrentBossIndex));
  SetItemShown(progress(), keys::kPlayers, boss, true);
}

const keys::CollectableCategory* ButtonHandler::CollectedCategory() const {
  const auto& order = RemoteVariables::values().collectableOrderArray;
  const int slot =
      CollectedCollectableSlot(progress().GetInt(keys::kCurrentIndexInCollectableArray));
  if (slot >= static_cast<int>(order.size())) return nullptr;
  for (const auto& category : keys::kCollectableCategories)
    if (category.text == order[slot]) return &category;
  return nullptr;
}

void ButtonHandler::MakeCurrentInGameItemShown() {
  const keys::CollectableCategory* category = CollectedCategory();
  if (!category) return;
  const int item = CollectedItem(progress().GetInt(category->counterKey), category->cycleLength);
  SetItemShown(progress(), *category->items, item, true);
}

bool ButtonHandler::OwnCurrentInGameItemAfterLevelCompleted() {
  const keys::CollectableCategory* category = CollectedCategory();
  if (!category) return true;
  const int item = CollectedItem(progress().GetInt(category->counterKey), category->cycleLength);
  return IsItemOwned(progress(), *category->items, item);
}

void ButtonHandler::OpenMarket() {
  Show(marketPanel);
  Hide(startPanel);
  MarketScreen::comeFromMarketButton = true;
  MarketScreen::openPanelNumber = 0;
  if (auto* market = marketController ? marketController->GetComponent<MarketScreen>() : nullptr)
    market->RefreshPage();
}

void ButtonHandler::CloseMarket() {
  if (MarketScreen::comeFromMarketButton) {
    MarketScreen::comeFromMarketButton = false;
    CloseMarketOperations();
    Hide(marketPanel);
    Show(startPanel);
    return;
  }
  CloseMarketOperations();
  if (RemoteVariables::values().claimComesAfter3x) {
    ChangeLevel();
  } else {
    Hide(marketPanel);
    ShowLevelCompleteScreen();
  }
}

void ButtonHandler::CloseMarketOperations() {
  if (auto* market = marketController ? marketController->GetComponent<MarketScreen>() : nullptr)
    market->SaveAllChangesBeforeClosingMarket();
}

void ButtonHandler::OpenSettings(Object& pressedButton) {
  Object* holder = pressedButton.parent() ? pressedButton.parent()->parent() : nullptr;
  if (!holder) return;
  lastPanel = holder;
  holder->SetActive(false);
  Show(settingsPanel);
}

void ButtonHandler::Back(Object& pressedButton) {
  Object* settings = pressedButton.parent() ? pressedButton.parent()->parent() : nullptr;
  if (settings) settings->SetActive(false);
  Show(lastPanel);
}

void ButtonHandler::ApplySettings() {
  const bool soundOn = keys::SoundSwitchOn(progress().GetString(keys::kSound));
  AudioListener::SetVolume(world(), soundOn ? 1.0f : 0.0f);
}

void ButtonHandler::PlayHaptic(HapticKind kind) {
  if (!keys::VibrationSwitchOn(progress().GetString(keys::kVibration))) return;
  if (auto* haptics = world().Get<Haptics>()) haptics->Play(kind);
}

void ButtonHandler::VibratePop() {
  PlayHaptic(HapticKind::Pop);
}
void ButtonHandler::VibratePeek() {
  PlayHaptic(HapticKind::Peek);
}
void ButtonHandler::VibrateNope() {
  PlayHaptic(HapticKind::Nope);
}
void ButtonHandler::Vibrate() {
  PlayHaptic(HapticKind::Vibrate);
}

bool ButtonHandler::GamePlayShown() const {
  return gamePlayPanel && gamePlayPanel->activeInHierarchy();
}

bool ButtonHandler::InGameCollectableCollected() const {
  return playerCollectedInGameCollectable;
}

LevelHud* ButtonHandler::Hud() {
  return gamePlayPanel ? gamePlayPanel->GetComponent<GamePlayPanelController>() : nullptr;
}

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

void ButtonHandler::RateUs() {
  OpenStorePage(world());
}
void ButtonHandler::OpenSocialPage() {
  rg::OpenSocialPage(world());
}

}  // namespace rg
