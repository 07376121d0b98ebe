#include "state/SqlitePreferenceStore.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/statvfs.h>

#include <cstdio>
#include <ctime>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "state/PersistentFiles.h"
#include "state/RetryWorker.h"
#include "state/WalCheckpointer.h"

namespace rg {
namespace {

enum ValueKind { kIntKind = 0, kFloatKind = 1, kTextKind = 2 };

// A second process holding the file is waited for this long before a save gives up for the
// moment; short, because saves run on the main thread. The background retries wait as long,
// as they hold the store's lock meanwhile.
constexpr int kBusyTimeoutMs = 50;
// The last save, when the store closes, may wait longer: nothing else is left to do.
constexpr int kClosingBusyTimeoutMs = 2000;
constexpr std::chrono::milliseconds kFirstRetryPause{100};
constexpr std::chrono::milliseconds kLongestRetryPause{2000};

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "value) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";

// Log lengths in pages: a checkpoint is asked of the worker from the first (SQLite's own
// default); from the second the commit does one itself.
constexpr int kCheckpointPages = 1000;
constexpr int kRunawayLogPages = 4 * kCheckpointPages;

// Called after each commit with the log's length in pages.
int CheckpointWhenLong(void* checkpointer, sqlite3* db, const char*, int pages) {
  if (pages >= kRunawayLogPages) {
    // Saves come faster than the worker's checkpoints complete, so the log is never started
    // afresh and keeps growing; a checkpoint here, between two commits, lets the next one
    // restart it. Costs a sync on this thread, only in such a burst.
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  } else if (pages >= kCheckpointPages) {
    static_cast<WalCheckpointer*>(checkpointer)->Request();
  }
  return SQLITE_OK;
}

int Primary(int resultCode) {
  return resultCode & 0xff;
}

bool IsBusy(int resultCode) {
  return Primary(resultCode) == SQLITE_BUSY || Primary(resultCode) == SQLITE_LOCKED;
}

bool IsDamage(int resultCode) {
  return Primary(resultCode) == SQLITE_NOTADB || Primary(resultCode) == SQLITE_CORRUPT;
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// A file URI for the path, every byte outside the unreserved set escaped, so that no character
// of the path is read as a URI query or fragment.
std::string FileUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (unsigned char c : file.string()) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri + "?immutable=1";
}

// SQLite reports some writes that found no room only as an I/O error, without the system's
// reason; the folder and the process's limits tell what a player can act on.
std::string WriteFailureCause(const std::filesystem::path& file) {
  // Less than two pages free: no commit fits.
  constexpr unsigned long long kNoRoomBytes = 8192;
  struct statvfs disk {};
  if (statvfs(file.parent_path().c_str(), &disk) == 0 &&
      static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize < kNoRoomBytes)
    return "disk full";
  rlimit limit{};
  if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    return "disk I/O error (the file may have reached this process's file-size limit of " +
           std::to_string(limit.rlim_cur) + " bytes)";
  return {};
}

// Steps a statement that returns no rows and makes it ready for the next use.
int Run(sqlite3_stmt* statement) {
  int resultCode = sqlite3_step(statement);
  sqlite3_reset(statement);
  return resultCode == SQLITE_DONE ? SQLITE_OK : resultCode;
}

int QuickCheck(sqlite3* db) {
  sqlite3_stmt* raw = nullptr;
  int resultCode = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr);
  if (resultCode == SQLITE_OK) {
    resultCode = sqlite3_step(raw);
    if (resultCode == SQLITE_ROW) {
      const unsigned char* verdict = sqlite3_column_text(raw, 0);
      bool ok =
          verdict != nullptr && std::string_view(reinterpret_cast<const char*>(verdict)) == "ok";
      resultCode = ok ? SQLITE_OK : SQLITE_CORRUPT;
    }
  }
  sqlite3_finalize(raw);
  return resultCode;
}

void Bind(sqlite3_stmt* upsert, const PreferenceValue& value) {
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_int(upsert, 2, kIntKind);
    sqlite3_bind_int(upsert, 3, *number);
  } else if (const auto* real = std::get_if<float>(&value)) {
    sqlite3_bind_int(upsert, 2, kFloatKind);
    sqlite3_bind_double(upsert, 3, *real);
  } else {
    const auto& text = std::get<std::string>(value);
    sqlite3_bind_int(upsert, 2, kTextKind);
    sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
}

}  // namespace

void SqlitePreferenceStore::DatabaseCloser::operator()(sqlite3* db) const {
  sqlite3_close(db);
}

void SqlitePreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
  std::error_code ignored;
  if (std::filesystem::is_regular_file(file_, ignored) &&
      std::filesystem::file_size(file_, ignored) == 0)
    Log::Warning("Progress file " + file_.string() +
                 " is empty (0 bytes); it is replaced, starting with first-run values");
  int resultCode = OpenAndLoad();
  if (IsDamage(resultCode)) {
    Close();
    values_ = {};
    if (!SetAsideDamagedFile(sqlite3_errstr(resultCode))) return;
    resultCode = OpenAndLoad();
  }
  if (resultCode != SQLITE_OK) {
    ReportOnce(resultCode, "Cannot open the progress file; progress is kept in memory only:");
    Close();
    LoadReadOnlyCopy();
    return;
  }
  retry_ = std::make_unique<RetryWorker>(
      [this] {
        std::lock_guard lock(mutex_);
        return CommitPending();
      },
      kFirstRetryPause, kLongestRetryPause);
}

bool SqlitePreferenceStore::IsWritable() const {
  return db_ != nullptr && sqlite3_db_readonly(db_.get(), "main") == 0;
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  retry_.reset();
  if (db_ != nullptr) sqlite3_busy_timeout(db_.get(), kClosingBusyTimeoutMs);
  Save();
  Close();
}

int SqlitePreferenceStore::OpenAndLoad() {
  sqlite3* raw = nullptr;
  int resultCode =
      sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db_.reset(raw);  // a failed open still hands out a handle that must be closed
  if (resultCode != SQLITE_OK) return resultCode;
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  if ((resultCode = QuickCheck(raw)) != SQLITE_OK) return resultCode;
  for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
                          "PRAGMA journal_size_limit=4194304", kCreateTable}) {
    if ((resultCode = sqlite3_exec(raw, sql, nullptr, nullptr, nullptr)) != SQLITE_OK) {
      return resultCode;
    }
  }
  Statement select;
  for (auto [sql, statement] : {std::pair{kSelectAll, &select},
                                {"BEGIN", &begin_},
                                {"COMMIT", &commit_},
                                {"ROLLBACK", &rollback_},
                                {kUpsert, &upsert_},
                                {kErase, &erase_}}) {
    if ((resultCode = Prepare(sql, *statement)) != SQLITE_OK) return resultCode;
  }
  if ((resultCode = LoadRows(select.get())) != SQLITE_OK) return resultCode;
  // Replaces SQLite's checkpoints inside commits.
  checkpointer_ = std::make_unique<WalCheckpointer>(file_);
  sqlite3_wal_hook(raw, CheckpointWhenLong, checkpointer_.get());
  return SQLITE_OK;
}

int SqlitePreferenceStore::Prepare(const char* sql, Statement& statement) {
  sqlite3_stmt* raw = nullptr;
  int resultCode = sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr);
  statement.reset(raw);
  // A prefs table with other columns is a file this store did not write: treated as damaged.
  return Primary(resultCode) == SQLITE_ERROR ? SQLITE_CORRUPT : resultCode;
}

int SqlitePreferenceStore::LoadRows(sqlite3_stmt* select) {
  int resultCode;
  while ((resultCode = sqlite3_step(select)) == SQLITE_ROW) {
    const char* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    if (key == nullptr) continue;
    std::string_view name(key, sqlite3_column_bytes(select, 0));
    switch (sqlite3_column_int(select, 1)) {
      case kIntKind:
        values_.Put(name, std::int32_t{sqlite3_column_int(select, 2)});
        break;
      case kFloatKind:
        values_.Put(name, static_cast<float>(sqlite3_column_double(select, 2)));
        break;
      case kTextKind: {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
        values_.Put(name,
                    std::string(text != nullptr ? text : "", sqlite3_column_bytes(select, 2)));
        break;
      }
      default:
        break;  // a kind this build does not know reads as absent
    }
  }
  return resultCode == SQLITE_DONE ? SQLITE_OK : resultCode;
}

void SqlitePreferenceStore::Close() {
  if (db_ != nullptr) sqlite3_wal_hook(db_.get(), nullptr, nullptr);
  checkpointer_.reset();
  for (Statement* statement : {&begin_, &commit_, &rollback_, &upsert_, &erase_}) {
    statement->reset();
  }
  db_.reset();
}

bool SqlitePreferenceStore::SetAsideDamagedFile(std::string_view reason) {
  std::filesystem::path aside = file_;
  aside += ".corrupt-" + UtcStamp();
  for (int attempt = 1; std::filesystem::exists(aside) && attempt < 100; ++attempt) {
    aside = file_;
    aside += ".corrupt-" + UtcStamp() + "-" + std::to_string(attempt);
  }
  std::error_code error;
  std::filesystem::rename(file_, aside, error);
  if (error) {
    Log::Error("Progress file " + file_.string() + " is damaged (" + std::string(reason) +
               ") and cannot be moved aside (" + error.message() +
               "); progress is kept in memory only");
    return false;
  }
  // The write-ahead log belongs to the damaged file: it goes with it, so that it is never
  // replayed into the fresh one. The shared-memory index is derived data.
  std::filesystem::path wal = file_, walAside = aside;
  wal += "-wal";
  walAside += "-wal";
  std::filesystem::rename(wal, walAside, error);
  std::filesystem::path shm = file_;
  shm += "-shm";
  std::filesystem::remove(shm, error);
  Log::Error("Progress file " + file_.string() + " is damaged (" + std::string(reason) +
             "); kept as " + aside.string() + ", starting with first-run values");
  return true;
}

// Reads the values of a file that cannot be opened for writing (a read-only folder cannot take
// the WAL index), so that the player still sees the progress. Commits still waiting in a WAL
// left by a killed run are not visible this way.
void SqlitePreferenceStore::LoadReadOnlyCopy() {
  sqlite3* raw = nullptr;
  int resultCode = sqlite3_open_v2(FileUri(file_).c_str(), &raw,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  std::unique_ptr<sqlite3, DatabaseCloser> db(raw);
  if (resultCode != SQLITE_OK) return;
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(raw, kSelectAll, -1, &select, nullptr) == SQLITE_OK) LoadRows(select);
  sqlite3_finalize(select);
}

void SqlitePreferenceStore::SetInt(std::string_view key, std::int32_t value) {
  values_.SetInt(key, value);
  Pend(key, PreferenceValue{value});
}

void SqlitePreferenceStore::SetFloat(std::string_view key, float value) {
  values_.SetFloat(key, value);
  Pend(key, PreferenceValue{value});
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string value) {
  Pend(key, PreferenceValue{value});
  values_.SetString(key, std::move(value));
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
  values_.DeleteKey(key);
  Pend(key, std::nullopt);
}

void SqlitePreferenceStore::Pend(std::string_view key, std::optional<PreferenceValue> value) {
  std::lock_guard lock(mutex_);
  pending_.insert_or_assign(std::string(key), std::move(value));
}

void SqlitePreferenceStore::Save() {
  std::lock_guard lock(mutex_);
  if (!CommitPending() && retry_ != nullptr) retry_->Start();
}

bool SqlitePreferenceStore::WaitUntilSaved(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // Without a file nothing ever reaches the disk.
  if (db_ == nullptr) return false;
  // Only another process's lock passes by itself; a full disk is not waited for.
  saved_.wait_for(lock, timeout, [this] { return pending_.empty() || !IsBusy(lastFailure_); });
  return pending_.empty();
}

// Called with the lock held; true when nothing is left unsaved.
bool SqlitePreferenceStore::CommitPending() {
  // Without a file the failure was reported when opening; the values stay in memory.
  if (pending_.empty() || db_ == nullptr) return pending_.empty();
  int resultCode = Commit();
  if (resultCode != SQLITE_OK) {
    ReportOnce(resultCode, "Progress not saved yet (kept in memory, retried in the background):");
    lastFailure_ = resultCode;
    saved_.notify_all();
    return false;
  }
  lastFailure_ = 0;
  if (!reportedFailures_.empty()) Log::Info("Progress saved to " + file_.string() + " again");
  pending_.clear();
  PersistDataFiles();
  reportedFailures_.clear();  // a failure that comes back after a good save is news again
  saved_.notify_all();
  return true;
}

int SqlitePreferenceStore::Commit() {
  int resultCode = Run(begin_.get());
  if (resultCode == SQLITE_OK) resultCode = WritePending();
  if (resultCode == SQLITE_OK) resultCode = Run(commit_.get());
  if (resultCode != SQLITE_OK && !sqlite3_get_autocommit(db_.get())) Run(rollback_.get());
  return resultCode;
}

int SqlitePreferenceStore::WritePending() {
  for (const auto& [key, value] : pending_) {
    sqlite3_stmt* statement = value ? upsert_.get() : erase_.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) Bind(statement, *value);
    int resultCode = Run(statement);
    if (resultCode != SQLITE_OK) return resultCode;
  }
  return SQLITE_OK;
}

void SqlitePreferenceStore::ReportOnce(int resultCode, std::string_view what) {
  if (!reportedFailures_.insert(Primary(resultCode)).second) return;
  Log::Error(std::string(what) + " " + file_.string() + ": " + Reason(resultCode));
}

// SQLite reports a write that found no room as a general I/O error; the system's own error
// says what a player can act on.
std::string SqlitePreferenceStore::Reason(int resultCode) const {
  const int primary = Primary(resultCode);
  if (primary == SQLITE_FULL) return "disk full";
  if (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) {
    if (std::string cause = WriteFailureCause(file_); !cause.empty()) return cause;
  }
  return sqlite3_errstr(resultCode);
}

}  // namespace rg
