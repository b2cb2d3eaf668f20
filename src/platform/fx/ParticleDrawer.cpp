// ParticleDrawer: billboards, ordered far to near per system.
#include "platform/fx/ParticleDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/QuadBatch.h"

namespace {
Texture SoftDisc(int size, bool drawn) {
    Texture t(size, size, TextureFormat::RGBA8, "ParticleDisc");
    t.SetFilter(TextureFilter::Trilinear);
    if (!drawn) return t;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Maps pixel centres to -1..1 across the texture: at size 64, column 0 gives -0.984.
            const float dx = (x + 0.5f) / size * 2.0f - 1.0f, dy = (y + 0.5f) / size * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Solid in the middle, fading over the outer part.
            const float a = std::clamp((1.0f - r) / 0.45f, 0.0f, 1.0f);
            // White everywhere, only alpha varies. It is full up to r = 0.55, half at 0.775 and
            // zero from 1 outwards, so the corners are clear; the smoothstep curve softens both
            // ends of the fade.
            t.SetPixel(x, y, {1.0f, 1.0f, 1.0f, a * a * (3.0f - 2.0f * a)});
        }
    return t;
}
}  // namespace

ParticleDrawer::ParticleDrawer(bool drawsPixels) : m_disc(SoftDisc(64, drawsPixels)) {
    m_systems.reserve(64);
}

void ParticleDrawer::SetTexture(const ParticleSystem& system, const Texture* texture) {
    // Both pointers are stored as given, so a texture must stay alive for as long as its entry
    // stands.
    if (texture)
        m_textures[&system] = texture;
    else
        m_textures.erase(&system);
}

void ParticleDrawer::DrawWorld(Scene& scene, QuadBatch& batch) {
    m_systems.clear();
    const glm::vec3 eye = batch.CameraPosition();
    for (const ParticleSystem* ps : scene.Roster<ParticleSystem>().Members()) {
        if (ps->Particles().empty()) continue;
        // Measured to the system's object, not its particles; within one system the quads go out
        // in stored order.
        m_systems.push_back({ps, glm::distance(eye, ps->GetTransform().Position())});
    }
    std::sort(m_systems.begin(), m_systems.end(), [](const Entry& a, const Entry& b) {
        if (a.distance != b.distance) return a.distance > b.distance;
        // Equal distances fall back to the address, so tied systems keep one order between frames
        // instead of swapping as std::sort pleases.
        return a.system < b.system;
    });
    // One pair of axes serves every quad, so all of them lie parallel to the camera's plane.
    const glm::vec3 right = batch.CameraRight(), up = batch.CameraUp();
    for (const Entry& e : m_systems) {
        const ParticleSystem& ps = *e.system;
        auto found = m_textures.find(&ps);
        const Texture* texture = found != m_textures.end() ? found->second : &m_disc;
        const QuadStyle style{texture, QuadShading::Textured,
                              ps.settings.additive ? BlendMode::Additive : BlendMode::Alpha};
        for (const ParticleSystem::Particle& p : ps.Particles()) {
            const float half = ps.SizeOf(p) * 0.5f;
            // The size curve can bring a particle to zero, which would give a quad without area.
            if (half <= 0.0f) continue;
            const Color color = ps.ColorOf(p);
            // Half extents: a size of 0.2 puts each corner 0.1 along both axes from the centre.
            const glm::vec3 r = right * half, u = up * half;
            const QuadVertex quad[4] = {{p.position - r - u, {0.0f, 0.0f}, color},
                                        {p.position + r - u, {1.0f, 0.0f}, color},
                                        {p.position + r + u, {1.0f, 1.0f}, color},
                                        {p.position - r + u, {0.0f, 1.0f}, color}};
            batch.AddQuad(style, quad);
        }
    }
}
