// GlState: the GL state the renderer sets, remembered, so that a call that
// would set what is already set is not made: in the browser every GL call
// crosses from WebAssembly into JavaScript and through WebGL's checks, and a
// frame's redundant binds and switches were half its calls. Whatever sets
// GL state without it (uploads, framebuffers made) calls Forget, after which
// the next call of each kind is made again.
#pragma once

#include <array>

#include "platform/render/gl/GlApi.h"

class GlState {
public:
    enum Cap { Blending, DepthTesting, Culling, Scissoring, CapCount };

    void UseProgram(GLuint program);
    void BindVertexArray(GLuint vao);
    void BindArrayBuffer(GLuint buffer);
    /// Binds a 2D texture on `unit` (0 or 1), switching the active unit only to make a bind.
    void BindTexture(int unit, GLuint texture);
    void Set(Cap cap, bool on);
    void BlendFunc(GLenum srcRgb, GLenum dstRgb, GLenum srcAlpha, GLenum dstAlpha);
    void DepthMask(bool on);
    void DepthFunc(GLenum func);
    void CullFace(GLenum face);
    void FrontFace(GLenum face);
    /// The framebuffer drawn into (0: the screen's).
    void BindFramebuffer(GLuint framebuffer);
    void Viewport(GLint x, GLint y, GLsizei width, GLsizei height);
    void Scissor(GLint x, GLint y, GLsizei width, GLsizei height);
    void ClearColor(float r, float g, float b, float a);

    /// Everything unknown: the next call of each kind goes to GL.
    void Forget();

private:
    static constexpr GLuint UNKNOWN = 0xFFFFFFFFu;
    GLuint m_program = UNKNOWN, m_vao = UNKNOWN, m_arrayBuffer = UNKNOWN;
    GLuint m_activeUnit = UNKNOWN;
    GLuint m_textures[2] = {UNKNOWN, UNKNOWN};
    int m_caps[CapCount] = {-1, -1, -1, -1};  // -1 unknown, 0 off, 1 on
    GLenum m_blend[4] = {UNKNOWN, UNKNOWN, UNKNOWN, UNKNOWN};
    int m_depthMask = -1;
    GLenum m_depthFunc = UNKNOWN, m_cullFace = UNKNOWN, m_frontFace = UNKNOWN;
    GLuint m_framebuffer = UNKNOWN;
    std::array<GLint, 4> m_viewport{-1, -1, -1, -1};  // a size of -1 is never set
    std::array<GLint, 4> m_scissor{-1, -1, -1, -1};
    std::array<float, 4> m_clearColor{-1.0f, -1.0f, -1.0f, -1.0f};  // outside the range GL keeps
};
