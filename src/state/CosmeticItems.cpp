/*
 * Reads and writes a category's owned, shown and selected items in the progress store, checking
 * item numbers against the category's count. Reads fall back quietly to false or item 0, while a
 * write outside the category logs an error and changes nothing.
 */
#include "state/CosmeticItems.h"

#include <string>

#include "engine/core/Log.h"

namespace rg {
namespace {

bool InCategory(const keys::CosmeticCategory& category, int item) {
  // With an itemCount of 5 the valid items are 0 to 4.
  return item >= 0 && item < category.itemCount;
}

bool CheckWritable(const keys::CosmeticCategory& category, int item) {
  if (InCategory(category, item)) return true;
  Log::Error(std::string(category.text) + " item " + std::to_string(item) +
             " does not exist; nothing written");
  return false;
}

}  // namespace

bool IsItemOwned(const ProgressStore& progress, const keys::CosmeticCategory& category, int item) {
  if (item == 0) return true;
  return InCategory(category, item) && progress.GetFlagAt(category.ownedKey, item);
}

void SetItemOwned(ProgressStore& progress, const keys::CosmeticCategory& category, int item,
                  bool owned) {
  if (!CheckWritable(category, item)) return;
  // Item 0 is stored as owned even when owned is false, which keeps the list in step with
  // IsItemOwned.
  progress.SetFlagAt(category.ownedKey, item, owned || item == 0);
}

bool IsItemShown(const ProgressStore& progress, const keys::CosmeticCategory& category, int item) {
  return InCategory(category, item) && progress.GetFlagAt(category.shownKey, item);
}

void SetItemShown(ProgressStore& progress, const keys::CosmeticCategory& category, int item,
                  bool shown) {
  if (!CheckWritable(category, item)) return;
  progress.SetFlagAt(category.shownKey, item, shown);
}

int SelectedItem(const ProgressStore& progress, const keys::CosmeticCategory& category) {
  int item = progress.GetInt(category.selectedKey);
  // With 5 items a stored 7 reads as 0; the store itself is not corrected.
  return InCategory(category, item) ? item : 0;
}

void SetSelectedItem(ProgressStore& progress, const keys::CosmeticCategory& category, int item) {
  // Only the range is checked here, not whether the item is owned.
  if (!CheckWritable(category, item)) return;
  progress.SetInt(category.selectedKey, item);
}

}  // namespace rg
