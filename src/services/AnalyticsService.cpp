/*
 * Fans each accepted event out to the queue, the mirror and the delivery worker, all set up from
 * one optional data folder.
 */
#include "services/AnalyticsService.h"

#include "state/DataDirectory.h"

namespace rg {
namespace {

std::filesystem::path InDataDir(const std::optional<std::filesystem::path>& dataDir,
                                std::string_view name) {
  return dataDir ? *dataDir / name : std::filesystem::path();
}

}  // namespace

AnalyticsService::AnalyticsService(AnalyticsServiceOptions options)
    : queue_(InDataDir(options.dataDir, kProgressFileName)),
      mirror_(InDataDir(options.dataDir, kEventLogFileName)),
      delivery_(queue_, std::move(options.delivery)) {}

void AnalyticsService::Accept(const AnalyticsEvent& event) {
  // Append comes before Notify, so the woken worker can already find the event in the queue.
  queue_.Append(event);
  mirror_.Write(event);
  delivery_.Notify();
}

}  // namespace rg
