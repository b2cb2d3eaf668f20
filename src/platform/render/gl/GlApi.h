// GlApi: the one place the GL functions come from (libepoxy on the desktop).
// Everything in render/gl keeps to OpenGL ES 3.0 (WebGL 2), so another
// target swaps this header for its own loader and nothing else.
#pragma once

#include <epoxy/gl.h>
