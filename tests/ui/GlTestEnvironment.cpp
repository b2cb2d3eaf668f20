// Points SDL at its offscreen video driver and keeps the video layer loaded
// for the whole run, so the drawing tests open their windows without a display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {
class GlEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_LoadLibrary(nullptr);
    }
};
const auto* const registered = ::testing::AddGlobalTestEnvironment(new GlEnvironment);
}  // namespace
