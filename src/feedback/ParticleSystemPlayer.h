// ParticleSystemPlayer: plays, stops or pauses a group of particle systems as one effect.
#pragma once

#include <vector>

#include "platform/core/Component.h"

class ParticleSystem;

class ParticleSystemPlayer : public Component {
public:
    // --- assembly
    /// The systems of the effect, in the order they are driven; null entries are skipped.
    void SetParticleSystems(std::vector<ParticleSystem*> systems) { m_particleSystems = std::move(systems); }
    void AddParticleSystem(ParticleSystem* system) { m_particleSystems.push_back(system); }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return m_particleSystems; }

    // --- playing: each system together with its child systems, in order
    void Play();
    /// Emission ends; particles already alive run out.
    void Stop();
    void Pause();
    /// Some system of the effect is emitting (played and not stopped since).
    bool IsPlaying() const;

private:
    std::vector<ParticleSystem*> m_particleSystems;
};
