#pragma once

// The OpenGL entry points, taken straight from the system's GL dispatch
// library (no loader needed on the desktop); in the browser, WebGL 2 through
// OpenGL ES 3.0's names. Only the renderer and the platform layer include this.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
