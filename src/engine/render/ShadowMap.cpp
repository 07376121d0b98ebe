/*
 * Fits an orthographic sun projection to the near part of the camera's view and owns the depth
 * texture used as its render target. The side from SizeFor should go to both FitShadowBox and
 * BindForDrawing, so that the box moves in steps of the texture's real texels. A GL context must
 * be current whenever a ShadowMap is built, bound or destroyed.
 */
#include "engine/render/ShadowMap.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>

#include "engine/render/Gl.h"

namespace rg {

Mat4 FitShadowBox(const Mat4& cameraView, const Mat4& cameraProjection, Quat sunRotation,
                  const std::vector<MeshItem>& casters, int mapSize) {
  const Mat4 lightView = glm::mat4_cast(glm::inverse(sunRotation));
  // The view's corners up to the shadow distance: scale the far plane in towards the camera.
  const Mat4 toWorld = glm::inverse(cameraProjection * cameraView);
  Vec3 lo(1e30f), hi(-1e30f);
  for (int corner = 0; corner < 8; ++corner) {
    const Vec4 ndc((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1, 1);
    Vec4 world = toWorld * ndc;
    Vec3 p = Vec3(world) / world.w;
    // Only far corners move: a 200 m ray is cut to 40 / 200 = 0.2 of its length, a 30 m ray stays
    // whole.
    if (corner & 4) {
      const Vec4 nearWorld = toWorld * Vec4(ndc.x, ndc.y, -1, 1);
      const Vec3 nearPoint = Vec3(nearWorld) / nearWorld.w;
      const Vec3 ray = p - nearPoint;
      const float length = glm::length(ray);
      if (length > ShadowMap::kShadowDistance)
        p = nearPoint + ray * (ShadowMap::kShadowDistance / length);
    }
    const Vec3 l = Vec3(lightView * Vec4(p, 1));
    lo = glm::min(lo, l);
    hi = glm::max(hi, l);
  }
  // Smaller z is nearer the sun. Depth is left out of the overlap test because a caster far
  // outside the view can still shade it.
  float nearest = lo.z;
  for (const MeshItem& caster : casters) {
    const Vec3 c = Vec3(lightView * Vec4(caster.centre, 1));
    const bool overlaps = c.x + caster.radius > lo.x && c.x - caster.radius < hi.x &&
                          c.y + caster.radius > lo.y && c.y - caster.radius < hi.y;
    if (overlaps) nearest = glm::min(nearest, c.z - caster.radius);
  }
  // Moving the box in whole texels keeps shadow edges from crawling as the camera moves.
  const float texel = glm::max(hi.x - lo.x, hi.y - lo.y) / static_cast<float>(mapSize);
  if (texel > 0) {
    // With 0.1 m texels, edges at -10.33 and 40.87 become -10.4 and 40.9. Rounding only widens the
    // box.
    lo = glm::floor(lo / texel) * texel;
    hi = glm::ceil(hi / texel) * texel;
  }
  return glm::orthoLH_NO(lo.x, hi.x, lo.y, hi.y, nearest - 0.5f, hi.z + 0.5f) * lightView;
}

int ShadowMap::SizeFor(PixelSize view) {
  const int longer = std::max(view.width, view.height);
  // A longer side of 800 gives 1024, 1920 gives 2048, and 4000 stops at 2048.
  int size = kMinSize;
  while (size < longer && size < kMaxSize) size *= 2;
  return size;
}

ShadowMap::ShadowMap() {
  glGenTextures(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, depth_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling returns the result of the depth comparison, not the depth itself, so shaders need a
  // shadow sampler.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer_);
}

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &depth_);
}

void ShadowMap::BindForDrawing(int size) {
  // Bound first because the attachment and buffer calls below act on the bound framebuffer.
  // Nothing is cleared here.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  if (size != size_) {
    size_ = size;
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
  }
  glViewport(0, 0, size, size);
}

}  // namespace rg
