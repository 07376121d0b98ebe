#pragma once

#include <memory>
#include <string>

namespace rg {

// An OpenGL 3.3 core context. Making it current binds it to the calling thread.
class GlContext {
 public:
  virtual ~GlContext() = default;
  virtual bool MakeCurrent() = 0;
};

// A context with no window and no display server (EGL's surfaceless
// platform); it draws only into framebuffer objects. None with `error` set
// when the machine has no usable EGL or OpenGL.
std::unique_ptr<GlContext> CreateSurfacelessContext(std::string* error);

}  // namespace rg
