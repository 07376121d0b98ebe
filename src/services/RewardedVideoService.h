#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rg {

// How a rewarded video ended, as the advertising service reports it.
enum class RewardedResult { Finished, Failed, Skipped };

constexpr std::string_view RewardedResultName(RewardedResult result) {
  switch (result) {
    case RewardedResult::Finished:
      return "Finished";
    case RewardedResult::Failed:
      return "Failed";
    case RewardedResult::Skipped:
      return "Skipped";
  }
  return "?";
}

// The advertising service as the game uses it: rewarded videos only. Every call and every
// result happens on the main thread; a service whose videos end elsewhere hands the result over
// in Update.
class RewardedVideoService {
 public:
  using ResultCallback = std::function<void(RewardedResult)>;

  virtual ~RewardedVideoService() = default;

  // `logging` switches the service's own diagnostics on or off.
  virtual void Initialize(const std::vector<std::string>& rewardedAdUnits, bool logging) = 0;
  // Replaces the receiver of results; an empty callback drops them.
  virtual void SetRewardedResultCallback(ResultCallback callback) = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  // Starts a video; its one result arrives later through the callback. Asking again while a
  // video is on screen does nothing.
  virtual void ShowRewardedVideo() = 0;
  // Once per frame, from the adapter.
  virtual void Update() {}
};

}  // namespace rg
