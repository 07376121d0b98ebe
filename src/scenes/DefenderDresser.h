#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "scenes/HumanoidBuilder.h"

namespace rg {

struct Wardrobe;

// Dresses a defender body when it is first shown: its skin, face and hair, the fever body and
// face, and its sneakers, hats, bags and sleeves, all handed to its PlayerController before the
// controller wears the saved selections. Of a scene's thirty defenders usually one is ever
// shown, so the other twenty-nine cost no visuals at all. It sits on the defender's root ahead
// of the PlayerController.
class DefenderDresser : public Component {
 public:
  DefenderDresser(HumanoidLook look, std::shared_ptr<const Wardrobe> wardrobe)
      : look_(look), wardrobe_(std::move(wardrobe)) {}
  std::string_view TypeName() const override { return "DefenderDresser"; }

  void OnCreate() override;

 private:
  HumanoidLook look_;
  std::shared_ptr<const Wardrobe> wardrobe_;
};

}  // namespace rg
