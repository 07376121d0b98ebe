#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "engine/core/Log.h"
#include "services/AnalyticsService.h"
#include "state/StoreTestFolder.h"

namespace rg {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

// Generous: only a broken delivery comes near it; the tests wait on conditions, not durations.
constexpr auto kPatience = 20s;

// A collector on 127.0.0.1: keeps every batch it was sent, answers `status`, and can hold its
// answers back until released (a slow collector).
class Collector {
 public:
  Collector() {
    server_.Post("/batch", [this](const httplib::Request& request, httplib::Response& response) {
      std::unique_lock lock(mutex_);
      ++requestsStarted_;
      changed_.notify_all();
      changed_.wait(lock, [this] { return !holding_; });
      Json batch = Json::parse(request.body);
      if (batch["events"].size() > largestBatch_) {
        response.status = 413;
        return;
      }
      batches_.push_back(std::move(batch));
      response.status = failuresLeft_ > 0 ? 500 : 200;
      if (failuresLeft_ > 0) --failuresLeft_;
      changed_.notify_all();
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~Collector() {
    Release();
    // stop() only reaches a server that is already listening.
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    server_.stop();
    thread_.join();
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/batch"; }

  void FailNext(int count) {
    std::lock_guard lock(mutex_);
    failuresLeft_ = count;
  }
  // Batches of more events are answered 413 (too large) and not kept.
  void TakeAtMost(size_t events) {
    std::lock_guard lock(mutex_);
    largestBatch_ = events;
  }
  void Hold() {
    std::lock_guard lock(mutex_);
    holding_ = true;
  }
  void Release() {
    std::lock_guard lock(mutex_);
    holding_ = false;
    changed_.notify_all();
  }

  // The waits return false when the patience runs out, so the caller must check the result.
  bool WaitForRequestsStarted(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kPatience, [&] { return requestsStarted_ >= count; });
  }
  bool WaitForBatches(size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kPatience, [&] { return batches_.size() >= count; });
  }
  bool WaitForEvents(size_t count) {
    std::unique_lock lock(mutex_);
    // The condition is evaluated with the mutex already held. Calling the public EventIds here
    // would lock it a second time on the same thread, which this mutex does not allow.
    return changed_.wait_for(lock, kPatience, [&] { return EventIdsLocked().size() >= count; });
  }

  std::vector<Json> batches() {
    std::lock_guard lock(mutex_);
    return batches_;
  }
  // Every event id received, in order, repeats included.
  std::vector<std::string> EventIds() {
    std::lock_guard lock(mutex_);
    return EventIdsLocked();
  }

 private:
  // The caller must hold the mutex.
  std::vector<std::string> EventIdsLocked() const {
    std::vector<std::string> ids;
    for (const Json& batch : batches_)
      for (const Json& event : batch["events"]) ids.push_back(event["id"]);
    return ids;
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Json> batches_;
  int requestsStarted_ = 0;
  int failuresLeft_ = 0;
  size_t largestBatch_ = SIZE_MAX;
  bool holding_ = false;
};

// An address on this machine where nothing listens: connections are refused.
std::string ClosedPortUrl() {
  // The port is left at zero, so the system picks a free one at bind. The number is read back and
  // the socket closed again without ever listening.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/batch";
}

// Short backoffs bring retries within milliseconds. The total timeout of 30 s is longer than the
// tests' patience of 20 s, so a request held back on purpose is not given up first.
AnalyticsServiceOptions Options(const test::StoreFolder& folder, std::string url) {
  AnalyticsServiceOptions options;
  options.dataDir = folder.path();
  options.delivery.collectorUrl = std::move(url);
  options.delivery.initialBackoff = 20ms;
  options.delivery.maxBackoff = 100ms;
  options.delivery.connectTimeout = 2s;
  options.delivery.totalTimeout = 30s;
  return options;
}

std::vector<std::string> RecordedIds(const Analytics& analytics) {
  std::vector<std::string> ids;
  for (const AnalyticsEvent& event : analytics.recorded()) ids.push_back(event.id);
  return ids;
}

// Polls, because the queue and the delivery statistics offer no signal to wait on here. The steady
// clock keeps the limit right even if the system time is changed.
bool WaitUntil(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

TEST(AnalyticsDeliveryTest, EveryEventArrivesOnceInBatches) {
  test::StoreFolder folder;
  Collector collector;
  std::vector<std::string> sent;
  {
    AnalyticsServiceOptions options = Options(folder, collector.Url());
    options.delivery.batchSize = 10;
    AnalyticsService service(std::move(options));
    Analytics analytics(&service);
    for (int level = 1; level <= 25; ++level) analytics.LevelCompleted(level, "Normal", "Normal");
    sent = RecordedIds(analytics);
    ASSERT_TRUE(collector.WaitForEvents(sent.size()));
    // The counters move just after the queue empties, so wait on them, not on the queue.
    ASSERT_TRUE(WaitUntil([&] { return service.delivery().stats().eventsDelivered >= 25; }));
    EXPECT_EQ(service.delivery().stats().eventsDelivered, 25);
    EXPECT_EQ(service.queue().Count(), 0u);
  }
  {
    // A new run with an empty queue sends nothing again.
    AnalyticsService service(Options(folder, collector.Url()));
  }
  EXPECT_EQ(collector.EventIds(), sent);
  for (const Json& batch : collector.batches()) {
    EXPECT_EQ(batch["format"], 1);
    EXPECT_TRUE(batch["sentAtMs"].is_number_integer());
    EXPECT_LE(batch["events"].size(), 10u);
  }
  const Json first = collector.batches().front()["events"][0];
  EXPECT_EQ(first["kind"], "level_completed");
  EXPECT_EQ(first["level"], 1);
  EXPECT_EQ(first["parameters"]["Level Complete Type"], "Normal");

  std::ifstream mirror(folder.path() / "events.jsonl");
  size_t lines = 0;
  for (std::string line; std::getline(mirror, line);) ++lines;
  EXPECT_EQ(lines, sent.size());
}

TEST(AnalyticsDeliveryTest, EventsWaitOutADownCollectorAcrossARestart) {
  test::StoreFolder folder;
  std::vector<std::string> sent;
  {
    LogCapture log;
    AnalyticsService service(Options(folder, ClosedPortUrl()));
    Analytics analytics(&service, {{"lvl010", "lvl020", "lvl030", "lvl040", "lvl050"}});
    analytics.LevelStarted(10);
    analytics.LevelCompleted(10, "Normal", "Boss");
    analytics.MilestoneReached(10);
    sent = RecordedIds(analytics);
    // Waits for a second failure, since a warning on every retry would show only from then on.
    ASSERT_TRUE(WaitUntil([&] { return service.delivery().stats().failedAttempts >= 2; }));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "one warning per outage, not per retry";
  }
  // The service is gone by now, so this reads what was really stored on disk.
  EXPECT_EQ(AnalyticsQueue(folder.File()).Count(), 3u);

  Collector collector;
  AnalyticsService service(Options(folder, collector.Url()));
  ASSERT_TRUE(collector.WaitForEvents(3));
  EXPECT_EQ(collector.EventIds(), sent);
  // The three events were queued before this run and fit into one batch, so the milestone is third
  // in the first batch.
  const Json milestone = collector.batches().front()["events"][2];
  EXPECT_EQ(milestone["service"], "attribution");
  // The tokens stand for levels 10, 20 and so on up to 50, so level 10 takes the first.
  EXPECT_EQ(milestone["token"], "lvl010");
  EXPECT_TRUE(WaitUntil([&] { return service.queue().Count() == 0; }));
}

TEST(AnalyticsDeliveryTest, ACollectorTakingOnlySmallBatchesIsWarnedAboutOnce) {
  test::StoreFolder folder;
  std::vector<std::string> sent;
  {
    AnalyticsService offline(Options(folder, ""));
    Analytics analytics(&offline);
    for (int level = 1; level <= 8; ++level) analytics.LevelStarted(level);
    sent = RecordedIds(analytics);
  }
  Collector collector;
  collector.TakeAtMost(1);
  LogCapture log;
  {
    AnalyticsService service(Options(folder, collector.Url()));
    ASSERT_TRUE(collector.WaitForEvents(sent.size()));
  }
  EXPECT_EQ(collector.EventIds(), sent);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "8, 4 and 2 events refused: one outage";
  EXPECT_TRUE(log.Contains("HTTP status 413"));
}

TEST(AnalyticsDeliveryTest, ABatchSentAgainAfterAFailureKeepsItsIds) {
  test::StoreFolder folder;
  std::vector<std::string> sent;
  {
    // Queued in a run without a collector, so that both events travel in the first batch.
    AnalyticsService offline(Options(folder, ""));
    Analytics analytics(&offline);
    analytics.RewardSkipLevel(7);
    analytics.LevelCompleted(7, "Skip Level Button", "Normal");
    sent = RecordedIds(analytics);
  }
  Collector collector;
  // The refused batch is recorded too, so two batches of two events are expected, the second a
  // repeat of the first.
  collector.FailNext(1);
  AnalyticsService service(Options(folder, collector.Url()));
  ASSERT_TRUE(collector.WaitForBatches(2));
  ASSERT_TRUE(WaitUntil([&] { return service.queue().Count() == 0; }));
  const std::vector<Json> batches = collector.batches();
  EXPECT_EQ(batches[0]["events"], batches[1]["events"]);
  std::vector<std::string> ids = collector.EventIds();
  // The four received ids are the same pair twice; skipping the first two leaves the repeat, which
  // must match what was recorded.
  EXPECT_EQ(std::vector<std::string>(ids.begin() + 2, ids.end()), sent)
      << "the collector can drop the repeats by id";
}

TEST(AnalyticsDeliveryTest, ASlowCollectorNeverHoldsUpTheGame) {
  test::StoreFolder folder;
  Collector collector;
  collector.Hold();
  AnalyticsService service(Options(folder, collector.Url()));
  Analytics analytics(&service);
  analytics.LevelStarted(3);
  // Makes sure the first event is already on its way, so the next ones are recorded while a
  // request is open.
  ASSERT_TRUE(collector.WaitForRequestsStarted(1));

  // The collector is sitting on the first batch; the game goes on recording.
  analytics.LevelFailed(3, "Faul", "Normal");
  analytics.RewardSecondChance(3);
  EXPECT_EQ(collector.batches().size(), 0u) << "still held when the events were recorded";
  // The event being sent still counts, because it leaves the queue only once the collector has
  // confirmed it.
  EXPECT_EQ(service.queue().Count(), 3u);

  collector.Release();
  ASSERT_TRUE(collector.WaitForEvents(3));
  // The two later events must follow the first, in the order they were recorded.
  EXPECT_EQ(collector.EventIds(), RecordedIds(analytics));
}

TEST(AnalyticsDeliveryTest, NoLogLineShowsTheCredentialsOfTheCollectorUrl) {
  const std::string closed = ClosedPortUrl().substr(std::string("http://").size());
  for (const std::string& url :
       {std::string("http://user:S3CRETPASS@collector.example/batch?token=TOK123SECRET"),
        "http://user:S3CRETPASS@" + closed + "?token=TOK123SECRET"}) {
    SCOPED_TRACE(url);
    test::StoreFolder folder;
    LogCapture log;
    {
      AnalyticsService service(Options(folder, url));
      Analytics analytics(&service);
      analytics.LevelStarted(1);
      if (service.delivery().running()) {
        ASSERT_TRUE(WaitUntil([&] { return service.delivery().stats().failedAttempts > 0; }));
      }
    }
    ASSERT_FALSE(log.messages().empty());
    for (const auto& [level, text] : log.messages()) {
      EXPECT_EQ(text.find("S3CRETPASS"), std::string::npos) << text;
      EXPECT_EQ(text.find("TOK123SECRET"), std::string::npos) << text;
    }
  }
}

TEST(AnalyticsDeliveryTest, WithoutAnAllowedCollectorEventsStayQueued) {
  struct Case {
    const char* url;
    int errors;
  };
  for (const Case& c :
       {Case{"", 0}, Case{"http://collector.example/batch", 1}, Case{"file:///tmp/batch", 1}}) {
    SCOPED_TRACE(c.url);
    test::StoreFolder folder;
    LogCapture log;
    AnalyticsService service(Options(folder, c.url));
    Analytics analytics(&service);
    analytics.LevelStarted(1);
    EXPECT_FALSE(service.delivery().running());
    EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
    // Delivery never starts, yet the event is kept, so a later run with a usable collector can
    // send it.
    EXPECT_EQ(service.queue().Count(), 1u);
  }
}

}  // namespace
}  // namespace rg
