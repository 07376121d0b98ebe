#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"

namespace rg {

// GPU copies of meshes, made on first draw and freed once the mesh itself is gone.
class GpuMeshCache {
 public:
  struct Entry {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    std::weak_ptr<const Mesh> mesh;
  };

  ~GpuMeshCache();
  // Binds the mesh's vertex array.
  void Bind(const std::shared_ptr<const Mesh>& mesh);
  // Frees the copies of meshes nobody holds any more.
  void Collect();

 private:
  std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace rg
