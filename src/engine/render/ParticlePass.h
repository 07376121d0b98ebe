#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DynamicBuffer.h"
#include "engine/render/ParticleSystem.h"

namespace rg {

class ShaderProgram;

struct ParticleVertex {
  Vec3 position;
  Vec2 uv;
  Vec4 color;
  float shape;  // ParticleShape as a number
};

// The view the particles are turned to and lit by.
struct ParticleView {
  Vec3 cameraRight{1, 0, 0};
  Vec3 cameraUp{0, 1, 0};
  Vec3 toSun{0, 1, 0};
};

// Appends the triangles of a system's live particles: dots and sparkles face
// the camera, confetti chips keep their own spinning orientation.
void AppendParticles(const ParticleSystem& system, const ParticleView& view,
                     std::vector<ParticleVertex>& out);

// Draws particles after the see-through surfaces: blended ones first, then
// the sparkles added on top.
class ParticlePass {
 public:
  ParticlePass();
  void Draw(const std::vector<const ParticleSystem*>& systems, const ParticleView& view,
            const Mat4& viewProjection, const ShaderProgram& program);

 private:
  DynamicBuffer buffer_;
  std::vector<ParticleVertex> blended_;
  std::vector<ParticleVertex> additive_;
};

}  // namespace rg
