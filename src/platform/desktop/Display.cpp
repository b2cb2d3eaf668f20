// Display: opening, service registration and the renderer's passes.
#include "platform/desktop/Display.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/StartUpSteps.h"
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
    std::unique_ptr<Display> display;
    StartUpSteps steps;
    steps.Add("renderer", AddOpenSteps(display, engine, mode, settings, steps));
    if (!steps.RunAll(error)) return nullptr;
    return display;
}

StartUpSteps::Work Display::AddOpenSteps(std::unique_ptr<Display>& out, Engine& engine, DisplayMode mode,
                                         const WindowSettings& settings, StartUpSteps& steps) {
    // Made here, handed to `out` once whole: a display that failed half way is not one.
    auto display = std::make_shared<std::unique_ptr<Display>>();
    auto gl = std::make_shared<GlRenderer*>(nullptr);  // between the programs' start and their check
    const bool drawn = mode != DisplayMode::Headless;
    steps.Add("window", [display, &engine, mode, &settings](std::string& error) {
        display->reset(new Display(engine, mode));
        if (mode == DisplayMode::Headless) return StepResult::Done;
        Display& d = **display;
        d.m_window = Window::Create(mode, settings, error);
        return d.m_window ? StepResult::Done : StepResult::Failed;
    });
    if (drawn) {
        steps.Add(
            "GL context",
            [display, &engine](std::string& error) {
                Display& d = **display;
                if (!d.m_window->MakeContext(error)) return StepResult::Failed;
                d.m_window->Refresh(&engine.screen);
                engine.log.Info("display: " + d.m_window->GlDescription());
                return StepResult::Done;
            },
            /*alone=*/true);  // a browser's GPU context is one long call of its own (where the page has not made it)
    }
    steps.Add("shaders", [display, gl, mode](std::string& error) {
        Display& d = **display;
        if (mode == DisplayMode::Headless) {
            d.m_renderer = CreateRenderer(mode, nullptr, error);
            return StepResult::Done;
        }
        std::unique_ptr<GlRenderer> renderer = GlRenderer::Start(*d.m_window, error);
        if (!renderer) return StepResult::Failed;
        *gl = renderer.get();
        d.m_renderer = std::move(renderer);
        return StepResult::Done;
    });
    steps.Add("fonts", [display, &engine, drawn](std::string&) {
        Display& d = **display;
        d.m_fonts = std::make_unique<Fonts>(engine.log);
        if (drawn) d.m_fonts->Regular();  // each face's atlas now, so the first text causes no hitch
        return StepResult::Done;
    });
    if (drawn) {
        steps.Add("bold font", [display](std::string&) {
            (*display)->m_fonts->Bold();
            return StepResult::Done;
        });
    }
    return [display, gl, &out](std::string& error) {
        Display& d = **display;
        if (*gl) {
            // The compiler works on while the loop waits: another frame, not a wait here.
            if (!(*gl)->Ready()) return StepResult::Again;
            if (!(*gl)->Finish(error)) return StepResult::Failed;
        }
        d.m_keyboard = std::make_unique<Keyboard>();
        d.m_particles = std::make_unique<ParticleDrawer>(d.m_mode != DisplayMode::Headless);
        d.m_canvas = std::make_unique<CanvasRenderer>(d.m_fonts.get());
        // The canvas's plain quads read a solid texel of the atlas: made now,
        // not in the first frame, which would change the atlas after a
        // start-up has put it on the GPU (and so upload it whole again).
        if (d.m_mode != DisplayMode::Headless) d.m_fonts->SharedAtlas().SolidTexel();
        d.m_gui = std::make_unique<Gui>(d.m_fonts.get());
        d.Register();
        out = std::move(*display);
        return StepResult::Done;
    };
}

void Display::Register() {
    Renderer& r = *m_renderer;
    r.AddPass(*m_particles);
    r.AddPass(*m_canvas);
    r.AddPass(*m_gui);
    m_engine->Register<Renderer>(&r);
    m_engine->Register<Gui>(m_gui.get());
    m_engine->Register<Fonts>(m_fonts.get());
    m_engine->Register<Keyboard>(m_keyboard.get());
    if (m_window) m_engine->Register<Window>(m_window.get());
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
