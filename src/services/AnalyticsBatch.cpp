/*
 * Joins queued event bodies into one JSON document for sending, in queue order, and leaves out
 * entries that cannot be read.
 */
#include "services/AnalyticsBatch.h"

#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "services/AnalyticsEvent.h"

namespace rg {
namespace {

constexpr int kBatchFormat = 1;

std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// eventCount receives the number of events kept. It is 0 for an empty or wholly damaged batch, and
// the body is then still valid JSON with an empty list.
std::string BatchBody(const std::vector<QueuedEvent>& batch, std::size_t& eventCount) {
  nlohmann::ordered_json events = nlohmann::ordered_json::array();
  for (const QueuedEvent& queued : batch) {
    // With exceptions turned off, broken text yields a discarded value instead of a throw.
    auto event = nlohmann::ordered_json::parse(queued.body, nullptr, false);
    // EventFromJson serves only as a check; the parsed JSON itself is what is sent on.
    if (event.is_discarded() || !EventFromJson(event)) {
      Log::Error("analytics queue entry " + queued.id + " is damaged and is dropped");
      continue;
    }
    events.push_back(std::move(event));
  }
  // Counted before the list is moved into the body.
  eventCount = events.size();
  nlohmann::ordered_json body{
      {"format", kBatchFormat}, {"sentAtMs", NowMs()}, {"events", std::move(events)}};
  return body.dump();
}

}  // namespace rg
