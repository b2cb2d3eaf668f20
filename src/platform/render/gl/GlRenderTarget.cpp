// GlRenderTarget: making, binding, reading and releasing the framebuffer.
#include "platform/render/gl/GlRenderTarget.h"

#include "platform/render/Texture.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/gl/GlState.h"

// Owns a framebuffer with its colour texture and depth buffer, made in the constructor and again
// by Bind after a Release. With an owner, the target registers itself there, and its later
// framebuffer binds can go through the owner's GlState; creation and deletion use plain GL calls,
// so that state is told to forget afterwards. ReadPixels has something to give once Bind has run
// on a complete framebuffer.
GlRenderTarget::GlRenderTarget(GlResources* owner, int width, int height)
    : m_owner(owner), m_width(width), m_height(height) {
    if (m_owner) m_owner->Track(*this);
    Make();
}

GlRenderTarget::~GlRenderTarget() {
    if (m_owner) m_owner->Untrack(*this);
    Release();
}

void GlRenderTarget::Make() {
    glGenTextures(1, &m_color);
    glActiveTexture(GL_TEXTURE0);  // as uploads do (GlResources)
    glBindTexture(GL_TEXTURE_2D, m_color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenRenderbuffers(1, &m_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, m_width, m_height);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    m_complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (m_owner) m_owner->State().Forget();  // the texture binding changed
}

void GlRenderTarget::Release() {
    if (m_framebuffer) glDeleteFramebuffers(1, &m_framebuffer);
    if (m_depth) glDeleteRenderbuffers(1, &m_depth);
    if (m_color) glDeleteTextures(1, &m_color);
    // A deleted name that was bound leaves 0 bound, and may be handed out again.
    if (m_owner && (m_framebuffer || m_color)) m_owner->State().Forget();
    // Zeroed after the test above, which needs the old names; zero also tells Bind to make them
    // again.
    m_framebuffer = m_depth = m_color = 0;
    m_complete = m_drawn = false;
}

void GlRenderTarget::Orphan() {
    // Release comes first: it still needs the owner to reset its GlState.
    Release();
    m_owner = nullptr;
}

bool GlRenderTarget::ReadPixels(Texture& out) {
    // Fresh storage has no defined content, so nothing is read before a Bind.
    if (!m_complete || !m_drawn) return false;
    BindFramebuffer(m_framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, out.MutablePixels().data());
    BindFramebuffer(0);
    return true;
}

bool GlRenderTarget::Bind(GlState& state) {
    if (!m_framebuffer) Make();
    // Make ends with framebuffer 0 bound, so this bind has to follow it.
    state.BindFramebuffer(m_framebuffer);
    m_drawn = true;
    return m_complete;
}

void GlRenderTarget::BindFramebuffer(GLuint framebuffer) {
    if (m_owner) {
        m_owner->State().BindFramebuffer(framebuffer);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    }
}
