/*
 * Checks how anchors, pivots, margins and scale turn into rectangles, and how safe areas and
 * horizontal rows drive them. Elements are created with a RectDef, a Step lays them out, and the
 * results are read back through RectTransform and the plain transform. size() and
 * anchoredPosition() are in canvas units, while WorldCorners() and transform positions are in
 * screen pixels, so expected values are multiplied by the canvas scale where it is not 1.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/SafeArea.h"

namespace rg::ui {
namespace {

using test::UiTestWorld;

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 0.01f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

struct CornerCase {
  Vec2 screen;
};

class CornerAnchoring : public ::testing::TestWithParam<CornerCase> {};

TEST_P(CornerAnchoring, ButtonAnchoredTopRightStaysInTheCorner) {
  const Vec2 screen = GetParam().screen;
  UiTestWorld t(screen);
  Object& button = t.Element(t.canvas, "Settings", RectDef::At({1, 1}, {-20, -30}, {150, 120}));
  button.AddComponent<Button>();
  t.world.Step();

  // The smaller ratio wins, so the 1080 × 1920 reference area fits the window: 540 × 1170 gives
  // min(0.5, 0.61) = 0.5, and 1600 × 900 gives min(1.48, 0.47), about 0.47.
  const float scale = std::min(screen.x / 1080, screen.y / 1920);
  const auto corners = RectTransform::Of(button)->WorldCorners();
  // The pivot sits at the anchored corner, so the offset (-20, -30) places the upper-right corner
  // itself. At 540 × 1170 that is (530, 1155).
  ExpectNear(corners[2], screen - Vec2(20, 30) * scale);
  // Offset plus size: 20 + 150 and 30 + 120.
  ExpectNear(corners[0], screen - Vec2(170, 150) * scale);
  // The renderer gets the same rectangle.
  ASSERT_EQ(t.ui->drawList().quads.size(), 1u);
  ExpectNear(t.ui->drawList().quads[0].corners[2], corners[2]);
  // And the pointer finds it there.
  EXPECT_EQ(t.ui->Raycast(screen - Vec2(40, 40) * scale), &button);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, CornerAnchoring,
                         ::testing::Values(CornerCase{{1080, 1920}}, CornerCase{{540, 1170}},
                                           CornerCase{{1600, 900}}));

TEST(RectTransform, StretchedChildFollowsParentAndMargins) {
  UiTestWorld t({540, 960});
  Object& panel = CreateUiObject(t.canvas, "Panel", RectDef::Stretch());
  // Anchored along the parent's whole bottom edge, so the size is a difference in width, 1080 -
  // 100 = 980, but an absolute height of 80.
  Object& bar = CreateUiObject(panel, "Bar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-100, 80}});
  t.world.Step();
  EXPECT_EQ(RectTransform::Of(panel)->size(), Vec2(1080, 1920));
  EXPECT_EQ(RectTransform::Of(bar)->size(), Vec2(980, 80));
  const auto corners = RectTransform::Of(bar)->WorldCorners();
  // The 100 units of margin are split by the centred pivot, which puts the left edge at 50 and the
  // bottom at 40. The window is half the reference size, hence 0.5.
  ExpectNear(corners[0], Vec2(50, 40) * 0.5f);
}

TEST(RectTransform, MovingTheTransformIsReadBackAsAnchoredPosition) {
  UiTestWorld t;
  Object& target = CreateUiObject(t.canvas, "Target", RectDef::At({1, 0}, {-100, 200}, {50, 50}));
  Object& mover = CreateUiObject(t.canvas, "Mover", RectDef::At({0, 1}, {100, -100}, {50, 50}));
  t.world.Step();
  tween::Move(mover, target.transform().position(), 0.5f);
  // Runs past the tween's 0.5 seconds so that it has finished.
  t.world.Advance(0.6);
  ExpectNear(Vec2(mover.transform().position()), Vec2(target.transform().position()), 0.05f);
  // Top-left anchored: the target's spot is (1080 - 100, -(1920 - 200)) from the top-left corner.
  ExpectNear(RectTransform::Of(mover)->anchoredPosition(), {980, -1720}, 0.05f);

  // The other direction: the new position shows in the transform at once, without a Step.
  RectTransform::Of(mover)->SetAnchoredPosition({10, -10});
  ExpectNear(Vec2(mover.transform().position()), {10, 1910});
}

// The foul whistle: copied, placed under another parent at the original's
// position, then flown elsewhere.
TEST(RectTransform, ACopyUnderAnotherParentStaysWhereItWasPut) {
  UiTestWorld t;
  Object& banner =
      CreateUiObject(t.canvas, "FaulText", RectDef::At({0.5f, 1}, {0, -400}, {600, 200}));
  Object& whistle = CreateUiObject(banner, "Whistle", RectDef::At({0, 0.5f}, {50, 0}, {100, 100}));
  t.world.Step();
  Object& copy = t.world.Copy(whistle, &t.canvas);
  // The whistle is at (290, 1420), but its copied anchors and offset would mean (50, 960) under
  // the canvas. The position set here must survive the copy's first layout.
  copy.transform().SetPosition(whistle.transform().position());
  // Scaling leaves the position alone, since that is where the pivot is.
  copy.transform().SetLocalScale(Vec3(0.5f));
  t.world.Step();
  ExpectNear(Vec2(copy.transform().position()), Vec2(whistle.transform().position()), 0.01f);
}

TEST(SafeArea, FitsItsElementToTheSafeRectangle) {
  UiTestWorld t({1000, 2000});
  Object& safe = CreateUiObject(t.canvas, "Safe", RectDef::Stretch());
  safe.AddComponent<SafeArea>();
  t.world.Step();
  EXPECT_EQ(RectTransform::Of(safe)->anchorMin(), Vec2(0, 0));
  EXPECT_EQ(RectTransform::Of(safe)->anchorMax(), Vec2(1, 1));

  t.ui->SetSafeInsets({.top = 100, .bottom = 50});
  t.world.Step();
  // The insets are screen pixels turned into fractions of the window: 50 / 2000 = 0.025 from the
  // bottom and (2000 - 100) / 2000 = 0.95 at the top. Fractions make the result independent of the
  // canvas scale.
  ExpectNear(RectTransform::Of(safe)->anchorMin(), {0, 0.025f}, 1e-6f);
  ExpectNear(RectTransform::Of(safe)->anchorMax(), {1, 0.95f}, 1e-6f);
  const auto corners = RectTransform::Of(safe)->WorldCorners();
  ExpectNear(corners[0], {0, 50});
  ExpectNear(corners[2], {1000, 1900});
}

TEST(HorizontalLayoutGroup, LinesUpChildrenWithSpacingAndFitsWidth) {
  UiTestWorld t;
  // The width starts at 0 and is set by the group. With the pivot on the left edge the content
  // grows to the right, and child positions count from that edge.
  Object& content =
      CreateUiObject(t.canvas, "Content", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {}, {0, 400}});
  auto& group = content.AddComponent<HorizontalLayoutGroup>();
  group.spacing = 20;
  group.paddingLeft = 10;
  group.fitContentWidth = true;
  for (const char* name : {"A", "B", "C"}) CreateUiObject(content, name, {.size = {300, 200}});
  // A hidden child takes neither width nor spacing, so C moves up next to A.
  content.child(1)->SetActive(false);
  t.world.Step();

  EXPECT_FLOAT_EQ(RectTransform::Of(content)->size().x, 10 + 300 + 20 + 300);
  // Pivots in the middle: centres at 10 + 150 and 10 + 300 + 20 + 150 from the left edge.
  EXPECT_FLOAT_EQ(content.child(0)->transform().localPosition().x, 160);
  EXPECT_FLOAT_EQ(content.child(2)->transform().localPosition().x, 480);
  EXPECT_FLOAT_EQ(content.child(2)->transform().localPosition().y, 0);
}

}  // namespace
}  // namespace rg::ui
