#include "state/ConfigFetcher.h"

#include <map>
#include <memory>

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
  if (!AcceptUrl()) return;
  started_ = true;
  FetchRequest request;
  request.url = options_.url;
  request.timeout = options_.totalTimeout;
  Transfers()[this] = BrowserFetch::Start(request, [this](FetchAnswer answer) {
    Transfers().erase(this);
    const std::string problem = AnswerProblem(answer, options_);
    if (!problem.empty()) return Finish(false, "fetch failed: " + problem);
    Store(answer.body);
  });
}

ConfigFetcher::~ConfigFetcher() {
  Transfers().erase(this);
}

// The page cannot wait on its only thread: a fetch still under way is dropped with its fetcher.
void ConfigFetcher::Wait() {}

}  // namespace rg
