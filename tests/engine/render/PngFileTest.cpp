/*
 * Checks that a rendered picture written as a PNG reads back byte for byte, and that an empty
 * picture or an unwritable path gives false with an error text.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>

#include "RenderFixture.h"
#include "engine/render/PngFile.h"

namespace rg::testing {
namespace {

// The process id keeps test processes running at the same time from overwriting each other's file.
std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() /
          (std::string(name) + "-" + std::to_string(::getpid()) + ".png"))
      .string();
}

TEST_F(RenderTest, ScreenshotRoundTripsThroughAPngFile) {
  AddShape(MeshKind::Box, {0, 1, 0}, {1, 0, 0, 1}, Vec3(3));
  world.Step();
  renderer->Render(world);
  const std::string path = TempPath("rg-screenshot");
  std::string error;
  ASSERT_TRUE(renderer->SavePng(path, &error)) << error;
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb_image return four channels whatever the file holds, so the buffer lines
  // up with `rgba`. Both store the top row first, so no flip is needed before comparing.
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, kSize.width);
  EXPECT_EQ(h, kSize.height);
  const Image captured = renderer->Capture();
  EXPECT_TRUE(std::equal(captured.rgba.begin(), captured.rgba.end(), pixels));
  stbi_image_free(pixels);
  std::filesystem::remove(path);
}

TEST(PngFileTest, EmptyPictureOrUnwritablePathIsAnError) {
  std::string error;
  EXPECT_FALSE(SavePng(Image{}, TempPath("rg-empty"), &error));
  EXPECT_FALSE(error.empty());
  Image one;
  one.width = one.height = 1;
  one.rgba = {1, 2, 3, 4};
  error.clear();
  EXPECT_FALSE(SavePng(one, "/nonexistent-dir/x.png", &error));
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}

}  // namespace
}  // namespace rg::testing
