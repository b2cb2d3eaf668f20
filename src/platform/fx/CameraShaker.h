// CameraShaker: shakes the camera it sits on by smooth noise, on top of the
// placement that the camera's own movement (the follow) gives it.
//
// Responsibilities:
// - keeps up to kMaxShakes shakes at once; their offsets sum;
// - each LateUpdate adds the summed offset to the camera's local position and
//   rotation, and after the frame is drawn (OnPostRender) takes it off again,
//   so the rest of the game sees the camera's own placement and offsets never
//   pile up: whoever moves the camera writes its base placement as usual;
// - runs on scaled game time: at time scale 0 every shake holds still.
//
// Add it to the camera after the component that moves the camera, so its
// LateUpdate comes after that one's. Shaking allocates nothing.
#pragma once

#include <algorithm>
#include <array>
#include <limits>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

/// The settings of one shake.
struct CameraShakePreset {
    float magnitude = 1.0f;              // strength, multiplies both influences, >= 0
    float roughness = 1.0f;              // how fast the noise moves: higher is jerkier, >= 0
    float fadeInTime = 0.0f;             // seconds to reach full strength, >= 0
    float fadeOutTime = 1.0f;            // seconds from full strength to rest, >= 0
    glm::vec3 positionInfluence{0.15f};  // scene units per unit of magnitude, per axis
    glm::vec3 rotationInfluence{1.0f};   // degrees per unit of magnitude, about x, y, z

    /// A short heavy blast: magnitude 1.25, roughness 10, no fade-in, 1.5 s
    /// fade-out, 0.25 units on each axis, 4 degrees about x and 1 about y and z.
    static CameraShakePreset Explosion();
};

class CameraShaker : public Component {
public:
    static constexpr int kMaxShakes = 16;

    // --- shaking
    /// Starts one shake that fades in, then straight away fades out. When
    /// kMaxShakes are already running, the weakest one makes room.
    void ShakeOnce(const CameraShakePreset& preset);
    void ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
    /// Ends every shake and puts the camera back on its base placement at once.
    void StopAll();
    int ActiveShakeCount() const { return m_count; }
    /// Caps every shake's roughness (>= 0; unlimited by default): a whole
    /// picture jolted faster than about three times a second flashes.
    void SetMaxRoughness(float roughness) { m_maxRoughness = std::max(0.0f, roughness); }
    float MaxRoughness() const { return m_maxRoughness; }

    /// The offset added in the last LateUpdate (zero when nothing shook):
    /// position in local units, rotation in Euler degrees.
    glm::vec3 PositionOffset() const { return m_positionOffset; }
    glm::vec3 RotationOffset() const { return m_rotationOffset; }

    // --- hooks
    void Awake() override;
    void LateUpdate() override;
    void OnPostRender() override;
    void OnDisable() override;

private:
    struct Shake {
        CameraShakePreset preset;
        float fade = 0.0f;  // 0..1, current strength
        bool fadingIn = false;
        float tick = 0.0f;     // position along the noise, grows with roughness
        glm::vec3 seed{0.0f};  // where this shake's three noise channels start
    };

    void Advance(Shake& shake, float deltaTime) const;
    void RemoveAt(int index);
    /// Puts the camera back on its base, unless someone moved it since we shook it.
    void TakeOffsetOff();

    std::array<Shake, kMaxShakes> m_shakes{};
    int m_count = 0;
    float m_maxRoughness = std::numeric_limits<float>::infinity();

    glm::vec3 m_positionOffset{0.0f};
    glm::vec3 m_rotationOffset{0.0f};
    bool m_applied = false;  // the camera carries an offset right now
    glm::vec3 m_basePosition{0.0f};
    glm::quat m_baseRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_shakenPosition{0.0f};
    glm::quat m_shakenRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
