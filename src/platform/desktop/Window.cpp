// Window: SDL window and GLES context, letterbox layout, fullscreen, vsync.
#include "platform/desktop/Window.h"

#include "platform/sdl/SdlLibrary.h"
#include "platform/render/gl/GlApi.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/core/Screen.h"

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds: the system GL driver's own faults are not ours to report.
// Its shader compiler (LLVM) frees with free() what it got from operator new,
// and it leaves a few small allocations behind when it is unloaded.
extern "C" const char* __asan_default_options() {
    return "alloc_dealloc_mismatch=0";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa\nleak:libgallium\nleak:libLLVM\nleak:libGLX_mesa\nleak:libglapi\nleak:libdrm\n"
           "leak:swrast_dri\nleak:libEGL.so\nleak:libFLAC\nleak:libdbus\nleak:libX11\nleak:libxcb\n";
}
#endif

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(void, ballgame_hold_canvas_size, (), {
    // SDL sizes the canvas as it makes its window: to 1x1 (to see whether
    // the page's style sizes it), then to the picture, its width and its
    // height one at a time. The page has made the WebGL context on it by
    // then, so each is a new multisampled drawing buffer and a wait for the
    // GPU process. Until ballgame_apply_canvas_size, the sizes asked for are
    // only noted (and read back), and the canvas takes the last of them, a
    // side that differs from what it has (the page sizes it ahead, in tasks
    // of its own); the style sizes the game's canvas whatever its own size,
    // so the 1x1 asks the same question either way.
    var canvas = Module['canvas'];
    if (!canvas || canvas.ballgameHeldSize) return;
    var held = canvas.ballgameHeldSize = { width: canvas.width, height: canvas.height };
    ['width', 'height'].forEach(function(side) {
        Object.defineProperty(canvas, side, {
            configurable: true,
            get: function() { return held[side]; },
            set: function(value) { held[side] = value >>> 0; }
        });
    });
});
EM_JS(void, ballgame_apply_canvas_size, (), {
    var canvas = Module['canvas'];
    var held = canvas && canvas.ballgameHeldSize;
    if (!held) return;
    delete canvas.width;
    delete canvas.height;
    delete canvas.ballgameHeldSize;
    canvas.ballgameWindowMade = true;  // the page sizes it no more
    if (canvas.width !== held.width) canvas.width = held.width;
    if (canvas.height !== held.height) canvas.height = held.height;
});
// clang-format on
#endif

namespace {
// The GL driver is loaded once and stays until the process ends: opening a
// window again (tests, a display change) does not reload it, and whatever the
// driver itself leaves behind is reported against its own modules.
void KeepDriverLoaded(const SdlLibrary& sdl) {
    static bool kept = false;
    if (kept) return;
    if (sdl.SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        sdl.SDL_GL_LoadLibrary(nullptr);
        kept = true;
    }
}

SDL_Window* CreateWindow(const SdlLibrary& sdl, const WindowSettings& settings, DisplayMode mode, int samples) {
    sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    sdl.SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    sdl.SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    sdl.SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    sdl.SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    sdl.SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    sdl.SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    sdl.SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    sdl.SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (mode == DisplayMode::Offscreen) flags |= SDL_WINDOW_HIDDEN;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen && mode == DisplayMode::Window) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#ifdef __EMSCRIPTEN__
    ballgame_hold_canvas_size();
#endif
    SDL_Window* window = sdl.SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                              settings.width, settings.height, flags);
#ifdef __EMSCRIPTEN__
    ballgame_apply_canvas_size();
#endif
    return window;
}
}  // namespace

std::unique_ptr<Window> Window::Open(DisplayMode mode, const WindowSettings& settings, std::string& error) {
    std::unique_ptr<Window> window = Create(mode, settings, error);
    if (!window || !window->MakeContext(error)) return nullptr;
    return window;
}

std::unique_ptr<Window> Window::Create(DisplayMode mode, const WindowSettings& settings, std::string& error) {
    if (mode == DisplayMode::Headless) {
        error = "a headless run opens no window";
        return nullptr;
    }
    if (settings.width <= 0 || settings.height <= 0) {
        error = "window size " + std::to_string(settings.width) + "x" + std::to_string(settings.height) +
                " is not positive";
        return nullptr;
    }
    const SdlLibrary* sdl = LoadSdl(error);
    if (!sdl) {
        error = "no window without SDL: " + error;
        return nullptr;
    }
    if (mode == DisplayMode::Offscreen && sdl->SDL_WasInit(SDL_INIT_VIDEO) == 0)
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The mouse arrives as finger 0 only, never twice.
    sdl->SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    sdl->SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (sdl->SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL video could not start: ") + sdl->SDL_GetError();
        return nullptr;
    }
    if (mode == DisplayMode::Window) {
        // With no display SDL falls back to a driver that shows nothing: a window no one sees.
        const std::string driver = sdl->SDL_GetCurrentVideoDriver() ? sdl->SDL_GetCurrentVideoDriver() : "";
        if (driver.empty() || driver == "offscreen" || driver == "dummy" || driver == "evdev") {
            error = "cannot show a window: no display was found (SDL's video driver is \"" + driver +
                    "\"); set DISPLAY or WAYLAND_DISPLAY, or run with --headless or SDL_VIDEODRIVER=offscreen";
            sdl->SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return nullptr;
        }
    }
    KeepDriverLoaded(*sdl);
    std::unique_ptr<Window> window(new Window());
    window->m_sdl = sdl;
    window->m_mode = mode;
    window->m_settings = settings;
    window->m_design = {settings.width, settings.height};
    window->m_samples = mode == DisplayMode::Window ? settings.multisamples : 0;
    window->m_window = CreateWindow(*sdl, settings, mode, window->m_samples);
    if (!window->m_window && window->m_samples > 0) {
        window->m_samples = 0;  // multisampling refused: without it
        window->m_window = CreateWindow(*sdl, settings, mode, 0);
    }
    if (!window->m_window) {
        error = std::string("no OpenGL ES 3.0 context (") +
                (mode == DisplayMode::Offscreen ? "offscreen" : "window") + "): " + sdl->SDL_GetError();
        return nullptr;  // the destructor closes what was opened
    }
    return window;
}

bool Window::MakeContext(std::string& error) {
    const SdlLibrary* sdl = m_sdl;
    m_context = sdl->SDL_GL_CreateContext(m_window);
    if (!m_context && m_samples > 0) {
        // Multisampling refused: try again without it.
        sdl->SDL_DestroyWindow(m_window);
        m_samples = 0;
        m_window = CreateWindow(*sdl, m_settings, m_mode, 0);
        if (m_window) m_context = sdl->SDL_GL_CreateContext(m_window);
    }
    if (!m_window || !m_context) {
        error = std::string("no OpenGL ES 3.0 context (") +
                (m_mode == DisplayMode::Offscreen ? "offscreen" : "window") + "): " + sdl->SDL_GetError();
        return false;
    }
    sdl->SDL_GL_MakeCurrent(m_window, m_context);
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    m_glDescription = std::string(renderer ? renderer : "?") + ", " + (version ? version : "?");
    m_fullscreen = m_settings.fullscreen && m_mode == DisplayMode::Window;
    SetVsync(m_mode == DisplayMode::Offscreen ? Vsync::Off : m_settings.vsync);
    Refresh();
    return true;
}

Window::~Window() {
    if (m_context) m_sdl->SDL_GL_DeleteContext(m_context);
    if (m_window) m_sdl->SDL_DestroyWindow(m_window);
    m_sdl->SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::Present() {
    m_sdl->SDL_GL_SwapWindow(m_window);
}

void Window::Refresh(Screen* screen) {
    m_sdl->SDL_GetWindowSize(m_window, &m_windowSize.x, &m_windowSize.y);
    m_sdl->SDL_GL_GetDrawableSize(m_window, &m_drawable.x, &m_drawable.y);
    if (m_drawable.x <= 0 || m_drawable.y <= 0) m_drawable = m_windowSize;
    Layout();
    if (screen) {
        screen->SetSize(m_picture.width, m_picture.height);
        float ddpi = 0.0f;
        const int display = m_sdl->SDL_GetWindowDisplayIndex(m_window);
        if (display >= 0 && m_sdl->SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0) {
            // SDL reports the display's DPI in window units; the picture counts drawable pixels.
            screen->SetDpi(ddpi * static_cast<float>(m_drawable.x) /
                           static_cast<float>(std::max(m_windowSize.x, 1)));
        }
    }
}

void Window::Layout() {
    // The largest rectangle of the design's aspect that fits, centred.
    const double aspect = static_cast<double>(m_design.x) / m_design.y;
    int width = m_drawable.x, height = m_drawable.y;
    if (static_cast<double>(width) / height > aspect) {
        width = std::max(1, static_cast<int>(std::lround(height * aspect)));
    } else {
        height = std::max(1, static_cast<int>(std::lround(width / aspect)));
    }
    m_picture = {(m_drawable.x - width) / 2, (m_drawable.y - height) / 2, width, height};
    // The same rectangle in window units, origin top left (as events report positions).
    const float sx = static_cast<float>(m_windowSize.x) / static_cast<float>(std::max(m_drawable.x, 1));
    const float sy = static_cast<float>(m_windowSize.y) / static_cast<float>(std::max(m_drawable.y, 1));
    const int topGap = m_drawable.y - (m_picture.y + m_picture.height);
    m_viewport.x = static_cast<float>(m_picture.x) * sx;
    m_viewport.y = static_cast<float>(topGap) * sy;
    m_viewport.width = static_cast<float>(m_picture.width) * sx;
    m_viewport.height = static_cast<float>(m_picture.height) * sy;
    m_viewport.pixelWidth = m_picture.width;
    m_viewport.pixelHeight = m_picture.height;
    m_viewport.windowWidth = static_cast<float>(m_windowSize.x);
    m_viewport.windowHeight = static_cast<float>(m_windowSize.y);
}

void Window::SetFullscreen(bool on) {
    if (m_mode != DisplayMode::Window) return;
    if (m_sdl->SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) m_fullscreen = on;
}

Vsync Window::SetVsync(Vsync wanted) {
    if (wanted == Vsync::Adaptive && m_sdl->SDL_GL_SetSwapInterval(-1) == 0) return m_vsync = Vsync::Adaptive;
    if (wanted != Vsync::Off && m_sdl->SDL_GL_SetSwapInterval(1) == 0) return m_vsync = Vsync::On;
    m_sdl->SDL_GL_SetSwapInterval(0);
    return m_vsync = Vsync::Off;
}
