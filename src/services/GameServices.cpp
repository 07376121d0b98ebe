/*
 * Builds a run's services from one setup and registers them with the world, which is given plain
 * pointers to objects owned here. The choice of implementation happens at construction: scripted
 * or house video, the given link opener or a recording one. Destruction withdraws the pointers
 * first, then frees the services.
 */
#include "services/GameServices.h"

#include "engine/core/World.h"
#include "engine/platform/LinkOpener.h"
#include "services/HouseVideoService.h"
#include "services/ScriptedRewardedVideoService.h"

namespace rg {
namespace {

// Only the collector URL is set; batch size, back-off and timeouts keep their defaults.
AnalyticsServiceOptions AnalyticsOptions(const GameServicesSetup& setup) {
  AnalyticsServiceOptions options;
  options.dataDir = setup.dataDir;
  options.delivery.collectorUrl = setup.settings.analyticsCollectorUrl;
  return options;
}

std::unique_ptr<RewardedVideoService> MakeRewardedVideos(World& world,
                                                         const GameServicesSetup& setup) {
  if (setup.scriptedAds) {
    auto scripted = std::make_unique<ScriptedRewardedVideoService>();
    if (!setup.settings.adsAvailable) scripted->SetNext(ScriptedAnswer::Unavailable);
    return scripted;
  }
  return std::make_unique<HouseVideoService>(world, setup.settings.adsAvailable);
}

}  // namespace

// settings_ has to be initialised before analytics_, which takes the milestone tokens from it and
// not from `setup`.
GameServices::GameServices(World& world, GameServicesSetup setup)
    : world_(world),
      settings_(setup.settings),
      analyticsService_(AnalyticsOptions(setup)),
      analytics_(&analyticsService_, Attribution{settings_.attributionMilestoneTokens}),
      rewardedVideos_(MakeRewardedVideos(world, setup)),
      linkOpener_(setup.linkOpener ? std::move(setup.linkOpener) : LinkOpener::Recording()) {
  world_.Provide<ServiceSettings>(&settings_);
  world_.Provide<Analytics>(&analytics_);
  world_.Provide<RewardedVideoService>(rewardedVideos_.get());
  world_.Provide<LinkOpener>(linkOpener_.get());
}

GameServices::~GameServices() {
  // Each pointer is withdrawn only if it is still this object's, so a service provided by someone
  // else since then stays in place.
  if (world_.Get<ServiceSettings>() == &settings_) world_.Provide<ServiceSettings>(nullptr);
  if (world_.Get<Analytics>() == &analytics_) world_.Provide<Analytics>(nullptr);
  if (world_.Get<RewardedVideoService>() == rewardedVideos_.get())
    world_.Provide<RewardedVideoService>(nullptr);
  if (world_.Get<LinkOpener>() == linkOpener_.get()) world_.Provide<LinkOpener>(nullptr);
}

ScriptedRewardedVideoService* GameServices::scriptedAds() const {
  return dynamic_cast<ScriptedRewardedVideoService*>(rewardedVideos_.get());
}

HouseVideoService* GameServices::houseVideo() const {
  return dynamic_cast<HouseVideoService*>(rewardedVideos_.get());
}

}  // namespace rg
