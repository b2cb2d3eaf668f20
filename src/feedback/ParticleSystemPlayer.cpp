// ParticleSystemPlayer: plays, stops or pauses a group of particle systems as one effect.
#include "feedback/ParticleSystemPlayer.h"

#include "platform/fx/ParticleSystem.h"

// --- playing (ParticleSystem drives its own child systems)

void ParticleSystemPlayer::Play() {
    for (ParticleSystem* system : m_particleSystems)
        if (system) system->Play();
}

void ParticleSystemPlayer::Stop() {
    for (ParticleSystem* system : m_particleSystems)
        if (system) system->Stop();
}

bool ParticleSystemPlayer::IsPlaying() const {
    for (const ParticleSystem* system : m_particleSystems)
        if (system && system->IsPlaying()) return true;
    return false;
}

void ParticleSystemPlayer::Pause() {
    for (ParticleSystem* system : m_particleSystems)
        if (system) system->Pause();
}
