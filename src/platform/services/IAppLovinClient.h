// IAppLovinClient: the AppLovin advertising client, as far as the game starts it.
#pragma once

#include "platform/services/Secret.h"

class IAppLovinClient {
public:
    virtual ~IAppLovinClient() = default;

    /// The account's SDK key; must come before InitializeSdk. The client keeps
    /// it to itself.
    virtual void SetSdkKey(const Secret& key) = 0;
    /// Starts the client without waiting; it reports nothing back.
    virtual void InitializeSdk() = 0;
};
