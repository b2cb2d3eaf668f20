// AInterpolatorSubscriber: a component that receives the three events of the
// OldInterpolator on its own scene object or the nearest ancestor having one.
//
// Enabling it unsubscribes and then subscribes its three handlers (so a
// repeated enable never doubles one); disabling it unsubscribes them. The
// handlers call the virtual hooks, so overrides receive the events. The
// interpolator is looked up again on every use. When none is found, the
// hooks log an error naming the object and subscribe nothing: thrown out of
// OnEnable the exception would end the scene's walk.
#pragma once

#include <exception>

#include "foundation/OldInterpolator.h"
#include "platform/core/Component.h"

class AInterpolatorSubscriber : public Component {
public:
    /// Thrown by Interpolator() when no OldInterpolator is on the object or above it.
    class NoInterpolatorFoundException : public std::exception {
    public:
        const char* what() const noexcept override {
            return "AInterpolatorSubscriber: no OldInterpolator on its object or any ancestor";
        }
    };

protected:
    /// Searches the own object, then its ancestors; throws NoInterpolatorFoundException.
    OldInterpolator& Interpolator();

    // --- subscription
    void OnEnable() override;
    void OnDisable() override;

    // --- the events
    virtual void OnInitialize(float t) {}
    virtual void OnFinalize(float t) {}
    virtual void OnInterpolate(float t) = 0;

private:
    /// Interpolator(), or nullptr after logging an error.
    OldInterpolator* FindOrLog();

    OldInterpolator* m_interpolator = nullptr;  // the last one found
};
