#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace rg {

class GameController;
class Object;

// A collectable item floating above the court. The defender who touches it wears it for the
// rest of the level, and the level is marked as one whose collectable was taken (the hub offers
// the item when the level is won). Its tag names the category ("InGameSneaker", "InGameHat",
// "InGameSleeve", "InGameBag"); the item is the one the category's saved counter names.
class InGameCollectableController : public Component {
 public:
  static constexpr std::string_view kSneakerTag = "InGameSneaker";
  static constexpr std::string_view kHatTag = "InGameHat";
  static constexpr std::string_view kSleeveTag = "InGameSleeve";
  static constexpr std::string_view kBagTag = "InGameBag";

  std::string_view TypeName() const override { return "InGameCollectableController"; }
  void Describe(Inspector& inspector) override;

  Ref<GameController> gameController;
  // Scene data: the effect left where the item was taken, and the part that turns and bobs.
  Template tookEffect;
  Ref<Object> model;
  float turnDegreesPerSecond = 90;
  float bobMetres = 0.12f;
  float bobSeconds = 1.6f;
  // Set by the first touch: several body parts touching in one step dress the defender once.
  bool taken = false;

  void OnEnable() override;
  void OnFrame() override;
  void OnTriggerStart(const Contact& contact) override;

  // Dresses the level's defender in the item, marks the level and removes the item.
  void Collect();

 private:
  void DressDefender() const;

  float age_ = 0;
};

}  // namespace rg
