#pragma once

#include <array>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "flow/ButtonHandler.h"

namespace rg {

namespace keys {
struct CollectableCategory;
}

// An item offered on a reward panel after a won level: the boss's character, or the item of a
// collectable category. One row drives its panel, its "shown after the 3x claim" flag, its
// grant and the shop page a claim or a refusal goes on to.
struct RewardOffer {
  std::string_view rewardType;
  Ref<Object> ButtonHandler::*panel;
  bool ButtonHandler::*willShown;
  int shopPage;
  const keys::CollectableCategory* category;  // none for the boss's character
};

// The boss's character first: it is the one waiting panel looked at first.
const std::array<RewardOffer, 5>& RewardOffers();
const RewardOffer* OfferFor(std::string_view rewardType);
const RewardOffer& OfferFor(const keys::CollectableCategory& category);
const RewardOffer& CharacterOffer();

}  // namespace rg
