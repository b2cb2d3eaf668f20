// SDKInitializer: starts the outside services once, before the first frame,
// and handles the few callbacks that the start-up produces.
//
// Start-up (Start), in this order, each step started without waiting for the
// one before to finish:
//   1. AdMob: initialise, with a completion that ignores the status it gets.
//   2. AppLovin: set the SDK key from the ServiceSettings, then initialise.
//      A missing or malformed key skips both calls with one warning that
//      never shows the key.
//   3. Facebook: if it is already initialised, record an app activation;
//      otherwise initialise it with FacebookInitCallback and OnHideGame.
//   4. Firebase: check and fix its dependencies; the continuation reports any
//      status but Available as an error.
// Nothing in the game waits for these; every failure is logged and otherwise
// ignored, nothing is retried. A client that is not registered is skipped.
//
// Threads: the Facebook callbacks arrive on the main thread. The Firebase
// continuation may run on a worker thread, so it only posts its line to a
// queue that Update passes on to the engine log, on the main thread.
#pragma once

#include <memory>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/services/AsyncResult.h"
#include "platform/services/DependencyStatus.h"
#include "platform/services/FirebaseMessaging.h"

class IAdMobClient;
class IAppLovinClient;
class IFacebookClient;
class IFirebaseApp;
class MainThreadQueue;
struct ServiceSettings;

class SDKInitializer : public Component {
public:
    static constexpr std::string_view FACEBOOK_WARNING = "Failed to Initialize the Facebook SDK";
    static constexpr std::string_view FIREBASE_ERROR = "Could not resolve all Firebase dependencies: ";

    SDKInitializer();
    ~SDKInitializer() override;

    // --- hooks
    /// Finds the clients and the settings among the engine's services.
    void Awake() override;
    /// The start-up, once.
    void Start() override;
    /// Passes the continuation's lines on to the log.
    void Update() override;
    /// Passes on what is still waiting, so no line is lost with the scene.
    void OnDestroy() override;

    // --- callbacks (main thread)
    /// Facebook finished initialising: record an activation, or warn that it failed.
    void FacebookInitCallback();
    /// Facebook is about to cover the game (false) or shows it again (true):
    /// the time scale becomes 0 while hidden, 1 when shown.
    void OnHideGame(bool isGameShown);

    // --- Firebase messaging handlers: no step attaches them; they do nothing
    void OnTokenReceived(const MessagingTokenReceived& token) {}
    void OnMessageReceived(const MessagingMessageReceived& message) {}

private:
    void StartAppLovin();
    void StartFacebook();

    IAdMobClient* m_adMob = nullptr;
    IAppLovinClient* m_appLovin = nullptr;
    IFacebookClient* m_facebook = nullptr;
    IFirebaseApp* m_firebase = nullptr;
    const ServiceSettings* m_settings = nullptr;
    // Lines from any thread to the log, run by Update. The continuation holds
    // it weakly, so a late answer never writes into a destroyed component.
    std::shared_ptr<MainThreadQueue> m_toLog;
    AsyncResult<DependencyStatus>::Continuation m_firebaseContinuation;  // made once, in Awake
};
