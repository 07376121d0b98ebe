#include "state/ConfigFetcher.h"

#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/UrlForLog.h"
#include "state/ConfigUrlCheck.h"
#include "state/RemoteConfigCache.h"
#include "state/web/BrowserFetch.h"

namespace rg {
namespace {

// The requests under way, by fetcher: the browser's answer arrives between frames and goes
// nowhere once its fetcher is gone.
std::map<const ConfigFetcher*, std::unique_ptr<BrowserFetch>>& Transfers() {
  static std::map<const ConfigFetcher*, std::unique_ptr<BrowserFetch>> transfers;
  return transfers;
}

std::string AnswerProblem(const FetchAnswer& answer, const ConfigFetchOptions& options) {
  if (answer.status == 0) return answer.error;
  if (answer.status != 200) return "HTTP status " + std::to_string(answer.status);
  if (answer.body.size() > options.maxBodyBytes)
    return "answer larger than " + std::to_string(options.maxBodyBytes) + " bytes";
  return {};
}

}  // namespace

ConfigFetcher::ConfigFetcher(ConfigFetchOptions options) : options_(std::move(options)) {
  if (options_.url.empty()) {
    Finish(false, "no configuration URL");
    return;
  }
  ConfigUrlCheck check = CheckConfigUrl(options_.url);
  if (!check.allowed) {
    Log::Error("configuration URL " + UrlForLog(options_.url) + " refused: " + check.reason);
    Finish(false, check.reason);
    return;
  }
  started_ = true;
  FetchRequest request;
  request.url = options_.url;
  request.timeout = options_.totalTimeout;
  Transfers()[this] = BrowserFetch::Start(request, [this](FetchAnswer answer) {
    Transfers().erase(this);
    const std::string problem = AnswerProblem(answer, options_);
    if (!problem.empty()) return Finish(false, "fetch failed: " + problem);
    std::string error;
    std::optional<RemoteConfig> config = RemoteConfig::Parse(answer.body, &error);
    if (!config) return Finish(false, "answer is " + error);
    if (!WriteRemoteConfigCache(options_.dataDirectory, *config))
      return Finish(false, "the cache could not be written");
    Finish(true, {});
  });
}

ConfigFetcher::~ConfigFetcher() {
  Transfers().erase(this);
}

// The page cannot wait on its only thread: a fetch still under way is dropped with its fetcher.
void ConfigFetcher::Wait() {}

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
