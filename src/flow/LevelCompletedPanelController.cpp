/*
 * Shows the result of a level and pays out its coins once. OnEnable fills in the amounts and stars
 * and starts the delay after which the decline button appears. The hub then calls ShowEarnings
 * with the amount and the name of the button the coins should fly from; that stores the new
 * balance, runs the animations and finally opens a waiting reward panel or changes the level. The
 * paid flag ties the two classes together: this panel sets it, and the hub reads it before it
 * accepts a video's answer.
 */
#include "flow/LevelCompletedPanelController.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Find.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "flow/ButtonHandler.h"
#include "flow/LevelEarning.h"
#include "flow/LevelLabel.h"
#include "flow/Panels.h"
#include "flow/RewardOffers.h"
#include "match/GameController.h"
#include "state/ProgressKeys.h"
#include "state/RemoteVariables.h"
#include "state/StoreAccess.h"

namespace rg {

namespace {

constexpr float kIndicatorSeconds = 3;
constexpr Vec2 kIndicatorAnchor{47, -75};
constexpr float kIndicatorScale = 1.25f;
// The last of the 13 coins starts after 12 intervals, at 2.4 seconds, and lands at 2.9, just
// inside the 3 seconds before the screen moves on. Raising the count, interval or flight time
// needs a longer kIndicatorSeconds.
constexpr int kCoins = 13;
constexpr float kCoinIntervalSeconds = 0.2f;
constexpr float kCoinFlightSeconds = 0.5f;
constexpr float kCoinScale = 1.1f;
// A star not earned stays in its place, dark, so that the card tells how many were to win.
constexpr Color kEarnedStar{1, 1, 1, 1};
constexpr Color kMissedStar{0.32f, 0.35f, 0.5f, 0.75f};

Object* ParentOf(const Ref<ui::Text>& label) {
  return label ? label->object().parent() : nullptr;
}

std::string Plus(int amount) {
  return "+" + std::to_string(amount);
}

// Adds in 64 bits, so the sum cannot overflow before it is clamped: 2147483600 + 100 gives
// 2147483700, which is stored as 2147483647.
int AddClamped(int balance, int earning) {
  const std::int64_t sum = std::int64_t{balance} + earning;
  return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace

void LevelCompletedPanelController::Describe(Inspector& inspector) {
  inspector.Field("levelText", levelText);
  inspector.Field("rewardText", rewardText);
  inspector.Field("earningText", earningText);
  inspector.Field("collectableText", collectableText);
  inspector.Field("settingsButton", settingsButton);
  inspector.Field("gameController", gameController);
  inspector.Field("paid", paid_);
  inspector.Field("starsEarned", starsEarned_);
}

// The buttons have no fields of their own; each is the parent of its amount label, so moving a
// label in the scene changes which object counts as the button.
Object* LevelCompletedPanelController::claimButton() const {
  return ParentOf(rewardText);
}
Object* LevelCompletedPanelController::declineButton() const {
  return ParentOf(earningText);
}

void LevelCompletedPanelController::OnEnable() {
  ProgressStore& progress = Progress(world());
  // The label uses the stored level minus one, the level just finished.
  if (levelText) levelText->text = LevelLabel(progress.GetInt(keys::kLevel) - 1);
  gameController = FindComponentWithTag<GameController>(world(), GameController::kTag);
  // Worked out just as the hub's LevelEarning does, so the amounts on the buttons match what it
  // pays.
  const int earning = LevelEarningFor(gameController ? gameController->BlockCount : 0);
  if (rewardText) rewardText->text = Plus(kClaimMultiplier * earning);
  if (earningText) earningText->text = Plus(earning);
  LightStars();
  if (collectableText)
    collectableText->text = std::to_string(progress.GetInt(ButtonHandler::CoinKey()));
  // Kept so that OnDisable can stop the wait; otherwise the button could appear after the panel
  // has closed.
  delayedActivateRoutine =
      StartRoutine(DelayedActivate(declineButton(), RemoteVariables::values().noThanksButtonDelay));
}

void LevelCompletedPanelController::LightStars() {
  // Without a game controller the card shows one star. With 2 earned, indexes 0 and 1 are bright
  // and the rest dark.
  starsEarned_ =
      gameController ? StarsFor(gameController->BlockCount, gameController->BasketCount) : 1;
  for (size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->color = static_cast<int>(i) < starsEarned_ ? kEarnedStar : kMissedStar;
}

void LevelCompletedPanelController::OnDisable() {
  StopRoutine(delayedActivateRoutine);
}

Routine LevelCompletedPanelController::DelayedActivate(Ref<Object> target, float delay) {
  co_await WaitSeconds(delay);
  Show(target);
}

// The flag is set before the routine starts, so a second press or a late answer is refused while
// the coins still fly. A call on a disabled panel returns without setting it and so does not use
// up the payment.
void LevelCompletedPanelController::ShowEarnings(int earning, std::string startObj) {
  if (paid_ || !isActiveAndEnabled()) return;
  paid_ = true;
  StartRoutine(ShowEarningsRoutine(earning, std::move(startObj)));
}

// The balance is stored before anything moves, so leaving the game mid-animation keeps it.
Routine LevelCompletedPanelController::ShowEarningsRoutine(int earning, std::string startObj) {
  // Buttons go off first, so that no press can interrupt the payout.
  MakeButtonsDisable();
  const std::string coinKey = ButtonHandler::CoinKey();
  ProgressStore& progress = Progress(world());
  const int balance = AddClamped(progress.GetInt(coinKey), earning);
  progress.SetInt(coinKey, balance);

  StartRoutine(ShowGems(startObj));
  Ref<Object> indicator;
  if (collectableText) {
    // The rising amount is a copy of the balance label, so it keeps that label's look while its
    // text, place and scale are changed.
    Object& copy = world().Copy(collectableText->object(), ParentOf(collectableText));
    if (auto* rect = ui::RectTransform::Of(copy)) rect->SetAnchoredPosition(kIndicatorAnchor);
    copy.transform().SetLocalScale(Vec3(kIndicatorScale));
    if (auto* label = copy.GetComponent<ui::Text>()) {
      label->text = Plus(earning);
      ui::Fade(*label, 0, kIndicatorSeconds).SetEase(Ease::Linear);
    }
    indicator = &copy;
    collectableText->text = std::to_string(balance);
  }
  // Lasts as long as the fade, so the copy is removed once it is invisible.
  co_await WaitSeconds(kIndicatorSeconds);
  if (indicator) indicator->Destroy();
  ShowWaitingRewardPanelOrNextLevel();
}

// Opens at most one panel: the first offer in table order whose flag is set. Its flag is cleared
// so that it is not shown again, while other flags stay set. If no offer waits, or
// claimComesAfter3x is off, the level changes.
void LevelCompletedPanelController::ShowWaitingRewardPanelOrNextLevel() {
  ButtonHandler* hub = ButtonHandler::instance.get();
  if (!hub) return;
  if (RemoteVariables::values().claimComesAfter3x) {
    for (const RewardOffer& offer : RewardOffers()) {
      bool& willShow = hub->*offer.willShown;
      if (!willShow) continue;
      willShow = false;
      Show(hub->*offer.panel);
      object().SetActive(false);
      return;
    }
  }
  hub->ChangeLevel();
}

void LevelCompletedPanelController::MakeButtonsDisable() {
  // Applies to the decline button even if it is still hidden, so it cannot be pressed if its delay
  // runs out during the payout.
  for (Object* holder : {claimButton(), declineButton()})
    if (auto* button = holder ? holder->GetComponent<ui::Button>() : nullptr)
      button->interactable = false;
  if (settingsButton) settingsButton->interactable = false;
}

Routine LevelCompletedPanelController::ShowGems(std::string startObj) {
  const Ref<ui::Text>& from = startObj == "RewardButton" ? rewardText : earningText;
  // The icon must be the second child of the balance label's parent. If it, the starting label or
  // the coin prefab is missing, no coins fly, but the payout is unaffected.
  Object* coinIcon = ParentOf(collectableText) ? ParentOf(collectableText)->child(1) : nullptr;
  if (!from || !coinIcon || !gemImage.build) co_return;
  const Vec3 start = from->object().transform().position();
  // Held as a Ref because the icon may disappear during the waits between coins.
  const Ref<Object> target = coinIcon;
  for (int i = 0; i < kCoins; ++i) {
    Object& coin = world().Instantiate(gemImage, object().child(0));
    coin.transform().SetPosition(start);
    coin.transform().SetLocalScale(Vec3(kCoinScale));
    if (target) {
      const Ref<Object> flying = &coin;
      tween::Move(coin, target->transform().position(), kCoinFlightSeconds)
          .SetEase(Ease::Linear)
          .OnComplete([flying] {
            // The hub is looked up at landing, since it may have gone during the flight.
            if (ButtonHandler::instance) ButtonHandler::instance->VibratePeek();
            if (flying) flying->Destroy();
          });
    }
    co_await WaitSeconds(kCoinIntervalSeconds);
  }
}

}  // namespace rg
