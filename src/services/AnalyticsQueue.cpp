/*
 * Keeps events as rows of an SQLite table, where ascending seq is the order of delivery. Append
 * stores an event's JSON, Oldest reads a batch without taking it out, and Remove deletes it by its
 * seq range. Events that cannot be written collect in unwritten_, which Append and Oldest try to
 * write first. If the file cannot be used, a database in memory takes its place. Append, Oldest,
 * Remove and Count take the one mutex; the methods ending in Locked expect it to be held already.
 */
#include "services/AnalyticsQueue.h"

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "state/PersistentFiles.h"

namespace rg {
namespace {

// The main thread appends; a worker holding the file for a moment must not stall a frame long.
constexpr int kBusyTimeoutMs = 50;

// AUTOINCREMENT never gives a seq out twice, so an event added during a transfer lies beyond the
// batch's range and is not deleted with it.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS analytics_queue (seq INTEGER PRIMARY KEY AUTOINCREMENT, "
    "id TEXT NOT NULL UNIQUE, body TEXT NOT NULL)";
// An id that is already stored is skipped and still counts as success, so writing an event again
// adds no second row.
constexpr const char* kInsert = "INSERT OR IGNORE INTO analytics_queue (id, body) VALUES (?1, ?2)";
constexpr const char* kSelectOldest =
    "SELECT seq, id, body FROM analytics_queue ORDER BY seq LIMIT ?1";
constexpr const char* kDeleteRange = "DELETE FROM analytics_queue WHERE seq BETWEEN ?1 AND ?2";
// Goes by distance from the newest seq, not by a row count: with a capacity of 20000 and a newest
// seq of 20005, rows up to seq 5 are deleted.
constexpr const char* kTrim =
    "DELETE FROM analytics_queue WHERE seq <= (SELECT MAX(seq) FROM analytics_queue) - ?1";
constexpr const char* kCount = "SELECT COUNT(*) FROM analytics_queue";

// The log length in pages from which the worker of the checkpointer is asked to copy it back.
constexpr int kCheckpointPages = 1000;

// Replaces SQLite's checkpoints inside commits, which sync the file on the committing thread
// (here often the main one).
int RequestCheckpointWhenLong(void* checkpointer, sqlite3*, const char*, int pages) {
  if (pages >= kCheckpointPages) static_cast<WalCheckpointer*>(checkpointer)->Request();
  // An error code here would make the statement that committed report a failure, although its
  // commit stands.
  return SQLITE_OK;
}

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Gives null when the statement cannot be prepared, for instance while the database is locked;
// callers must test for it.
Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
    sqlite3_finalize(raw);
    return nullptr;
  }
  return Statement(raw);
}

bool Execute(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string Column(sqlite3_stmt* statement, int column) {
  // SQLite owns this text and may free it at the next step or finalize, so it is copied into a
  // string. NULL becomes an empty string.
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

void AnalyticsQueue::DatabaseCloser::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}

// An Open that fails midway leaves its connection in db_, so the warning can read the error text
// from it before OpenInMemory replaces it.
AnalyticsQueue::AnalyticsQueue(const std::filesystem::path& file, std::size_t capacity)
    : capacity_(capacity) {
  if (!file.empty() && Open(file)) {
    persistent_ = true;
    return;
  }
  if (!file.empty())
    Log::Warning("analytics queue cannot use " + file.string() + " (" +
                 (db_ ? sqlite3_errmsg(db_.get()) : "cannot open") +
                 "); events are kept in memory for this run");
  OpenInMemory();
}

AnalyticsQueue::~AnalyticsQueue() {
  std::lock_guard lock(mutex_);
  // The last chance for events still in memory; the connection closes only after this body, when
  // the members are destroyed.
  FlushUnwrittenLocked();
}

bool AnalyticsQueue::Open(const std::filesystem::path& file) {
  sqlite3* raw = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  int resultCode = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  // SQLite can hand out a handle even when opening fails. Taking it before the check gets it
  // closed and keeps its error message readable.
  db_.reset(raw);
  if (resultCode != SQLITE_OK) return false;
  sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
  // The same durability as the progress store: a commit survives the process being killed.
  if (!Execute(db_.get(), "PRAGMA journal_mode=WAL") ||
      !Execute(db_.get(), "PRAGMA synchronous=NORMAL") || !Execute(db_.get(), kCreateTable))
    return false;
  checkpointer_ = std::make_unique<WalCheckpointer>(file);
  // The hook holds a raw pointer, so the checkpointer must exist before this call.
  sqlite3_wal_hook(db_.get(), RequestCheckpointWhenLong, checkpointer_.get());
  return true;
}

void AnalyticsQueue::OpenInMemory() {
  sqlite3* raw = nullptr;
  sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
  db_.reset(raw);
  if (!db_ || !Execute(db_.get(), kCreateTable)) {
    Log::Error("analytics queue cannot be created; events are recorded but not delivered");
    // Without a connection each write fails, so events stay in unwritten_, while Oldest returns
    // nothing.
    db_.reset();
  }
}

void AnalyticsQueue::Append(const AnalyticsEvent& event) {
  std::lock_guard lock(mutex_);
  FlushUnwrittenLocked();
  // While older events still wait, a new one joins them without being tried, as it would otherwise
  // get a lower seq than they do.
  if (!unwritten_.empty() || !WriteLocked(event)) {
    if (!writeReported_)
      Log::Warning("analytics queue cannot be written now; events wait in memory");
    writeReported_ = true;
    unwritten_.push_back(event);
    // The capacity also bounds the events in memory, with the oldest dropped first.
    if (unwritten_.size() > capacity_) unwritten_.erase(unwritten_.begin());
    return;
  }
  TrimLocked();
  PersistDataFiles();
}

// False means the event is not stored, for example when another connection kept the file locked
// beyond the busy timeout; the caller must then keep the event.
bool AnalyticsQueue::WriteLocked(const AnalyticsEvent& event) {
  if (!db_) return false;
  Statement insert = Prepare(db_.get(), kInsert);
  if (!insert) return false;
  const std::string body = EventToJson(event).dump();
  sqlite3_bind_text(insert.get(), 1, event.id.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(insert.get(), 2, body.c_str(), -1, SQLITE_TRANSIENT);
  return sqlite3_step(insert.get()) == SQLITE_DONE;
}

void AnalyticsQueue::FlushUnwrittenLocked() {
  // Stops at the first failure and removes an event only once it is written, so order is kept and
  // the rest wait for the next call.
  while (!unwritten_.empty() && WriteLocked(unwritten_.front()))
    unwritten_.erase(unwritten_.begin());
}

void AnalyticsQueue::TrimLocked() {
  Statement trim = Prepare(db_.get(), kTrim);
  if (!trim) return;
  sqlite3_bind_int64(trim.get(), 1, static_cast<sqlite3_int64>(capacity_));
  // The change count belongs to the latest finished delete, so it is read only after SQLITE_DONE.
  if (sqlite3_step(trim.get()) == SQLITE_DONE && sqlite3_changes(db_.get()) > 0 && !trimReported_) {
    Log::Warning("analytics queue is full (" + std::to_string(capacity_) +
                 " events); the oldest are dropped");
    trimReported_ = true;
  }
}

// The rows stay in the table until Remove. An empty result can also mean that the read failed,
// which the delivery worker treats like an empty queue.
std::vector<QueuedEvent> AnalyticsQueue::Oldest(std::size_t count) {
  std::lock_guard lock(mutex_);
  FlushUnwrittenLocked();
  std::vector<QueuedEvent> events;
  if (!db_) return events;
  Statement select = Prepare(db_.get(), kSelectOldest);
  if (!select) return events;
  sqlite3_bind_int64(select.get(), 1, static_cast<sqlite3_int64>(count));
  while (sqlite3_step(select.get()) == SQLITE_ROW)
    events.push_back(
        {sqlite3_column_int64(select.get(), 0), Column(select.get(), 1), Column(select.get(), 2)});
  return events;
}

// Both ends are included. Rows that trimming has already dropped do not matter: a delete that
// matches nothing still returns true.
bool AnalyticsQueue::Remove(std::int64_t firstSeq, std::int64_t lastSeq) {
  std::lock_guard lock(mutex_);
  if (!db_) return false;
  Statement erase = Prepare(db_.get(), kDeleteRange);
  if (!erase) return false;
  sqlite3_bind_int64(erase.get(), 1, firstSeq);
  sqlite3_bind_int64(erase.get(), 2, lastSeq);
  if (sqlite3_step(erase.get()) != SQLITE_DONE) return false;
  PersistDataFiles();
  return true;
}

// Adds the waiting events to the stored rows without trying to write them; if the table cannot be
// read, only the waiting ones are counted.
std::size_t AnalyticsQueue::Count() {
  std::lock_guard lock(mutex_);
  std::size_t count = unwritten_.size();
  if (!db_) return count;
  Statement select = Prepare(db_.get(), kCount);
  if (select && sqlite3_step(select.get()) == SQLITE_ROW)
    count += static_cast<std::size_t>(sqlite3_column_int64(select.get(), 0));
  return count;
}

}  // namespace rg
