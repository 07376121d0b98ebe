#pragma once

#include <memory>
#include <string>

#include "engine/render/DrawList2D.h"
#include "engine/render/Image.h"

namespace rg {

class World;

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

// What the last Render drew (benchmarks, tests).
struct RenderStats {
  int cameras = 0;
  int shadowMaps = 0;
  int drawCalls = 0;
  int opaqueDraws = 0;
  int blendedDraws = 0;
  int particles = 0;
  int quads2D = 0;
};

// Draws a World with OpenGL 3.3 core (shaders kept to what OpenGL ES 3.0
// runs). Needs a current context when created and whenever it is used; GPU
// copies of meshes and images are made on first use and dropped once unused.
//
// One Render call: the world prepared for drawing (World::PrepareRender; every
// way of drawing a scene comes through here), the cameras that draw into
// textures (each only when its picture changed), then the main camera into the
// target framebuffer (solid surfaces, sky, outlines, see-through surfaces back
// to front, particles), then the screen-space swipe lines and finally
// `overlay` (the UI) on top. One shadow map, fitted to the main camera's view
// and sized to the target, serves every camera.
class Renderer {
 public:
  // None when the context cannot run the renderer (too old, shaders refused);
  // `error` says why.
  static std::unique_ptr<Renderer> Create(std::string* error);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Into the framebuffer bound now (0: the window), of `size` pixels.
  void Render(World& world, const DrawList2D* overlay, PixelSize size);
  // The bound framebuffer's pixels, rows from the top.
  Image ReadPixels(PixelSize size) const;
  const RenderStats& stats() const;

 private:
  struct State;
  explicit Renderer(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace rg
