// Tests of sound sources on the silent backend: layering, pitch and volume,
// voices running their course, and what a source does when it cannot play.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "support/AllocationCounter.h"
#include "support/TestEngine.h"

#include "support/RepositoryAssets.h"

namespace {

// Members are built in the order they are declared: the record needs the service, the clips are
// added to it, and the source needs the scene inside the engine. Destruction runs backwards, so
// the scene goes before the service does. Reordering the members would break both.
struct AudioFixture {
    std::unique_ptr<Audio> audio = Audio::CreateNull();  // outlives the scene
    TestEngine t;
    NullAudioBackend& record = *audio->Recorder();
    // Half a second at pitch 1: 30 frames.
    const AudioClip& beep =
        audio->AddClip(std::make_unique<AudioClip>("beep", std::vector<std::int16_t>(22050), 44100));
    // 441 samples at 44100 Hz last 10 ms, less than one frame at 60 a second, so a click is over
    // after a single frame while a beep needs 30.
    const AudioClip& click =
        audio->AddClip(std::make_unique<AudioClip>("click", std::vector<std::int16_t>(441), 44100));
    GameObject& object = t.scene.CreateObject("Speaker");
    AudioSource& source = object.AddComponent<AudioSource>();

    // The service is registered before Start, so a source that looks for it from then on finds it.
    // Adding it as a system as well ties it to the scene's frames, which is how the tests let
    // sounds run out.
    AudioFixture() {
        t.engine.Register<Audio>(audio.get());
        t.scene.AddSystem(*audio);
        t.scene.Start();
    }
    /// Frames until the source falls silent, up to `limit`.
    int FramesUntilSilent(int limit = 1000) {
        // The check comes before the step, so a source already silent gives 0. One that never
        // falls silent gives `limit`, and the test fails on the number where it would otherwise
        // hang.
        int frames = 0;
        while (source.IsPlaying() && frames < limit) {
            t.Frames(1);
            ++frames;
        }
        return frames;
    }
};

}  // namespace

TEST(AudioSourceTest, OneShotsLayerOverEachOtherAndAreRecorded) {
    AudioFixture f;
    AudioSource& other = f.t.scene.CreateObject("Other").AddComponent<AudioSource>();
    // The recorded gain is the source's volume times the one-shot's own: 0.5 * 1 for the beep, 0.5
    // * 0.5 = 0.25 for the click.
    f.source.SetVolume(0.5f);
    f.source.PlayOneShot(&f.beep);
    f.t.Frames(10);
    f.source.PlayOneShot(&f.click, 0.5f);
    other.PlayOneShot(&f.beep);

    // No frame runs after the last two requests, so even the short click still counts as playing
    // below.
    ASSERT_EQ(f.record.Played().size(), 3u);
    const PlayedSound& first = f.record.Played()[0];
    const PlayedSound& second = f.record.Played()[1];
    EXPECT_EQ(first.clip, &f.beep);
    EXPECT_EQ(first.source, &f.source);
    EXPECT_FLOAT_EQ(first.gain, 0.5f);
    EXPECT_EQ(second.clip, &f.click);
    EXPECT_FLOAT_EQ(second.gain, 0.25f);
    EXPECT_EQ(f.record.Played()[2].source, &other);
    // The second one-shot cut nothing off.
    EXPECT_EQ(f.record.PlayingCount(), 3);
    EXPECT_EQ(f.record.ActiveVoices()[0].clip, &f.beep);
}

TEST(AudioSourceTest, ASoundLastsItsLengthOverThePitch) {
    // At pitch 16 the beep takes 0.5 / 16 = 0.03125 s, or 1.875 frames, hence 2. The check allows
    // one frame either way because a sound can end partway through a frame.
    const struct {
        float pitch;
        int frames;  // 0.5 s / pitch at 60 frames a second
    } cases[] = {{1.0f, 30}, {2.0f, 15}, {0.5f, 60}, {16.0f, 2}};
    for (const auto& c : cases) {
        AudioFixture f;
        f.source.SetPitch(c.pitch);
        f.source.PlayOneShot(&f.beep);
        EXPECT_NEAR(f.FramesUntilSilent(), c.frames, 1) << "pitch " << c.pitch;
        EXPECT_FLOAT_EQ(f.record.Played()[0].pitch, c.pitch);
    }
}

TEST(AudioSourceTest, PitchAndVolumeReachSoundsUnderWayWithinTheirLimits) {
    AudioFixture f;
    f.source.PlayOneShot(&f.beep, 0.5f);
    // Without a frame in between, the second beep would be dropped as a repeat of the same clip,
    // and only one voice would be left to check.
    f.t.Frames(1);
    f.source.PlayOneShot(&f.beep);

    // Four octaves up in rounded semitone steps comes to about 15.998, just under the limit of 16,
    // so it must be kept unchanged.
    const float top = std::pow(1.05946f, 48.0f);
    const struct {
        float asked, kept;
    } pitches[] = {{top, top},     {40.0f, 16.0f},         {0.0f, 0.01f},
                   {-3.0f, 0.01f}, {std::nanf(""), 0.01f}, {1.5f, 1.5f}};
    // NaN compares false with everything and can slip through an ordinary clamp; here it must land
    // on the lower limit like zero and negative pitches.
    for (const auto& p : pitches) {
        f.source.SetPitch(p.asked);
        EXPECT_FLOAT_EQ(f.source.Pitch(), p.kept) << p.asked;
        for (const auto& v : f.record.ActiveVoices()) EXPECT_FLOAT_EQ(v.pitch, p.kept) << p.asked;
    }

    f.source.SetVolume(2.0f);
    EXPECT_FLOAT_EQ(f.source.Volume(), 1.0f);
    // Each voice keeps the scale it was started with: 0.8 * 0.5 = 0.4 for the first, 0.8 * 1 for
    // the second.
    f.source.SetVolume(0.8f);
    auto voices = f.record.ActiveVoices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_FLOAT_EQ(voices[0].gain, 0.4f);
    EXPECT_FLOAT_EQ(voices[1].gain, 0.8f);
    // Muting brings the gain to zero but neither ends the voices nor forgets the volume, so 0.4
    // returns afterwards.
    f.source.SetMute(true);
    for (const auto& v : f.record.ActiveVoices()) EXPECT_EQ(v.gain, 0.0f);
    f.source.SetMute(false);
    EXPECT_FLOAT_EQ(f.record.ActiveVoices()[0].gain, 0.4f);
    f.source.SetVolume(-1.0f);
    EXPECT_EQ(f.source.Volume(), 0.0f);
}

TEST(AudioSourceTest, TheOldestSoundMakesRoomWhenASourceIsFull) {
    AudioFixture f;
    // Two seconds each, so none runs out by itself while the source fills.
    auto longClip = [&](const char* name) -> const AudioClip& {
        return f.audio->AddClip(std::make_unique<AudioClip>(name, std::vector<std::int16_t>(88200), 44100));
    };
    const AudioClip& drone = longClip("drone");
    const AudioClip& hum = longClip("hum");
    f.source.PlayOneShot(&drone);
    // With the drone already sounding, the last hum is one more than the source holds and must
    // push the drone out. The frame before each hum keeps it from being dropped as a repeat.
    for (int i = 0; i < AudioSource::kMaxVoices; ++i) {
        f.t.Frames(1);
        f.source.PlayOneShot(&hum);
    }
    const auto voices = f.record.ActiveVoices();
    EXPECT_EQ(voices.size(), static_cast<std::size_t>(AudioSource::kMaxVoices));
    for (const auto& v : voices) EXPECT_EQ(v.clip, &hum);
}

TEST(AudioSourceTest, SilentWhenDisabledInactiveOrGivenNoClip) {
    AudioFixture f;
    f.source.PlayOneShot(&f.beep);
    f.source.SetEnabled(false);
    EXPECT_FALSE(f.source.IsPlaying()) << "disabling silences the source";
    f.source.PlayOneShot(&f.beep);
    f.source.SetEnabled(true);
    f.object.SetActive(false);
    f.source.PlayOneShot(&f.beep);
    f.object.SetActive(true);
    f.source.PlayOneShot(nullptr);
    // Only the first of four requests counts; the others are dropped, not kept for later. No frame
    // runs in this test, so the beep cannot have ended by itself.
    EXPECT_EQ(f.record.TotalPlayed(), 1u);
    EXPECT_EQ(f.record.PlayingCount(), 0);
}

TEST(AudioSourceTest, SoundsWaitInTheBackground) {
    AudioFixture f;
    f.source.PlayOneShot(&f.beep);
    f.t.Frames(10);
    f.t.scene.SetApplicationPaused(true);
    // A sound asked for during the pause is accepted and waits too. The 100 frames that follow
    // would outlast both clips if time still ran for them.
    f.source.PlayOneShot(&f.click);
    f.t.Frames(100);
    ASSERT_EQ(f.record.PlayingCount(), 2);
    for (const auto& v : f.record.ActiveVoices()) EXPECT_TRUE(v.paused);
    f.t.scene.SetApplicationPaused(false);
    // 20 frames of the beep were left.
    EXPECT_NEAR(f.FramesUntilSilent(), 20, 1);
}

TEST(AudioSourceTest, WithoutAnAudioServiceASourceWarnsOnceAndStaysSilent) {
    TestEngine t;
    AudioSource& lonely = t.scene.CreateObject("Lonely").AddComponent<AudioSource>();
    t.scene.Start();
    AudioClip clip("beep", std::vector<std::int16_t>(100), 44100);
    lonely.PlayOneShot(&clip);
    lonely.SetPitch(2.0f);
    lonely.PlayOneShot(&clip);
    EXPECT_FALSE(lonely.IsPlaying());
    ASSERT_EQ(t.warnings.size(), 1u);
    EXPECT_EQ(t.warnings[0], "audio: the sound source on \"Lonely\" finds no Audio service and stays silent");
}

TEST(AudioSourceTest, ASourceWhoseServiceHasGoneFallsSilent) {
    AudioFixture f;
    f.source.PlayOneShot(&f.beep);
    f.audio.reset();  // the wrong order of teardown: the service before the scene
    f.source.SetPitch(2.0f);
    f.source.SetVolume(0.5f);
    f.source.PlayOneShot(&f.beep);
    EXPECT_FALSE(f.source.IsPlaying());
    f.object.SetActive(false);  // OnDisable reaches for nothing
}

TEST(AudioSourceTest, PlayingInSteadyPlayAllocatesNothing) {
    AudioFixture f;
    f.source.PlayOneShot(&f.click);  // warm up
    f.t.Frames(2);
    // Counting starts here, after the fixture and the warm-up have made their allocations.
    alloc_count::Scope scope;
    for (int i = 0; i < 500; ++i) {
        f.source.SetPitch(std::pow(1.05946f, static_cast<float>(i % 49)));
        f.source.PlayOneShot(i % 3 ? &f.click : &f.beep);
        // Calling the service directly keeps the rest of the scene's frame work out of the count.
        f.audio->EndFrame(f.t.scene);
    }
    EXPECT_EQ(scope.Count(), 0u);
}

TEST(AudioSourceTest, TheShippedClipsLoadByName) {
    const auto folder = RepositoryAssets() / "sounds";
    auto audio = Audio::CreateNull();
    std::vector<std::string> errors;
    // The message is only evaluated on failure, so this relies on a failed load reporting at least
    // one error.
    ASSERT_TRUE(audio->LoadClips(folder, errors)) << errors.front();
    const AudioClip* note = audio->FindClip("note");
    ASSERT_NE(note, nullptr);
    EXPECT_GT(note->Length(), 0.1f);
    EXPECT_NE(note->BackendBuffer(), 0u);
    EXPECT_EQ(audio->FindClip("nothing"), nullptr);
}

TEST(AudioSourceTest, TheSameClipAskedTwiceInOneFramePlaysOnce) {
    AudioFixture f;
    AudioSource& other = f.t.scene.CreateObject("Other").AddComponent<AudioSource>();
    f.source.PlayOneShot(&f.beep);
    f.source.PlayOneShot(&f.beep);   // a second rule answering the same moment
    f.source.PlayOneShot(&f.click);  // another clip still layers
    other.PlayOneShot(&f.beep);      // and so does another source
    // Four requests, three sounds: a repeat is judged by source and clip together.
    EXPECT_EQ(f.record.Played().size(), 3u);
    f.t.Frames(1);
    f.source.PlayOneShot(&f.beep);  // the next frame it layers again
    EXPECT_EQ(f.record.Played().size(), 4u);
}
