/*
 * Checks what UI elements put into the draw list. A test builds an element on the test canvas,
 * sets its component, steps the world and then reads the quads, so a change shows up only after
 * another step. Quad corners 0 and 2 are the lower left and upper right, which is enough to
 * measure sizes and centres. Shapes that corners alone do not settle, such as a radial fill, are
 * rasterised and judged by the share of pixels covered.
 */
#include <gtest/gtest.h>

#include "SoftRaster.h"
#include "UiTestWorld.h"
#include "engine/ui/Font.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace rg::ui {
namespace {

using test::SoftRaster;
using test::UiTestWorld;

struct FillCase {
  FillMethod method;
  int origin;
  float amount;
  // The part of the 200×200 image at (100, 100) that must be covered; the rest must not.
  int x0, y0, x1, y1;
};

class FilledImage : public ::testing::TestWithParam<FillCase> {};

TEST_P(FilledImage, CoversItsShareOfTheRectangle) {
  const FillCase c = GetParam();
  UiTestWorld t({400, 400});
  // Matches the 400 × 400 screen, so that one canvas unit is one pixel and the case's numbers can
  // be used directly as raster positions.
  t.canvas.GetComponent<Canvas>()->referenceResolution = {400, 400};
  Object& o = t.Element(t.canvas, "Fill", RectDef::At({0, 0}, {100, 100}, {200, 200}));
  Image& image = *o.GetComponent<Image>();
  image.fillMethod = c.method;
  image.fillOrigin = c.origin;
  image.fillAmount = c.amount;
  t.world.Step();

  const SoftRaster r(t.ui->drawList(), 400, 400);
  const float covered = r.CoveredShare(100, 100, 300, 300);
  // For x from 100 to 200 and y from 100 to 300 this is 100 × 200 / 40000 = 0.5. The right share
  // together with a fully covered expected part means that nothing lies outside that part. The
  // part is checked 2 px inside its borders, away from edge pixels.
  const float expected = static_cast<float>((c.x1 - c.x0) * (c.y1 - c.y0)) / (200 * 200);
  EXPECT_NEAR(covered, expected, 0.01f);
  EXPECT_GT(r.CoveredShare(c.x0 + 2, c.y0 + 2, c.x1 - 2, c.y1 - 2), 0.99f);
}

INSTANTIATE_TEST_SUITE_P(
    Fills, FilledImage,
    ::testing::Values(FillCase{FillMethod::None, 0, 0.5f, 100, 100, 300, 300},
                      FillCase{FillMethod::Horizontal, 0, 0.5f, 100, 100, 200, 300},
                      FillCase{FillMethod::Horizontal, 1, 0.5f, 200, 100, 300, 300},
                      FillCase{FillMethod::Horizontal, 0, 0.25f, 100, 100, 150, 300},
                      // From the bottom, clockwise: the left half first.
                      FillCase{FillMethod::Radial360, 0, 0.5f, 100, 100, 200, 300},
                      // From the top, clockwise: the right half first, then a quarter more.
                      FillCase{FillMethod::Radial360, 2, 0.5f, 200, 100, 300, 300}));

TEST(FilledImage, EmptyFillDrawsNothingAndHorizontalQuadIsHalfWide) {
  UiTestWorld t;
  Object& o = t.Element(t.canvas, "Bar", RectDef::At({0, 0}, {0, 0}, {400, 50}));
  Image& image = *o.GetComponent<Image>();
  image.fillMethod = FillMethod::Horizontal;
  image.fillAmount = 0.5f;
  t.world.Step();
  ASSERT_EQ(t.ui->drawList().quads.size(), 1u);
  // Read before the next step, which makes the list anew.
  const Quad2D& q = t.ui->drawList().quads[0];
  EXPECT_FLOAT_EQ(q.corners[1].x - q.corners[0].x, 200);
  image.fillAmount = 0;
  t.world.Step();
  EXPECT_TRUE(t.ui->drawList().quads.empty());
}

TEST(RawImage, ShowsTheRenderTargetOverItsRectangle) {
  UiTestWorld t;
  Object& o = CreateUiObject(t.canvas, "Preview", RectDef::At({0, 0}, {10, 20}, {300, 400}));
  RawImage& raw = o.AddComponent<RawImage>();
  t.world.Step();
  EXPECT_TRUE(t.ui->drawList().quads.empty());  // no target yet
  raw.renderTarget = 7;
  t.world.Step();
  ASSERT_EQ(t.ui->drawList().quads.size(), 1u);
  const Quad2D& q = t.ui->drawList().quads[0];
  EXPECT_EQ(q.renderTarget, 7u);
  EXPECT_EQ(q.image, nullptr);
  EXPECT_EQ(q.corners[0], Vec2(10, 20));
  EXPECT_EQ(q.corners[2], Vec2(310, 420));
}

// A plain sprite of `width`×`height` pixels that counts how often it is painted.
SpriteRef CountingSprite(int width, int height, Vec4 border, int* paints) {
  // The lambda copies the pointer, not the counter, so the counter must outlive the sprite. The
  // nominal size of 400 × 150 does not depend on the pixel size of the painted picture.
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "Plain";
  sprite->size = {400, 150};
  sprite->border = border;
  sprite->borderScale = 0.75f;
  sprite->paint = [=] {
    ++*paints;
    rg::Image picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(static_cast<size_t>(width) * height * 4, 255);
    return picture;
  };
  return sprite;
}

TEST(SlicedImage, KeepsItsCornersWhenStretched) {
  UiTestWorld t;
  int paints = 0;
  const SpriteRef sprite = CountingSprite(128, 160, Vec4(52, 64, 52, 52), &paints);
  Object& o = t.Element(t.canvas, "Button", RectDef::At({0, 0}, {0, 0}, {600, 150}));
  o.GetComponent<Image>()->sprite = sprite;
  t.world.Step();
  const auto& quads = t.ui->drawList().quads;
  ASSERT_EQ(quads.size(), 9u);
  // Border pixels times the scale give units: 52 × 0.75 = 39 across and 64 × 0.75 = 48 up.
  // Stretching from 400 to 600 wide must leave these as they are.
  const Vec4 border = sprite->border * sprite->borderScale;
  EXPECT_FLOAT_EQ(quads[0].corners[1].x - quads[0].corners[0].x, border.x);
  EXPECT_FLOAT_EQ(quads[0].corners[2].y - quads[0].corners[0].y, border.y);
  EXPECT_FLOAT_EQ(quads[8].corners[2].x, 600);
}

// Frames that draw nothing (headless) never paint a sprite; the first drawing paints it once.
TEST(SpritePicture, IsPaintedWhenFirstDrawnAndThenKept) {
  UiTestWorld t;
  int paints = 0;
  Object& o = t.Element(t.canvas, "Badge", RectDef::At({0, 0}, {0, 0}, {100, 100}));
  o.GetComponent<Image>()->sprite = CountingSprite(8, 8, Vec4(0), &paints);
  o.GetComponent<Image>()->SetNativeSize();
  t.world.StepFrames(3);
  // Has to come before the draw list is first read, since that counts as the first drawing and
  // brings on the painting. It also shows that SetNativeSize gets the size without painting.
  EXPECT_EQ(paints, 0);
  ASSERT_EQ(t.ui->drawList().quads.size(), 1u);
  EXPECT_NE(t.ui->drawList().quads[0].image, nullptr);
  t.world.StepFrames(3);
  EXPECT_EQ(paints, 1);
}

TEST(Text, IsCentredInItsRectangleAndShrinksToFit) {
  UiTestWorld t;
  Object& o = CreateUiObject(t.canvas, "Label", RectDef::At({0, 0}, {100, 100}, {600, 200}));
  Text& text = o.AddComponent<Text>();
  text.text = "Level 12";
  text.fontSize = 100;
  t.world.Step();
  const auto& quads = t.ui->drawList().quads;
  ASSERT_FALSE(quads.empty()) << "the UI font was not found";
  // The bounds start inside out, so the first quad replaces both. The rectangle's middle is 100 +
  // 600 / 2 = 400 across and 100 + 200 / 2 = 200 up.
  Vec2 lo(1e9f), hi(-1e9f);
  for (const Quad2D& q : quads) {
    lo = glm::min(lo, q.corners[0]);
    hi = glm::max(hi, q.corners[2]);
  }
  EXPECT_NEAR((lo.x + hi.x) / 2, 400, 3);
  EXPECT_NEAR((lo.y + hi.y) / 2, 200, 12);
  EXPECT_GT(hi.x - lo.x, 300);

  text.text = "A much longer label than fits";
  text.outlineWidth = 4;
  t.world.Step();
  // Reset, or the bounds of the first label would be mixed into those of the second.
  lo = Vec2(1e9f);
  hi = Vec2(-1e9f);
  for (const Quad2D& q : t.ui->drawList().quads) {
    lo = glm::min(lo, q.corners[0]);
    hi = glm::max(hi, q.corners[2]);
  }
  // The slack of 5 leaves room for the outline of 4 around the fitted letters.
  EXPECT_GE(lo.x, 100 - 5);
  EXPECT_LE(hi.x, 700 + 5);
}

TEST(Text, CentresWhatItDrawsNotTheBlanksAroundIt) {
  // Were the blanks counted, two in front would push the digits right by the width of one blank,
  // far beyond the tolerance of 1. A new world for each string keeps the cases apart.
  for (const char* padded : {"  12", "12   ", " 12 "}) {
    UiTestWorld t;
    Object& o = CreateUiObject(t.canvas, "Label", RectDef::At({0, 0}, {100, 100}, {600, 200}));
    Text& text = o.AddComponent<Text>();
    text.text = padded;
    text.fontSize = 100;
    t.world.Step();
    Vec2 lo(1e9f), hi(-1e9f);
    for (const Quad2D& q : t.ui->drawList().quads) {
      lo = glm::min(lo, q.corners[0]);
      hi = glm::max(hi, q.corners[2]);
    }
    EXPECT_NEAR((lo.x + hi.x) / 2, 400, 1) << '"' << padded << '"';
  }
}

TEST(Text, WithoutAFontDrawsNothing) {
  UiTestWorld t;
  t.ui->SetFont(nullptr);
  Object& o = CreateUiObject(t.canvas, "Label");
  // The text is not empty, so the missing font is what keeps the list empty.
  o.AddComponent<Text>().text = "Tutorial";
  t.world.Step();
  EXPECT_TRUE(t.ui->drawList().quads.empty());
}

}  // namespace
}  // namespace rg::ui
