/*
 * Fetches the remote configuration over libcurl on one worker thread and leaves the outcome for
 * another thread to poll. The constructor has the URL checked first; a refused or empty one ends
 * the fetch there, with no thread. Otherwise Run downloads the whole body into memory, and Store
 * parses and caches it. Each way through Run ends in Finish, which publishes the result. The
 * atomic cancel flag is the one signal sent to a running worker.
 */
#include "state/ConfigFetcher.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <optional>

#include "state/CurlProtocols.h"

namespace rg {
namespace {

struct EasyDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

struct Body {
  std::string text;
  std::size_t limit = 0;
  bool tooLarge = false;
};

// curl asks this at least once a second, so quitting never waits out the whole timeout.
int CheckCancelled(void* cancelled, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(cancelled)->load() ? 1 : 0;
}

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  const std::size_t bytes = size * count;
  // Subtracting cannot wrap, because the text never grows past the limit. With a limit of 100 and
  // 90 bytes held, 10 more are taken and 11 abort the transfer.
  if (bytes > body->limit - body->text.size()) {
    body->tooLarge = true;
    return 0;  // any short count aborts the transfer
  }
  body->text.append(data, bytes);
  return bytes;
}

// Holds references only: the options and the flag belong to the fetcher, whose destructor joins
// the worker before they go.
struct Transfer {
  const ConfigFetchOptions& options;
  const std::string& scheme;
  bool loopback;
  const std::atomic<bool>& cancelled;
};

void ConfigureTransfer(CURL* curl, const Transfer& transfer, Body& body, char* errorBuffer) {
  const ConfigFetchOptions& options = transfer.options;
  curl_easy_setopt(curl, CURLOPT_URL, options.url.c_str());
  RestrictProtocols(curl, transfer.scheme);
  // Signals cannot be used for timeouts on a worker thread.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(options.connectTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
  // Stops early when the server announces too large a size; AppendBody counts the bytes that
  // really arrive.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Rimguard");
  // A proxy from the environment must not see or reroute traffic meant for this machine.
  if (transfer.loopback) curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  // Progress reports are off by default, and without them CheckCancelled would not be called.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckCancelled);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer.cancelled);
}

std::string TransferError(CURLcode code, const Body& body, const char* errorBuffer,
                          const ConfigFetchOptions& options) {
  // Tested first, since the short count from AppendBody reaches here as a plain write error, which
  // would hide the reason.
  if (body.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
    return "answer larger than " + std::to_string(options.maxBodyBytes) + " bytes";
  if (code == CURLE_ABORTED_BY_CALLBACK) return "cancelled";
  if (code == CURLE_OPERATION_TIMEDOUT)
    return "timed out (" + std::string(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code)) +
           ")";
  return errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
}

// The answer's body, or nullopt with the reason in `error`.
std::optional<std::string> Download(const Transfer& transfer, std::string& error) {
  const ConfigFetchOptions& options = transfer.options;
  std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
  if (!curl) {
    error = "could not start a transfer";
    return std::nullopt;
  }
  Body body{.limit = options.maxBodyBytes};
  char errorBuffer[CURL_ERROR_SIZE] = {};
  ConfigureTransfer(curl.get(), transfer, body, errorBuffer);
  const CURLcode code = curl_easy_perform(curl.get());
  if (code != CURLE_OK) {
    error = TransferError(code, body, errorBuffer, options);
    return std::nullopt;
  }
  long status = 0;
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
  // curl reports CURLE_OK for error pages too, and redirects are not followed, so a 404 or a 302
  // ends here.
  if (status != 200) {
    error = "HTTP status " + std::to_string(status);
    return std::nullopt;
  }
  // A member is not moved implicitly on return; without the move the text would be copied.
  return std::move(body.text);
}

}  // namespace

ConfigFetcher::ConfigFetcher(ConfigFetchOptions options) : options_(std::move(options)) {
  const std::optional<ConfigUrlCheck> check = AcceptUrl();
  if (!check) return;
  // Global set-up is not safe to race with transfers, so it happens here, before any worker.
  static std::once_flag curlReady;
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  // Set before the thread starts because Finish reads it on the worker to decide whether to log a
  // failure.
  started_ = true;
  // The check is captured by value, as the local one is gone once the constructor returns.
  worker_ = std::thread([this, check = *check] { Run(check.scheme, check.loopback); });
}

ConfigFetcher::~ConfigFetcher() {
  // Must come before the join, which could otherwise last until the total timeout.
  cancelled_ = true;
  Wait();
}

void ConfigFetcher::Wait() {
  // Not joinable when nothing was launched or after an earlier Wait, so repeated calls do nothing.
  if (worker_.joinable()) worker_.join();
}

void ConfigFetcher::Run(const std::string& scheme, bool loopback) {
  std::string error;
  std::optional<std::string> body = Download({options_, scheme, loopback, cancelled_}, error);
  if (!body) return Finish(false, "fetch failed: " + error);
  Store(*body);
}

}  // namespace rg
