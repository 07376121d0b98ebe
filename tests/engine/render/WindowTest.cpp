#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "RenderFixture.h"
#include "engine/platform/GlContext.h"
#include "engine/platform/Window.h"

namespace rg::testing {
namespace {

// SDL's offscreen video driver gives a real window object and GL context
// with no display server, which is all the window path needs here.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // SDL unloads the GL driver when its window goes, and the driver's own
    // leftovers would then show as leaks from an unknown place. An open
    // surfaceless display keeps the driver loaded and its leftovers recognisable.
    std::string error;
    CreateSurfacelessContext(&error);
  }
};

TEST_F(WindowTest, OpensDrawsAndPumpsEvents) {
  std::string error;
  WindowOptions options;
  options.width = 54;
  options.height = 96;
  options.hidden = true;
  auto window = Window::Open(options, &error);
  ASSERT_TRUE(window) << error;
  EXPECT_EQ(window->drawableSize(), (PixelSize{54, 96}));

  World world;
  Camera& camera = world.CreateObject("Main Camera").AddComponent<Camera>();
  camera.isMain = true;
  camera.clear = Camera::Clear::SolidColor;
  camera.backgroundColor = {0, 0, 1, 1};
  EXPECT_TRUE(window->PumpEvents(world));
  EXPECT_EQ(world.input().screenSize(), Vec2(54, 96));
  world.Step();
  window->Render(world, nullptr);
  const Rgba p = PixelAt(window->Capture(), 27, 48);
  EXPECT_GT(p.b, 240);
  EXPECT_LT(p.r, 10);
  window->Present();
}

TEST_F(WindowTest, LoopRunsFramesUntilTheWindowIsClosed) {
  std::string error;
  WindowOptions options;
  options.width = 32;
  options.height = 32;
  options.hidden = true;
  auto window = Window::Open(options, &error);
  ASSERT_TRUE(window) << error;
  World world;
  int overlays = 0;
  RunWindowLoop(*window, world, [&](World&) -> const DrawList2D* {
    if (++overlays == 3) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
    return nullptr;
  });
  EXPECT_EQ(overlays, 3);
  EXPECT_EQ(world.time().frameCount, 3);
}

TEST_F(WindowTest, BadSizeIsAnError) {
  std::string error;
  WindowOptions options;
  options.width = 0;
  EXPECT_FALSE(Window::Open(options, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace rg::testing
