/*
 * Checks how Analytics turns the game's calls into AnalyticsEvent records. Most tests drive an
 * Analytics object directly and then read the sink it was given, which shows what leaves for
 * delivery, or its own recorded() list, which shows what stays in memory. Milestones pass a
 * further filter, since only some levels produce an event for attribution. The last test leaves
 * Analytics out and takes finished events through EventToJson and EventFromJson and back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "services/Analytics.h"
#include "services/ServiceSettings.h"

namespace rg {
namespace {

// Keeps a copy of each event, so a test can look at it after the call has returned. Analytics gets
// a plain pointer to the sink, so each test declares the sink first and it is destroyed last.
struct CollectingSink : AnalyticsSink {
  std::vector<AnalyticsEvent> events;
  void Accept(const AnalyticsEvent& event) override { events.push_back(event); }
};

// The tokens come from default settings. The milestone test spells out the same five tokens, so a
// change of those defaults must be made there too.
Attribution DefaultAttribution() {
  return {ServiceSettings{}.attributionMilestoneTokens};
}

// One row: the call to make, and what the resulting event must hold. The text in `what` only
// labels a failure.
struct ExpectedEvent {
  const char* what;
  std::function<void(Analytics&)> send;
  EventKind kind;
  const char* name;
  int level;
  // Compared as a whole, so a missing or extra pair fails the row just as a wrong value does.
  EventParameters parameters;
};

TEST(AnalyticsEventsTest, EachOperationSendsItsEventWithLevelAndParameters) {
  // Reason and type texts must arrive exactly as passed in. For the in-game offer the second
  // argument builds the parameter's key: "Hat" gives "Hat Name" and "Sneaker" gives "Sneaker
  // Name", under the same event name.
  const ExpectedEvent cases[] = {
      {"level started",
       [](Analytics& a) { a.LevelStarted(7); },
       EventKind::LevelStarted,
       "level started",
       7,
       {}},
      {"won level 7 by play",
       [](Analytics& a) { a.LevelCompleted(7, "Normal", "AlleyOop"); },
       EventKind::LevelCompleted,
       "level completed",
       7,
       {{"Level Complete Type", "Normal"}, {"Level Type", "AlleyOop"}}},
      {"skipped level 7",
       [](Analytics& a) { a.LevelCompleted(7, "Skip Level Button", "Normal"); },
       EventKind::LevelCompleted,
       "level completed",
       7,
       {{"Level Complete Type", "Skip Level Button"}, {"Level Type", "Normal"}}},
      {"lost to fouls",
       [](Analytics& a) { a.LevelFailed(4, "Faul", "BallMachine"); },
       EventKind::LevelFailed,
       "level failed",
       4,
       {{"Fail Reason", "Faul"}, {"Level Type", "BallMachine"}}},
      {"tripled earning",
       [](Analytics& a) { a.RewardClaimX3(7); },
       EventKind::Custom,
       "RW_claimx3",
       7,
       {}},
      {"hat offer",
       [](Analytics& a) { a.RewardInGameOffer(7, "Hat", "Hat10"); },
       EventKind::Custom,
       "RW_IngameOffer",
       7,
       {{"Hat Name", "Hat10"}}},
      {"sneaker offer",
       [](Analytics& a) { a.RewardInGameOffer(3, "Sneaker", "Sneaker4"); },
       EventKind::Custom,
       "RW_IngameOffer",
       3,
       {{"Sneaker Name", "Sneaker4"}}},
      {"boss character",
       [](Analytics& a) { a.RewardSpecialOffer(9, "Player7"); },
       EventKind::Custom,
       "RW_SpecialOffer",
       9,
       {{"Player Name", "Player7"}}},
      {"second chance",
       [](Analytics& a) { a.RewardSecondChance(5); },
       EventKind::Custom,
       "RW_SecondChance",
       5,
       {}},
      {"skip level",
       [](Analytics& a) { a.RewardSkipLevel(7); },
       EventKind::Custom,
       "RW_SkipLevel",
       7,
       {}},
      {"fever mode",
       [](Analytics& a) { a.RewardFeverMode(2); },
       EventKind::Custom,
       "RW_FeverMode",
       2,
       {}},
      {"shop character video",
       [](Analytics& a) { a.RewardShop(12, "Player", "Player21"); },
       EventKind::Custom,
       "RW_Shop",
       12,
       {{"Type", "Player"}, {"Name", "Player21"}}},
      {"shop coins",
       [](Analytics& a) { a.ShopUnlock(12, "Coin"); },
       EventKind::Custom,
       "Shop_Unlock",
       12,
       {{"Type", "Coin"}}},
  };
  for (const ExpectedEvent& c : cases) {
    SCOPED_TRACE(c.what);
    // A new sink and Analytics for each row, so the counts of one below cover this row's event
    // alone.
    CollectingSink sink;
    Analytics analytics(&sink, DefaultAttribution());
    c.send(analytics);
    // ASSERT rather than EXPECT, because the next line reads events[0]. A failure here ends the
    // whole test, including the rows still to come.
    ASSERT_EQ(sink.events.size(), 1u);
    const AnalyticsEvent& event = sink.events[0];
    EXPECT_EQ(event.kind, c.kind);
    EXPECT_EQ(event.name, c.name);
    EXPECT_EQ(event.level, c.level);
    EXPECT_EQ(event.parameters, c.parameters);
    EXPECT_FALSE(event.attribution());
    // Id and time differ from run to run, so only the id's length and a positive time can be
    // checked.
    EXPECT_EQ(event.id.size(), 32u);
    EXPECT_GT(event.timeMs, 0);
    ASSERT_EQ(analytics.recorded().size(), 1u);
    // The same id on both sides shows that the sink and the record hold one event, not two built
    // separately.
    EXPECT_EQ(analytics.recorded()[0].id, event.id);
  }
}

TEST(AnalyticsEventsTest, OnlyMilestoneLevelsReachAttribution) {
  CollectingSink sink;
  Analytics analytics(&sink, DefaultAttribution());
  // Ten levels go in and five events come out. 9 and 11 test both sides of 10, and 60 and 100 show
  // that multiples of ten after 50 do not count.
  for (int level : {1, 9, 10, 11, 20, 30, 40, 50, 60, 100}) analytics.MilestoneReached(level);
  ASSERT_EQ(sink.events.size(), 5u);
  const char* tokens[] = {"lvl010", "lvl020", "lvl030", "lvl040", "lvl050"};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_TRUE(sink.events[i].attribution());
    EXPECT_EQ(sink.events[i].kind, EventKind::Milestone);
    // Tokens and kMilestoneLevels are matched by position: index 0 pairs level 10 with "lvl010",
    // index 4 pairs level 50 with "lvl050".
    EXPECT_EQ(sink.events[i].level, kMilestoneLevels[i]);
    EXPECT_EQ(sink.events[i].token, tokens[i]);
  }
}

TEST(AnalyticsEventsTest, RecordKeepsTheOrderAndItsBound) {
  // Built without a sink: the record must work on its own.
  Analytics analytics;
  analytics.LevelStarted(1);
  analytics.LevelFailed(1, "Hearth Ended", "Normal");
  analytics.RewardSecondChance(1);
  ASSERT_EQ(analytics.recorded().size(), 3u);
  EXPECT_EQ(analytics.recorded()[0].kind, EventKind::LevelStarted);
  EXPECT_EQ(analytics.recorded()[1].kind, EventKind::LevelFailed);
  EXPECT_EQ(analytics.recorded()[2].name, "RW_SecondChance");

  // Three events are already held, so this goes eight past the bound, and the size must still stop
  // at kRecordSize.
  for (size_t i = 0; i < Analytics::kRecordSize + 5; ++i) analytics.LevelStarted(2);
  EXPECT_EQ(analytics.recorded().size(), Analytics::kRecordSize);
  // A set drops duplicates, so it only reaches the full size if no two recorded events share an
  // id.
  std::set<std::string> ids;
  for (const auto& event : analytics.recorded()) ids.insert(event.id);
  EXPECT_EQ(ids.size(), Analytics::kRecordSize);
}

TEST(AnalyticsEventsTest, DeliveryJsonRoundTrips) {
  // The parameters stand in reverse alphabetical order on purpose: a step that sorted the keys
  // would swap them and fail the comparison. The time needs more than 32 bits, so a narrower
  // integer on the way would show as well.
  AnalyticsEvent level{.id = NewEventId(),
                       .kind = EventKind::LevelCompleted,
                       .name = "level completed",
                       .level = 7,
                       .parameters = {{"Level Type", "Boss"}, {"Level Complete Type", "Normal"}},
                       .timeMs = 1700000000123};
  AnalyticsEvent milestone{.id = NewEventId(),
                           .kind = EventKind::Milestone,
                           .name = "milestone",
                           .level = 10,
                           .token = "lvl010",
                           .timeMs = 1700000000999};
  for (const AnalyticsEvent& event : {level, milestone}) {
    auto json = EventToJson(event);
    EXPECT_EQ(json["service"], event.attribution() ? "attribution" : "analytics");
    std::optional<AnalyticsEvent> back = EventFromJson(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id, event.id);
    EXPECT_EQ(back->kind, event.kind);
    EXPECT_EQ(back->level, event.level);
    EXPECT_EQ(back->parameters, event.parameters) << "order of parameters is kept";
    EXPECT_EQ(back->token, event.token);
    EXPECT_EQ(back->timeMs, event.timeMs);
  }
  // Valid JSON that lacks the other fields must give an empty optional, not an event filled with
  // defaults.
  EXPECT_FALSE(EventFromJson(nlohmann::ordered_json::parse(R"({"id": "x"})")));
}

}  // namespace
}  // namespace rg
