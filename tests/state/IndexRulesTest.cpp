/*
 * Pins down the arithmetic that turns ever-growing counters and level numbers into list positions.
 * Each test walks a table of inputs and expected results, with the wrap-around points and the
 * zero, negative and extreme values next to the ordinary ones. The functions take plain numbers
 * and share no state here, so the rows can be read and extended one at a time.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "state/IndexRules.h"

namespace rg {
namespace {

// The % operator keeps the sign of the dividend, so -1 % 5 is -1, where a list position needs 4.
// For INT_MIN the remainder by 30 is -8, and adding 30 gives 22.
TEST(IndexRulesTest, NonNegativeModuloStaysInRange) {
  struct Case {
    int value, divisor, expected;
  };
  for (const Case& c : std::vector<Case>{{7, 5, 2},
                                         {5, 5, 0},
                                         {0, 5, 0},
                                         {-1, 5, 4},
                                         {-5, 5, 0},
                                         {-6, 30, 24},
                                         {INT_MIN, 30, 22}}) {
    EXPECT_EQ(NonNegativeModulo(c.value, c.divisor), c.expected) << c.value << " mod " << c.divisor;
  }
}

// With the tutorial on, levels up to 1 lead to it. Otherwise the slot is (level - 1) wrapped at
// five: level 5 gives 4, level 6 starts again at 0 and level 12 gives 11 % 5 = 1. Level 0 counts
// as level 1.
TEST(IndexRulesTest, LevelSlotOrTutorial) {
  struct Case {
    int level;
    bool showTutorial;
    bool tutorial;
    int slot;
  };
  for (const Case& c : std::vector<Case>{{0, true, true, 0},
                                         {1, true, true, 0},
                                         {-3, true, true, 0},
                                         {0, false, false, 0},
                                         {1, false, false, 0},
                                         {2, true, false, 1},
                                         {5, true, false, 4},
                                         {6, false, false, 0},
                                         {12, true, false, 1}}) {
    LevelSlot slot = LevelSlotFor(c.level, c.showTutorial);
    EXPECT_EQ(slot.tutorial, c.tutorial) << c.level << " " << c.showTutorial;
    // The slot is left unchecked for the tutorial, where it selects nothing.
    if (!c.tutorial) {
      EXPECT_EQ(slot.slot, c.slot) << c.level;
    }
  }
}

// The character is (counter - 1) wrapped at 30, and counters below 1 are treated as 1. The picture
// is one below the character, and from character 0 it goes round to 29: counter 31 gives character
// 0 and picture 29. With just ten pictures, a position past the end falls back to 0 and does not
// wrap: counter 30 asks for 28 and gets 0, not 8.
TEST(IndexRulesTest, BossCharacterAndRewardPicture) {
  struct Case {
    int counter, character, pictureOf30, pictureOf10;
  };
  // Counter 2 follows beating boss 1, character 1; its picture is one below.
  for (const Case& c : std::vector<Case>{{2, 1, 0, 0},
                                         {3, 2, 1, 1},
                                         {12, 11, 10, 0},
                                         {30, 29, 28, 0},
                                         {31, 0, 29, 0},
                                         {32, 1, 0, 0},
                                         {1, 0, 29, 0},
                                         {0, 0, 29, 0},
                                         {-7, 0, 29, 0}}) {
    EXPECT_EQ(BossCharacterIndex(c.counter), c.character) << c.counter;
    EXPECT_EQ(BossRewardPicture(c.counter, 30), c.pictureOf30) << c.counter;
    EXPECT_EQ(BossRewardPicture(c.counter, 10), c.pictureOf10) << c.counter;
  }
}

// Four slots in a ring. The next one is the counter modulo 4 and the collected one lies a step
// behind it, so counter 0 gives 0 and 3. Negative counters wrap as well: -1 gives 3 and 2.
TEST(IndexRulesTest, CollectableCategorySlots) {
  struct Case {
    int counter, next, collected;
  };
  for (const Case& c :
       std::vector<Case>{{0, 0, 3}, {1, 1, 0}, {3, 3, 2}, {4, 0, 3}, {9, 1, 0}, {-1, 3, 2}}) {
    EXPECT_EQ(NextCollectableSlot(c.counter), c.next) << c.counter;
    EXPECT_EQ(CollectedCollectableSlot(c.counter), c.collected) << c.counter;
  }
}

// Items are numbered from 1 and pickups from 0, so the pickup is one below the item. With a cycle
// of 5, counter 5 offers item 5 and counter 6 offers item 1 again. Counters below 1 do not wrap
// backwards: -4 offers item 1, like a fresh counter.
TEST(IndexRulesTest, CollectableCycle) {
  struct Case {
    int counter, cycleLength, offered, pickup;
  };
  for (const Case& c : std::vector<Case>{{1, 5, 1, 0},
                                         {5, 5, 5, 4},
                                         {6, 5, 1, 0},
                                         {11, 11, 11, 10},
                                         {12, 11, 1, 0},
                                         {0, 5, 1, 0},
                                         {-4, 11, 1, 0}}) {
    EXPECT_EQ(OfferedItem(c.counter, c.cycleLength), c.offered) << c.counter;
    EXPECT_EQ(PickupIndex(c.counter, c.cycleLength), c.pickup) << c.counter;
  }
}

// Collecting raises the counter, so the item just taken has to be worked out from the raised
// value.
TEST(IndexRulesTest, TheCollectedItemIsTheOneOfferedBeforeTheCounterWasRaised) {
  for (int cycleLength : {5, 11}) {
    // Three full cycles cover the wrap more than once. At counter 5 of 5 the raised counter is 6,
    // which already offers item 1, yet the collected item must be 5 and its picture 4.
    for (int counter = 1; counter <= 3 * cycleLength; ++counter) {
      int item = CollectedItem(counter + 1, cycleLength);
      EXPECT_EQ(item, OfferedItem(counter, cycleLength)) << counter;
      EXPECT_EQ(CollectedItemPicture(counter + 1, cycleLength), item - 1) << counter;
    }
  }
  // A counter that was never raised still names an item and a picture in range.
  EXPECT_EQ(CollectedItem(0, 5), 5);
  EXPECT_EQ(CollectedItemPicture(0, 5), 4);
}

// A level counts when it is a multiple of the repetition, whose sign is ignored; a repetition of 0
// switches collectables off, even for level 0. The INT_MIN rows matter because INT_MIN % -1 and
// negating INT_MIN both overflow an int, so neither can be used to get these answers.
TEST(IndexRulesTest, CollectableLevels) {
  struct Case {
    int level, repetition;
    bool collectable;
  };
  for (const Case& c : std::vector<Case>{{3, 3, true},
                                         {6, 3, true},
                                         {4, 3, false},
                                         {0, 3, true},
                                         {5, 1, true},
                                         {5, -1, true},
                                         {1, -1, true},
                                         {3, 0, false},
                                         {0, 0, false},
                                         {4, -2, true},
                                         {3, -2, false},
                                         {-6, -3, true},
                                         {INT_MIN, -1, true},
                                         {4, INT_MIN, false},
                                         {0, INT_MIN, true}}) {
    EXPECT_EQ(IsCollectableLevel(c.level, c.repetition), c.collectable)
        << c.level << " every " << c.repetition;
  }
}

}  // namespace
}  // namespace rg
