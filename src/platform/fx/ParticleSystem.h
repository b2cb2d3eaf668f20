// ParticleSystem: particles simulated on the CPU in world space (the fever
// trails, block debris, confetti). Particles start at the object's world
// position and then go their own way; moving the object moves only where the
// next ones start. Child systems (ParticleSystem components on descendant
// objects) play, stop, pause and clear with their parent.
//
// Runs on scaled game time in Update: at time scale 0 everything holds still.
// A system that neither plays nor shows particles steps out of the frame's
// Update walk until Play or Emit, so the many idle ones cost nothing.
// Draws from the engine's shared Random, the same draws whether anything is
// drawn or not. Under a renderer that draws nothing (headless) the particles
// keep only what decides how many there are and how long they live (age,
// lifetime, size): their position and velocity stay zero. Simulating
// allocates nothing: room for settings.maxParticles is made at creation (and
// again on Play if the setting grew).
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentRoster.h"
#include "platform/core/Curve.h"
#include "platform/render/Color.h"

class ParticleSystem : public Component {
public:
    struct Burst {
        float time = 0.0f;  // seconds after the start of each cycle, 0 <= time < duration
        int count = 0;
    };
    /// What the designers tune; every value in world units and seconds.
    struct Settings {
        float duration = 1.0f;       // seconds of one emission cycle, > 0
        bool looping = true;         // else emission ends after one cycle
        float emissionRate = 10.0f;  // particles per second while emitting
        std::vector<Burst> bursts;
        float lifetimeMin = 1.0f, lifetimeMax = 1.0f;
        float speedMin = 1.0f, speedMax = 1.0f;
        float sizeMin = 0.2f, sizeMax = 0.2f;
        float spreadDegrees = 180.0f;                // cone half-angle around the emit direction, 0..180
        glm::vec3 direction{0, 1, 0};                // emit direction, in the object's space
        float shapeRadius = 0.0f;                    // particles start within this radius
        glm::vec3 gravity{0.0f};                     // units per second squared
        Curve sizeOverLife = Curve::Constant(1.0f);  // factor, over 0..1 of the life
        Color startColor = Colors::White;
        Color endColor = Colors::White;  // blended by the life fraction
        bool additive = false;           // drawing: additive blending, else alpha
        int maxParticles = 256;
        bool playOnAwake = false;
    };
    struct Particle {
        glm::vec3 position;  // world (zero when unseen)
        glm::vec3 velocity;  // world units per second (zero when unseen)
        float age;           // seconds
        float lifetime;      // seconds, > 0
        float size;          // start size
    };

    Settings settings;

    // --- control (each also reaches the child systems unless told otherwise)
    /// Starts emitting from the beginning of a cycle; a paused system resumes instead.
    void Play(bool withChildren = true);
    /// Emission ends; live particles run out.
    void Stop(bool withChildren = true);
    /// Freezes emission and particles until Play.
    void Pause(bool withChildren = true);
    /// Removes every live particle.
    void Clear(bool withChildren = true);
    /// Emits `count` particles at once (up to the room left), playing or not.
    void Emit(int count);

    bool IsPlaying() const { return m_playing; }
    bool IsPaused() const { return m_paused; }
    /// Playing, or still showing particles.
    bool IsAlive() const;

    // --- drawing
    const std::vector<Particle>& Particles() const { return m_particles; }
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    /// Advances the simulation by `seconds` (Update does this with the frame's delta).
    void Simulate(float seconds);

    // --- hooks
    void Awake() override;
    void Update() override;
    /// While enabled it is in the scene's roster of particle systems, where the drawer finds it.
    void OnEnable() override;
    void OnDisable() override;

private:
    RosterPlace<ParticleSystem> m_roster;  // while enabled
    template <typename Action>
    void ForSelfAndChildren(bool withChildren, Action action);
    void EmitOver(float from, float to, float seconds);
    void Spawn();

    std::vector<Particle> m_particles;
    bool m_playing = false;
    bool m_paused = false;
    float m_time = 0.0f;      // seconds into the current cycle
    float m_emitDebt = 0.0f;  // fraction of a particle owed by the rate
    bool m_unseen = false;    // nothing draws: no positions kept (set at creation)
};
