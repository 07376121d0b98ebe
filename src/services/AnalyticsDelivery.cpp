/*
 * Moves queued events to the collector on one worker thread. Run calls SendOldest in a loop: it
 * reads a batch from the queue, builds one body, has Post transfer it, and deletes the rows after
 * a 2xx answer. An empty queue leads to WaitForEvents, a failed attempt to WaitBackoff. Batch
 * size, back-off and the outage flag belong to the worker; the notified flag and the statistics
 * are shared under the mutex.
 */
#include "services/AnalyticsDelivery.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "services/AnalyticsBatch.h"
#include "services/AnalyticsQueue.h"
#include "services/CollectorCheck.h"
#include "state/ConfigUrlCheck.h"
#include "state/CurlProtocols.h"

namespace rg {
namespace {

struct EasyDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct HeaderListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// The collector's answer body is not used; reading it keeps the connection well-behaved.
std::size_t DiscardBody(char*, std::size_t size, std::size_t count, void*) {
  // curl takes any count other than the one it passed in as a write error and ends the transfer.
  return size * count;
}

// curl asks this at least once a second, so quitting never waits out a slow collector.
int CheckStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // A nonzero result makes curl abort the running transfer.
  return static_cast<const std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

}  // namespace

// A batch size of 0 is raised to 1, since a limit of 0 would make every batch look like an empty
// queue. options_ is declared before batchSize_ and backoff_, so both can be read from it after
// the move.
AnalyticsDelivery::AnalyticsDelivery(AnalyticsQueue& queue, DeliveryOptions options)
    : queue_(queue),
      options_(std::move(options)),
      batchSize_(std::max<std::size_t>(options_.batchSize, 1)),
      backoff_(options_.initialBackoff) {
  const std::optional<ConfigUrlCheck> check = CheckCollector(options_.collectorUrl);
  if (!check) return;
  // Global set-up is not safe to race with transfers, so it happens here, before the worker.
  static std::once_flag curlReady;
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  // The lambda holds its own copy of the check, because the local one is gone once the constructor
  // returns.
  worker_ = std::thread([this, check = *check] { Run(check.scheme, check.loopback); });
}

AnalyticsDelivery::~AnalyticsDelivery() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex although it is atomic: otherwise the worker could test its wait
    // condition, miss the notify and sleep on, and the join would hang.
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void AnalyticsDelivery::Notify() {
  {
    std::lock_guard lock(mutex_);
    // Remembers a call made during a transfer, so the next WaitForEvents returns at once.
    notified_ = true;
  }
  wake_.notify_all();
}

DeliveryStats AnalyticsDelivery::stats() const {
  std::lock_guard lock(mutex_);
  return stats_;
}

void AnalyticsDelivery::Run(std::string scheme, bool loopback) {
  while (!stopping_) {
    // The queue is read before the first wait, so events left from an earlier run go out without a
    // Notify.
    if (!SendOldest(scheme, loopback)) WaitForEvents();
  }
}

bool AnalyticsDelivery::SendOldest(const std::string& scheme, bool loopback) {
  std::vector<QueuedEvent> batch = queue_.Oldest(batchSize_);
  if (batch.empty()) return false;
  std::size_t eventCount = 0;
  const std::string body = BatchBody(batch, eventCount);
  // A batch without a single valid event counts as delivered, so its rows are removed without a
  // transfer.
  Outcome outcome = eventCount == 0 ? Outcome::Delivered : Post(body, scheme, loopback);
  // If the removal fails, a delivered batch takes the failure path below and is sent again after
  // the back-off.
  if (outcome == Outcome::Delivered && queue_.Remove(batch.front().seq, batch.back().seq)) {
    std::lock_guard lock(mutex_);
    if (outage_) Log::Info("analytics collector reached again");
    outage_ = false;
    ++stats_.batchesDelivered;
    stats_.eventsDelivered += static_cast<long>(eventCount);
    backoff_ = options_.initialBackoff;
    return true;
  }
  // Halves without a wait, for example 50, 25, 12, 6, 3, 1, and the size does not grow again. A
  // single event that is still too large goes to the back-off.
  if (outcome == Outcome::TooLarge && batchSize_ > 1) {
    batchSize_ = std::max<std::size_t>(batchSize_ / 2, 1);
    return true;
  }
  {
    std::lock_guard lock(mutex_);
    ++stats_.failedAttempts;
  }
  WaitBackoff();
  // With the default options the waits are 2, 4, 8 and so on up to 256 seconds, then 300.
  backoff_ = std::min(backoff_ * 2, options_.maxBackoff);
  return true;
}

AnalyticsDelivery::Outcome AnalyticsDelivery::Post(const std::string& body,
                                                   const std::string& scheme, bool loopback) {
  std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
  std::unique_ptr<curl_slist, HeaderListDeleter> headers(
      curl_slist_append(nullptr, "Content-Type: application/json"));
  if (!curl || !headers) return Outcome::Failed;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, options_.collectorUrl.c_str());
  RestrictProtocols(c, scheme);
  // Keeps curl from using signals for its timeouts, which is unsuitable in a process with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(options_.connectTimeout.count()));
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.totalTimeout.count()));
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  // curl keeps this pointer instead of copying the text, so the body must live until the transfer
  // ends; the same holds for the header list and the error buffer.
  curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, DiscardBody);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "Rimguard");
  // A proxy from the environment must not see or reroute traffic meant for this machine.
  if (loopback) curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
  // curl calls the progress function only when this option is 0.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, CheckStopping);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &stopping_);

  const CURLcode code = curl_easy_perform(c);
  long status = 0;
  // After a transfer error status stays 0, which matches neither the 2xx test nor 413.
  if (code == CURLE_OK) curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  if (status >= 200 && status < 300) return Outcome::Delivered;
  // A transfer cancelled by quitting is no outage, so it gives no warning.
  if (stopping_) return Outcome::Failed;

  // One warning per outage, not one per retry or per halved batch.
  if (!outage_) {
    std::string reason = code != CURLE_OK
                             ? (errorBuffer[0] ? errorBuffer : curl_easy_strerror(code))
                             : "HTTP status " + std::to_string(status);
    Log::Warning("analytics batch not delivered (" + reason + "); it is sent again later");
    outage_ = true;
  }
  return status == 413 ? Outcome::TooLarge : Outcome::Failed;
}

void AnalyticsDelivery::WaitForEvents() {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [this] { return notified_ || stopping_.load(); });
  notified_ = false;
}

void AnalyticsDelivery::WaitBackoff() {
  std::unique_lock lock(mutex_);
  // New events do not cut the wait short: the collector is still away.
  wake_.wait_for(lock, backoff_, [this] { return stopping_.load(); });
}

}  // namespace rg
