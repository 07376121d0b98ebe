/*
 * Runs the shop screen: it loads what the player owns and has been shown, draws the item pages,
 * handles the choice of an item and hands the stored choices to the match. RefreshPage is the full
 * reload; it fills the members from the progress store and the remote values before SetScreen
 * draws from them. Drawing follows the kPageSets table and selection follows kPagedCategories,
 * both through member pointers, so one routine serves several categories, while players have their
 * own page table and SelectPlayer. Choosing an owned item stores it at once, and closing reads the
 * choices back from the store.
 */
#include "shop/MarketController.h"

#include <algorithm>

#include "engine/core/Inspector.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/GameController.h"
#include "match/PlayerController.h"
#include "opponents/BallController.h"
#include "shop/MarketTables.h"
#include "shop/PreviewController.h"
#include "state/RemoteVariables.h"
#include "state/StoreAccess.h"

namespace rg {

namespace {

constexpr Color kWhite{1, 1, 1, 1};

// A stored flag list as long as the catalogue. A record read back shorter (a corrupt one reads
// as empty) is padded with locked items, the default item owned and shown, and written back
// whole, so that nothing indexes past its end and the store heals.
std::vector<bool> ReadFlags(ProgressStore& progress, std::string_view key, int size) {
  std::vector<bool> flags = progress.GetFlagList(key);
  // A list longer than the catalogue is kept whole; only a shorter one is repaired.
  if (static_cast<int>(flags.size()) >= size) return flags;
  flags.resize(static_cast<size_t>(size), false);
  flags[0] = true;
  progress.SetFlagList(key, flags);
  return flags;
}

// The same repair as ReadFlags for counters: a short list is filled up with zeros and written
// back. SelectPlayer indexes the result without a check of its own and relies on this length.
std::vector<int> ReadCounts(ProgressStore& progress, std::string_view key, int size) {
  std::vector<int> counts = progress.GetNumberList(key);
  if (static_cast<int>(counts.size()) >= size) return counts;
  counts.resize(static_cast<size_t>(size), 0);
  progress.SetNumberList(key, counts);
  return counts;
}

// A stored selection outside the catalogue is the default item in memory; the key is left alone.
int ReadSelection(const ProgressStore& progress, const keys::CosmeticCategory& category) {
  const int item = progress.GetInt(category.selectedKey);
  return item >= 0 && item < category.itemCount ? item : 0;
}

// An index outside the list reads as false, which callers take as not owned or not shown.
bool At(const std::vector<bool>& flags, int index) {
  return index >= 0 && index < static_cast<int>(flags.size()) && flags[static_cast<size_t>(index)];
}

// An index outside the list gives no sprite, so a short sprite list cannot be read past its end.
ui::SpriteRef SpriteAt(const std::vector<ui::SpriteRef>& sprites, int index) {
  return index >= 0 && index < static_cast<int>(sprites.size())
             ? sprites[static_cast<size_t>(index)]
             : nullptr;
}

// Null when the page is not set or has fewer children than the slot asks for. Callers skip such a
// slot, so a partly filled page is fine. The slot must not be negative.
Object* ItemButton(const Ref<Object>& page, int slot) {
  return page && slot < page->childCount() ? page->child(slot) : nullptr;
}

void SetSprite(Object* button, const ui::SpriteRef& sprite) {
  if (!button) return;
  if (auto* image = button->GetComponent<ui::Image>()) image->sprite = sprite;
}

}  // namespace

void MarketController::Describe(Inspector& inspector) {
  inspector.Field("openPanelNumber", openPanelNumber);
  inspector.Field("comeFromMarketButton", comeFromMarketButton);
  inspector.Field("totalMoney", totalMoney);
  inspector.Field("isRandomWorking", isRandomWorking);
  inspector.Field("shopRewardType", shopRewardType);
  inspector.Field("currentBallPage", currentBallPage);
  inspector.Field("currentHatPage", currentHatPage);
  inspector.Field("currentBagPage", currentBagPage);
  inspector.Field("currentSleevePage", currentSleevePage);
  inspector.Operation("RefreshPage", [this] { RefreshPage(); });
  inspector.Operation("ChangeMainTab", [this](const Json& args) {
    return ChangeMainTab(args.value("tabCode", 0)), Json();
  });
  inspector.Operation("ChangeTab", [this](const Json& args) {
    return ChangeTab(args.value("tabCode", 1)), Json();
  });
}

void MarketController::OnEnable() {
  // The camera found here is kept in marketCamera, which SaveAllChangesBeforeClosingMarket
  // switches off again.
  if (Object* cameraObject = world().FindWithTag(kCameraTag)) {
    marketCamera = cameraObject->GetComponent<Camera>();
    if (marketCamera) marketCamera->SetEnabled(true);
  }
  RefreshPage();
}

void MarketController::OnStart() {
  RefreshPage();
}

PreviewController* MarketController::preview() const {
  return object().GetComponent<PreviewController>();
}

// ---- Refreshing and loading ----

void MarketController::RefreshPage() {
  // The sneaker buttons are found by position: the second child of the tab, then up to three first
  // children down. The walk stops early at an object without children, so changing this hierarchy
  // changes which object is taken as the page.
  if (sneakerTab && sneakerTab->childCount() > 1) {
    Object* page = sneakerTab->child(1);
    for (int depth = 0; depth < 3 && page && page->childCount() > 0; ++depth) page = page->child(0);
    sneakerButtonsParent = page;
  }
  // The reverse walk, three parents up from a button page to the object that holds it. It gives
  // null when the page is not set or the hierarchy is shallower.
  auto greatGrandparent = [](const Ref<Object>& buttons) -> Object* {
    Object* o = buttons.get();
    for (int i = 0; i < 3 && o; ++i) o = o->parent();
    return o;
  };
  starPageParent = greatGrandparent(playerButtonsParent);
  epicPageParent = greatGrandparent(epicButtonsParent);
  allStarPageParent = greatGrandparent(allStarButtonsParent);
  sleevePagesParent = greatGrandparent(sleeveButtonsParent1);
  hatPageParent = greatGrandparent(hatButtonsParent1);
  bagPageParent = greatGrandparent(bagButtonsParent1);
  ballPageParent = greatGrandparent(ballButtonsParent1);
  if (auto* rect = ballButton ? ui::RectTransform::Of(*ballButton) : nullptr)
    currentYPosition = rect->anchoredPosition().y;

  // An unlock cut short by a refresh is already saved; only its flashing stops.
  StopRoutine(randomRoutine_);
  // Stopping the routine skips the rest of its body, so the flag and the close button are put back
  // here; otherwise the close button could stay disabled.
  isRandomWorking = false;
  if (auto* close = closeMarketButton ? closeMarketButton->GetComponent<ui::Button>() : nullptr)
    close->interactable = true;

  // The order matters: SetScreen compares the watched videos just loaded with the remote number to
  // watch, and draws the prices and locked items by the remote values. The tab is chosen last,
  // over pages that are already drawn.
  GetProgressStore();
  SetRemoteVariables();
  SetScreen();
  ChangeMainTab(openPanelNumber);
}

void MarketController::GetProgressStore() {
  ProgressStore& progress = Progress(world());
  // Lives until the method returns, so the repairs written by ReadFlags and ReadCounts and the
  // lists saved by DoubleCheckShownArrays all fall within this batch.
  ProgressStore::SaveBatch batch(progress);
  totalMoney = progress.GetInt(coinKey);
  playerOwn = ReadFlags(progress, keys::kPlayers.ownedKey, keys::kPlayers.itemCount);
  sneakerOwn = ReadFlags(progress, keys::kSneakers.ownedKey, keys::kSneakers.itemCount);
  ballOwn = ReadFlags(progress, keys::kBalls.ownedKey, keys::kBalls.itemCount);
  hatOwn = ReadFlags(progress, keys::kHats.ownedKey, keys::kHats.itemCount);
  bagOwn = ReadFlags(progress, keys::kBags.ownedKey, keys::kBags.itemCount);
  sleeveOwn = ReadFlags(progress, keys::kSleeves.ownedKey, keys::kSleeves.itemCount);
  snekarShown = ReadFlags(progress, keys::kSneakers.shownKey, keys::kSneakers.itemCount);
  playerShown = ReadFlags(progress, keys::kPlayers.shownKey, keys::kPlayers.itemCount);
  sleeveShown = ReadFlags(progress, keys::kSleeves.shownKey, keys::kSleeves.itemCount);
  hatShown = ReadFlags(progress, keys::kHats.shownKey, keys::kHats.itemCount);
  bagShown = ReadFlags(progress, keys::kBags.shownKey, keys::kBags.itemCount);
  ballShown = ReadFlags(progress, keys::kBalls.shownKey, keys::kBalls.itemCount);
  lastSelectedOwnedBall = ReadSelection(progress, keys::kBalls);
  lastSelectedOwnedSneaker = ReadSelection(progress, keys::kSneakers);
  lastSelectedOwnedPlayer = ReadSelection(progress, keys::kPlayers);
  lastSelectedOwnedHat = ReadSelection(progress, keys::kHats);
  lastSelectedOwnedSleeve = ReadSelection(progress, keys::kSleeves);
  lastSelectedOwnedBag = ReadSelection(progress, keys::kBags);
  totalVideosWatchedPlayers =
      ReadCounts(progress, keys::kTotalVideosWatchedPlayers, keys::kPlayers.itemCount);
  // Both calls need the lists read above: the first corrects the shown flags, the second cuts the
  // all-star and epic parts out of the player lists.
  DoubleCheckShownArrays();
  SetPlayerArrays();
}

// Keeps the rule that an owned ball or sneaker is also shown. Without it such an item would be
// drawn with its button disabled, as DrawPageSet goes by the shown flag. Both lists are written
// back even when nothing changed.
void MarketController::DoubleCheckShownArrays() {
  for (size_t i = 0; i < ballOwn.size() && i < ballShown.size(); ++i)
    if (ballOwn[i]) ballShown[i] = true;
  for (size_t i = 0; i < sneakerOwn.size() && i < snekarShown.size(); ++i)
    if (sneakerOwn[i]) snekarShown[i] = true;
  ProgressStore& progress = Progress(world());
  ProgressStore::SaveBatch batch(progress);
  progress.SetFlagList(keys::kSneakers.shownKey, snekarShown);
  progress.SetFlagList(keys::kBalls.shownKey, ballShown);
}

// Gives the all-star and epic pages lists of their own, counted from zero. Players 12 to 23 become
// all-star entries 0 to 11 and players 24 to 29 become epic entries 0 to 5, so player 26 is epic
// entry 2. These are copies: after a change to playerOwn or playerShown this has to run again, or
// the two groups draw old flags.
void MarketController::SetPlayerArrays() {
  auto copy = [this](int first, int count, std::vector<ui::SpriteRef>& normals,
                     std::vector<bool>& shown, std::vector<bool>& own) {
    // Filled to full length first, so an entry the player lists lack stays without a sprite, not
    // shown and not owned.
    normals.assign(static_cast<size_t>(count), nullptr);
    shown.assign(static_cast<size_t>(count), false);
    own.assign(static_cast<size_t>(count), false);
    for (int j = 0; j < count; ++j) {
      normals[static_cast<size_t>(j)] = SpriteAt(playerImages, first + j);
      shown[static_cast<size_t>(j)] = At(playerShown, first + j);
      own[static_cast<size_t>(j)] = At(playerOwn, first + j);
    }
  };
  copy(12, 12, allStarNormals, allStarShown, allStarOwn);
  copy(24, 6, epicNormals, epicShown, epicOwn);
}

void MarketController::SetRemoteVariables() {
  const RemoteValues& remote = RemoteVariables::values();
  numberOfVideosToWatch = remote.numberOfVideosToWatchForItems;
  ballPrice = remote.ballPrice;
  accessoryPrice = remote.accessoryPrice;
  showLockedBallItems = remote.showLockedBallItems;
  marketCoinEarnAmount = remote.marketCoinEarnAmount;
}

// ---- Drawing ----

void MarketController::SetScreen() {
  // A player whose videos have all been watched counts as owned, in memory only; the store is not
  // written here. With 3 videos to watch, a count of 3 or more unlocks. Because the number is
  // remote, this is worked out again at each drawing.
  for (size_t i = 0; i < totalVideosWatchedPlayers.size() && i < playerOwn.size(); ++i)
    if (totalVideosWatchedPlayers[i] >= numberOfVideosToWatch) playerOwn[i] = true;
  // Repeated after GetProgressStore because the loop above may have added owned players.
  SetPlayerArrays();
  if (showLockedBallItems)
    DisplayShownItems();
  else
    DontDisplayShownItems();
  SetShown(playerVideoButton, false);
  // Comes after the pages are drawn, since DrawPageSet puts the normal sprite on every button and
  // would wipe the marks.
  MarkSelectedImage();
  SetLabel(moneyLabel, std::to_string(totalMoney));
  SetLabel(ballPriceLabel, std::to_string(ballPrice));
  for (const Ref<Object>* label :
       {&sleevePriceLabel, &hatPriceLabel, &bagPriceLabel, &sneakerPriceLabel})
    SetLabel(*label, std::to_string(accessoryPrice));
  if (earnCoinButton && earnCoinButton->childCount() > 0)
    SetLabel(earnCoinButton->child(0), "+" + std::to_string(marketCoinEarnAmount));
}

void MarketController::DisplayShownItems() {
  for (const PageSet& set : kPageSets) DrawPageSet(set, true);
}

void MarketController::DontDisplayShownItems() {
  for (const PageSet& set : kPageSets) DrawPageSet(set, false);
}

// Any name other than "Epic" draws the first set of the table, so the order of kPageSets matters
// here.
void MarketController::SetShownItems(const std::string& itemName, bool display) {
  DrawPageSet(kPageSets[itemName == "Epic" ? 1 : 0], display);
}

// Looks for a set of two pages with this name; an unknown name, or that of a single-page set,
// falls back to the third set.
void MarketController::SetTwoTabShownItems(const std::string& category, bool display) {
  for (const PageSet& set : kPageSets)
    if (set.pageCount() == 2 && category == set.name) return DrawPageSet(set, display);
  DrawPageSet(kPageSets[2], display);
}

// Draws a set from its flags. An item not yet shown cannot be pressed, and its picture is the
// question mark unless display asks for locked items to be visible. The loop covers itemCount
// slots on each page, and slots without a button are skipped.
void MarketController::DrawPageSet(const PageSet& set, bool display) {
  for (int page = 0; page < set.pageCount(); ++page) {
    for (int slot = 0; slot < itemCount; ++slot) {
      Object* button = ItemButton(this->*set.pages[static_cast<size_t>(page)], slot);
      if (!button) continue;
      // The entry within the set, counted across its pages: with six items per page, slot 2 of the
      // second page is entry 8.
      const int e = slot + page * itemPerPage;
      const bool shown = At(this->*set.shown, e);
      if (auto* tap = button->GetComponent<ui::Button>()) tap->interactable = shown;
      auto* image = button->GetComponent<ui::Image>();
      if (image) {
        image->sprite = shown || display ? SpriteAt(this->*set.normals, e) : questionMark;
        image->color = kWhite;
      }
      // The button's first child is visible only on an item that is shown but not yet owned.
      if (button->childCount() > 0) button->child(0)->SetActive(shown && !At(this->*set.own, e));
    }
  }
}

void MarketController::ClearSelectedImages() {
  for (const PageSet& set : kPageSets) ClearPageSet(set);
}

void MarketController::ClearSelected(const std::string& clearTab) {
  ClearPageSet(kPageSets[clearTab == "Epic" ? 1 : 0]);
}

void MarketController::ClearSelectedTwoPage(const std::string& category) {
  for (const PageSet& set : kPageSets)
    if (set.pageCount() == 2 && category == set.name) return ClearPageSet(set);
  ClearPageSet(kPageSets[2]);
}

// Puts back the unselected picture, hiding items not yet shown in the same way as DrawPageSet, but
// leaves the buttons' press state and children alone.
void MarketController::ClearPageSet(const PageSet& set) {
  for (int page = 0; page < set.pageCount(); ++page)
    for (int slot = 0; slot < itemCount; ++slot) {
      const int e = slot + page * itemPerPage;
      const bool visible = showLockedBallItems || At(this->*set.shown, e);
      SetSprite(ItemButton(this->*set.pages[static_cast<size_t>(page)], slot),
                visible ? SpriteAt(this->*set.normals, e) : questionMark);
    }
}

// The item is a number in the whole category, while the pages count from the set's first item. For
// a set starting at 12 with six items per page, item 20 is entry 8: second page, slot 2. The
// active sprites are indexed by the whole number, not by the entry.
void MarketController::MarkItem(const PageSet& set, int item) {
  const int e = item - set.firstItem;
  // An item of another group is ignored. Sets that share one selection, as the player groups can,
  // may thus all be asked, and only the one holding the item marks it.
  if (e < 0 || e >= set.pageCount() * itemPerPage) return;
  SetSprite(ItemButton(this->*set.pages[static_cast<size_t>(e / itemPerPage)], e % itemPerPage),
            SpriteAt(this->*set.actives, item));
}

void MarketController::MarkSelectedImage() {
  for (const PageSet& set : kPageSets) MarkItem(set, this->*set.selectedOwned);
}

void MarketController::SetLabel(const Ref<Object>& holder, const std::string& text) const {
  if (!holder) return;
  if (auto* label = holder->GetComponent<ui::Text>()) label->text = text;
}

// ---- Selection ----

const MarketController::PagedCategory* MarketController::FindPagedCategory(
    const std::string& text) {
  for (const PagedCategory& kind : kPagedCategories)
    if (text == kind.text) return &kind;
  return nullptr;
}

// Offers the buy button while the open page still has an item the player does not own. On the
// second page of six, that looks at items 6 to 11. An index past the end of the owned list counts
// as not owned.
void MarketController::ShowBuyButtonForPage(const PagedCategory& kind) {
  const int page = kind.currentPage ? this->*kind.currentPage : 0;
  bool anyClosed = false;
  // A single-page category offers its buy button over all its items.
  const int first = kind.currentPage ? page * itemPerPage : 0;
  const int count = kind.currentPage ? itemPerPage : kind.keys->itemCount;
  for (int i = first; i < first + count; ++i) anyClosed |= !At(this->*kind.own, i);
  Ref<Object>& buy = this->*kind.buyButton;
  SetShown(buy, false);
  if (anyClosed) SetShown(buy, true);
}

// The shared path of the Select methods below. An owned item becomes the stored selection; one not
// owned is only highlighted, with the buy button on offer, and the stored selection stays. A code
// outside the catalogue changes nothing.
void MarketController::SelectPagedItem(const PagedCategory& kind, int code) {
  if (code < 0 || code >= kind.keys->itemCount) return;
  this->*kind.lastSelected = code;
  // Resets the pictures of every set, not just this category's, so it has to come before the new
  // highlight is set.
  ClearSelectedImages();
  const int page = code / itemPerPage;
  // Categories with a current page remember the slot within the page, the others the whole code:
  // with six per page, code 8 is kept as 2 in the first case and as 8 in the second.
  if (kind.currentPage) this->*kind.lastSelected = code % itemPerPage;
  Object* button =
      ItemButton(this->*kind.pages[static_cast<size_t>(std::min(page, 1))], code % itemPerPage);
  if (At(this->*kind.own, code)) {
    // Goes by the page now open, not by the page of the chosen code, so the category's current
    // page has to be up to date before a selection.
    ShowBuyButtonForPage(kind);
    this->*kind.selectedOwned = code;
    SetSprite(button, SpriteAt(this->*kind.actives, code));
    ProgressStore& progress = Progress(world());
    progress.SetInt(kind.keys->selectedKey, code);
  } else {
    SetShown(this->*kind.buyButton, true);
    SetSprite(button, SpriteAt(this->*kind.actives, code));
  }
  PreviewController* stage = preview();
  if (!stage) return;
  // The category is recognised by its select method. Hats, bags, sleeves and sneakers are
  // previewed even when not owned, on the last owned player chosen; the ball preview gets the last
  // owned ball, so a locked ball does not appear there.
  if (kind.select == &MC::SelectBall) stage->ChangeBallPreview(lastSelectedOwnedBall);
  if (kind.select == &MC::SelectHat) stage->ChangeHatPreview(code, lastSelectedOwnedPlayer);
  if (kind.select == &MC::SelectBag) stage->ChangeBagPreview(code, lastSelectedOwnedPlayer);
  if (kind.select == &MC::SelectSleeve) stage->ChangeSleevePreview(code, lastSelectedOwnedPlayer);
  if (kind.select == &MC::SelectSneakers)
    stage->ChangeSneakerPreview(code, lastSelectedOwnedPlayer);
}

void MarketController::SelectBall(int ballCode) {
  // This index and those in the methods below rely on the order of kPagedCategories; reordering
  // that table would make a method act on another category.
  SelectPagedItem(kPagedCategories[0], ballCode);
}

void MarketController::SelectHat(int hatCode) {
  SelectPagedItem(kPagedCategories[1], hatCode);
}

void MarketController::SelectBag(int bagCode) {
  SelectPagedItem(kPagedCategories[2], bagCode);
}

void MarketController::SelectSleeve(int sleeveCode) {
  SelectPagedItem(kPagedCategories[3], sleeveCode);
}

void MarketController::SelectSneakers(int sneakerCode) {
  SelectPagedItem(kPagedCategories[4], sneakerCode);
}

namespace {

// The player groups' pages and video buttons, by multiples of six players.
struct PlayerPage {
  Ref<Object> MarketController::*page;
  Ref<Object> MarketController::*videoButton;
};
// Indexed by the player's code divided by itemPerPage, so the rows must follow the order of the
// codes and cover the whole catalogue. With six per page, player 14 is on the third row, slot 2,
// and player 27 on the fifth, slot 3.
constexpr PlayerPage kPlayerPages[] = {
    {&MC::playerButtonsParent, &MC::playerVideoButton},
    {&MC::playerButtonsParent2, &MC::playerVideoButton},
    {&MC::allStarButtonsParent, &MC::allStarVideoButton},
    {&MC::allStarButtonsParent2, &MC::allStarVideoButton},
    {&MC::epicButtonsParent, &MC::epicVideoButton},
};

}  // namespace

// The counterpart of SelectPagedItem for players, who are unlocked by watching videos instead of
// being bought. A player not owned is highlighted and previewed with the video button on offer,
// but neither the stored selection nor lastSelectedOwnedPlayer changes.
void MarketController::SelectPlayer(int playerCode) {
  if (playerCode < 0 || playerCode >= keys::kPlayers.itemCount) return;
  lastSelectedPlayer = playerCode;
  ClearSelectedImages();
  const PlayerPage& where = kPlayerPages[playerCode / itemPerPage];
  Object* button = ItemButton(this->*where.page, playerCode % itemPerPage);
  Ref<Object>& video = this->*where.videoButton;
  SetSprite(button, SpriteAt(activePlayerImages, playerCode));
  if (!At(playerOwn, playerCode)) {
    SetShown(video, true);
    // Shows the progress as watched over needed, for example 1/3 after one of three videos.
    if (video && video->childCount() > 0)
      SetLabel(video->child(0),
               std::to_string(totalVideosWatchedPlayers[static_cast<size_t>(playerCode)]) + "/" +
                   std::to_string(numberOfVideosToWatch));
  } else {
    SetShown(video, false);
    lastSelectedOwnedPlayer = playerCode;
    Progress(world()).SetInt(keys::kPlayers.selectedKey, playerCode);
  }
  if (PreviewController* stage = preview())
    stage->ChangePlayerPreview(playerCode, lastSelectedOwnedSneaker);
}

// ---- Closing ----

void MarketController::SaveAllChangesBeforeClosingMarket() {
  // The choices come from the store rather than from the members, so an item that was only tried
  // on and is not owned does not reach the match.
  const ProgressStore& progress = Progress(world());
  const int ball = ReadSelection(progress, keys::kBalls);
  for (Object* ballObject : world().FindAllWithTag(BallController::kTag))
    if (auto* controller = ballObject->GetComponent<BallController>())
      controller->ChangeBalls(ball);
  Object* controllerObject = world().FindWithTag(GameController::kTag);
  if (auto* level = controllerObject ? controllerObject->GetComponent<GameController>() : nullptr) {
    level->SelectPlayer(ReadSelection(progress, keys::kPlayers));
    // Asked for after SelectPlayer, so the shoes, sleeve, bag and hat go to the controller the
    // level holds once the player has been chosen.
    if (PlayerController* defender = level->playerController()) {
      defender->ChangeShoes(ReadSelection(progress, keys::kSneakers));
      defender->ChangeSleeve(ReadSelection(progress, keys::kSleeves));
      defender->ChangeBag(ReadSelection(progress, keys::kBags));
      defender->ChangeHat(ReadSelection(progress, keys::kHats));
    }
  }
  if (marketCamera) marketCamera->SetEnabled(false);
}

}  // namespace rg
