/*
 * Gives render tests a small world with a main camera and an offscreen renderer, plus helpers to
 * add shapes and a sun and to read pixels back. A test fills the world after SetUp(), calls Draw()
 * to step, render and capture, and then looks at single pixels with PixelAt().
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/ProceduralMesh.h"

namespace rg::testing {

struct Rgba {
  int r, g, b, a;
};

// A pixel of `image` with the origin at the bottom-left corner, as the engine counts.
inline Rgba PixelAt(const Image& image, int x, int y) {
  // Rows are stored top first, so y is flipped. In a 96 × 64 picture, pixel (48, 32) is in stored
  // row 31 and starts at byte (31·96 + 48)·4 = 12096. There is no range check: x and y must lie
  // inside the picture.
  const size_t i = (static_cast<size_t>(image.height - 1 - y) * image.width + x) * 4;
  return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

inline bool IsRed(Rgba p) {
  return p.r > 200 && p.g < 60 && p.b < 60;
}

// A small offscreen picture of a world with a main camera at (0, 1, −10)
// looking along +z over a plain grey background.
class RenderTest : public ::testing::Test {
 protected:
  static constexpr PixelSize kSize{96, 64};

  void SetUp() override {
    std::string error;
    renderer = OffscreenRenderer::Create(kSize, &error);
    // A fatal failure in SetUp() makes googletest skip the test body, so tests may use `renderer`
    // without checking it.
    ASSERT_TRUE(renderer) << error;
    Object& cameraObject = world.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0, 1, -10});
    camera = &cameraObject.AddComponent<Camera>();
    camera->isMain = true;
    camera->clear = Camera::Clear::SolidColor;
    camera->backgroundColor = kBackground;
  }

  Object& AddShape(MeshKind kind, Vec3 position, Color color, Vec3 scale = Vec3(1)) {
    Object& o = world.CreateObject("Shape");
    o.transform().SetPosition(position);
    o.transform().SetLocalScale(scale);
    o.AddComponent<MeshRenderer>(GetMesh(kind), Material::Create(color));
    return o;
  }

  Light& AddSun(Vec3 eulerDegrees) {
    Object& o = world.CreateObject("Sun");
    o.transform().SetEulerAngles(eulerDegrees);
    return o.AddComponent<Light>();
  }

  // Each call also advances the world by one frame, so a test that draws twice sees time move on
  // between the pictures.
  Image Draw(const DrawList2D* overlay = nullptr) {
    world.Step();
    renderer->Render(world, overlay);
    return renderer->Capture();
  }

  static constexpr Color kBackground{0.5f, 0.5f, 0.5f, 1};
  World world;
  std::unique_ptr<OffscreenRenderer> renderer;
  // Not owned: it points at a component in `world` and must not be used once the camera object is
  // destroyed.
  Camera* camera = nullptr;
};

}  // namespace rg::testing
