#pragma once

#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "state/MemoryPreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rg {

class RetryWorker;
class WalCheckpointer;

// The preference store kept in one SQLite file (table prefs: key, kind, value). Every value is
// held in memory; changes are buffered and Save commits them in one transaction.
//
// Durability: the file runs in WAL mode with synchronous=NORMAL. A commit is in the OS's hands
// (written to the WAL) before Save returns, so killing the process at any moment never loses a
// saved change and never leaves a broken file; only a power cut can drop the last commits, and
// even then the file stays consistent. No fsync per save keeps Save cheap on the main thread;
// the syncing checkpoints of the log run on a worker (WalCheckpointer).
//
// Faults never escape: a file that is not a database or is damaged is renamed
// "<name>.corrupt-<UTC time>" (kept for inspection) and the store starts empty; a file that
// cannot be written (read-only, disk full, locked by another process) is reported once per kind
// of failure and the values live on in memory; the unsaved changes are retried in the
// background until they are stored, and with every later Save.
class SqlitePreferenceStore : public PreferenceStore {
 public:
  explicit SqlitePreferenceStore(std::filesystem::path file);
  // Commits whatever is still unsaved.
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  std::int32_t GetInt(std::string_view key) const override { return values_.GetInt(key); }
  void SetInt(std::string_view key, std::int32_t value) override;
  float GetFloat(std::string_view key) const override { return values_.GetFloat(key); }
  void SetFloat(std::string_view key, float value) override;
  std::string GetString(std::string_view key) const override { return values_.GetString(key); }
  void SetString(std::string_view key, std::string value) override;
  bool HasKey(std::string_view key) const override { return values_.HasKey(key); }
  void DeleteKey(std::string_view key) override;
  void Save() override;
  bool WaitUntilSaved(std::chrono::milliseconds timeout) override;

  // False when the file cannot take saves; the store then works from memory.
  bool IsWritable() const;

 private:
  struct DatabaseCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  int OpenAndLoad();
  int Prepare(const char* sql, Statement& statement);
  int LoadRows(sqlite3_stmt* select);
  void Close();
  bool SetAsideDamagedFile(std::string_view reason);
  void LoadReadOnlyCopy();
  void Pend(std::string_view key, std::optional<PreferenceValue> value);
  bool CommitPending();
  int Commit();
  int WritePending();
  void ReportOnce(int resultCode, std::string_view what);
  std::string Reason(int resultCode) const;

  std::filesystem::path file_;
  MemoryPreferenceStore values_;  // the main thread's own
  // Guards what follows: the background retry commits through the same connection.
  mutable std::mutex mutex_;
  std::condition_variable saved_;
  // Changes since the last successful commit; an empty value marks a deleted key.
  std::map<std::string, std::optional<PreferenceValue>, std::less<>> pending_;
  std::set<int> reportedFailures_;
  int lastFailure_ = 0;  // the last commit's result code when it failed, else 0
  // Declared before the statements so that they are finalised before the database closes.
  std::unique_ptr<sqlite3, DatabaseCloser> db_;
  Statement begin_, commit_, rollback_, upsert_, erase_;
  std::unique_ptr<WalCheckpointer> checkpointer_;
  std::unique_ptr<RetryWorker> retry_;  // last: stopped before anything it uses goes
};

}  // namespace rg
