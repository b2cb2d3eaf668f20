// Sound: the one-shot clips and the rising note scale with its decay, wrap and reset.
#include <gtest/gtest.h>

#include "FeedbackRig.h"

namespace {
/// Semitone and pitch of every note played on the scale source, oldest first.
std::vector<float> NotePitches(const FeedbackRig& rig) {
    std::vector<float> pitches;
    for (const PlayedSound& s : rig.Sounds())
        if (s.source == rig.scale) pitches.push_back(s.pitch);
    return pitches;
}
}  // namespace

// The rig's second argument is the decay period, 0.5 s here. Each note first moves the scale and
// then sounds, so a fresh run starts at semitone 1, not 0.
TEST(AudioManager, TheScaleClimbsASemitoneANoteAndSinksOnePerDecayPeriodOfSilence) {
    FeedbackRig rig(0.1f, 0.5f);
    AudioManager& am = *rig.audioManager;
    rig.At(1.0f);
    am.PlayFireballClip();  // entering fire starts the decay clock, as in play
    for (int i = 0; i < 3; ++i) rig.NextFrame(), am.PlayScale();
    EXPECT_EQ(am.BlockSemitone(), 3);
    rig.At(2.3f);  // 1.3 s of silence: two whole periods
    // 1.3 s holds two whole periods of 0.5 s, and the part left over does not count. The scale
    // goes 3 - 2 = 1, then the note climbs one to 2.
    rig.NextFrame(), am.PlayScale();
    EXPECT_EQ(am.BlockSemitone(), 2);

    const std::vector<float> pitches = NotePitches(rig);
    ASSERT_EQ(pitches.size(), 4u);
    // These are powers 1, 2, 3 and 2 of 1.05946. That step is slightly short of a true semitone,
    // so twelve of them give 1.999931 and not 2, and the tolerance is tight enough to tell the two
    // apart.
    const float expected[] = {1.059460f, 1.122456f, 1.189197f, 1.122456f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(pitches[i], expected[i], 2e-6f) << "note " << i;
    for (const PlayedSound& s : rig.Sounds())
        EXPECT_EQ(s.clip->Name(), s.source == rig.scale ? "note" : "fire");
    EXPECT_NEAR(AudioManager::PitchOf(12), 1.999931f, 2e-6f);
    EXPECT_NEAR(AudioManager::PitchOf(48), 15.997788f, 2e-5f);
}

TEST(AudioManager, EnoughSilenceBringsTheNextNoteBackToTheBottom) {
    // {notes before the pause, periods of silence, semitone of the next note}
    struct Case {
        int notes;
        float periods;
        int next;
    };
    // Next semitone = notes - whole periods + 1, never below 0. So 3 - 4 + 1 = 0, while 3.99
    // periods count as three and give 1. Forty periods stop at the bottom, and 0.99 of a period
    // takes nothing off, so five notes lead to 6.
    for (const Case c :
         {Case{3, 4.0f, 0}, Case{3, 3.99f, 1}, Case{3, 40.0f, 0}, Case{1, 2.0f, 0}, Case{5, 0.99f, 6}}) {
        SCOPED_TRACE(std::to_string(c.notes) + " notes, " + std::to_string(c.periods) + " periods");
        FeedbackRig rig(0.1f, 0.5f);
        rig.At(1.0f);
        rig.audioManager->PlayFireballClip();
        for (int i = 0; i < c.notes; ++i) rig.NextFrame(), rig.audioManager->PlayScale();
        // The silence is counted from 1.0 s, the time set before the fireball and the notes.
        rig.At(1.0f + c.periods * 0.5f);
        rig.audioManager->PlayScale();
        EXPECT_EQ(rig.audioManager->BlockSemitone(), c.next);
        EXPECT_NEAR(NotePitches(rig).back(), AudioManager::PitchOf(c.next), 1e-6f);
    }
}

TEST(AudioManager, AfterTheTopNoteTheScaleStartsAgainAndResetReturnsToTheBottom) {
    FeedbackRig rig;
    AudioManager& am = *rig.audioManager;
    rig.At(1.0f);
    am.PlayFireballClip();
    // 48 notes climb four octaves, to a pitch just under 16.
    for (int i = 0; i < 48; ++i) rig.NextFrame(), am.PlayScale();
    EXPECT_EQ(am.BlockSemitone(), 48);
    EXPECT_NEAR(rig.scale->Pitch(), 15.997788f, 2e-5f);
    // The note after the top one wraps to semitone 0 and sounds at the plain pitch.
    rig.NextFrame(), am.PlayScale();
    EXPECT_EQ(am.BlockSemitone(), 0);
    EXPECT_FLOAT_EQ(NotePitches(rig).back(), 1.0f);

    for (int i = 0; i < 5; ++i) rig.NextFrame(), am.PlayScale();
    am.ResetScale();
    rig.NextFrame(), am.PlayScale();
    // The reset itself puts the scale at 0, so the next note is semitone 1, as at the start of a
    // run.
    EXPECT_EQ(am.BlockSemitone(), 1);
}

TEST(AudioManager, TheFireballRestartsTheDecayClockWithoutMovingTheScale) {
    FeedbackRig rig(0.1f, 0.5f);
    AudioManager& am = *rig.audioManager;
    rig.At(1.0f);
    am.PlayFireballClip();
    for (int i = 0; i < 3; ++i) rig.NextFrame(), am.PlayScale();
    rig.At(2.0f);
    am.PlayFireballClip();
    // A whole second, two periods, has passed since the notes, yet the fireball leaves the scale
    // at 3.
    EXPECT_EQ(am.BlockSemitone(), 3);
    EXPECT_NEAR(am.LastNotePlayedTime(), 2.0f, 1e-4f);
    rig.At(2.2f);
    rig.NextFrame(), am.PlayScale();
    // Counted from the last note, 1.2 s would take off two periods and give 3 - 2 + 1 = 2.
    EXPECT_EQ(am.BlockSemitone(), 4) << "0.2 s since the fireball, not 1.2 s since the last note";
}

TEST(AudioManager, OneShotsLayerOnTheShortSoundsSourceAtItsOwnPitch) {
    FeedbackRig rig;
    AudioManager& am = *rig.audioManager;
    rig.At(1.0f);
    am.PlayFireballClip();
    for (int i = 0; i < 12; ++i) rig.NextFrame(), am.PlayScale();  // the note source is an octave up now
    // Clears the list of played sounds only. The first fireball's voice is still active, which is
    // why five voices are counted below for four new clips.
    rig.audio->Recorder()->ClearPlayed();
    am.PlayFireballClip();
    am.PlayExitFever();
    am.PlayLevelCompletedClip();
    am.PlayLevelFailedClip();

    EXPECT_EQ(rig.ClipNames(), (std::vector<std::string>{"fire", "feverLost", "win", "death"}));
    for (const PlayedSound& s : rig.Sounds()) {
        EXPECT_EQ(s.source, rig.shortSounds);
        EXPECT_FLOAT_EQ(s.pitch, 1.0f);
    }
    int sounding = 0;  // nothing was cut off, the fireball from before included
    for (const auto& v : rig.audio->Recorder()->ActiveVoices()) sounding += v.source == rig.shortSounds;
    EXPECT_EQ(sounding, 5);
}

TEST(AudioManager, MissingClipsAndSourcesPlayNothingButTheScaleStillMoves) {
    TestEngine t;
    auto audio = Audio::CreateNull();
    t.engine.Register<Audio>(audio.get());
    auto& am = t.scene.CreateObject("AudioManager").AddComponent<AudioManager>();
    am.SetChromaticScaleDecayTime(0.5f);
    t.scene.Start();
    am.PlayFireballClip();
    am.PlayExitFever();
    am.PlayLevelCompletedClip();
    am.PlayLevelFailedClip();
    am.PlayScale();
    // The semitone moves from 0 to 1 although no source exists to carry the pitch.
    EXPECT_EQ(am.BlockSemitone(), 1);
    EXPECT_EQ(audio->Recorder()->TotalPlayed(), 0u);
}
