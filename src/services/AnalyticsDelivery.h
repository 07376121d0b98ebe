#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

namespace rg {

class AnalyticsQueue;

struct DeliveryOptions {
  // HTTPS anywhere, plain http only to this machine; empty: nothing is sent.
  std::string collectorUrl;
  std::size_t batchSize = 50;
  // After a failed batch the worker waits, doubling the wait after each further failure.
  std::chrono::milliseconds initialBackoff{2000};
  std::chrono::milliseconds maxBackoff{std::chrono::minutes(5)};
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds totalTimeout{15000};
};

// What the worker has done so far (tests, the automation driver).
struct DeliveryStats {
  long batchesDelivered = 0;
  long eventsDelivered = 0;
  long failedAttempts = 0;
};

// Sends the queued events to the collector in batches (POST, JSON; docs/analytics.md) on a
// worker thread of its own. An event leaves the queue only after the collector answered 2xx
// for its batch; any other outcome keeps it for a later try after a back-off. The main thread
// only calls Notify, which never waits for the network. Destruction cancels a running transfer
// and joins the worker; what was not delivered stays queued for the next run.
class AnalyticsDelivery {
 public:
  AnalyticsDelivery(AnalyticsQueue& queue, DeliveryOptions options);
  ~AnalyticsDelivery();
  AnalyticsDelivery(const AnalyticsDelivery&) = delete;
  AnalyticsDelivery& operator=(const AnalyticsDelivery&) = delete;

  // New events were queued.
  void Notify();
  // A worker runs: a collector URL was set and allowed.
  bool running() const { return worker_.joinable(); }
  DeliveryStats stats() const;

 private:
  enum class Outcome { Delivered, TooLarge, Failed };

  void Run(std::string scheme, bool loopback);
  // Returns whether the queue had anything to send.
  bool SendOldest(const std::string& scheme, bool loopback);
  Outcome Post(const std::string& body, const std::string& scheme, bool loopback);
  void WaitForEvents();
  void WaitBackoff();

  AnalyticsQueue& queue_;
  DeliveryOptions options_;
  // The worker's own.
  std::size_t batchSize_;
  std::chrono::milliseconds backoff_;
  // From the first batch not delivered to the next one delivered: warned about once.
  bool outage_ = false;

  // Guards what follows (and the waits).

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool notified_ = false;
  std::atomic<bool> stopping_{false};
  DeliveryStats stats_;
  std::thread worker_;
};

}  // namespace rg
