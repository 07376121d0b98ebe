/*
 * Replaces the cached configuration in one step. WriteRemoteConfigCache writes the JSON to a
 * temporary file beside the target, syncs and closes it, renames it over the target and then syncs
 * the directory. The first failing step up to the rename is logged with its errno, and a temporary
 * file already created is removed.
 */
#include "state/RemoteConfigCache.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "state/PersistentFiles.h"

namespace rg {
namespace {

constexpr const char* kCacheFileName = "remote-config.json";

bool WriteAll(int fd, const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    // A zero return sets no errno, so EIO gives the log a definite reason.
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// Returns the step that failed (errno tells why), or nullptr.
const char* WriteAndSync(int fd, const std::string& text) {
  if (!WriteAll(fd, text)) return "writing";
  // Syncing before the rename matters: otherwise a crash could leave the new name on a file whose
  // data never reached the disk.
  if (::fsync(fd) != 0) return "syncing";
  return nullptr;
}

// Makes the rename itself durable; a failure here leaves a complete file either way.
void SyncDirectory(const std::filesystem::path& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void LogFailure(const std::filesystem::path& path, std::string_view step, int error) {
  Log::Error("remote configuration cache " + path.string() + ": " + std::string(step) +
             " failed: " + std::strerror(error));
}

}  // namespace

std::filesystem::path RemoteConfigCachePath(const std::filesystem::path& dataDirectory) {
  return dataDirectory / kCacheFileName;
}

bool WriteRemoteConfigCache(const std::filesystem::path& dataDirectory,
                            const RemoteConfig& config) {
  const std::filesystem::path target = RemoteConfigCachePath(dataDirectory);
  std::error_code ignored;
  // The result is ignored because, without the directory, creating the temporary file fails and is
  // reported.
  std::filesystem::create_directories(dataDirectory, ignored);

  // The temporary file sits next to the target so that the rename never crosses file systems.
  std::string tempPath = target.string() + ".tmp-XXXXXX";
  // mkostemp fills in the XXXXXX in place, so tempPath names the real file for the rename and
  // unlink below.
  int fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
  if (fd < 0) {
    LogFailure(target, "creating the temporary file", errno);
    return false;
  }
  const char* failedStep = WriteAndSync(fd, config.ToJsonText());
  // Saved at once, since close may overwrite errno; it is used only if a step failed.
  int error = errno;
  if (::close(fd) != 0 && !failedStep) {
    failedStep = "closing";
    error = errno;
  }
  if (!failedStep && ::rename(tempPath.c_str(), target.c_str()) != 0) {
    failedStep = "renaming";
    error = errno;
  }
  if (failedStep) {
    LogFailure(target, failedStep, error);
    ::unlink(tempPath.c_str());
    return false;
  }
  SyncDirectory(dataDirectory);
  PersistDataFiles();
  return true;
}

}  // namespace rg
