// GlState: each setter calls GL only when the value differs from the one remembered.
#include "platform/render/gl/GlState.h"

namespace {
// Indexed by Cap, so the order must match the enum. A new Cap needs an entry here and a -1 in
// m_caps, since a missing one would be filled with zero.
constexpr GLenum CAPS[GlState::CapCount] = {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST};
}  // namespace

// The remembered name starts as UNKNOWN, so the first call after Forget reaches GL even for
// program 0.
void GlState::UseProgram(GLuint program) {
    if (m_program == program) return;
    glUseProgram(program);
    m_program = program;
}

// The GL_ARRAY_BUFFER binding is not part of a vertex array, so m_arrayBuffer stays true across
// this switch.
void GlState::BindVertexArray(GLuint vao) {
    if (m_vao == vao) return;
    glBindVertexArray(vao);
    m_vao = vao;
}

void GlState::BindArrayBuffer(GLuint buffer) {
    if (m_arrayBuffer == buffer) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    m_arrayBuffer = buffer;
}

// Texture 7 on unit 1 while unit 0 is active costs two GL calls, and asking again costs none. The
// active unit stays where the last bind left it, so code that binds textures directly must choose
// its own unit.
void GlState::BindTexture(int unit, GLuint texture) {
    if (m_textures[unit] == texture) return;  // no unit switched for a bind not made
    const auto u = static_cast<GLuint>(unit);
    if (m_activeUnit != u) {
        glActiveTexture(GL_TEXTURE0 + u);
        m_activeUnit = u;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    m_textures[unit] = texture;
}

// The remembered value is an int because -1 differs from both off and on, so either one is sent
// first time.
void GlState::Set(Cap cap, bool on) {
    if (m_caps[cap] == static_cast<int>(on)) return;
    if (on) {
        glEnable(CAPS[cap]);
    } else {
        glDisable(CAPS[cap]);
    }
    m_caps[cap] = on ? 1 : 0;
}

void GlState::BlendFunc(GLenum srcRgb, GLenum dstRgb, GLenum srcAlpha, GLenum dstAlpha) {
    if (m_blend[0] == srcRgb && m_blend[1] == dstRgb && m_blend[2] == srcAlpha && m_blend[3] == dstAlpha) return;
    glBlendFuncSeparate(srcRgb, dstRgb, srcAlpha, dstAlpha);
    m_blend[0] = srcRgb;
    m_blend[1] = dstRgb;
    m_blend[2] = srcAlpha;
    m_blend[3] = dstAlpha;
}

// The mask also governs glClear: a depth clear made while it is off leaves the depth buffer as it
// was.
void GlState::DepthMask(bool on) {
    if (m_depthMask == static_cast<int>(on)) return;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
    m_depthMask = on ? 1 : 0;
}

void GlState::DepthFunc(GLenum func) {
    if (m_depthFunc == func) return;
    glDepthFunc(func);
    m_depthFunc = func;
}

void GlState::CullFace(GLenum face) {
    if (m_cullFace == face) return;
    glCullFace(face);
    m_cullFace = face;
}

void GlState::FrontFace(GLenum face) {
    if (m_frontFace == face) return;
    glFrontFace(face);
    m_frontFace = face;
}

// GL_FRAMEBUFFER sets the target for both drawing and reading. The viewport does not follow it and
// has to be set separately.
void GlState::BindFramebuffer(GLuint framebuffer) {
    if (m_framebuffer == framebuffer) return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    m_framebuffer = framebuffer;
}

void GlState::Viewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    const std::array<GLint, 4> rect{x, y, width, height};
    if (m_viewport == rect) return;
    glViewport(x, y, width, height);
    m_viewport = rect;
}

void GlState::Scissor(GLint x, GLint y, GLsizei width, GLsizei height) {
    const std::array<GLint, 4> rect{x, y, width, height};
    if (m_scissor == rect) return;
    glScissor(x, y, width, height);
    m_scissor = rect;
}

void GlState::ClearColor(float r, float g, float b, float a) {
    const std::array<float, 4> colour{r, g, b, a};
    if (m_clearColor == colour) return;
    glClearColor(r, g, b, a);
    m_clearColor = colour;
}

// Makes no GL call. A field added to the class is covered too, as long as its initial value is one
// that no setter is given.
void GlState::Forget() {
    *this = GlState();
}
