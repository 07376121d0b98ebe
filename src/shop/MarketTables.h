#pragma once

#include <array>

#include "shop/MarketController.h"
#include "state/ProgressKeys.h"

namespace rg {

// The categories a random unlock or a selection tap works on (everything but the players): their
// lists, selections, buy button, pages and the page field that says which one is in view.
struct MarketController::PagedCategory {
  const char* text;  // "Ball", "Hat", "Bag", "Sleeve", "Sneaker"
  const keys::CosmeticCategory* keys;
  std::vector<bool> MarketController::*own;
  std::vector<bool> MarketController::*shown;
  int MarketController::*selectedOwned;
  int MarketController::*lastSelected;
  int MarketController::*currentPage;  // none: a single page
  Ref<Object> MarketController::*buyButton;
  std::array<Ref<Object> MarketController::*, 2> pages;  // the second none for a single page
  std::vector<ui::SpriteRef> MarketController::*actives;
  void (MarketController::*select)(int);

  int pageCount() const { return pages[1] ? 2 : 1; }
};

// A set of pages drawn by the reveal rule. Entry e of its lists is item firstItem + e of the
// category; the players' All Star and Epic groups draw from their view copies.
struct MarketController::PageSet {
  const char* name;
  std::array<Ref<Object> MarketController::*, 2> pages;  // the second none for a single page
  std::vector<bool> MarketController::*shown;
  std::vector<bool> MarketController::*own;
  std::vector<ui::SpriteRef> MarketController::*normals;
  std::vector<ui::SpriteRef> MarketController::*actives;  // by item index
  int firstItem;
  int MarketController::*selectedOwned;

  int pageCount() const { return pages[1] ? 2 : 1; }
};

using MC = MarketController;

// Showing a part of the shop means activating its object; a part the scene lacks is left alone.
inline void SetShown(const Ref<Object>& part, bool shown) {
  if (part) part->SetActive(shown);
}
inline bool IsShown(const Ref<Object>& part) {
  return part && part->activeInHierarchy();
}

inline const std::array<MC::PagedCategory, 5> kPagedCategories{{
    {"Ball",
     &keys::kBalls,
     &MC::ballOwn,
     &MC::ballShown,
     &MC::lastSelectedOwnedBall,
     &MC::lastSelectedBall,
     &MC::currentBallPage,
     &MC::ballBuyButton,
     {&MC::ballButtonsParent1, &MC::ballButtonsParent2},
     &MC::activeBallImages,
     &MC::SelectBall},
    {"Hat",
     &keys::kHats,
     &MC::hatOwn,
     &MC::hatShown,
     &MC::lastSelectedOwnedHat,
     &MC::lastSelectedHat,
     &MC::currentHatPage,
     &MC::hatBuyButton,
     {&MC::hatButtonsParent1, &MC::hatButtonsParent2},
     &MC::activeHatImages,
     &MC::SelectHat},
    {"Bag",
     &keys::kBags,
     &MC::bagOwn,
     &MC::bagShown,
     &MC::lastSelectedOwnedBag,
     &MC::lastSelectedBag,
     &MC::currentBagPage,
     &MC::bagBuyButton,
     {&MC::bagButtonsParent1, &MC::bagButtonsParent2},
     &MC::activeBagImages,
     &MC::SelectBag},
    {"Sleeve",
     &keys::kSleeves,
     &MC::sleeveOwn,
     &MC::sleeveShown,
     &MC::lastSelectedOwnedSleeve,
     &MC::lastSelectedSleeve,
     &MC::currentSleevePage,
     &MC::sleeveBuyButton,
     {&MC::sleeveButtonsParent1, &MC::sleeveButtonsParent2},
     &MC::activeSleeveImages,
     &MC::SelectSleeve},
    {"Sneaker",
     &keys::kSneakers,
     &MC::sneakerOwn,
     &MC::snekarShown,
     &MC::lastSelectedOwnedSneaker,
     &MC::lastSelectedSneaker,
     nullptr,
     &MC::sneakerBuyButton,
     {&MC::sneakerButtonsParent, nullptr},
     &MC::activeSneakerImages,
     &MC::SelectSneakers},
}};

// In the order the selection marks are cleared.
inline const std::array<MC::PageSet, 8> kPageSets{{
    {"Sneaker",
     {&MC::sneakerButtonsParent, nullptr},
     &MC::snekarShown,
     &MC::sneakerOwn,
     &MC::sneakerImages,
     &MC::activeSneakerImages,
     0,
     &MC::lastSelectedOwnedSneaker},
    {"Epic",
     {&MC::epicButtonsParent, nullptr},
     &MC::epicShown,
     &MC::epicOwn,
     &MC::epicNormals,
     &MC::activePlayerImages,
     24,
     &MC::lastSelectedOwnedPlayer},
    {"Player",
     {&MC::playerButtonsParent, &MC::playerButtonsParent2},
     &MC::playerShown,
     &MC::playerOwn,
     &MC::playerImages,
     &MC::activePlayerImages,
     0,
     &MC::lastSelectedOwnedPlayer},
    {"All Star",
     {&MC::allStarButtonsParent, &MC::allStarButtonsParent2},
     &MC::allStarShown,
     &MC::allStarOwn,
     &MC::allStarNormals,
     &MC::activePlayerImages,
     12,
     &MC::lastSelectedOwnedPlayer},
    {"Sleeve",
     {&MC::sleeveButtonsParent1, &MC::sleeveButtonsParent2},
     &MC::sleeveShown,
     &MC::sleeveOwn,
     &MC::sleeveImages,
     &MC::activeSleeveImages,
     0,
     &MC::lastSelectedOwnedSleeve},
    {"Hats",
     {&MC::hatButtonsParent1, &MC::hatButtonsParent2},
     &MC::hatShown,
     &MC::hatOwn,
     &MC::hatImages,
     &MC::activeHatImages,
     0,
     &MC::lastSelectedOwnedHat},
    {"Bags",
     {&MC::bagButtonsParent1, &MC::bagButtonsParent2},
     &MC::bagShown,
     &MC::bagOwn,
     &MC::bagImages,
     &MC::activeBagImages,
     0,
     &MC::lastSelectedOwnedBag},
    {"Balls",
     {&MC::ballButtonsParent1, &MC::ballButtonsParent2},
     &MC::ballShown,
     &MC::ballOwn,
     &MC::ballImages,
     &MC::activeBallImages,
     0,
     &MC::lastSelectedOwnedBall},
}};

}  // namespace rg
