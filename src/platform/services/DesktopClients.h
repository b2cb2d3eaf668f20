// DesktopClients: the four outside clients as they answer on a desktop, where
// none of these services exists. Nothing leaves the machine; starting always
// finishes; the answers follow ServiceSettings. Callbacks that a real client
// delivers on the main thread go through a MainThreadQueue (so they arrive in
// a later frame, never inside the call), the dependency check's answer too.
// A real client may answer that check from a worker thread; the game's side of
// it is made for that, but the stand-in starts no thread for it: a thread costs
// every start (the headless one most) its creation, its stack and an arena of
// its own for its first allocation.
#pragma once

#include "platform/services/IAdMobClient.h"
#include "platform/services/IAppLovinClient.h"
#include "platform/services/IFacebookClient.h"
#include "platform/services/IFirebaseApp.h"

class MainThreadQueue;

/// Starts with no ad network adapters; the completion comes in the next frame.
class DesktopAdMob : public IAdMobClient {
public:
    explicit DesktopAdMob(MainThreadQueue& queue) : m_queue(&queue) {}
    void Initialize(InitCallback onComplete) override;
    bool IsInitialized() const { return m_initialized; }

private:
    MainThreadQueue* m_queue;
    bool m_initialized = false;
};

/// Keeps the key to itself; starts once a key has been set.
class DesktopAppLovin : public IAppLovinClient {
public:
    void SetSdkKey(const Secret& key) override { m_key = key; }
    void InitializeSdk() override { m_initialized = !m_key.Empty(); }
    bool IsInitialized() const { return m_initialized; }

private:
    Secret m_key;
    bool m_initialized = false;
};

/// Initialisation finishes in the next frame, successfully when `available`.
/// It never covers the game, so the hide-game callback is kept but not called.
class DesktopFacebook : public IFacebookClient {
public:
    DesktopFacebook(MainThreadQueue& queue, bool available) : m_queue(&queue), m_available(available) {}
    bool IsInitialized() const override { return m_initialized; }
    /// Counted; nothing is sent.
    void ActivateApp() override { ++m_activations; }
    void Init(InitCallback onInitComplete, HideCallback onHideGame) override;
    int ActivationCount() const { return m_activations; }

private:
    MainThreadQueue* m_queue;
    bool m_available;
    bool m_initialized = false;
    int m_activations = 0;
    HideCallback m_onHideGame;
};

/// Answers `answer` in the next frame, on the main thread.
class DesktopFirebase : public IFirebaseApp {
public:
    DesktopFirebase(MainThreadQueue& queue, DependencyStatus answer) : m_queue(&queue), m_answer(answer) {}

    AsyncResult<DependencyStatus> CheckAndFixDependenciesAsync() override;

private:
    MainThreadQueue* m_queue;
    DependencyStatus m_answer;
};
