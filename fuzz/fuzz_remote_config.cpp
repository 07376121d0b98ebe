// Any text as a configuration: parsing, every conversion of every key and reading the tuning
// values must neither crash nor break the invariants the game indexes by.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "state/RemoteConfig.h"
#include "state/RemoteVariables.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

std::string Joined(const std::vector<std::string>& entries) {
  std::string text;
  for (std::size_t i = 0; i < entries.size(); ++i) text += (i ? "," : "") + entries[i];
  return text;
}

void ReadEveryWay(const rg::RemoteConfig& config, const nlohmann::json& object) {
  for (const auto& [key, value] : object.items()) {
    const std::string text = config.GetString(key, "");
    Check(rg::RemoteVariables::SplitToArray(text).size() >= 1);
    Check(Joined(rg::RemoteVariables::SplitToArray(text)) == text);
    config.GetInt(key, 0);
    config.GetBool(key, false);
    config.GetFloat(key, 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    rg::Log::SetSink([](rg::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<rg::RemoteConfig> config = rg::RemoteConfig::Parse(text);
  if (!config) return 0;
  ReadEveryWay(*config, nlohmann::json::parse(text));
  // What goes into the cache must read back as a configuration.
  Check(rg::RemoteConfig::Parse(config->ToJsonText()).has_value());

  rg::RemoteVariables::Reset();
  rg::RemoteVariables::Install(*config);
  const rg::RemoteValues& values = rg::RemoteVariables::values();
  Check(values.levelOrderArray.size() >= 5);
  Check(values.collectableOrderArray.size() >= 4);
  Check(!(values.activateBallCounter && values.activateHeartCounter));
  return 0;
}
