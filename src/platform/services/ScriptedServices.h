// ScriptedServices: the four outside clients played by a test script. Every
// call is recorded, in order, in one list; every answer comes only when the
// script gives it, on the thread the script gives it from.
//
//     ScriptedServices services;
//     services.Register(engine);
//     scene.Start();                          // SDKInitializer makes its calls
//     services.FinishFacebookInit();          // the Facebook callback, now
//     std::thread([&] { services.AnswerDependencyCheck(DependencyStatus::Available); }).join();
#pragma once

#include <string>
#include <vector>

#include "platform/services/IAdMobClient.h"
#include "platform/services/IAppLovinClient.h"
#include "platform/services/IFacebookClient.h"
#include "platform/services/IFirebaseApp.h"
#include "platform/services/ServiceSettings.h"

class Engine;

class ScriptedServices {
public:
    // --- the script
    ServiceSettings settings;                 // registered for SDKInitializer
    bool facebookAlreadyInitialized = false;  // Facebook reports initialised before any Init
    bool facebookInitSucceeds = true;         // what FinishFacebookInit leaves IsInitialized at

    ScriptedServices();
    ScriptedServices(const ScriptedServices&) = delete;
    ScriptedServices& operator=(const ScriptedServices&) = delete;

    /// Registers the settings and the four clients with `engine`.
    void Register(Engine& engine);

    // --- what was called
    /// Oldest first: "AdMob.Initialize", "AppLovin.SetSdkKey", "AppLovin.InitializeSdk",
    /// "Facebook.IsInitialized", "Facebook.ActivateApp", "Facebook.Init",
    /// "Firebase.CheckAndFixDependenciesAsync". Values passed are not recorded.
    const std::vector<std::string>& Calls() const { return m_calls; }
    /// The key AppLovin was given (empty if none).
    const Secret& ReceivedSdkKey() const { return m_key; }
    int ActivationCount() const;

    // --- answers
    /// Calls the AdMob completion, if Initialize was called; false otherwise.
    bool FinishAdMobInit();
    /// Finishes Facebook's Init: IsInitialized becomes facebookInitSucceeds,
    /// then the completion is called. False if Init was never called.
    bool FinishFacebookInit();
    /// Facebook covers the game (false) or shows it again (true). False if Init was never called.
    bool HideGame(bool isGameShown);
    /// Completes the last dependency check, on the calling thread. False if none was started.
    bool AnswerDependencyCheck(DependencyStatus status);

private:
    // The clients; as nested classes they reach the recorder's fields.
    class AdMob : public IAdMobClient {
    public:
        explicit AdMob(ScriptedServices& s) : m_s(&s) {}
        void Initialize(InitCallback onComplete) override;

    private:
        ScriptedServices* m_s;
    };
    class AppLovin : public IAppLovinClient {
    public:
        explicit AppLovin(ScriptedServices& s) : m_s(&s) {}
        void SetSdkKey(const Secret& key) override;
        void InitializeSdk() override;

    private:
        ScriptedServices* m_s;
    };
    class Facebook : public IFacebookClient {
    public:
        explicit Facebook(ScriptedServices& s) : m_s(&s) {}
        bool IsInitialized() const override;
        void ActivateApp() override;
        void Init(InitCallback onInitComplete, HideCallback onHideGame) override;

    private:
        ScriptedServices* m_s;
    };
    class Firebase : public IFirebaseApp {
    public:
        explicit Firebase(ScriptedServices& s) : m_s(&s) {}
        AsyncResult<DependencyStatus> CheckAndFixDependenciesAsync() override;

    private:
        ScriptedServices* m_s;
    };

    AdMob m_adMob;
    AppLovin m_appLovin;
    Facebook m_facebook;
    Firebase m_firebase;

    std::vector<std::string> m_calls;
    Secret m_key;
    bool m_facebookInitialized = false;  // set by a finished Init
    int m_activations = 0;
    IAdMobClient::InitCallback m_adMobDone;
    IFacebookClient::InitCallback m_facebookDone;
    IFacebookClient::HideCallback m_hideGame;
    bool m_checkStarted = false;
    AsyncResult<DependencyStatus> m_check;
};
