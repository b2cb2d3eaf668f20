// DesktopServices: making and registering the desktop clients.
#include "platform/services/DesktopServices.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

// Builds the clients around one shared queue and publishes them in the engine by interface type.
// The engine gets plain pointers to members, so the destructor has to withdraw them. The clients'
// answers are read from m_settings, since the parameter has been moved from by then.
DesktopServices::DesktopServices(Engine& engine, ServiceSettings settings)
    : m_engine(&engine),
      m_settings(std::move(settings)),
      m_adMob(m_queue),
      m_facebook(m_queue, m_settings.facebookAvailable),
      m_firebase(m_queue, m_settings.firebaseStatus) {
    engine.Register<ServiceSettings>(&m_settings);
    engine.Register<IAdMobClient>(&m_adMob);
    engine.Register<IAppLovinClient>(&m_appLovin);
    engine.Register<IFacebookClient>(&m_facebook);
    engine.Register<IFirebaseApp>(&m_firebase);
}

DesktopServices::~DesktopServices() {
    // Clears an entry only if it still points to this object's member, so a service registered
    // later by someone else stays.
    if (m_engine->Get<ServiceSettings>() == &m_settings) m_engine->Register<ServiceSettings>(nullptr);
    if (m_engine->Get<IAdMobClient>() == &m_adMob) m_engine->Register<IAdMobClient>(nullptr);
    if (m_engine->Get<IAppLovinClient>() == &m_appLovin) m_engine->Register<IAppLovinClient>(nullptr);
    if (m_engine->Get<IFacebookClient>() == &m_facebook) m_engine->Register<IFacebookClient>(nullptr);
    if (m_engine->Get<IFirebaseApp>() == &m_firebase) m_engine->Register<IFirebaseApp>(nullptr);
}

void DesktopServices::Attach(Scene& scene) {
    scene.AddSystem(m_queue);
}
