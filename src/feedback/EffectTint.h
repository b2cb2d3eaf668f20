// EffectTint: gives a shared material the colour of the effect that plays, so
// the rendered ball looks its fever (ash grey in smoke, glowing orange in
// fire) while the fever's particle effect plays, and its own colour again
// once the effect stops. Whoever plays or stops the effect need not know.
//
// Checked after every frame's updates; the colour moves to its target over
// a short fade on unscaled time, so it shows at once even while the fire
// holds game time still. Allocates nothing per frame.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Color.h"

class Material;
class ParticleSystemPlayer;

class EffectTint : public Component {
public:
    // --- assembly
    /// The material recoloured (not owned) and its colour while no effect plays.
    void SetMaterial(Material* material, Color restColor);
    /// While `effect` plays, the material takes `tint`; the first playing
    /// effect added wins.
    void AddEffect(const ParticleSystemPlayer* effect, Color tint);
    /// Seconds a change of colour takes (0: at once); a change that comes
    /// mid-fade starts from the colour shown.
    void SetFadeSeconds(float seconds) { m_fadeSeconds = seconds > 0.0f ? seconds : 0.0f; }

    /// The colour the material shows now.
    Color Current() const { return m_current; }

    // --- hooks
    void LateUpdate() override;

private:
    struct Entry {
        const ParticleSystemPlayer* effect;
        Color tint;
    };
    Material* m_material = nullptr;
    Color m_rest = Colors::White;
    Color m_current = Colors::White;
    Color m_from = Colors::White;    // where the running fade started
    Color m_target = Colors::White;  // and where it ends
    float m_progress = 1.0f;         // 0..1 through it
    std::vector<Entry> m_effects;
    float m_fadeSeconds = 0.0f;
};
