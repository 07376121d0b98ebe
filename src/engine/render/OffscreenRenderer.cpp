/*
 * Draws frames into a framebuffer made of two renderbuffers, inside a GL context the object owns.
 * Create builds context, renderer and framebuffer in that order, since the framebuffer calls need
 * a context. Afterwards each operation makes the context current before touching GL, and does
 * nothing, or returns an empty image, if that fails.
 */
#include "engine/render/OffscreenRenderer.h"

#include "engine/platform/GlContext.h"
#include "engine/render/Gl.h"
#include "engine/render/PngFile.h"

namespace rg {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(PixelSize size, std::string* error) {
  if (size.width <= 0 || size.height <= 0) {
    *error = "offscreen picture size must be positive";
    return nullptr;
  }
  // The constructor is private, so make_unique cannot reach it. A failure below destroys this
  // half-built object, which the destructor handles: it stops at a missing context, and GL ignores
  // names that are 0.
  std::unique_ptr<OffscreenRenderer> result(new OffscreenRenderer());
  result->context_ = CreateSurfacelessContext(error);
  if (!result->context_) return nullptr;
  result->renderer_ = Renderer::Create(error);
  if (!result->renderer_) return nullptr;
  result->size_ = size;
  if (!result->MakeFramebuffer(error)) return nullptr;
  return result;
}

OffscreenRenderer::~OffscreenRenderer() {
  // GL names belong to their context, so it must be current while they and the renderer are
  // released.
  if (!context_ || !context_->MakeCurrent()) return;
  FreeFramebuffer();
  renderer_.reset();
}

bool OffscreenRenderer::MakeFramebuffer(std::string* error) {
  glGenRenderbuffers(1, &colorBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size_.width, size_.height);
  glGenRenderbuffers(1, &depthBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size_.width, size_.height);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    *error = "cannot make an offscreen framebuffer of that size";
    return false;
  }
  return true;
}

void OffscreenRenderer::FreeFramebuffer() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &colorBuffer_);
  glDeleteRenderbuffers(1, &depthBuffer_);
  // Zeroed names make a repeated call harmless.
  framebuffer_ = colorBuffer_ = depthBuffer_ = 0;
}

void OffscreenRenderer::Resize(PixelSize size) {
  // An unchanged size keeps the framebuffer and its picture; a new size discards both.
  if (size == size_ || size.width <= 0 || size.height <= 0 || !context_->MakeCurrent()) return;
  FreeFramebuffer();
  // MakeFramebuffer reads size_, so it is set first.
  size_ = size;
  std::string error;
  MakeFramebuffer(&error);
}

void OffscreenRenderer::Render(World& world, const DrawList2D* overlay) {
  if (!context_->MakeCurrent()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  renderer_->Render(world, overlay, size_);
}

void OffscreenRenderer::Finish() const {
  if (context_->MakeCurrent()) glFinish();
}

Image OffscreenRenderer::Capture() const {
  if (!context_->MakeCurrent()) return {};
  // ReadPixels is told only the size, so the framebuffer to read is chosen by this binding.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return renderer_->ReadPixels(size_);
}

bool OffscreenRenderer::SavePng(const std::string& path, std::string* error) const {
  // The qualifier is needed: the member of the same name hides the free function.
  return rg::SavePng(Capture(), path, error);
}

}  // namespace rg
