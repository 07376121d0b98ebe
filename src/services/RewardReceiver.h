#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace rg {

class Object;

// What receives the answer of a rewarded video: the hub (for every reward of the level flow)
// and the shop (for "ShopReward"). The adapter finds it among the components of the object
// that asked, so the component that owns `GiveReward` derives from this as well as from
// Component. Each receiver remembers what it asked for.
class RewardReceiver {
 public:
  // The tags of the two receivers' objects; the hub's and the shop's tags are these.
  static constexpr std::string_view kHubTag = "GameCanvas";
  static constexpr std::string_view kShopTag = "MarketController";
  // The reward kind of every video the shop asks for.
  static constexpr std::string_view kShopReward = "ShopReward";

  virtual ~RewardReceiver() = default;
  // completed: the video finished or failed to play (the player is not punished for a video
  // that could not play); false: the player skipped it.
  virtual void GiveReward(bool completed) = 0;
};

// One rewarded video asked for: what it pays for and who asked. Its answer goes to the
// receiver on `receiver` and nowhere else.
struct RewardRequest {
  std::string rewardType;
  // The shop's own reward kind ("Coin", ...) when `rewardType` is "ShopReward".
  std::string shopRewardType;
  Ref<Object> receiver;
};

}  // namespace rg
