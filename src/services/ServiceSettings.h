#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rg {

class World;

inline constexpr std::string_view kServiceSettingsFileName = "settings.json";
// Larger settings are refused whole: the real ones are a few hundred bytes.
inline constexpr std::size_t kMaxServiceSettingsBytes = 1024 * 1024;

// The identifiers, tokens and addresses of the outside services, read from one JSON object:
//
//   { "rewardedVideoAdUnits": ["<32 hexadecimal characters>"],
//     "storePageUrl": "https://...", "socialPageUrl": "https://...",
//     "analyticsCollectorUrl": "",            (empty: events stay queued on the device)
//     "attributionMilestoneTokens": ["<6 of a-z 0-9>", x5],   (levels 10, 20, 30, 40, 50)
//     "remoteConfigUrl": "",                  (empty: no fetch)
//     "adsAvailable": true }
//
// Every key is optional; the values below are the defaults.
struct ServiceSettings {
  std::vector<std::string> rewardedVideoAdUnits{"5d0b7c2e9a4f4e61b83c1f6a0e27d954"};
  std::string storePageUrl = "https://rimguard.example/store";
  std::string socialPageUrl = "https://rimguard.example/social";
  std::string analyticsCollectorUrl;
  std::array<std::string, 5> attributionMilestoneTokens{"lvl010", "lvl020", "lvl030", "lvl040",
                                                        "lvl050"};
  std::string remoteConfigUrl;
  bool adsAvailable = true;
};

// Reads settings from JSON text; `source` names it in messages. Text that is not a JSON object
// (or is larger than kMaxServiceSettingsBytes, or holds a NUL byte) gives one error and every
// default; an address must be https (plain http only to this machine) and at most 2048 bytes; a key
// with a bad value gives one error naming the key and keeps that key's default; an unknown key
// gives a warning.
ServiceSettings ParseServiceSettings(std::string_view text, std::string_view source);

// The settings of a run: the explicit file (the app's --settings) when given, else
// "settings.json" in the data folder when there is one, else the defaults. A file that cannot
// be read gives one error naming it and the defaults. `adsAvailable` (the app's --ads on|off)
// overrides the file.
ServiceSettings LoadServiceSettings(const std::optional<std::filesystem::path>& settingsFile,
                                    const std::optional<std::filesystem::path>& dataDir,
                                    std::optional<bool> adsAvailable = std::nullopt);

// The settings the world was given (GameServices provides them), else the defaults.
const ServiceSettings& ServiceSettingsOf(const World& world);

}  // namespace rg
