/*
 * Opens an SDL window with its OpenGL context and renderer, and drives the world's frames in it.
 * Open builds the parts in the order they depend on each other and returns null at the first
 * failure. A frame pumps events, steps the world by the time since the last frame and renders; the
 * desktop loop then presents and sleeps, while the browser version does its frame in a callback
 * and leaves both to the browser.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/SdlEventTranslator.h"
#include "engine/render/Gl.h"

namespace rg {

// Owns the SDL handles. Open creates it only after the video subsystem has started, so the quit in
// the destructor always has a matching start. The context is deleted before its window, and null
// handles are skipped, which lets a half-finished Open clean up by just returning.
struct Window::Sdl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  SdlEventTranslator events;

  ~Sdl() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

namespace {

Uint32 WindowFlags(const WindowOptions& options) {
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  return flags;
}

#ifdef __EMSCRIPTEN__
// WebGL 2, which SDL asks for as OpenGL ES 3.0.
void SetContextAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
}
#else
void SetContextAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
}
#endif

std::string SdlError(const char* what) {
  return std::string(what) + ": " + SDL_GetError();
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  if (options.width <= 0 || options.height <= 0) {
    *error = "window size must be positive";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = SdlError("cannot start SDL video");
    return nullptr;
  }
  // The constructor is private, so std::make_unique cannot reach it. From here on an early return
  // destroys `result`, and with it whatever has been created so far.
  std::unique_ptr<Window> result(new Window());
  result->sdl_ = std::make_unique<Sdl>();
  Sdl& sdl = *result->sdl_;
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both calls.
  SetContextAttributes();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  sdl.window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       options.width, options.height, WindowFlags(options));
  if (!sdl.window) {
    *error = SdlError("cannot open the window");
    return nullptr;
  }
  sdl.context = SDL_GL_CreateContext(sdl.window);
  if (!sdl.context || SDL_GL_MakeCurrent(sdl.window, sdl.context) != 0) {
    *error = SdlError("cannot create an OpenGL 3.3 core context");
    return nullptr;
  }
  // Without vsync (refused by some drivers) the frame loop's pacing keeps the rate.
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  // Comes after SDL_GL_MakeCurrent, so any OpenGL calls made while creating the renderer reach
  // this window's context.
  result->renderer_ = Renderer::Create(error);
  if (!result->renderer_) return nullptr;
  return result;
}

Window::~Window() {
  // The renderer must go while its context still exists and is current. `sdl_` is destroyed after
  // this body and takes the context and window with it. After a failed Open either may be missing,
  // hence the checks.
  if (sdl_ && sdl_->context) SDL_GL_MakeCurrent(sdl_->window, sdl_->context);
  renderer_.reset();
}

bool Window::PumpEvents(World& world) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(sdl_->window, &ww, &wh);
  const PixelSize drawable = drawableSize();
  // Sizes are refreshed before any event is handled, so pointer positions are converted with the
  // window's present size.
  sdl_->events.SetSizes(Vec2(ww, wh), Vec2(drawable.width, drawable.height), world);
  // Once false it stays false, but Handle stands first in the && below, so events queued behind a
  // quit request are still delivered.
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) open = sdl_->events.Handle(event, world) && open;
  return open;
}

PixelSize Window::drawableSize() const {
  PixelSize size;
  SDL_GL_GetDrawableSize(sdl_->window, &size.width, &size.height);
  return size;
}

void Window::Render(World& world, const DrawList2D* overlay) {
  SDL_GL_MakeCurrent(sdl_->window, sdl_->context);
  // Framebuffer 0 is the window's own; binding it here makes the result independent of what was
  // bound before.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  renderer_->Render(world, overlay, drawableSize());
}

void Window::Present() {
  SDL_GL_SwapWindow(sdl_->window);
}

Image Window::Capture() const {
  SDL_GL_MakeCurrent(sdl_->window, sdl_->context);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return renderer_->ReadPixels(drawableSize());
}

#ifdef __EMSCRIPTEN__
namespace {

// Lives on the heap because the caller's stack is unwound. The two functions are copies for that
// reason, while the window and world are references and must outlive the loop.
struct BrowserLoop {
  Window& window;
  World& world;
  std::function<const DrawList2D*(World&)> overlayFor;
  std::function<bool()> keepRunning;
  double lastMs;
};

void BrowserFrame(void* arg) {
  auto* loop = static_cast<BrowserLoop*>(arg);
  // Cancelling stops further calls, and the state is freed here, so the function has to return
  // without touching `loop` again.
  if (!loop->window.PumpEvents(loop->world) || (loop->keepRunning && !loop->keepRunning())) {
    emscripten_cancel_main_loop();
    delete loop;
    return;
  }
  const double now = emscripten_get_now();
  // The browser's clock is in milliseconds and Step takes seconds: 16 ms gives 0.016.
  loop->world.Step(static_cast<float>((now - loop->lastMs) / 1000.0));
  loop->lastMs = now;
  loop->window.Render(loop->world, loop->overlayFor ? loop->overlayFor(loop->world) : nullptr);
  if (loop->world.time().frameCount == 1) Log::Info("window: first frame presented");
}

}  // namespace

// The browser owns the loop: it calls a frame at its display's rate and shows what the frame
// drew when the frame returns. This call does not return, and the browser's way out of it
// unwinds the caller's stack: what the frames use must live elsewhere (app/web/Game.cpp).
void RunWindowLoop(Window& window, World& world,
                   const std::function<const DrawList2D*(World&)>& overlayFor,
                   const std::function<bool()>& keepRunning) {
  Log::Info(
      "browser: no worker threads; save retries, remote tuning and analytics run between frames");
  auto* loop = new BrowserLoop{window, world, overlayFor, keepRunning, emscripten_get_now()};
  // A rate of 0 leaves the timing to the browser's animation frames. BrowserFrame takes over
  // `loop` and deletes it when the loop ends.
  emscripten_set_main_loop_arg(BrowserFrame, loop, 0, 1);
}
#else
void RunWindowLoop(Window& window, World& world,
                   const std::function<const DrawList2D*(World&)>& overlayFor,
                   const std::function<bool()>& keepRunning) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (window.PumpEvents(world) && (!keepRunning || keepRunning())) {
    const auto frameStart = Clock::now();
    // Measured from one frame start to the next, so drawing, presenting and sleeping all count: at
    // a steady 60 frames per second it is about 0.0167. The first frame gets only the time spent
    // on its events and `keepRunning`.
    world.Step(std::chrono::duration<float>(frameStart - last).count());
    last = frameStart;
    window.Render(world, overlayFor ? overlayFor(world) : nullptr);
    window.Present();
    if (world.time().frameCount == 1) Log::Info("window: first frame presented");
    // Read every frame, so a new rate applies at once; 0 or less means no pacing. At 60, a frame
    // that took 10 ms sleeps about 6.7 ms more, and one that overran its 16.7 ms does not wait.
    const int rate = world.time().targetFrameRate;
    if (rate > 0)
      std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(1.0 / rate)));
  }
}
#endif

}  // namespace rg
