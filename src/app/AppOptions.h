#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rg {

// What the command line asks of the game.
struct AppOptions {
  bool headless = false;
  bool fullscreen = false;
  int windowWidth = 540;
  int windowHeight = 960;
  std::optional<std::string> dataDir;
  std::optional<std::string> configFile;
  std::optional<std::string> configUrl;
  std::optional<std::string> settingsFile;
  std::optional<std::string> screenshotFile;
  std::optional<bool> adsAvailable;
  bool autoplay = false;
  bool driver = false;
  // Runs stop after this many frames (0: run until the game quits).
  long frames = 0;
  long seed = 0;
  bool help = false;
};

struct ParsedOptions {
  AppOptions options;
  std::string error;  // empty when the command line was understood
};

ParsedOptions ParseAppOptions(const std::vector<std::string>& arguments);
std::string AppUsage();

}  // namespace rg
