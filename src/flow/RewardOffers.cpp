/*
 * Holds one constant table that ties a reward type to its panel, flag, shop page and category, and
 * finds rows by type name or by category. The lookups hand out pointers and references into that
 * static table, so callers may keep them.
 */
#include "flow/RewardOffers.h"

#include "state/ProgressKeys.h"

namespace rg {

const std::array<RewardOffer, 5>& RewardOffers() {
  static const std::array<RewardOffer, 5> offers{{
      {"Character", &ButtonHandler::characterRewardPanel, &ButtonHandler::bossWillShown, 0,
       nullptr},
      {"Sneaker", &ButtonHandler::sneakerRewardPanel, &ButtonHandler::sneakerWillShown, 1,
       &keys::kCollectableCategories[0]},
      {"Hat", &ButtonHandler::hatRewardPanel, &ButtonHandler::hatWillShown, 2,
       &keys::kCollectableCategories[1]},
      {"Sleeve", &ButtonHandler::sleeveRewardPanel, &ButtonHandler::sleeveWillShown, 5,
       &keys::kCollectableCategories[2]},
      {"Bag", &ButtonHandler::bagRewardPanel, &ButtonHandler::bagWillShown, 4,
       &keys::kCollectableCategories[3]},
  }};
  return offers;
}

// An unknown type gives null, so the caller has to check the result.
const RewardOffer* OfferFor(std::string_view rewardType) {
  for (const RewardOffer& offer : RewardOffers())
    if (offer.rewardType == rewardType) return &offer;
  return nullptr;
}

const RewardOffer& OfferFor(const keys::CollectableCategory& category) {
  // Categories are matched by address, so a copy of one finds no row.
  for (const RewardOffer& offer : RewardOffers())
    if (offer.category == &category) return offer;
  return CharacterOffer();  // every category has its row; never reached
}

const RewardOffer& CharacterOffer() {
  return RewardOffers().front();
}

}  // namespace rg
