// IAdMobClient: the AdMob advertising client, as far as the game starts it.
#pragma once

#include <functional>
#include <string>
#include <vector>

/// What the client reports when it has started: the state of each ad network adapter.
struct AdMobInitStatus {
    struct Adapter {
        std::string name;
        bool ready = false;
        std::string description;  // the adapter's own words, e.g. why it is not ready
    };
    std::vector<Adapter> adapters;
};

class IAdMobClient {
public:
    using InitCallback = std::function<void(const AdMobInitStatus&)>;
    virtual ~IAdMobClient() = default;

    /// Starts the client without waiting; `onComplete` gets the status once it
    /// has started, later and on any thread.
    virtual void Initialize(InitCallback onComplete) = 0;
};
