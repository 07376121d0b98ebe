/*
 * Turns the game's named events into stamped records. The public operations differ only in the
 * name and parameters they pass on; they all end in Record, which gives the event its id and time,
 * hands it to the sink if there is one, and keeps it in a bounded list. AnalyticsOf finds the
 * world's instance or a stand-by without a sink.
 */
#include "services/Analytics.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace rg {
namespace {

// Wall-clock time in milliseconds since the Unix epoch; it can jump when the device's clock is
// changed, so the order of events rests on the list and not on this.
std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Makes an owned copy, because the event outlives the caller's text.
std::string Text(std::string_view text) {
  return std::string(text);
}

}  // namespace

// The sink is not owned: it must outlive this object or be replaced through SetSink.
Analytics::Analytics(AnalyticsSink* sink, Attribution attribution)
    : sink_(sink), attribution_(std::move(attribution)) {}

void Analytics::LevelStarted(int level) {
  Record(EventKind::LevelStarted, "level started", level, {});
}

void Analytics::LevelCompleted(int level, std::string_view levelCompleteType,
                               std::string_view levelType) {
  Record(EventKind::LevelCompleted, "level completed", level,
         {{"Level Complete Type", Text(levelCompleteType)}, {"Level Type", Text(levelType)}});
}

void Analytics::LevelFailed(int level, std::string_view failReason, std::string_view levelType) {
  Record(EventKind::LevelFailed, "level failed", level,
         {{"Fail Reason", Text(failReason)}, {"Level Type", Text(levelType)}});
}

void Analytics::RewardClaimX3(int level) {
  CustomEvent("RW_claimx3", level);
}

void Analytics::RewardInGameOffer(int level, std::string_view category, std::string_view itemName) {
  // The category becomes part of the key: "Hat" gives the parameter "Hat Name".
  CustomEvent("RW_IngameOffer", level, {{Text(category) + " Name", Text(itemName)}});
}

void Analytics::RewardSpecialOffer(int level, std::string_view playerName) {
  CustomEvent("RW_SpecialOffer", level, {{"Player Name", Text(playerName)}});
}

void Analytics::RewardSecondChance(int level) {
  CustomEvent("RW_SecondChance", level);
}

void Analytics::RewardSkipLevel(int level) {
  CustomEvent("RW_SkipLevel", level);
}

void Analytics::RewardFeverMode(int level) {
  CustomEvent("RW_FeverMode", level);
}

void Analytics::RewardShop(int level, std::string_view type, std::string_view name) {
  CustomEvent("RW_Shop", level, {{"Type", Text(type)}, {"Name", Text(name)}});
}

void Analytics::ShopUnlock(int level, std::string_view type) {
  CustomEvent("Shop_Unlock", level, {{"Type", Text(type)}});
}

void Analytics::CustomEvent(std::string_view name, int level, EventParameters parameters) {
  Record(EventKind::Custom, Text(name), level, std::move(parameters));
}

void Analytics::MilestoneReached(int completedLevel) {
  std::optional<std::string> token = attribution_.TokenFor(completedLevel);
  // A level without a token records nothing at all.
  if (!token) return;
  Record(EventKind::Milestone, "milestone", completedLevel, {}, std::move(*token));
}

void Analytics::Record(EventKind kind, std::string name, int level, EventParameters parameters,
                       std::string token) {
  AnalyticsEvent event{.id = NewEventId(),
                       .kind = kind,
                       .name = std::move(name),
                       .level = level,
                       .parameters = std::move(parameters),
                       .token = std::move(token),
                       .timeMs = NowMs()};
  Log::Debug("event " + event.name + " level " + std::to_string(level));
  // The sink gets the event before it is moved into the list; after the move its contents are
  // gone.
  if (sink_) sink_->Accept(event);
  recorded_.push_back(std::move(event));
  // After 1005 events the list holds the newest 1000 and forgotten_ is 5. Together they give the
  // number of events recorded so far, which ClearRecord also preserves.
  if (recorded_.size() > kRecordSize) {
    recorded_.pop_front();
    ++forgotten_;
  }
}

Analytics& AnalyticsOf(World& world) {
  if (Analytics* provided = world.Get<Analytics>()) return *provided;
  // Keeps nothing, so that a run without services does not grow a record nobody reads.
  static Analytics unavailable;
  // Runs on each lookup, so events recorded through the stand-by last only until the next one. It
  // is shared by all worlds without analytics.
  unavailable.ClearRecord();
  return unavailable;
}

}  // namespace rg
