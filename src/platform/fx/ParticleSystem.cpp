// ParticleSystem: emission, motion and ageing of CPU particles.
#include "platform/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

namespace {
constexpr float MIN_DURATION = 1e-3f;  // seconds; keeps a cycle from being empty

/// Visits every ParticleSystem on `object` and below it.
template <typename Action>
void Visit(GameObject& object, Action& action) {
    for (const auto& c : object.Components())
        if (auto* system = dynamic_cast<ParticleSystem*>(c.get())) action(*system);
    for (Transform* child : object.GetTransform().Children()) Visit(child->GetGameObject(), action);
}
}  // namespace

// --- control

template <typename Action>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Action action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    // Every system on this object and below, this one included.
    Visit(GetGameObject(), action);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        if (s.m_paused) {
            s.m_paused = false;
            return;
        }
        if (s.m_playing) return;
        if (static_cast<int>(s.m_particles.capacity()) < s.settings.maxParticles)
            s.m_particles.reserve(static_cast<std::size_t>(std::max(s.settings.maxParticles, 0)));
        s.m_playing = true;
        s.m_time = 0.0f;
        s.m_emitDebt = 0.0f;
        s.SetUpdating(true);
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        s.m_playing = false;
        s.m_paused = false;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        if (s.IsAlive()) s.m_paused = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.m_particles.clear(); });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
    if (!m_particles.empty()) SetUpdating(true);
}

bool ParticleSystem::IsAlive() const {
    return m_playing || !m_particles.empty();
}

// --- drawing

Color ParticleSystem::ColorOf(const Particle& p) const {
    const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return settings.startColor + (settings.endColor - settings.startColor) * life;
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.size * settings.sizeOverLife.Evaluate(life);
}

// --- simulation

void ParticleSystem::Awake() {
    // A renderer that draws nothing (headless) never asks where particles are.
    const Renderer* renderer = GetEngine().Get<Renderer>();
    m_unseen = renderer && renderer->IsNull();
    m_particles.reserve(static_cast<std::size_t>(std::max(settings.maxParticles, 0)));
    if (settings.playOnAwake) Play(false);
    SetUpdating(IsAlive());
}

void ParticleSystem::Update() {
    Simulate(GetEngine().clock.DeltaTime());
    // Nothing left to show or emit: out of the frame until Play or Emit.
    if (!IsAlive()) SetUpdating(false);
}

void ParticleSystem::Simulate(float seconds) {
    if (m_paused || !(seconds > 0.0f)) return;

    // Live particles age, fall and move; those past their life go. Unseen
    // ones only age: where they are is never asked.
    if (m_unseen) {
        for (Particle& p : m_particles) p.age += seconds;
    } else {
        for (Particle& p : m_particles) {
            p.age += seconds;
            p.velocity += settings.gravity * seconds;
            p.position += p.velocity * seconds;
        }
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    // Emission, cycle by cycle: a long frame may cross the end of one.
    const float duration = std::max(settings.duration, MIN_DURATION);
    float left = seconds;
    while (m_playing && left > 0.0f) {
        const float slice = std::min(left, duration - m_time);
        EmitOver(m_time, m_time + slice, slice);
        m_time += slice;
        left -= slice;
        if (m_time >= duration) {
            m_time = 0.0f;
            if (!settings.looping) m_playing = false;
        }
    }
}

void ParticleSystem::EmitOver(float from, float to, float seconds) {
    for (const Burst& b : settings.bursts)
        if (b.time >= from && b.time < to) Emit(b.count);
    m_emitDebt += std::max(settings.emissionRate, 0.0f) * seconds;
    const int due = static_cast<int>(m_emitDebt);
    m_emitDebt -= static_cast<float>(due);
    Emit(due);
}

void ParticleSystem::Spawn() {
    if (static_cast<int>(m_particles.size()) >= settings.maxParticles) return;
    Random& random = GetEngine().random;

    // Every draw first, in one order whether the particle is seen or not, so
    // the shared generator moves on the same for the game's later draws.
    const float spread = glm::radians(std::clamp(settings.spreadDegrees, 0.0f, 180.0f));
    const float cosTheta = random.Range(std::cos(spread), 1.0f);
    const float phi = random.Range(0.0f, glm::two_pi<float>());
    float z = 0.0f, a = 0.0f, depth = 0.0f;
    if (settings.shapeRadius > 0.0f) {
        z = random.Range(-1.0f, 1.0f);
        a = random.Range(0.0f, glm::two_pi<float>());
        depth = random.Value();
    }
    const float speed = random.Range(settings.speedMin, settings.speedMax);

    Particle p;
    p.age = 0.0f;
    p.lifetime = std::max(random.Range(settings.lifetimeMin, settings.lifetimeMax), 1e-3f);
    p.size = random.Range(settings.sizeMin, settings.sizeMax);
    if (m_unseen) {
        p.position = glm::vec3(0.0f);
        p.velocity = glm::vec3(0.0f);
        m_particles.push_back(p);
        return;
    }
    const Transform& t = GetTransform();

    // A direction within the cone: uniform over the spherical cap around the emit direction.
    glm::vec3 axis = t.Rotation() * settings.direction;
    axis = glm::length(axis) > 0.0f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const glm::vec3 helper = std::abs(axis.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(axis, helper));
    const glm::vec3 v = glm::cross(axis, u);
    const glm::vec3 dir = axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;

    glm::vec3 start = t.Position();
    if (settings.shapeRadius > 0.0f) {
        // A point within the ball of shapeRadius, uniform by volume.
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const float reach = settings.shapeRadius * std::cbrt(depth);
        start += glm::vec3(r * std::cos(a), r * std::sin(a), z) * reach;
    }
    p.position = start;
    p.velocity = dir * speed;
    m_particles.push_back(p);
}

// --- the scene's roster of ParticleSystems, joined while enabled

void ParticleSystem::OnEnable() {
    if (!m_roster.roster) m_roster.roster = &GetScene().Roster<ParticleSystem>();
    m_roster.roster->Join(*this, m_roster.slot);
}

void ParticleSystem::OnDisable() {
    if (m_roster.roster) m_roster.roster->Leave(m_roster.slot);
}
