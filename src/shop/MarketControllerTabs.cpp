// Tab and page navigation of the shop: main tabs on the side buttons, page sets inside them,
// and the page dots the page scroller lights.
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shop/MarketController.h"
#include "shop/MarketTables.h"
#include "shop/PreviewController.h"

namespace rg {

namespace {

// Switches the shop between its main tabs, the page sets inside them and the two pages of a set.
// Everything is table driven: a main tab code picks a row that names a page set, and that set's
// row names the panels to show, the button to raise and the buy button to offer. ChangeMainTab
// lays out the side buttons and ends in ChangeTab, which can also be called alone to switch sets
// within the open tab. ChangePageIcon then records the page in view in the category's page field,
// which the random unlocks read to decide which items they may draw.
constexpr float kSideButtonX = -70;
constexpr float kActiveSideButtonX = -90;
constexpr float kSideButtonSpacing = 175;
// How far the button of the open page set stands above the others.
constexpr float kRaisedPageSetButton = 9;

// Gives null for an unset reference, so callers test the result once instead of testing the object
// and its rect separately.
ui::RectTransform* RectOf(const Ref<Object>& object) {
  return object ? ui::RectTransform::Of(*object) : nullptr;
}

// Position and sprite are applied independently: a button without an image still moves, and an
// unset one is skipped.
void SetSideButton(const Ref<Object>& button, float x, float y, const ui::SpriteRef& sprite) {
  if (!button) return;
  if (auto* rect = RectOf(button)) rect->SetAnchoredPosition({x, y});
  if (auto* image = button->GetComponent<ui::Image>()) image->sprite = sprite;
}

// Only the height changes. The x is read back from the rect, so each button keeps the column it
// was given in the scene.
void PlacePageSetButton(const Ref<Object>& button, float y, Color tint) {
  if (auto* rect = RectOf(button)) rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
  if (auto* image = button ? button->GetComponent<ui::Image>() : nullptr) image->color = tint;
}

// One main tab: its content, side button with sprites, and what opening it does.
struct MainTab {
  // Members are stored as pointers to members, so one constant table serves the controller and is
  // resolved with this->* when a tab opens.
  Ref<Object> MarketController::*tab;
  Ref<Object> MarketController::*sideButton;
  ui::SpriteRef MarketController::*normal;
  ui::SpriteRef MarketController::*active;
  int row;  // of the side button, from the top
  // Handed to ChangeTab, so it has to be a code found in kPageSetPanels; with an unknown one
  // ChangeTab returns early and the previous set's panels stay as they were.
  int pageSet;
};

// The index is the tab code. The first four rows must stay one per side button, because
// ChangeMainTab resets the side buttons from exactly those. Rows 4 and 5 are further ways into
// tabThree: code 2 opens it on set 12, code 4 on set 11 and code 5 on set 13, all with the same
// side button in row 2.
constexpr MainTab kMainTabs[] = {
    {&MC::tabOne, &MC::playerSideButton, &MC::sidePlayer, &MC::sideActivePlayer, 0, 1},
    {&MC::tabTwo, &MC::sneakerSideButton, &MC::sideSneaker, &MC::sideActiveSneaker, 1, 2},
    {&MC::tabThree, &MC::accesoriesSideButton, &MC::sideAccessories, &MC::sideActiveAccessories, 2,
     12},
    {&MC::tabFour, &MC::ballSideButton, &MC::sideBall, &MC::sideActiveBall, 3, 3},
    {&MC::tabThree, &MC::accesoriesSideButton, &MC::sideAccessories, &MC::sideActiveAccessories, 2,
     11},
    {&MC::tabThree, &MC::accesoriesSideButton, &MC::sideAccessories, &MC::sideActiveAccessories, 2,
     13},
};

// What a page set shows, which of its buttons stands raised and which category's buy button
// follows its page in view.
struct PageSetPanels {
  // The code ChangeTab is called with; it is looked up by value, so the order of the rows does not
  // matter.
  int code;
  std::vector<Ref<Object> MarketController::*> panels;
  Ref<Object> MarketController::*raised;
  const char* category;  // of the buy button; none for the players
};

// A category named here must be one FindPagedCategory knows, since ChangeTab dereferences the
// result unchecked. Sets without a raised button leave all six page-set buttons level and in the
// closed tint.
const PageSetPanels kPageSetPanels[] = {
    {1,
     {&MC::playerButtonsParent, &MC::playerButtonsParent2, &MC::starPageParent, &MC::playerTab},
     &MC::starButton,
     nullptr},
    {2, {&MC::sneakerTab}, nullptr, "Sneaker"},
    {3,
     {&MC::ballPageParent, &MC::ballTab, &MC::ballButtonsParent1, &MC::ballButtonsParent2},
     nullptr,
     "Ball"},
    {9,
     {&MC::allStarButtonsParent, &MC::allStarButtonsParent2, &MC::allStarTab,
      &MC::allStarPageParent},
     &MC::allStarButton,
     nullptr},
    {10, {&MC::epicButtonsParent, &MC::epicPageParent, &MC::epicTab}, &MC::epicButton, nullptr},
    {11,
     {&MC::bagPageParent, &MC::bagTab, &MC::bagButtonsParent1, &MC::bagButtonsParent2},
     &MC::bagButton,
     "Bag"},
    {12, {&MC::hatPageParent, &MC::hatTab}, &MC::hatButton, "Hat"},
    {13,
     {&MC::sleeveTab, &MC::sleevePagesParent, &MC::sleeveButtonsParent1, &MC::sleeveButtonsParent2},
     &MC::sleeveButton,
     "Sleeve"},
};

// ChangeTab switches these off before it shows the chosen set's own panels. The three video
// buttons at the end belong to no set's panels, so showing a set does not bring them back by
// itself.
constexpr Ref<Object> MarketController::*kAllPageSetPanels[] = {&MC::sneakerTab,
                                                                &MC::ballTab,
                                                                &MC::playerTab,
                                                                &MC::allStarTab,
                                                                &MC::epicTab,
                                                                &MC::hatTab,
                                                                &MC::bagTab,
                                                                &MC::sleeveTab,
                                                                &MC::ballPageParent,
                                                                &MC::ballButtonsParent1,
                                                                &MC::ballButtonsParent2,
                                                                &MC::bagPageParent,
                                                                &MC::bagButtonsParent1,
                                                                &MC::bagButtonsParent2,
                                                                &MC::playerButtonsParent,
                                                                &MC::playerButtonsParent2,
                                                                &MC::starPageParent,
                                                                &MC::allStarButtonsParent,
                                                                &MC::allStarPageParent,
                                                                &MC::epicPageParent,
                                                                &MC::epicButtonsParent,
                                                                &MC::sleevePagesParent,
                                                                &MC::sleeveButtonsParent1,
                                                                &MC::sleeveButtonsParent2,
                                                                &MC::hatPageParent,
                                                                &MC::playerVideoButton,
                                                                &MC::allStarVideoButton,
                                                                &MC::epicVideoButton};

// All of these are lowered before one is raised, so the previously open set's button needs no
// tracking.
constexpr Ref<Object> MarketController::*kPageSetButtons[] = {
    &MC::hatButton,  &MC::bagButton,  &MC::sleeveButton,
    &MC::starButton, &MC::epicButton, &MC::allStarButton};

// The page sets whose page dots the scroller drives, in the order they are asked.
struct PagedTab {
  Ref<Object> MarketController::*tab;
  Ref<Object> MarketController::*dots;
  const char* category;  // the page field's category; none for the All Star group
};

// Order matters, because ChangePageIcon acts on the first shown tab and stops. Each category named
// here needs a page field, as ChangePageIcon writes through it without a check.
constexpr PagedTab kPagedTabs[] = {
    {&MC::playerTab, &MC::playerPaginationIcon, nullptr},
    {&MC::sleeveTab, &MC::sleevePaginationIcon, "Sleeve"},
    {&MC::ballTab, &MC::ballPaginationIcon, "Ball"},
    {&MC::hatTab, &MC::hatPaginationIcon, "Hat"},
    {&MC::bagTab, &MC::bagPaginationIcon, "Bag"},
    {&MC::allStarTab, &MC::allStarPaginationIcon, nullptr},
};

}  // namespace

// Opens a main tab from any state: it hides the four tabs, returns every side button to its
// resting look, then brings out the chosen one. A code outside the table falls back to tab 0.
void MarketController::ChangeMainTab(int tabCode) {
  if (tabCode < 0 || tabCode >= static_cast<int>(std::size(kMainTabs))) tabCode = 0;
  for (const Ref<Object>* tab : {&tabOne, &tabTwo, &tabThree, &tabFour}) SetShown(*tab, false);
  // The player button's current height is the anchor for the column. Being row 0, it is written
  // back at the same height, so repeated calls do not drift. With the anchor at 300, row 2 lands
  // at 300 - 2 * 175 = -50.
  const ui::RectTransform* top = RectOf(playerSideButton);
  const float y = top ? top->anchoredPosition().y : 0;
  for (int code = 0; code < 4; ++code) {
    const MainTab& side = kMainTabs[code];
    SetSideButton(this->*side.sideButton, kSideButtonX,
                  y - kSideButtonSpacing * static_cast<float>(side.row), this->*side.normal);
  }
  SetShown(earnCoinButton, true);
  const MainTab& open = kMainTabs[tabCode];
  SetShown(this->*open.tab, true);
  SetSideButton(this->*open.sideButton, kActiveSideButtonX,
                y - kSideButtonSpacing * static_cast<float>(open.row), this->*open.active);
  if (tabCode == 0) SetShown(playerTab, true);
  if (tabCode == 1) SetShown(sneakerTab, true);
  if (tabCode == 3) SetShown(ballTab, true);
  // Runs after the tab itself is shown and decides which panels inside it are visible.
  ChangeTab(open.pageSet);
  // The coin video button is offered on every main tab but the first.
  if (tabCode == 0) SetShown(earnCoinButton, false);
}

// Replaces the open page set. The sequence is hide, clear the selection marks, lower the buttons,
// show the new panels, then mark the selection again, so nothing of the previous set carries over.
void MarketController::ChangeTab(int tabCode) {
  const PageSetPanels* set = nullptr;
  for (const PageSetPanels& candidate : kPageSetPanels)
    if (candidate.code == tabCode) set = &candidate;
  // Leaves before anything is hidden, so an unknown code keeps the current set on screen.
  if (!set) return;
  for (auto panel : kAllPageSetPanels) SetShown(this->*panel, false);
  ClearSelectedImages();
  for (auto button : kPageSetButtons)
    PlacePageSetButton(this->*button, currentYPosition, closedPageSetColor);
  // Happens after the loop has put all the buttons at the base height; the open one then stands 9
  // above it, for example at 29 when currentYPosition is 20.
  if (set->raised)
    PlacePageSetButton(this->*set->raised, currentYPosition + kRaisedPageSetButton,
                       openPageSetColor);
  for (auto panel : set->panels) SetShown(this->*panel, true);
  // Every category's buy button goes off first, so at most the open category's one is offered, as
  // ShowBuyButtonForPage decides for its page.
  for (const PagedCategory& kind : kPagedCategories) SetShown(this->*kind.buyButton, false);
  if (set->category) ShowBuyButtonForPage(*FindPagedCategory(set->category));
  MarkSelectedImage();
  // The stage is given the owned selections rather than the last tapped ones, so opening a set
  // does not preview a locked item tapped earlier. Sets 1 and 9 share a case because a single
  // player index runs through both groups.
  if (PreviewController* stage = preview()) {
    switch (tabCode) {
      case 1:
      case 9:
        stage->ChangePlayerPreview(lastSelectedOwnedPlayer, lastSelectedOwnedSneaker);
        break;
      case 2:
        stage->ChangeSneakerPreview(lastSelectedOwnedSneaker, lastSelectedOwnedPlayer);
        break;
      case 3:
        stage->ChangeBallPreview(lastSelectedOwnedBall);
        break;
      case 11:
        stage->ChangeBagPreview(lastSelectedOwnedBag, lastSelectedOwnedPlayer);
        break;
      case 12:
        stage->ChangeHatPreview(lastSelectedOwnedHat, lastSelectedOwnedPlayer);
        break;
      case 13:
        stage->ChangeSleevePreview(lastSelectedOwnedSleeve, lastSelectedOwnedPlayer);
        break;
      default:
        break;  // the Epic group keeps what was shown
    }
  }
  SetShown(playerVideoButton, false);
  MarkSelectedImage();
}

// Only the first shown tab in kPagedTabs reacts. If none of them is shown, as with the sneakers,
// the call changes nothing.
void MarketController::ChangePageIcon(int pageNumber) {
  for (const PagedTab& paged : kPagedTabs) {
    const Ref<Object>& tab = this->*paged.tab;
    if (!IsShown(tab)) continue;
    if (const Ref<Object>& dots = this->*paged.dots; dots && dots->childCount() > 1) {
      dots->child(0)->SetActive(pageNumber == 0);
      dots->child(1)->SetActive(pageNumber != 0);
    }
    if (paged.category) {
      const PagedCategory& kind = *FindPagedCategory(paged.category);
      // Any page number but 0 counts as the second page. ClosedSlots and OpenRandomItem multiply
      // this value by the page size, so it must follow the scroller or a purchase would draw from
      // the page out of view.
      this->*kind.currentPage = pageNumber == 0 ? 0 : 1;
      ShowBuyButtonForPage(kind);
    }
    return;
  }
}

}  // namespace rg
