/*
 * Takes a preference store kept in a SQLite file through saves, kills, locks, damaged files and
 * full disks, and checks what can be read afterwards. A test gets a folder of its own, and the
 * durability checks open a second store on the same path, so the values must have come through the
 * file and not from the first store's memory. Cases that need a process to die, give up root or
 * meet a resource limit run in a forked child, and the parent judges its wait status and the file
 * it left. A LogCapture opened around the part under test counts the reports, since a lasting
 * problem has to be logged once and a clean reopening not at all.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "StoreTestFolder.h"
#include "engine/core/Log.h"
#include "state/SqlitePreferenceStore.h"

namespace rg {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

// Runs body in a forked child, which ends with body's result as its exit code (no test
// assertions there: they would not reach the parent). Returns the wait status.
int RunInChild(const std::function<int()>& body) {
  pid_t child = fork();
  // _exit skips exit handlers, static destructors and the flushing of stdio buffers copied from
  // the parent, so the child neither runs the test program's shutdown nor prints its output twice.
  // The locals of body, a store among them, are destroyed before this, when body returns.
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

// Finds set-aside copies by prefix, because the time stamp that follows it differs from run to
// run.
std::vector<std::string> SetAsideNames(const test::StoreFolder& folder) {
  std::vector<std::string> names;
  for (const std::string& name : folder.Names()) {
    if (name.starts_with("progress.db.corrupt-")) names.push_back(name);
  }
  return names;
}

TEST(SqlitePreferenceStoreTest, SavedValuesOfEveryKindReadBackAfterReopening) {
  test::StoreFolder folder;
  {
    SqlitePreferenceStore store(folder.File());
    EXPECT_TRUE(store.IsWritable());
    store.SetInt("Level", -12);
    store.SetFloat("Version", 1.61f);
    store.SetString("Sound", "Disabled");
    // GetString gives "" for an absent key too, so the check after reopening uses HasKey to tell a
    // stored empty string from no value.
    store.SetString("empty", "");
    store.SetInt("gone", 4);
    store.Save();
    // The first save has already committed these rows, so the second has to remove one and
    // overwrite the other on disk, not just drop pending changes.
    store.DeleteKey("gone");
    store.SetInt("Level", 13);
    store.Save();
  }
  LogCapture log;
  SqlitePreferenceStore store(folder.File());
  EXPECT_EQ(store.GetInt("Level"), 13);
  EXPECT_EQ(store.GetFloat("Version"), 1.61f);
  EXPECT_EQ(store.GetString("Sound"), "Disabled");
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_FALSE(store.HasKey("gone"));
  // A key read as another kind than it holds reads as absent.
  EXPECT_EQ(store.GetString("Level"), "");
  EXPECT_EQ(store.GetInt("Version"), 0);
  EXPECT_TRUE(log.messages().empty());
}

TEST(SqlitePreferenceStoreTest, ChangesNotYetSavedAreCommittedWhenTheStoreCloses) {
  test::StoreFolder folder;
  // The temporary store is destroyed at the end of this statement without a Save, so its
  // destructor has to write the 5 before the next line opens the file.
  SqlitePreferenceStore(folder.File()).SetInt("Level", 5);
  EXPECT_EQ(SqlitePreferenceStore(folder.File()).GetInt("Level"), 5);
}

TEST(SqlitePreferenceStoreTest, ASaveSurvivesTheProcessBeingKilledRightAfterIt) {
  test::StoreFolder folder;
  int status = RunInChild([&] {
    SqlitePreferenceStore store(folder.File());
    store.SetInt("Level", 42);
    store.SetString("OwnedHats", "AgwAAAABAA==");
    store.Save();
    // SIGKILL cannot be caught, so the store's destructor, which would also commit, does not run.
    // What the parent reads was put in the file by Save.
    kill(getpid(), SIGKILL);
    return 0;
  });
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  LogCapture log;
  SqlitePreferenceStore store(folder.File());
  EXPECT_EQ(store.GetInt("Level"), 42);
  EXPECT_EQ(store.GetString("OwnedHats"), "AgwAAAABAA==");
  EXPECT_TRUE(log.messages().empty());
}

// The child saves a counter and a matching text in each save and reports each save that
// returned; it is killed at some moment in the middle of that.
TEST(SqlitePreferenceStoreTest, AKillAtAnyMomentKeepsEveryReturnedSaveAndAWholeFile) {
  test::StoreFolder folder;
  // The folder is shared by the rounds: the second and third open the file that the previous kill
  // left behind and go on counting from its value.
  for (int acknowledgedTarget : {40, 150, 400}) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    pid_t child = fork();
    if (child == 0) {
      close(pipeEnds[0]);
      SqlitePreferenceStore store(folder.File());
      for (int i = store.GetInt("counter") + 1;; ++i) {
        store.SetInt("counter", i);
        store.SetString("text", std::string(2000, static_cast<char>('a' + i % 26)));
        store.Save();
        // The number is sent after Save has returned, so a number in the pipe stands for a
        // finished save. A write this small to a pipe is atomic, so the kill cannot leave half a
        // number.
        if (write(pipeEnds[1], &i, sizeof i) != sizeof i) _exit(1);
      }
    }
    // While the parent held this end open, the draining loop below would wait forever instead of
    // seeing end of file once the child is dead.
    close(pipeEnds[1]);
    int acknowledged = 0;
    for (int seen = 0; seen < acknowledgedTarget;) {
      if (read(pipeEnds[0], &acknowledged, sizeof acknowledged) != sizeof acknowledged) break;
      ++seen;
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    // The child may have got further than the target before the kill; the last number left in the
    // pipe is the last save known to have returned.
    for (int later; read(pipeEnds[0], &later, sizeof later) == sizeof later;) acknowledged = later;
    close(pipeEnds[0]);

    LogCapture log;
    SqlitePreferenceStore store(folder.File());
    int counter = store.GetInt("counter");
    EXPECT_GE(counter, acknowledged);
    // The kill can fall between the commit and the write to the pipe, so one unreported save is
    // allowed. With 40 acknowledged the file may hold 40 or 41; the text must then be all 'o' (40
    // % 26 = 14) or all 'p', which shows that both keys come from the same save.
    EXPECT_LE(counter, acknowledged + 1);
    EXPECT_EQ(store.GetString("text"), std::string(2000, static_cast<char>('a' + counter % 26)));
    EXPECT_TRUE(log.messages().empty());
    EXPECT_TRUE(SetAsideNames(folder).empty());
  }
}

// Checkpoints run beside the saves; a run of saves faster than they complete must still not
// grow the log without end (each save adds a page of about 4 kB).
// The integer under the key as another connection reads it from the file.
int StoredInt(sqlite3* db, const std::string& key) {
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &select, nullptr);
  sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  // -1 marks a missing row, which keeps it apart from the levels the test stores.
  const int value = sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int(select, 0) : -1;
  sqlite3_finalize(select);
  return value;
}

// Another process holding the write lock: the store keeps the value, says so once, and writes
// it in the background as soon as the lock goes, without a further Save. A kill from then on
// loses nothing: another connection reads the value from the file while the store is open.
TEST(SqlitePreferenceStoreTest, ASaveRefusedByALockIsRetriedInTheBackgroundUntilItIsOnDisk) {
  using namespace std::chrono_literals;
  test::StoreFolder folder;
  SqlitePreferenceStore store(folder.File());
  store.SetInt("Level", 1);
  store.Save();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(folder.File().c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once; a plain BEGIN would leave the file unlocked until the
  // first write.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  LogCapture log;
  store.SetInt("Level", 7);
  store.Save();
  EXPECT_FALSE(store.WaitUntilSaved(300ms));
  EXPECT_EQ(store.GetInt("Level"), 7);
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_TRUE(store.WaitUntilSaved(20s));
  // The COMMIT above ended this connection's transaction, so the select starts a new one and sees
  // what the store has written since.
  EXPECT_EQ(StoredInt(other, "Level"), 7);
  sqlite3_close(other);
  // Attempts that failed while the lock was held must not add reports of their own.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("database is locked"));
}

TEST(SqlitePreferenceStoreTest, AnEmptyFileIsReplacedWithAWarning) {
  test::StoreFolder folder;
  test::WriteBytes(folder.File(), "");
  LogCapture log;
  SqlitePreferenceStore store(folder.File());
  store.SetInt("Level", 2);
  store.Save();
  // A wait of zero just asks for the present state, so the save must already be complete here.
  EXPECT_TRUE(store.WaitUntilSaved(std::chrono::milliseconds(0)));
  ASSERT_EQ(log.messages().size(), 1u);
  EXPECT_EQ(log.messages()[0].first, LogLevel::Warning);
  EXPECT_TRUE(log.Contains(folder.File().string() + " is empty (0 bytes)"));
}

// A file on a device that takes no write at all, as a full disk at start-up.
TEST(SqlitePreferenceStoreTest, AFullDiskAtStartIsReportedAsSuchWithThePath) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  test::StoreFolder folder;
  // The device fails every write with "no space left" and reads as zero bytes. The link puts it at
  // the store's own path, which the message has to name.
  fs::create_symlink("/dev/full", folder.File());
  LogCapture log;
  SqlitePreferenceStore store(folder.File());
  store.SetInt("Level", 2);
  store.Save();
  EXPECT_EQ(store.GetInt("Level"), 2);
  EXPECT_FALSE(store.WaitUntilSaved(std::chrono::milliseconds(0)));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(folder.File().string() + ": disk full")) << log.messages()[0].second;
}

TEST(SqlitePreferenceStoreTest, ALongRunOfSavesKeepsTheLogBounded) {
  test::StoreFolder folder;
  SqlitePreferenceStore store(folder.File());
  for (int i = 1; i <= 9000; ++i) {
    store.SetInt("Level", i);
    store.Save();
  }
  // At about 4 kB a save, 9000 saves would make a log of some 36 MB if its space were never
  // reused, well over this limit. The size is taken while the store is open, because SQLite
  // removes the log when the last connection closes.
  EXPECT_LT(fs::file_size(folder.path() / "progress.db-wal"), 20'000'000u);
  EXPECT_EQ(SqlitePreferenceStore(folder.File()).GetInt("Level"), 9000);
}

std::string RandomBytes(std::size_t size) {
  // The fixed seed gives the same bytes in every run, so a failing case can be repeated.
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

std::string DatabaseWithADamagedPage(const fs::path& file) {
  {
    SqlitePreferenceStore store(file);
    for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
  }
  std::string bytes = test::ReadBytes(file);
  // The 300 values alone take 30,000 bytes, so this range lies inside the file. The first 4096
  // bytes stay whole, so the header still looks valid and the damage shows up further in. The
  // block above has closed the store, which brings the logged changes into the main file before it
  // is read.
  std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\xAA');
  return bytes;
}

std::string DatabaseOfAnotherShape(const fs::path& file) {
  {
    SqlitePreferenceStore store(file);
    store.SetInt("Level", 3);
  }
  std::string bytes = test::ReadBytes(file);
  // Renames the value column in the stored schema text; same length, so the file stays whole.
  std::size_t at = bytes.find("kind INTEGER NOT NULL, value)");
  // "value" starts 23 characters into the searched text and has five letters, like "other". If the
  // text is not found the bytes stay valid, and the test fails because no error is logged.
  if (at != std::string::npos) bytes.replace(at + 23, 5, "other");
  return bytes;
}

TEST(SqlitePreferenceStoreTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  struct Case {
    const char* what;
    std::function<std::string(const fs::path&)> contents;
  };
  // The explicit length 16 in the header case takes in the terminating zero, which belongs to
  // SQLite's header string; with the 4080 random bytes that makes 4096.
  const std::vector<Case> cases = {
      {"random bytes", [](const fs::path&) { return RandomBytes(8192); }},
      {"a database header and then noise",
       [](const fs::path&) { return std::string("SQLite format 3", 16) + RandomBytes(4080); }},
      {"a database with a damaged page", DatabaseWithADamagedPage},
      {"a database of another shape", DatabaseOfAnotherShape},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::StoreFolder folder;
    // The contents are built under another name, so the store under test meets nothing but the
    // damaged bytes at its own path.
    const std::string damaged = c.contents(folder.path() / "scratch.db");
    test::WriteBytes(folder.File(), damaged);
    {
      LogCapture log;
      SqlitePreferenceStore store(folder.File());
      ASSERT_EQ(log.Count(LogLevel::Error), 1);
      EXPECT_TRUE(log.Contains(folder.File().string()));
      // These two keys were in the databases before the damage, so finding neither shows that the
      // store started empty.
      EXPECT_FALSE(store.HasKey("Level"));
      EXPECT_FALSE(store.HasKey("key1"));
      EXPECT_TRUE(store.IsWritable());
      store.SetInt("Level", 1);
      store.Save();
      EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
    std::vector<std::string> aside = SetAsideNames(folder);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(std::regex_match(aside[0], std::regex(R"(progress\.db\.corrupt-\d{8}T\d{6}Z)")));
    EXPECT_EQ(test::ReadBytes(folder.path() / aside[0]), damaged);
    LogCapture log;
    // The replacement file must open as a normal database, without a second report.
    EXPECT_EQ(SqlitePreferenceStore(folder.File()).GetInt("Level"), 1);
    EXPECT_TRUE(log.messages().empty());
  }
}

TEST(SqlitePreferenceStoreTest, AFileThatCannotBeOpenedLeavesTheStoreWorkingInMemory) {
  test::StoreFolder folder;
  // A regular file where the path needs a folder makes opening fail even for root, whom permission
  // bits would not stop.
  test::WriteBytes(folder.path() / "file", "x");
  LogCapture log;
  SqlitePreferenceStore store(folder.path() / "file" / "progress.db");
  EXPECT_FALSE(store.IsWritable());
  for (int i = 0; i < 3; ++i) {
    store.SetInt("Level", i);
    store.Save();
  }
  EXPECT_EQ(store.GetInt("Level"), 2);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(test::ReadBytes(folder.path() / "file"), "x");
}

// Root writes through any permission, so the child gives up root before it opens the store.
bool DropRoot() {
  // The group goes first: after setuid the process no longer has the right to change it. A process
  // that is not root has nothing to give up.
  return geteuid() != 0 || (setgid(kNobody) == 0 && setuid(kNobody) == 0);
}

TEST(SqlitePreferenceStoreTest, AReadOnlyFileOrFolderKeepsValuesInMemoryAndReportsOnce) {
  struct Case {
    const char* what;
    fs::perms folderPermissions;
  };
  for (const Case& c : {Case{"read-only folder", fs::perms(0555)},
                        Case{"read-only file in a writable folder", fs::perms(0777)}}) {
    SCOPED_TRACE(c.what);
    test::StoreFolder folder;
    {
      SqlitePreferenceStore store(folder.File());
      store.SetInt("Level", 7);
    }
    fs::permissions(folder.File(), fs::perms(0444));
    // Others may read and enter the folder in both cases, so the child can still load the 7 after
    // changing user; the cases differ in whether it can create files beside the database.
    fs::permissions(folder.path(), c.folderPermissions);
    enum Result { kOk, kNoRoot, kNotRead, kNotKept, kErrors };
    int status = RunInChild([&] {
      if (!DropRoot()) return kNoRoot;
      LogCapture log;
      SqlitePreferenceStore store(folder.File());
      if (store.GetInt("Level") != 7) return kNotRead;
      for (int level = 8; level < 11; ++level) {
        store.SetInt("Level", level);
        store.Save();
      }
      if (store.GetInt("Level") != 10) return kNotKept;
      return log.Count(LogLevel::Error) == 1 ? kOk : kErrors;
    });
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoRoot) GTEST_SKIP() << "cannot give up root here";
    EXPECT_EQ(WEXITSTATUS(status), kOk);
    // Gives the owner write access back, which both the reopened store and the removal of the
    // folder may need.
    fs::permissions(folder.path(), fs::perms::owner_all);
    LogCapture log;
    // The child got to 10 in memory, but the file must still hold the 7 from before it became
    // read-only.
    EXPECT_EQ(SqlitePreferenceStore(folder.File()).GetInt("Level"), 7);
    EXPECT_TRUE(log.messages().empty());
  }
}

// A file size limit stands in for a full disk: writes fail the way they fail there.
TEST(SqlitePreferenceStoreTest, AFullDiskIsReportedOnceAndTheChangesAreSavedWhenSpaceReturns) {
  test::StoreFolder folder;
  enum Result { kOk, kNoLimit, kNotKept, kErrors, kNotRetried };
  int status = RunInChild([&] {
    SqlitePreferenceStore store(folder.File());
    store.SetInt("Level", 3);
    store.Save();
    // By default this signal kills the process at the limit; ignored, it lets the write fail with
    // an error that the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlim_t unlimited = limit.rlim_cur;
    // Lowers the soft limit alone, so it can be raised again without privileges. One blob of
    // 200,000 bytes is already more than the 65,536 allowed, so none of the four saves can fit.
    limit.rlim_cur = 64 * 1024;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return kNoLimit;
    LogCapture log;
    for (int i = 0; i < 4; ++i) {
      store.SetString("blob" + std::to_string(i), std::string(200'000, 'b'));
      store.Save();
    }
    if (store.GetString("blob3").size() != 200'000) return kNotKept;
    if (log.Count(LogLevel::Error) != 1) return kErrors;
    limit.rlim_cur = unlimited;
    setrlimit(RLIMIT_FSIZE, &limit);
    store.Save();
    // The count must still be 1: the four failed saves gave one report, and the save after the
    // limit is lifted adds none.
    return log.Count(LogLevel::Error) == 1 ? kOk : kNotRetried;
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kOk);
  LogCapture log;
  SqlitePreferenceStore store(folder.File());
  EXPECT_EQ(store.GetInt("Level"), 3);
  EXPECT_EQ(store.GetString("blob3").size(), 200'000u);
  EXPECT_TRUE(log.messages().empty());
  EXPECT_TRUE(SetAsideNames(folder).empty());
}

}  // namespace
}  // namespace rg
