/*
 * Checks the level progress meter, first its fill arithmetic alone and then its behaviour in a
 * small object tree. The fill is the value divided by the maximum, held between 0 and 1. The bar's
 * image follows as frames run, while the level numbers are read from the store when the meter is
 * shown.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/LevelSliderController.h"
#include "state/ProgressStore.h"
#include "state/StoreAccess.h"

namespace rg {
namespace {

TEST(ProgressMeter, FillsWithTheStepsDoneAndStaysFullPastTheEnd) {
  World world;
  auto& slider = world.CreateObject("Meter").AddComponent<LevelSliderController>();
  struct Case {
    float value, maxValue, fill;
  };
  // A maximum of 0 must not lead to a division: 0 of 0 counts as empty and 2 of 0 as full. 9 of 6
  // stays at 1.
  for (const Case& c : {Case{0, 6, 0}, Case{0, 0, 0}, Case{3, 6, 0.5f}, Case{6, 6, 1},
                        Case{9, 6, 1}, Case{2, 0, 1}}) {
    slider.value = c.value;
    slider.maxValue = c.maxValue;
    EXPECT_FLOAT_EQ(slider.FillAmount(), c.fill) << c.value << "/" << c.maxValue;
  }
}

TEST(ProgressMeter, ShowsTheLevelsWhenShownAndEmptiesWhenHiddenAtZero) {
  World world;
  Progress(world).SetInt("Level", 7);
  Object& meter = world.CreateObject("Meter");
  // The meter is hidden while it is wired up, because the texts are filled at the moment it is
  // shown and must be linked by then.
  meter.SetActive(false);
  Object& bar = world.CreateObject("Bar", &meter);
  auto& fill = bar.AddComponent<ui::Image>();
  auto& slider = meter.AddComponent<LevelSliderController>();
  slider.currentLevelText = &world.CreateObject("Current", &meter);
  slider.nextLevelText = &world.CreateObject("Next", &meter);
  auto& current = slider.currentLevelText->AddComponent<ui::Text>();
  auto& next = slider.nextLevelText->AddComponent<ui::Text>();
  meter.SetActive(true);
  EXPECT_EQ(current.text, "7");
  EXPECT_EQ(next.text, "8");
  slider.maxValue = 4;
  slider.value = 1;
  world.Step();
  EXPECT_FLOAT_EQ(fill.fillAmount, 0.25f);
  // No frame runs between this and the check, so hiding the meter has to empty the bar by itself.
  slider.value = 0;
  meter.SetActive(false);
  EXPECT_FLOAT_EQ(fill.fillAmount, 0);
  Progress(world).SetInt("Level", 8);
  EXPECT_EQ(current.text, "7");  // refreshed only when shown again
  meter.SetActive(true);
  EXPECT_EQ(current.text, "8");
}

}  // namespace
}  // namespace rg
