#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "state/ConfigUrlCheck.h"
#include "state/RemoteConfig.h"

namespace rg {

struct ConfigFetchOptions {
  std::string url;  // empty: nothing is fetched
  std::filesystem::path dataDirectory;
  std::chrono::milliseconds connectTimeout{3000};
  std::chrono::milliseconds totalTimeout{5000};
  std::size_t maxBodyBytes = kMaxRemoteConfigBytes;
};

// One fetch of the remote configuration on its own worker thread. A valid answer replaces the
// cache in the data directory; it is read at the next start, never applied to the running game.
// The main thread polls finished() (the splash waits on it); destruction cancels a transfer
// still running and waits for the worker.
class ConfigFetcher {
 public:
  explicit ConfigFetcher(ConfigFetchOptions options);
  ~ConfigFetcher();
  ConfigFetcher(const ConfigFetcher&) = delete;
  ConfigFetcher& operator=(const ConfigFetcher&) = delete;

  // A transfer was launched: a URL was set and allowed.
  bool started() const { return started_; }
  // Nothing more will happen; true from the start when nothing was launched.
  bool finished() const { return finished_.load(std::memory_order_acquire); }
  // Finished and the cache was replaced.
  bool succeeded() const { return finished() && succeeded_; }
  // Why the fetch did not succeed; empty until finished.
  std::string failure() const { return finished() ? failure_ : std::string(); }

  // Blocks until finished: for shutdown and tests, never for the frame loop.
  void Wait();

 private:
  // The URL's check; without a URL, or with a refused one, the fetch finishes at once.
  std::optional<ConfigUrlCheck> AcceptUrl();
  void Run(const std::string& scheme, bool loopback);
  // An answer downloaded whole: parsed, then written over the cache.
  void Store(const std::string& body);
  void Finish(bool succeeded, std::string failure);

  ConfigFetchOptions options_;
  bool started_ = false;
  // Written by the worker before `finished_` is set, read only after it is seen set.
  bool succeeded_ = false;
  std::string failure_;
  std::atomic<bool> finished_{false};
  std::atomic<bool> cancelled_{false};
  std::thread worker_;
};

}  // namespace rg
