#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "services/RewardedVideoService.h"

namespace rg {

class HouseVideoPlayer;
class Object;
class World;

struct HouseVideoOptions {
  // The clip's length; closing before its end skips the video.
  float clipSeconds = 8;
  // The "reward earned" card after the clip, then the overlay closes by itself.
  float endCardSeconds = 1.5f;
  // Above every screen of the game.
  int canvasSortOrder = 1000;
};

// The rewarded videos that ship: a short clip of the game of our own, played on a full-screen
// overlay (HouseVideoPlayer) with a countdown and a close button. Closing before the end is
// Skipped, playing to the end is Finished, and an overlay that goes away without an answer
// (its object destroyed) is Failed. Game time stands still while it plays, as it would while a
// phone shows an ad, and the clip runs in real time.
class HouseVideoService : public RewardedVideoService {
 public:
  HouseVideoService(World& world, bool available, HouseVideoOptions options = {});
  ~HouseVideoService() override;
  HouseVideoService(const HouseVideoService&) = delete;
  HouseVideoService& operator=(const HouseVideoService&) = delete;

  // The setting and the command line's "--ads on|off": off tests the "no video" notice.
  void SetAvailable(bool available) { available_ = available; }
  bool available() const { return available_; }

  void Initialize(const std::vector<std::string>& rewardedAdUnits, bool logging) override;
  void SetRewardedResultCallback(ResultCallback callback) override;
  bool IsRewardedVideoAvailable() const override;
  void ShowRewardedVideo() override;

  // The overlay on screen now, or none.
  HouseVideoPlayer* player() const;
  bool showing() const { return player() != nullptr; }

 private:
  void Answer(RewardedResult result);

  World& world_;
  bool available_;
  HouseVideoOptions options_;
  bool logging_ = false;
  std::vector<std::string> adUnits_;
  ResultCallback callback_;
  Ref<Object> overlay_;
  float timeScaleBefore_ = 1;
};

}  // namespace rg
