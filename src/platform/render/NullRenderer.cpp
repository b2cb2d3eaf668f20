// NullRenderer: nothing is drawn; the passes' overlays are still taken.
#include "platform/render/NullRenderer.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/QuadBatch.h"
#include "platform/render/RenderPass.h"
#include "platform/render/Texture.h"

namespace {
class DiscardBatch : public QuadBatch {
public:
    explicit DiscardBatch(glm::ivec2 size) { m_pixelSize = size; }
    void AddQuad(const QuadStyle&, const QuadVertex (&)[4]) override {}
};
}  // namespace

void NullRenderer::Render(Scene& scene) {
    // No picture, so nothing is laid out: the canvas pass would load the
    // fonts' atlases and icons only to throw its quads away.
    m_stats = {};
    const Screen& screen = scene.GetEngine().screen;
    m_size = {screen.Width(), screen.Height()};
}

void NullRenderer::RenderOverlay(Scene& scene) {
    const Screen& screen = scene.GetEngine().screen;
    DiscardBatch batch({screen.Width(), screen.Height()});
    for (RenderPass* pass : m_passes) pass->DrawOverlay(scene, batch);
    if (m_capture) {
        ReadScreen(*m_capture);
        m_capture = nullptr;
    }
}

bool NullRenderer::ReadScreen(Texture& out) {
    if (out.Width() != m_size.x || out.Height() != m_size.y || out.Format() != TextureFormat::RGBA8)
        out = Texture(m_size.x, m_size.y, TextureFormat::RGBA8, out.Name());
    std::fill(out.MutablePixels().begin(), out.MutablePixels().end(), 0);
    out.MarkChanged();
    return false;
}
