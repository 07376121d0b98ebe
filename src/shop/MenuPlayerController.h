#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace rg {

// A preview player model: shows one item of each wearable category and swaps its hair under a
// hat. Entry i of a list is the category's item i (hat, bag and sleeve 0 are empty: none worn).
class MenuPlayerController : public Component {
 public:
  std::string_view TypeName() const override { return "MenuPlayerController"; }
  void Describe(Inspector& inspector) override;

  int sneakerSelection = 0, hatSelection = 0, bagSelection = 0, sleeveSelection = 0;
  std::vector<Ref<Object>> allSneakers, allHats, allBags, allSleeves;
  Ref<Object> normalHair, hatHair;

  // Wears the saved outfit (a saved index outside a list wears entry 0).
  void OnEnable() override;

  // An index outside the list changes nothing.
  void ChangeShoes(int selection);
  void ChangeSleeve(int selection);
  void ChangeBag(int selection);
  void ChangeHat(int selection);
};

}  // namespace rg
