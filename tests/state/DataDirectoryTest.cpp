/*
 * Checks how the data directory is chosen and created. ResolveDataDirectory works out a path from
 * the override, XDG_DATA_HOME and HOME, and PrepareDataDirectory also makes the folder. The
 * environment belongs to the whole process, so ScopedEnvironment changes it only for a block, and
 * these tests must not run on parallel threads.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "StoreTestFolder.h"
#include "engine/core/Log.h"
#include "state/DataDirectory.h"

namespace rg {
namespace {

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnvironment {
 public:
  // The old value is copied before the change, because setenv may invalidate the pointer from
  // getenv. A null value clears the variable, which is not the same as setting it to "".
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // A variable that did not exist before is removed again, not left empty.
  ~ScopedEnvironment() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive this object; string literals do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDirectoryTest, OverrideThenDataHomeThenHome) {
  struct Case {
    const char* overrideDir;
    const char* dataHome;
    const char* home;
    const char* expected;
  };
  // An override is used as it stands, while the other two bases get a subfolder. A relative or
  // empty XDG_DATA_HOME is passed over in favour of HOME, and with nothing set the path is empty.
  for (const Case& c : {
           Case{"/games/mine", "/xdg", "/home/u", "/games/mine"},
           Case{"", "/xdg", "/home/u", "/xdg/rimguard"},
           Case{"", "relative/xdg", "/home/u", "/home/u/.local/share/rimguard"},
           Case{"", "", "/home/u", "/home/u/.local/share/rimguard"},
           Case{"", nullptr, "/home/u", "/home/u/.local/share/rimguard"},
           Case{"", nullptr, nullptr, ""},
       }) {
    ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
    ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(ResolveDataDirectory(c.overrideDir), std::filesystem::path(c.expected))
        << c.overrideDir << " | " << (c.dataHome ? c.dataHome : "unset");
  }
}

TEST(DataDirectoryTest, AMissingFolderIsCreatedAndHoldsTheProgressFile) {
  test::StoreFolder folder;
  ScopedEnvironment dataHome("XDG_DATA_HOME", folder.path().c_str());
  std::optional<std::filesystem::path> dir = PrepareDataDirectory("");
  ASSERT_TRUE(dir.has_value());
  EXPECT_EQ(*dir, folder.path() / "rimguard");
  EXPECT_TRUE(std::filesystem::is_directory(*dir));
  EXPECT_EQ(ProgressFilePath(*dir), folder.path() / "rimguard" / "progress.db");
}

TEST(DataDirectoryTest, AFolderThatCannotBeCreatedIsReportedNotThrown) {
  test::StoreFolder folder;
  // A plain file blocks the way. The first call wants a folder beneath it and the second wants the
  // file itself as the folder; each gives no value and logs one error.
  test::WriteBytes(folder.path() / "file", "x");
  LogCapture log;
  EXPECT_FALSE(PrepareDataDirectory((folder.path() / "file" / "data").string()).has_value());
  EXPECT_FALSE(PrepareDataDirectory((folder.path() / "file").string()).has_value());
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace
}  // namespace rg
