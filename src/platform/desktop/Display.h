// Display: everything that shows the game, chosen at start: a window, an
// offscreen GL context, or nothing (headless, the null renderer: the same
// components run, nothing is drawn and no GL is touched). It owns the
// renderer and its passes (particles, the canvas, immediate labels), the
// fonts and the keyboard, and registers them as engine services.
//
//     auto display = Display::Open(engine, DisplayMode::Window, {}, error);
//     display->Attach(scene);          // after the input and physics systems
//     DesktopRunner runner(*display->GetWindow(), engine);
//     runner.Run(scene);
#pragma once

#include <memory>
#include <string>

#include "platform/core/StartUpSteps.h"
#include "platform/desktop/Window.h"

class CanvasRenderer;
class Engine;
class Fonts;
class Gui;
class Keyboard;
class ParticleDrawer;
class Renderer;
class Scene;

/// The renderer for `mode`: null when headless, else GL in `window`'s current
/// context. nullptr with the reason in `error` when GL cannot run.
std::unique_ptr<Renderer> CreateRenderer(DisplayMode mode, Window* window, std::string& error);

class Display {
public:
    /// Opens the window or context `mode` asks for and registers the services
    /// (Renderer, Gui, Fonts, Keyboard, and Window when there is one).
    /// nullptr with the reason in `error`.
    static std::unique_ptr<Display> Open(Engine& engine, DisplayMode mode, const WindowSettings& settings,
                                         std::string& error);
    /// The same as steps (see StartUpSteps): the window or context, alone in
    /// its step; the programs handed to the GPU's compiler; the fonts, while
    /// it compiles. Returns the last step, the renderer checked and the
    /// services registered, for the caller to add after them: the later, the
    /// less it waits for the compiler. `out` holds the display once that step
    /// is done; `settings` must last until then.
    static StartUpSteps::Work AddOpenSteps(std::unique_ptr<Display>& out, Engine& engine, DisplayMode mode,
                                           const WindowSettings& settings, StartUpSteps& steps);
    /// Unregisters the services; the window closes last.
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    DisplayMode Mode() const { return m_mode; }
    /// nullptr when headless.
    Window* GetWindow() const { return m_window.get(); }
    Renderer& GetRenderer() const { return *m_renderer; }
    Gui& GetGui() const { return *m_gui; }
    Fonts& GetFonts() const { return *m_fonts; }
    Keyboard& GetKeyboard() const { return *m_keyboard; }
    ParticleDrawer& GetParticleDrawer() const { return *m_particles; }

    /// Adds the renderer to `scene`'s frame systems.
    void Attach(Scene& scene);

private:
    Display(Engine& engine, DisplayMode mode);
    /// The services registered, once everything is made.
    void Register();

    Engine* m_engine;
    DisplayMode m_mode;
    // Declared first so it is destroyed last: the GL objects below need its context.
    std::unique_ptr<Window> m_window;
    std::unique_ptr<Fonts> m_fonts;
    std::unique_ptr<Keyboard> m_keyboard;
    std::unique_ptr<ParticleDrawer> m_particles;
    std::unique_ptr<CanvasRenderer> m_canvas;
    std::unique_ptr<Gui> m_gui;
    std::unique_ptr<Renderer> m_renderer;
};
