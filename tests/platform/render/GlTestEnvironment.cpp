// Keeps SDL's video layer and its GL library loaded for the whole test run.
// Each test opens and closes its own offscreen window; without this the
// driver would be unloaded and loaded again every time, and the driver's own
// small leaks at unload would be reported against unknown modules (the
// window's code tells the sanitizers which driver modules to ignore).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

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
