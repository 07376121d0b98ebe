/*
 * Draws small scenes into an image and judges them by the colour of a few pixels. A test adds
 * shapes and lights to the fixture's world, calls Draw and samples the returned picture, which is
 * 96 by 64 pixels with its middle at (48, 32). A second Draw in the same test sees the state the
 * first one left, so the order of edits and draws matters. Where pixels cannot tell, as with a
 * texture that was not redrawn, the renderer's own counts are read instead.
 */
#include <functional>

#include "RenderFixture.h"
#include "engine/render/Outline.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShadowMap.h"

namespace rg::testing {
namespace {

// The mean colour of a block of pixels (origin bottom-left).
Rgba MeanOver(const Image& image, int x0, int y0, int x1, int y1) {
  // The upper bounds are left out, so columns 38 to 44 and rows 28 to 36 make 6 × 8 = 48 pixels.
  // The block must hold at least one pixel, because n is the divisor.
  long r = 0, g = 0, b = 0, n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++n) {
      const Rgba p = PixelAt(image, x, y);
      r += p.r;
      g += p.g;
      b += p.b;
    }
  return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n), 255};
}

bool IsBackground(Rgba p) {
  return std::abs(p.r - 128) < 4 && std::abs(p.g - 128) < 4 && std::abs(p.b - 128) < 4;
}

struct SideCase {
  const char* name;
  Vec3 position;
  Vec2 expectedPixel;  // where the box's centre must show
  Vec2 emptyPixel;     // the mirror place, which must stay background
};

// RenderTest is already a gtest Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class BoxSideTest : public RenderTest, public ::testing::WithParamInterface<SideCase> {};

// At 5.5 px per metre, a box 4 m to the right lands 22 columns from the middle, at 48 + 22 = 70,
// and the mirror place is 48 − 22 = 26. Row 32 shows height 1, so a box at height 4 is 3 m up,
// about 16 rows, at row 48.
TEST_P(BoxSideTest, LitBoxShowsOnTheSideItStandsOn) {
  AddSun({30, 20, 0});
  AddShape(MeshKind::Box, GetParam().position, {0.9f, 0.1f, 0.1f, 1});
  const Image image = Draw();
  const Rgba inside = PixelAt(image, GetParam().expectedPixel.x, GetParam().expectedPixel.y);
  EXPECT_GT(inside.r, 150);
  EXPECT_LT(inside.g, 90);
  EXPECT_TRUE(IsBackground(PixelAt(image, GetParam().emptyPixel.x, GetParam().emptyPixel.y)));
}

// At 10 m with a 60° vertical view of 64 px, 1 m is about 5.5 px.
INSTANTIATE_TEST_SUITE_P(Handedness, BoxSideTest,
                         ::testing::Values(SideCase{"Right", {4, 1, 0}, {70, 32}, {26, 32}},
                                           SideCase{"Left", {-4, 1, 0}, {26, 32}, {70, 32}},
                                           SideCase{"Up", {0, 4, 0}, {48, 48}, {48, 16}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, FaceTurnedToTheSunIsBrighterThanTheFaceAway) {
  // The sun shines along (0.87, 0, 0.5): it stands behind the camera, to the left.
  AddSun({0, 60, 0});
  Object& box = AddShape(MeshKind::Box, {0, 1, 0}, {0.8f, 0.8f, 0.8f, 1}, Vec3(4));
  box.transform().SetEulerAngles({0, 45, 0});
  const Image image = Draw();
  // Turned 45° about y, the box shows its −z face on the left (facing the sun) and
  // its +x face on the right (turned away). Faces culled the wrong way round, or
  // flipped normals, would swap them.
  const Rgba left = MeanOver(image, 38, 28, 44, 36);
  // Both blocks lie 4 to 10 columns from column 48, where the turned box has its upright edge, so
  // each stays on one face.
  const Rgba right = MeanOver(image, 52, 28, 58, 36);
  EXPECT_GT(left.r, right.r + 20);
}

TEST_F(RenderTest, SeeThroughSurfaceBlendsWithWhatIsBehindIt) {
  // No sun is added, so the lit blue wall only has to pass 20. The pane is unlit and shows its
  // full red: at opacity 0.5 that is about 255 / 2 = 128, inside the range 100 to 160.
  AddShape(MeshKind::Box, {0, 1, 5}, {0, 0, 1, 1}, {20, 20, 0.1f});
  Object& glass = AddShape(MeshKind::Box, {0, 1, 0}, {1, 0, 0, 1}, {2, 2, 0.1f});
  Material& material = glass.GetComponent<MeshRenderer>()->OwnMaterial();
  material.unlit = true;
  material.SetFloat(Material::kOpacity, 0.5f);
  const Rgba mixed = PixelAt(Draw(), 48, 32);
  EXPECT_GT(mixed.r, 100);
  EXPECT_LT(mixed.r, 160);
  EXPECT_GT(mixed.b, 20);

  material.SetFloat(Material::kOpacity, 0);
  const Rgba hidden = PixelAt(Draw(), 48, 32);
  EXPECT_LT(hidden.r, 10);
  EXPECT_GT(hidden.b, 20);
}

TEST_F(RenderTest, NearerSeeThroughSurfaceIsDrawnOverTheFartherOne) {
  // Two unlit half-transparent panes; sorting makes the nearer colour dominate.
  Object& far = AddShape(MeshKind::Box, {0, 1, 2}, {0, 0, 1, 0.6f}, {4, 4, 0.1f});
  Object& near = AddShape(MeshKind::Box, {0, 1, 0}, {1, 0, 0, 0.6f}, {4, 4, 0.1f});
  far.GetComponent<MeshRenderer>()->material()->unlit = true;
  near.GetComponent<MeshRenderer>()->material()->unlit = true;
  // Over the grey of 128, plain alpha blending at 0.6 gives the blue pane about r 51, b 204, and
  // the red one over it about r 173, b 82. Drawn in the other order, the two results would swap
  // and blue would win.
  const Rgba p = PixelAt(Draw(), 48, 32);
  EXPECT_GT(p.r, p.b);
}

TEST_F(RenderTest, BoxCastsAShadowOnTheGround) {
  AddSun({90, 0, 0});  // straight down
  AddShape(MeshKind::Plane, {0, 0, 0}, {0.9f, 0.9f, 0.9f, 1}, {30, 1, 30});
  // Hangs at height 2 so that the camera can see the ground beneath it: the line of sight from (0,
  // 8, −6) to (−3, 0, 0) passes height 2 at z = −1.5, clear of the box, which begins at z = −0.75.
  AddShape(MeshKind::Box, {-3, 2, 0}, {0.9f, 0.9f, 0.9f, 1}, {1.5f, 0.2f, 1.5f});
  camera->transform().SetPosition({0, 8, -6});
  camera->transform().SetEulerAngles({50, 0, 0});
  const Image image = Draw();
  const Vec3 under = camera->WorldToScreenPoint({-3, 0, 0}, {kSize.width, kSize.height});
  const Vec3 open = camera->WorldToScreenPoint({3, 0, 0}, {kSize.width, kSize.height});
  const Rgba shadowed = PixelAt(image, under.x, under.y);
  const Rgba lit = PixelAt(image, open.x, open.y);
  EXPECT_LT(shadowed.r + 30, lit.r);
}

TEST_F(RenderTest, OutlineShowsAroundTheShapeOnlyWhileEnabled) {
  AddSun({30, 20, 0});
  Object& ball = AddShape(MeshKind::Sphere, {0, 1, 0}, {0.2f, 0.2f, 0.9f, 1}, Vec3(3));
  Outline& outline = ball.AddComponent<Outline>();
  outline.color = {0, 1, 0, 1};
  outline.widthPixels = 4;
  // Draws a new frame on each call and counts the pure green pixels of the middle row. The blue
  // ball and the grey background cannot meet all three limits, so the count is the outline's.
  const auto greenAroundTheBall = [&] {
    const Image image = Draw();
    int green = 0;
    for (int x = 0; x < kSize.width; ++x) {
      const Rgba p = PixelAt(image, x, 32);
      green += p.g > 200 && p.r < 50 && p.b < 50;
    }
    return green;
  };
  EXPECT_GE(greenAroundTheBall(), 4);
  outline.SetEnabled(false);
  EXPECT_EQ(greenAroundTheBall(), 0);
}

TEST_F(RenderTest, CameraTextureShowsInTheImageThatNamesIt) {
  Object& previewObject = world.CreateObject("Preview Camera");
  previewObject.transform().SetPosition({100, 0, 0});
  Camera& preview = previewObject.AddComponent<Camera>();
  preview.clear = Camera::Clear::SolidColor;
  preview.backgroundColor = {0, 1, 0, 1};
  preview.targetTexture = std::make_shared<RenderTexture>();
  DrawList2D overlay;
  Quad2D q;
  q.corners[0] = {10, 10};
  q.corners[1] = {40, 10};
  q.corners[2] = {40, 30};
  q.corners[3] = {10, 30};
  q.renderTarget = preview.targetTexture->id;
  overlay.quads.push_back(q);
  const Image image = Draw(&overlay);
  const Rgba inside = PixelAt(image, 25, 20);
  EXPECT_GT(inside.g, 240);
  EXPECT_LT(inside.r, 10);
  EXPECT_TRUE(IsBackground(PixelAt(image, 60, 20)));
  // The test gives the texture no size; it takes the quad's: 40 − 10 = 30 wide and 30 − 10 = 20
  // high.
  EXPECT_EQ(preview.targetTexture->width, 30);
  EXPECT_EQ(preview.targetTexture->height, 20);
}

// A preview stage off to the side, seen by a camera into a texture that a
// quad of the overlay shows.
class TextureCameraTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    AddSun({50, 0, 0});
    AddShape(MeshKind::Plane, {0, 0, 0}, {0.9f, 0.9f, 0.9f, 1}, {30, 1, 30});
    box = &AddShape(MeshKind::Box, {100, 1, 5}, {1, 0, 0, 1});
    Object& previewObject = world.CreateObject("Preview Camera");
    previewObject.transform().SetPosition({100, 1, 0});
    preview = &previewObject.AddComponent<Camera>();
    preview->clear = Camera::Clear::SolidColor;
    preview->targetTexture = std::make_shared<RenderTexture>();
    Quad2D q;
    q.corners[0] = {10, 10};
    q.corners[1] = {40, 10};
    q.corners[2] = {40, 30};
    q.corners[3] = {10, 30};
    q.renderTarget = preview->targetTexture->id;
    overlay.quads.push_back(q);
  }
  // The cameras the last frame drew, the screen's included.
  int CamerasDrawn() {
    // Draws before it reads the count, so a call uses up the pending change: 2 means screen and
    // preview, 1 means the preview kept its texture.
    Draw(&overlay);
    return renderer->renderer().stats().cameras;
  }

  Object* box = nullptr;
  Camera* preview = nullptr;
  DrawList2D overlay;
};

TEST_F(TextureCameraTest, DrawsAgainOnlyWhenWhatItShowsChanged) {
  EXPECT_EQ(CamerasDrawn(), 2);
  EXPECT_EQ(CamerasDrawn(), 1);
  // The changes pile up, as none is undone before the next. Hiding the box has to come after
  // moving and recolouring it, since a hidden box would leave the preview the same whatever is
  // done to it.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"box moved",
       [&] {
         box->transform().SetPosition({100.5f, 1, 5});
       }},
      {"box recoloured", [&] { box->GetComponent<MeshRenderer>()->material()->color.g = 1; }},
      {"camera turned",
       [&] {
         preview->transform().SetEulerAngles({0, 5, 0});
       }},
      {"background changed",
       [&] {
         preview->backgroundColor = {0, 0, 1, 1};
       }},
      {"image resized", [&] { overlay.quads[0].corners[2].x = 50; }},
      {"box hidden", [&] { box->SetActive(false); }},
  };
  for (const auto& [name, change] : changes) {
    change();
    EXPECT_EQ(CamerasDrawn(), 2) << name;
    EXPECT_EQ(CamerasDrawn(), 1) << name;
  }
  // What moves on the screen only leaves the preview alone.
  camera->transform().SetPosition({0, 2, -10});
  EXPECT_EQ(CamerasDrawn(), 1);
}

TEST_F(TextureCameraTest, SharesTheScreensShadowMap) {
  Draw(&overlay);
  EXPECT_EQ(renderer->renderer().stats().shadowMaps, 1);
  camera->SetEnabled(false);  // no screen view to fit a shadow to: no shadow at all
  // An unchanged preview is not drawn again, so it is moved here to make sure that the one camera
  // counted below is the preview.
  preview->transform().SetPosition({100, 1.5f, 0});
  Draw(&overlay);
  EXPECT_EQ(renderer->renderer().stats().cameras, 1);
  EXPECT_EQ(renderer->renderer().stats().shadowMaps, 0);
}

TEST(ShadowMapTest, HasAboutATexelPerPixelOfTheLongerSide) {
  // The sizes fit the longer side rounded up to a power of two and held between 512 and 2048: 96
  // gives 512, 960 gives 1024, 1920 gives 2048, and 4000 stays at 2048.
  const std::pair<PixelSize, int> cases[] = {
      {{96, 64}, 512}, {{540, 960}, 1024}, {{1080, 1920}, 2048}, {{4000, 3000}, 2048}};
  for (const auto& [view, size] : cases) EXPECT_EQ(ShadowMap::SizeFor(view), size) << view.width;
}

TEST_F(RenderTest, CameraSeesOnlyTheLayersOfItsMask) {
  Object& box = AddShape(MeshKind::Box, {0, 1, 0}, {1, 0, 0, 1}, Vec3(3));
  box.SetLayer(5);
  camera->cullingMask = ~(1u << 5);
  EXPECT_TRUE(IsBackground(PixelAt(Draw(), 48, 32)));
  camera->cullingMask = 1u << 5;
  EXPECT_FALSE(IsBackground(PixelAt(Draw(), 48, 32)));
}

TEST_F(RenderTest, InactiveObjectsAndDisabledRenderersAreNotDrawn) {
  Object& box = AddShape(MeshKind::Box, {0, 1, 0}, {1, 0, 0, 1}, Vec3(3));
  box.SetActive(false);
  EXPECT_TRUE(IsBackground(PixelAt(Draw(), 48, 32)));
  box.SetActive(true);
  // The object is active again by now, so the renderer's own switch is the one thing that can hide
  // the box.
  box.GetComponent<MeshRenderer>()->SetEnabled(false);
  EXPECT_TRUE(IsBackground(PixelAt(Draw(), 48, 32)));
}

TEST_F(RenderTest, OverlayIsDrawnOverTheScene) {
  AddShape(MeshKind::Box, {0, 1, 0}, {1, 0, 0, 1}, Vec3(20));
  Image white;
  white.width = white.height = 1;
  white.rgba = {255, 255, 255, 255};
  DrawList2D overlay;
  Quad2D q;
  q.corners[0] = {0, 0};
  q.corners[1] = {20, 0};
  q.corners[2] = {20, 20};
  q.corners[3] = {0, 20};
  // The quad holds the picture's address, so the picture must outlive the Draw call.
  q.image = &white;
  q.color = {0, 0, 1, 1};
  overlay.quads.push_back(q);
  const Image image = Draw(&overlay);
  const Rgba covered = PixelAt(image, 10, 10);
  EXPECT_GT(covered.b, 240);
  EXPECT_LT(covered.r, 10);
  EXPECT_GT(PixelAt(image, 60, 40).r, 100);
}

// A font atlas keeps only coverage: it must draw exactly as the white RGBA picture with that alpha.
TEST_F(RenderTest, CoverageImageDrawsAsWhiteWithThatAlpha) {
  AddShape(MeshKind::Box, {0, 1, 0}, {1, 0, 0, 1}, Vec3(20));
  const std::vector<uint8_t> alpha = {0, 90, 180, 255};
  Image rgba;
  rgba.width = 4;
  rgba.height = 1;
  rgba.rgba.assign(4 * alpha.size(), 255);
  for (size_t i = 0; i < alpha.size(); ++i) rgba.rgba[4 * i + 3] = alpha[i];
  Image coverage;
  coverage.width = 4;
  coverage.height = 1;
  coverage.coverage = alpha;
  auto drawWith = [&](const Image& picture) {
    DrawList2D overlay;
    Quad2D q;
    q.corners[0] = {0, 0};
    q.corners[1] = {96, 0};
    q.corners[2] = {96, 64};
    q.corners[3] = {0, 64};
    q.image = &picture;
    q.color = {0, 0, 1, 1};
    overlay.quads.push_back(q);
    return Draw(&overlay);
  };
  // The 4 texels spread over 96 columns, 24 each, so column 2 below lies in the first (alpha 0)
  // and column 94 in the last (alpha 255).
  const Image fromCoverage = drawWith(coverage);
  EXPECT_EQ(fromCoverage.rgba, drawWith(rgba).rgba);
  EXPECT_GT(PixelAt(fromCoverage, 2, 32).r, 100);  // no coverage: the scene shows through
  EXPECT_GT(PixelAt(fromCoverage, 94, 32).b, 240);
}

TEST_F(RenderTest, WorldWithoutCameraStillRendersTheOverlay) {
  camera->object().Destroy();
  DrawList2D overlay;
  Quad2D q;
  q.corners[0] = {0, 0};
  q.corners[1] = {96, 0};
  q.corners[2] = {96, 64};
  q.corners[3] = {0, 64};
  q.color = {1, 1, 0, 1};
  overlay.quads.push_back(q);
  const Rgba p = PixelAt(Draw(&overlay), 48, 32);
  EXPECT_GT(p.r, 240);
  EXPECT_GT(p.g, 240);
  EXPECT_LT(p.b, 10);
}

}  // namespace
}  // namespace rg::testing

namespace rg {
namespace {

// A plain TEST without the render fixture, so nothing here makes a context first. The error must
// name OpenGL, not just be filled in.
TEST(RendererCreateTest, WithoutAContextIsAnErrorNotACrash) {
  std::string error;
  EXPECT_FALSE(Renderer::Create(&error));
  EXPECT_NE(error.find("OpenGL"), std::string::npos);
}

TEST(RendererCreateTest, OffscreenPictureNeedsAPositiveSize) {
  std::string error;
  // One side of zero is enough to be refused, even though the other is valid.
  EXPECT_FALSE(OffscreenRenderer::Create({0, 10}, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace rg
