// ParticleSystem: particles simulated on the CPU in world space (the fever
// trails, block debris, confetti). Child systems play, stop and pause with
// their parent.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Curve.h"
#include "platform/render/Color.h"

class ParticleSystem : public Component {
public:
    struct Burst {
        float time = 0.0f;  // seconds after Play
        int count = 0;
    };
    /// What the designers tune; every value in world units and seconds.
    struct Settings {
        float duration = 1.0f;        // seconds of one emission cycle, > 0
        bool looping = true;
        float emissionRate = 10.0f;   // particles per second while emitting
        std::vector<Burst> bursts;
        float lifetimeMin = 1.0f, lifetimeMax = 1.0f;
        float speedMin = 1.0f, speedMax = 1.0f;
        float sizeMin = 0.2f, sizeMax = 0.2f;
        float spreadDegrees = 180.0f;  // cone half-angle around the emit direction
        glm::vec3 direction{0, 1, 0};  // emit direction, in the object's space
        float shapeRadius = 0.0f;      // particles start within this radius
        glm::vec3 gravity{0.0f};       // units per second squared
        Curve sizeOverLife = Curve::Constant(1.0f);   // factor, over 0..1 of the life
        Color startColor = Colors::White;
        Color endColor = Colors::White;               // blended by the life fraction
        bool additive = false;         // drawing: additive blending, else alpha
        int maxParticles = 256;
        bool playOnAwake = false;
    };
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size;  // start size
    };

    Settings settings;

    void Play();
    /// Emission ends; live particles run out.
    void Stop();
    /// Freezes emission and particles until Play.
    void Pause();
    /// Removes every live particle.
    void Clear();
    void Emit(int count);
    bool IsPlaying() const { return m_playing; }
    bool IsPaused() const { return m_paused; }
    /// Playing, or still showing particles.
    bool IsAlive() const;

    const std::vector<Particle>& Particles() const { return m_particles; }
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    void Awake() override;
    void Update() override;

private:
    std::vector<Particle> m_particles;
    bool m_playing = false;
    bool m_paused = false;
    float m_time = 0.0f;
    float m_emitDebt = 0.0f;
    std::size_t m_nextBurst = 0;
};
