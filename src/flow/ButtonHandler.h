#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "match/LevelScreens.h"
#include "services/RewardReceiver.h"
#include "state/ProgressKeys.h"

namespace rg {

class AdController;
struct RewardOffer;
class GameController;
class LevelCompletedPanelController;
class MarketScreen;
class ProgressStore;
enum class HapticKind;

// The game flow hub on the game canvas (tag "GameCanvas"): holds the screen panels, picks and
// loads the scene of the saved level, starts levels, handles their ends and carries the
// handlers of most on-screen buttons. Each level scene has its own hub: it is never kept
// across scene loads, so no level controller, second-chance or collected flag of one level
// reaches the next.
//
// The hub is the face the screens' buttons and the automation driver call; its work is kept by
// job: level flow and scene choice (ButtonHandlerLevelFlow.cpp), reward claims and grants, driven
// by one table of offers (ButtonHandlerRewards.cpp, RewardOffers), shop navigation
// (ButtonHandlerShop.cpp), settings, haptics and links (ButtonHandlerSettings.cpp). To the level's
// parts it is their LevelScreens.
class ButtonHandler : public Component, public RewardReceiver, public LevelScreens {
 public:
  static constexpr std::string_view kTag = RewardReceiver::kHubTag;

  // The live hub of the open scene, none between scenes.
  static inline Ref<ButtonHandler> instance;

  std::string_view TypeName() const override { return "ButtonHandler"; }
  void Describe(Inspector& inspector) override;

  // Scene data, set by the canvas builder.
  std::vector<Ref<Object>> feverModeButtons;
  Template reviewManager;
  Ref<GameController> gameController;
  Ref<Object> lastPanel;
  Ref<AdController> adController;
  Ref<Object> pausePanel, startPanel, settingsPanel, gamePlayPanel, gameOverPanel,
      secondChancePanel, skipLevelPanel, marketPanel, levelCompletedPanel, characterRewardPanel,
      sneakerRewardPanel, hatRewardPanel, bagRewardPanel, sleeveRewardPanel;
  Ref<Object> marketController;
  // Off in a scene that only shows the screens: no redirect, no level flow, a retry button.
  bool passLevel = true;
  std::string collectableNameInProgressStore{keys::kCoins};
  std::string pointNameInProgressStore{keys::kPoints};
  // What the hub's last claim asked a video for; kept until the next claim overwrites it.
  std::string rewardType;
  bool playerCollectedInGameCollectable = false;
  bool sneakerWillShown = false, hatWillShown = false, bossWillShown = false, bagWillShown = false,
       sleeveWillShown = false;

  void OnCreate() override;
  void OnStart() override;
  void OnApplicationPause(bool paused) override;

  // The key of the coin balance: the open scene's hub's setting, the default with no hub.
  static std::string CoinKey();

  // First-run values and layout migration of the saved progress. The canvas builder also runs
  // it while the scene is built, so that it comes before every component's creation.
  void InitializeProgressStore();

  // Level flow.
  void StartGame();
  void PauseGame();
  void ResumeGame();
  void ChangeLevel();
  // Stays when the open scene is `newSceneIndex` and its level is not won; loads it otherwise.
  void HandleTarvixLevelOrder(int newSceneIndex);
  void LevelCompleted(const std::string& levelCompleteType) override;
  void GameOver(const std::string& failReason) override;
  Routine DelayedGameOver(std::string failReason);
  void GameOverByClosingSecondChance();
  void RestartGame();
  void SecondChanceRestartGame();

  // Reward reveal panels, opened `delay` seconds of game time after the level was won.
  Routine OpenCharacterPanel(float delay);
  Routine OpenSneakerPanel(float delay);
  Routine OpenHatPanel(float delay);
  Routine OpenSleevePanel(float delay);
  Routine OpenBagPanel(float delay);
  bool OwnCurrentBossAfterLevelCompleted();
  void MakeCurrentBossShown();
  void MakeCurrentInGameItemShown();
  bool OwnCurrentInGameItemAfterLevelCompleted();

  // Shop.
  void OpenMarket();
  void CloseMarket();
  void CloseMarketOperations();

  // Reward claims: each names the reward and asks for a rewarded video.
  void ClaimCollectableReward();
  void ClaimSneakerReward();
  void ClaimHatReward();
  void ClaimSleeveReward();
  void ClaimBagReward();
  void ClaimCharacterReward();
  void ClaimSecondChance();
  void ClaimSkipLevel();
  void ClaimFeverMode();
  // The video's answer (a failed video counts as watched), for the pending `rewardType`.
  void GiveReward(bool completed);
  void RewardAnswered(const RewardRequest& request, bool completed) override;
  void LoseReward(const std::string& rewardType);
  void OpenMarketFromClaimPanel(int panelNumber);
  Routine ChangeLevelByClosingReward();
  void MakeOwnInGameItem();
  void MakeOwnCurrentBoss();
  void IncreaseInGameItemIndex();
  void ActivateFeverModeButtons() override;
  void DeactivateFeverModeButtons() override;
  // The same rewards without a video or an event.
  void GiveCollectableReward();
  void GiveSneakerReward();
  void GiveHatReward();
  void GiveSleeveReward();
  void GiveBagReward();
  void GiveCharacterReward();
  void GiveSecondChance();
  void GiveSkipLevel();
  void GiveFeverMode();
  // The decline button of the level-complete screen.
  void GetLevelEarning();

  // Settings and haptics. The settings and back buttons sit two levels below their panel.
  void OpenSettings(Object& pressedButton);
  void Back(Object& pressedButton);
  void ApplySettings();
  void VibratePop() override;
  void VibratePeek() override;
  void VibrateNope() override;
  void Vibrate() override;

  // The level's view of the screens.
  bool GamePlayShown() const override;
  bool InGameCollectableCollected() const override;
  void CollectInGameCollectable() override;
  LevelHud* Hud() override;
  Object* TutorialHolder() override;
  Object* RecordingPointer() override;
  bool ShowTutorialDrawHint() override;

  // Outbound links.
  void RateUs();
  void OpenSocialPage();

 private:
  ProgressStore& progress() const;
  // The earning of this level: "Level Earning" + blocks × "Additional Block Earning".
  int LevelEarning() const;
  LevelCompletedPanelController* levelCompletedScreen() const;
  int level() const;
  void ShowLevelCompleteScreen();
  // The level's meter starts over when the level ends either way.
  void EmptyLevelSlider();
  Routine ShowLevelCompleteScreenAfter(float delay);
  // `celebrate`: the level was won in play, and its win shows before the card covers it.
  void ChooseRewardAfterCompletion(int completedLevel, bool celebrate);
  // The category of the collectable just collected, none when its slot names no category.
  const keys::CollectableCategory* CollectedCategory() const;
  void GrantCollectable(const keys::CollectableCategory& category);
  Routine OpenRewardPanel(const RewardOffer& offer, float delay);
  void GiveOffer(const RewardOffer& offer);
  void ContinueAfterClaim(const Ref<Object>& rewardPanel, int shopPage);
  MarketScreen* market() const;
  void OpenMarketOnPage(int panelNumber);
  void OpenMarketAs(bool comeFromMarketButton, int openPanelNumber);
  void RequestReward(const char* kind);
  bool RewardScreenShown(const std::string& rewardType) const;
  void GiveItemReward(const std::string& rewardType, bool completed);
  void FinishSecondChance(bool completed, bool report);
  void FinishSkipLevel(bool completed, bool report);
  void FinishFeverMode(bool report);
  void HideRewardPanels();
  void PlayHaptic(HapticKind kind);
};

}  // namespace rg
