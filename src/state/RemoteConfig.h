#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace rg {

// Larger configuration texts are refused: the whole table is a few hundred bytes.
inline constexpr std::size_t kMaxRemoteConfigBytes = 1024 * 1024;

// The remote configuration as the game reads it: key -> raw value (text, number or boolean).
// Every read takes a default; a value that does not convert to the asked type gives the default
// and one warning naming the key. Numbers are read in the invariant format whatever the locale.
class RemoteConfig {
 public:
  RemoteConfig() = default;

  // A JSON object key -> value; anything else gives nullopt and the reason in `error`.
  static std::optional<RemoteConfig> Parse(std::string_view jsonText, std::string* error = nullptr);

  bool Empty() const { return values_.empty(); }
  bool Has(std::string_view key) const;

  std::string GetString(std::string_view key, std::string_view defaultValue) const;
  int GetInt(std::string_view key, int defaultValue) const;
  bool GetBool(std::string_view key, bool defaultValue) const;
  float GetFloat(std::string_view key, float defaultValue) const;

  // Pretty JSON of the values, as stored in the cache file.
  std::string ToJsonText() const;

 private:
  const nlohmann::json* Find(std::string_view key) const;

  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace rg
