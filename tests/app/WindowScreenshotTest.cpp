#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "state/StoreTestFolder.h"

namespace rg::test {
namespace {

// A PNG's width and height, big-endian in its header chunk; zero when the file is not one.
std::pair<uint32_t, uint32_t> PngSize(const std::string& bytes) {
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto word = [&](size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  return {word(16), word(20)};
}

TEST(WindowScreenshot, SavesTheWindowsFrameAndQuits) {
  if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "no xvfb-run here";
  StoreFolder folder;
  const auto png = folder.path() / "window.png";
  // The display's own libraries keep a little memory to the end; they are not ours to check.
  const std::string command =
      "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1080x1920x24' '" +
      std::string(RG_RIMGUARD_EXE) + "' --window 540x960 --data-dir '" + folder.path().string() +
      "' --screenshot '" + png.string() + "' > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const auto [width, height] = PngSize(ReadBytes(png));
  EXPECT_EQ(width, 540u);
  EXPECT_EQ(height, 960u);
}

}  // namespace
}  // namespace rg::test
