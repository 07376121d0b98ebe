/*
 * Keeps a framebuffer with colour texture and depth buffer for each render texture id. Get creates
 * or resizes the target and stamps it with the frame, ColorOf finds its texture for sampling, and
 * Collect frees targets whose stamp is old.
 */
#include "engine/render/RenderTargetCache.h"

#include <algorithm>

#include "engine/render/Gl.h"
#include "engine/render/GpuTextureCache.h"

namespace rg {
namespace {

constexpr long kFramesBeforeFree = 300;
constexpr int kMaxSide = 2048;

void Free(RenderTargetCache::Target& t) {
  glDeleteFramebuffers(1, &t.framebuffer);
  glDeleteTextures(1, &t.color);
  glDeleteRenderbuffers(1, &t.depth);
  t = {};
}

void Make(RenderTargetCache::Target& t, int width, int height) {
  t.width = width;
  t.height = height;
  // Null pixels reserve storage without filling it.
  t.color = CreateTexture(width, height, nullptr);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &t.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
}

}  // namespace

RenderTargetCache::~RenderTargetCache() {
  for (auto& [id, t] : targets_) Free(t);
}

RenderTargetCache::Target& RenderTargetCache::Get(const RenderTexture& texture, long frame) {
  // A request of 4000 × 0 becomes 2048 × 1. Comparing clamped sizes below keeps an oversized
  // request from rebuilding its target on each call.
  const int width = std::clamp(texture.width, 1, kMaxSide);
  const int height = std::clamp(texture.height, 1, kMaxSide);
  Target& t = targets_[texture.id];
  if (t.width != width || t.height != height) {
    if (t.framebuffer) Free(t);
    Make(t, width, height);
  }
  t.lastUsed = frame;
  return t;
}

unsigned RenderTargetCache::ColorOf(uint64_t id) const {
  auto it = targets_.find(id);
  // 0 means no target exists for the id. A lookup does not refresh lastUsed, so only Get keeps a
  // target alive.
  return it == targets_.end() ? 0 : it->second.color;
}

void RenderTargetCache::Collect(long frame) {
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (frame - it->second.lastUsed < kFramesBeforeFree) {
      ++it;
      continue;
    }
    Free(it->second);
    // erase returns the next entry, so the loop does not advance here.
    it = targets_.erase(it);
  }
}

}  // namespace rg
