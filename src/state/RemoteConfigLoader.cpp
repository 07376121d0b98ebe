/*
 * Chooses the configuration for a run by trying the given file, then the cache, each read and
 * parsed by ReadRemoteConfigFile, and falling back to an empty table.
 */
#include "state/RemoteConfigLoader.h"

#include <system_error>

#include "engine/core/Log.h"
#include "state/RemoteConfigCache.h"
#include "state/SmallFile.h"

namespace rg {

std::optional<RemoteConfig> ReadRemoteConfigFile(const std::filesystem::path& path,
                                                 std::string* error) {
  std::optional<std::string> text = ReadSmallFile(path, kMaxRemoteConfigBytes, error);
  if (!text) return std::nullopt;
  return RemoteConfig::Parse(*text, error);
}

RemoteConfig LoadRemoteConfig(const std::optional<std::filesystem::path>& configFile,
                              const std::filesystem::path& dataDirectory) {
  std::string error;
  if (configFile) {
    if (auto config = ReadRemoteConfigFile(*configFile, &error)) {
      Log::Info("remote configuration from " + configFile->string());
      return *config;
    }
    // Control goes on to the cache from here, so an unusable configuration file does not lead
    // straight to the defaults.
    Log::Error("configuration file " + configFile->string() + " is not usable (" + error +
               "); ignoring it");
  }
  const std::filesystem::path cache = RemoteConfigCachePath(dataDirectory);
  std::error_code ec;
  // With ec, exists returns false instead of throwing when the path cannot be examined, so that
  // case counts as no cache.
  if (!std::filesystem::exists(cache, ec)) {
    // The normal case before the first successful fetch.
    Log::Info("no cached remote configuration; built-in defaults apply");
    return {};
  }
  if (auto config = ReadRemoteConfigFile(cache, &error)) return *config;
  Log::Warning("cached remote configuration " + cache.string() + " is not usable (" + error +
               "); built-in defaults apply");
  return {};
}

}  // namespace rg
