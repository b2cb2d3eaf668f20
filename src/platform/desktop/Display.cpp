// Display: opening, service registration and the renderer's passes.
#include "platform/desktop/Display.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/fx/ParticleDrawer.h"
#include "platform/input/Keyboard.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Gui.h"

std::unique_ptr<Renderer> CreateRenderer(DisplayMode mode, Window* window, std::string& error) {
    if (mode == DisplayMode::Headless) return std::make_unique<NullRenderer>();
    if (!window) {
        error = "a GL renderer needs a window or an offscreen context";
        return nullptr;
    }
    return GlRenderer::Create(*window, error);
}

Display::Display(Engine& engine, DisplayMode mode) : m_engine(&engine), m_mode(mode) {}

std::unique_ptr<Display> Display::Open(Engine& engine, DisplayMode mode, const WindowSettings& settings,
                                       std::string& error) {
    std::unique_ptr<Display> display(new Display(engine, mode));
    if (mode != DisplayMode::Headless) {
        display->m_window = Window::Open(mode, settings, error);
        if (!display->m_window) return nullptr;
        display->m_window->Refresh(&engine.screen);
        engine.log.Info("display: " + display->m_window->GlDescription());
    }
    display->m_renderer = CreateRenderer(mode, display->m_window.get(), error);
    if (!display->m_renderer) return nullptr;
    display->m_fonts = std::make_unique<Fonts>(engine.log);
    if (mode != DisplayMode::Headless) display->m_fonts->Preload();
    display->m_keyboard = std::make_unique<Keyboard>();
    display->m_particles = std::make_unique<ParticleDrawer>(mode != DisplayMode::Headless);
    display->m_canvas = std::make_unique<CanvasRenderer>(display->m_fonts.get());
    display->m_gui = std::make_unique<Gui>(display->m_fonts.get());
    Renderer& r = *display->m_renderer;
    r.AddPass(*display->m_particles);
    r.AddPass(*display->m_canvas);
    r.AddPass(*display->m_gui);
    engine.Register<Renderer>(&r);
    engine.Register<Gui>(display->m_gui.get());
    engine.Register<Fonts>(display->m_fonts.get());
    engine.Register<Keyboard>(display->m_keyboard.get());
    if (display->m_window) engine.Register<Window>(display->m_window.get());
    return display;
}

Display::~Display() {
    if (m_engine->Get<Renderer>() == m_renderer.get()) m_engine->Register<Renderer>(nullptr);
    if (m_engine->Get<Gui>() == m_gui.get()) m_engine->Register<Gui>(nullptr);
    if (m_engine->Get<Fonts>() == m_fonts.get()) m_engine->Register<Fonts>(nullptr);
    if (m_engine->Get<Keyboard>() == m_keyboard.get()) m_engine->Register<Keyboard>(nullptr);
    if (m_window && m_engine->Get<Window>() == m_window.get()) m_engine->Register<Window>(nullptr);
    // GL objects go while the context is still there.
    m_renderer.reset();
    m_gui.reset();
    m_canvas.reset();
    m_particles.reset();
    m_fonts.reset();
}

void Display::Attach(Scene& scene) {
    scene.AddSystem(*m_renderer);
}
