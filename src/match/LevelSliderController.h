#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rg {

class Object;
namespace ui {
class Image;
}

// The level progress meter of the gameplay screen: a bar that fills as the
// level's attackers are resolved, with the current and the next level number
// at its ends. The level controller keeps a reference to its scene's meter and
// moves the values; the hub empties it when a level ends.
class LevelSliderController : public Component {
 public:
  float maxValue = 0;  // steps that fill the bar
  float value = 0;     // steps done

  std::string_view TypeName() const override { return "LevelSliderController"; }
  void Describe(Inspector& inspector) override;

  Ref<Object> currentLevelText;  // carries a ui::Text
  Ref<Object> nextLevelText;     // carries a ui::Text
  Ref<ui::Image> slideFiller;    // child 0's filled image, taken at creation

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;

  // The bar's fill: empty at 0 steps, full at or past the maximum.
  float FillAmount() const;
};

}  // namespace rg
