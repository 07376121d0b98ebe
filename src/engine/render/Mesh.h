#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace rg {

struct Vertex {
  Vec3 position{0};
  Vec3 normal{0, 1, 0};
  Vec2 uv{0};
};

// A run of indices drawn with one material slot of a MeshRenderer.
struct SubMesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

// Triangles on the CPU; the renderer uploads them on first use. Triangles
// are wound so that cross(b - a, c - a) points out of the surface.
class Mesh {
 public:
  Mesh() = default;
  // One sub-mesh covering every index.
  Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
  Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices, std::vector<SubMesh> subMeshes);

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<SubMesh>& subMeshes() const { return subMeshes_; }
  Vec3 boundsMin() const { return boundsMin_; }
  Vec3 boundsMax() const { return boundsMax_; }
  // Names the GPU copy; a new mesh gets a new id.
  uint64_t id() const { return id_; }

 private:
  void ComputeBounds();

  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<SubMesh> subMeshes_;
  Vec3 boundsMin_{0};
  Vec3 boundsMax_{0};
  uint64_t id_ = NextId();

  static uint64_t NextId();
};

}  // namespace rg
