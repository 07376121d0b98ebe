#pragma once

#include <string>
#include <vector>

namespace rg {

class ProgressStore;
namespace keys {
struct CollectableCategory;
}

// How the saved counters map to levels, bosses and items. Every remainder is taken
// non-negative, and a counter that starts at 1 but reads lower (damaged or never written)
// indexes as 1; the stored value is left as it is.

// A remainder in [0, divisor) for any value; divisor must be positive.
int NonNegativeModulo(int value, int divisor);

inline constexpr int kLevelOrderSlots = 5;
inline constexpr int kCollectableOrderSlots = 4;
inline constexpr int kBossCount = 30;

struct LevelSlot {
  bool tutorial = false;  // the tutorial scene is played instead of a level-order slot
  int slot = 0;           // the "Level Order" slot, 0..4, when not the tutorial
};

// Level 2 and on: slot (level - 1) mod 5. Level 0 or 1 (or below): the tutorial when it is
// switched on, else slot 0.
LevelSlot LevelSlotFor(int level, bool showTutorial);

// With "CurrentBossIndex" raised past the boss just beaten or skipped: that boss's Players
// index, and its reward picture (one below, wrapping; beyond the pictures there are, picture 0).
int BossCharacterIndex(int bossCounter);
int BossRewardPicture(int bossCounter, int pictureCount);

// "Collectable Order" slot of the next collectable, from "CurrentIndexInCollectableArray", and
// the slot of the one just collected once that counter has been raised.
int NextCollectableSlot(int collectedCount);
int CollectedCollectableSlot(int raisedCollectedCount);
// The category a "Collectable Order" slot names: none when the slot is outside the order or
// names no category.
const keys::CollectableCategory* CollectableCategoryAt(const std::vector<std::string>& order,
                                                       int slot);
// The collectable just collected moves the cycle on: the counter of its category is raised
// (when its slot names one), then "CurrentIndexInCollectableArray", in one save.
void AdvanceCollectableCycle(ProgressStore& progress, const std::vector<std::string>& order);

// A category's collectable cycle for its counter c (starting at 1) and cycle length M (5 for
// sneakers, 11 otherwise): the shop item offered, ((c - 1) mod M) + 1, never the default
// item 0; and the index of the in-level pickup object, (c - 1) mod M.
int OfferedItem(int counter, int cycleLength);
int PickupIndex(int counter, int cycleLength);
// Once the counter has been raised past a collected item: that item's shop index (1..M) and
// its reward picture, one below it.
int CollectedItem(int raisedCounter, int cycleLength);
int CollectedItemPicture(int raisedCounter, int cycleLength);

// Whether level carries a collectable for r = "Sneaker Level Repetition": every r-th level
// (level mod r == 0); a negative r counts as its size, so r == -1 means every level; r == 0
// means none.
bool IsCollectableLevel(int level, int repetition);

}  // namespace rg
