/*
 * Turns optional JSON settings into a ServiceSettings, starting from the defaults and replacing
 * one field at a time. LoadServiceSettings picks and reads the file, ParseServiceSettings walks
 * the table from Readers, and the reader paired with a key checks the value and stores it. A
 * reader stores only a value that passed its checks, so a bad one leaves its field as it was and
 * the other keys are still read. Problems are logged rather than returned, and the caller gets a
 * complete ServiceSettings either way.
 */
#include "services/ServiceSettings.h"

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "state/ConfigUrlCheck.h"
#include "state/SmallFile.h"

namespace rg {
namespace {

using Json = nlohmann::json;

// Both letter cases pass. The length is compared first, so a text of 31 characters fails for a
// length of 32 before any character is looked at.
bool IsHexText(const std::string& text, size_t length) {
  if (text.size() != length) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

// Capitals are refused here, unlike in IsHexText: "abc123" passes, "Abc123" and "abc12" do not.
bool IsToken(const std::string& text) {
  if (text.size() != 6) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

// Longer addresses are refused; no real one comes near it.
constexpr std::size_t kMaxAddressBytes = 2048;

// Reads one key into the settings; returns what is wrong with its value, empty when it was
// taken.
using Reader = std::function<std::string(const Json&, ServiceSettings&)>;

Reader Address(std::string ServiceSettings::*field, bool mayBeEmpty) {
  // Captured by value, because the reader stays in the static table of Readers long after this
  // call has returned.
  return [field, mayBeEmpty](const Json& value, ServiceSettings& settings) -> std::string {
    if (!value.is_string()) return "must be a text";
    std::string text = value.get<std::string>();
    // Empty is a meaningful value for such a field, so it is stored without the address check.
    // Where mayBeEmpty is false, an empty text goes on to that check like any other.
    if (text.empty() && mayBeEmpty) {
      settings.*field = text;
      return {};
    }
    if (text.size() > kMaxAddressBytes)
      return "must be at most " + std::to_string(kMaxAddressBytes) + " bytes";
    if (ConfigUrlCheck check = CheckConfigUrl(text); !check.allowed)
      return "must be an https address (plain http only to this machine): " + check.reason;
    settings.*field = std::move(text);
    return {};
  };
}

std::string ReadAdUnits(const Json& value, ServiceSettings& settings) {
  if (!value.is_array() || value.empty()) return "must be a list of at least one text";
  // Collected aside and moved in after the loop, so one bad entry late in the list cannot leave
  // the field half replaced.
  std::vector<std::string> units;
  for (const Json& unit : value) {
    if (!unit.is_string() || !IsHexText(unit.get<std::string>(), 32))
      return "must hold texts of 32 hexadecimal characters";
    units.push_back(unit.get<std::string>());
  }
  settings.rewardedVideoAdUnits = std::move(units);
  return {};
}

std::string ReadTokens(const Json& value, ServiceSettings& settings) {
  // The size is taken from the field, while the message and the array below spell out five; the
  // three have to change together.
  if (!value.is_array() || value.size() != settings.attributionMilestoneTokens.size())
    return "must be a list of five texts";
  std::array<std::string, 5> tokens;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (!value[i].is_string() || !IsToken(value[i].get<std::string>()))
      return "must hold texts of six lowercase letters and digits";
    tokens[i] = value[i].get<std::string>();
  }
  settings.attributionMilestoneTokens = std::move(tokens);
  return {};
}

std::string ReadAdsAvailable(const Json& value, ServiceSettings& settings) {
  if (!value.is_boolean()) return "must be true or false";
  settings.adsAvailable = value.get<bool>();
  return {};
}

// Built at the first call and shared afterwards. A key missing from this table is never read and
// is reported as unknown, so a new setting needs a row here.
const std::vector<std::pair<std::string_view, Reader>>& Readers() {
  static const std::vector<std::pair<std::string_view, Reader>> readers{
      {"rewardedVideoAdUnits", ReadAdUnits},
      {"storePageUrl", Address(&ServiceSettings::storePageUrl, false)},
      {"socialPageUrl", Address(&ServiceSettings::socialPageUrl, false)},
      {"analyticsCollectorUrl", Address(&ServiceSettings::analyticsCollectorUrl, true)},
      {"attributionMilestoneTokens", ReadTokens},
      {"remoteConfigUrl", Address(&ServiceSettings::remoteConfigUrl, true)},
      {"adsAvailable", ReadAdsAvailable},
  };
  return readers;
}

}  // namespace

ServiceSettings ParseServiceSettings(std::string_view text, std::string_view source) {
  ServiceSettings settings;
  if (std::string problem = JsonTextProblem(text, kMaxServiceSettingsBytes); !problem.empty()) {
    Log::Error("settings " + std::string(source) + " " + problem +
               "; the built-in settings are used");
    return settings;
  }
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // line tests for.
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    Log::Error("settings " + std::string(source) +
               (json.is_discarded() ? " are not valid JSON" : " are not a JSON object") +
               "; the built-in settings are used");
    return settings;
  }
  for (const auto& [key, read] : Readers()) {
    auto found = json.find(key);
    if (found == json.end()) continue;
    std::string problem = read(*found, settings);
    if (!problem.empty())
      Log::Error("settings " + std::string(source) + ": \"" + std::string(key) + "\" " + problem +
                 "; its built-in value is used");
  }
  for (const auto& [key, value] : json.items()) {
    bool known = false;
    for (const auto& reader : Readers()) known = known || reader.first == key;
    if (!known) Log::Warning("settings " + std::string(source) + ": unknown key \"" + key + "\"");
  }
  return settings;
}

ServiceSettings LoadServiceSettings(const std::optional<std::filesystem::path>& settingsFile,
                                    const std::optional<std::filesystem::path>& dataDir,
                                    std::optional<bool> adsAvailable) {
  std::optional<std::filesystem::path> file = settingsFile;
  if (!file && dataDir) {
    // With an error code, exists does not throw; a folder that cannot be examined counts as having
    // no settings file.
    std::error_code ignored;
    std::filesystem::path candidate = *dataDir / kServiceSettingsFileName;
    if (std::filesystem::exists(candidate, ignored)) file = candidate;
  }
  ServiceSettings settings;
  // An explicit file was not tested for existence above, so a missing one ends in the error below
  // instead of passing silently.
  if (file) {
    std::string error;
    std::optional<std::string> text = ReadSmallFile(*file, kMaxServiceSettingsBytes, &error);
    if (text) {
      settings = ParseServiceSettings(*text, file->string());
    } else {
      Log::Error("settings file " + file->string() + " cannot be used (" + error +
                 "); the built-in settings are used");
    }
  }
  // Applied last, so that it wins over the file and over the defaults alike.
  if (adsAvailable) settings.adsAvailable = *adsAvailable;
  return settings;
}

const ServiceSettings& ServiceSettingsOf(const World& world) {
  // Static, so the returned reference stays valid when the world provides no settings.
  static const ServiceSettings defaults;
  const ServiceSettings* provided = world.Get<ServiceSettings>();
  return provided ? *provided : defaults;
}

}  // namespace rg
