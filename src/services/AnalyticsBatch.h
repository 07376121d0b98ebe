#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "services/AnalyticsQueue.h"

namespace rg {

// The batch document of docs/analytics.md for queued events; rows that are no longer valid
// events are left out (they leave the queue with their batch). `eventCount` tells how many
// went in.
std::string BatchBody(const std::vector<QueuedEvent>& batch, std::size_t& eventCount);

}  // namespace rg
