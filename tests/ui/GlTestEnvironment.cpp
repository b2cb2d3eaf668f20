// Points SDL at its offscreen video driver and keeps the video layer loaded
// for the whole run, so the drawing tests open their windows without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/SdlLibrary.h"

namespace {
class GlEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        const SdlLibrary* sdl = LoadSdl(error);
        ASSERT_NE(sdl, nullptr) << error;
        if (sdl->SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) sdl->SDL_GL_LoadLibrary(nullptr);
    }
};
const auto* const registered = ::testing::AddGlobalTestEnvironment(new GlEnvironment);
}  // namespace
