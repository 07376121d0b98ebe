/*
 * Checks the quads a swipe line turns its points into, mostly without drawing: a line is given
 * points and a width, AppendQuads adds to a list, and the corners are compared with lengths worked
 * out by hand. Corners 0 and 1 run along the segment from its start to its end, and corners 2 and
 * 3 come back on the other side. The last test draws a line for real and looks at the pixels.
 */
#include <algorithm>

#include "RenderFixture.h"
#include "engine/render/SwipeLine.h"

namespace rg::testing {
namespace {

struct QuadCountCase {
  const char* name;
  SwipeLine::Type type;
  std::vector<Vec2> points;
  size_t quads;
};

class SwipeLineQuadsTest : public ::testing::TestWithParam<QuadCountCase> {};

// Discrete takes the points in pairs, so 3 points give 3 / 2 = 1 quad; Continuous joins
// neighbours, so the same 3 give 2. A segment whose ends coincide has no direction and adds
// nothing. The counts hold for a line with no texture and no caps, which add quads of their own.
TEST_P(SwipeLineQuadsTest, MakesOneQuadPerSegment) {
  World world;
  SwipeLine& line = world.CreateObject("Line").AddComponent<SwipeLine>();
  line.type = GetParam().type;
  line.points = GetParam().points;
  DrawList2D out;
  line.AppendQuads(out);
  EXPECT_EQ(out.quads.size(), GetParam().quads);
}

INSTANTIATE_TEST_SUITE_P(
    Segments, SwipeLineQuadsTest,
    ::testing::Values(
        QuadCountCase{"Empty", SwipeLine::Type::Discrete, {}, 0},
        QuadCountCase{"OnePoint", SwipeLine::Type::Discrete, {{5, 5}}, 0},
        QuadCountCase{"DiscretePair", SwipeLine::Type::Discrete, {{0, 0}, {10, 0}}, 1},
        QuadCountCase{"DiscreteOddLastPointLeftOut",
                      SwipeLine::Type::Discrete,
                      {{0, 0}, {10, 0}, {20, 0}},
                      1},
        QuadCountCase{
            "DiscreteTwoPairs", SwipeLine::Type::Discrete, {{0, 0}, {10, 0}, {20, 0}, {30, 5}}, 2},
        QuadCountCase{
            "ContinuousChain", SwipeLine::Type::Continuous, {{0, 0}, {10, 0}, {20, 0}}, 2},
        QuadCountCase{"ZeroLengthDrawsNothing", SwipeLine::Type::Discrete, {{7, 7}, {7, 7}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SwipeLineTest, QuadIsWidthPixelsAcrossAndFollowsTheObjectsFrame) {
  World world;
  Object& frame = world.CreateObject("Line");
  frame.transform().SetPosition({100, 50, 0});
  SwipeLine& line = frame.AddComponent<SwipeLine>();
  line.widthPixels = 10;
  line.points = {{0, 0}, {40, 0}};
  DrawList2D out;
  line.AppendQuads(out);
  ASSERT_EQ(out.quads.size(), 1u);
  const Quad2D& q = out.quads[0];
  // The object's position is added to the points: x runs from 100 to 100 + 40, and the width of 10
  // is split evenly about y = 50.
  EXPECT_FLOAT_EQ(q.corners[0].x, 100);
  EXPECT_FLOAT_EQ(q.corners[1].x, 140);
  EXPECT_FLOAT_EQ(q.corners[2].y - q.corners[1].y, 10);
  EXPECT_FLOAT_EQ((q.corners[0].y + q.corners[3].y) / 2, 50);
}

TEST(SwipeLineTest, TextureRepeatsAlongTheSegment) {
  World world;
  SwipeLine& line = world.CreateObject("Line").AddComponent<SwipeLine>();
  line.widthPixels = 10;
  line.texture = std::make_shared<Image>();
  line.points = {{0, 0}, {35, 0}};
  DrawList2D out;
  line.AppendQuads(out);
  // 35 / 10 = 3.5 is rounded up, so the unfinished repeat gets a quad too.
  EXPECT_EQ(out.quads.size(), 4u);  // repeats every 10 px
  line.textureScale = 0;
  // AppendQuads adds to what the list holds; without clearing it, the old 4 would be counted as
  // well.
  out.Clear();
  line.AppendQuads(out);
  EXPECT_EQ(out.quads.size(), 1u);
}

TEST(SwipeLineTest, ATaperedLineWidensTowardItsLastPointAndItsCapsAreAsWideAsItIsThere) {
  World world;
  SwipeLine& line = world.CreateObject("Line").AddComponent<SwipeLine>();
  line.widthPixels = 10;
  line.taper = 0.5f;
  line.roundCaps = true;
  line.points = {{0, 0}, {40, 0}};
  DrawList2D out;
  line.AppendQuads(out);
  // Stops the test on a wrong count, because quads 0 and 1 are read by index below. The segment
  // comes first and the caps after it.
  ASSERT_EQ(out.quads.size(), 3u);  // the segment and a cap at each end
  const Quad2D& body = out.quads[0];
  EXPECT_FLOAT_EQ(body.corners[3].y - body.corners[0].y, 5);   // at the press
  EXPECT_FLOAT_EQ(body.corners[2].y - body.corners[1].y, 10);  // at the finger
  float leftmost = 0, rightmost = 0;
  for (const Quad2D& q : out.quads)
    for (const Vec2& c : q.corners) {
      leftmost = std::min(leftmost, c.x);
      rightmost = std::max(rightmost, c.x);
    }
  EXPECT_FLOAT_EQ(leftmost, -2.5f);  // a half disc of the line's half width beyond each end
  EXPECT_FLOAT_EQ(rightmost, 45);
  EXPECT_NE(out.quads[1].image, nullptr) << "a cap is drawn round, not as a square";
}

TEST_F(RenderTest, RedSwipeLinePutsRedPixelsOnItsSegmentOnly) {
  SwipeLine& line = world.CreateObject("Line").AddComponent<SwipeLine>();
  line.color = {1, 0, 0, 1};
  line.widthPixels = 6;
  const Vec2 a{10, 10}, b{80, 50};
  line.points = {a, b};
  const Image image = Draw();
  for (float t : {0.1f, 0.5f, 0.9f}) {
    const Vec2 p = a + (b - a) * t;
    EXPECT_TRUE(IsRed(PixelAt(image, p.x, p.y))) << "at t = " << t;
  }
  const Vec2 along = glm::normalize(b - a);
  const float length = glm::length(b - a);
  int redFarAway = 0;
  for (int y = 0; y < kSize.height; ++y)
    for (int x = 0; x < kSize.width; ++x) {
      const Vec2 d = Vec2(x, y) - a;
      // The cross product with the unit direction gives the distance from the line, the dot
      // product below the distance along it. The line reaches 3 px to either side, so a limit of 8
      // leaves 5 px for soft edges.
      const float across = std::abs(d.x * along.y - d.y * along.x);
      const float ahead = glm::dot(d, along);
      const bool far = across > 8 || ahead < -8 || ahead > length + 8;
      if (far) redFarAway += IsRed(PixelAt(image, x, y));
    }
  EXPECT_EQ(redFarAway, 0);
}

}  // namespace
}  // namespace rg::testing
