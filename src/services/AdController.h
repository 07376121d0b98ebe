#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "services/RewardReceiver.h"
#include "services/RewardedVideoService.h"

namespace rg {

class Object;

// Connects the reward economy to the rewarded videos of the world's RewardedVideoService. A
// caller hands ShowRewarded a request naming the reward (`rewardType`, and for the shop
// `shopRewardType`) and itself as the receiver, and later receives one answer with that
// request: its RewardAnswered(request, completed). With no video available a notice fades out on
// the game canvas and no answer comes.
//
// One adapter lives for the whole run, on an object tagged "AdController" kept across scene
// loads; the copy every level scene brings destroys itself.
//
// When the receiver that asked is gone by the time the answer comes (its scene was left), the
// answer is dropped: a fresh hub of another level never receives a reward it did not ask for.
class AdController : public Component {
 public:
  static constexpr std::string_view kTag = "AdController";
  static inline Ref<AdController> instance;

  // Scene data. The notice shown when no video is available; the built-in one when unset.
  Template noAdsAvailableTemplate;
  // Handed to the service at creation; when left empty, the ad units of the world's
  // ServiceSettings.
  std::vector<std::string> _rewardedVideoAdUnits;

  std::string_view TypeName() const override { return "AdController"; }
  void Describe(Inspector& inspector) override;

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  // Shows a video for the request when one is available, else the notice. Does nothing
  // without a live adapter.
  static void ShowRewarded(RewardRequest request);
  // The service's result: Finished and Failed complete the reward, Skipped withholds it.
  void RewardedAdResultCallback(RewardedResult result);
  void RewardedWatched(bool completed);

  // A video was asked for and its answer has not come yet.
  bool awaitingAnswer() const { return awaitingAnswer_; }
  // The request of the video last shown.
  const RewardRequest& request() const { return request_; }

 private:
  RewardedVideoService* service() const;
  // The receiver of the last request's kind in the open scene.
  Object* LiveReceiver() const;
  void Show(RewardRequest request);
  void ShowNoAdsAvailableNotice();

  bool awaitingAnswer_ = false;
  RewardRequest request_;
};

// The built-in "no video available" notice: a rounded banner with its text.
Template NoAdsAvailableNoticeTemplate();
// The object every level scene holds: tagged "AdController", carrying the adapter.
Template AdControllerTemplate();

}  // namespace rg
