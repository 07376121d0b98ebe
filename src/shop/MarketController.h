#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Sprite.h"
#include "services/RewardReceiver.h"
#include "state/ProgressKeys.h"

namespace rg {

class Camera;
class PreviewController;

// The shop on the market panel (tag "MarketController"): its working copy of the catalogue
// flags, the item buttons drawn from them, selection, random unlocks, player videos, coin videos
// and tab navigation. It reloads everything from the saved progress on every refresh, and the
// level scene wears the saved selections once the shop closes. The hub reaches it through the
// link the scene builder puts on its object (it opens the shop on `openPanelNumber`).
//
// Page layout relied on: an item button is child k of its page's buttons parent (item
// first + k), with its lock badge as child 0; a page set's scrolling container is the
// great-grandparent of its first buttons parent; the sneaker page is sneakerTab's
// child 1 / 0 / 0 / 0.
class MarketController : public Component, public RewardReceiver {
 public:
  static constexpr std::string_view kTag = "MarketController";
  static constexpr std::string_view kCameraTag = "MarketCamera";
  static constexpr int kItemsPerPage = 6;
  // A won item's button flashes in this colour.
  static constexpr Color kFlashColor{0.6313726f, 1, 0.5058824f, 1};

  std::string_view TypeName() const override { return "MarketController"; }
  void Describe(Inspector& inspector) override;

  // ---- Scene data ----
  // The main tab the next refresh opens (ChangeMainTab codes), and how the shop was opened.
  int openPanelNumber = 0;
  bool comeFromMarketButton = false;
  // Where the coin balance is saved: the hub's setting.
  std::string coinKey{keys::kCoins};
  Ref<Object> sneakerTab, ballTab, playerTab, allStarTab, epicTab, hatTab, bagTab, sleeveTab;
  Ref<Object> moneyLabel;
  Ref<Object> playerButtonsParent, playerButtonsParent2, allStarButtonsParent,
      allStarButtonsParent2, epicButtonsParent;
  Ref<Object> sleeveButtonsParent1, sleeveButtonsParent2, hatButtonsParent1, hatButtonsParent2,
      bagButtonsParent1, bagButtonsParent2, ballButtonsParent1, ballButtonsParent2;
  Ref<Object> hatButton, bagButton, sleeveButton, ballButton, starButton, allStarButton, epicButton;
  Ref<Object> ballBuyButton, bagBuyButton, sleeveBuyButton, hatBuyButton, sneakerBuyButton;
  Ref<Object> ballPriceLabel, bagPriceLabel, sleevePriceLabel, hatPriceLabel, sneakerPriceLabel;
  Ref<Object> playerVideoButton, allStarVideoButton, epicVideoButton;
  std::vector<ui::SpriteRef> playerImages, activePlayerImages;
  std::vector<ui::SpriteRef> ballImages, activeBallImages, hatImages, activeHatImages, bagImages,
      activeBagImages, sleeveImages, activeSleeveImages, sneakerImages, activeSneakerImages;
  ui::SpriteRef questionMark;
  ui::SpriteRef sideActiveBall, sideActiveAccessories, sideActivePlayer, sideActiveSneaker,
      sideBall, sideAccessories, sidePlayer, sideSneaker;
  Ref<Object> tabOne, tabTwo, tabThree, tabFour;
  Ref<Object> closeMarketButton;
  Ref<Object> playerSideButton, sneakerSideButton, accesoriesSideButton, ballSideButton;
  Ref<Object> playerPaginationIcon, allStarPaginationIcon, hatPaginationIcon, sleevePaginationIcon,
      bagPaginationIcon, ballPaginationIcon;
  Ref<Object> earnCoinButton;
  Template gemImage;

  // ---- Resolved on refresh ----
  Ref<Object> sneakerButtonsParent;
  Ref<Object> bagPageParent, starPageParent, allStarPageParent, epicPageParent, hatPageParent,
      sleevePagesParent, ballPageParent;

  // ---- State ----
  int itemCount = kItemsPerPage, itemPerPage = kItemsPerPage;
  // The button last tapped: the child index within its page for balls, hats, bags and sleeves,
  // the item index for players and sneakers.
  int lastSelectedSneaker = 0, lastSelectedBall = 0, lastSelectedPlayer = 0, lastSelectedBag = 0,
      lastSelectedSleeve = 0, lastSelectedHat = 0;
  int currentSleevePage = 0, currentHatPage = 0, currentBagPage = 0, currentBallPage = 0;
  int lastSelectedOwnedSneaker = 0, lastSelectedOwnedBall = 0, lastSelectedOwnedPlayer = 0,
      lastSelectedOwnedBag = 0, lastSelectedOwnedSleeve = 0, lastSelectedOwnedHat = 0;
  std::vector<bool> snekarShown, sneakerOwn, playerShown, playerOwn, ballShown, ballOwn, hatShown,
      hatOwn, bagOwn, bagShown, sleeveOwn, sleeveShown;
  std::vector<int> totalVideosWatchedPlayers;
  int numberOfVideosToWatch = 0;
  int ballPrice = 0, accessoryPrice = 0;
  int totalMoney = 0;
  bool showLockedBallItems = false;
  bool isRandomWorking = false;
  // What the shop's last video request was for ("Sneaker", "Player", "Coin", ...).
  std::string shopRewardType;
  float currentYPosition = 0;
  // Scene data: the page-set buttons' tints, the open set's and the others', so the open one
  // reads at a glance beside its raise.
  Color openPageSetColor{1, 1, 1, 1};
  Color closedPageSetColor{1, 1, 1, 1};
  Ref<Camera> marketCamera;
  int marketCoinEarnAmount = 0;
  std::vector<ui::SpriteRef> allStarNormals, epicNormals;
  std::vector<bool> allStarShown, allStarOwn, epicShown, epicOwn;

  void OnEnable() override;
  void OnStart() override;

  // ---- Catalogue and selection ----
  void RefreshPage();
  void GetProgressStore();
  void DoubleCheckShownArrays();
  void SetPlayerArrays();
  void SetRemoteVariables();
  void SetScreen();
  void DisplayShownItems();
  void DontDisplayShownItems();
  // "Epic" draws the Epic group, anything else the sneakers.
  void SetShownItems(const std::string& itemName, bool display);
  // "Hats", "Bags", "Balls", "Sleeve", "All Star"; anything else the Star group.
  void SetTwoTabShownItems(const std::string& category, bool display);
  void ClearSelectedImages();
  void ClearSelected(const std::string& clearTab);
  void ClearSelectedTwoPage(const std::string& category);
  void MarkSelectedImage();
  void SelectPlayer(int playerCode);
  void SelectSneakers(int sneakerCode);
  void SelectBall(int ballCode);
  void SelectHat(int hatCode);
  void SelectBag(int bagCode);
  void SelectSleeve(int sleeveCode);
  void SaveAllChangesBeforeClosingMarket();

  // ---- Tabs and pages ----
  void ChangeMainTab(int tabCode);
  void ChangeTab(int tabCode);
  void ChangePageIcon(int pageNumber);

  // ---- Unlocks ----
  void BuyRandomItem(const std::string& category);
  void WatchVideoToBuyRandom(const std::string& category);
  void WatchVideoToBuySneakers();
  void WatchVideoToBuyPlayer();
  void WatchVideoToEarnCoin();
  // A video's answer, for the pending `shopRewardType`.
  void GiveReward(bool completed);
  void RewardAnswered(const RewardRequest& request, bool completed) override;
  void OpenRandomItem(const std::string& category);
  Routine StartRandomAnimation(std::vector<int> closedItems, int selected, std::string category);
  void OpenPlayerReward();
  void EarnCoin();
  Routine ShowGems();

  // The closed (not owned) slots of the page in view of a random-unlock category, 0..5.
  std::vector<int> ClosedSlots(const std::string& category) const;

  // The tables behind the operations above (MarketTables.h).
  struct PagedCategory;
  struct PageSet;

 private:
  static const PagedCategory* FindPagedCategory(const std::string& text);

  PreviewController* preview() const;
  void SelectPagedItem(const PagedCategory& kind, int code);
  void DrawPageSet(const PageSet& set, bool display);
  void ClearPageSet(const PageSet& set);
  void MarkItem(const PageSet& set, int item);
  void ShowBuyButtonForPage(const PagedCategory& kind);
  void SetLabel(const Ref<Object>& holder, const std::string& text) const;
  void SetButtonsHeight(float y) const;
  void RequestShopVideo(const std::string& kind);
  void CommitQueuedUnlock();

  RoutineHandle randomRoutine_;
  // A random unlock paid by a video that arrived while another one was running.
  std::vector<std::string> queuedUnlocks_;
};

}  // namespace rg
