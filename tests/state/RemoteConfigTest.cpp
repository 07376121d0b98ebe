#include <gtest/gtest.h>
#include <locale.h>

#include <clocale>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "state/RemoteConfig.h"

namespace rg {
namespace {

enum class As { Int, Float, Bool };

struct ConversionCase {
  const char* value;  // JSON text of the value under key "K"
  As as;
  std::optional<double> expected;  // nullopt: does not convert
};

// Widens the three result types to double so that one table can hold them; a bool becomes 1 or 0,
// and defaultValue counts as true when it is not 0.
double Read(const RemoteConfig& config, As as, int defaultValue) {
  switch (as) {
    case As::Int:
      return config.GetInt("K", defaultValue);
    case As::Float:
      return config.GetFloat("K", static_cast<float>(defaultValue));
    case As::Bool:
      return config.GetBool("K", defaultValue != 0) ? 1 : 0;
  }
  return -1;
}

// What "K" converts to, or nullopt when each default comes back with one warning naming the key.
std::optional<double> Convert(const RemoteConfig& config, As as) {
  LogCapture log;
  // A converted value ignores the default and comes out the same twice, as "42" gives 42 and 42.
  // An unusable one gives back 0 and then 1, and each of the two reads logs a warning.
  const double withZero = Read(config, as, 0);
  const double withOne = Read(config, as, 1);
  if (withZero != withOne) {
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("\"K\""));
    return std::nullopt;
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  return withZero;
}

RemoteConfig ConfigWithK(const std::string& valueJson) {
  // valueJson is pasted in as raw JSON, so text needs its own quotes: 7 gives {"K": 7}, while "42"
  // with its quotes gives a string.
  std::optional<RemoteConfig> config = RemoteConfig::Parse(R"({"K": )" + valueJson + "}");
  EXPECT_TRUE(config.has_value()) << valueJson;
  return config.value_or(RemoteConfig());
}

TEST(RemoteConfigTest, ConvertsValuesOrFallsBackWithAWarning) {
  // Range matters as well as form: 3000000000 is above the largest 32-bit int, 2147483647, and
  // 1e300 above the largest float, about 3.4e38. The fractions that do convert, 1.5 and 0.75, are
  // exact in binary, so widening a float to double can't upset the comparison.
  const ConversionCase cases[] = {
      {"7", As::Int, 7},
      {R"("42")", As::Int, 42},
      {R"("-3")", As::Int, -3},
      {"100.0", As::Int, 100},
      {"1.5", As::Int, std::nullopt},
      {R"("1.5")", As::Int, std::nullopt},
      {R"("12abc")", As::Int, std::nullopt},
      {R"(" 12")", As::Int, std::nullopt},
      {R"("")", As::Int, std::nullopt},
      {"true", As::Int, std::nullopt},
      {"3000000000", As::Int, std::nullopt},
      {R"("99999999999")", As::Int, std::nullopt},
      {"1.5", As::Float, 1.5},
      {R"("1.5")", As::Float, 1.5},
      {R"("0.75")", As::Float, 0.75},
      {"3", As::Float, 3},
      {R"("1,5")", As::Float, std::nullopt},
      {R"("abc")", As::Float, std::nullopt},
      {R"("nan")", As::Float, std::nullopt},
      {R"("inf")", As::Float, std::nullopt},
      {"1e300", As::Float, std::nullopt},
      {"false", As::Float, std::nullopt},
      {"true", As::Bool, 1},
      {"false", As::Bool, 0},
      {R"("TRUE")", As::Bool, 1},
      {R"("False")", As::Bool, 0},
      {R"("1")", As::Bool, 1},
      {R"("0")", As::Bool, 0},
      {"1", As::Bool, 1},
      {"0", As::Bool, 0},
      {R"("yes")", As::Bool, std::nullopt},
      {R"("2")", As::Bool, std::nullopt},
      {"2", As::Bool, std::nullopt},
      {R"("")", As::Bool, std::nullopt},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.value);
    std::optional<double> converted = Convert(ConfigWithK(c.value), c.as);
    ASSERT_EQ(converted.has_value(), c.expected.has_value());
    if (c.expected) {
      EXPECT_DOUBLE_EQ(*converted, *c.expected);
    }
  }
}

TEST(RemoteConfigTest, TextOfAnyScalarAndDefaultForAMissingKey) {
  const std::pair<const char*, const char*> cases[] = {
      {R"("Normal,Boss")", "Normal,Boss"}, {"5", "5"}, {"1.5", "1.5"}, {"true", "true"}};
  for (const auto& [valueJson, text] : cases)
    EXPECT_EQ(ConfigWithK(valueJson).GetString("K", "d"), text);

  // A missing key is no fault in the configuration, so the defaults come back with nothing logged.
  RemoteConfig empty;
  LogCapture log;
  EXPECT_EQ(empty.GetString("K", "d"), "d");
  EXPECT_EQ(empty.GetInt("K", 9), 9);
  EXPECT_EQ(log.messages().size(), 0u);
}

TEST(RemoteConfigTest, OnlyAJsonObjectIsAConfiguration) {
  for (const char* text : {"", "not json", "[1, 2]", "42", R"("text")", R"({"a": 1,})", "null"}) {
    std::string error;
    EXPECT_FALSE(RemoteConfig::Parse(text, &error).has_value()) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  std::string error;
  EXPECT_FALSE(RemoteConfig::Parse(std::string(kMaxRemoteConfigBytes + 1, ' ') + "{}", &error));
  EXPECT_NE(error.find("larger"), std::string::npos);
  // A parser would stop at the NUL and take the object before it without a word.
  EXPECT_FALSE(RemoteConfig::Parse(std::string(R"({"Boss Health": 1})") + '\0' + "junk", &error));
  EXPECT_NE(error.find("NUL byte at offset 18"), std::string::npos) << error;
}

TEST(RemoteConfigTest, NestedAndNullValuesAreIgnoredWithAWarningEach) {
  LogCapture log;
  auto config = RemoteConfig::Parse(R"({"A": [1], "B": {"x": 1}, "C": null, "D": 4})");
  ASSERT_TRUE(config);
  EXPECT_FALSE(config->Has("A") || config->Has("B") || config->Has("C"));
  EXPECT_EQ(config->GetInt("D", 0), 4);
  EXPECT_EQ(log.Count(LogLevel::Warning), 3);
  EXPECT_TRUE(log.Contains("\"A\"") && log.Contains("\"B\"") && log.Contains("\"C\""));
}

// A decimal comma locale must not change how "1.5" reads. The locale is set for this thread only
// (uselocale), which is also where a locale-aware parser would look.
TEST(RemoteConfigTest, NumbersReadTheSameInADecimalCommaLocale) {
  locale_t comma = nullptr;
  // Keeps the first locale that is installed; newlocale returns null for one that is not.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
    if (!comma) comma = newlocale(LC_NUMERIC_MASK, name, nullptr);
  if (!comma) GTEST_SKIP() << "no decimal comma locale installed";
  locale_t previous = uselocale(comma);
  const std::string decimalPoint = std::localeconv()->decimal_point;
  const float fromText = ConfigWithK(R"("1.5")").GetFloat("K", 0);
  const float fromNumber = ConfigWithK("2.25").GetFloat("K", 0);
  // The thread must stop using the locale before it is freed.
  uselocale(previous);
  freelocale(comma);
  EXPECT_EQ(decimalPoint, ",");
  EXPECT_FLOAT_EQ(fromText, 1.5f);
  EXPECT_FLOAT_EQ(fromNumber, 2.25f);
}

}  // namespace
}  // namespace rg
