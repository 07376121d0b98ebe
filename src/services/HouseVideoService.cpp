/*
 * Plays one rewarded video at a time on an overlay, with the game clock stopped until the overlay
 * answers. ShowRewardedVideo builds the overlay and saves the time scale; the answer comes back
 * through Answer, which undoes both and passes the result on. Whether a video is showing is not
 * stored but read from the overlay reference.
 */
#include "services/HouseVideoService.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "services/HouseVideoPlayer.h"
#include "services/OverlayWidgets.h"

namespace rg {

HouseVideoService::HouseVideoService(World& world, bool available, HouseVideoOptions options)
    : world_(world), available_(available), options_(options) {}

HouseVideoService::~HouseVideoService() {
  if (HouseVideoPlayer* playing = player()) {
    // The handler captures this service, so it is cleared before the overlay is destroyed; an
    // answer given during destruction would otherwise reach a service that is going away.
    playing->onAnswer = nullptr;
    world_.time().timeScale = timeScaleBefore_;
    overlay_->Destroy();
  }
}

void HouseVideoService::Initialize(const std::vector<std::string>& rewardedAdUnits, bool logging) {
  adUnits_ = rewardedAdUnits;
  logging_ = logging;
}

void HouseVideoService::SetRewardedResultCallback(ResultCallback callback) {
  callback_ = std::move(callback);
}

bool HouseVideoService::IsRewardedVideoAvailable() const {
  return available_ && !showing();
}

HouseVideoPlayer* HouseVideoService::player() const {
  return overlay_ ? overlay_->GetComponent<HouseVideoPlayer>() : nullptr;
}

void HouseVideoService::ShowRewardedVideo() {
  if (!IsRewardedVideoAvailable()) return;
  if (logging_)
    Log::Info("house video for ad unit " + (adUnits_.empty() ? std::string("-") : adUnits_[0]));
  Object& root = CreateOverlayRoot(world_, "HouseVideo", options_.canvasSortOrder, [&](Object& r) {
    auto& playing = r.AddComponent<HouseVideoPlayer>();
    playing.clipSeconds = options_.clipSeconds;
    playing.endCardSeconds = options_.endCardSeconds;
    playing.onAnswer = [this](RewardedResult result) { Answer(result); };
  });
  world_.KeepAcrossLoads(root);
  overlay_ = &root;
  // Read before the zero is written: a game running at 0.5 gets 0.5 back, not 1.
  timeScaleBefore_ = world_.time().timeScale;
  world_.time().timeScale = 0;
}

void HouseVideoService::Answer(RewardedResult result) {
  // The game runs again before the reward lands, so whatever the answer starts moves at once.
  world_.time().timeScale = timeScaleBefore_;
  // Let go before the callback runs, so showing() is already false there and the callback can
  // start another video.
  overlay_.Reset();
  if (logging_) Log::Info("house video " + std::string(RewardedResultName(result)));
  if (callback_) callback_(result);
}

}  // namespace rg
