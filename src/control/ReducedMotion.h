// ReducedMotion: the player's reduced-motion switch and what it calms. With
// it on there is no camera shake, the fire widens the view only a little, the
// win throws fewer confetti, the level's tilt eases towards the drag instead
// of following it at once, and the death blocks' stripes are soft enough that
// racing past them does not flicker.
//
// The switch is kept in the engine's prefs under "calm" (1 on, 0 off) and read
// afresh on every use; with no stored value it follows the system's wish (a
// browser's prefers-reduced-motion). Everything calmed is set by the
// composition root and may be left out.
#pragma once

#include <vector>

#include "platform/core/Component.h"

class CameraShaker;
class FovModifier;
class LevelController;
class Material;
class ParticleSystem;
class Texture;

class ReducedMotion : public Component {
public:
    /// Preference key: 1 reduced motion on, 0 off; missing: the system's wish.
    static constexpr const char* CALM = "calm";

    // --- assembly (before the scene starts); nothing is owned
    /// The default while no choice is stored.
    void SetSystemPrefersReducedMotion(bool prefers) { m_systemPrefers = prefers; }
    void SetCameraShaker(CameraShaker* shaker) { m_shaker = shaker; }
    /// With reduced motion the fire widens the view by `calmShare` (0..1) of its full widening.
    void SetFovModifier(FovModifier* fov, float calmShare);
    /// With reduced motion the tilt eases over about `seconds` (> 0).
    void SetLevelController(LevelController* level, float seconds);
    /// With reduced motion each burst of `confetti` throws `calmShare` (0..1) of its particles, at least one.
    void SetConfetti(ParticleSystem* confetti, float calmShare);
    /// The death blocks' material shows `calm` stripes with reduced motion, `full` ones without.
    void SetDeathBlocks(Material* material, const Texture* full, const Texture* calm);

    // --- the switch (not cached; writing does not save the prefs)
    bool Enabled() const;
    /// Stores the choice and applies it at once.
    void SetEnabled(bool enabled);

    // --- hooks
    /// Applies the stored choice before the first frame.
    void Start() override;

private:
    void Apply(bool calm);

    bool m_systemPrefers = false;
    CameraShaker* m_shaker = nullptr;
    FovModifier* m_fov = nullptr;
    float m_fullMaxFov = 0.0f;  // degrees, the widest view without reduced motion
    float m_fovCalmShare = 1.0f;
    LevelController* m_level = nullptr;
    float m_tiltEaseSeconds = 0.0f;
    ParticleSystem* m_confetti = nullptr;
    std::vector<int> m_fullBursts;  // particles of each confetti burst without reduced motion
    float m_confettiCalmShare = 1.0f;
    Material* m_deathBlocks = nullptr;
    const Texture* m_fullStripes = nullptr;
    const Texture* m_calmStripes = nullptr;
};
