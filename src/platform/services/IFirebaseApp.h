// IFirebaseApp: the Firebase client, as far as the game checks that it can run.
#pragma once

#include "platform/services/AsyncResult.h"
#include "platform/services/DependencyStatus.h"

class IFirebaseApp {
public:
    virtual ~IFirebaseApp() = default;

    /// Checks the client's dependencies on this device, fixing what it can,
    /// without waiting. The result may be completed on a worker thread.
    virtual AsyncResult<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
};
