#include "app/Game.h"

#include <csignal>
#include <iostream>

#include "app/DriverSession.h"
#include "app/DriverStdout.h"
#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/ui/UiSystem.h"

namespace rg {
namespace {

// A screenshot shows the game once its first scene has settled.
constexpr int kScreenshotFrames = 90;

// A signal handler may portably write only a few kinds of object, and this is one; the headless
// loop reads it between frames.
volatile std::sig_atomic_t interrupted = 0;

// The renderer is created before the frames run, so a machine without one fails at once. The draw
// list is built after the last frame, so that the image shows the interface as that frame left it.
int SaveHeadlessScreenshot(GameHost& host, const std::string& file) {
  std::string error;
  auto renderer =
      OffscreenRenderer::Create({host.options().windowWidth, host.options().windowHeight}, &error);
  if (!renderer) {
    Log::Error("no offscreen rendering: " + error);
    return 1;
  }
  host.world().input().SetScreenSize({static_cast<float>(host.options().windowWidth),
                                      static_cast<float>(host.options().windowHeight)});
  for (int i = 0; i < kScreenshotFrames; ++i) host.StepFrame();
  host.ui().BuildDrawList();
  renderer->Render(host.world(), &host.ui().drawList());
  if (!renderer->SavePng(file, &error)) {
    Log::Error("screenshot not saved: " + error);
    return 1;
  }
  Log::Info("saved " + file);
  return 0;
}

// A frame limit of 0 runs until SIGINT or SIGTERM; a limit of 3 steps i = 0, 1 and 2. The signals
// only set the flag, so the current frame completes and the host is still destroyed in the normal
// way.
int RunHeadless(GameHost& host) {
  std::signal(SIGINT, [](int) { interrupted = 1; });
  std::signal(SIGTERM, [](int) { interrupted = 1; });
  const long frames = host.options().frames;
  for (long i = 0; (frames == 0 || i < frames) && !interrupted; ++i) host.StepFrame();
  Log::Info("headless run ended after " + std::to_string(host.world().time().frameCount) +
            " frames");
  return 0;
}

std::unique_ptr<Window> OpenWindow(const AppOptions& options) {
  WindowOptions windowOptions;
  windowOptions.title = "Rimguard";
  windowOptions.width = options.windowWidth;
  windowOptions.height = options.windowHeight;
  windowOptions.fullscreen = options.fullscreen;
  std::string error;
  auto window = Window::Open(windowOptions, &error);
  if (!window) Log::Error("cannot open a window (" + error + "); try --headless");
  return window;
}

// Drawn afresh into the back buffer: what was presented last is gone after the swap.
bool SaveWindowFrame(Window& window, GameHost& host, const std::string& file, std::string* error) {
  window.Render(host.world(), &host.ui().drawList());
  return SavePng(window.Capture(), file, error);
}

int SaveWindowScreenshot(GameHost& host, const std::string& file) {
  auto window = OpenWindow(host.options());
  if (!window) return 1;
  int frames = 0;
  RunWindowLoop(
      *window, host.world(),
      [&](World&) {
        ++frames;
        return &host.ui().drawList();
      },
      [&frames] { return frames < kScreenshotFrames; });
  std::string error;
  if (!SaveWindowFrame(*window, host, file, &error)) {
    Log::Error("screenshot not saved: " + error);
    return 1;
  }
  Log::Info("saved " + file);
  return 0;
}

int RunWindowed(GameHost& host) {
  auto window = OpenWindow(host.options());
  if (!window) return 1;
  const long frames = host.options().frames;
  RunWindowLoop(
      *window, host.world(), [&host](World&) { return &host.ui().drawList(); },
      [&host, frames] { return frames == 0 || host.world().time().frameCount < frames; });
  return 0;
}

// The window runs on its own clock; the driver's requests are served between frames, and a
// screenshot is the window's last frame.
int RunWindowedDriver(const AppOptions& options) {
  DriverStdout stdoutGuard;
  GameHost host(options);
  auto window = OpenWindow(options);
  if (!window) return 1;
  DriverSession session(host, stdoutGuard.replies());
  session.context().screenshot = [&](const std::string& file) -> std::optional<DriverError> {
    std::string error;
    if (SaveWindowFrame(*window, host, file, &error)) return std::nullopt;
    return DriverError{DriverErrorType::InvalidArgument, error};
  };
  session.StartReading(std::cin);
  RunWindowLoop(
      *window, host.world(),
      [&](World&) {
        session.ServePending();
        return &host.ui().drawList();
      },
      [&session] { return !session.finished(); });
  return 0;
}

// Replies own standard output from before the host starts, so nothing else ever reaches it.
int RunHeadlessDriver(const AppOptions& options) {
  DriverStdout stdoutGuard;
  GameHost host(options);
  return RunDriver(host, std::cin, stdoutGuard.replies());
}

}  // namespace

int RunGame(const AppOptions& options) {
  // A write past the process's file-size limit then fails with EFBIG, which the stores report
  // and live with, instead of the signal ending the game with no word.
  std::signal(SIGXFSZ, SIG_IGN);
  if (options.driver)
    return options.headless ? RunHeadlessDriver(options) : RunWindowedDriver(options);
  GameHost host(options);
  host.Boot();
  if (options.screenshotFile)
    return options.headless ? SaveHeadlessScreenshot(host, *options.screenshotFile)
                            : SaveWindowScreenshot(host, *options.screenshotFile);
  if (options.headless) return RunHeadless(host);
  return RunWindowed(host);
}

}  // namespace rg
