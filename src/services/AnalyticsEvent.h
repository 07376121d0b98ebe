#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rg {

enum class EventKind { LevelStarted, LevelCompleted, LevelFailed, Custom, Milestone };

// "level_started", "level_completed", "level_failed", "custom", "milestone".
std::string_view EventKindName(EventKind kind);
std::optional<EventKind> ParseEventKind(std::string_view name);

// Text keys and text values, in the order they were added.
using EventParameters = std::vector<std::pair<std::string, std::string>>;

// One event as it is recorded, queued and delivered. Milestones are the attribution service's;
// every other kind is the analytics service's.
struct AnalyticsEvent {
  // Unique per event (32 hexadecimal characters): a collector drops an id it has seen, so a
  // batch sent again after a lost answer is not counted twice.
  std::string id;
  EventKind kind = EventKind::Custom;
  // The custom event's name ("RW_claimx3"); for the other kinds the kind's name.
  std::string name;
  int level = 0;
  EventParameters parameters;
  // The attribution token of a milestone; empty otherwise.
  std::string token;
  // When it happened: milliseconds since 1970-01-01 UTC.
  std::int64_t timeMs = 0;

  bool attribution() const { return kind == EventKind::Milestone; }
  // The value of a parameter, none when the event has no such key.
  const std::string* Parameter(std::string_view key) const;
};

// A fresh event id from the system's entropy (never the game's seeded generator: ids must
// differ between runs with the same seed, and drawing them must not change the game).
std::string NewEventId();

// The event's JSON object in the delivery format (docs/analytics.md).
nlohmann::ordered_json EventToJson(const AnalyticsEvent& event);
// Back from that object; none when a member is missing or of the wrong type.
std::optional<AnalyticsEvent> EventFromJson(const nlohmann::ordered_json& json);

}  // namespace rg
