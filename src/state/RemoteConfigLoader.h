#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "state/RemoteConfig.h"

namespace rg {

// Reads a JSON object file key -> value; nullopt with the reason in `error` when it is missing,
// unreadable, too large or not a JSON object.
std::optional<RemoteConfig> ReadRemoteConfigFile(const std::filesystem::path& path,
                                                 std::string* error);

// The values for this run, from the first usable source: the file given with --config, else the
// cache of the last successful fetch, else none (every key keeps its built-in default).
// A source that cannot be used is logged and skipped; nothing here fails.
RemoteConfig LoadRemoteConfig(const std::optional<std::filesystem::path>& configFile,
                              const std::filesystem::path& dataDirectory);

}  // namespace rg
