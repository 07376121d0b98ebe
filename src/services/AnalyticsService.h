#pragma once

#include <filesystem>
#include <optional>

#include "services/Analytics.h"
#include "services/AnalyticsDelivery.h"
#include "services/AnalyticsQueue.h"
#include "services/EventLogFile.h"

namespace rg {

struct AnalyticsServiceOptions {
  // The data folder: the queue goes into its progress.db, the mirror into events.jsonl. None:
  // the queue lives in memory and no mirror is written.
  std::optional<std::filesystem::path> dataDir;
  DeliveryOptions delivery;
};

// The service layer behind Analytics: every event is written at once to the queue in the save
// store's database and to the JSON-lines mirror, and the delivery worker is woken.
class AnalyticsService : public AnalyticsSink {
 public:
  explicit AnalyticsService(AnalyticsServiceOptions options);

  void Accept(const AnalyticsEvent& event) override;

  AnalyticsQueue& queue() { return queue_; }
  AnalyticsDelivery& delivery() { return delivery_; }
  const EventLogFile& mirror() const { return mirror_; }

 private:
  // Declared in this order so that the worker stops before the queue it reads closes.
  AnalyticsQueue queue_;
  EventLogFile mirror_;
  AnalyticsDelivery delivery_;
};

}  // namespace rg
