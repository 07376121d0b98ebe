#include "services/AnalyticsDelivery.h"

#include <emscripten/eventloop.h>

#include <algorithm>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "services/AnalyticsBatch.h"
#include "services/AnalyticsQueue.h"
#include "services/CollectorCheck.h"
#include "state/web/BrowserFetch.h"

namespace rg {
namespace {

// The browser has no worker to give: a batch goes out as a request alongside the frames, the
// next one starts from its answer, and a back-off is a timer.
struct Sending {
  bool allowed = false;
  bool busy = false;  // a batch is out or a back-off runs
  std::unique_ptr<BrowserFetch> fetch;
  long timer = 0;
};

std::map<const AnalyticsDelivery*, Sending>& Senders() {
  static std::map<const AnalyticsDelivery*, Sending> senders;
  return senders;
}

}  // namespace

AnalyticsDelivery::AnalyticsDelivery(AnalyticsQueue& queue, DeliveryOptions options)
    : queue_(queue),
      options_(std::move(options)),
      batchSize_(std::max<std::size_t>(options_.batchSize, 1)),
      backoff_(options_.initialBackoff) {
  if (!CheckCollector(options_.collectorUrl)) return;
  Senders()[this].allowed = true;
  // What an earlier visit left queued goes out first.
  Notify();
}

AnalyticsDelivery::~AnalyticsDelivery() {
  stopping_ = true;
  const auto found = Senders().find(this);
  if (found == Senders().end()) return;
  if (found->second.timer) emscripten_clear_timeout(found->second.timer);
  Senders().erase(found);
}

void AnalyticsDelivery::Notify() {
  const auto found = Senders().find(this);
  if (found == Senders().end() || !found->second.allowed || found->second.busy) return;
  SendOldest({}, false);
}

DeliveryStats AnalyticsDelivery::stats() const {
  std::lock_guard lock(mutex_);
  return stats_;
}

// Starts sending the oldest batch; false when the queue is empty.
bool AnalyticsDelivery::SendOldest(const std::string&, bool) {
  Sending& sending = Senders()[this];
  std::vector<QueuedEvent> batch = queue_.Oldest(batchSize_);
  sending.busy = !batch.empty();
  if (batch.empty()) return false;
  std::size_t eventCount = 0;
  const std::string body = BatchBody(batch, eventCount);
  auto settle = [this, first = batch.front().seq, last = batch.back().seq,
                 eventCount](Outcome outcome) {
    Sending& sending = Senders()[this];
    if (outcome == Outcome::Delivered && queue_.Remove(first, last)) {
      if (outage_) Log::Info("analytics collector reached again");
      outage_ = false;
      ++stats_.batchesDelivered;
      stats_.eventsDelivered += static_cast<long>(eventCount);
      backoff_ = options_.initialBackoff;
      SendOldest({}, false);
      return;
    }
    if (outcome == Outcome::TooLarge && batchSize_ > 1) {
      batchSize_ = std::max<std::size_t>(batchSize_ / 2, 1);
      SendOldest({}, false);
      return;
    }
    ++stats_.failedAttempts;
    sending.timer = emscripten_set_timeout(
        [](void* self) {
          auto* delivery = static_cast<AnalyticsDelivery*>(self);
          Senders()[delivery].timer = 0;
          delivery->SendOldest({}, false);
        },
        static_cast<double>(backoff_.count()), this);
    backoff_ = std::min(backoff_ * 2, options_.maxBackoff);
  };
  if (eventCount == 0) {
    settle(Outcome::Delivered);
    return true;
  }
  FetchRequest request{"POST", options_.collectorUrl, body, options_.totalTimeout};
  sending.fetch = BrowserFetch::Start(request, [this, settle](FetchAnswer answer) {
    if (answer.status >= 200 && answer.status < 300) return settle(Outcome::Delivered);
    // One warning per outage, not one per retry or per halved batch.
    if (!outage_) {
      const std::string reason =
          answer.status == 0 ? answer.error : "HTTP status " + std::to_string(answer.status);
      Log::Warning("analytics batch not delivered (" + reason + "); it is sent again later");
      outage_ = true;
    }
    settle(answer.status == 413 ? Outcome::TooLarge : Outcome::Failed);
  });
  return true;
}

}  // namespace rg
