#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "services/AnalyticsEvent.h"
#include "state/WalCheckpointer.h"

struct sqlite3;

namespace rg {

// An event waiting for delivery: its place in the queue and its delivery JSON.
struct QueuedEvent {
  std::int64_t seq = 0;
  std::string id;
  std::string body;
};

// The events not yet delivered, in their own table ("analytics_queue") of the save store's
// database file, through a connection of their own (the file runs in WAL mode, so the progress
// store and this queue do not get in each other's way). Events outlive the process until a
// collector has taken them.
//
// Shared by the main thread (Append) and the delivery worker (Oldest, Remove): every call
// holds the queue's lock only for its own short statement, never during a transfer.
//
// Faults never escape: a file that cannot be used gives a warning and a queue in memory for the
// run; an event that cannot be written is kept in memory and written at the next call.
class AnalyticsQueue {
 public:
  // More than this many undelivered events (a collector gone for good) drops the oldest, with
  // one warning, so the queue cannot fill the device.
  static constexpr std::size_t kDefaultCapacity = 20000;

  // Empty path: a queue in memory.
  explicit AnalyticsQueue(const std::filesystem::path& file,
                          std::size_t capacity = kDefaultCapacity);
  ~AnalyticsQueue();
  AnalyticsQueue(const AnalyticsQueue&) = delete;
  AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

  void Append(const AnalyticsEvent& event);
  // Up to `count` events, oldest first.
  std::vector<QueuedEvent> Oldest(std::size_t count);
  // Removes the events from `firstSeq` to `lastSeq` (a batch the collector took). False when
  // the removal could not be written (the batch is then sent again, with the same ids).
  bool Remove(std::int64_t firstSeq, std::int64_t lastSeq);
  std::size_t Count();
  // The queue lives in the file (not in memory only).
  bool persistent() const { return persistent_; }

 private:
  struct DatabaseCloser {
    void operator()(sqlite3* db) const;
  };

  bool Open(const std::filesystem::path& file);
  void OpenInMemory();
  bool WriteLocked(const AnalyticsEvent& event);
  void FlushUnwrittenLocked();
  void TrimLocked();

  std::mutex mutex_;
  // Declared before the connection, whose commit hook uses it, so that it outlives it.
  std::unique_ptr<WalCheckpointer> checkpointer_;
  std::unique_ptr<sqlite3, DatabaseCloser> db_;
  std::size_t capacity_;
  bool persistent_ = false;
  bool trimReported_ = false;
  bool writeReported_ = false;
  std::vector<AnalyticsEvent> unwritten_;
};

}  // namespace rg
