/*
 * Decides whether events may be sent at all: an empty address and one refused by CheckConfigUrl
 * both give nullopt, and AnalyticsDelivery then starts no worker.
 */
#include "services/CollectorCheck.h"

#include "engine/core/Log.h"
#include "engine/core/UrlForLog.h"

namespace rg {

std::optional<ConfigUrlCheck> CheckCollector(const std::string& url) {
  if (url.empty()) {
    Log::Info("no analytics collector set; events stay queued on this device");
    return std::nullopt;
  }
  ConfigUrlCheck check = CheckConfigUrl(url);
  if (!check.allowed) {
    Log::Error("analytics collector " + UrlForLog(url) + " refused: " + check.reason +
               "; events stay queued on this device");
    return std::nullopt;
  }
  return check;
}

}  // namespace rg
