// Follow: the camera at a fixed offset from its target, rigid or smoothed.
#include "control/Follow.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

void Follow::Awake() {
    FollowBall();
}

void Follow::FollowBall() {
    m_following = m_ballToFollow;
    if (m_following) GetTransform().SetPosition(m_following->Position() + m_distance);
    isFollowing = true;
    m_smoothFollowing = false;
}

void Follow::SmoothFollow(Transform* target, glm::vec3 distance, float smoothTime) {
    m_following = target;
    m_distance = distance;
    m_smoothTime = smoothTime;
    isFollowing = true;
    m_smoothFollowing = true;
}

void Follow::LateUpdate() {
    if (!isFollowing || !m_following) return;
    const glm::vec3 goal = m_following->Position() + m_distance;
    if (!m_smoothFollowing) {
        GetTransform().SetPosition(goal);
        return;
    }
    const float dt = GetEngine().clock.DeltaTime();
    GetTransform().SetPosition(SmoothDamp(GetTransform().Position(), goal, m_velocity, m_smoothTime, dt));
}

glm::vec3 Follow::SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                             float deltaTime) {
    if (deltaTime <= 0.0f) return current;  // frozen time: nothing moves
    // A critically damped spring, integrated exactly up to a cubic fit of the exponential.
    smoothTime = std::max(smoothTime, 1e-4f);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 result = target + (change + temp) * decay;
    // Never overshoot the goal: land on it and stop.
    if (glm::dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = glm::vec3(0.0f);
    }
    return result;
}
