// Renderer: pass bookkeeping shared by the backends.
#include "platform/render/Renderer.h"

#include <algorithm>

void Renderer::RemovePass(RenderPass& pass) {
    m_passes.erase(std::remove(m_passes.begin(), m_passes.end(), &pass), m_passes.end());
}
