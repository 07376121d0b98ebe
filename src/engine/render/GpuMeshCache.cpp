/*
 * Keeps one vertex array with its two buffers per mesh id. Bind uploads a mesh when its id is new
 * and otherwise just binds what is stored; Collect frees the entries whose mesh has died. Entries
 * hold the mesh weakly, so the cache never prolongs a mesh's life. The destructor deletes GL
 * objects too, so the context that made them must still be current then.
 */
#include "engine/render/GpuMeshCache.h"

#include <cstddef>

#include "engine/render/Gl.h"

namespace rg {
namespace {

void Free(GpuMeshCache::Entry& e) {
  glDeleteVertexArrays(1, &e.vertexArray);
  glDeleteBuffers(1, &e.vertexBuffer);
  glDeleteBuffers(1, &e.indexBuffer);
}

GpuMeshCache::Entry Upload(const std::shared_ptr<const Mesh>& mesh) {
  GpuMeshCache::Entry e;
  e.mesh = mesh;
  glGenVertexArrays(1, &e.vertexArray);
  glGenBuffers(1, &e.vertexBuffer);
  glGenBuffers(1, &e.indexBuffer);
  glBindVertexArray(e.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, e.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices().size() * sizeof(Vertex)),
               mesh->vertices().data(), GL_STATIC_DRAW);
  // This binding is recorded in the vertex array, so it has to happen while that array is bound;
  // Bind then brings the index buffer back with it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(uint32_t)),
               mesh->indices().data(), GL_STATIC_DRAW);
  const auto attribute = [](unsigned location, int size, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));
  };
  attribute(0, 3, offsetof(Vertex, position));
  attribute(1, 3, offsetof(Vertex, normal));
  attribute(2, 2, offsetof(Vertex, uv));
  return e;
}

}  // namespace

GpuMeshCache::~GpuMeshCache() {
  for (auto& [id, e] : entries_) Free(e);
}

void GpuMeshCache::Bind(const std::shared_ptr<const Mesh>& mesh) {
  auto it = entries_.find(mesh->id());
  if (it == entries_.end()) it = entries_.emplace(mesh->id(), Upload(mesh)).first;
  glBindVertexArray(it->second.vertexArray);
}

void GpuMeshCache::Collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.mesh.expired()) {
      ++it;
      continue;
    }
    Free(it->second);
    it = entries_.erase(it);
  }
}

}  // namespace rg
