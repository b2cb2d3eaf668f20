// Keeps SDL's video layer and its GL library loaded for the whole test run.
// Each test opens and closes its own offscreen window; without this the
// driver would be unloaded and loaded again every time, and the driver's own
// small leaks at unload would be reported against unknown modules.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdlib>

extern "C" const char* __lsan_default_suppressions() {
    // Leaks inside the system's GL driver stack, not ours.
    return "leak:libEGL_mesa\nleak:libgallium\nleak:libLLVM\nleak:libGLX_mesa\nleak:libglapi\nleak:libdrm\n"
           "leak:libFLAC\nleak:libdbus\nleak:libxcb\nleak:libX11\nleak:swrast_dri\nleak:libEGL\n";
}

namespace {
class GlEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            m_video = true;
            SDL_GL_LoadLibrary(nullptr);
        }
    }
    // No TearDown: the driver stays loaded until the process ends, so that
    // anything it leaks is reported against its own module (suppressed above).

private:
    bool m_video = false;
};
const auto* const registered = ::testing::AddGlobalTestEnvironment(new GlEnvironment);
}  // namespace
