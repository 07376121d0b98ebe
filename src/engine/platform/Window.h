#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/DrawList2D.h"
#include "engine/render/Renderer.h"

namespace rg {

class World;

struct WindowOptions {
  std::string title;
  int width = 540;  // logical size; the drawable may be larger on high-DPI screens
  int height = 960;
  bool fullscreen = false;
  bool resizable = true;
  bool vsync = true;
  bool hidden = false;
};

// The game's window: an SDL window with an OpenGL 3.3 core context and the
// renderer that draws into it. Pointer positions reach the world's Input in
// drawable pixels with the origin at the bottom-left corner.
class Window {
 public:
  // None with `error` set when no window or context can be had.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Hands the queued events to `world`: mouse and first-finger touches to its
  // Input, the drawable size to Input::SetScreenSize, focus loss and
  // minimising to NotifyApplicationPause(true) (and regaining to false).
  // False once the user asked to close the window.
  bool PumpEvents(World& world);
  PixelSize drawableSize() const;
  // Draws the world and the overlay into the back buffer.
  void Render(World& world, const DrawList2D* overlay);
  // Shows the back buffer (waits for vsync when it is on).
  void Present();
  // The back buffer, rows from the top; between Render and Present.
  Image Capture() const;
  Renderer& renderer() { return *renderer_; }

 private:
  struct Sdl;
  Window() = default;

  std::unique_ptr<Sdl> sdl_;
  std::unique_ptr<Renderer> renderer_;
};

// Runs frames until the window is closed: events, World::Step with the real
// frame time, drawing with the overlay `overlayFor` builds for that frame (none:
// no overlay), presenting, and waiting out the rest of the frame so the world's
// target frame rate is kept when vsync does not already keep it.
// `keepRunning` (none: always) is asked before each frame; false ends the loop
// as closing the window does.
void RunWindowLoop(Window& window, World& world,
                   const std::function<const DrawList2D*(World&)>& overlayFor = {},
                   const std::function<bool()>& keepRunning = {});

}  // namespace rg
