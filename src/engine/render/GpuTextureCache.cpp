/*
 * Maps CPU images to GL textures by image id. Get uploads when an id is new or its version has
 * changed, and otherwise returns the stored texture. It also stamps the entry with the caller's
 * frame number, the stamp by which Collect later frees idle entries. Construction, destruction and
 * the calls between them need the same GL resources to be reachable through the current context.
 */
#include "engine/render/GpuTextureCache.h"

#include <cstddef>
#include <vector>

#include "engine/render/Gl.h"

namespace rg {
namespace {

constexpr long kFramesBeforeFree = 300;

bool Valid(const Image& image) {
  const auto pixels = static_cast<size_t>(image.width) * image.height;
  // Either layout is enough: a 512 × 256 image needs 524288 rgba bytes or 131072 coverage bytes.
  // Multiplying as size_t keeps large sizes from overflowing int.
  return image.width > 0 && image.height > 0 &&
         (image.rgba.size() >= pixels * 4 || image.coverage.size() >= pixels);
}

void SetSampling() {
  // Acts on the bound texture. Only level 0 is uploaded, and GL's default minifying filter expects
  // mipmaps, without which the texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

#ifdef __EMSCRIPTEN__
// WebGL 2 has no texture swizzle: the coverage goes up as white with that alpha.
unsigned CreateCoverageTexture(int width, int height, const void* coverage) {
  const auto* alpha = static_cast<const unsigned char*>(coverage);
  const size_t pixels = static_cast<size_t>(width) * height;
  // Starting from 255 leaves only alpha to write: pixel 2's goes to byte 11.
  std::vector<unsigned char> rgba(pixels * 4, 255);
  for (size_t i = 0; i < pixels; ++i) rgba[i * 4 + 3] = alpha[i];
  return CreateTexture(width, height, rgba.data());
}
#else
// One channel on the GPU, read by the shaders as white with that alpha.
unsigned CreateCoverageTexture(int width, int height, const void* coverage) {
  unsigned texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows are tightly packed. With the default alignment of 4, a one-channel row 5 pixels wide
  // would be read as 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
  const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  for (int i = 0; i < 4; ++i) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R + i, swizzle[i]);
  SetSampling();
  return texture;
}
#endif

unsigned CreateTextureFor(const Image& image) {
  if (image.rgba.empty())
    return CreateCoverageTexture(image.width, image.height, image.coverage.data());
  return CreateTexture(image.width, image.height, image.rgba.data());
}

}  // namespace

unsigned CreateTexture(int width, int height, const void* rgba) {
  unsigned texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  SetSampling();
  return texture;
}

GpuTextureCache::GpuTextureCache() {
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = CreateTexture(1, 1, white);
}

GpuTextureCache::~GpuTextureCache() {
  for (auto& [id, e] : entries_) glDeleteTextures(1, &e.texture);
  glDeleteTextures(1, &white_);
}

unsigned GpuTextureCache::Get(const Image* image, long frame) {
  if (!image || !Valid(*image)) return white_;
  // Inserts only when the id is missing, so `fresh` marks a first upload.
  auto [it, fresh] = entries_.try_emplace(image->id);
  Entry& e = it->second;
  e.lastUsed = frame;
  if (fresh) {
    e.texture = CreateTextureFor(*image);
    e.version = image->version;
  } else if (e.version != image->version) {
    // The new version may differ in size or layout, so the texture is rebuilt. Its name can
    // change, so fetch it through Get for each use.
    glDeleteTextures(1, &e.texture);
    e.texture = CreateTextureFor(*image);
    e.version = image->version;
  }
  return e.texture;
}

void GpuTextureCache::Collect(long frame) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An image last used in frame 100 survives Collect up to frame 399 and goes at 400; a later
    // Get uploads it again.
    if (frame - it->second.lastUsed < kFramesBeforeFree) {
      ++it;
      continue;
    }
    glDeleteTextures(1, &it->second.texture);
    it = entries_.erase(it);
  }
}

}  // namespace rg
