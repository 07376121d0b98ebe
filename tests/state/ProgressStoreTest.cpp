/*
 * Checks ProgressStore, which keeps numbers, flags and lists in a preference store, and the item
 * functions built on it. A change goes through ProgressStore to the backing store and is followed
 * by a save, or by one shared save when a SaveBatch is open. Lists are stored as encoded text, so
 * changing an entry rewrites the whole record. The item functions add the category's bounds and
 * the rule that item 0 is owned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "state/CosmeticItems.h"
#include "state/ListRecords.h"
#include "state/MemoryPreferenceStore.h"
#include "state/ProgressKeys.h"
#include "state/ProgressStore.h"

namespace rg {
namespace {

// Counts saves, to show that each change is followed by one.
class CountingStore : public MemoryPreferenceStore {
 public:
  void Save() override { ++saves; }
  int saves = 0;
};

class ProgressStoreTest : public ::testing::Test {
 protected:
  // Declared before progress, which is built from it.
  CountingStore store;
  ProgressStore progress{store};
};

TEST_F(ProgressStoreTest, EveryChangeIsFollowedByASave) {
  // Rows run in order and share keys: delete removes the int of the first row, and the two entry
  // rows grow lists of one entry written just before. Growing must cost one save, not one for the
  // list and one for the entry.
  const std::vector<std::pair<const char*, void (*)(ProgressStore&)>> changes = {
      {"int", [](ProgressStore& p) { p.SetInt("int", 1); }},
      {"float", [](ProgressStore& p) { p.SetFloat("float", 1.5f); }},
      {"string", [](ProgressStore& p) { p.SetString("string", "x"); }},
      {"delete", [](ProgressStore& p) { p.DeleteKey("int"); }},
      {"flag", [](ProgressStore& p) { p.SetFlag("flag", true); }},
      {"flag list", [](ProgressStore& p) { p.SetFlagList("flags", {true}); }},
      {"number list", [](ProgressStore& p) { p.SetNumberList("numbers", {1}); }},
      {"flag entry", [](ProgressStore& p) { p.SetFlagAt("flags", 3, true); }},
      {"number entry", [](ProgressStore& p) { p.SetNumberAt("numbers", 3, 4); }},
  };
  LogCapture log;
  for (const auto& [what, change] : changes) {
    int before = store.saves;
    change(progress);
    EXPECT_EQ(store.saves, before + 1) << what;
  }
  EXPECT_TRUE(log.messages().empty());
}

// Batches nest: the end of the inner one must leave the saving to the outer one, hence 0 saves
// after it and 1 after both.
TEST_F(ProgressStoreTest, ABatchSavesOnceWhenTheOutermostEnds) {
  {
    ProgressStore::SaveBatch outer(progress);
    progress.SetInt("a", 1);
    {
      ProgressStore::SaveBatch inner(progress);
      progress.SetFlagList("b", {true, false});
    }
    EXPECT_EQ(progress.GetInt("a"), 1);  // readers see changes before the save
    EXPECT_EQ(store.saves, 0);
  }
  EXPECT_EQ(store.saves, 1);
}

TEST_F(ProgressStoreTest, AFlagIsTrueExactlyWhenItsIntegerIsOne) {
  EXPECT_TRUE(progress.GetFlag("absent", true));
  EXPECT_FALSE(progress.GetFlag("absent", false));
  // The fallback passed below is true, so the false results for 2 and -1 come from the stored
  // integer and not from the fallback.
  for (auto [stored, expected] :
       std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}, {-1, false}}) {
    store.SetInt("f", stored);
    EXPECT_EQ(progress.GetFlag("f", true), expected) << stored;
  }
  progress.SetFlag("f", true);
  EXPECT_EQ(store.GetInt("f"), 1);
  progress.SetFlag("f", false);
  EXPECT_EQ(store.GetInt("f"), 0);
}

TEST_F(ProgressStoreTest, AbsentListsReadEmptyWithoutAnError) {
  // Decoding empty text logs a corruption error, so an absent key has to be told apart from a
  // stored empty text.
  LogCapture log;
  EXPECT_TRUE(progress.GetFlagList("OwnedHats").empty());
  EXPECT_TRUE(progress.GetNumberList("totalVideosWatchedPlayers").empty());
  EXPECT_TRUE(log.messages().empty());
}

TEST_F(ProgressStoreTest, ListsAreStoredAsTheirRecords) {
  progress.SetFlagList("f", {true, false, true});
  progress.SetNumberList("n", {5, -6});
  EXPECT_EQ(store.GetString("f"), EncodeFlagList({true, false, true}));
  EXPECT_EQ(progress.GetFlagList("f"), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(progress.GetNumberList("n"), (std::vector<std::int32_t>{5, -6}));
}

TEST_F(ProgressStoreTest, EntriesOutsideAListReadFalseAndWritingGrowsTheList) {
  progress.SetFlagList("f", {true, true});
  EXPECT_TRUE(progress.GetFlagAt("f", 1));
  EXPECT_FALSE(progress.GetFlagAt("f", 2));
  EXPECT_FALSE(progress.GetFlagAt("f", -1));
  EXPECT_FALSE(progress.GetFlagAt("absent", 0));
  progress.SetFlagAt("f", 4, true);
  EXPECT_EQ(progress.GetFlagList("f"), (std::vector<bool>{true, true, false, false, true}));

  EXPECT_EQ(progress.GetNumberAt("n", 3), 0);
  progress.SetNumberAt("n", 2, 9);
  EXPECT_EQ(progress.GetNumberList("n"), (std::vector<std::int32_t>{0, 0, 9}));
}

TEST_F(ProgressStoreTest, AWildIndexOrAnOverlongListIsRefusedAndTheStoredListKept) {
  progress.SetFlagList("f", {true});
  progress.SetNumberList("n", {1});
  LogCapture log;
  progress.SetFlagAt("f", -1, true);
  progress.SetFlagAt("f", 2'000'000'000, true);
  // Entry kMaxFlagListSize would need a list one longer than the limit, which is applied to number
  // lists here too.
  progress.SetNumberAt("n", kMaxFlagListSize, 1);
  progress.SetFlagList("f", std::vector<bool>(kMaxFlagListSize + 1, true));
  EXPECT_EQ(log.Count(LogLevel::Error), 4);
  EXPECT_EQ(progress.GetFlagList("f"), std::vector<bool>{true});
  EXPECT_EQ(progress.GetNumberList("n"), std::vector<std::int32_t>{1});
}

TEST_F(ProgressStoreTest, TheDefaultItemStaysOwnedWhateverItsListSays) {
  for (const auto& category : keys::kCosmeticCategories) {
    EXPECT_TRUE(IsItemOwned(progress, category, 0)) << category.text;  // list absent
    // The list says that item 0 is not owned, and the next call says so again; both are overruled.
    // Its two entries leave the category's last item unlisted, hence not owned.
    progress.SetFlagList(category.ownedKey, {false, true});
    SetItemOwned(progress, category, 0, false);
    EXPECT_TRUE(IsItemOwned(progress, category, 0)) << category.text;
    EXPECT_TRUE(IsItemOwned(progress, category, 1)) << category.text;
    EXPECT_FALSE(IsItemOwned(progress, category, category.itemCount - 1)) << category.text;
  }
}

TEST_F(ProgressStoreTest, ItemsOutsideTheCategoryAreNeverOwnedNorWritten) {
  LogCapture log;
  // Eight entries for a category of six: entry 6 is true in the list, yet the category's count
  // decides. The two refused writes log an error each and create no key, while the reads out of
  // range log none.
  progress.SetFlagList(keys::kOwnedSneakers, std::vector<bool>(8, true));
  EXPECT_TRUE(IsItemOwned(progress, keys::kSneakers, 5));
  EXPECT_FALSE(IsItemOwned(progress, keys::kSneakers, 6));
  EXPECT_FALSE(IsItemShown(progress, keys::kSneakers, -1));
  SetItemShown(progress, keys::kSneakers, 6, true);
  SetSelectedItem(progress, keys::kSneakers, 6);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_FALSE(progress.HasKey(keys::kShownSneakers));
  EXPECT_FALSE(progress.HasKey(keys::kLastSelectedOwnedSneaker));
}

TEST_F(ProgressStoreTest, ASelectedIndexOutsideTheCategoryReadsAsTheDefaultItem) {
  // Hats have 12 items, so 11 is the last valid index and 12 falls back to 0.
  for (auto [stored, expected] :
       std::vector<std::pair<int, int>>{{3, 3}, {11, 11}, {12, 0}, {-1, 0}}) {
    progress.SetInt(keys::kLastSelectedOwnedHat, stored);
    EXPECT_EQ(SelectedItem(progress, keys::kHats), expected) << stored;
  }
}

}  // namespace
}  // namespace rg
