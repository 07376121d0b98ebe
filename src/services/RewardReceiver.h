#pragma once

#include <string_view>

namespace rg {

// What receives the answer of a rewarded video: the hub (for every reward of the level flow)
// and the shop (for "ShopReward"). The adapter finds it among the components of the object
// tagged "GameCanvas" or "MarketController", so the component that owns `GiveReward` derives
// from this as well as from Component.
class RewardReceiver {
 public:
  // The tags of the two receivers' objects; the hub's and the shop's tags are these.
  static constexpr std::string_view kHubTag = "GameCanvas";
  static constexpr std::string_view kShopTag = "MarketController";

  virtual ~RewardReceiver() = default;
  // completed: the video finished or failed to play (the player is not punished for a video
  // that could not play); false: the player skipped it.
  virtual void GiveReward(bool completed) = 0;
};

}  // namespace rg
