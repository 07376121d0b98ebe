// The hub's level flow: starting, pausing and ending levels, the scene of the saved level,
// and the screens that follow a won or a lost level.
#include "engine/core/Find.h"
#include "engine/core/World.h"
#include "flow/ButtonHandler.h"
#include "flow/Panels.h"
#include "flow/RewardOffers.h"
#include "match/GameController.h"
#include "match/LevelKind.h"
#include "match/LevelSliderController.h"
#include "opponents/EnemiesController.h"
#include "services/Analytics.h"
#include "state/CosmeticItems.h"
#include "state/IndexRules.h"
#include "state/ProgressKeys.h"
#include "state/RemoteVariables.h"
#include "state/StoreAccess.h"

namespace rg {

namespace {

constexpr float kGameOverDelaySeconds = 1;
constexpr float kRewardPanelDelaySeconds = 2;
constexpr std::string_view kWonInPlay = "Normal";  // the level-complete type of a won level
constexpr int kFirstRatedLevel = 1;

}  // namespace

void ButtonHandler::StartGame() {
  if (!passLevel) return;
  Show(gamePlayPanel);
  Hide(startPanel);
  AnalyticsOf(world()).LevelStarted(level());
  if (gameController) gameController->isGameStarted = true;
}

void ButtonHandler::PauseGame() {
  // Play stops through this flag; the time scale is not changed here.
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
  // Without a controller the level counts as not won, so a hub already in the right scene stays. A
  // won level loads even the same scene again: if two levels in a row use one scene, the second
  // still needs a fresh one.
  const bool levelWon = gameController && gameController->isLevelCompleted;
  if (world().activeSceneIndex() == newSceneIndex && !levelWon) return;
  world().LoadScene(newSceneIndex);
}

void ButtonHandler::LevelCompleted(const std::string& levelCompleteType) {
  if (!passLevel) return;
  AnalyticsOf(world()).LevelCompleted(level(), levelCompleteType, world().activeSceneName());
  LevelSliderController::value = 0;
  // Taken before the counter moves on. With 7 saved, the event above reports 7, the store then
  // holds 8, and the reward choice and the milestone still work with 7. From here on level() gives
  // the next level.
  const int completed = level();
  progress().SetInt(keys::kLevel, completed + 1);
  if (completed == kFirstRatedLevel && RemoteVariables::values().useRateUs && reviewManager.build)
    world().Instantiate(reviewManager);
  ChooseRewardAfterCompletion(completed, levelCompleteType == kWonInPlay);
  AnalyticsOf(world()).MilestoneReached(completed);
}

// An unowned boss comes first, and then a collected item is not considered; with the boss owned,
// the collectable test still runs. When claimComesAfter3x is off, the reward panel opens in place
// of the level-complete screen, hence the early returns. When it is on, only the offer's willShown
// flag is set and the level-complete screen follows.
void ButtonHandler::ChooseRewardAfterCompletion(int completedLevel, bool celebrate) {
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
    // Marked as shown even when the player already owns the item; ownership only decides whether
    // it is offered.
    MakeCurrentInGameItemShown();
    const keys::CollectableCategory* category = CollectedCategory();
    // A slot naming no category offers nothing, and the level-complete screen still follows.
    if (category && !OwnCurrentInGameItemAfterLevelCompleted()) {
      const RewardOffer& offer = OfferFor(*category);
      if (!tuning.claimComesAfter3x) {
        StartRoutine(OpenRewardPanel(offer, kRewardPanelDelaySeconds));
        return;
      }
      this->*offer.willShown = true;
    }
  }
  if (celebrate)
    StartRoutine(ShowLevelCompleteScreenAfter(kRewardPanelDelaySeconds));
  else
    ShowLevelCompleteScreen();
}

void ButtonHandler::ShowLevelCompleteScreen() {
  Hide(gamePlayPanel);
  Show(levelCompletedPanel);
}

// The victory pose and the confetti play on the open court for as long as a reward panel
// waits, so the player sees the win before the card comes up.
Routine ButtonHandler::ShowLevelCompleteScreenAfter(float delay) {
  co_await WaitSeconds(delay);
  ShowLevelCompleteScreen();
}

void ButtonHandler::GameOver(const std::string& failReason) {
  AnalyticsOf(world()).LevelFailed(level(), failReason, world().activeSceneName());
  StartRoutine(DelayedGameOver(failReason));
}

// The reason is taken by value because the routine reads it after the wait, when the string the
// caller passed may be gone.
Routine ButtonHandler::DelayedGameOver(std::string failReason) {
  co_await WaitSeconds(kGameOverDelaySeconds);
  LevelSliderController::value = 0;
  if (!gameController || gameController->secondChanceUsed) {
    Show(gameOverPanel);
  } else {
    // Set as soon as an offer is due, whether or not the player takes it. A first "Faul" with
    // enemies left opens the second-chance panel, and without enemies the skip-level panel;
    // another failure while the flag is set goes straight to game over.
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
  // The lines below still use this hub's panels and controller, so they rely on LoadScene not
  // destroying the hub before this method returns.
  world().LoadScene(world().activeSceneIndex());
  Show(startPanel);
  Hide(gameOverPanel);
  if (gameController) gameController->isGameStarted = false;
}

void ButtonHandler::SecondChanceRestartGame() {
  world().LoadScene(world().activeSceneIndex());
  if (gameController) gameController->isGameStarted = false;
}

// The offer is held by reference across the wait, so it must outlive the routine; a temporary
// would not do. Its willShown flag is cleared before the wait, since the panel is now on its way
// and need not be opened later.
Routine ButtonHandler::OpenRewardPanel(const RewardOffer& offer, float delay) {
  this->*offer.willShown = false;
  co_await WaitSeconds(delay);
  Hide(gamePlayPanel);
  Show(this->*offer.panel);
}

// Only creates the routine, as the four below do; the caller has to start it.
Routine ButtonHandler::OpenCharacterPanel(float delay) {
  return OpenRewardPanel(CharacterOffer(), delay);
}
Routine ButtonHandler::OpenSneakerPanel(float delay) {
  return OpenRewardPanel(*OfferFor("Sneaker"), delay);
}
Routine ButtonHandler::OpenHatPanel(float delay) {
  return OpenRewardPanel(*OfferFor("Hat"), delay);
}
Routine ButtonHandler::OpenSleevePanel(float delay) {
  return OpenRewardPanel(*OfferFor("Sleeve"), delay);
}
Routine ButtonHandler::OpenBagPanel(float delay) {
  return OpenRewardPanel(*OfferFor("Bag"), delay);
}

// Goes through the same index mapping as MakeCurrentBossShown, so both speak of the same character
// in the players list.
bool ButtonHandler::OwnCurrentBossAfterLevelCompleted() {
  const int boss = BossCharacterIndex(progress().GetInt(keys::kCurrentBossIndex));
  return IsItemOwned(progress(), keys::kPlayers, boss);
}

void ButtonHandler::MakeCurrentBossShown() {
  const int boss = BossCharacterIndex(progress().GetInt(keys::kCurrentBossIndex));
  SetItemShown(progress(), keys::kPlayers, boss, true);
}

const keys::CollectableCategory* ButtonHandler::CollectedCategory() const {
  return CollectableCategoryAt(
      RemoteVariables::values().collectableOrderArray,
      CollectedCollectableSlot(progress().GetInt(keys::kCurrentIndexInCollectableArray)));
}

void ButtonHandler::MakeCurrentInGameItemShown() {
  const keys::CollectableCategory* category = CollectedCategory();
  if (!category) return;
  // The item comes from the category's own counter and cycle length. The ownership test below must
  // derive it the same way, or one item would be marked as shown and another one checked.
  const int item = CollectedItem(progress().GetInt(category->counterKey), category->cycleLength);
  SetItemShown(progress(), *category->items, item, true);
}

bool ButtonHandler::OwnCurrentInGameItemAfterLevelCompleted() {
  const keys::CollectableCategory* category = CollectedCategory();
  // With no category there is nothing to give, and true keeps a caller from offering it.
  if (!category) return true;
  const int item = CollectedItem(progress().GetInt(category->counterKey), category->cycleLength);
  return IsItemOwned(progress(), *category->items, item);
}

}  // namespace rg
