// CameraShaker: smooth-noise shakes summed on top of the camera's own placement.
#include "platform/fx/CameraShaker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace {

// A gradient in [-1, 1] for each whole number along the noise, from a hash.
float Gradient(int cell) {
    // Unsigned arithmetic wraps by definition, so negative cells and overflowing products still
    // hash predictably, and a given cell gets the same gradient each time.
    std::uint32_t h = static_cast<std::uint32_t>(cell) * 0x27d4eb2dU;
    h ^= h >> 15;
    h *= 0x85ebca6bU;
    h ^= h >> 13;
    // The low 16 bits span 0 to 65535; dividing by 32767.5 gives 0 to 2, and subtracting 1 centres
    // that on zero.
    return static_cast<float>(h & 0xffffU) / 32767.5f - 1.0f;
}

// One-dimensional gradient noise: smooth, zero at whole numbers, within [-1, 1].
float SmoothNoise(float x) {
    // floor, unlike a plain cast, rounds down for negative x too, which keeps f in 0..1.
    const float cell = std::floor(x);
    const float f = x - cell;
    const int i = static_cast<int>(cell);
    const float a = Gradient(i) * f;
    // Measured back from the right-hand cell, so b is zero at f = 1. With gradients 1 and -1 at f
    // = 0.5, a and b are both 0.5 and the result is 1, the top of the range.
    const float b = Gradient(i + 1) * (f - 1.0f);
    const float s = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);  // quintic ease
    return 2.0f * (a + (b - a) * s);                               // the raw noise stays within +-0.5
}

}  // namespace

CameraShakePreset CameraShakePreset::Explosion() {
    CameraShakePreset p;
    p.magnitude = 1.25f;
    p.roughness = 10.0f;
    p.fadeInTime = 0.0f;
    p.fadeOutTime = 1.5f;
    p.positionInfluence = glm::vec3(0.25f);
    p.rotationInfluence = glm::vec3(4.0f, 1.0f, 1.0f);
    return p;
}

// --- shaking

void CameraShaker::ShakeOnce(const CameraShakePreset& preset) {
    Shake shake;
    shake.preset = preset;
    shake.preset.magnitude = std::max(0.0f, preset.magnitude);
    shake.preset.roughness = std::max(0.0f, preset.roughness);
    shake.preset.fadeInTime = std::max(0.0f, preset.fadeInTime);
    shake.preset.fadeOutTime = std::max(0.0f, preset.fadeOutTime);
    // Without a fade-in the shake starts at full strength, and Advance never divides by a zero
    // fadeInTime.
    shake.fadingIn = shake.preset.fadeInTime > 0.0f;
    shake.fade = shake.fadingIn ? 0.0f : 1.0f;
    // Each shake starts at its own place along the noise, so two shakes at
    // once do not move in step.
    Random& random = GetEngine().random;
    shake.seed = glm::vec3(random.Range(0, 4096), random.Range(0, 4096), random.Range(0, 4096)) + 0.5f;

    if (m_count < kMaxShakes) {
        m_shakes[m_count++] = shake;
        return;
    }
    // The list is full: the shake with the smallest magnitude times fade gives up its slot.
    // Magnitude 2 at fade 0.25 counts 0.5 and goes before magnitude 1 at full fade.
    int weakest = 0;
    for (int i = 1; i < m_count; ++i) {
        const Shake& s = m_shakes[i];
        const Shake& w = m_shakes[weakest];
        if (s.preset.magnitude * s.fade < w.preset.magnitude * w.fade) weakest = i;
    }
    m_shakes[weakest] = shake;
}

void CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
    CameraShakePreset preset;
    preset.magnitude = magnitude;
    preset.roughness = roughness;
    preset.fadeInTime = fadeInTime;
    preset.fadeOutTime = fadeOutTime;
    ShakeOnce(preset);
}

void CameraShaker::StopAll() {
    m_count = 0;
    m_positionOffset = glm::vec3(0.0f);
    m_rotationOffset = glm::vec3(0.0f);
    TakeOffsetOff();
}

void CameraShaker::Advance(Shake& shake, float deltaTime) const {
    // The tick is accumulated step by step, so a cap changed mid-shake alters only the speed from
    // here on and the noise does not jump.
    shake.tick += deltaTime * std::min(shake.preset.roughness, m_maxRoughness);
    if (shake.fadingIn) {
        shake.fade += deltaTime / shake.preset.fadeInTime;
        if (shake.fade >= 1.0f) {
            shake.fade = 1.0f;
            shake.fadingIn = false;
        }
    } else if (shake.preset.fadeOutTime > 0.0f) {
        // May drop below zero; LateUpdate removes the shake when it does. With a fadeOutTime of
        // 1.5, a 0.15 s frame takes off 0.1.
        shake.fade -= deltaTime / shake.preset.fadeOutTime;
    } else {
        shake.fade = 0.0f;
    }
}

void CameraShaker::RemoveAt(int index) {
    // The last shake fills the gap, so order is not kept and the caller must look at this index
    // again.
    m_shakes[index] = m_shakes[m_count - 1];
    --m_count;
}

// --- hooks

void CameraShaker::Awake() {
    m_count = 0;
    m_applied = false;
}

void CameraShaker::LateUpdate() {
    // Comes before anything reads the transform: an offset still applied would otherwise be taken
    // for the base and pile up.
    TakeOffsetOff();
    m_positionOffset = glm::vec3(0.0f);
    m_rotationOffset = glm::vec3(0.0f);
    if (m_count == 0) return;

    const float deltaTime = GetEngine().clock.DeltaTime();
    glm::vec3 position(0.0f);
    glm::vec3 rotation(0.0f);
    for (int i = 0; i < m_count;) {
        Shake& shake = m_shakes[i];
        Advance(shake, deltaTime);
        if (shake.fade <= 0.0f) {
            RemoveAt(i);
            continue;
        }
        const glm::vec3 at = shake.seed + shake.tick;
        const glm::vec3 noise(SmoothNoise(at.x), SmoothNoise(at.y), SmoothNoise(at.z));
        const glm::vec3 amount = noise * (shake.preset.magnitude * shake.fade);
        position += amount * shake.preset.positionInfluence;
        rotation += amount * shake.preset.rotationInfluence;
        ++i;
    }
    // The last shakes may have ended in the loop; the camera then stays on its base with nothing
    // to take off.
    if (m_count == 0) return;

    Transform& t = GetTransform();
    m_basePosition = t.LocalPosition();
    m_baseRotation = t.LocalRotation();
    t.SetLocalPosition(m_basePosition + position);
    // Multiplying on the right turns the camera about its own axes, whereas the position offset is
    // added along the parent's axes.
    t.SetLocalRotation(m_baseRotation * Transform::FromEuler(rotation));
    // Read back from the transform because TakeOffsetOff compares exactly, so these must be the
    // values as stored.
    m_shakenPosition = t.LocalPosition();
    m_shakenRotation = t.LocalRotation();
    m_positionOffset = position;
    m_rotationOffset = rotation;
    m_applied = true;
}

void CameraShaker::OnPostRender() {
    TakeOffsetOff();
}

void CameraShaker::OnDisable() {
    TakeOffsetOff();
}

void CameraShaker::TakeOffsetOff() {
    // Several hooks call this, so a repeated call must do nothing.
    if (!m_applied) return;
    m_applied = false;
    Transform& t = GetTransform();
    // A placement written since the shake is the camera's new base: keep it.
    if (t.LocalPosition() == m_shakenPosition) t.SetLocalPosition(m_basePosition);
    // Tested apart from the position: if only the position was rewritten, the rotation still
    // returns to its base.
    if (t.LocalRotation() == m_shakenRotation) t.SetLocalRotation(m_baseRotation);
}
