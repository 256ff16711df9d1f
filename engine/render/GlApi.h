#pragma once
// OpenGL 3.3 core declarations. On Linux the glvnd libraries export every core entry point, so
// the prototypes link directly and dispatch to whichever context is current, GLX (a window on a
// display) or EGL (SDL's offscreen driver). No loader is needed.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
