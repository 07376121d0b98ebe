#include <gtest/gtest.h>

#include "UiTestWorld.h"

namespace rg::ui {
namespace {

using test::UiTestWorld;

// The system keeps what it found in the tree between frames; these are the changes after
// which it must look again.
TEST(UiSystemCache, CanvasesComingAndGoingAfterTheFirstFramesAreDrawnOrDropped) {
  UiTestWorld t;
  t.Element(t.canvas, "First", RectDef::At({0.5f, 0.5f}, {0, 0}, {100, 100}));
  t.world.Step();
  ASSERT_EQ(t.ui->drawList().quads.size(), 1u);

  Object& second = t.MakeCanvas();
  t.Element(second, "Second", RectDef::At({0.5f, 0.5f}, {0, 0}, {100, 100}));
  t.world.Step();
  EXPECT_EQ(t.ui->drawList().quads.size(), 2u);

  second.GetComponent<Canvas>()->SetEnabled(false);
  t.world.Step();
  EXPECT_EQ(t.ui->drawList().quads.size(), 1u);

  second.GetComponent<Canvas>()->SetEnabled(true);
  t.canvas.SetActive(false);
  t.world.Step();
  EXPECT_EQ(t.ui->drawList().quads.size(), 1u);

  second.Destroy();
  t.world.Step();
  EXPECT_TRUE(t.ui->drawList().quads.empty());
}

TEST(UiSystemCache, AnElementMovedUnderAnotherParentIsLaidOutInThatParent) {
  UiTestWorld t;
  Object& small = CreateUiObject(t.canvas, "Small", RectDef::At({0, 0}, {0, 0}, {200, 100}));
  RectTransform::Of(small)->SetPivot({0, 0});
  Object& fill = CreateUiObject(t.canvas, "Fill", RectDef::Stretch());
  t.world.Step();
  EXPECT_EQ(RectTransform::Of(fill)->size(), Vec2(1080, 1920));
  fill.SetParent(&small, false);
  t.world.Step();
  EXPECT_EQ(RectTransform::Of(fill)->size(), Vec2(200, 100));
}

TEST(UiSystemCache, TheDrawListFollowsEveryFrameOnceAskedFor) {
  UiTestWorld t;
  Object& element = t.Element(t.canvas, "Element", RectDef::At({0.5f, 0.5f}, {0, 0}, {100, 100}));
  t.world.Step();
  // The first request fills it with what is on screen now.
  ASSERT_EQ(t.ui->drawList().quads.size(), 1u);
  element.SetActive(false);
  t.world.Step();
  EXPECT_TRUE(t.ui->drawList().quads.empty());
  element.SetActive(true);
  t.world.Step();
  EXPECT_EQ(t.ui->drawList().quads.size(), 1u);
}

}  // namespace
}  // namespace rg::ui
