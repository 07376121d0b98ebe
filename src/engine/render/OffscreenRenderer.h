#pragma once

#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace rg {

class GlContext;

// Renders without a window or an X server (screenshots, the automation
// driver, tests): its own surfaceless EGL context and a framebuffer of a
// fixed size. Creation fails with an error, not a crash, on a machine that has
// no usable OpenGL, so the caller can run the game without pictures.
class OffscreenRenderer {
 public:
  static std::unique_ptr<OffscreenRenderer> Create(PixelSize size, std::string* error);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  PixelSize size() const { return size_; }
  void Resize(PixelSize size);
  // Draws a frame (see Renderer::Render).
  void Render(World& world, const DrawList2D* overlay = nullptr);
  // Waits until the last frame is drawn, as presenting a window's frame does.
  void Finish() const;
  // The last frame, rows from the top.
  Image Capture() const;
  bool SavePng(const std::string& path, std::string* error) const;
  Renderer& renderer() { return *renderer_; }

 private:
  OffscreenRenderer() = default;
  bool MakeFramebuffer(std::string* error);
  void FreeFramebuffer();

  std::unique_ptr<GlContext> context_;
  std::unique_ptr<Renderer> renderer_;
  PixelSize size_;
  unsigned framebuffer_ = 0;
  unsigned colorBuffer_ = 0;
  unsigned depthBuffer_ = 0;
};

}  // namespace rg
