// ScriptedServices: recording the calls, giving the answers on cue.
#include "platform/services/ScriptedServices.h"

#include "platform/core/Engine.h"

// Plays the service clients for a test. Each client call is appended by name to one shared list,
// and callbacks are parked in the recorder until the script delivers them through the Finish, Hide
// and Answer methods. The nested clients hold only a pointer back to the recorder, so one object
// keeps all the state. An answer method returns false while its matching client call has not come,
// so the code under test must run first.
ScriptedServices::ScriptedServices()
    : m_adMob(*this), m_appLovin(*this), m_facebook(*this), m_firebase(*this) {}

// The engine receives addresses of this object's own members, so this object must outlive the
// engine's use of them.
void ScriptedServices::Register(Engine& engine) {
    engine.Register<ServiceSettings>(&settings);
    engine.Register<IAdMobClient>(&m_adMob);
    engine.Register<IAppLovinClient>(&m_appLovin);
    engine.Register<IFacebookClient>(&m_facebook);
    engine.Register<IFirebaseApp>(&m_firebase);
}

int ScriptedServices::ActivationCount() const {
    return m_activations;
}

// ---------------------------------------------------------------- answers

bool ScriptedServices::FinishAdMobInit() {
    // An empty std::function tests false, which is how a missing Initialize call is noticed.
    if (!m_adMobDone) return false;
    m_adMobDone(AdMobInitStatus{{{"ScriptedAdapter", false, "scripted: no ads"}}});
    return true;
}

bool ScriptedServices::FinishFacebookInit() {
    if (!m_facebookDone) return false;
    // Set before the callback runs, because the callback is told to ask IsInitialized for the
    // outcome and would otherwise read the old value.
    m_facebookInitialized = facebookInitSucceeds;
    m_facebookDone();
    return true;
}

bool ScriptedServices::HideGame(bool isGameShown) {
    if (!m_hideGame) return false;
    m_hideGame(isGameShown);
    return true;
}

bool ScriptedServices::AnswerDependencyCheck(DependencyStatus status) {
    // m_check exists from construction on, so this flag, not the result object, tells whether a
    // check was asked for.
    if (!m_checkStarted) return false;
    return m_check.Complete(status);
}

// ---------------------------------------------------------------- the clients

void ScriptedServices::AdMob::Initialize(InitCallback onComplete) {
    m_s->m_calls.emplace_back("AdMob.Initialize");
    m_s->m_adMobDone = std::move(onComplete);
}

void ScriptedServices::AppLovin::SetSdkKey(const Secret& key) {
    m_s->m_calls.emplace_back("AppLovin.SetSdkKey");
    m_s->m_key = key;
}

void ScriptedServices::AppLovin::InitializeSdk() {
    m_s->m_calls.emplace_back("AppLovin.InitializeSdk");
}

bool ScriptedServices::Facebook::IsInitialized() const {
    // Even the query is recorded; a const method can append here because it writes through the
    // pointer.
    m_s->m_calls.emplace_back("Facebook.IsInitialized");
    return m_s->facebookAlreadyInitialized || m_s->m_facebookInitialized;
}

void ScriptedServices::Facebook::ActivateApp() {
    m_s->m_calls.emplace_back("Facebook.ActivateApp");
    ++m_s->m_activations;
}

void ScriptedServices::Facebook::Init(InitCallback onInitComplete, HideCallback onHideGame) {
    m_s->m_calls.emplace_back("Facebook.Init");
    m_s->m_facebookDone = std::move(onInitComplete);
    m_s->m_hideGame = std::move(onHideGame);
}

AsyncResult<DependencyStatus> ScriptedServices::Firebase::CheckAndFixDependenciesAsync() {
    m_s->m_calls.emplace_back("Firebase.CheckAndFixDependenciesAsync");
    // A fresh result for each check, so a second caller is not handed an answer already given to
    // the first.
    m_s->m_check = AsyncResult<DependencyStatus>();
    m_s->m_checkStarted = true;
    return m_s->m_check;
}
