#include <gtest/gtest.h>

#include <cmath>

#include "UiTestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ScrollView.h"

namespace rg::ui {
namespace {

using test::UiTestWorld;

// A 600 × 400 view at the bottom-left corner showing three 600-wide pages.
struct ScrollFixture : ::testing::Test {
  UiTestWorld t;
  ScrollView* view = nullptr;
  RectTransform* content = nullptr;
  int begins = 0;
  int ends = 0;
  int clicks = 0;

  void SetUp() override {
    Object& viewObject = t.Element(t.canvas, "View", RectDef::At({0, 0}, {0, 0}, {600, 400}));
    view = &viewObject.AddComponent<ScrollView>();
    Object& contentObject =
        CreateUiObject(viewObject, "Content", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 400}});
    contentObject.AddComponent<HorizontalLayoutGroup>().fitContentWidth = true;
    for (const char* name : {"Page0", "Page1", "Page2"})
      t.Element(contentObject, name, {.size = {600, 400}});
    contentObject.child(1)->AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
    content = RectTransform::Of(contentObject);
    view->content = content;
    view->onBeginDrag.AddListener([this] { ++begins; });
    view->onEndDrag.AddListener([this] { ++ends; });
    t.world.Step();
  }

  // Drags from x0 to x1 at mid-height in `frames` equal steps, then lets go.
  void Swipe(float x0, float x1, int frames) {
    t.Down({x0, 200});
    for (int i = 1; i <= frames; ++i) t.Move({x0 + (x1 - x0) * i / frames, 200});
    t.Up({x1, 200});
  }

  float x() const { return content->anchoredPosition().x; }
};

TEST_F(ScrollFixture, DragMovesTheContentAndFiresStartAndEndOnce) {
  t.Down({500, 200});
  EXPECT_TRUE(t.world.input().pressConsumedByUi());
  for (float px = 480; px >= 200; px -= 20) t.Move({px, 200});
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(view->isDragging());
  // The drag starts past the threshold, from where the finger then was.
  EXPECT_NEAR(x(), -(480 - 200), 1);
  t.Up({200, 200});
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(view->isDragging());
}

TEST_F(ScrollFixture, InertiaKeepsTheContentGlidingWithADecayingVelocity) {
  Swipe(550, 250, 10);
  EXPECT_LT(view->velocity.x, -500);  // 300 units in 10 frames of 1/60 s
  float previousSpeed = std::abs(view->velocity.x);
  float previousX = x();
  for (int i = 0; i < 30; ++i) {
    t.world.Step();
    const float speed = std::abs(view->velocity.x);
    EXPECT_LT(speed, previousSpeed);
    EXPECT_LT(x(), previousX);  // still moving toward the later pages
    previousSpeed = speed;
    previousX = x();
  }
  t.world.Advance(6);
  EXPECT_EQ(view->velocity.x, 0);
  EXPECT_GE(x(), -1200.5f);  // never left beyond the last page
}

TEST_F(ScrollFixture, WithoutInertiaTheContentStopsAtTheRelease) {
  view->inertia = false;
  Swipe(550, 250, 10);
  const float released = x();
  t.world.StepFrames(10);
  EXPECT_FLOAT_EQ(x(), released);
}

TEST_F(ScrollFixture, PulledPastTheFirstPageItSpringsBack) {
  Swipe(100, 500, 10);
  EXPECT_GT(x(), 0);
  EXPECT_LT(x(), 390);  // the pull past the end is damped
  t.world.Advance(2);
  EXPECT_NEAR(x(), 0, 0.5f);
}

TEST_F(ScrollFixture, ADragOverAButtonIsNotAClickButATapIs) {
  view->inertia = false;
  content->SetAnchoredPosition({-600, 0});  // page 1, the button, in view
  t.world.Step();
  Swipe(400, 300, 5);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(begins, 1);
  const Vec2 onButton(300, 200);
  ASSERT_EQ(t.ui->Raycast(onButton)->name(), "Page1");
  t.Tap(onButton);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollFixture, ContentOutsideTheViewIsClippedAndCannotBeHit) {
  const auto& quads = t.ui->drawList().quads;
  ASSERT_EQ(quads.size(), 4u);  // the view and its three pages
  EXPECT_EQ(quads[0].clip, Vec4(0));
  EXPECT_EQ(quads[3].clip, Vec4(0, 0, 600, 400));
  EXPECT_EQ(t.ui->Raycast({700, 200}), nullptr);  // page 1 is there, but outside the view
}

}  // namespace
}  // namespace rg::ui
