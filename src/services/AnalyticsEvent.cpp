/*
 * Turns events into their JSON form and back, and makes the ids that tell them apart. One name
 * table serves both directions of the kind conversion, so what EventToJson writes under "kind" is
 * what EventFromJson accepts. Reading is strict: a single missing or mistyped member rejects the
 * whole event instead of yielding a partial one. The functions keep no state except the id
 * generator, which threads share under its own lock.
 */
#include "services/AnalyticsEvent.h"

#include <array>
#include <cstdio>
#include <mutex>
#include <random>

namespace rg {
namespace {

constexpr std::array<std::pair<EventKind, std::string_view>, 5> kKindNames{{
    {EventKind::LevelStarted, "level_started"},
    {EventKind::LevelCompleted, "level_completed"},
    {EventKind::LevelFailed, "level_failed"},
    {EventKind::Custom, "custom"},
    {EventKind::Milestone, "milestone"},
}};

}  // namespace

std::string_view EventKindName(EventKind kind) {
  for (const auto& [k, name] : kKindNames)
    if (k == kind) return name;
  // Reached for a kind without a row in the table, so a new enumerator left out there would be
  // written as a custom event.
  return "custom";
}

std::optional<EventKind> ParseEventKind(std::string_view name) {
  for (const auto& [kind, text] : kKindNames)
    if (text == name) return kind;
  return std::nullopt;
}

// The first match wins; the pointer refers into this event and is invalid once its parameters
// change.
const std::string* AnalyticsEvent::Parameter(std::string_view key) const {
  for (const auto& [k, value] : parameters)
    if (k == key) return &value;
  return nullptr;
}

std::string NewEventId() {
  static std::mutex mutex;
  static std::mt19937_64 generator{[] {
    std::random_device entropy;
    std::seed_seq seed{entropy(), entropy(), entropy(), entropy()};
    return std::mt19937_64(seed);
  }()};
  // The generator's state changes with each draw, so concurrent callers must take turns.
  std::lock_guard lock(mutex);
  // Two 64-bit draws of 16 zero-padded hexadecimal digits each, plus the terminating null: 2 * 16
  // + 1 = 33.
  char text[33];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(generator()),
                static_cast<unsigned long long>(generator()));
  return text;
}

nlohmann::ordered_json EventToJson(const AnalyticsEvent& event) {
  nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
  for (const auto& [key, value] : event.parameters) parameters[key] = value;
  nlohmann::ordered_json json{
      {"id", event.id},
      {"service", event.attribution() ? "attribution" : "analytics"},
      {"kind", EventKindName(event.kind)},
      {"name", event.name},
      {"level", event.level},
      {"parameters", std::move(parameters)},
      {"timeMs", event.timeMs},
  };
  if (event.attribution()) json["token"] = event.token;
  return json;
}

std::optional<AnalyticsEvent> EventFromJson(const nlohmann::ordered_json& json) {
  auto text = [&](const char* key) {
    auto found = json.find(key);
    return found != json.end() && found->is_string() ? &found->get_ref<const std::string&>()
                                                     : nullptr;
  };
  if (!json.is_object()) return std::nullopt;
  const std::string* id = text("id");
  const std::string* kindName = text("kind");
  const std::string* name = text("name");
  auto level = json.find("level");
  auto parameters = json.find("parameters");
  auto timeMs = json.find("timeMs");
  if (!id || !kindName || !name || level == json.end() || !level->is_number_integer() ||
      parameters == json.end() || !parameters->is_object() || timeMs == json.end() ||
      !timeMs->is_number_integer())
    return std::nullopt;
  std::optional<EventKind> kind = ParseEventKind(*kindName);
  if (!kind) return std::nullopt;

  AnalyticsEvent event{.id = *id, .kind = *kind, .name = *name, .level = level->get<int>()};
  for (const auto& [key, value] : parameters->items()) {
    if (!value.is_string()) return std::nullopt;
    event.parameters.emplace_back(key, value.get<std::string>());
  }
  event.timeMs = timeMs->get<std::int64_t>();
  // The kind alone decides whether a token is needed; the "service" member is written but not read
  // back.
  if (event.attribution()) {
    const std::string* token = text("token");
    if (!token) return std::nullopt;
    event.token = *token;
  }
  return event;
}

}  // namespace rg
