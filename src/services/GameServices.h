#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "services/Analytics.h"
#include "services/AnalyticsService.h"
#include "services/ServiceSettings.h"

namespace rg {

class HouseVideoService;
class LinkOpener;
class RewardedVideoService;
class ScriptedRewardedVideoService;
class World;

struct GameServicesSetup {
  ServiceSettings settings;
  // The data folder (progress.db, events.jsonl); none: events are kept in memory.
  std::optional<std::filesystem::path> dataDir;
  // Videos answered by script (tests, the automation driver's "ads.next") instead of the
  // house video.
  bool scriptedAds = false;
  // The system's opener in a window, a recording one headless; none: a recording one.
  std::unique_ptr<LinkOpener> linkOpener;
};

// The outside services of a run, created before the first scene loads and destroyed before
// the world. Provides to the world: ServiceSettings, Analytics, RewardedVideoService and
// LinkOpener (the components reach them with world().Get<T>()); withdraws them when destroyed.
class GameServices {
 public:
  GameServices(World& world, GameServicesSetup setup);
  ~GameServices();
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  const ServiceSettings& settings() const { return settings_; }
  Analytics& analytics() { return analytics_; }
  AnalyticsService& analyticsService() { return analyticsService_; }
  RewardedVideoService& rewardedVideos() { return *rewardedVideos_; }
  // The scripted service when asked for, else none.
  ScriptedRewardedVideoService* scriptedAds() const;
  // The house video service unless scripted, else none.
  HouseVideoService* houseVideo() const;
  LinkOpener& linkOpener() { return *linkOpener_; }

 private:
  World& world_;
  ServiceSettings settings_;
  AnalyticsService analyticsService_;
  Analytics analytics_;
  std::unique_ptr<RewardedVideoService> rewardedVideos_;
  std::unique_ptr<LinkOpener> linkOpener_;
};

}  // namespace rg
