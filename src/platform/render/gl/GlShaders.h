// GlShaders: the GLSL ES 3.00 sources of the drawing programs.
#pragma once

namespace gl_shaders {
/// Meshes drawn instanced: lit, unlit and gradient materials.
extern const char* const MESH_VERTEX;
extern const char* const MESH_FRAGMENT;
/// Quads: sprites, particles, the canvas and labels; textured or distance field.
extern const char* const QUAD_VERTEX;
extern const char* const QUAD_FRAGMENT;
}  // namespace gl_shaders
