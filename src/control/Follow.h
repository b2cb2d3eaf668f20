// Follow: keeps the camera's object at a fixed offset from its target, after every other update of the frame.
//
// Following only translates; the rotation is never touched. Rigid following
// jumps to target + offset each frame; smoothed following eases towards it
// with a critically damped spring. While isFollowing is false the object
// stays where it is.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

class Transform;

class Follow : public Component {
public:
    bool isFollowing = false;  // following is on; switched by the game states

    // --- assembly (before the scene starts)
    void SetBallToFollow(Transform* ball) { m_ballToFollow = ball; }
    void SetDistance(glm::vec3 distance) { m_distance = distance; }

    // --- following
    /// Rigid following of the default target, jumping to it at once.
    void FollowBall();
    /// Smoothed following of `target` at `distance`; no jump. The offset stays
    /// for a later FollowBall.
    void SmoothFollow(Transform* target, glm::vec3 distance, float smoothTime);

    // --- reading
    glm::vec3 Distance() const { return m_distance; }
    Transform* Following() const { return m_following; }
    bool IsSmooth() const { return m_smoothFollowing; }

    // --- hooks
    /// Starts following the default target.
    void Awake() override;
    void LateUpdate() override;

    /// One step of a critically damped spring from `current` towards `target`
    /// (smoothing time in seconds, > 0; `velocity` is carried between steps).
    static glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                                float deltaTime);

private:
    Transform* m_ballToFollow = nullptr;  // the default target
    glm::vec3 m_distance{0.0f};           // scene units, from the target to the camera
    bool m_smoothFollowing = false;
    Transform* m_following = nullptr;  // the current target
    glm::vec3 m_velocity{0.0f};        // units per second, carried by the smoothing
    float m_smoothTime = 0.0f;         // seconds
};
