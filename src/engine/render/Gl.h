#pragma once

// The OpenGL entry points, taken straight from the system's GL dispatch
// library (no loader needed on the desktop). Only the renderer and the
// platform layer include this.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
