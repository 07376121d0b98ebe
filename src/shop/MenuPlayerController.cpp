/*
 * Switches on one object per wearable list of a preview model. Enabling reads the saved items from
 * the progress store and turns them on through ShowEntry, while the Change methods go through
 * WearOnly, which also turns the rest of the list off and stores the index. The two treat a bad
 * index differently: the saved outfit falls back to entry 0, a try-on is refused.
 */
#include "shop/MenuPlayerController.h"

#include "engine/core/Inspector.h"
#include "state/CosmeticItems.h"
#include "state/StoreAccess.h"

namespace rg {

namespace {

// False means nothing was touched, so a caller can skip what depends on the change. A null entry
// is passed over, yet its index is still stored.
bool WearOnly(std::vector<Ref<Object>>& items, int selection, int& field) {
  if (selection < 0 || selection >= static_cast<int>(items.size())) return false;
  field = selection;
  for (int i = 0; i < static_cast<int>(items.size()); ++i)
    if (items[static_cast<size_t>(i)]) items[static_cast<size_t>(i)]->SetActive(i == selection);
  return true;
}

void ShowEntry(std::vector<Ref<Object>>& items, int index) {
  if (index < 0 || index >= static_cast<int>(items.size())) index = 0;
  if (!items.empty() && items[static_cast<size_t>(index)])
    items[static_cast<size_t>(index)]->SetActive(true);
}

}  // namespace

void MenuPlayerController::Describe(Inspector& inspector) {
  inspector.Field("sneakerSelection", sneakerSelection);
  inspector.Field("hatSelection", hatSelection);
  inspector.Field("bagSelection", bagSelection);
  inspector.Field("sleeveSelection", sleeveSelection);
}

void MenuPlayerController::OnEnable() {
  sneakerSelection = hatSelection = bagSelection = sleeveSelection = 0;
  const ProgressStore& progress = Progress(world());
  ShowEntry(allSneakers, SelectedItem(progress, keys::kSneakers));
  ShowEntry(allHats, SelectedItem(progress, keys::kHats));
  ShowEntry(allBags, SelectedItem(progress, keys::kBags));
  ShowEntry(allSleeves, SelectedItem(progress, keys::kSleeves));
}

void MenuPlayerController::ChangeShoes(int selection) {
  WearOnly(allSneakers, selection, sneakerSelection);
}

void MenuPlayerController::ChangeSleeve(int selection) {
  WearOnly(allSleeves, selection, sleeveSelection);
}

void MenuPlayerController::ChangeBag(int selection) {
  WearOnly(allBags, selection, bagSelection);
}

void MenuPlayerController::ChangeHat(int selection) {
  // A refused index must leave the hair alone too, or it would stop matching the hat still worn.
  if (!WearOnly(allHats, selection, hatSelection)) return;
  if (normalHair && hatHair) {
    normalHair->SetActive(selection == 0);
    hatHair->SetActive(selection != 0);
  }
}

}  // namespace rg
