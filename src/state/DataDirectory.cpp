/*
 * Works out where saved progress lives and makes sure the folder exists. Resolving only builds a
 * path, with an empty one meaning that no place was found; preparing turns that, or a folder that
 * cannot be made, into a logged error and nullopt.
 */
#include "state/DataDirectory.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace rg {
namespace {

constexpr std::string_view kAppFolder = "rimguard";

std::filesystem::path FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

}  // namespace

std::filesystem::path ResolveDataDirectory(std::string_view overrideDir) {
  if (!overrideDir.empty()) return std::filesystem::path(overrideDir);
  // A relative XDG_DATA_HOME is invalid and is ignored.
  std::filesystem::path dataHome = FromEnvironment("XDG_DATA_HOME");
  // An unset or empty variable gives an empty path, which is not absolute, so it also falls
  // through to HOME.
  if (dataHome.is_absolute()) return dataHome / kAppFolder;
  std::filesystem::path home = FromEnvironment("HOME");
  if (home.empty()) return {};
  return home / ".local" / "share" / kAppFolder;
}

std::optional<std::filesystem::path> PrepareDataDirectory(std::string_view overrideDir) {
  std::filesystem::path dir = ResolveDataDirectory(overrideDir);
  if (dir.empty()) {
    Log::Error("No folder for saved progress: neither XDG_DATA_HOME nor HOME is set");
    return std::nullopt;
  }
  std::error_code error;
  // Missing parent folders are created too, and a folder that already exists is no error.
  std::filesystem::create_directories(dir, error);
  // When creation failed, the second test is skipped, so error still holds the first reason for
  // the message.
  if (error || !std::filesystem::is_directory(dir, error)) {
    Log::Error("Cannot create the folder for saved progress " + dir.string() + ": " +
               (error ? error.message() : "not a folder"));
    return std::nullopt;
  }
  return dir;
}

std::filesystem::path ProgressFilePath(const std::filesystem::path& dataDir) {
  return dataDir / kProgressFileName;
}

}  // namespace rg
