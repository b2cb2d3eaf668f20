// EffectTint: the material's colour following the playing effect.
#include "feedback/EffectTint.h"

#include <algorithm>

#include "feedback/ParticleSystemPlayer.h"
#include "platform/core/Engine.h"
#include "platform/render/Material.h"

// Fades a material between a rest colour and the tint of the first playing effect. LateUpdate
// polls the effects and restarts the fade from the shown colour when the target changes. Setting a
// material cancels any running fade.
void EffectTint::SetMaterial(Material* material, Color restColor) {
    m_material = material;
    m_rest = restColor;
    m_current = m_from = m_target = restColor;
    m_progress = 1.0f;
    if (m_material) m_material->SetMainColor(m_current);
}

void EffectTint::AddEffect(const ParticleSystemPlayer* effect, Color tint) {
    if (effect) m_effects.push_back({effect, tint});
}

void EffectTint::LateUpdate() {
    if (!m_material) return;
    Color target = m_rest;
    for (const Entry& e : m_effects)
        if (e.effect->IsPlaying()) {
            target = e.tint;
            break;
        }
    // Compared with the target, not the shown colour, or every frame of a fade would restart it.
    if (target != m_target) {
        m_from = m_current;
        m_target = target;
        m_progress = 0.0f;
    }
    if (m_progress >= 1.0f) return;
    // With a 0.2 second fade, a 0.05 second frame adds 0.25.
    m_progress = m_fadeSeconds > 0.0f
                     ? std::min(1.0f, m_progress + GetEngine().clock.UnscaledDeltaTime() / m_fadeSeconds)
                     : 1.0f;
    m_current = m_progress >= 1.0f ? m_target : m_from + (m_target - m_from) * m_progress;
    m_material->SetMainColor(m_current);
}
