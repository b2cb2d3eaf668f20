/*
 * Loads the game data and sound recipes, renders each recipe once into a name-keyed map, and runs
 * every later measurement on those samples. Stack peaks come from offline mixes in which a run of
 * rising notes leads into a moment's clips; the results become rules, each holding its measured
 * text and a verdict. Building, printing and the exit code are separate steps: a broken rule is
 * still a successful build, and only unusable data makes the build fail. The clips must be
 * complete before any rule looks one up.
 */
#include "app/SoundReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>

#include "app/assets/GameAssets.h"
#include "feedback/AudioManager.h"
#include "platform/audio/OfflineMix.h"
#include "platform/audio/SoundRecipe.h"

namespace {
// The comparison is strict, so a peak of exactly -1.0 dBFS breaks the rule.
constexpr float STACK_CEILING_DB = -1.0f;  // no moment of the game may reach this
constexpr int MAX_NOTES_RINGING = 4;       // more and the scale turns to mush
constexpr int NOTES_BEFORE_THE_END = 12;   // fire smashing before the moment that ends it

// One clip's samples with the rate they were rendered at; the two travel together because each
// recipe sets its own rate.
struct Rendered {
    std::vector<float> samples;
    int rate = 44100;
};

// Both values are doubles, so a format must use floating conversions even for whole numbers, as
// "%.0f" does for the ringing notes. A format with one conversion ignores the spare `b`. Text
// beyond 95 characters is cut.
std::string Format(const char* format, double a, double b = 0) {
    char text[96];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

/// Fire smashing blocks at the throttle's pace, starting at `firstSemitone`,
/// then `moment` (clips on the short-sounds source) `offset` seconds after the last note.
float StackPeak(const std::map<std::string, Rendered>& clips, const std::vector<std::string>& moment,
                int firstSemitone, float interval, float offset) {
    OfflineMix mix(clips.at("note").rate);
    // Two sources, so that the pitch set for each note applies to the scale and not to the
    // moment's clips.
    const int shortSounds = mix.AddSource(), scale = mix.AddSource();
    float t = 0;
    for (int i = 0; i < NOTES_BEFORE_THE_END; ++i, t += interval) {
        // Past the top of the scale the note repeats at the highest semitone instead of climbing
        // further.
        const int semitone = std::min(firstSemitone + i, AudioManager::MAX_SEMITONE);
        mix.SetPitch(scale, t, AudioManager::PitchOf(semitone));
        const Rendered& note = clips.at("note");
        mix.Play(scale, t, note.samples, note.rate);
    }
    // The loop leaves t one interval past the last note, hence the subtraction. With an interval
    // of 0.1 s the last of the 12 notes starts at 1.1 s and t ends at 1.2, so an offset of 0.04
    // puts the moment at 1.14 s.
    const float at = t - interval + offset;
    for (const std::string& name : moment) mix.Play(shortSounds, at, clips.at(name).samples, clips.at(name).rate);
    float peak = 0;
    // Negative swings clip just as positive ones do, so the absolute value counts.
    for (float s : mix.Render()) peak = std::max(peak, std::abs(s));
    return AmplitudeToDb(peak);
}

/// The loudest of a moment over where it can fall among the notes and where the scale stands.
float WorstStackPeak(const std::map<std::string, Rendered>& clips, const std::vector<std::string>& moment,
                     float interval) {
    // A floor below any audible peak. Ten mixes follow: two starting points times five offsets.
    // The second start is chosen so that the twelfth note lands exactly on MAX_SEMITONE, since
    // first + 11 equals it.
    float worst = -120;
    for (int first : {1, AudioManager::MAX_SEMITONE - NOTES_BEFORE_THE_END + 1})
        for (float offset : {0.0f, 0.01f, 0.02f, 0.04f, interval * 0.5f})
            worst = std::max(worst, StackPeak(clips, moment, first, interval, offset));
    return worst;
}

/// Share of the note's energy that a pitch of 16 would push past the device's Nyquist limit.
float ShareAliasedAtTop(const Rendered& note) {
    // Playing at a pitch multiplies every frequency by it, so the limit is divided by the pitch
    // instead of resampling the note. At 44100 Hz and a pitch of 16, whatever lies above 22050 /
    // 16 = 1378 Hz would pass Nyquist.
    const float top = AudioManager::PitchOf(AudioManager::MAX_SEMITONE);
    return EnergyShareAbove(note.samples, note.rate, note.rate / 2.0f / top);
}
}  // namespace

// The pointer leads into `clips`, so adding a clip may invalidate it. An unknown name gives null.
const SoundReport::Clip* SoundReport::Find(const std::string& name) const {
    for (const Clip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

// An empty rule list also counts as holding, so the answer means something only after a successful
// build.
bool SoundReport::AllRulesHold() const {
    return std::all_of(rules.begin(), rules.end(), [](const Rule& r) { return r.holds; });
}

bool BuildSoundReport(const std::filesystem::path& assetsDir, SoundReport& out, std::string& error) {
    GameAssets assets;
    AssetReport report;
    if (!LoadGameAssets(assetsDir, assets, report)) {
        error = report.ToString();
        return false;
    }
    std::vector<SoundRecipe> recipes;
    std::vector<std::string> errors;
    if (!SoundRecipe::LoadFolder(assetsDir / "sounds", recipes, errors)) {
        for (const auto& e : errors) error += e + "\n";
        return false;
    }
    std::map<std::string, Rendered> clips;
    for (const SoundRecipe& recipe : recipes) {
        Rendered& r = clips[recipe.name];
        r.samples = ToFloatSamples(recipe.Render());  // what the game plays: the 16-bit clip
        r.rate = recipe.sampleRate;
        out.clips.push_back({recipe.name, MeasureSound(r.samples, r.rate)});
    }
    // The mixes use at() and the rules dereference Find() without a check, so these names must be
    // present before either runs. On this failure `out` already holds the measured clips.
    for (const char* needed : {"note", "fire", "feverLost", "death", "win"}) {
        if (!clips.count(needed)) {
            error = (assetsDir / "sounds").string() + ": no \"" + needed + "\" recipe";
            return false;
        }
    }

    // The floor of 1/60 s keeps a zero interval from stacking all the notes at one instant and
    // from dividing by zero in the ringing count.
    const float interval = std::max(assets.tuning.feedbackManager.minSecondsInterval, 1.0f / 60.0f);
    // Listing feverLost twice starts two copies at the same time, and both add to the peak.
    out.stacks = {
        {"death on fire", "a death block ends the fire while notes ring: fever lost and the death",
         WorstStackPeak(clips, {"feverLost", "death", "feverLost"}, interval)},
        {"win on fire", "the finish crossed on fire while notes ring: the win and fever lost",
         WorstStackPeak(clips, {"win", "feverLost"}, interval)},
        {"fire over notes", "fire lit again while the last notes ring", WorstStackPeak(clips, {"fire"}, interval)},
    };

    auto m = [&](const char* name) { return out.Find(name)->measures; };
    // Counts the notes started before the first has fallen 40 dB. The small subtraction absorbs
    // float error: 0.3 s at a 0.1 s interval stays 3 rather than rounding up to 4, while 0.32 s
    // gives 4.
    out.notesRinging = static_cast<int>(std::ceil(m("note").fall40 / interval - 1e-3f));
    auto rule = [&](std::string text, std::string measured, bool holds) {
        out.rules.push_back({std::move(text), std::move(measured), holds});
    };
    float worst = -120;
    for (const auto& s : out.stacks) worst = std::max(worst, s.peakDb);
    rule("no stack reaches -1 dBFS", Format("loudest stack %.1f dBFS", worst), worst < STACK_CEILING_DB);
    rule("fire is louder than fever lost", Format("fire %.1f LUFS, fever lost %.1f LUFS", m("fire").loudnessLufs,
                                                  m("feverLost").loudnessLufs),
         m("fire").loudnessLufs > m("feverLost").loudnessLufs);
    // Stricter than its title: the win must lead by more than 3 LU, so with fever lost at -20 LUFS
    // it has to be above -17.
    rule("the win is louder than fever lost", Format("win %.1f LUFS, fever lost %.1f LUFS", m("win").loudnessLufs,
                                                     m("feverLost").loudnessLufs),
         m("win").loudnessLufs > m("feverLost").loudnessLufs + 3.0f);
    float others = -120;
    for (const auto& c : out.clips)
        if (c.name != "win" && c.name != "fire") others = std::max(others, c.measures.loudnessLufs);
    // Fire must beat every clip but the win, and may exceed the win by up to 1 LU: with the win at
    // -14 LUFS, fire passes up to -13.
    rule("fire is the loudest moment after the win",
         Format("fire %.1f LUFS, loudest other %.1f LUFS", m("fire").loudnessLufs, others),
         m("fire").loudnessLufs > others && m("fire").loudnessLufs <= m("win").loudnessLufs + 1.0f);
    rule("fire hits within 40 ms", Format("fire peaks at %.0f ms", m("fire").peakTime * 1000),
         m("fire").peakTime <= 0.04f);
    rule("the note sits where a phone speaker plays", Format("%.0f %% above 300 Hz", m("note").shareAbove300 * 100),
         m("note").shareAbove300 >= 0.5f);
    rule("at most 4 notes ring at once", Format("%.0f at the block-hit pace", out.notesRinging),
         out.notesRinging <= MAX_NOTES_RINGING);
    // A share of 0.001 is the 0.1 % limit; the text shows it times 100.
    const float aliased = ShareAliasedAtTop(clips.at("note"));
    rule("the top note stays below Nyquist", Format("%.3f %% of its energy past it", aliased * 100),
         aliased < 0.001f);
    // Half an octave either way separates the two centroids, a factor of about 1.41: for a note at
    // 1000 Hz, death must lie at or below 707 Hz or at or above 1414 Hz.
    rule("death is heard on a phone and is not a note",
         Format("%.0f %% above 300 Hz, centroid %.0f Hz", m("death").shareAbove300 * 100, m("death").centroidHz),
         m("death").shareAbove300 >= 0.5f &&
             std::abs(std::log2(m("death").centroidHz / m("note").centroidHz)) >= 0.5f);
    return true;
}

void PrintSoundReport(const SoundReport& report, std::ostream& out) {
    out << "| clip | length s | peak dBFS | RMS dBFS | loudness LUFS | peak at s | fall 40 dB s | centroid Hz | above "
           "300 Hz |\n|---|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    char line[256];
    for (const auto& c : report.clips) {
        const SoundMeasures& m = c.measures;
        std::snprintf(line, sizeof line, "| %s | %.2f | %.1f | %.1f | %.1f | %.3f | %.2f | %.0f | %.0f %% |\n",
                      c.name.c_str(), m.seconds, m.peakDb, m.rmsDb, m.loudnessLufs, m.peakTime, m.fall40,
                      m.centroidHz, m.shareAbove300 * 100);
        out << line;
    }
    out << "\n| worst stack | the moment | peak dBFS |\n|---|---|---:|\n";
    for (const auto& s : report.stacks) {
        std::snprintf(line, sizeof line, "| %s | %s | %.1f |\n", s.name.c_str(), s.what.c_str(), s.peakDb);
        out << line;
    }
    out << "\n| mix rule | measured | holds |\n|---|---|---|\n";
    for (const auto& r : report.rules) out << "| " << r.rule << " | " << r.measured << " | " << (r.holds ? "yes" : "NO") << " |\n";
}

int RunSoundReport(const std::filesystem::path& assetsDir, std::ostream& out, std::ostream& errors) {
    SoundReport report;
    std::string error;
    if (!BuildSoundReport(assetsDir, report, error)) {
        // Recipe errors already end in a newline and the missing-recipe error does not, so one is
        // added only where needed.
        errors << error << (error.empty() || error.back() != '\n' ? "\n" : "") << "ballgame: no sound report\n";
        return 2;
    }
    PrintSoundReport(report, out);
    return report.AllRulesHold() ? 0 : 1;
}
