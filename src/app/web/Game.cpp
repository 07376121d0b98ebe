#include "app/Game.h"

#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/ui/UiSystem.h"

namespace rg {

// The page plays the game in its canvas; there is no headless run, screenshot or driver here.
// The browser calls the frames after this returns, so the game lives as long as the page.
int RunGame(const AppOptions& options) {
  static GameHost* const host = new GameHost(options);
  host->Boot();
  WindowOptions windowOptions;
  windowOptions.title = "Rimguard";
  windowOptions.width = options.windowWidth;
  windowOptions.height = options.windowHeight;
  std::string error;
  static Window* const window = Window::Open(windowOptions, &error).release();
  if (!window) {
    Log::Error("cannot draw in the page (" + error + ")");
    return 1;
  }
  RunWindowLoop(*window, host->world(), [](World&) { return &host->ui().drawList(); });
  return 0;
}

}  // namespace rg
