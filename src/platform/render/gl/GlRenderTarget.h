// GlRenderTarget: the GPU side of a RenderTarget: a framebuffer with an RGBA8
// colour texture and a 24-bit depth buffer. Its GL objects can be released
// (a lost context) and are made again the next time a camera draws into it;
// the GlResources that made it keeps track of it so that one call releases
// every GPU object at once.
#pragma once

#include "platform/render/RenderTarget.h"
#include "platform/render/gl/GlApi.h"

class GlResources;
class GlState;

class GlRenderTarget : public RenderTargetResource {
public:
    /// Tracked by `owner` (nullptr: by nobody) until either goes.
    GlRenderTarget(GlResources* owner, int width, int height);
    ~GlRenderTarget() override;
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    bool ReadPixels(Texture& out) override;
    /// Binds the framebuffer through `state` (made first if it is not there); false when it is incomplete.
    bool Bind(GlState& state);
    /// Deletes the GL objects; what was drawn is gone until the next Bind draws again.
    void Release();
    /// The owner is going: release, and stop telling it about this target.
    void Orphan();
    const GlResources* Owner() const { return m_owner; }

private:
    void Make();
    /// Binds `framebuffer`, through the owner's GlState when there is one.
    void BindFramebuffer(GLuint framebuffer);

    GlResources* m_owner;
    GLuint m_framebuffer = 0, m_color = 0, m_depth = 0;
    int m_width, m_height;
    bool m_complete = false;
    bool m_drawn = false;
};
