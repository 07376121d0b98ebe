#pragma once

#include <cstddef>
#include <initializer_list>

namespace rg {

// A vertex array whose data is rewritten every frame (particles, 2D quads).
class DynamicBuffer {
 public:
  struct Attribute {
    unsigned location;
    int floats;
    size_t offset;
  };

  DynamicBuffer(size_t stride, std::initializer_list<Attribute> attributes);
  ~DynamicBuffer();
  DynamicBuffer(const DynamicBuffer&) = delete;
  DynamicBuffer& operator=(const DynamicBuffer&) = delete;

  // Replaces the contents and leaves the vertex array bound.
  void Upload(const void* data, size_t bytes);

 private:
  unsigned vertexArray_ = 0;
  unsigned buffer_ = 0;
  size_t capacity_ = 0;
};

}  // namespace rg
