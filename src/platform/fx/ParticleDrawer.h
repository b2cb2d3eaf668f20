// ParticleDrawer: the render pass that draws every live particle as a quad
// facing the camera, with alpha or additive blending as its system asks
// (settings.additive). Particles are soft discs unless their system is given
// a texture of its own.
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/render/RenderPass.h"
#include "platform/render/Texture.h"

class ParticleSystem;

class ParticleDrawer : public RenderPass {
public:
    /// `drawsPixels` false (a run that draws nothing): the soft disc keeps
    /// only its size, blank.
    explicit ParticleDrawer(bool drawsPixels = true);

    /// Draws `system`'s particles with `texture` (nullptr: the soft disc); not owned.
    void SetTexture(const ParticleSystem& system, const Texture* texture);
    /// The soft disc drawn by default.
    const Texture& DefaultTexture() const { return m_disc; }

    void DrawWorld(Scene& scene, QuadBatch& batch) override;

private:
    struct Entry {
        const ParticleSystem* system;
        float distance;  // from the camera, for far-to-near order
    };
    Texture m_disc;
    std::unordered_map<const ParticleSystem*, const Texture*> m_textures;
    std::vector<Entry> m_systems;
};
