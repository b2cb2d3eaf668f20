// IFacebookClient: the Facebook client, as far as the game starts it and
// records app activations (the analytics of players opening the game).
#pragma once

#include <functional>

class IFacebookClient {
public:
    using InitCallback = std::function<void()>;
    using HideCallback = std::function<void(bool isGameShown)>;
    virtual ~IFacebookClient() = default;

    /// Whether the client has started successfully.
    virtual bool IsInitialized() const = 0;
    /// Records that the player opened the game; only meaningful once initialised.
    virtual void ActivateApp() = 0;
    /// Starts the client without waiting, with no authentication response.
    /// Both callbacks are delivered on the main thread, later: `onInitComplete`
    /// once, when starting has finished (successfully or not: ask
    /// IsInitialized); `onHideGame(false)` before the client covers the game
    /// with its own views, `onHideGame(true)` once the game shows again.
    virtual void Init(InitCallback onInitComplete, HideCallback onHideGame) = 0;
};
