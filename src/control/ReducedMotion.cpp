// ReducedMotion: the "calm" preference and the settings it changes.
#include "control/ReducedMotion.h"

#include <algorithm>
#include <cmath>

#include "control/FovModifier.h"
#include "control/LevelController.h"
#include "platform/core/Engine.h"
#include "platform/fx/CameraShaker.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Material.h"

// Each setter keeps a pointer to one effect and, for the view and the confetti, a copy of its full
// value read at that moment, so the effect must already hold its full settings when it is handed
// over. Start and SetEnabled both end in Apply. It works out the calmed values from those copies
// and not from the current ones, so switching back and forth never shrinks a value twice.
void ReducedMotion::SetFovModifier(FovModifier* fov, float calmShare) {
    m_fov = fov;
    m_fovCalmShare = std::clamp(calmShare, 0.0f, 1.0f);
    if (fov) m_fullMaxFov = fov->MaxFov();
}

void ReducedMotion::SetLevelController(LevelController* level, float seconds) {
    m_level = level;
    m_tiltEaseSeconds = std::max(0.0f, seconds);
}

void ReducedMotion::SetConfetti(ParticleSystem* confetti, float calmShare) {
    m_confetti = confetti;
    m_confettiCalmShare = std::clamp(calmShare, 0.0f, 1.0f);
    m_fullBursts.clear();
    if (confetti)
        for (const ParticleSystem::Burst& b : confetti->settings.bursts) m_fullBursts.push_back(b.count);
}

void ReducedMotion::SetDeathBlocks(Material* material, const Texture* full, const Texture* calm) {
    m_deathBlocks = material;
    m_fullStripes = full;
    m_calmStripes = calm;
}

bool ReducedMotion::Enabled() const {
    const Prefs& prefs = GetEngine().prefs;
    // Once a value is stored the system's wish no longer counts, and a stored value other than 1
    // means off.
    if (!prefs.HasKey(CALM)) return m_systemPrefers;
    return prefs.GetInt(CALM, 0) == 1;
}

void ReducedMotion::SetEnabled(bool enabled) {
    GetEngine().prefs.SetInt(CALM, enabled ? 1 : 0);
    Apply(enabled);
}

void ReducedMotion::Start() { Apply(Enabled()); }

void ReducedMotion::Apply(bool calm) {
    if (m_shaker) {
        if (calm) m_shaker->StopAll();
        m_shaker->SetEnabled(!calm);  // a disabled shaker moves nothing
    }
    if (m_fov) {
        const float min = m_fov->MinFov();
        // With a view of 60 to 80 degrees and a share of 0.25, calm allows 60 + 20 * 0.25 = 65.
        m_fov->SetMaxFov(calm ? min + (m_fullMaxFov - min) * m_fovCalmShare : m_fullMaxFov);
    }
    if (m_level) m_level->SetTiltEaseSeconds(calm ? m_tiltEaseSeconds : 0.0f);
    if (m_confetti) {
        std::vector<ParticleSystem::Burst>& bursts = m_confetti->settings.bursts;
        // Counts are matched by index. At a share of 0.1 a burst of 30 becomes 3, while one of 4
        // rounds to 0 and is raised to 1.
        for (std::size_t i = 0; i < bursts.size() && i < m_fullBursts.size(); ++i)
            bursts[i].count = calm ? std::max(1, static_cast<int>(std::lround(m_fullBursts[i] * m_confettiCalmShare)))
                                   : m_fullBursts[i];
    }
    if (m_deathBlocks && m_fullStripes && m_calmStripes)
        m_deathBlocks->SetMainTexture(calm ? m_calmStripes : m_fullStripes);
}
