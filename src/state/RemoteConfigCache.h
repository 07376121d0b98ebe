#pragma once

#include <filesystem>

#include "state/RemoteConfig.h"

namespace rg {

// The values of the last successful fetch, kept in the data directory for the next start.
std::filesystem::path RemoteConfigCachePath(const std::filesystem::path& dataDirectory);

// Replaces the cache atomically: a reader (or a crash) sees the old file or the new one, never a
// part. Returns false, with an error logged and the old cache untouched, on any failure.
bool WriteRemoteConfigCache(const std::filesystem::path& dataDirectory, const RemoteConfig& config);

}  // namespace rg
