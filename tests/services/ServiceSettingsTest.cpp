#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "services/ServiceSettings.h"
#include "state/StoreTestFolder.h"

namespace rg {
namespace {

TEST(ServiceSettingsTest, AFileSetsEveryKey) {
  LogCapture log;
  // Upper and lower case digits are mixed in the ad unit to show that both are accepted. The empty
  // log proves that each of these keys is known and each value valid.
  ServiceSettings settings = ParseServiceSettings(R"({
    "rewardedVideoAdUnits": ["0123456789abcdef0123456789ABCDEF"],
    "storePageUrl": "https://store.test/app", "socialPageUrl": "https://social.test/studio",
    "analyticsCollectorUrl": "https://collect.test/batch",
    "attributionMilestoneTokens": ["aaaaa1", "bbbbb2", "ccccc3", "ddddd4", "eeeee5"],
    "remoteConfigUrl": "https://config.test/tuning.json", "adsAvailable": false})",
                                                  "test.json");
  EXPECT_TRUE(log.messages().empty());
  EXPECT_EQ(settings.rewardedVideoAdUnits,
            std::vector<std::string>{"0123456789abcdef0123456789ABCDEF"});
  EXPECT_EQ(settings.storePageUrl, "https://store.test/app");
  EXPECT_EQ(settings.socialPageUrl, "https://social.test/studio");
  EXPECT_EQ(settings.analyticsCollectorUrl, "https://collect.test/batch");
  EXPECT_EQ(settings.attributionMilestoneTokens[4], "eeeee5");
  EXPECT_EQ(settings.remoteConfigUrl, "https://config.test/tuning.json");
  EXPECT_FALSE(settings.adsAvailable);
}

TEST(ServiceSettingsTest, ABadValueIsNamedAndKeepsItsDefault) {
  const ServiceSettings defaults;
  struct BadValue {
    const char* json;
    const char* key;
  };
  const BadValue cases[] = {
      {R"({"rewardedVideoAdUnits": ["abc"]})", "rewardedVideoAdUnits"},
      {R"({"rewardedVideoAdUnits": []})", "rewardedVideoAdUnits"},
      {R"({"rewardedVideoAdUnits": "0123456789abcdef0123456789abcdef"})", "rewardedVideoAdUnits"},
      {R"({"storePageUrl": "javascript:void"})", "storePageUrl"},
      {R"({"storePageUrl": ""})", "storePageUrl"},
      {R"({"socialPageUrl": 7})", "socialPageUrl"},
      {R"({"analyticsCollectorUrl": "ftp://collect.test"})", "analyticsCollectorUrl"},
      {R"({"analyticsCollectorUrl": "http://collect.test/batch"})", "analyticsCollectorUrl"},
      {R"({"remoteConfigUrl": "https://"})", "remoteConfigUrl"},
      {R"({"socialPageUrl": "https://social .test/x"})", "socialPageUrl"},
      {R"({"attributionMilestoneTokens": ["a1", "b2", "c3", "d4", "e5"]})",
       "attributionMilestoneTokens"},
      {R"({"attributionMilestoneTokens": ["aaaaa1", "bbbbb2"]})", "attributionMilestoneTokens"},
      {R"({"attributionMilestoneTokens": ["AAAAA1", "bbbbb2", "ccccc3", "ddddd4", "eeeee5"]})",
       "attributionMilestoneTokens"},
      {R"({"adsAvailable": "no"})", "adsAvailable"},
  };
  for (const BadValue& c : cases) {
    SCOPED_TRACE(c.json);
    LogCapture log;
    ServiceSettings settings = ParseServiceSettings(c.json, "my-settings.json");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("my-settings.json"));
    EXPECT_TRUE(log.Contains(c.key));
    EXPECT_EQ(settings.rewardedVideoAdUnits, defaults.rewardedVideoAdUnits);
    EXPECT_EQ(settings.storePageUrl, defaults.storePageUrl);
    EXPECT_EQ(settings.socialPageUrl, defaults.socialPageUrl);
    EXPECT_EQ(settings.analyticsCollectorUrl, defaults.analyticsCollectorUrl);
    EXPECT_EQ(settings.attributionMilestoneTokens, defaults.attributionMilestoneTokens);
    EXPECT_EQ(settings.adsAvailable, defaults.adsAvailable);
  }
}

TEST(ServiceSettingsTest, AnOverlongAddressIsRefused) {
  LogCapture log;
  const std::string url = "https://store.test/" + std::string(3000, 'a');
  ServiceSettings settings =
      ParseServiceSettings(R"({"storePageUrl": ")" + url + R"("})", "long.json");
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("storePageUrl"));
  EXPECT_EQ(settings.storePageUrl, ServiceSettings{}.storePageUrl);
}

TEST(ServiceSettingsTest, AFileTooLargeOrCutByANulIsRefusedWhole) {
  test::StoreFolder folder;
  const auto file = folder.path() / "settings.json";
  const std::string padded = R"({"adsAvailable": false, "storePageUrl": "https://big.test/)" +
                             std::string(kMaxServiceSettingsBytes, 'x') + R"("})";
  const std::string cut = std::string(R"({"adsAvailable": false})") + '\0' + "garbage";
  for (const std::string& text : {padded, cut}) {
    test::WriteBytes(file, text);
    LogCapture log;
    ServiceSettings settings = LoadServiceSettings(file, std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("settings.json"));
    EXPECT_TRUE(log.Contains(text == cut ? "NUL byte" : "larger than 1048576 bytes"))
        << log.messages().front().second;
    EXPECT_TRUE(settings.adsAvailable) << "nothing of a refused file is taken";
  }
}

TEST(ServiceSettingsTest, TextThatIsNoObjectGivesOneErrorAndTheDefaults) {
  // The array and the quoted string are valid JSON, so successful parsing is not enough: the top
  // level must be an object. The empty text counts as an error as well.
  for (const char* text : {"{ not json", "[1, 2]", "", "\"https://x\""}) {
    SCOPED_TRACE(text);
    LogCapture log;
    ServiceSettings settings = ParseServiceSettings(text, "broken.json");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("broken.json"));
    EXPECT_EQ(settings.storePageUrl, ServiceSettings{}.storePageUrl);
  }
}

TEST(ServiceSettingsTest, AnUnknownKeyIsWarnedAbout) {
  LogCapture log;
  // The unknown key differs from storePageUrl only in the case of its last letters, so keys are
  // matched by exact case. It costs a warning, not an error, and adsAvailable beside it is still
  // read.
  ServiceSettings settings =
      ParseServiceSettings(R"({"storePageURL": "https://typo.test", "adsAvailable": false})", "s");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("storePageURL"));
  EXPECT_FALSE(settings.adsAvailable);
}

TEST(ServiceSettingsTest, FileChoice) {
  test::StoreFolder folder;
  const auto explicitFile = folder.path() / "explicit.json";
  test::WriteBytes(explicitFile, R"({"storePageUrl": "https://explicit.test"})");
  const auto dataDirFile = folder.path() / "settings.json";

  {
    // The block ends this capture before the later one starts. Without an explicit path, a missing
    // settings.json is normal and gives the defaults in silence.
    LogCapture log;
    EXPECT_EQ(LoadServiceSettings(std::nullopt, folder.path()).storePageUrl,
              ServiceSettings{}.storePageUrl);
    EXPECT_TRUE(log.messages().empty()) << "no settings file is no fault";
  }
  test::WriteBytes(dataDirFile, R"({"storePageUrl": "https://datadir.test"})");
  EXPECT_EQ(LoadServiceSettings(std::nullopt, folder.path()).storePageUrl, "https://datadir.test");
  // Both files exist now, and the explicit one wins.
  EXPECT_EQ(LoadServiceSettings(explicitFile, folder.path()).storePageUrl, "https://explicit.test");

  LogCapture log;
  // An explicit file that is missing does not fall back to settings.json, which still exists here
  // with the datadir address: the result is one error and the defaults.
  ServiceSettings missing = LoadServiceSettings(folder.path() / "missing.json", folder.path());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("missing.json"));
  EXPECT_EQ(missing.storePageUrl, ServiceSettings{}.storePageUrl);
}

TEST(ServiceSettingsTest, TheCommandLineDecidesWhetherVideosAreAvailable) {
  test::StoreFolder folder;
  test::WriteBytes(folder.path() / "settings.json", R"({"adsAvailable": true})");
  // The last argument has three states. Left out, the file's true stands; false overrides the
  // file; true also works with no file and no directory at all.
  EXPECT_TRUE(LoadServiceSettings(std::nullopt, folder.path()).adsAvailable);
  EXPECT_FALSE(LoadServiceSettings(std::nullopt, folder.path(), false).adsAvailable);
  EXPECT_TRUE(LoadServiceSettings(std::nullopt, std::nullopt, true).adsAvailable);
}

}  // namespace
}  // namespace rg
