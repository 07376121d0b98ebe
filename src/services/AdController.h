#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "services/RewardedVideoService.h"

namespace rg {

class Object;

// Connects the reward economy to the rewarded videos of the world's RewardedVideoService. A
// caller names the reward in `rewardType` (and, for the shop, `shopRewardType`), calls
// ShowRewarded, and later receives one answer: GiveReward(completed) of the hub (the
// RewardReceiver on the object tagged "GameCanvas"), or of the shop (on the object tagged
// "MarketController") when `rewardType` is "ShopReward". With no video available a notice
// fades out on the game canvas and no answer comes.
//
// One adapter lives for the whole run, on an object tagged "AdController" kept across scene
// loads; the copy every level scene brings destroys itself.
//
// An answer goes to the receiver that was live when the video was asked for. When that screen
// is gone by the time the answer comes (its scene was left), the answer is dropped: a fresh
// hub of another level never receives a reward it did not ask for.
class AdController : public Component {
 public:
  static constexpr std::string_view kTag = "AdController";
  static inline Ref<AdController> instance;
  // What the next rewarded video pays for; kept until the next claim overwrites it.
  static inline std::string rewardType;
  // The shop's own reward kind ("Coin", ...), read by the shop when `rewardType` is "ShopReward".
  static inline std::string shopRewardType;
  static inline Template noAdsAvailableTemplateStatic;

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

  // Shows a video when one is available, else the notice. Does nothing while a video is on
  // screen or without a live adapter.
  static void ShowRewarded();
  // The service's result: Finished and Failed complete the reward, Skipped withholds it.
  void RewardedAdResultCallback(RewardedResult result);
  void RewardedWatched(bool completed);

  // A video was asked for and its answer has not come yet.
  bool awaitingAnswer() const { return awaitingAnswer_; }

 private:
  RewardedVideoService* service() const;
  void Show();
  void ShowNoAdsAvailableNotice();

  bool awaitingAnswer_ = false;
  Ref<Object> requestingHub_, requestingShop_;
};

// The built-in "no video available" notice: a rounded banner with its text.
Template NoAdsAvailableNoticeTemplate();
// The object every level scene holds: tagged "AdController", carrying the adapter.
Template AdControllerTemplate();

}  // namespace rg
