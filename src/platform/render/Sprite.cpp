// Sprite: rectangle bookkeeping.
#include "platform/render/Sprite.h"

#include "platform/render/Texture.h"

// With a null texture the rectangle stays all zero until SetRect.
Sprite::Sprite(const Texture* texture, std::string name) : m_texture(texture), m_name(std::move(name)) {
    if (texture)
        m_rect = {0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
}

glm::vec4 Sprite::UvRect() const {
    // Avoids dividing by zero.
    if (!m_texture || m_texture->Width() == 0 || m_texture->Height() == 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(m_texture->Width());
    const float h = static_cast<float>(m_texture->Height());
    // z and w are sizes, so the far corner needs the sum: {32, 0, 32, 64} in a 128x64 texture
    // gives {0.25, 0, 0.5, 1}.
    return {m_rect.x / w, m_rect.y / h, (m_rect.x + m_rect.z) / w, (m_rect.y + m_rect.w) / h};
}
