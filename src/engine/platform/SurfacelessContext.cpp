/*
 * Creates an OpenGL 3.3 core context through EGL without a window. CreateSurfacelessContext opens
 * the display, checks that a context can be current with no surface, selects desktop OpenGL and a
 * config, then creates the context and makes it current on the calling thread. A step that fails
 * sets the error text and ends the attempt with null. The returned object owns the context but not
 * the display.
 */
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

#include "engine/platform/GlContext.h"

namespace rg {
namespace {

// Matches whole names in a space-separated list, as strstr alone would also find a name inside a
// longer one: "EGL_KHR_image" must not match "EGL_KHR_image_base". A null list, which
// eglQueryString returns on failure, counts as having no extensions. Testing p == list first keeps
// p[-1] from reading before the start.
bool HasExtension(const char* list, const char* name) {
  if (!list) return false;
  const size_t length = std::strlen(name);
  for (const char* p = std::strstr(list, name); p; p = std::strstr(p + length, name))
    if ((p == list || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0')) return true;
  return false;
}

class SurfacelessContext : public GlContext {
 public:
  SurfacelessContext(EGLDisplay display, EGLContext context)
      : display_(display), context_(context) {}
  ~SurfacelessContext() override {
    // EGL puts off destroying a context that is still current, so it is released first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    // The display is shared by every context of the process; EGL keeps it.
  }
  bool MakeCurrent() override {
    return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
  }

 private:
  EGLDisplay display_;
  EGLContext context_;
};

EGLDisplay OpenDisplay(std::string* error) {
  // Client extensions belong to no display, so they can be queried before one is opened.
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
    *error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
    return EGL_NO_DISPLAY;
  }
  // An extension function has to be looked up at run time; a null result is handled below like a
  // display that cannot be opened.
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  EGLDisplay display = getPlatformDisplay ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA,
                                                               EGL_DEFAULT_DISPLAY, nullptr)
                                          : EGL_NO_DISPLAY;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
    *error = "cannot open the surfaceless EGL display";
    return EGL_NO_DISPLAY;
  }
  return display;
}

}  // namespace

std::unique_ptr<GlContext> CreateSurfacelessContext(std::string* error) {
  EGLDisplay display = OpenDisplay(error);
  if (display == EGL_NO_DISPLAY) return nullptr;
  if (!HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
    *error = "EGL cannot make a context current without a surface";
    return nullptr;
  }
  // The bound API decides which kind of context eglCreateContext makes, and EGL starts out with
  // OpenGL ES, so this has to come first.
  if (!eglBindAPI(EGL_OPENGL_API)) {
    *error = "EGL offers no desktop OpenGL";
    return nullptr;
  }
  // No window will ever be asked for: any config that renders OpenGL will do.
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configs = 0;
  // The call also succeeds when nothing matches and then reports 0 configs, so both results are
  // checked.
  if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1) {
    *error = "EGL has no configuration for OpenGL";
    return nullptr;
  }
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                      3,
                                      EGL_CONTEXT_MINOR_VERSION,
                                      3,
                                      EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                      EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                      EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) {
    *error = "EGL cannot create an OpenGL 3.3 core context";
    return nullptr;
  }
  auto result = std::make_unique<SurfacelessContext>(display, context);
  // From here result owns the context, so returning null on failure also destroys it.
  if (!result->MakeCurrent()) {
    *error = "EGL cannot make the OpenGL context current";
    return nullptr;
  }
  return result;
}

}  // namespace rg
