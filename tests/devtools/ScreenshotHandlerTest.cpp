// Screenshots: the key starts one capture, the file's name and channels, the
// log line, the cameras going back to the screen, and (offscreen) that the
// file holds what the cameras drew.
#include <gtest/gtest.h>

#include <ctime>
#include <regex>

#include "app/AssetTestFolder.h"
#include "devtools/ScreenshotHandler.h"
#include "platform/input/Keyboard.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/OffscreenFixture.h"
#include "platform/render/RenderTarget.h"
#include "support/TestEngine.h"

#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {
// A folder that does not exist counts as empty. The order of directory entries is unspecified, so
// a test that expects several files should not rely on positions.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::exists(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    return files;
}

struct Png {
    int width = 0, height = 0, channels = 0;
    std::vector<unsigned char> pixels;  // top row first, as stored
};
// The last argument of 0 asks for the channels as stored, so the count shows whether the file
// really has alpha. A file that cannot be decoded leaves the pixels empty. The decoder's buffer is
// copied first and then released with its own free function.
Png ReadPng(const std::filesystem::path& file) {
    Png png;
    unsigned char* data = stbi_load(file.string().c_str(), &png.width, &png.height, &png.channels, 0);
    if (data) {
        png.pixels.assign(data, data + png.width * png.height * png.channels);
        stbi_image_free(data);
    }
    return png;
}

// A headless game camera with the handler, and a keyboard the test presses.
struct Shooter : TestEngine {
    NullRenderer renderer;
    Keyboard keyboard;
    AssetTestFolder data;
    Camera* camera = nullptr;
    Camera* extra = nullptr;
    ScreenshotHandler* handler = nullptr;

    // The data path and the keyboard are in place before the handler is created and the scene
    // starts. The handler shares the main camera's object, while the second camera has to be
    // handed to it explicitly.
    Shooter() {
        engine.paths.SetPersistentDataPath(data.Path());
        engine.Register<Keyboard>(&keyboard);
        scene.AddSystem(renderer);
        GameObject& o = scene.CreateObject("Main Camera");
        camera = &o.AddComponent<Camera>();
        handler = &o.AddComponent<ScreenshotHandler>();
        extra = &scene.CreateObject("Overlay Camera").AddComponent<Camera>();
        handler->SetAdditionalCameras({extra});
        handler->SetScreenshotName("Shot");
        scene.Start();
    }
    /// One frame with `key` pressed in it (or none).
    void Frame(Key key = Key::Unknown) {
        // Must come before Press: it ends the presses of the previous frame, so only a key pressed
        // after it counts as new. Keys are not released here, which is how a later call with no
        // key stands for one still held down.
        keyboard.BeginFrame();
        if (key != Key::Unknown) keyboard.Press(key);
        Frames(1);
    }
};
}  // namespace

TEST(ScreenshotHandler, TheKeyWritesOneNamedPngIntoTheDataFolder) {
    for (bool transparency : {false, true}) {
        SCOPED_TRACE(transparency ? "with alpha" : "without alpha");
        Shooter t;
        t.handler->SetTransparency(transparency);
        t.Frame(Key::F11);
        EXPECT_TRUE(FilesIn(t.data.Path()).empty()) << "another key takes nothing";

        t.Frame(Key::F12);
        t.Frame();  // still held, not pressed again
        // Two frames have run since F12 went down, so a single file shows that holding the key
        // does not repeat the capture.
        const auto files = FilesIn(t.data.Path());
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0], t.handler->LastScreenshot());
        const std::string name = files[0].filename().string();
        // Day, month and the time parts may have one or two digits because they are not padded.
        // The folder is new for each pass, so a copy number before the extension would be a
        // failure.
        EXPECT_TRUE(std::regex_match(
            name, std::regex(R"(Shot\(540x960\)\d{1,2}-\d{1,2}-\d{4}_\d{1,2}-\d{1,2}-\d{1,2}\.png)")))
            << name;
        const Png png = ReadPng(files[0]);
        EXPECT_EQ(png.width, 540);
        EXPECT_EQ(png.height, 960);
        // Transparency decides the channels stored in the file: four with alpha, three without.
        EXPECT_EQ(png.channels, transparency ? 4 : 3);

        // The log line names the folder, not the file. Comparing the whole list also proves that
        // exactly one line was written.
        EXPECT_EQ(t.infos, std::vector<std::string>{"Screenshot taken, saved at " + t.data.Path().string()});
        EXPECT_TRUE(t.warnings.empty());
        // A null target means the camera draws to the screen again.
        EXPECT_EQ(t.camera->TargetTexture(), nullptr);
        EXPECT_EQ(t.extra->TargetTexture(), nullptr);
    }
}

TEST(ScreenshotHandler, ScreenshotsInTheSameSecondEachKeepTheirOwnFile) {
    Shooter t;
    // Asks for the capture directly, without the key. The frame that follows completes it, so each
    // request needs its own frame before the next.
    t.handler->TakeScreenshot();
    t.Frame();
    t.handler->TakeScreenshot();
    t.Frame();
    const auto files = FilesIn(t.data.Path());
    // Names are only precise to the second, so these two normally collide and the second needs a
    // copy number. If the clock ticks over in between, the names differ by themselves, and the
    // count of two holds either way.
    ASSERT_EQ(files.size(), 2u) << "the second must not replace the first";
    EXPECT_EQ(t.infos.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(t.handler->LastScreenshot()));
}

TEST(ScreenshotHandler, ATakenNameGetsTheFirstFreeCopyNumber) {
    struct Case {
        std::vector<std::string> existing;
        const char* expected;
    };
    // Numbering starts at 2, since the plain name counts as the first copy, and the number goes
    // before the extension. The last case has a gap: the plain name and (3) exist, so (2) is
    // chosen and not (4).
    const Case cases[] = {
        {{}, "Shot(8x8)1-2-2030_3-4-5.png"},
        {{"Shot(8x8)1-2-2030_3-4-5.png"}, "Shot(8x8)1-2-2030_3-4-5 (2).png"},
        {{"Shot(8x8)1-2-2030_3-4-5.png", "Shot(8x8)1-2-2030_3-4-5 (2).png"}, "Shot(8x8)1-2-2030_3-4-5 (3).png"},
        {{"Shot(8x8)1-2-2030_3-4-5.png", "Shot(8x8)1-2-2030_3-4-5 (3).png"}, "Shot(8x8)1-2-2030_3-4-5 (2).png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        AssetTestFolder folder;
        // Only the existence of these files matters to the search, so their content need not be a
        // real picture.
        for (const std::string& name : c.existing) folder.Write(name, "png");
        EXPECT_EQ(ScreenshotHandler::FreePath(folder.Path(), "Shot(8x8)1-2-2030_3-4-5.png"),
                  folder.Path() / c.expected);
    }
}

TEST(ScreenshotHandler, ARequestPointsEveryCameraAtOneTargetOfTheScreenSize) {
    Shooter t;
    t.handler->TakeScreenshot();
    // No frame has run yet: the request itself redirects the cameras, so that the next frame is
    // drawn into the target.
    ASSERT_NE(t.camera->TargetTexture(), nullptr);
    // Comparing the pointers shows that the cameras share one target, not two of equal size.
    EXPECT_EQ(t.extra->TargetTexture(), t.camera->TargetTexture());
    EXPECT_EQ(t.camera->TargetTexture()->Width(), 540);
    EXPECT_EQ(t.camera->TargetTexture()->Height(), 960);
    EXPECT_EQ(t.camera->TargetTexture()->DepthBits(), 24);
    EXPECT_TRUE(t.handler->ScreenshotRequested());
}

TEST(ScreenshotHandler, AFolderThatCannotBeWrittenIsAWarningAndTheCamerasGoBack) {
    Shooter t;
    // A plain file takes the place of the parent folder, so "taken/shots" cannot be created. This
    // fails whatever permissions the test runs with.
    t.data.Write("taken", "a file where the folder should be");
    t.handler->SetScreenshotSavePath(t.data.Path() / "taken" / "shots");
    t.Frame(Key::F12);
    ASSERT_EQ(t.warnings.size(), 1u);
    // The warning has to say what failed and also name the path, so that the user can correct it.
    EXPECT_NE(t.warnings[0].find("Screenshot not saved"), std::string::npos) << t.warnings[0];
    EXPECT_NE(t.warnings[0].find("shots"), std::string::npos) << t.warnings[0];
    EXPECT_TRUE(t.infos.empty());
    // The camera must be restored on the failure path too, or it would go on drawing into the
    // capture target and the screen would get nothing from it.
    EXPECT_EQ(t.camera->TargetTexture(), nullptr);
}

TEST(ScreenshotHandler, FileNamesCarryTheLocalTimeWithoutLeadingZeros) {
    struct Case {
        int day, month, year, hour, minute, second;
        const char* name;
    };
    // The first case has single digits throughout and shows that nothing is padded; the second has
    // two digits in every part but the year.
    const Case cases[] = {{7, 3, 2020, 9, 5, 2, "Shot(1920x1080)7-3-2020_9-5-2.png"},
                          {31, 12, 1999, 23, 59, 59, "Shot(1920x1080)31-12-1999_23-59-59.png"}};
    for (const Case& c : cases) {
        std::tm t{};
        t.tm_mday = c.day;
        // std::tm counts months from 0 and years from 1900, so March 2020 is stored as 2 and 120.
        t.tm_mon = c.month - 1;
        t.tm_year = c.year - 1900;
        t.tm_hour = c.hour;
        t.tm_min = c.minute;
        t.tm_sec = c.second;
        EXPECT_EQ(ScreenshotHandler::FileName("Shot", 1920, 1080, t), c.name);
    }
}

TEST(ScreenshotHandler, OffscreenTheFileHoldsWhatTheCamerasDrew) {
    OffscreenFixture t;
    // Needs a real offscreen renderer, because the headless one could not show what the cameras
    // drew. The test is skipped where none can be opened.
    OPEN_OFFSCREEN_OR_SKIP(t, 270, 480);
    AssetTestFolder folder;
    Camera& main = t.AddCamera({0, 0, -10}, {0, 0, 0});
    main.SetClearMode(CameraClear::SolidColor);
    main.SetBackgroundColor({1, 0, 0, 1});
    ScreenshotHandler& handler = main.GetGameObject().AddComponent<ScreenshotHandler>();
    handler.SetScreenshotSavePath(folder.Path());
    handler.SetScreenshotName("Offscreen");
    // The extra camera draws after the main one and clears to green: a green
    // capture shows it drew into the same target.
    Camera& extra = t.AddCamera({0, 0, -10}, {0, 0, 0});
    // The higher depth makes this camera draw later, so its green clear covers the main camera's
    // red.
    extra.SetDepth(1.0f);
    extra.SetClearMode(CameraClear::SolidColor);
    extra.SetBackgroundColor({0, 1, 0, 1});
    handler.SetAdditionalCameras({&extra});
    t.scene.Start();

    handler.TakeScreenshot();
    t.Frames(1);
    const auto files = FilesIn(folder.Path());
    ASSERT_EQ(files.size(), 1u);
    const Png png = ReadPng(files[0]);
    ASSERT_EQ(png.width, 270);
    ASSERT_EQ(png.height, 480);
    ASSERT_EQ(png.channels, 3);
    // The centre pixel, at row 240 and column 135 with three bytes per pixel: (240 * 270 + 135) *
    // 3 = 194805. The size and channel assertions above must hold first, or the index could fall
    // outside the data.
    const unsigned char* middle = &png.pixels[(240 * 270 + 135) * 3];
    EXPECT_EQ(middle[0], 0);
    EXPECT_EQ(middle[1], 255);
    EXPECT_EQ(middle[2], 0);
    // Looks only at the latest message, so earlier ones from the engine do not matter.
    EXPECT_EQ(t.infos.back(), "Screenshot taken, saved at " + folder.Path().string());

    // Both cameras draw to the screen again.
    EXPECT_EQ(main.TargetTexture(), nullptr);
    EXPECT_EQ(extra.TargetTexture(), nullptr);
    const Texture screen = t.Capture();
    // The screen shows green as well, so the extra camera still draws last once the capture is
    // over.
    EXPECT_EQ(screen.GetPixel(135, 240), Color(0, 1, 0, 1));
}
