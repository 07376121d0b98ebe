/*
 * Checks which source a remote configuration is loaded from: a given file first, then the cache in
 * the data directory, then nothing, where the caller's default shows through. A source that can't
 * be used is skipped with a log message, an error for the file and a warning for the cache. The
 * later tests write the cache and load it back, and check what a failed write leaves on disk.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "state/RemoteConfigCache.h"
#include "state/RemoteConfigLoader.h"
#include "state/RemoteTestFiles.h"

namespace rg {
namespace {

// Compared by content in the loop below, so a case with this text passes a path at which no file
// is written.
constexpr const char* kMissing = "(missing)";

struct SourceCase {
  const char* name;
  std::optional<std::string> configFile;  // --config FILE's content; kMissing: given, not there
  std::optional<std::string> cache;       // cache content; nullopt: no cache yet
  int expectedLevelEarning;               // 100 is the built-in default
  int errors;
  int warnings;
};

TEST(RemoteConfigLoaderTest, FirstUsableSourceWins) {
  // The truncated object in "broken file" shows the fallback: one error is logged and the level
  // earning comes from the cache, 2 rather than 100.
  const SourceCase cases[] = {
      {"file over cache", R"({"Level Earning": 1})", R"({"Level Earning": 2})", 1, 0, 0},
      {"cache without file", std::nullopt, R"({"Level Earning": 2})", 2, 0, 0},
      {"nothing", std::nullopt, std::nullopt, 100, 0, 0},
      {"broken file", R"({"Level Earning": )", R"({"Level Earning": 2})", 2, 1, 0},
      {"file not an object", "[1]", std::nullopt, 100, 1, 0},
      {"missing file", kMissing, R"({"Level Earning": 2})", 2, 1, 0},
      {"broken cache", std::nullopt, "garbage", 100, 0, 1},
  };
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScratchDirectory dataDirectory;
    test::ScratchDirectory elsewhere;
    std::optional<std::filesystem::path> configFile;
    if (c.configFile) {
      configFile = elsewhere.path() / "tuning.json";
      if (*c.configFile != kMissing) test::WriteText(*configFile, *c.configFile);
    }
    if (c.cache) test::WriteText(RemoteConfigCachePath(dataDirectory.path()), *c.cache);

    LogCapture log;
    RemoteConfig config = LoadRemoteConfig(configFile, dataDirectory.path());
    EXPECT_EQ(config.GetInt("Level Earning", 100), c.expectedLevelEarning);
    EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
    if (c.errors) {
      EXPECT_TRUE(log.Contains("tuning.json"));
    }
  }
}

TEST(RemoteConfigLoaderTest, CacheWriteReplacesTheFileWithNothingLeftBehind) {
  test::ScratchDirectory dataDirectory;
  const auto cache = RemoteConfigCachePath(dataDirectory.path());
  test::WriteText(cache, R"({"Boss Health": 1})");

  ASSERT_TRUE(
      WriteRemoteConfigCache(dataDirectory.path(), *RemoteConfig::Parse(R"({"Boss Health": 7})")));
  EXPECT_EQ(LoadRemoteConfig(std::nullopt, dataDirectory.path()).GetInt("Boss Health", 0), 7);
  // The cache file is the sole entry allowed, so a temporary file left by the write fails here.
  EXPECT_EQ(dataDirectory.Names(), std::vector<std::string>{cache.filename().string()});
}

TEST(RemoteConfigLoaderTest, CacheWriteIntoAnUnwritablePlaceFailsCleanly) {
  test::ScratchDirectory scratch;
  // A regular file stands where a directory is needed, so the write fails whatever rights the test
  // runs with.
  const auto notADirectory = scratch.path() / "file";
  test::WriteText(notADirectory, "x");
  LogCapture log;
  EXPECT_FALSE(WriteRemoteConfigCache(notADirectory, RemoteConfig()));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(test::ReadText(notADirectory), "x");
}

}  // namespace
}  // namespace rg
