// DesktopServices: the desktop stand-ins of the outside clients, owned in one
// place and registered as engine services (IAdMobClient, IAppLovinClient,
// IFacebookClient, IFirebaseApp, and the ServiceSettings), for the
// composition root:
//
//     DesktopServices services(engine, ServiceSettings::Read(dataDir / "services.json", engine.log));
//     services.Attach(scene);  // the clients' main-thread callbacks run at each frame's start
#pragma once

#include "platform/services/DesktopClients.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/ServiceSettings.h"

class Engine;
class Scene;

class DesktopServices {
public:
    /// The stand-ins answer as `settings` say. `engine` must outlive this.
    DesktopServices(Engine& engine, ServiceSettings settings);
    /// Unregisters everything.
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    /// Adds the callback queue to `scene`'s frame systems; this must outlive the scene.
    void Attach(Scene& scene);

    const ServiceSettings& Settings() const { return m_settings; }
    MainThreadQueue& Queue() { return m_queue; }
    DesktopAdMob& AdMob() { return m_adMob; }
    DesktopAppLovin& AppLovin() { return m_appLovin; }
    DesktopFacebook& Facebook() { return m_facebook; }
    DesktopFirebase& Firebase() { return m_firebase; }

private:
    Engine* m_engine;
    ServiceSettings m_settings;
    MainThreadQueue m_queue;  // before the clients: they post to it until they go
    DesktopAdMob m_adMob;
    DesktopAppLovin m_appLovin;
    DesktopFacebook m_facebook;
    DesktopFirebase m_firebase;
};
