// The reward claims of the hub: asking for a rewarded video, granting what it paid for, and
// going on to the shop, the level-complete screen or the next level.
#include "engine/core/Find.h"
#include "engine/core/World.h"
#include "flow/ButtonHandler.h"
#include "flow/LevelCompletedPanelController.h"
#include "flow/LevelEarning.h"
#include "flow/Panels.h"
#include "flow/RewardOffers.h"
#include "flow/RewardVisuals.h"
#include "match/GameController.h"
#include "match/PlayerController.h"
#include "opponents/EnemiesController.h"
#include "services/AdController.h"
#include "services/Analytics.h"
#include "state/CosmeticItems.h"
#include "state/IndexRules.h"
#include "state/ProgressKeys.h"
#include "state/RemoteVariables.h"
#include "state/StoreAccess.h"

namespace rg {

namespace {

// ChangeLevelByClosingReward waits this long before it changes the level, and the claimed panel
// stays up meanwhile.
constexpr float kChangeLevelDelaySeconds = 1;

// The object name of the offered item's picture on its reward panel; the picture's number
// when the panel has no picture list.
std::string PictureName(const Object* panel, const RewardOffer& offer, const ProgressStore& store) {
  // A missing panel or a panel without RewardVisuals both give a count of 0, and the bounds check
  // further down then returns the number instead of a name.
  const auto* pictures = panel ? panel->GetComponent<RewardVisuals>() : nullptr;
  const int count = pictures ? static_cast<int>(pictures->Visuals().size()) : 0;
  // Collectables take their place in the category's own cycle. Bosses cycle over the panel's
  // pictures, or over kBossCount when there are none, so the number still makes sense without a
  // list. With 4 pictures and picture 2 the result is the third picture's name; with no list it is
  // "2".
  const int picture = offer.category
                          ? CollectedItemPicture(store.GetInt(offer.category->counterKey),
                                                 offer.category->cycleLength)
                          : BossRewardPicture(store.GetInt(keys::kCurrentBossIndex),
                                              count > 0 ? count : kBossCount);
  if (picture < count) return pictures->Visuals()[picture].name;
  return std::to_string(picture);
}

// The shop page a declined offer opens on, -1 for a text that names no offer.
int DeclinedOfferPage(std::string_view rewardType) {
  if (rewardType == "Player") return 0;
  const RewardOffer* offer = OfferFor(rewardType);
  return offer && offer->category ? offer->shopPage : -1;
}

}  // namespace

// Without a game controller the earning is worked out for zero blocks.
int ButtonHandler::LevelEarning() const {
  return LevelEarningFor(gameController ? gameController->BlockCount : 0);
}

LevelCompletedPanelController* ButtonHandler::levelCompletedScreen() const {
  return levelCompletedPanel ? levelCompletedPanel->GetComponent<LevelCompletedPanelController>()
                             : nullptr;
}

// Grants nothing by itself. It notes the kind and names the hub's object as receiver; the grant
// waits for RewardAnswered.
void ButtonHandler::RequestReward(const char* kind) {
  rewardType = kind;
  AdController::ShowRewarded({.rewardType = rewardType, .receiver = &object()});
}

void ButtonHandler::ClaimCollectableReward() {
  RequestReward("Collectable");
}
void ButtonHandler::ClaimSneakerReward() {
  RequestReward("Sneaker");
}
void ButtonHandler::ClaimHatReward() {
  RequestReward("Hat");
}
void ButtonHandler::ClaimSleeveReward() {
  RequestReward("Sleeve");
}
void ButtonHandler::ClaimBagReward() {
  RequestReward("Bag");
}
void ButtonHandler::ClaimCharacterReward() {
  RequestReward("Character");
}
void ButtonHandler::ClaimSecondChance() {
  RequestReward("Second Chance");
}
void ButtonHandler::ClaimSkipLevel() {
  RequestReward("Skip Level");
}
void ButtonHandler::ClaimFeverMode() {
  RequestReward("Fever Mode");
}

// A video can answer after its screen has gone (the player left it, or the scene changed
// while the video played); such an answer pays nothing twice and moves no screen.
bool ButtonHandler::RewardScreenShown(const std::string& rewardType) const {
  // Visibility is not enough here, because the panel stays up while its coins fly. The paid flag
  // is what turns down a second answer during that time.
  if (rewardType == "Collectable") {
    auto* screen = levelCompletedScreen();
    return IsShown(levelCompletedPanel) && screen && !screen->paid();
  }
  // The offer holds a pointer to a hub member, so the one lookup finds the panel for each kind in
  // the offer table.
  if (const RewardOffer* offer = OfferFor(rewardType)) return IsShown(this->*offer->panel);
  if (rewardType == "Second Chance") return IsShown(secondChancePanel);
  if (rewardType == "Skip Level") return IsShown(skipLevelPanel);
  // One visible button is enough. FinishFeverMode hides them all, so a repeated answer finds none
  // and is dropped.
  if (rewardType == "Fever Mode")
    for (const Ref<Object>& button : feverModeButtons)
      if (IsShown(button)) return true;
  return false;
}

void ButtonHandler::RewardAnswered(const RewardRequest& request, bool completed) {
  // The kind comes from the request, not from the member as it stands, since another claim may
  // have overwritten it while the video played.
  rewardType = request.rewardType;
  GiveReward(completed);
}

// Sends the answer for the current rewardType to its handler, after checking that the screen is
// still there. A skipped video still moves most kinds on, to a smaller payout, the next screen or
// game over; a skipped fever mode matches no branch and changes nothing.
void ButtonHandler::GiveReward(bool completed) {
  if (!RewardScreenShown(rewardType)) return;
  const int currentLevel = level();
  if (rewardType == "Collectable") {
    if (completed) {
      // One is taken off the level here, as the level-complete screen does for its label, so the
      // report and the screen name the same level.
      AnalyticsOf(world()).RewardClaimX3(currentLevel - 1);
      levelCompletedScreen()->ShowEarnings(kClaimMultiplier * LevelEarning(), "RewardButton");
    } else {
      // A skipped video pays the level earning alone, without the block coins.
      levelCompletedScreen()->ShowEarnings(RemoteVariables::values().levelEarning,
                                           "NoThanksButton");
    }
  } else if (OfferFor(rewardType)) {
    GiveItemReward(rewardType, completed);
  } else if (rewardType == "Second Chance") {
    FinishSecondChance(completed, true);
  } else if (rewardType == "Skip Level") {
    FinishSkipLevel(completed, true);
  } else if (rewardType == "Fever Mode" && completed) {
    FinishFeverMode(true);
  }
}

// Grants and reports only after a full video, but moves on either way, so a skipped video does not
// leave the player stuck on the reward panel. The kind must be in the offer table, which
// GiveReward checks before calling.
void ButtonHandler::GiveItemReward(const std::string& rewardType, bool completed) {
  const RewardOffer& offer = *OfferFor(rewardType);
  if (completed) {
    if (offer.category)
      MakeOwnInGameItem();
    else
      MakeOwnCurrentBoss();
    const std::string picture = PictureName((this->*offer.panel).get(), offer, progress());
    if (offer.category)
      AnalyticsOf(world()).RewardInGameOffer(level() - 1, offer.rewardType, picture);
    else
      AnalyticsOf(world()).RewardSpecialOffer(level() - 1, picture);
  }
  ContinueAfterClaim(this->*offer.panel, offer.shopPage);
}

// Picks what follows a reward panel. Opening the shop wins over claimComesAfter3x when both are
// set. In the second case the panel is left showing until the level changes, while the other two
// hide it at once.
void ButtonHandler::ContinueAfterClaim(const Ref<Object>& rewardPanel, int shopPage) {
  const RemoteValues& tuning = RemoteVariables::values();
  if (tuning.openShopAfterClaim) {
    Hide(rewardPanel);
    OpenMarketOnPage(shopPage);
  } else if (tuning.claimComesAfter3x) {
    StartRoutine(ChangeLevelByClosingReward());
  } else {
    Hide(rewardPanel);
    ShowLevelCompleteScreen();
  }
}

// Hides the panel first, whichever way it ends. Declining ends the game; accepting brings the play
// panel back before the squad gets its second chance. The report flag is false when the chance is
// given without a video.
void ButtonHandler::FinishSecondChance(bool completed, bool report) {
  Hide(secondChancePanel);
  if (!completed) {
    GameOverByClosingSecondChance();
    return;
  }
  Show(gamePlayPanel);
  if (report) AnalyticsOf(world()).RewardSecondChance(level());
  if (auto* squad = FindComponentWithTag<EnemiesController>(world(), EnemiesController::kTag))
    squad->SecondChance();
}

// Skipping counts as winning, so it also moves on the progress the level would have earned: the
// boss index in the boss scene, or the item cycle on a collectable level whose item was picked up.
void ButtonHandler::FinishSkipLevel(bool completed, bool report) {
  Hide(skipLevelPanel);
  if (!completed) {
    GameOver("Closed Skip Level");
    return;
  }
  // Read once, ahead of LevelCompleted, so that the collectable check and the report use the same
  // level number.
  const int currentLevel = level();
  if (world().activeSceneName() == "Boss") {
    progress().SetInt(keys::kCurrentBossIndex, progress().GetInt(keys::kCurrentBossIndex) + 1);
  } else if (IsCollectableLevel(currentLevel,
                                RemoteVariables::values().inGameItemLevelRepetition) &&
             playerCollectedInGameCollectable) {
    IncreaseInGameItemIndex();
  }
  if (report) AnalyticsOf(world()).RewardSkipLevel(currentLevel);
  // Set before LevelCompleted runs, so the flag already holds for whatever that call starts.
  if (gameController) gameController->isLevelCompleted = true;
  LevelCompleted("Skip Level Button");
}

// Starts the mode if a player object is found, then takes the offer away and leaves the pause
// screen if the claim came from there.
void ButtonHandler::FinishFeverMode(bool report) {
  if (auto* defender = FindComponentWithTag<PlayerController>(world(), PlayerController::kRootTag))
    defender->ActivateFeverMode();
  DeactivateFeverModeButtons();
  if (IsShown(pausePanel)) ResumeGame();
  if (report) AnalyticsOf(world()).RewardFeverMode(level());
}

// The counterpart of ContinueAfterClaim for a declined offer, with its own setting for the shop.
// Here too the shop setting is tested before claimComesAfter3x.
void ButtonHandler::LoseReward(const std::string& rewardType) {
  const RemoteValues& tuning = RemoteVariables::values();
  if (tuning.openShopAfterNoThanks) {
    const int page = DeclinedOfferPage(rewardType);
    if (page >= 0) OpenMarketFromClaimPanel(page);
  } else if (tuning.claimComesAfter3x) {
    ChangeLevel();
  } else {
    ShowLevelCompleteScreen();
    HideRewardPanels();
  }
}

void ButtonHandler::HideRewardPanels() {
  for (const RewardOffer& offer : RewardOffers()) Hide(this->*offer.panel);
}

Routine ButtonHandler::ChangeLevelByClosingReward() {
  co_await WaitSeconds(kChangeLevelDelaySeconds);
  ChangeLevel();
}

// Marks the item at the counter's present place in the cycle as owned and selects it. The counter
// is only read, so granting twice picks the same item; IncreaseInGameItemIndex is what moves on.
void ButtonHandler::GrantCollectable(const keys::CollectableCategory& category) {
  const int item = CollectedItem(progress().GetInt(category.counterKey), category.cycleLength);
  // Lives until the method returns, so both the ownership and the selection are written within one
  // batch.
  ProgressStore::SaveBatch batch(progress());
  SetItemOwned(progress(), *category.items, item, true);
  SetSelectedItem(progress(), *category.items, item);
}

// Goes by the category being collected at present, and grants nothing if there is none.
void ButtonHandler::MakeOwnInGameItem() {
  if (const keys::CollectableCategory* category = CollectedCategory()) GrantCollectable(*category);
}

void ButtonHandler::MakeOwnCurrentBoss() {
  // The stored boss index is turned into a character index first, because ownership is kept per
  // character.
  const int boss = BossCharacterIndex(progress().GetInt(keys::kCurrentBossIndex));
  ProgressStore::SaveBatch batch(progress());
  SetItemOwned(progress(), keys::kPlayers, boss, true);
  SetSelectedItem(progress(), keys::kPlayers, boss);
}

void ButtonHandler::IncreaseInGameItemIndex() {
  AdvanceCollectableCycle(progress(), RemoteVariables::values().collectableOrderArray);
}

void ButtonHandler::ActivateFeverModeButtons() {
  for (const Ref<Object>& button : feverModeButtons) Show(button);
}

void ButtonHandler::DeactivateFeverModeButtons() {
  for (const Ref<Object>& button : feverModeButtons) Hide(button);
}

// Pays the same as a finished video, without a report. ShowEarnings does its own check, so a
// screen that has paid ignores this.
void ButtonHandler::GiveCollectableReward() {
  if (auto* screen = levelCompletedScreen())
    screen->ShowEarnings(kClaimMultiplier * LevelEarning(), "RewardButton");
}

// Grants an offer directly, with no video, visibility check or report, then follows the same path
// as a claimed one.
void ButtonHandler::GiveOffer(const RewardOffer& offer) {
  if (offer.category)
    GrantCollectable(*offer.category);
  else
    MakeOwnCurrentBoss();
  ContinueAfterClaim(this->*offer.panel, offer.shopPage);
}

// The name must match an entry of the offer table, because the result is dereferenced at once.
void ButtonHandler::GiveSneakerReward() {
  GiveOffer(*OfferFor("Sneaker"));
}
void ButtonHandler::GiveHatReward() {
  GiveOffer(*OfferFor("Hat"));
}
void ButtonHandler::GiveSleeveReward() {
  GiveOffer(*OfferFor("Sleeve"));
}
void ButtonHandler::GiveBagReward() {
  GiveOffer(*OfferFor("Bag"));
}
void ButtonHandler::GiveCharacterReward() {
  GiveOffer(CharacterOffer());
}

// The direct variants pass true for completed and false for report, so they act like a watched
// video that analytics does not hear of.
void ButtonHandler::GiveSecondChance() {
  FinishSecondChance(true, false);
}
void ButtonHandler::GiveSkipLevel() {
  FinishSkipLevel(true, false);
}
void ButtonHandler::GiveFeverMode() {
  FinishFeverMode(false);
}

// Pays the earning once, the amount the decline button shows, and the name passed makes the coins
// fly from that button's label.
void ButtonHandler::GetLevelEarning() {
  if (auto* screen = levelCompletedScreen()) screen->ShowEarnings(LevelEarning(), "NoThanksButton");
}

}  // namespace rg
