/*
 * Checks how InitializeProgressStore brings stored progress up to version 1.61 from an empty
 * store, from older versions and from a wrongly written 2.2. PlayedStore fills a store with values
 * that differ from the first-run ones; a test then sets back the version and some lists, calls
 * Migrate and reads the outcome. Values that survive show which steps were skipped, and reset
 * values show which ran. CountingStore keeps everything in memory and counts saves, so a test can
 * also tell whether anything was written back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "state/MemoryPreferenceStore.h"
#include "state/ProgressKeys.h"
#include "state/ProgressMigration.h"

namespace rg {
namespace {

using namespace keys;
using Flags = std::vector<bool>;
using Numbers = std::vector<std::int32_t>;

constexpr std::string_view kCoins = "Coins";
constexpr std::string_view kPoints = "Points";

Flags OnlyFirst(int size) {
  Flags flags(static_cast<std::size_t>(size), false);
  flags[0] = true;
  return flags;
}

// trueCount must not exceed size; the loop does not check it.
Flags FirstTrue(int trueCount, int size) {
  Flags flags(static_cast<std::size_t>(size), false);
  for (int i = 0; i < trueCount; ++i) flags[static_cast<std::size_t>(i)] = true;
  return flags;
}

class CountingStore : public MemoryPreferenceStore {
 public:
  void Save() override { ++saves; }
  int saves = 0;
};

class ProgressMigrationTest : public ::testing::Test {
 protected:
  void Migrate(bool showTutorial = true) {
    InitializeProgressStore(progress, showTutorial, kCoins, kPoints);
  }

  // A store brought up to date, then with every item owned and revealed and counters moved on,
  // as a long-played store looks.
  void PlayedStore() {
    // Migrating first writes the version and the kVersionRepaired mark, so a test that wants an
    // older store has to change them after this call. The 3, 5 and 9 set below differ from the
    // first-run values of 0 and 1, which makes a reset visible.
    Migrate();
    for (const auto& category : kCosmeticCategories) {
      progress.SetFlagList(category.ownedKey, Flags(category.itemCount, true));
      progress.SetFlagList(category.shownKey, Flags(category.itemCount, true));
      progress.SetInt(category.selectedKey, 3);
    }
    for (auto key : {kCurrentBossIndex, kCurrentIndexInCollectableArray, kCurrentShownSneakerIndex,
                     kCurrentShownHatIndex, kCurrentShownSleeveIndex, kCurrentShownBagIndex}) {
      progress.SetInt(key, 5);
    }
    progress.SetInt(kLevel, 9);
    progress.SetInt(kCoins, 300);
  }

  CountingStore store;
  ProgressStore progress{store};
};

TEST_F(ProgressMigrationTest, AFreshStoreEndsWithTheFirstRunValues) {
  for (bool showTutorial : {true, false}) {
    // A new store per round, since the first migration would leave the second nothing to do. The
    // local progress hides the fixture's, so Migrate, which uses the fixture's, is no use here.
    CountingStore fresh;
    ProgressStore progress(fresh);
    LogCapture log;
    InitializeProgressStore(progress, showTutorial, kCoins, kPoints);
    SCOPED_TRACE(showTutorial ? "tutorial on" : "tutorial off");

    EXPECT_EQ(progress.GetFloat(kVersion), 1.61f);
    EXPECT_TRUE(progress.GetFlag(kVersionRepaired, false));
    EXPECT_EQ(progress.GetInt(kLevel), 1);
    EXPECT_EQ(progress.GetInt(kCurrentBossIndex), 1);
    EXPECT_EQ(progress.GetInt(kCurrentIndexInCollectableArray), 0);
    for (auto key : {kCurrentShownSneakerIndex, kCurrentShownHatIndex, kCurrentShownSleeveIndex,
                     kCurrentShownBagIndex}) {
      EXPECT_EQ(progress.GetInt(key), 1) << key;
    }
    // HasKey proves that the 0 was written and is not just what an absent key reads as.
    EXPECT_TRUE(progress.HasKey(kCoins));
    EXPECT_EQ(progress.GetInt(kCoins), 0);
    EXPECT_TRUE(progress.HasKey(kPoints));
    for (const auto& category : kCosmeticCategories) {
      EXPECT_EQ(progress.GetFlagList(category.ownedKey), OnlyFirst(category.itemCount))
          << category.ownedKey;
      EXPECT_EQ(progress.GetFlagList(category.shownKey), OnlyFirst(category.itemCount))
          << category.shownKey;
      EXPECT_TRUE(progress.HasKey(category.selectedKey));
      EXPECT_EQ(progress.GetInt(category.selectedKey), 0);
    }
    EXPECT_EQ(progress.GetNumberList(kTotalVideosWatchedPlayers), Numbers(30, 0));
    EXPECT_EQ(progress.GetNumberList(kTotalVideosWatchedBalls), Numbers(6, 0));
    EXPECT_EQ(progress.GetString(kSound), "Enabled");
    EXPECT_EQ(progress.GetString(kVibration), "Enabled");
    for (auto legacy : {kTarvixLevel, kTutorialPlayed, kTotalVideosWatchedSneakers}) {
      EXPECT_FALSE(progress.HasKey(legacy)) << legacy;
    }
    // Setting a value normally saves at once, so six saves in all mean that the writes of a step
    // are held back and saved together.
    EXPECT_EQ(fresh.saves, 6);  // one per step
    EXPECT_TRUE(log.messages().empty());
  }
}

TEST_F(ProgressMigrationTest, AStoreWithoutVersionKeepsTheLevelItHas) {
  // The level is the one key in the store, with no version beside it; the first-run steps must not
  // reset it to 1.
  store.SetInt(kLevel, 7);
  Migrate();
  EXPECT_EQ(progress.GetInt(kLevel), 7);
}

TEST_F(ProgressMigrationTest, AStoreAtVersion15GrowsItsListsKeepingTheirEntries) {
  PlayedStore();
  // Puts the lists back to their shorter lengths. The true counts differ between owned and shown
  // players, 5 and 7, so mixing up the two lists would show.
  for (auto key : {kOwnedHats, kShownHats, kOwnedBags, kShownBags, kOwnedBalls, kShownBalls}) {
    progress.SetFlagList(key, FirstTrue(3, 6));
  }
  progress.SetFlagList(kOwnedPlayers, FirstTrue(5, 12));
  progress.SetFlagList(kShownPlayers, FirstTrue(7, 12));
  progress.SetNumberList(kTotalVideosWatchedPlayers, Numbers(12, 2));
  progress.SetNumberList(kTotalVideosWatchedSneakers, Numbers(6, 1));
  progress.SetFloat(kVersion, 1.5f);

  Migrate();

  for (auto key : {kOwnedHats, kShownHats, kOwnedBags, kShownBags, kOwnedBalls, kShownBalls}) {
    EXPECT_EQ(progress.GetFlagList(key), FirstTrue(3, 12)) << key;
  }
  EXPECT_EQ(progress.GetFlagList(kOwnedPlayers), FirstTrue(5, 30));
  EXPECT_EQ(progress.GetFlagList(kShownPlayers), FirstTrue(7, 30));
  Numbers videos(30, 0);
  std::fill_n(videos.begin(), 12, 2);
  EXPECT_EQ(progress.GetNumberList(kTotalVideosWatchedPlayers), videos);
  EXPECT_FALSE(progress.HasKey(kTotalVideosWatchedSneakers));
  // Steps A to D did not run: nothing else is reset.
  EXPECT_EQ(progress.GetFlagList(kOwnedSleeves), Flags(12, true));
  EXPECT_EQ(progress.GetInt(kCurrentShownHatIndex), 5);
  EXPECT_EQ(progress.GetInt(kLastSelectedOwnedHat), 3);
  EXPECT_EQ(progress.GetInt(kLevel), 9);
  EXPECT_EQ(progress.GetFloat(kVersion), 1.61f);
}

TEST_F(ProgressMigrationTest, AWrongVersion22IsRewrittenFromStepB) {
  PlayedStore();
  progress.SetFloat(kVersion, 2.2f);
  // The missing mark is what makes 2.2 wrong: with the mark present the same version is left
  // alone, as the next test shows.
  progress.DeleteKey(kVersionRepaired);

  Migrate();

  EXPECT_EQ(progress.GetFloat(kVersion), 1.61f);
  EXPECT_TRUE(progress.GetFlag(kVersionRepaired, false));
  // Step B cut the players lists to 12 before step E grew them again.
  EXPECT_EQ(progress.GetFlagList(kOwnedPlayers), FirstTrue(12, 30));
  EXPECT_EQ(progress.GetFlagList(kShownPlayers), FirstTrue(12, 30));
  // Step D put these back to their first-run values.
  for (auto key : {kOwnedHats, kShownHats, kOwnedBags, kShownBags, kOwnedSleeves, kShownSleeves,
                   kShownBalls}) {
    EXPECT_EQ(progress.GetFlagList(key), OnlyFirst(12)) << key;
  }
  for (auto key : {kCurrentShownHatIndex, kCurrentShownSleeveIndex, kCurrentShownBagIndex}) {
    EXPECT_EQ(progress.GetInt(key), 1) << key;
  }
  EXPECT_EQ(progress.GetInt(kCurrentIndexInCollectableArray), 0);
  EXPECT_EQ(progress.GetInt(kLastSelectedOwnedHat), 0);
  // Step A did not run.
  EXPECT_EQ(progress.GetFlagList(kOwnedBalls), Flags(12, true));
  EXPECT_EQ(progress.GetFlagList(kOwnedSneakers), Flags(6, true));
  EXPECT_EQ(progress.GetInt(kCurrentShownSneakerIndex), 5);
  EXPECT_EQ(progress.GetInt(kCurrentBossIndex), 5);
  EXPECT_EQ(progress.GetInt(kLastSelectedOwnedPlayer), 3);
  EXPECT_EQ(progress.GetInt(kCoins), 300);
  EXPECT_EQ(progress.GetInt(kLevel), 9);
}

TEST_F(ProgressMigrationTest, AnUpToDateOrRepairedStoreIsLeftAsItIs) {
  for (float version : {1.61f, 2.2f}) {
    PlayedStore();
    progress.SetFloat(kVersion, version);
    // A full copy taken after the version is set, so the comparison catches a change to any key,
    // and the save count catches a rewrite of equal values.
    const MemoryPreferenceStore::Values before = store.values();
    int saves = store.saves;
    Migrate();
    EXPECT_EQ(store.values(), before) << version;
    EXPECT_EQ(store.saves, saves) << version;
  }
}

// 1.3 and 1.4 lie just below their decimal values as floats; the steps they finished must not
// run again.
TEST_F(ProgressMigrationTest, StepsAlreadyDoneAreNotRunAgainForInexactVersions) {
  // As a double, 1.3f is about 1.29999995, so comparing it with the double 1.3 would call it older
  // and run step B again. That would leave false from entry 12 on.
  PlayedStore();
  progress.SetFloat(kVersion, 1.3f);
  Migrate();
  EXPECT_EQ(progress.GetFlagList(kOwnedPlayers), Flags(30, true));  // step B would cut it

  PlayedStore();
  progress.SetFloat(kVersion, 1.4f);
  // With the mark removed, its absence after migrating shows that step C was skipped, while the
  // version still reaches 1.61 through later steps.
  progress.DeleteKey(kVersionRepaired);
  Migrate();
  EXPECT_FALSE(progress.HasKey(kVersionRepaired));  // step C would set it
  EXPECT_EQ(progress.GetFloat(kVersion), 1.61f);
}

TEST_F(ProgressMigrationTest, ResizingKeepsEntriesPadsAndCutsThenSaves) {
  progress.SetFlagList("f", {true, false, true, true, true});
  progress.SetNumberList("n", {4, 5});
  // Read after the two setup writes, so the +5 below counts the five resize calls alone, one save
  // each.
  int saves = store.saves;
  // Despite the name, the call sets an exact length: 5 entries become 7 with false added, then 3
  // with the tail dropped. An absent key counts as an empty list.
  IncreaseBoolArraySize(progress, "f", 7);
  EXPECT_EQ(progress.GetFlagList("f"), (Flags{true, false, true, true, true, false, false}));
  IncreaseBoolArraySize(progress, "f", 3);
  EXPECT_EQ(progress.GetFlagList("f"), (Flags{true, false, true}));
  IncreaseBoolArraySize(progress, "absent", 2);
  EXPECT_EQ(progress.GetFlagList("absent"), (Flags{false, false}));
  IncreaseIntArraySize(progress, "n", 4);
  EXPECT_EQ(progress.GetNumberList("n"), (Numbers{4, 5, 0, 0}));
  IncreaseIntArraySize(progress, "n", 1);
  EXPECT_EQ(progress.GetNumberList("n"), (Numbers{4}));
  EXPECT_EQ(store.saves, saves + 5);
}

}  // namespace
}  // namespace rg
