// Box2DTypes: conversions between our physics types and Box2D's, for the physics layer only.
#pragma once

#include <box2d/box2d.h>

#include "platform/physics/Rigidbody2D.h"

inline b2BodyType ToB2(BodyType2D type) {
    switch (type) {
        case BodyType2D::Kinematic:
            return b2_kinematicBody;
        case BodyType2D::Static:
            return b2_staticBody;
        case BodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}
