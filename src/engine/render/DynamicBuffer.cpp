#include "engine/render/DynamicBuffer.h"

#include <algorithm>

#include "engine/render/Gl.h"

namespace rg {

DynamicBuffer::DynamicBuffer(size_t stride, std::initializer_list<Attribute> attributes) {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  for (const Attribute& a : attributes) {
    glEnableVertexAttribArray(a.location);
    glVertexAttribPointer(a.location, a.floats, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(a.offset));
  }
}

DynamicBuffer::~DynamicBuffer() {
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &buffer_);
}

void DynamicBuffer::Upload(const void* data, size_t bytes) {
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Growing in doubling steps and orphaning the old storage keeps uploads from
  // waiting for draws still reading the previous frame's data.
  if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace rg
