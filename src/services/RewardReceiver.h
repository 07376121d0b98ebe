#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace rg {

class Object;

// One rewarded video asked for: what it pays for and who asked. Its answer goes to the
// receiver on `receiver` and nowhere else.
struct RewardRequest {
  std::string rewardType;
  // The shop's own reward kind ("Coin", ...) when `rewardType` is "ShopReward".
  std::string shopRewardType;
  Ref<Object> receiver;
};

// What receives the answer of a rewarded video: the hub (for every reward of the level flow)
// and the shop (for "ShopReward"). The adapter finds it among the components of the object
// that asked, so the component that answers derives from this as well as from Component.
class RewardReceiver {
 public:
  // The tags of the two receivers' objects; the hub's and the shop's tags are these.
  static constexpr std::string_view kHubTag = "GameCanvas";
  static constexpr std::string_view kShopTag = "MarketController";
  // The reward kind of every video the shop asks for.
  static constexpr std::string_view kShopReward = "ShopReward";

  virtual ~RewardReceiver() = default;
  // The answer to `request`: the receiver pays what that request was for, whatever it asked
  // since. completed: the video finished or failed to play (the player is not punished for a
  // video that could not play); false: the player skipped it.
  virtual void RewardAnswered(const RewardRequest& request, bool completed) = 0;
};

}  // namespace rg
