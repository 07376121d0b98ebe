#pragma once

#include <string>

#include "FlowWorld.h"
#include "services/Analytics.h"
#include "state/ProgressKeys.h"
#include "state/ProgressStore.h"

namespace rg {

// A store already at the current layout, holding `level`; the tutorial is off unless the
// configuration says otherwise.
inline FlowOptions AtLevel(int level, std::string config = R"({"Show Tutorial": false})") {
  return {.config = std::move(config), .progress = [level](ProgressStore& p) {
            p.SetFloat(keys::kVersion, 1.61f);
            p.SetInt(keys::kLevel, level);
          }};
}

// The last recorded event with this name ("level completed", "RW_SkipLevel", ...), or none.
inline const AnalyticsEvent* LastEvent(Analytics& analytics, const std::string& name) {
  const auto& events = analytics.recorded();
  for (auto it = events.rbegin(); it != events.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

}  // namespace rg
