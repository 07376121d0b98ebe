/*
 * Takes over the vertex and index arrays and measures their bounding box once, at construction.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>

namespace rg {

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)) {
  // Reads indices_ rather than the parameter, which has just been moved from.
  subMeshes_.push_back({0, static_cast<uint32_t>(indices_.size())});
  ComputeBounds();
}

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices,
           std::vector<SubMesh> subMeshes)
    : vertices_(std::move(vertices)),
      indices_(std::move(indices)),
      subMeshes_(std::move(subMeshes)) {
  ComputeBounds();
}

void Mesh::ComputeBounds() {
  // Without vertices both bounds stay at zero.
  if (vertices_.empty()) return;
  boundsMin_ = boundsMax_ = vertices_[0].position;
  for (const Vertex& v : vertices_) {
    boundsMin_ = glm::min(boundsMin_, v.position);
    boundsMax_ = glm::max(boundsMax_, v.position);
  }
}

uint64_t Mesh::NextId() {
  // Atomic, so meshes made on different threads get different ids.
  static std::atomic<uint64_t> next{1};
  return next++;
}

}  // namespace rg
