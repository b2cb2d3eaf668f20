// DesktopClients: local answers to the start-up calls.
#include "platform/services/DesktopClients.h"

#include "platform/services/MainThreadQueue.h"

// Each call here posts its answer to the MainThreadQueue, so flags and callbacks change when the
// queue runs, not inside the call. The posted AdMob and Facebook work captures this, so the client
// must still exist then.
void DesktopAdMob::Initialize(InitCallback onComplete) {
    m_queue->Post([this, onComplete = std::move(onComplete)] {
        m_initialized = true;
        if (onComplete) onComplete(AdMobInitStatus{});
    });
}

void DesktopFacebook::Init(InitCallback onInitComplete, HideCallback onHideGame) {
    m_onHideGame = std::move(onHideGame);
    m_queue->Post([this, onInitComplete = std::move(onInitComplete)] {
        m_initialized = m_available;
        if (onInitComplete) onInitComplete();
    });
}

AsyncResult<DependencyStatus> DesktopFirebase::CheckAndFixDependenciesAsync() {
    // The posted copy shares its state with the returned one.
    AsyncResult<DependencyStatus> result;
    m_queue->Post([result, answer = m_answer] { result.Complete(answer); });
    return result;
}
