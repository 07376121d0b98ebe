/*
 * Shows level progress as a bar fill and prints the current and next level numbers. OnCreate finds
 * the bar's image, OnEnable refreshes the labels from the store, and OnFrame copies the ratio of
 * value to maxValue into the fill, so other code only has to change those fields.
 */
#include "match/LevelSliderController.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/ProgressKeys.h"
#include "state/StoreAccess.h"

namespace rg {
namespace {

void ShowNumber(const Ref<Object>& label, int number) {
  if (auto* text = label ? label->GetComponent<ui::Text>() : nullptr)
    text->text = std::to_string(number);
}

}  // namespace

void LevelSliderController::Describe(Inspector& inspector) {
  inspector.Field("maxValue", maxValue);
  inspector.Field("value", value);
  if (slideFiller) inspector.Field("fillAmount", slideFiller->fillAmount);
}

float LevelSliderController::FillAmount() const {
  // Returning early avoids 0 / 0 while both fields are zero. Otherwise 3 of 12 fills 0.25, and 14
  // of 12 stops at 1.
  if (value == 0) return 0;
  return std::min(value / maxValue, 1.0f);
}

void LevelSliderController::OnCreate() {
  Object* bar = object().child(0);
  slideFiller = bar ? bar->GetComponent<ui::Image>() : nullptr;
}

void LevelSliderController::OnEnable() {
  const int level = Progress(world()).GetInt(keys::kLevel);
  ShowNumber(currentLevelText, level);
  ShowNumber(nextLevelText, level + 1);
}

void LevelSliderController::OnFrame() {
  if (slideFiller) slideFiller->fillAmount = FillAmount();
}

void LevelSliderController::OnDisable() {
  if (slideFiller && value == 0) slideFiller->fillAmount = 0;
}

}  // namespace rg
