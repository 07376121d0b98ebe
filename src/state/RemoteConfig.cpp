/*
 * Turns a JSON object into a flat table of scalars and converts an entry only when it is asked
 * for. Parse fills the table and drops nested values and nulls, so the converters meet only text,
 * numbers and booleans. The typed getters look the key up with Find and hand the result to Read
 * with a converter, whose nullopt means the default plus a warning. Nothing converted is stored,
 * so a bad value warns again at each typed read.
 */
#include "state/RemoteConfig.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "state/SmallFile.h"

namespace rg {
namespace {

using nlohmann::json;

// The whole text must be the number: "12abc", " 12" and "" are not numbers.
template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  // Overflow arrives in ec, so "3000000000" as an int is refused rather than wrapped; a leading
  // "+" is refused too.
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::optional<int> FromDouble(double value) {
  constexpr double kMin = std::numeric_limits<int>::min();
  constexpr double kMax = std::numeric_limits<int>::max();
  // The range check has to precede the cast, since converting an out-of-range double to int is
  // undefined. 3.0 gives 3, while 3.5 fails the trunc test.
  if (!std::isfinite(value) || value != std::trunc(value) || value < kMin || value > kMax)
    return std::nullopt;
  return static_cast<int>(value);
}

std::optional<int> ToInt(const json& value) {
  // Must come before the signed case: is_number_integer is true for unsigned values too, and
  // reading 18446744073709551615 as int64 would give -1, which passes the range check.
  if (value.is_number_unsigned()) {
    auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(number);
  }
  if (value.is_number_integer()) {
    auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
      return std::nullopt;
    return static_cast<int>(number);
  }
  if (value.is_number_float()) return FromDouble(value.get<double>());
  // Text must be a plain integer: "3" converts but "3.0" does not, although the JSON number 3.0
  // does.
  if (value.is_string()) return ParseWhole<int>(value.get_ref<const std::string&>());
  return std::nullopt;
}

std::optional<float> ToFloat(const json& value) {
  std::optional<double> number;
  if (value.is_number()) number = value.get<double>();
  // from_chars accepts "inf" and "nan" as doubles, so text can reach the finite check below with
  // either.
  if (value.is_string()) number = ParseWhole<double>(value.get_ref<const std::string&>());
  // A delay of infinity or NaN would stall or break every timer that reads it.
  if (!number || !std::isfinite(*number) || std::abs(*number) > std::numeric_limits<float>::max())
    return std::nullopt;
  return static_cast<float>(*number);
}

std::optional<bool> ToBool(const json& value) {
  if (value.is_boolean()) return value.get<bool>();
  // Among numbers only the integers 0 and 1 count as booleans; 2 and the float 1.0 both end as
  // nullopt.
  if (value.is_number_integer() && (value == 0 || value == 1)) return value == 1;
  if (!value.is_string()) return std::nullopt;
  const auto& text = value.get_ref<const std::string&>();
  if (EqualsIgnoringCase(text, "true") || text == "1") return true;
  if (EqualsIgnoringCase(text, "false") || text == "0") return false;
  return std::nullopt;
}

std::string Shown(const json& value) {
  constexpr std::size_t kMaxShown = 60;
  // The replace handler keeps dump from throwing on invalid UTF-8 while a warning is being built.
  std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
  if (text.size() > kMaxShown) text = text.substr(0, kMaxShown) + "...";
  return text;
}

void WarnUnconverted(std::string_view key, const json& value, std::string_view typeName) {
  Log::Warning("remote value \"" + std::string(key) + "\" is not " + std::string(typeName) + " (" +
               Shown(value) + "); the default applies");
}

template <typename T, typename Convert>
T Read(const json* value, std::string_view key, T defaultValue, std::string_view typeName,
       Convert convert) {
  // An absent key is normal and gives the default silently; the warning is for present values that
  // fail to convert.
  if (!value) return defaultValue;
  if (auto converted = convert(*value)) return *converted;
  WarnUnconverted(key, *value, typeName);
  return defaultValue;
}

}  // namespace

std::optional<RemoteConfig> RemoteConfig::Parse(std::string_view jsonText, std::string* error) {
  auto fail = [error](std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
  };
  if (std::string problem = JsonTextProblem(jsonText, kMaxRemoteConfigBytes); !problem.empty())
    return fail(std::move(problem));
  json parsed;
  try {
    parsed = json::parse(jsonText);
  } catch (const json::exception& e) {
    return fail(std::string("not valid JSON: ") + e.what());
  }
  if (!parsed.is_object()) return fail("not a JSON object");

  RemoteConfig config;
  for (auto& [key, value] : parsed.items()) {
    // Only scalars are tuning values; nested data would never convert and could be deep.
    if (value.is_string() || value.is_number() || value.is_boolean()) {
      config.values_[key] = std::move(value);
    } else {
      Log::Warning("remote value \"" + key + "\" is neither text, number nor boolean; ignored");
    }
  }
  return config;
}

const nlohmann::json* RemoteConfig::Find(std::string_view key) const {
  auto it = values_.find(key);
  // Points into values_, so it holds only as long as the table is neither changed nor destroyed.
  return it == values_.end() ? nullptr : &*it;
}

bool RemoteConfig::Has(std::string_view key) const {
  return Find(key) != nullptr;
}

// Each stored scalar has a text form, so this getter needs no converter and never warns: 3 reads
// as "3", true as "true".
std::string RemoteConfig::GetString(std::string_view key, std::string_view defaultValue) const {
  const json* value = Find(key);
  if (!value) return std::string(defaultValue);
  // Numbers and booleans as text in JSON's own (invariant) notation.
  return value->is_string() ? value->get<std::string>() : value->dump();
}

int RemoteConfig::GetInt(std::string_view key, int defaultValue) const {
  return Read(Find(key), key, defaultValue, "an integer", ToInt);
}

bool RemoteConfig::GetBool(std::string_view key, bool defaultValue) const {
  return Read(Find(key), key, defaultValue, "a boolean", ToBool);
}

float RemoteConfig::GetFloat(std::string_view key, float defaultValue) const {
  return Read(Find(key), key, defaultValue, "a number", ToFloat);
}

std::string RemoteConfig::ToJsonText() const {
  // An empty table gives "{}" and a newline, which is again a JSON object.
  return values_.dump(2) + "\n";
}

}  // namespace rg
