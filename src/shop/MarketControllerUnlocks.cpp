// Unlocking in the shop: random items for coins or a video, players won by videos, coins for a
// video. A random unlock is saved the moment it is drawn; the flashing only reveals it.
#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "match/LevelScreens.h"
#include "services/AdController.h"
#include "services/Analytics.h"
#include "shop/MarketController.h"
#include "shop/MarketTables.h"
#include "shop/PreviewController.h"
#include "state/StoreAccess.h"

namespace rg {

namespace {

// Turns coins and watched videos into shop items and coins. Coin purchases and random-item videos
// meet in OpenRandomItem, which draws a free slot on the page in view, saves the win and starts
// the flashing routine. While that routine runs isRandomWorking is set: new purchases and video
// requests are refused, but a video already paid for is queued and drawn afterwards. Video answers
// come in through RewardAnswered and are routed by reward type, with players counted towards a
// number of videos and coins added to the saved balance.
constexpr int kFlashes = 7;
constexpr double kFlashSeconds = 0.2;
constexpr double kRevealSeconds = 0.3;
// Gems leave 0.2 s apart and fly for 0.5 s, so about three are in the air at once and the whole
// shower takes roughly 1.9 s.
constexpr int kGems = 8;
constexpr float kGemFlightSeconds = 0.5f;
constexpr double kGemIntervalSeconds = 0.2;
constexpr float kGemScale = 1.1f;

// Does nothing when the world has no level screens.
void VibratePop(const World& world) {
  if (LevelScreens* screens = FindLevelScreens(world)) screens->VibratePop();
}

void SetInteractable(const Ref<Object>& object, bool interactable) {
  if (auto* button = object ? object->GetComponent<ui::Button>() : nullptr)
    button->interactable = interactable;
}

// Accepts null, which lets the flashing run through slots that have no button.
void Tint(Object* button, Color color) {
  if (auto* image = button ? button->GetComponent<ui::Image>() : nullptr) image->color = color;
}

int Level(World& world) {
  return Progress(world).GetInt(keys::kLevel);
}

}  // namespace

// Returns positions on the page, not item indices. On page 1 with six per page the scan covers
// items 6 to 11; if 6 and 8 are owned and the list holds ten items, the result is 1 and 3. An
// unknown category gives an empty list, which callers treat as nothing left to win.
std::vector<int> MarketController::ClosedSlots(const std::string& category) const {
  std::vector<int> closed;
  const PagedCategory* kind = FindPagedCategory(category);
  if (!kind) return closed;
  // A category without a page field has a single page, so its items start at 0.
  const int first = kind->currentPage ? (this->*kind->currentPage) * itemPerPage : 0;
  const std::vector<bool>& own = this->*kind->own;
  for (int slot = 0; slot < itemPerPage; ++slot) {
    const int item = first + slot;
    if (item < static_cast<int>(own.size()) && !own[static_cast<size_t>(item)])
      closed.push_back(slot);
  }
  return closed;
}

void MarketController::BuyRandomItem(const std::string& category) {
  // Both checks come before any coins are taken, so a running unlock or a full page costs nothing.
  if (isRandomWorking || ClosedSlots(category).empty()) return;
  // Only balls have their own price; every other category, sneakers included, uses the accessory
  // price.
  const int price = category == "Ball" ? ballPrice : accessoryPrice;
  if (totalMoney < price) return;
  totalMoney -= price;
  VibratePop(world());
  ProgressStore& progress = Progress(world());
  // The price and the item it buys are saved as one.
  ProgressStore::SaveBatch batch(progress);
  progress.SetInt(coinKey, totalMoney);
  OpenRandomItem(category);
}

// Draws and saves one item without charging for it; payment is the caller's business. The saving
// is finished before the routine starts, so closing the game during the flashing does not lose the
// item.
void MarketController::OpenRandomItem(const std::string& category) {
  const PagedCategory* kind = FindPagedCategory(category);
  if (!kind) return;
  if (isRandomWorking) {
    // A video already watched still pays once the running unlock is over.
    queuedUnlocks_.push_back(category);
    return;
  }
  const std::vector<int> closed = ClosedSlots(category);
  if (closed.empty()) return;
  // The shop cannot be closed from its button until StartRandomAnimation enables it again.
  SetInteractable(closeMarketButton, false);
  isRandomWorking = true;
  const int page = kind->currentPage ? this->*kind->currentPage : 0;
  const int chosen =
      closed[static_cast<size_t>(world().random().Range(0, static_cast<int>(closed.size())))];
  // Slot 3 on page 1 is item 3 + 1 * 6 = 9.
  const int item = chosen + page * itemPerPage;
  (this->*kind->own)[static_cast<size_t>(item)] = true;

  ProgressStore& progress = Progress(world());
  ProgressStore::SaveBatch batch(progress);
  // The flag is set on a copy. The member keeps the old value until StartRandomAnimation updates
  // it, so a redraw from the shown list during the flashing does not give the win away.
  std::vector<bool> shown = this->*kind->shown;
  shown[static_cast<size_t>(item)] = true;
  progress.SetFlagList(kind->keys->shownKey, shown);
  progress.SetInt(kind->keys->selectedKey, item);
  progress.SetFlagList(kind->keys->ownedKey, this->*kind->own);

  // The page is fixed into the name, such as Ball2 for the second page, so the reveal lands on the
  // right page even if the player scrolls meanwhile.
  const std::string qualified =
      kind->currentPage ? std::string(kind->text) + std::to_string(page + 1) : kind->text;
  randomRoutine_ = StartRoutine(StartRandomAnimation(closed, chosen, qualified));
}

// Flashes closed slots, reveals the winner, then selects it and releases the lock. The parameters
// are taken by value because the routine outlives the locals of OpenRandomItem.
Routine MarketController::StartRandomAnimation(std::vector<int> closedItems, int selected,
                                               std::string category) {
  const bool secondPage = category.back() == '2';
  // Strips the page digit to recover the category. The result is used unchecked, so the name must
  // be built as OpenRandomItem does.
  const PagedCategory* kind = FindPagedCategory(
      secondPage || category.back() == '1' ? category.substr(0, category.size() - 1) : category);
  const Ref<Object> page = this->*kind->pages[secondPage ? 1 : 0];
  auto slotButton = [&page](int slot) {
    return page && slot < page->childCount() ? page->child(slot) : nullptr;
  };
  // With a single closed slot there is no suspense to build, so the reveal comes at once.
  // Otherwise the seven flashes cycle in order: slots 1, 3, 4 light as 1, 3, 4, 1, 3, 4, 1,
  // whichever slot has won.
  if (closedItems.size() >= 2) {
    for (int i = 0; i < kFlashes; ++i) {
      Object* button = slotButton(closedItems[static_cast<size_t>(i) % closedItems.size()]);
      Tint(button, kFlashColor);
      co_await WaitSeconds(kFlashSeconds);
      Tint(button, {1, 1, 1, 1});
      VibratePop(world());
    }
  }
  Object* won = slotButton(selected);
  Tint(won, kFlashColor);
  co_await WaitSeconds(kRevealSeconds);
  Tint(won, {1, 1, 1, 1});
  if (won && won->childCount() > 0) won->child(0)->SetActive(false);

  const int item = selected + (secondPage ? itemPerPage : 0);
  // Set before the redraw and the selection below, so both already work with the new item.
  this->*kind->selectedOwned = item;
  (this->*kind->shown)[static_cast<size_t>(item)] = true;
  SetScreen();
  (this->*kind->select)(item);
  // Must be cleared before CommitQueuedUnlock, whose loop does not run while an unlock is in
  // progress. A queued draw then disables the close button again.
  isRandomWorking = false;
  SetInteractable(closeMarketButton, true);
  CommitQueuedUnlock();
}

// Starting a draw sets isRandomWorking and ends the loop; the rest waits for that routine's end.
// An entry with nothing left to draw starts nothing, and the loop moves on to the next.
void MarketController::CommitQueuedUnlock() {
  while (!queuedUnlocks_.empty() && !isRandomWorking) {
    // Copied, because erasing the front entry would leave a reference dangling.
    const std::string next = queuedUnlocks_.front();
    queuedUnlocks_.erase(queuedUnlocks_.begin());
    OpenRandomItem(next);
  }
}

// ---- Videos ----

void MarketController::RequestShopVideo(const std::string& kind) {
  // A video that could not pay out now is never shown.
  if (isRandomWorking) return;
  shopRewardType = kind;
  AdController::ShowRewarded({.rewardType = std::string(RewardReceiver::kShopReward),
                              .shopRewardType = shopRewardType,
                              .receiver = &object()});
}

// A full page asks for no video, since it would have nothing to give.
void MarketController::WatchVideoToBuyRandom(const std::string& category) {
  if (ClosedSlots(category).empty()) return;
  RequestShopVideo(category);
}

void MarketController::WatchVideoToBuySneakers() {
  WatchVideoToBuyRandom("Sneaker");
}

void MarketController::WatchVideoToBuyPlayer() {
  RequestShopVideo("Player");
}

void MarketController::WatchVideoToEarnCoin() {
  RequestShopVideo("Coin");
}

void MarketController::RewardAnswered(const RewardRequest& request, bool completed) {
  // Taken from the request itself, so the answer is matched to what that video was for even if the
  // field has changed since.
  shopRewardType = request.shopRewardType;
  GiveReward(completed);
}

// A player answer redraws the page whether or not the video was completed, an unfinished coin
// video changes nothing, and any other type must name a random-unlock category or it is ignored.
void MarketController::GiveReward(bool completed) {
  const std::string type = shopRewardType;
  if (type == "Player") {
    if (completed) OpenPlayerReward();
    SetScreen();
    SelectPlayer(lastSelectedPlayer);
    return;
  }
  if (type == "Coin") {
    if (!completed) return;
    AnalyticsOf(world()).ShopUnlock(Level(world()), "Coin");
    EarnCoin();
    return;
  }
  const PagedCategory* kind = FindPagedCategory(type);
  if (!kind) return;
  if (completed) AnalyticsOf(world()).ShopUnlock(Level(world()), type);
  // The worn item is selected again first, so that the draw's saved selection stands.
  SetScreen();
  (this->*kind->select)(this->*kind->selectedOwned);
  if (!completed) return;
  OpenRandomItem(type);
  VibratePop(world());
}

// Counts one more video for the last tapped player and unlocks him at the target. With a target of
// 3, the second video only saves and shows 2/3, and the third unlocks and selects him.
void MarketController::OpenPlayerReward() {
  ProgressStore& progress = Progress(world());
  std::vector<int> counts = progress.GetNumberList(keys::kTotalVideosWatchedPlayers);
  // A saved list may be shorter than the catalogue; missing players start at zero and a longer
  // list is never cut.
  counts.resize(std::max(counts.size(), static_cast<size_t>(keys::kPlayers.itemCount)), 0);
  const int player = lastSelectedPlayer;
  const int count = ++counts[static_cast<size_t>(player)];
  totalVideosWatchedPlayers = counts;
  progress.SetNumberList(keys::kTotalVideosWatchedPlayers, counts);
  // Players 0 to 11, 12 to 23 and 24 upwards each have their own group's video button, so player
  // 15 updates the All Star one.
  const Ref<Object>& video = player < 12   ? playerVideoButton
                             : player < 24 ? allStarVideoButton
                                           : epicVideoButton;
  if (video && video->childCount() > 0)
    SetLabel(video->child(0), std::to_string(count) + "/" + std::to_string(numberOfVideosToWatch));
  const PreviewController* stage = preview();
  AnalyticsOf(world()).RewardShop(Level(world()), "Player",
                                  stage ? stage->GetPlayerTemplateName(player) : "");
  if (count < numberOfVideosToWatch) return;
  playerOwn[static_cast<size_t>(player)] = true;
  SetShown(video, false);
  lastSelectedOwnedPlayer = player;
  VibratePop(world());
  ProgressStore::SaveBatch batch(progress);
  progress.SetFlagList(keys::kPlayers.ownedKey, playerOwn);
  progress.SetInt(keys::kPlayers.selectedKey, player);
  SetPlayerArrays();
}

void MarketController::EarnCoin() {
  VibratePop(world());
  ProgressStore& progress = Progress(world());
  // Adds to the saved balance rather than to totalMoney, so the result rests on what is stored:
  // 120 saved plus 50 earned gives 170.
  totalMoney = progress.GetInt(coinKey) + marketCoinEarnAmount;
  progress.SetInt(coinKey, totalMoney);
  StartRoutine(ShowGems());
  SetScreen();
}

// Decoration only: EarnCoin has already saved the coins, so leaving early for want of a button,
// label or gem template loses nothing.
Routine MarketController::ShowGems() {
  if (!earnCoinButton || !moneyLabel || !gemImage.build) co_return;
  const Vec3 start = earnCoinButton->transform().position();
  Object* parent = object().parent();
  for (int i = 0; i < kGems; ++i) {
    Object& gem = world().Instantiate(gemImage, start, Quat(1, 0, 0, 0), parent);
    gem.transform().SetLocalScale(Vec3(kGemScale));
    // The reference is tested on landing, since the gem may have been destroyed during its flight.
    // The callback holds the world, not the controller.
    Ref<Object> flying = &gem;
    const World* w = &world();
    tween::Move(gem, moneyLabel->transform().position(), kGemFlightSeconds).OnComplete([flying, w] {
      if (LevelScreens* screens = FindLevelScreens(*w)) screens->VibratePeek();
      if (flying) flying->Destroy();
    });
    co_await WaitSeconds(kGemIntervalSeconds);
  }
}

}  // namespace rg
