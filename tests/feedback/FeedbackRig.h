// A small feedback scene: the null sound device, a recording vibrator, an
// AudioManager with five short clips on two sources, and a FeedbackManager.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "feedback/AudioManager.h"
#include "feedback/FeedbackManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/haptics/RecordingHaptics.h"
#include "support/TestEngine.h"

struct FeedbackRig {
    TestEngine t;
    std::unique_ptr<Audio> audio = Audio::CreateNull();
    RecordingHaptics haptics;
    AudioSource* shortSounds = nullptr;
    AudioSource* scale = nullptr;
    AudioManager* audioManager = nullptr;
    FeedbackManager* feedback = nullptr;

    explicit FeedbackRig(float minSecondsInterval = 0.1f, float decayTime = 0.5f) {
        t.engine.Register<Audio>(audio.get());
        t.engine.Register<Haptics>(&haptics);
        GameObject& sounds = t.scene.CreateObject("AudioManager");
        shortSounds =
            &t.scene.CreateObject("ShortSounds", &sounds.GetTransform()).AddComponent<AudioSource>();
        scale = &t.scene.CreateObject("Scale", &sounds.GetTransform()).AddComponent<AudioSource>();
        audioManager = &sounds.AddComponent<AudioManager>();
        audioManager->SetShortSounds(shortSounds);
        audioManager->SetScale(scale);
        audioManager->SetLevelCompletedClip(Clip("win"));
        audioManager->SetLevelFailedClip(Clip("death"));
        audioManager->SetFireballClip(Clip("fire"));
        audioManager->SetExitFeverClip(Clip("feverLost"));
        audioManager->SetBlockDestroyedClip(Clip("note"));
        audioManager->SetChromaticScaleDecayTime(decayTime);
        feedback = &t.scene.CreateObject("Feedback").AddComponent<FeedbackManager>();
        feedback->SetAudioManager(audioManager);
        feedback->SetMinSecondsInterval(minSecondsInterval);
        t.scene.Start();
    }

    const AudioClip* Clip(const std::string& name) {
        return &audio->AddClip(std::make_unique<AudioClip>(name, std::vector<std::int16_t>(441), 44100));
    }

    /// Moves game time forward to `seconds` (the clock takes at most 0.1 s a step).
    void At(float seconds) {
        t.engine.clock.SetFixedFrameDelta(0.0f);
        while (t.engine.clock.Time() < seconds - 1e-6f)
            t.engine.clock.Advance(std::min(0.1f, seconds - t.engine.clock.Time()));
    }

    /// A new frame of no length: a source plays a clip once per frame, so quick
    /// notes in a test come a frame apart, as they do in play.
    void NextFrame() {
        t.engine.clock.SetFixedFrameDelta(0.0f);
        t.engine.clock.Advance(0.0f);
    }

    const std::vector<PlayedSound>& Sounds() const { return audio->Recorder()->Played(); }
    /// Names of the clips played so far, oldest first.
    std::vector<std::string> ClipNames() const {
        std::vector<std::string> names;
        for (const PlayedSound& s : Sounds()) names.push_back(s.clip->Name());
        return names;
    }
    std::vector<HapticPattern> Patterns() const {
        std::vector<HapticPattern> patterns;
        for (const auto& p : haptics.PlayedPatterns()) patterns.push_back(p.pattern);
        return patterns;
    }
};
