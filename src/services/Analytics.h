#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "services/AnalyticsEvent.h"
#include "services/Attribution.h"

namespace rg {

class World;

// Where recorded events go next (the service layer: queue, mirror file, delivery).
class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  // Main thread; must return at once.
  virtual void Accept(const AnalyticsEvent& event) = 0;
};

// The game's side of analytics and attribution: one operation per event the game sends, each
// taking the level number the event carries and its parameters. Events are stamped (id, time),
// kept in memory in order (the automation driver lists them) and handed to the sink. Main
// thread only; never fails visibly.
class Analytics {
 public:
  // Without a sink events are only kept in memory.
  explicit Analytics(AnalyticsSink* sink = nullptr, Attribution attribution = {});

  // Level events. levelType: the active scene's name.
  void LevelStarted(int level);
  // levelCompleteType: "Normal" (won by play) or "Skip Level Button".
  void LevelCompleted(int level, std::string_view levelCompleteType, std::string_view levelType);
  // failReason: "Faul", "Hearth Ended", "Insufficient Block", "Boss Didn't Die", "Boss Dunked",
  // "Closed Skip Level".
  void LevelFailed(int level, std::string_view failReason, std::string_view levelType);

  // Rewards of completed videos. The rewards paid after a level come after "Level" was raised,
  // so their callers pass "Level" − 1.
  void RewardClaimX3(int level);  // "RW_claimx3"
  // "RW_IngameOffer" with "<category> Name" = itemName; category "Sneaker", "Hat", "Sleeve" or
  // "Bag".
  void RewardInGameOffer(int level, std::string_view category, std::string_view itemName);
  void RewardSpecialOffer(int level, std::string_view playerName);  // "RW_SpecialOffer"
  void RewardSecondChance(int level);                               // "RW_SecondChance"
  void RewardSkipLevel(int level);                                  // "RW_SkipLevel"
  void RewardFeverMode(int level);                                  // "RW_FeverMode"
  // "RW_Shop": type = the shop reward kind, name = the character's object name.
  void RewardShop(int level, std::string_view type, std::string_view name);
  // "Shop_Unlock": type "Ball", "Bag", "Sleeve", "Hat", "Sneaker" or "Coin".
  void ShopUnlock(int level, std::string_view type);
  // Any other custom event.
  void CustomEvent(std::string_view name, int level, EventParameters parameters = {});

  // Attribution: one event with the milestone's token when the completed level is 10, 20, 30,
  // 40 or 50; nothing for any other level.
  void MilestoneReached(int completedLevel);

  // The events of this run, oldest first (the last kRecordSize).
  const std::deque<AnalyticsEvent>& recorded() const { return recorded_; }
  // How many older events of the run are no longer in recorded().
  std::size_t forgotten() const { return forgotten_; }
  void ClearRecord() {
    forgotten_ += recorded_.size();
    recorded_.clear();
  }
  static constexpr std::size_t kRecordSize = 1000;

  void SetSink(AnalyticsSink* sink) { sink_ = sink; }
  const Attribution& attribution() const { return attribution_; }

 private:
  void Record(EventKind kind, std::string name, int level, EventParameters parameters,
              std::string token = {});

  AnalyticsSink* sink_;
  Attribution attribution_;
  std::deque<AnalyticsEvent> recorded_;
  std::size_t forgotten_ = 0;
};

// The world's analytics (GameServices provides it), else one that keeps nothing.
Analytics& AnalyticsOf(World& world);

}  // namespace rg
