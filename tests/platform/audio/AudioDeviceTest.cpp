// Tests on a real OpenAL device: its wave driver records the mix to a file,
// which is read back and measured. OpenAL reads its driver settings once per
// process, so each test opens the device in a child process of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;

#include "support/RepositoryAssets.h"

namespace {

fs::path SoundsFolder() { return RepositoryAssets() / "sounds"; }

// A folder shared by the test and its child (which inherits the environment).
fs::path SharedFolder(const char* name) {
    const std::string key = std::string("BALLGAME_AUDIO_TEST_") + name;
    if (const char* set = std::getenv(key.c_str())) return set;
    const fs::path folder =
        fs::temp_directory_path() / ("ballgame-" + std::string(name) + "-" + std::to_string(getpid()));
    fs::create_directories(folder);
    setenv(key.c_str(), folder.c_str(), 1);
    return folder;
}

// Points OpenAL at its wave driver, writing to `wav`; must run before the first OpenAL call.
void UseWaveDriver(const fs::path& folder, const fs::path& wav) {
    const fs::path conf = folder / "alsoft.conf";
    std::ofstream(conf) << "[wave]\nfile = " << wav.string() << "\n";
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF", conf.c_str(), 1);
}

// In the child: plays the scale's note at three pitches through a sound
// source, one after another with silence between; returns the exit code.
// `deviceOpensLate`: the clips are loaded before the device opens, as a
// browser's start-up does.
int PlayNotes(const fs::path& folder, const fs::path& wav, bool deviceOpensLate = false) {
    UseWaveDriver(folder, wav);
    int code = 0;
    {
        TestEngine t;
        auto audio = deviceOpensLate ? Audio::CreateAwaitingDevice(t.engine.log) : Audio::Open(t.engine.log);
        std::vector<std::string> errors;
        if (deviceOpensLate) {
            audio->LoadClips(SoundsFolder(), errors);
            audio->OpenDevice();
            while (audio->UploadNextClip()) {
            }
        }
        if (std::strcmp(audio->BackendName(), "openal") != 0) {
            fprintf(stderr, "no wave device: %s\n", t.warnings.empty() ? "" : t.warnings[0].c_str());
            return 3;
        }
        if (!deviceOpensLate) audio->LoadClips(SoundsFolder(), errors);
        const AudioClip* note = audio->FindClip("note");
        if (!note) return 4;
        t.engine.Register<Audio>(audio.get());
        AudioSource& scale = t.scene.CreateObject("Scale").AddComponent<AudioSource>();
        t.scene.Start();
        for (int semitones : {0, 12, 48}) {
            scale.SetPitch(std::pow(1.05946f, static_cast<float>(semitones)));
            scale.PlayOneShot(note);
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (scale.IsPlaying() && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (scale.IsPlaying()) code = 5;
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
    }  // the scene goes, then the device closes and finishes the file
    return code;
}

// Channel 0 of a WAV file (16-bit integer or 32-bit float samples).
bool ReadWav(const fs::path& file, std::vector<float>& out, int& rate) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(bytes.data() + 8, "WAVE", 4))
        return false;
    int format = 0, channels = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t size;
        std::memcpy(&size, bytes.data() + at + 4, 4);
        const char* body = bytes.data() + at + 8;
        const std::size_t available = std::min<std::size_t>(size, bytes.size() - at - 8);
        if (!std::memcmp(bytes.data() + at, "fmt ", 4)) {
            std::uint16_t f, c, b;
            std::uint32_t r;
            std::memcpy(&f, body, 2);
            std::memcpy(&c, body + 2, 2);
            std::memcpy(&r, body + 4, 4);
            std::memcpy(&b, body + 14, 2);
            format = f == 0xfffe ? (b == 32 ? 3 : 1) : f;  // extensible: go by the sample size
            channels = c;
            rate = static_cast<int>(r);
            bits = b;
        } else if (!std::memcmp(bytes.data() + at, "data", 4) && channels > 0) {
            const std::size_t frame = channels * bits / 8;
            for (std::size_t i = 0; (i + 1) * frame <= available; ++i) {
                if (format == 3 && bits == 32) {
                    float v;
                    std::memcpy(&v, body + i * frame, 4);
                    out.push_back(v);
                } else if (format == 1 && bits == 16) {
                    std::int16_t v;
                    std::memcpy(&v, body + i * frame, 2);
                    out.push_back(v / 32768.0f);
                } else {
                    return false;
                }
            }
            return true;
        }
        at += 8 + size + (size & 1);
    }
    return false;
}

// Stretches of sound separated by at least `gap` samples of near silence.
std::vector<std::pair<std::size_t, std::size_t>> Sounding(const std::vector<float>& s, std::size_t gap) {
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    std::size_t quietSince = 0;
    bool inRun = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (std::abs(s[i]) > 0.01f) {
            if (!inRun) runs.push_back({i, i});
            inRun = true;
            runs.back().second = i;
            quietSince = i;
        } else if (inRun && i - quietSince > gap) {
            inRun = false;
        }
    }
    return runs;
}

// The strongest frequency of `count` samples from `from`: a Hann-windowed
// FFT, refined between bins.
float PeakFrequency(const std::vector<float>& s, std::size_t from, std::size_t count, int rate) {
    constexpr std::size_t N = 16384;
    std::vector<std::complex<double>> x(N);
    count = std::min(count, N);
    for (std::size_t i = 0; i < count && from + i < s.size(); ++i)
        x[i] = s[from + i] * (0.5 - 0.5 * std::cos(2.0 * M_PI * i / (count - 1)));
    for (std::size_t i = 1, j = 0; i < N; ++i) {  // bit reversal
        std::size_t bit = N >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (std::size_t len = 2; len <= N; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2.0 * M_PI / len);
        for (std::size_t i = 0; i < N; i += len) {
            std::complex<double> wk = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
                const auto u = x[i + k], v = x[i + k + len / 2] * wk;
                x[i + k] = u + v;
                x[i + k + len / 2] = u - v;
            }
        }
    }
    std::size_t best = 1;
    for (std::size_t k = 2; k < N / 2 - 1; ++k)
        if (std::abs(x[k]) > std::abs(x[best])) best = k;
    const double a = std::log(std::abs(x[best - 1]) + 1e-12), b = std::log(std::abs(x[best]) + 1e-12),
                 c = std::log(std::abs(x[best + 1]) + 1e-12);
    const double shift = 0.5 * (a - c) / (a - 2.0 * b + c);
    return static_cast<float>((best + shift) * rate / N);
}

}  // namespace

TEST(AudioDeviceTest, ARecordedNoteRisesAnOctaveAtPitchTwoAndFourOctavesAtTheTopOfTheScale) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path folder = SharedFolder("wave");
    const fs::path wav = folder / "out.wav";
    EXPECT_EXIT(std::_Exit(PlayNotes(folder, wav)), ::testing::ExitedWithCode(0), "");

    std::vector<float> samples;
    int rate = 0;
    ASSERT_TRUE(ReadWav(wav, samples, rate)) << wav;
    const auto notes = Sounding(samples, static_cast<std::size_t>(rate / 20));
    ASSERT_EQ(notes.size(), 3u) << "three notes with silence between";

    float frequency[3];
    for (int i = 0; i < 3; ++i) {
        const auto [begin, end] = notes[i];
        frequency[i] = PeakFrequency(samples, begin, end - begin, rate);
    }
    // The note's loudest partial is its second harmonic: C5 above the C4 it is pitched at.
    EXPECT_NEAR(frequency[0], 523.25f, 6.0f) << "the scale's bottom note";
    EXPECT_NEAR(frequency[1] / frequency[0], 2.0f, 0.02f);
    EXPECT_NEAR(frequency[2] / frequency[0], 16.0f, 0.16f);
    // At pitch two a clip lasts half as long.
    const float length0 = static_cast<float>(notes[0].second - notes[0].first);
    const float length1 = static_cast<float>(notes[1].second - notes[1].first);
    EXPECT_NEAR(length1 / length0, 0.5f, 0.05f);
    fs::remove_all(folder);
}

TEST(AudioDeviceTest, ClipsMadeBeforeTheDeviceOpensPlayOnItOnceItDoes) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path folder = SharedFolder("late");
    const fs::path wav = folder / "out.wav";
    EXPECT_EXIT(std::_Exit(PlayNotes(folder, wav, /*deviceOpensLate=*/true)), ::testing::ExitedWithCode(0), "");

    std::vector<float> samples;
    int rate = 0;
    ASSERT_TRUE(ReadWav(wav, samples, rate)) << wav;
    const auto notes = Sounding(samples, static_cast<std::size_t>(rate / 20));
    ASSERT_EQ(notes.size(), 3u) << "the clips were synthesised in full and moved onto the device";
    EXPECT_NEAR(PeakFrequency(samples, notes[0].first, notes[0].second - notes[0].first, rate), 523.25f, 6.0f);
    fs::remove_all(folder);
}

TEST(AudioDeviceTest, WithoutASoundDeviceTheGameGoesOnSilently) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Child: no usable driver. One warning, the null backend, and a sound
    // played through it is recorded.
    auto run = [] {
        setenv("ALSOFT_DRIVERS", "none-such", 1);
        TestEngine t;
        auto audio = Audio::Open(t.engine.log);
        t.engine.Register<Audio>(audio.get());
        const AudioClip& clip =
            audio->AddClip(std::make_unique<AudioClip>("beep", std::vector<std::int16_t>(4410), 44100));
        AudioSource& source = t.scene.CreateObject("Speaker").AddComponent<AudioSource>();
        t.scene.Start();
        source.PlayOneShot(&clip);
        const bool ok = std::strcmp(audio->BackendName(), "null") == 0 && t.warnings.size() == 1 &&
                        audio->Recorder()->TotalPlayed() == 1;
        fprintf(stderr, "%s|%zu\n", t.warnings.empty() ? "" : t.warnings[0].c_str(), t.warnings.size());
        return ok ? 0 : 1;
    };
    EXPECT_EXIT(std::_Exit(run()), ::testing::ExitedWithCode(0),
                "audio: no sound device could be opened; the game goes on without sound\\|1");
}
