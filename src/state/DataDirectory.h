#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace rg {

inline constexpr std::string_view kProgressFileName = "progress.db";

// The folder for saved progress: the explicit override (the app's --data-dir) when not empty,
// else $XDG_DATA_HOME/rimguard when that is an absolute path, else ~/.local/share/rimguard.
// Empty when there is no override and neither variable gives a home.
std::filesystem::path ResolveDataDirectory(std::string_view overrideDir);

// Resolves the folder and creates it when missing. Empty, with an error logged, when it cannot
// be created; the game then keeps its progress in memory.
std::optional<std::filesystem::path> PrepareDataDirectory(std::string_view overrideDir);

// The progress file in a prepared folder.
std::filesystem::path ProgressFilePath(const std::filesystem::path& dataDir);

}  // namespace rg
