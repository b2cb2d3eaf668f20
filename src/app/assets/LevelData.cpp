// LevelData: loading and checking levels.json and the section grids.
#include "app/assets/LevelData.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <set>
#include <system_error>

#include "app/assets/AssetFiles.h"
#include "app/assets/JsonFields.h"
#include "app/assets/SectionGrids.h"
#include "level/SectionPath.h"

namespace {
// What a real game needs, with room to spare; every level length computed from them fits an int.
// The largest level is then 50 x 64 rows of 32 blocks: its pools stay within memory.
constexpr int MAX_SECTION_WIDTH = 32;        // cells; the field is 11 wide
// ReadSettings applies this one bound to both sectionHeight and edgesHeight, so a level at every
// limit has 50 x 64 rows of sections plus 64 empty rows at each end, 3328 in all.
constexpr int MAX_SECTION_HEIGHT = 64;       // rows of a section, and of the empty zone at each end
constexpr int MAX_SECTIONS_PER_LEVEL = 50;   // a level of them takes many minutes to climb
constexpr std::size_t MAX_LIST_ENTRIES = 10000;  // tracks, ranges or section names in one list

/// The array `key` of `fields`, or nullptr when missing, not an array (both reported) or too long.
const nlohmann::json* BoundedArray(JsonFields& fields, const char* key) {
    // Callers skip the list when they get nullptr. The problem added to the report is what later
    // makes Finish return false.
    const nlohmann::json* array = fields.Array(key);
    if (array && array->size() > MAX_LIST_ENTRIES) {
        fields.Problem(key, std::to_string(array->size()) + " entries, more than the " +
                                std::to_string(MAX_LIST_ENTRIES) + " any level set needs");
        return nullptr;
    }
    return array;
}

std::string Max(const SectionDatabase& database) {
    return "MaxSectionCount (" + std::to_string(database.Settings().MaxSectionCount()) + ")";
}

/// `what` is "" for a range's SectionsCount ("14 is more than ...") or " sections" for a track.
void CheckLength(long long length, const SectionDatabase& database, const std::string& file,
                 const std::string& path, const std::string& what, AssetReport& report) {
    // With a limit of 12 and a length of 14, an empty `what` gives "14 is more than
    // MaxSectionCount (12)", and " sections" gives "14 sections, more than MaxSectionCount (12)".
    // Lengths of 0 and of exactly the limit pass.
    const std::string counted = std::to_string(length) + what;
    if (length < 0) {
        report.Add(file, path, counted + " is less than 0");
    } else if (length > database.Settings().MaxSectionCount()) {
        report.Add(file, path, counted + (what.empty() ? " is more than " : ", more than ") + Max(database));
    }
}

/// Reports `pool` when it is empty but some level in firstLevel..lastLevel draws from it.
void CheckPoolReached(const SectionDatabase& database, const std::vector<Section>& pool, long long firstLevel,
                      long long lastLevel, const std::string& file, const std::string& path,
                      AssetReport& report) {
    // The span is empty when the tracks already cover it: 12 tracks with a beginner limit of 10
    // give an easy span of 13..10, and then an empty easy pool is fine.
    if (!pool.empty() || firstLevel > lastLevel) return;
    // The level length only changes where a range starts or ends, so these levels cover every case.
    std::vector<long long> candidates{firstLevel};
    // A range over levels 5..9 adds 5 and 10, the first level inside it and the first one past it.
    // The widening comes before the + 1, so a MaxLevel at the top of int does not overflow.
    for (const SectionDatabase::Range& range : database.Ranges()) {
        candidates.push_back(range.MinLevel);
        candidates.push_back(static_cast<long long>(range.MaxLevel) + 1);
    }
    // Sorting makes the message name the lowest candidate that fails. Duplicates do no harm, since
    // the first hit returns.
    std::sort(candidates.begin(), candidates.end());
    for (long long level : candidates) {
        // Range ends may lie outside the span this pool serves. Dropping them also keeps the value
        // within int for the cast below, as the callers pass spans that start at 1 or later and
        // end within int.
        if (level < firstLevel || level > lastLevel) continue;
        const int length = database.LevelLength(static_cast<int>(level));
        // A level of length 0 draws nothing, so it does not need the pool. One example is enough
        // to show the fault, hence the return after the first report.
        if (length > 0) {
            report.Add(file, path,
                       "empty, but level " + std::to_string(level) + " draws " + std::to_string(length) +
                           " sections from it");
            return;
        }
    }
}

/// What the loader found in the section folder.
struct Catalogue {
    std::vector<GridSection> sections;  // every section of every file, files in name order
    // Indices are kept instead of pointers because `sections` grows while the files are read, and
    // growth would leave pointers dangling.
    std::map<std::string, std::vector<std::size_t>> byFile;  // file stem -> indices into `sections`
    SectionSources sources;
};

// `checkSize` is false when the settings could not be read, since there are then no dimensions to
// hold the grids against. Problems never stop the listing early, except a missing folder, which
// gives an empty catalogue.
Catalogue ReadCatalogue(const std::filesystem::path& folder, const LevelSetting& settings, bool checkSize,
                        AssetReport& report) {
    Catalogue catalogue;
    // With an error code, is_directory returns false instead of throwing, so a folder that cannot
    // be examined is reported as missing too.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        report.Add(DisplayName(folder), "/", "missing folder of section grids");
        return catalogue;
    }
    std::vector<std::filesystem::path> files;
    // Stepped with error codes: a folder that fails mid-listing is reported, not thrown.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        // The comparison is exact, so a file ending in ".TXT" is not picked up.
        if (it->path().extension() == ".txt") files.push_back(it->path());
    }
    if (error) report.Add(DisplayName(folder), "/", "cannot be listed: " + error.message());
    // directory_iterator gives no fixed order. Sorting keeps the catalogue, and the order of the
    // messages, the same on every run.
    std::sort(files.begin(), files.end());
    // A listing that failed may also have found no files; testing `error` avoids a second,
    // misleading message for it.
    if (files.empty() && !error) report.Add(DisplayName(folder), "/", "holds no section files (*.txt)");
    for (const std::filesystem::path& file : files) {
        std::string text;
        if (!ReadTextFile(file, text, report)) continue;
        const std::string stem = file.stem().string();
        const std::string shown = DisplayName(file);
        for (GridSection& section : ReadSectionGrids(text, shown, stem, settings, checkSize, report)) {
            // The name and the index must be taken before the move below. With 3 sections stored
            // the index is 3, exactly where push_back then puts this one.
            catalogue.sources[section.section.Name] = {shown, "/" + section.localName};
            catalogue.byFile[stem].push_back(catalogue.sections.size());
            catalogue.sections.push_back(std::move(section));
        }
    }
    return catalogue;
}

/// The sections an array of names stands for; a bad entry is reported and, when
/// `keepCount` is set, held by an empty stand-in so the count stays true.
std::vector<Section> ResolveNames(const nlohmann::json& names, const Catalogue& catalogue,
                                  const std::string& file, const std::string& path, bool keepCount,
                                  AssetReport& report) {
    std::vector<Section> sections;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string at = path + "/" + std::to_string(i);
        const nlohmann::json& entry = names[i];
        if (!entry.is_string()) {
            report.Add(file, at,
                       "expected a section name such as \"easy/gap-wall\", found " + DescribeJson(entry));
            // A track with 5 entries, one of them bad, still counts as 5, so CheckLength judges
            // the length as it was written and adds no false message.
            if (keepCount) sections.emplace_back();
            continue;
        }
        const std::string name = entry.get<std::string>();
        if (name.size() > 2 && name.substr(name.size() - 2) == "/*") {
            const std::string stem = name.substr(0, name.size() - 2);
            const auto found = catalogue.byFile.find(stem);
            if (found == catalogue.byFile.end()) {
                report.Add(file, at, "no section file \"sections/" + stem + ".txt\"");
                continue;
            }
            // One entry may add many sections. They are copied, because several tracks and pools
            // can draw on the same catalogue entry.
            for (std::size_t index : found->second) sections.push_back(catalogue.sections[index].section);
            continue;
        }
        const auto found = std::find_if(catalogue.sections.begin(), catalogue.sections.end(),
                                        [&](const GridSection& s) { return s.section.Name == name; });
        if (found == catalogue.sections.end()) {
            // The list of names is built only on a failed lookup, to suggest the nearest spelling.
            std::vector<std::string> known;
            for (const GridSection& s : catalogue.sections) known.push_back(s.section.Name);
            const std::string closest = ClosestName(name, known);
            report.Add(
                file, at,
                "no section \"" + name + "\"" +
                    (closest.empty() ? std::string(" (names are \"<file>/<name>\", e.g. \"easy/gap-wall\")")
                                     : " (did you mean \"" + closest + "\"?)"));
            if (keepCount) sections.emplace_back();
            continue;
        }
        sections.push_back(found->section);
    }
    return sections;
}

// `valid` tells real settings from the default ones returned on failure. Callers must test it
// before they rely on any dimension.
LevelSetting ReadSettings(JsonFields& root, bool& valid) {
    valid = false;
    const nlohmann::json* node = root.Object("settings");
    if (!node) return {};
    JsonFields fields(*node, root.File(), root.PathOf("settings"), root.Report());
    int width = 0, height = 0, edges = 0, max = -1;
    bool ok = fields.IntWithin("sectionWidth", width, 1, MAX_SECTION_WIDTH);
    // The read stands before `&& ok` so that it always runs. Written the other way round, the
    // first bad field would short-circuit the rest and hide their problems.
    ok = fields.IntWithin("sectionHeight", height, 1, MAX_SECTION_HEIGHT) && ok;
    ok = fields.IntWithin("edgesHeight", edges, 1, MAX_SECTION_HEIGHT) && ok;
    ok = fields.IntWithin("maxSectionsCount", max, 0, MAX_SECTIONS_PER_LEVEL) && ok;
    fields.Finish();
    valid = ok;
    return ok ? LevelSetting(width, height, edges, max) : LevelSetting();
}

// The result keeps the order and the positions of the JSON array, because CheckLevelRules builds
// paths such as "/ranges/2/MinLevel" from the index.
std::vector<SectionDatabase::Range> ReadRanges(JsonFields& root) {
    std::vector<SectionDatabase::Range> ranges;
    const nlohmann::json* node = BoundedArray(root, "ranges");
    if (!node) return ranges;
    for (std::size_t i = 0; i < node->size(); ++i) {
        JsonFields fields((*node)[i], root.File(), root.PathOf("ranges") + "/" + std::to_string(i),
                          root.Report());
        // A field that cannot be read takes a value its own checks accept, so the
        // range keeps its place in the list and the other fields are still checked.
        int min = 0, max = 0, count = 0;
        const bool hasMin = fields.Int("MinLevel", min);
        const bool hasMax = fields.Int("MaxLevel", max);
        if (!fields.Int("SectionsCount", count)) count = 0;
        // With only MaxLevel 8 readable the range becomes 8..8, with only MinLevel 4 it becomes
        // 4..4, and with neither 1..1. `min` has to be settled first, since `max` may copy it on
        // the next line.
        if (!hasMin) min = hasMax ? max : 1;
        if (!hasMax) max = min;
        fields.Finish();
        ranges.push_back({min, max, count});
    }
    return ranges;
}
}  // namespace

void CheckSection(const Section& section, const LevelSetting& settings, const std::string& file,
                  const std::string& path, AssetReport& report) {
    const int width = settings.SectionWidth();
    const int height = settings.SectionHeight();
    // Cleared by the first stray cell of either kind; the crossing test below depends on it.
    bool inside = true;
    auto checkCells = [&](const std::vector<Coordinate>& cells, const char* kind) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const Coordinate& c = cells[i];
            // Cells count from 0, so in a grid 11 wide the columns are 0..10 and X = 11 is already
            // outside.
            if (c.X() < 0 || c.X() >= width || c.Y() < 0 || c.Y() >= height) {
                report.Add(file, path + "/" + kind + "/" + std::to_string(i),
                           "cell (" + c.ToString() + ") lies outside the " + std::to_string(width) + " x " +
                               std::to_string(height) + " grid");
                inside = false;
            }
        }
    };
    checkCells(section.NeutralBlocks, "NeutralBlocks");
    checkCells(section.DeathBlocks, "DeathBlocks");
    // The crossing search is run only on a section whose cells all fit the grid. A stray cell has
    // its own message, and the path is judged once that is put right.
    if (inside && !CanCrossWithoutFever(section, settings)) {
        report.Add(file, path,
                   "cannot be crossed without fever: no path of empty cells (moving up, down, left or right) "
                   "leads from row 0 to row " +
                       std::to_string(height - 1));
    }
}

// Reads the limit from the database's own settings, so SetSettings must come before this call. It
// goes through every track and range without stopping, and so lists all their problems in one run.
void CheckLevelRules(const SectionDatabase& database, const std::string& levelsFile, AssetReport& report) {
    const auto& tracks = database.BeginnerTracks();
    for (std::size_t k = 0; k < tracks.size(); ++k) {
        CheckLength(static_cast<long long>(tracks[k].Sections.size()), database, levelsFile,
                    "/beginnerTracks/" + std::to_string(k) + "/Sections", " sections", report);
    }
    const auto& ranges = database.Ranges();
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const std::string at = "/ranges/" + std::to_string(i);
        const SectionDatabase::Range& range = ranges[i];
        // This test and the next are independent: a range of 0..-1 is reported both for starting
        // below 1 and for ending before it starts.
        if (range.MinLevel < 1) {
            report.Add(levelsFile, at + "/MinLevel",
                       std::to_string(range.MinLevel) + " is less than 1 (levels are numbered from 1)");
        }
        if (range.MaxLevel < range.MinLevel) {
            report.Add(levelsFile, at + "/MaxLevel",
                       std::to_string(range.MaxLevel) + " is less than MinLevel (" +
                           std::to_string(range.MinLevel) + "): the range covers no level");
        }
        CheckLength(range.SectionsCount, database, levelsFile, at + "/SectionsCount", "", report);
    }
    // Levels past the tracks draw at random: the easy pool up to the beginner limit, the normal pool after
    // it.
    const long long firstDrawn = static_cast<long long>(tracks.size()) + 1;
    // Held as long long so that `lastEasy + 1` below cannot overflow, even with a beginner limit
    // at the top of int.
    const long long lastEasy = database.BegginerMaxLevel();
    constexpr long long LAST_LEVEL = std::numeric_limits<int>::max();
    // With 3 tracks and a beginner limit of 10, the easy pool serves levels 4..10 and the normal
    // pool 11 onwards. With 12 tracks the easy span is empty and the normal one starts at 13,
    // which is why the next call takes the larger of the two starts.
    CheckPoolReached(database, database.EasySections(), firstDrawn, lastEasy, levelsFile, "/easySections",
                     report);
    CheckPoolReached(database, database.NormalSections(), std::max(firstDrawn, lastEasy + 1), LAST_LEVEL,
                     levelsFile, "/normalSections", report);
}

void CheckLevelData(const SectionDatabase& database, const std::string& levelsFile,
                    const SectionSources& sources, AssetReport& report) {
    CheckLevelRules(database, levelsFile, report);
    // Sections are told apart by name alone, so one that appears in several tracks and pools is
    // checked and reported once.
    std::set<std::string> checked;
    auto check = [&](const Section& section) {
        if (!checked.insert(section.Name).second) return;
        const auto found = sources.find(section.Name);
        if (found != sources.end()) {
            CheckSection(section, database.Settings(), found->second.first, found->second.second, report);
        } else {
            CheckSection(section, database.Settings(), levelsFile, "/sections/" + section.Name, report);
        }
    };
    for (const auto& track : database.BeginnerTracks()) {
        for (const Section& section : track.Sections) check(section);
    }
    for (const Section& section : database.EasySections()) check(section);
    for (const Section& section : database.NormalSections()) check(section);
}

bool LoadLevelSetting(const std::filesystem::path& assetsDir, LevelSetting& out, AssetReport& report) {
    const std::filesystem::path levelsPath = assetsDir / "levels.json";
    nlohmann::json levels;
    if (!ReadJsonFile(levelsPath, levels, report)) return false;
    JsonFields root(levels, DisplayName(levelsPath), "", report);
    bool valid = false;
    const LevelSetting settings = ReadSettings(root, valid);
    // `out` keeps its old value when any setting is bad.
    if (valid) out = settings;
    return valid;
}

/// What LevelDataLoad's Read found, for its Finish.
struct LevelDataLoad::Found {
    // Finish compares the report's size with this number, so problems that were there before the
    // load do not make it fail.
    std::size_t before = 0;  // the report's problems before the load
    std::string levelsFile;
    nlohmann::json levels = nlohmann::json::object();
    bool levelsRead = false;
    // Declared after `levels` so that it is destroyed first. It is optional because it can only be
    // built once `levels` has been filled.
    std::optional<JsonFields> root;  // reads `levels`
    bool settingsValid = false;
    LevelSetting settings;
    Catalogue catalogue;
    bool sectionsRead = false;
};

// Only stores its arguments; no file is touched until one of the read steps or Finish runs.
LevelDataLoad::LevelDataLoad(std::filesystem::path assetsDir, AssetReport& report)
    : m_assetsDir(std::move(assetsDir)), m_report(&report) {}

// Defined here, where Found is a complete type, because unique_ptr needs the full type to delete
// it.
LevelDataLoad::~LevelDataLoad() = default;

void LevelDataLoad::Read() {
    ReadLevelsFile();
    ReadSections();
}

void LevelDataLoad::ReadLevelsFile() {
    AssetReport& report = *m_report;
    // A new Found drops everything an earlier read left, including its sections, so ReadSections
    // has to follow again.
    m_found = std::make_unique<Found>();
    Found& f = *m_found;
    // Taken before the first read; any later and problems in levels.json itself would not count
    // against the load.
    f.before = report.Problems().size();
    const std::filesystem::path levelsPath = m_assetsDir / "levels.json";
    f.levelsFile = DisplayName(levelsPath);

    f.levelsRead = ReadJsonFile(levelsPath, f.levels, report);
    // A failed read may leave anything in `levels`; an empty object gives `root` something well
    // formed to wrap.
    if (!f.levelsRead) f.levels = nlohmann::json::object();
    f.root.emplace(f.levels, f.levelsFile, "", report);

    if (f.levelsRead) f.settings = ReadSettings(*f.root, f.settingsValid);
}

void LevelDataLoad::ReadSections() {
    // The grids are measured against the settings, so levels.json has to be read first, even when
    // the caller skipped that step.
    if (!m_found) ReadLevelsFile();
    Found& f = *m_found;
    // The grids are read even when levels.json is bad, so their own problems show too.
    f.catalogue = ReadCatalogue(m_assetsDir / "sections", f.settings, f.settingsValid, *m_report);
    f.sectionsRead = true;
}

bool LevelDataLoad::Finish(LevelData& out) {
    // ReadSections pulls in ReadLevelsFile when needed, so Finish also works as the only call.
    if (!m_found || !m_found->sectionsRead) ReadSections();
    AssetReport& report = *m_report;
    Found& f = *m_found;
    const std::string& levelsFile = f.levelsFile;
    const LevelSetting& settings = f.settings;
    Catalogue& catalogue = f.catalogue;
    JsonFields& root = *f.root;
    const std::size_t before = f.before;
    // Covers every section in the folder, including those no track or pool names. That is why only
    // CheckLevelRules is run further down, not the whole of CheckLevelData.
    if (f.settingsValid) {
        for (const GridSection& grid : catalogue.sections) {
            if (grid.broken) continue;
            // The lookup always finds an entry, since ReadCatalogue records a source for each
            // section it stores.
            const auto& [file, path] = catalogue.sources[grid.section.Name];
            CheckSection(grid.section, settings, file, path, report);
        }
    }
    if (!f.levelsRead) return false;

    SectionDatabase database;
    database.SetSettings(settings);
    if (const nlohmann::json* tracks = BoundedArray(root, "beginnerTracks")) {
        std::vector<SectionDatabase::PreMadeTrack> beginnerTracks;
        for (std::size_t k = 0; k < tracks->size(); ++k) {
            const std::string at = root.PathOf("beginnerTracks") + "/" + std::to_string(k);
            JsonFields track((*tracks)[k], levelsFile, at, report);
            SectionDatabase::PreMadeTrack made;
            // A track whose list cannot be used is still added, empty, so the tracks after it keep
            // their numbers in the messages.
            if (const nlohmann::json* names = BoundedArray(track, "Sections")) {
                made.Sections = ResolveNames(*names, catalogue, levelsFile, at + "/Sections", true, report);
            }
            track.Finish();
            beginnerTracks.push_back(std::move(made));
        }
        database.SetBeginnerTracks(std::move(beginnerTracks));
    }
    database.SetRanges(ReadRanges(root));
    int beginnerMax = 0;
    if (root.Int("begginerMaxLevel", beginnerMax)) database.SetBegginerMaxLevel(beginnerMax);
    if (const nlohmann::json* names = BoundedArray(root, "easySections")) {
        database.SetEasySections(ResolveNames(*names, catalogue, levelsFile, "/easySections", false, report));
    }
    if (const nlohmann::json* names = BoundedArray(root, "normalSections")) {
        database.SetNormalSections(
            ResolveNames(*names, catalogue, levelsFile, "/normalSections", false, report));
    }
    root.Finish();

    // Without valid settings the database holds default ones, and lengths measured against their
    // limit would give meaningless messages.
    if (f.settingsValid) CheckLevelRules(database, levelsFile, report);
    // Any problem since ReadLevelsFile fails the load, and `out` has not been touched by then.
    // Only a load without problems moves the database out.
    if (report.Problems().size() != before) return false;
    out.settings = settings;
    out.database = std::move(database);
    return true;
}

bool LoadLevelData(const std::filesystem::path& assetsDir, LevelData& out, AssetReport& report) {
    LevelDataLoad load(assetsDir, report);
    load.Read();
    return load.Finish(out);
}
