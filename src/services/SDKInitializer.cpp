// SDKInitializer: the services' start-up calls and what is done with their answers.
#include "services/SDKInitializer.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/services/IAdMobClient.h"
#include "platform/services/IAppLovinClient.h"
#include "platform/services/IFacebookClient.h"
#include "platform/services/IFirebaseApp.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/ServiceSettings.h"

namespace {
// The AdMob completion: the status it gets is of no use to the game.
void IgnoreAdMobStatus(const AdMobInitStatus&) {}
}  // namespace

// Starts the advertising, Facebook and Firebase clients that the engine provides, and skips those
// that are absent. Awake looks the clients up and prepares the Firebase continuation, which Start
// then hands over, so Awake has to run first. Answers arrive later: Facebook's through callbacks
// that check whether the component still exists, Firebase's through a queue that Update and
// OnDestroy empty into the log.
SDKInitializer::SDKInitializer() : m_toLog(std::make_shared<MainThreadQueue>()) {}
SDKInitializer::~SDKInitializer() = default;

// ---------------------------------------------------------------- hooks

void SDKInitializer::Awake() {
    const Engine& engine = GetEngine();
    // Each of these may come back null; the start-up steps test them before use.
    m_adMob = engine.Get<IAdMobClient>();
    m_appLovin = engine.Get<IAppLovinClient>();
    m_facebook = engine.Get<IFacebookClient>();
    m_firebase = engine.Get<IFirebaseApp>();
    m_settings = engine.Get<ServiceSettings>();

    Log* log = &GetEngine().log;
    // The continuation can outlive this component, so it holds the queue weakly and does not
    // capture the component itself. When the component's queue is gone, lock() returns null and
    // the answer is dropped.
    std::weak_ptr<MainThreadQueue> toLog = m_toLog;
    m_firebaseContinuation = [log, toLog](const AsyncResult<DependencyStatus>& check) {
        const DependencyStatus status = check.Result();
        if (status == DependencyStatus::Available) return;
        const std::shared_ptr<MainThreadQueue> queue = toLog.lock();
        if (!queue) return;  // the component is gone, and the log may be too
        std::string line(FIREBASE_ERROR);
        line += DependencyStatusName(status);
        // The log is not touched here but when the queue is run, so the line is written from
        // Update or OnDestroy, wherever the check itself completes.
        queue->Post([log, line = std::move(line)] { log->Error(line); });
    };
}

void SDKInitializer::Start() {
    Log& log = GetEngine().log;
    // Each service is started independently: a missing client leaves a log line, and the next one
    // is still tried.
    if (m_adMob)
        m_adMob->Initialize(&IgnoreAdMobStatus);
    else
        log.Info("SDKInitializer: no AdMob client; AdMob is not started");

    StartAppLovin();
    StartFacebook();

    if (m_firebase)
        m_firebase->CheckAndFixDependenciesAsync().ContinueWith(m_firebaseContinuation);
    else
        log.Info("SDKInitializer: no Firebase client; its dependencies are not checked");
}

void SDKInitializer::Update() {
    m_toLog->RunPending();
}

void SDKInitializer::OnDestroy() {
    // An error posted after the last Update would otherwise be lost with the queue.
    m_toLog->RunPending();
}

// ---------------------------------------------------------------- start-up steps

void SDKInitializer::StartAppLovin() {
    Log& log = GetEngine().log;
    if (!m_appLovin) {
        log.Info("SDKInitializer: no AppLovin client; AppLovin is not started");
        return;
    }
    // Missing settings and an empty key are treated alike. This is a warning, not an info line as
    // for a missing client, because there is a client that could have been started.
    if (!m_settings || m_settings->appLovinSdkKey.Empty()) {
        log.Warning("AppLovin is not started: no SDK key is configured (set " +
                    std::string(ServiceSettings::SDK_KEY_VARIABLE) + ", or \"appLovinSdkKey\" in " +
                    std::string(ServiceSettings::FILE_NAME) + " in the data folder)");
        return;
    }
    // Never the key itself, nor any of its characters, in a message.
    std::string problem;
    // On failure `problem` receives the reason, which the warning gives together with where the
    // key came from.
    if (!ServiceSettings::CheckSdkKey(m_settings->appLovinSdkKey, problem)) {
        log.Warning("AppLovin is not started: the SDK key from " + m_settings->appLovinSdkKeySource +
                    " is malformed: " + problem);
        return;
    }
    // The key has to be set before the SDK is initialized.
    m_appLovin->SetSdkKey(m_settings->appLovinSdkKey);
    m_appLovin->InitializeSdk();
}

void SDKInitializer::StartFacebook() {
    if (!m_facebook) {
        GetEngine().log.Info("SDKInitializer: no Facebook client; Facebook is not started");
        return;
    }
    // Already initialized: there is no Init and so no callback to wait for, and the app is
    // activated directly.
    if (m_facebook->IsInitialized()) {
        m_facebook->ActivateApp();
        return;
    }
    // The callbacks come later, on the main thread; the component may be gone by then.
    Ref<SDKInitializer> self(this);
    m_facebook->Init(
        [self] {
            if (SDKInitializer* s = self.Get()) s->FacebookInitCallback();
        },
        [self](bool isGameShown) {
            if (SDKInitializer* s = self.Get()) s->OnHideGame(isGameShown);
        });
}

// ---------------------------------------------------------------- callbacks

void SDKInitializer::FacebookInitCallback() {
    // The callback carries no result, so success is read from the client again.
    if (m_facebook && m_facebook->IsInitialized())
        m_facebook->ActivateApp();
    else
        GetEngine().log.Warning(FACEBOOK_WARNING);
}

void SDKInitializer::OnHideGame(bool isGameShown) {
    // Hidden means a time scale of 0, which stops game time; shown sets it to 1, whatever it was
    // before.
    GetEngine().clock.SetTimeScale(isGameShown ? 1.0f : 0.0f);
}
