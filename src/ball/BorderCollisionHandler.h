// BorderCollisionHandler: reports solid contacts of its object, at their start and at every step they last.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class BorderCollisionHandler : public Component {
public:
    /// A solid contact began, or lasted one more physics step; the other party is not examined.
    Event<> OnBorderCollision;

    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionStay2D(const Collision2D& collision) override;
};
