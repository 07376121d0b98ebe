// The steps of a configuration fetch that do not depend on how the transfer is made: both the
// native and the browser fetcher use them.
#include "engine/core/Log.h"
#include "engine/core/UrlForLog.h"
#include "state/ConfigFetcher.h"
#include "state/RemoteConfigCache.h"

namespace rg {

std::optional<ConfigUrlCheck> ConfigFetcher::AcceptUrl() {
  if (options_.url.empty()) {
    Finish(false, "no configuration URL");
    return std::nullopt;
  }
  ConfigUrlCheck check = CheckConfigUrl(options_.url);
  if (!check.allowed) {
    Log::Error("configuration URL " + UrlForLog(options_.url) + " refused: " + check.reason);
    Finish(false, check.reason);
    return std::nullopt;
  }
  return check;
}

void ConfigFetcher::Store(const std::string& body) {
  std::string error;
  std::optional<RemoteConfig> config = RemoteConfig::Parse(body, &error);
  if (!config) return Finish(false, "answer is " + error);
  if (!WriteRemoteConfigCache(options_.dataDirectory, *config))
    return Finish(false, "the cache could not be written");
  Finish(true, {});
}

void ConfigFetcher::Finish(bool succeeded, std::string failure) {
  if (succeeded) {
    Log::Info("remote configuration fetched; it applies from the next start");
  } else if (started_) {
    Log::Warning("remote configuration not updated: " + failure + "; the cached values stay");
  }
  succeeded_ = succeeded;
  failure_ = std::move(failure);
  finished_.store(true, std::memory_order_release);
}

}  // namespace rg
