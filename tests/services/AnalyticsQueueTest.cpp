/*
 * Checks the queue that keeps events in a file until they are delivered, and the log file that
 * mirrors them as lines of JSON. Events are appended, read back oldest first with Oldest, and
 * removed by a range of sequence numbers. Each test makes its folder first, so the queue is
 * destroyed before the folder object.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "services/AnalyticsQueue.h"
#include "services/EventLogFile.h"
#include "state/SqlitePreferenceStore.h"
#include "state/StoreTestFolder.h"

namespace rg {
namespace {

// The level serves as a mark that tells events apart when the order is checked; the id is new each
// time.
AnalyticsEvent Event(int level) {
  return {.id = NewEventId(),
          .kind = EventKind::LevelStarted,
          .name = "level started",
          .level = level,
          .timeMs = 1};
}

// Dereferences the parsed event without a check, so it suits only bodies that the queue wrote
// itself.
std::vector<int> LevelsOf(const std::vector<QueuedEvent>& queued) {
  std::vector<int> levels;
  for (const QueuedEvent& q : queued)
    levels.push_back(EventFromJson(nlohmann::ordered_json::parse(q.body))->level);
  return levels;
}

TEST(AnalyticsQueueTest, SharesTheProgressFileAndOutlivesTheProcess) {
  test::StoreFolder folder;
  std::vector<std::string> ids;
  {
    // The inner block destroys the store and the queue, so the second half sees only what reached
    // the file. Both have the file open at once and their writes alternate: level 5, three events,
    // level 6.
    SqlitePreferenceStore progress(folder.File());
    progress.SetInt("Level", 5);
    progress.Save();
    AnalyticsQueue queue(folder.File());
    EXPECT_TRUE(queue.persistent());
    for (int level : {1, 2, 3}) {
      AnalyticsEvent event = Event(level);
      ids.push_back(event.id);
      queue.Append(event);
    }
    progress.SetInt("Level", 6);
    progress.Save();
  }
  SqlitePreferenceStore progress(folder.File());
  EXPECT_EQ(progress.GetInt("Level"), 6);
  AnalyticsQueue queue(folder.File());
  std::vector<QueuedEvent> oldest = queue.Oldest(10);
  ASSERT_EQ(oldest.size(), 3u);
  EXPECT_EQ(LevelsOf(oldest), (std::vector<int>{1, 2, 3}));
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(oldest[i].id, ids[i]);
}

TEST(AnalyticsQueueTest, RemovesExactlyTheDeliveredBatch) {
  test::StoreFolder folder;
  AnalyticsQueue queue(folder.File());
  for (int level = 1; level <= 5; ++level) queue.Append(Event(level));
  std::vector<QueuedEvent> batch = queue.Oldest(2);
  // Arrives between reading the batch and removing it. Removal goes by the batch's sequence
  // numbers, so levels 1 and 2 go and this one stays.
  queue.Append(Event(6));
  ASSERT_TRUE(queue.Remove(batch.front().seq, batch.back().seq));
  EXPECT_EQ(LevelsOf(queue.Oldest(10)), (std::vector<int>{3, 4, 5, 6}));
  EXPECT_EQ(queue.Count(), 4u);
}

TEST(AnalyticsQueueTest, AFullQueueDropsTheOldestWithOneWarning) {
  test::StoreFolder folder;
  LogCapture log;
  AnalyticsQueue queue(folder.File(), 3);
  // With room for three, the fourth append drops level 1, the fifth level 2 and the sixth level 3:
  // three drops, but a single warning.
  for (int level = 1; level <= 6; ++level) queue.Append(Event(level));
  EXPECT_EQ(LevelsOf(queue.Oldest(10)), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(AnalyticsQueueTest, AFileThatCannotBeUsedGivesAQueueInMemory) {
  test::StoreFolder folder;
  // These bytes are no SQLite database, so opening must fail; the same bytes are compared at the
  // end.
  test::WriteBytes(folder.File(), std::string(4096, 'x'));
  LogCapture log;
  AnalyticsQueue queue(folder.File());
  EXPECT_FALSE(queue.persistent());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(folder.File().string()));
  queue.Append(Event(1));
  EXPECT_EQ(queue.Count(), 1u);
  EXPECT_EQ(test::ReadBytes(folder.File()), std::string(4096, 'x')) << "the file is left alone";
}

TEST(AnalyticsQueueTest, TheMirrorHasOneJsonLinePerEvent) {
  test::StoreFolder folder;
  const auto file = folder.path() / "events.jsonl";
  {
    EventLogFile mirror(file);
    mirror.Write(Event(1));
  }
  // Opens the existing file again and must append to it, or level 1 would be lost.
  EventLogFile mirror(file);
  mirror.Write(Event(2));
  // The mirror is still open here, so a line must be in the file by the time Write returns.
  std::ifstream in(file);
  std::vector<int> levels;
  for (std::string line; std::getline(in, line);)
    levels.push_back(EventFromJson(nlohmann::ordered_json::parse(line))->level);
  EXPECT_EQ(levels, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace rg
