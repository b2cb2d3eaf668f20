// The shipped look, measured on frames the program itself captures, as a
// player would see them: the burning ball unlike the death blocks under
// every colour vision, the smoking ball readable through its smoke, and no
// part of the screen flashing more than three times a second over a quarter
// of it: at the win (confetti), at a fire blast, and, with reduced motion,
// through a fire among rows of death blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CapturedFrame.h"
#include "ColourVision.h"
#include "FlashMeter.h"
#include "support/RepositoryAssets.h"

namespace {
namespace fs = std::filesystem;

/// A folder of its own for one capture run, removed afterwards.
struct CaptureRun {
    fs::path dir;
    fs::path shots;
    explicit CaptureRun(const std::string& name, bool reducedMotion) {
        dir = fs::temp_directory_path() / ("ballgame-look-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        shots = dir / "shots";
        std::ofstream(dir / "data" / "prefs.json") << "{\"audio\": 0, \"calm\": " << (reducedMotion ? 1 : 0)
                                                  << ", \"vibr\": 0}\n";
    }
    ~CaptureRun() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    /// Runs the program offscreen with `args`, capturing `frames`; false when it fails.
    bool Run(const std::string& args, const std::vector<int>& frames) {
        std::string list;
        for (int f : frames) list += (list.empty() ? "" : ",") + std::to_string(f);
        const std::string command = "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null '" BALLGAME_PROGRAM "' " + args +
                                    " --assets '" + RepositoryAssets().string() + "' --data-dir '" +
                                    (dir / "data").string() + "' --capture " + list + " --capture-dir '" +
                                    shots.string() + "' >'" + (dir / "out.txt").string() + "' 2>&1";
        return std::system(command.c_str()) == 0;
    }
    bool Frame(int f, CapturedFrame& out) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%05d.png", f);
        std::string error;
        const bool ok = CapturedFrame::Load(shots / name, out, error);
        if (!ok) ADD_FAILURE() << error;
        return ok;
    }
    std::string Output() const {
        std::ifstream in(dir / "out.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

std::vector<int> Every(int from, int to, int step) {
    std::vector<int> frames;
    for (int f = from; f <= to; f += step) frames.push_back(f);
    return frames;
}

glm::vec3 LinearAt(const CapturedFrame& frame, int x, int y) {
    const std::uint8_t* p = frame.Pixel(x, y);
    return {Linear(p[0]), Linear(p[1]), Linear(p[2])};
}

/// The mean of the death blocks' orange: strongly saturated pixels with red well above green and no blue.
bool DeathOrange(const CapturedFrame& frame, glm::vec3& mean) {
    glm::vec3 sum(0.0f);
    int n = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const std::uint8_t* p = frame.Pixel(x, y);
            if (p[0] > 150 && p[1] > 50 && p[1] < 0.6 * p[0] && p[2] < 40) {
                sum += LinearAt(frame, x, y);
                ++n;
            }
        }
    if (n < 2000) return false;
    mean = sum / static_cast<float>(n);
    return true;
}

/// The ball: the bright pixels near where the camera keeps it (the lower middle).
struct BallSpot {
    glm::vec2 centre{0.0f};
    float radius = 0.0f;
    glm::vec3 colour{0.0f};
    int pixels = 0;
};
BallSpot FindBall(const CapturedFrame& frame, float minLuminance) {
    BallSpot spot;
    glm::vec2 sum(0.0f);
    glm::vec3 colour(0.0f);
    for (int y = frame.height / 2; y < frame.height * 4 / 5; ++y)
        for (int x = frame.width / 3; x < frame.width * 2 / 3; ++x)
            if (Luminance(frame.Pixel(x, y)) >= minLuminance) {
                sum += glm::vec2(x, y);
                colour += LinearAt(frame, x, y);
                ++spot.pixels;
            }
    if (spot.pixels == 0) return spot;
    spot.centre = sum / static_cast<float>(spot.pixels);
    spot.colour = colour / static_cast<float>(spot.pixels);
    spot.radius = std::sqrt(static_cast<float>(spot.pixels) / 3.14159f);
    return spot;
}

/// The ball itself inside its fire: the trail lags below it on the screen, so
/// the ball sits at the top of the bright shape; the mean colour of a disc of
/// half its radius there (`radius` in pixels, from the smoking ball).
glm::vec3 BallCore(const CapturedFrame& frame, float radius, float minLuminance) {
    int top = -1;
    for (int y = frame.height / 2; y < frame.height * 4 / 5 && top < 0; ++y) {
        int bright = 0;
        for (int x = frame.width / 3; x < frame.width * 2 / 3; ++x)
            if (Luminance(frame.Pixel(x, y)) >= minLuminance) ++bright;
        if (bright >= 5) top = y;
    }
    if (top < 0) return glm::vec3(0.0f);
    float sumX = 0.0f;
    int n = 0;
    for (int y = top; y < top + static_cast<int>(radius); ++y)
        for (int x = frame.width / 3; x < frame.width * 2 / 3; ++x)
            if (Luminance(frame.Pixel(x, y)) >= minLuminance) {
                sumX += static_cast<float>(x);
                ++n;
            }
    const glm::vec2 centre(sumX / static_cast<float>(std::max(1, n)), static_cast<float>(top) + radius);
    glm::vec3 colour(0.0f);
    int m = 0;
    for (int y = int(centre.y - radius / 2); y <= int(centre.y + radius / 2); ++y)
        for (int x = int(centre.x - radius / 2); x <= int(centre.x + radius / 2); ++x)
            if (glm::length(glm::vec2(x, y) - centre) <= radius / 2) {
                colour += LinearAt(frame, x, y);
                ++m;
            }
    return colour / static_cast<float>(std::max(1, m));
}

/// Mean luminance of the pixels between `inner` and `outer` from `centre`.
float RingLuminance(const CapturedFrame& frame, glm::vec2 centre, float inner, float outer) {
    double sum = 0.0;
    int n = 0;
    for (int y = std::max(0, int(centre.y - outer)); y < std::min(frame.height, int(centre.y + outer) + 1); ++y)
        for (int x = std::max(0, int(centre.x - outer)); x < std::min(frame.width, int(centre.x + outer) + 1); ++x) {
            const float d = glm::length(glm::vec2(x, y) - centre);
            if (d >= inner && d <= outer) {
                sum += Luminance(frame.Pixel(x, y));
                ++n;
            }
        }
    return n ? static_cast<float>(sum / n) : 0.0f;
}

FlashMeter::Result Flashes(CaptureRun& run, const std::vector<int>& frames, int fps) {
    FlashMeter meter(fps);
    for (int f : frames) {
        CapturedFrame frame;
        if (!run.Frame(f, frame)) break;
        EXPECT_TRUE(meter.Add(frame));
    }
    return meter.Measure();
}
}  // namespace

// Level 10 with seed 7: the bot smokes from frame 48 and lights fire at frame
// 362 beside rows of death blocks; with reduced motion on.
TEST(ShippedLook, FireAmongDeathBlocksWithReducedMotion) {
    CaptureRun run("fire", true);
    std::vector<int> frames = Every(356, 476, 1);  // two seconds, every frame, from the fire's entry
    frames.insert(frames.begin(), 200);            // smoking
    ASSERT_TRUE(run.Run("--autoplay --level 10 --seed 7 --frames 477", frames)) << run.Output();

    float ballRadius = 28.0f;  // pixels, measured on the smoking ball below
    {
        SCOPED_TRACE("the smoking ball reads through its smoke");
        CapturedFrame smoke;
        ASSERT_TRUE(run.Frame(200, smoke));
        const BallSpot ball = FindBall(smoke, 0.45f);
        EXPECT_GT(ball.pixels, 1200) << "the ball is a clear bright disc";
        const float around = RingLuminance(smoke, ball.centre, ball.radius * 1.3f, ball.radius * 2.2f);
        if (ball.pixels > 0) {
            EXPECT_GE(ContrastRatio(RelativeLuminance(ball.colour), around), 3.0f);
        }
        if (ball.pixels > 1200) ballRadius = ball.radius;
    }
    {
        SCOPED_TRACE("the burning ball is unlike the death blocks");
        CapturedFrame fire;
        ASSERT_TRUE(run.Frame(420, fire));
        glm::vec3 death;
        ASSERT_TRUE(DeathOrange(fire, death)) << "death blocks in sight";
        const glm::vec3 core = BallCore(fire, ballRadius, 0.5f);
        for (Vision v : ALL_VISIONS) {
            SCOPED_TRACE(std::string(Name(v)));
            const glm::vec3 a = Seen(core, v), b = Seen(death, v);
            EXPECT_GE(ContrastRatio(RelativeLuminance(a), RelativeLuminance(b)), 3.0f);
            EXPECT_GE(DeltaE(a, b), 40.0f);
        }
    }
    const FlashMeter::Result flashes = Flashes(run, Every(356, 476, 1), 60);
    EXPECT_LE(flashes.generalShare, 0.25) << "general flashes over 3 a second";
    EXPECT_LE(flashes.redShare, 0.25) << "red flashes over 3 a second";
}

// The first level's replay wins at frame 304: the burst, the confetti and the win window.
TEST(ShippedLook, TheWinAndItsConfettiFlashNoQuarterOfTheScreen) {
    CaptureRun run("win", false);
    const std::vector<int> frames = Every(296, 416, 1);
    ASSERT_TRUE(run.Run("--replay '" + (RepositoryAssets().parent_path() / "tools/replays/first-level.replay").string() +
                            "' --frames 417",
                        frames))
        << run.Output();
    const FlashMeter::Result flashes = Flashes(run, frames, 60);
    EXPECT_LE(flashes.generalShare, 0.25);
    EXPECT_LE(flashes.redShare, 0.25);
}

// Level 3 with seed 7 lights fire at frame 169 among white blocks: at full
// motion the blast's shake, burst and widening view in the second after it.
// (Sampled every frame: at 30 a second the fast jolts would go uncounted.)
TEST(ShippedLook, TheFireBlastAtFullMotionFlashesNoQuarterOfTheScreen) {
    CaptureRun run("blast", false);
    const std::vector<int> frames = Every(164, 224, 1);
    ASSERT_TRUE(run.Run("--autoplay --level 3 --seed 7 --frames 225", frames)) << run.Output();
    const FlashMeter::Result flashes = Flashes(run, frames, 60);
    EXPECT_LE(flashes.generalShare, 0.25);
    EXPECT_LE(flashes.redShare, 0.25);
}
