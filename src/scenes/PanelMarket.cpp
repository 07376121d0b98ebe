/*
 * Builds the shop screen as a tree of UI objects and hands the parts that change later to
 * MarketController through its fields. BuildMarketPanel first makes the preview stage and the
 * panel with its controller, then the header, the stage picture, the side tabs and the shelf. The
 * shelf's page sets come from BuildPageSet, which joins item pages, page dots and a buy row.
 * Clicks go through OnShop to the controller, except for the close button, which calls the hub.
 * Some objects are found by child index, so the order in which siblings are created matters.
 */
#include "scenes/PanelMarket.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "flow/ButtonHandler.h"
#include "scenes/MarketLink.h"
#include "scenes/PanelKit.h"
#include "scenes/ShopArt.h"
#include "scenes/ShopStage.h"
#include "shop/MarketController.h"
#include "shop/PreviewController.h"
#include "shop/RenderTextureRescaler.h"
#include "shop/SnapScrolling.h"

namespace rg {

namespace {

using ui::RectDef;
using MC = MarketController;

// Reference layout (1080 wide): the header, the preview stage with the side tabs beside it,
// and the shelf of items at the bottom, which keeps its height on every screen while the stage
// takes what a taller screen adds.
constexpr float kHeaderHeight = 180;
// Measured down from the shelf's top edge, the page-set buttons take 36 to 176, the pages 130 to
// 730, the dots 752 to 792 and the buy row, set 40 up from the bottom, 800 to 970. Only the bottom
// rows move with this height, so there are just 8 units to lose before they meet the dots.
constexpr float kShelfHeight = 1010;
constexpr float kSideColumn = 160;
constexpr Vec2 kPagesSize{960, 600};
// At a spacing of 300, items 280 wide leave 20 between them. Three columns reach 300 + 140 = 440
// from the middle, inside the page's 480, and two rows reach 150 + 140 = 290, inside its 300.
constexpr Vec2 kItemSize{280, 280};
constexpr float kItemSpacing = 300;
constexpr float kPageSetButtonY = -36;  // below the shelf's top edge
constexpr Vec2 kPageSetButtonSize{300, 140};
constexpr Color kShelf{0.16f, 0.2f, 0.38f, 1};
constexpr Color kBackdrop{0.09f, 0.11f, 0.23f, 1};
constexpr Color kDotOff{1, 1, 1, 0.3f};
// A closed page set's button: the shelf's blue, a step lighter, under the open set's orange.
constexpr Color kClosedPageSet{0.3f, 0.36f, 0.6f, 1};

// A rectangle that fills its parent less these margins.
RectDef Inset(float left, float right, float top, float bottom) {
  // The rect is tied to its parent's edges, so size is what is added to the parent's size and
  // position shifts the centre. Inset(30, 170, 180, 1030) gives size (-200, -1210) and position
  // (-70, 425): in a 1080×1920 parent that is an 880×710 rect, moved left and up by the uneven
  // margins.
  RectDef def = RectDef::Stretch();
  def.size = {-(left + right), -(top + bottom)};
  def.position = {(left - right) / 2, (bottom - top) / 2};
  return def;
}

Object& Group(Object& parent, std::string name, const RectDef& def = RectDef::Stretch()) {
  return ui::CreateUiObject(parent, std::move(name), def);
}

ui::Text& Caption(Object& parent, std::string name, const RectDef& def, std::string text,
                  float size) {
  ui::Text& label = panel::Label(parent, std::move(name), def, std::move(text), size);
  label.raycastTarget = false;
  return label;
}

// A shop operation with an argument, bound to a button.
template <class Call>
std::function<void()> OnShop(Ref<MarketController> shop, Call call) {
  // The closure keeps its own copies of the Ref and the call, so a captured category or item index
  // lives as long as the listener does. The Ref is tested at click time: with no controller behind
  // it, the click does nothing.
  return [shop, call] {
    if (shop) call(*shop);
  };
}

struct Pages {
  Object* viewport;
  Object* first;
  Object* second;  // none for a single page
};

// The scrolling container of a page set: viewport / content / page / buttons, the buttons of
// each page wired to `select` with their item index.
Pages BuildPages(Object& parent, const std::string& name, int firstItem, int pageCount,
                 const Ref<MarketController>& shop, void (MC::*select)(int)) {
  Object& viewport = Group(parent, name, RectDef::At(panel::kTop, {0, -130}, kPagesSize));
  // The shelf the items stand on; it also catches the drags between them.
  auto& shelf = viewport.AddComponent<ui::Image>();
  shelf.sprite = panel::Sprite(ui::SpriteName::Panel);
  shelf.color = kShelf;
  auto& scroll = viewport.AddComponent<ui::ScrollView>();
  // Anchored and pivoted at the viewport's left edge with no width of its own: the layout group
  // widens it to fit the pages, and it grows to the right, so page 1 starts in view.
  Object& content = Group(viewport, "Content",
                          RectDef{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, kPagesSize.y}});
  auto& layout = content.AddComponent<ui::HorizontalLayoutGroup>();
  layout.fitContentWidth = true;
  scroll.content = ui::RectTransform::Of(content);
  auto& snap = content.AddComponent<SnapScrolling>();
  snap.scrollRect = &scroll;
  Pages pages{&viewport, nullptr, nullptr};
  for (int page = 0; page < pageCount; ++page) {
    Object& holder = Group(content, "Page " + std::to_string(page + 1),
                           RectDef::At(panel::kCentre, {0, 0}, kPagesSize));
    Object& buttons = Group(holder, "Buttons");
    for (int slot = 0; slot < MC::kItemsPerPage; ++slot) {
      // Item numbers run on across the pages of a set. With six items a page, slot 4 on the second
      // page of the set starting at 12 is 12 + 6 + 4 = 22, and that number is what select
      // receives.
      const int item = firstItem + page * MC::kItemsPerPage + slot;
      // The remainder gives columns -1, 0 and 1, and slots 0 to 2 form the upper row, so slot 4
      // lands at (0, -150). There are only two rows: a seventh slot would lie on top of slot 3.
      const Vec2 at{kItemSpacing * static_cast<float>(slot % 3 - 1),
                    slot < 3 ? kItemSpacing / 2 : -kItemSpacing / 2};
      Object& itemButton = Group(buttons, "Item " + std::to_string(item),
                                 RectDef::At(panel::kCentre, at, kItemSize));
      itemButton.AddComponent<ui::Image>();
      itemButton.AddComponent<ui::Button>().onClick.AddListener(
          OnShop(shop, [select, item](MC& m) { (m.*select)(item); }));
      Object& lock =
          panel::Picture(itemButton, "Lock", RectDef::At(panel::kTopRight, {10, 10}, {92, 92}),
                         ui::SpriteName::LockBadge)
              .object();
      lock.SetActive(false);
    }
    (page == 0 ? pages.first : pages.second) = &buttons;
  }
  // There is room for two pages only: the loop writes each page after the first to second, so a
  // third would replace the second.
  return pages;
}

// Two dots under a two-page set; the shop lights child 0 on page 1 and child 1 on page 2.
Object& BuildDots(Object& parent) {
  // The track holds the two pale dots, which stay as they are. The lit ones lie in a second group
  // at the same place and, at 34 against 30, cover them, so switching a lit dot off uncovers the
  // pale one.
  Object& track = Group(parent, "Page Track", RectDef::At(panel::kTop, {0, -752}, {120, 40}));
  for (float x : {-30.f, 30.f})
    panel::Picture(track, "Dot", RectDef::At(panel::kCentre, {x, 0}, {30, 30}),
                   ui::SpriteName::Circle, kDotOff);
  Object& dots = Group(parent, "Page Dots", RectDef::At(panel::kTop, {0, -752}, {120, 40}));
  for (float x : {-30.f, 30.f})
    panel::Picture(dots, "Lit", RectDef::At(panel::kCentre, {x, 0}, {34, 34}),
                   ui::SpriteName::Circle, panel::kGold);
  dots.child(1)->SetActive(false);
  return dots;
}

// The coin and video buttons of a random unlock; the price label is the coin button's.
Object& BuildBuyRow(Object& parent, const std::string& category, const Ref<MarketController>& shop,
                    Ref<Object>& priceLabel) {
  Object& row =
      Group(parent, category + " Buy Button", RectDef::At(panel::kBottom, {0, 40}, {960, 170}));
  ui::Button& buy = panel::TextButton(
      row, "Buy Button", RectDef::At(panel::kCentre, {-250, 0}, {440, 160}), panel::kGreen, "",
      OnShop(shop, [category](MC& m) { m.BuyRandomItem(category); }));
  panel::Picture(buy.object(), "Coin", RectDef::At({0, 0.5f}, {50, 6}, {100, 100}),
                 ui::SpriteName::Coin);
  priceLabel =
      &Caption(buy.object(), "Price", RectDef::At(panel::kCentre, {40, 6}, {260, 110}), "", 80)
           .object();
  ui::Button& video =
      panel::TextButton(row, "Video Button", RectDef::At(panel::kCentre, {250, 0}, {440, 160}),
                        panel::kBlue, "RANDOM",
                        OnShop(shop,
                               [category](MC& m) {
                                 // Sneakers have a video call of their own, picked by comparing
                                 // the category text, so this spelling must match the buyCategory
                                 // in the sneaker set's definition. Other categories are passed on
                                 // by name.
                                 if (category == "Sneaker")
                                   m.WatchVideoToBuySneakers();
                                 else
                                   m.WatchVideoToBuyRandom(category);
                               }),
                        68);
  panel::AddVideoBadge(video);
  return row;
}

// The video button of a player group: child 0 the watched/needed count.
Object& BuildPlayerVideoButton(Object& parent, const Ref<MarketController>& shop) {
  ui::Button& button =
      panel::TextButton(parent, "Video Button", RectDef::At(panel::kBottom, {0, 40}, {620, 170}),
                        panel::kBlue, "", OnShop(shop, [](MC& m) { m.WatchVideoToBuyPlayer(); }));
  // Made before the other text because the count is found as child 0; the empty caption given to
  // TextButton leaves that place free.
  Caption(button.object(), "Count", RectDef::At({1, 0.5f}, {-110, 8}, {200, 110}), "0/3", 76);
  Caption(button.object(), "Caption", RectDef::At({0, 0.5f}, {220, 8}, {340, 110}), "UNLOCK", 76);
  panel::AddVideoBadge(button);
  button.object().SetActive(false);
  return button.object();
}

// A tab above the shelf: a page-set button, or with no action the title of a single set.
Object& PageSetButton(Object& parent, const std::string& name, float x, const std::string& text,
                      std::function<void()> onClick) {
  Object& object =
      Group(parent, name, RectDef::At(panel::kTop, {x, kPageSetButtonY}, kPageSetButtonSize));
  auto& image = object.AddComponent<ui::Image>();
  image.sprite = panel::Sprite(ui::SpriteName::TabButton);
  image.color = panel::kOrange;
  // A nullptr action arrives as an empty function and adds no Button, so a title tab cannot be
  // pressed.
  if (onClick) object.AddComponent<ui::Button>().onClick.AddListener(std::move(onClick));
  Caption(object, "Caption", Inset(10, 10, 10, 20), text, 58);
  return object;
}

// A page set: its card, pages, dots and, for the unlockable categories, the buy row.
struct PageSetDef {
  const char* name;
  int firstItem;
  int pageCount;
  void (MC::*select)(int);
  const char* buyCategory;  // none for the players
};

// The caller must store what it needs from pages before building the next set, as each call
// overwrites it. dots and buyButton may be null. A buyButton needs both a priceLabel, which is
// dereferenced, and a buyCategory, which becomes a std::string and so must not be null.
Object& BuildPageSet(Object& parent, const PageSetDef& def, const Ref<MarketController>& shop,
                     Pages& pages, Ref<Object>* dots, Ref<Object>* buyButton,
                     Ref<Object>* priceLabel) {
  Object& tab = Group(parent, std::string(def.name) + " Tab");
  // The sneaker page is reached as child 1 / 0 / 0 / 0 of its tab: the buy row comes first.
  if (buyButton && def.pageCount == 1)
    *buyButton = &BuildBuyRow(tab, def.buyCategory, shop, *priceLabel);
  pages = BuildPages(tab, std::string(def.name) + " Pages", def.firstItem, def.pageCount, shop,
                     def.select);
  if (dots && def.pageCount == 2) *dots = &BuildDots(tab);
  // In a two-page set the pages come first, then the track and the lit dots, and the buy row last.
  if (buyButton && def.pageCount == 2)
    *buyButton = &BuildBuyRow(tab, def.buyCategory, shop, *priceLabel);
  return tab;
}

Template GemTemplate() {
  return {"Gem", [](Object& gem) {
            gem.AddComponent<ui::RectTransform>().SetSizeDelta({90, 90});
            auto& image = gem.AddComponent<ui::Image>();
            image.sprite = panel::Sprite(ui::SpriteName::Coin);
            image.raycastTarget = false;
          }};
}

void BuildHeader(Object& content, MC& shop, ButtonHandler& hub) {
  Ref<ButtonHandler> handler = &hub;
  Object& header =
      Group(content, "Header", RectDef{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kHeaderHeight}});
  ui::Image& purse =
      panel::Card(header, "Purse", RectDef::At({0, 0.5f}, {40, 0}, {380, 120}), panel::kNavyLight);
  panel::Picture(purse.object(), "Coin", RectDef::At({0, 0.5f}, {-20, 0}, {130, 130}),
                 ui::SpriteName::Coin);
  shop.moneyLabel =
      &Caption(purse.object(), "Money", RectDef::At(panel::kCentre, {40, 4}, {260, 100}), "0", 80)
           .object();
  panel::Label(header, "Title", RectDef::At(panel::kCentre, {40, 0}, {360, 150}), "SHOP", 120,
               panel::kGold);
  // Closing is the hub's business, so this button bypasses OnShop; its Ref to the hub is tested at
  // click time in the same way.
  ui::Button& close =
      panel::IconButton(header, "Close Button", RectDef::At({1, 0.5f}, {-40, 0}, {140, 140}),
                        ui::SpriteName::Close, panel::kRed, [handler] {
                          if (handler) handler->CloseMarket();
                        });
  shop.closeMarketButton = &close.object();
}

void BuildStage(Object& content, MC& shop, const Ref<MC>& ref) {
  Object& stage =
      Group(content, "Stage", Inset(30, kSideColumn + 10, kHeaderHeight, kShelfHeight + 20));
  panel::Card(stage, "Frame", RectDef::Stretch(), panel::kNavyLight);
  Object& picture = Group(stage, "Preview", Inset(14, 14, 14, 14));
  picture.AddComponent<ui::RawImage>().raycastTarget = false;
  picture.AddComponent<RenderTextureRescaler>();
  // The "+200" is only text and the call takes no amount, so the caption has to be changed by hand
  // if the reward changes.
  ui::Button& coins = panel::TextButton(
      stage, "Earn Coin Button", RectDef::At(panel::kBottomLeft, {30, 30}, {300, 140}),
      panel::kGreen, "+200", OnShop(ref, [](MC& m) { m.WatchVideoToEarnCoin(); }), 72);
  panel::AddVideoBadge(coins);
  shop.earnCoinButton = &coins.object();
}

void BuildSideButtons(Object& content, MC& shop, const Ref<MC>& ref) {
  Object& column =
      Group(content, "Side Tabs", RectDef{{1, 1}, {1, 1}, {1, 1}, {0, -kHeaderHeight}, {0, 0}});
  const struct {
    const char* name;
    // A pointer to a member of the controller, so that one row ties a button to the Ref that will
    // hold it and to the tab number its click sends.
    Ref<Object> MC::*field;
    int tab;
  } kSides[] = {{"Players Side Button", &MC::playerSideButton, 0},
                {"Sneakers Side Button", &MC::sneakerSideButton, 1},
                {"Accessories Side Button", &MC::accesoriesSideButton, 2},
                {"Balls Side Button", &MC::ballSideButton, 3}};
  for (const auto& side : kSides) {
    Object& button =
        Group(column, side.name, RectDef::At(panel::kTopRight, {-70, -90}, {144, 160}));
    // With the pivot at the top middle, x is the button's centre line: 70 in from the right edge
    // and 144 wide, it reaches 142 in, within the 170 the stage leaves free.
    button.GetComponent<ui::RectTransform>()->SetPivot({0.5f, 1});
    button.AddComponent<ui::Image>();
    button.AddComponent<ui::Button>().onClick.AddListener(
        OnShop(ref, [tab = side.tab](MC& m) { m.ChangeMainTab(tab); }));
    shop.*side.field = &button;
  }
}

}  // namespace

// The hub must already hold collectableNameInProgressStore when this runs, as the coin key is
// taken from it here. The panel comes back hidden, with the controller's fields filled and the hub
// pointing to it.
Object& BuildMarketPanel(Object& screens, ButtonHandler& hub) {
  World& world = screens.world();
  Object& stageRoot = BuildShopStage(world);

  Object& market = panel::ScreenPanel(screens, "Market Panel", 1);
  market.SetTag(std::string(MarketController::kTag));
  market.AddComponent<MarketArtwork>();
  auto& shop = market.AddComponent<MarketController>();
  shop.coinKey = hub.collectableNameInProgressStore;
  market.AddComponent<MarketLink>(shop);
  auto& preview = market.AddComponent<PreviewController>();
  preview.playerTemplates = MenuPlayerTemplates();
  preview.ballTemplates = BallPreviewTemplates();
  preview.stage = &stageRoot;
  shop.gemImage = GemTemplate();
  const Ref<MC> ref = &shop;

  // Made first so that it lies behind the content, and stretched over the panel itself, not the
  // safe area, so that the colour runs to the screen's edges.
  panel::Picture(market, "Backdrop", RectDef::Stretch(), ui::SpriteName::White, kBackdrop);
  Object& content = panel::SafeContent(market);
  BuildHeader(content, shop, hub);
  BuildStage(content, shop, ref);
  BuildSideButtons(content, shop, ref);

  Object& shelf =
      Group(content, "Shelf", RectDef{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kShelfHeight}});
  Pages pages{};
  shop.openPageSetColor = panel::kOrange;
  shop.closedPageSetColor = kClosedPageSet;

  // Players: the Star, All Star and Epic groups.
  Object& players = Group(shelf, "Players Tab");
  shop.tabOne = &players;
  // The numbers given to ChangeTab are codes, not positions: from left to right the player tabs
  // send 1, 9 and 10, the accessory tabs 12, 11 and 13. The tabs are 300 wide and stand 320 apart,
  // which leaves 20 between them.
  shop.starButton = &PageSetButton(players, "Star Button", -320, "STAR",
                                   OnShop(ref, [](MC& m) { m.ChangeTab(1); }));
  shop.allStarButton = &PageSetButton(players, "All Star Button", 0, "ALL STAR",
                                      OnShop(ref, [](MC& m) { m.ChangeTab(9); }));
  shop.epicButton = &PageSetButton(players, "Epic Button", 320, "EPIC",
                                   OnShop(ref, [](MC& m) { m.ChangeTab(10); }));
  // Player numbers run on through the three groups, from 0, 12 and 24, because they all go to
  // SelectPlayer. The accessory sets each start at 0, as each has a select method of its own.
  shop.playerTab = &BuildPageSet(players, {"Star", 0, 2, &MC::SelectPlayer, nullptr}, ref, pages,
                                 &shop.playerPaginationIcon, nullptr, nullptr);
  shop.playerButtonsParent = pages.first;
  shop.playerButtonsParent2 = pages.second;
  shop.playerVideoButton = &BuildPlayerVideoButton(*shop.playerTab, ref);
  shop.allStarTab = &BuildPageSet(players, {"All Star", 12, 2, &MC::SelectPlayer, nullptr}, ref,
                                  pages, &shop.allStarPaginationIcon, nullptr, nullptr);
  shop.allStarButtonsParent = pages.first;
  shop.allStarButtonsParent2 = pages.second;
  shop.allStarVideoButton = &BuildPlayerVideoButton(*shop.allStarTab, ref);
  shop.epicTab = &BuildPageSet(players, {"Epic", 24, 1, &MC::SelectPlayer, nullptr}, ref, pages,
                               nullptr, nullptr, nullptr);
  shop.epicButtonsParent = pages.first;
  shop.epicVideoButton = &BuildPlayerVideoButton(*shop.epicTab, ref);

  // Sneakers.
  Object& sneakers = Group(shelf, "Sneakers Tab");
  shop.tabTwo = &sneakers;
  PageSetButton(sneakers, "Sneakers Title", 0, "SNEAKERS", nullptr);
  // Nothing is taken from pages here: the sneaker buttons are reached by child position from their
  // tab, which is why the order inside that tab matters.
  shop.sneakerTab = &BuildPageSet(sneakers, {"Sneaker", 0, 1, &MC::SelectSneakers, "Sneaker"}, ref,
                                  pages, nullptr, &shop.sneakerBuyButton, &shop.sneakerPriceLabel);

  // Accessories: hats, bags, sleeves.
  Object& accessories = Group(shelf, "Accessories Tab");
  shop.tabThree = &accessories;
  shop.hatButton = &PageSetButton(accessories, "Hat Button", -320, "HATS",
                                  OnShop(ref, [](MC& m) { m.ChangeTab(12); }));
  shop.bagButton = &PageSetButton(accessories, "Bag Button", 0, "BAGS",
                                  OnShop(ref, [](MC& m) { m.ChangeTab(11); }));
  shop.sleeveButton = &PageSetButton(accessories, "Sleeve Button", 320, "SLEEVES",
                                     OnShop(ref, [](MC& m) { m.ChangeTab(13); }));
  shop.hatTab = &BuildPageSet(accessories, {"Hat", 0, 2, &MC::SelectHat, "Hat"}, ref, pages,
                              &shop.hatPaginationIcon, &shop.hatBuyButton, &shop.hatPriceLabel);
  shop.hatButtonsParent1 = pages.first;
  shop.hatButtonsParent2 = pages.second;
  shop.bagTab = &BuildPageSet(accessories, {"Bag", 0, 2, &MC::SelectBag, "Bag"}, ref, pages,
                              &shop.bagPaginationIcon, &shop.bagBuyButton, &shop.bagPriceLabel);
  shop.bagButtonsParent1 = pages.first;
  shop.bagButtonsParent2 = pages.second;
  shop.sleeveTab =
      &BuildPageSet(accessories, {"Sleeve", 0, 2, &MC::SelectSleeve, "Sleeve"}, ref, pages,
                    &shop.sleevePaginationIcon, &shop.sleeveBuyButton, &shop.sleevePriceLabel);
  shop.sleeveButtonsParent1 = pages.first;
  shop.sleeveButtonsParent2 = pages.second;

  // Balls; their title tab is the height every page-set button stands at.
  Object& balls = Group(shelf, "Balls Tab");
  shop.tabFour = &balls;
  shop.ballButton = &PageSetButton(balls, "Ball Button", 0, "BALLS", nullptr);
  shop.ballTab = &BuildPageSet(balls, {"Ball", 0, 2, &MC::SelectBall, "Ball"}, ref, pages,
                               &shop.ballPaginationIcon, &shop.ballBuyButton, &shop.ballPriceLabel);
  shop.ballButtonsParent1 = pages.first;
  shop.ballButtonsParent2 = pages.second;

  // The panel and its controller are on the same object, so both of these fields point to it.
  hub.marketPanel = &market;
  hub.marketController = &market;
  return market;
}

}  // namespace rg
