#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace rg {

class Camera;
class Light;
class MeshRenderer;
class Object;
class Outline;
class ParticleSystem;
class SwipeLine;
class World;

// One mesh renderer as it stands this frame.
struct MeshItem {
  const MeshRenderer* renderer = nullptr;
  Mat4 model{1};
  glm::mat3 normalMatrix{1};
  Vec3 centre{0};    // world centre of the mesh bounds (sorting, shadow fit)
  float radius = 0;  // world radius around it
  unsigned layerBit = 1;
  const Outline* outline = nullptr;  // the nearest enabled one above it
};

struct ParticleItem {
  const ParticleSystem* system = nullptr;
  unsigned layerBit = 1;
};

// Everything the renderer draws, gathered from the active part of the scene
// tree in one walk (inactive objects and disabled components are left out).
struct RenderScene {
  std::vector<MeshItem> meshes;
  std::vector<ParticleItem> particles;
  std::vector<const SwipeLine*> lines;
  std::vector<Camera*> cameras;
  const Light* sun = nullptr;

  void Collect(const World& world);

 private:
  void Visit(const Object& object, const Outline* outline);
};

}  // namespace rg
