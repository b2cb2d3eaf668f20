// Window: the desktop window (or a hidden offscreen one) with its OpenGL ES
// 3 context. The picture keeps the design's portrait aspect, letterboxed in
// whatever size the window has, and is sized from the drawable's pixels so
// it stays sharp on high-DPI screens.
#pragma once

#include <memory>
#include <string>

#include "platform/input/Viewport.h"
#include "platform/render/RenderSurface.h"

struct SDL_Window;
struct SdlLibrary;
class Screen;

/// Where the game shows its picture.
enum class DisplayMode {
    Headless,   // no window, no GL: the null renderer
    Offscreen,  // a real GL context with nothing on screen (SDL's offscreen driver)
    Window,     // a desktop window
};

/// How frames wait for the display.
enum class Vsync { Off, On, Adaptive };

struct WindowSettings {
    std::string title = "ballgame";
    int width = 540;  // window units; also the picture's design aspect
    int height = 960;
    bool resizable = true;
    bool fullscreen = false;
    Vsync vsync = Vsync::Adaptive;  // falls back to On, then Off, when the driver refuses
    int multisamples = 4;           // 0 for none; dropped when the driver refuses
};

class Window : public RenderSurface {
public:
    /// Opens a window (Window or Offscreen mode; Offscreen selects SDL's
    /// offscreen video driver) and makes its GL context current. nullptr with
    /// the reason in `error` when SDL or the driver cannot.
    static std::unique_ptr<Window> Open(DisplayMode mode, const WindowSettings& settings, std::string& error);
    /// Open in two halves, for a start-up that runs each in a step of its
    /// own: Create makes the window (nullptr with the reason in `error`),
    /// MakeContext its GL context, current (false with the reason). Nothing
    /// is drawn in a window without its context.
    static std::unique_ptr<Window> Create(DisplayMode mode, const WindowSettings& settings, std::string& error);
    bool MakeContext(std::string& error);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // --- RenderSurface
    glm::ivec2 DrawableSize() const override { return m_drawable; }
    PixelRect PictureRect() const override { return m_picture; }
    void Present() override;

    // --- size and placement
    /// Re-reads the window and drawable sizes and lays out the picture again;
    /// call after a resize. Also writes the picture size into `screen`, if given.
    void Refresh(Screen* screen = nullptr);
    glm::ivec2 WindowSize() const { return m_windowSize; }
    /// The picture in window coordinates, for mapping mouse and finger events.
    const Viewport& GetViewport() const { return m_viewport; }

    // --- display
    bool IsFullscreen() const { return m_fullscreen; }
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!m_fullscreen); }
    /// The mode actually obtained, after any fallback.
    Vsync GetVsync() const { return m_vsync; }
    Vsync SetVsync(Vsync wanted);

    DisplayMode Mode() const { return m_mode; }
    SDL_Window* Handle() const { return m_window; }
    /// The GL renderer and version the context reports.
    const std::string& GlDescription() const { return m_glDescription; }

private:
    Window() = default;
    void Layout();

    const SdlLibrary* m_sdl = nullptr;  // loaded as the window opened
    DisplayMode m_mode = DisplayMode::Window;
    WindowSettings m_settings;  // as opened: a context refused with multisampling makes the window again
    int m_samples = 0;          // the window's multisampling
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    glm::ivec2 m_design{540, 960};
    glm::ivec2 m_windowSize{540, 960};
    glm::ivec2 m_drawable{540, 960};
    PixelRect m_picture;
    Viewport m_viewport;
    bool m_fullscreen = false;
    Vsync m_vsync = Vsync::Off;
    std::string m_glDescription;
};
