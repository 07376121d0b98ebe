/*
 * Turns live particles into quads on the CPU and draws them in two groups that differ in how they
 * blend. Each frame Draw sorts the systems by shape into two vertex lists, AppendParticles fills
 * them, and both go to the GPU in one upload that two draw calls share. The blended list comes
 * first in that buffer, so its length marks where the additive part begins. Draw changes depth
 * writing, culling and blending, and restores them before it returns.
 */
#include "engine/render/ParticlePass.h"

#include <cmath>
#include <cstddef>

#include "engine/render/Gl.h"
#include "engine/render/ShaderProgram.h"

namespace rg {
namespace {

constexpr float kConfettiAspect = 0.6f;  // paper chips are longer than wide

// Alpha stays 1 for the first two thirds of the life, then falls in a straight line: 0.3 at 90 %
// and 0 at the end.
float FadeAlpha(const ParticleSettings& settings, float lifeFraction) {
  if (!settings.fadeOut || lifeFraction < 2.0f / 3.0f) return 1;
  return (1 - lifeFraction) * 3;
}

// The corners must run around the quad, since both triangles share the diagonal from corner 0 to
// corner 2.
void AppendCorners(const Vec3 corners[4], Vec4 color, float shape,
                   std::vector<ParticleVertex>& out) {
  const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i : {0, 1, 2, 0, 2, 3}) out.push_back({corners[i], uvs[i], color, shape});
}

}  // namespace

void AppendParticles(const ParticleSystem& system, const ParticleView& view,
                     std::vector<ParticleVertex>& out) {
  const ParticleSettings& settings = system.settings;
  const float shape = static_cast<float>(settings.shape);
  for (const Particle& p : system.particles()) {
    const float f = p.lifeFraction();
    // Half the edge length: a particle born at 0.2 m that shrinks has 0.05 here at half its life.
    const float half = 0.5f * p.size * (settings.shrinkOut ? 1 - f : 1);
    Vec4 color(p.color.r, p.color.g, p.color.b, p.color.a * FadeAlpha(settings, f));
    Vec3 right = view.cameraRight * half;
    Vec3 up = view.cameraUp * half;
    if (settings.shape == ParticleShape::Confetti) {
      // Chips drop the camera axes and turn their own x and y axes instead, so they can be seen
      // edge-on.
      const Quat spin = glm::angleAxis(glm::radians(p.spinDegrees), p.spinAxis);
      right = spin * Vec3(half, 0, 0);
      up = spin * Vec3(0, half * kConfettiAspect, 0);
      // The absolute value lights both faces alike: 0.55 when the chip is edge-on to the sun, 1
      // when it faces it or turns its back.
      const float facing = std::abs(glm::dot(spin * kForward, view.toSun));
      const float light = 0.55f + 0.45f * facing;
      color = Vec4(Vec3(color) * light, color.a);
    }
    const Vec3 corners[4] = {p.position - right - up, p.position + right - up,
                             p.position + right + up, p.position - right + up};
    AppendCorners(corners, color, shape, out);
  }
}

// Each entry is an attribute index, its number of floats and its byte offset; these have to change
// together with ParticleVertex and the shader's inputs.
ParticlePass::ParticlePass()
    : buffer_(sizeof(ParticleVertex), {{0, 3, offsetof(ParticleVertex, position)},
                                       {1, 2, offsetof(ParticleVertex, uv)},
                                       {2, 4, offsetof(ParticleVertex, color)},
                                       {3, 1, offsetof(ParticleVertex, shape)}}) {}

void ParticlePass::Draw(const std::vector<const ParticleSystem*>& systems, const ParticleView& view,
                        const Mat4& viewProjection, const ShaderProgram& program) {
  blended_.clear();
  additive_.clear();
  for (const ParticleSystem* system : systems)
    AppendParticles(*system, view,
                    system->settings.shape == ParticleShape::Sparkle ? additive_ : blended_);
  // Leaves before any GL state is touched.
  if (blended_.empty() && additive_.empty()) return;
  program.Use();
  program.Set("uViewProjection", viewProjection);
  // Particles are still tested against the depth of the scene but don't hide one another; chips
  // need culling off to show both faces.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // Read before the insert below, which makes blended_ hold both lists.
  const size_t blendedCount = blended_.size();
  blended_.insert(blended_.end(), additive_.begin(), additive_.end());
  buffer_.Upload(blended_.data(), blended_.size() * sizeof(ParticleVertex));
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(blendedCount));
  // Adds the colour to what is there and leaves the target's alpha as it was.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  glDrawArrays(GL_TRIANGLES, static_cast<GLsizei>(blendedCount),
               static_cast<GLsizei>(additive_.size()));
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
}

}  // namespace rg
