// BarrierController: slides and scales a checkpoint's two barrier parts shut once the ball has passed.
//
// Open, the parts sit hidden at their starting placement; Close shows them and
// runs the interpolator once forward, moving each part from its starting to its
// target position and scale. The curve's value is clamped to 0..1, so a curve
// that overshoots never overshoots the placement.
#pragma once

#include <glm/glm.hpp>

#include "foundation/AInterpolator.h"

class Transform;

class BarrierController : public AInterpolator {
public:
    // --- assembly: local placements of the two parts, open and closed
    void SetBarriers(Transform* left, Transform* right) {
        m_leftBarrier = left;
        m_rightBarrier = right;
    }
    void SetStartingPositions(glm::vec3 left, glm::vec3 right) {
        m_leftStartingPos = left;
        m_rightStartingPos = right;
    }
    void SetTargetPositions(glm::vec3 left, glm::vec3 right) {
        m_leftTargetPos = left;
        m_rightTargetPos = right;
    }
    void SetStartingScales(glm::vec3 left, glm::vec3 right) {
        m_leftStartingScale = left;
        m_rightStartingScale = right;
    }
    void SetTargetScales(glm::vec3 left, glm::vec3 right) {
        m_leftTargetScale = left;
        m_rightTargetScale = right;
    }

    // --- operation
    /// Shows both parts and starts one forward run with no delay.
    /// A duration of 0 throws InvalidDurationException (the parts are already shown).
    void Close();
    /// Both parts back to their starting placement and hidden; a running close goes on.
    void Restore();

    Transform* LeftBarrier() const { return m_leftBarrier; }
    Transform* RightBarrier() const { return m_rightBarrier; }

protected:
    void OnInterpolate(float t) override;

private:
    glm::vec3 m_leftStartingPos{0.0f};
    glm::vec3 m_rightStartingPos{0.0f};
    glm::vec3 m_leftTargetPos{0.0f};
    glm::vec3 m_rightTargetPos{0.0f};
    glm::vec3 m_leftStartingScale{1.0f};
    glm::vec3 m_rightStartingScale{1.0f};
    glm::vec3 m_leftTargetScale{1.0f};
    glm::vec3 m_rightTargetScale{1.0f};
    Transform* m_leftBarrier = nullptr;
    Transform* m_rightBarrier = nullptr;
};
