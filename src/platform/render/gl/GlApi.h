// GlApi: the one place the GL functions come from: libepoxy on the desktop,
// the compiler's own GLES 3 headers (mapped onto WebGL 2) in the browser.
// Everything in render/gl keeps to OpenGL ES 3.0 (WebGL 2), so a target
// differs here and nowhere else.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>

#include <cstdio>

/// The context's version as major * 10 + minor (30 for ES 3.0).
inline int GlVersion() {
    // WebGL 2 reports "OpenGL ES 3.0 (WebGL 2.0 ...)".
    const char* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0, minor = 0;
    if (!text || std::sscanf(text, "OpenGL ES %d.%d", &major, &minor) != 2) return 0;
    return major * 10 + minor;
}

/// WebGL 2 has no texture swizzle: single-channel textures go up as RGBA.
constexpr bool GL_HAS_TEXTURE_SWIZZLE = false;

/// Buffers a stream of vertex data cycles through (GlStreamBuffer). WebGL
/// copies every upload into its command stream, so one buffer can be
/// rewritten while earlier draws still read it, and the vertex arrays keep
/// pointing at it.
constexpr int GL_STREAM_BUFFERS = 1;
#else
#include <epoxy/gl.h>

/// The context's version as major * 10 + minor (30 for ES 3.0).
inline int GlVersion() { return epoxy_gl_version(); }

constexpr bool GL_HAS_TEXTURE_SWIZZLE = true;

/// Buffers a stream of vertex data cycles through (GlStreamBuffer), so that
/// a frame never rewrites one the driver may still be drawing from.
constexpr int GL_STREAM_BUFFERS = 12;
#endif
