#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace rg::ui {
namespace {

using test::UiTestWorld;

TEST(UiTweens, FadeAndColourRunFromTheCurrentColourAndDieWithTheObject) {
  UiTestWorld t;
  Object& banner = t.Element(t.canvas, "BossLevelText", {});
  Image& image = *banner.GetComponent<Image>();
  image.color = {1, 0.5f, 0, 1};
  Fade(image, 0, 3).SetEase(Ease::Linear);
  t.world.Advance(1.5);
  EXPECT_NEAR(image.color.a, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(image.color.g, 0.5f);  // a fade keeps the colour
  t.world.Advance(1.6);
  EXPECT_FLOAT_EQ(image.color.a, 0);
  t.world.Step();
  EXPECT_TRUE(t.ui->drawList().quads.empty());  // invisible pictures add no quads

  Text& label = CreateUiObject(t.canvas, "Indicator").AddComponent<Text>();
  TweenColor(label, {0, 1, 0, 1}, 1).SetEase(Ease::Linear);
  t.world.Advance(0.5);
  EXPECT_NEAR(label.color.r, 0.5f, 0.02f);
  label.object().Destroy();
  t.world.Advance(1);  // the tween ends quietly with its object
}

}  // namespace
}  // namespace rg::ui
