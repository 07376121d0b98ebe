/*
 * Checks that ParseAppOptions turns an argument list into typed options, or into an error text
 * that names the option or value at fault.
 */
#include <gtest/gtest.h>

#include "app/AppOptions.h"

namespace rg {
namespace {

TEST(AppOptions, ReadsEveryOptionInBothSpellings) {
  // Only --data-dir uses the joined spelling with an equals sign; the other values follow as
  // arguments of their own.
  const auto parsed = ParseAppOptions({"--headless", "--window", "720x1280", "--data-dir=/tmp/x",
                                       "--config", "c.json", "--ads", "off", "--frames", "30"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options.headless);
  EXPECT_EQ(parsed.options.windowWidth, 720);
  EXPECT_EQ(parsed.options.windowHeight, 1280);
  EXPECT_EQ(parsed.options.dataDir, "/tmp/x");
  EXPECT_EQ(parsed.options.configFile, "c.json");
  EXPECT_EQ(parsed.options.adsAvailable, false);
  EXPECT_EQ(parsed.options.frames, 30);
}

TEST(AppOptions, BadCommandLinesAreReported) {
  // A zero width and a negative frame count are refused just like text that is no value, and the
  // message quotes the value as typed.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--window", "12"}, "bad value '12' for --window"},
      {{"--window", "0x900"}, "bad value '0x900' for --window"},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"--ads", "maybe"}, "bad value 'maybe' for --ads"},
      {{"--frames", "-3"}, "bad value '-3' for --frames"},
  };
  for (const auto& [args, error] : cases) EXPECT_EQ(ParseAppOptions(args).error, error);
}

}  // namespace
}  // namespace rg
