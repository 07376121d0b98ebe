#include "state/IndexRules.h"

#include <algorithm>

#include "state/ProgressKeys.h"
#include "state/ProgressStore.h"

namespace rg {
namespace {

constexpr int kEveryLevel = -1;

// Counters that start at 1 index as 1 when they read lower.
int AtLeastOne(int counter) {
  return std::max(counter, 1);
}

}  // namespace

int NonNegativeModulo(int value, int divisor) {
  int remainder = value % divisor;
  return remainder < 0 ? remainder + divisor : remainder;
}

LevelSlot LevelSlotFor(int level, bool showTutorial) {
  if (level >= 2) return {false, NonNegativeModulo(level - 1, kLevelOrderSlots)};
  return {showTutorial, 0};
}

int BossCharacterIndex(int bossCounter) {
  return NonNegativeModulo(AtLeastOne(bossCounter) - 1, kBossCount);
}

int BossRewardPicture(int bossCounter, int pictureCount) {
  int picture = NonNegativeModulo(AtLeastOne(bossCounter) - 2, kBossCount);
  return picture < pictureCount ? picture : 0;
}

int NextCollectableSlot(int collectedCount) {
  return NonNegativeModulo(collectedCount, kCollectableOrderSlots);
}

int CollectedCollectableSlot(int raisedCollectedCount) {
  return NonNegativeModulo(raisedCollectedCount - 1, kCollectableOrderSlots);
}

const keys::CollectableCategory* CollectableCategoryAt(const std::vector<std::string>& order,
                                                       int slot) {
  if (slot < 0 || slot >= static_cast<int>(order.size())) return nullptr;
  for (const auto& category : keys::kCollectableCategories)
    if (category.text == order[static_cast<size_t>(slot)]) return &category;
  return nullptr;
}

void AdvanceCollectableCycle(ProgressStore& progress, const std::vector<std::string>& order) {
  ProgressStore::SaveBatch batch(progress);
  const int collected = progress.GetInt(keys::kCurrentIndexInCollectableArray);
  if (const auto* category = CollectableCategoryAt(order, NextCollectableSlot(collected)))
    progress.SetInt(category->counterKey, progress.GetInt(category->counterKey) + 1);
  progress.SetInt(keys::kCurrentIndexInCollectableArray, collected + 1);
}

int OfferedItem(int counter, int cycleLength) {
  return PickupIndex(counter, cycleLength) + 1;
}

int PickupIndex(int counter, int cycleLength) {
  return NonNegativeModulo(AtLeastOne(counter) - 1, cycleLength);
}

// The collected item was offered for the counter one below, raisedCounter - 1 = c, and
// c mod M read as M when 0 is the same as ((c - 1) mod M) + 1.
int CollectedItem(int raisedCounter, int cycleLength) {
  int item = NonNegativeModulo(AtLeastOne(raisedCounter) - 1, cycleLength);
  return item == 0 ? cycleLength : item;
}

int CollectedItemPicture(int raisedCounter, int cycleLength) {
  return NonNegativeModulo(AtLeastOne(raisedCounter) - 2, cycleLength);
}

// A negative repetition counts as its size: level % r is 0 exactly when level % |r| is, and
// the remainder needs no |r|, which INT_MIN has not.
bool IsCollectableLevel(int level, int repetition) {
  if (repetition == 0) return false;
  if (repetition == kEveryLevel) return true;  // INT_MIN % -1 would overflow
  return level % repetition == 0;
}

}  // namespace rg
