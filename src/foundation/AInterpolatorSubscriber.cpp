// AInterpolatorSubscriber: the lookup and the subscription.
#include "foundation/AInterpolatorSubscriber.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

// Ties a component's three virtual hooks to the events of an OldInterpolator while the component
// is enabled. OnEnable and OnDisable both go through FindOrLog, which turns the exception of a
// failed parent search into a log entry and a null pointer, and both leave early on null. Since
// the search runs afresh each time, the result follows the object's current place in the
// hierarchy.
OldInterpolator& AInterpolatorSubscriber::Interpolator() {
    m_interpolator = GetComponentInParent<OldInterpolator>();
    // The field is overwritten before this check, so a failed search leaves it null rather than
    // pointing at the previous find.
    if (!m_interpolator) throw NoInterpolatorFoundException();
    return *m_interpolator;
}

OldInterpolator* AInterpolatorSubscriber::FindOrLog() {
    try {
        return &Interpolator();
    } catch (const NoInterpolatorFoundException& e) {
        GetEngine().log.Error("\"" + GetGameObject().Name() + "\": " + e.what());
        return nullptr;
    }
}

void AInterpolatorSubscriber::OnEnable() {
    OldInterpolator* interpolator = FindOrLog();
    if (!interpolator) return;
    interpolator->OnInitialize.Unsubscribe<&AInterpolatorSubscriber::OnInitialize>(this);
    interpolator->OnFinalize.Unsubscribe<&AInterpolatorSubscriber::OnFinalize>(this);
    interpolator->OnInterpolate.Unsubscribe<&AInterpolatorSubscriber::OnInterpolate>(this);
    interpolator->OnInitialize.Subscribe<&AInterpolatorSubscriber::OnInitialize>(this);
    interpolator->OnFinalize.Subscribe<&AInterpolatorSubscriber::OnFinalize>(this);
    interpolator->OnInterpolate.Subscribe<&AInterpolatorSubscriber::OnInterpolate>(this);
}

void AInterpolatorSubscriber::OnDisable() {
    OldInterpolator* interpolator = FindOrLog();
    if (!interpolator) return;
    interpolator->OnInitialize.Unsubscribe<&AInterpolatorSubscriber::OnInitialize>(this);
    interpolator->OnFinalize.Unsubscribe<&AInterpolatorSubscriber::OnFinalize>(this);
    interpolator->OnInterpolate.Unsubscribe<&AInterpolatorSubscriber::OnInterpolate>(this);
}
