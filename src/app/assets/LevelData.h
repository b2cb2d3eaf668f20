// LevelData: the level dimensions and the section catalogue, read from levels.json and the section grids.
//
// levels.json holds the LevelSetting ("settings"), the fixed beginner tracks,
// the ranges, the beginner limit and the two pools. Tracks and pools name
// sections as "<file>/<name>" (the grid file sections/<file>.txt and the name
// after its "=" line); "<file>/*" stands for every section of that file, in
// file order. Every *.txt file in sections/ is read.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/assets/AssetReport.h"
#include "level/LevelSetting.h"
#include "level/SectionDatabase.h"

struct LevelData {
    LevelSetting settings;
    SectionDatabase database;  // its Settings() are `settings`; its generator is set by the caller
};

/// Where each section was authored, for messages: section name -> {file, path in file}.
using SectionSources = std::map<std::string, std::pair<std::string, std::string>>;

/// Loads `assetsDir`/levels.json and `assetsDir`/sections/*.txt into `out` and
/// checks them (CheckLevelData included). Problems go to `report`; true when none
/// was found. `out` is only complete when it returns true.
bool LoadLevelData(const std::filesystem::path& assetsDir, LevelData& out, AssetReport& report);

/// LoadLevelData in pieces, for a start-up that runs each in a step of its
/// own: ReadLevelsFile reads levels.json, ReadSections the section grids
/// (Read both), Finish checks them and makes `out` (true when no problem was
/// found; it first reads what was not read). `report` must outlive it.
class LevelDataLoad {
public:
    LevelDataLoad(std::filesystem::path assetsDir, AssetReport& report);
    ~LevelDataLoad();
    void Read();
    void ReadLevelsFile();
    void ReadSections();
    bool Finish(LevelData& out);

private:
    struct Found;
    std::filesystem::path m_assetsDir;
    AssetReport* m_report;
    std::unique_ptr<Found> m_found;
};

/// Reads only the "settings" of `assetsDir`/levels.json (for tools that need the
/// dimensions even while other data is bad). Problems go to `report`.
bool LoadLevelSetting(const std::filesystem::path& assetsDir, LevelSetting& out, AssetReport& report);

/// The checks the level rules rely on, on data however it was made: CheckLevelRules,
/// then CheckSection on every distinct section of the tracks and pools.
/// `levelsFile` names the file that holds the tracks, ranges and pools;
/// `sources` locates sections (others are reported under `levelsFile`).
void CheckLevelData(const SectionDatabase& database, const std::string& levelsFile,
                    const SectionSources& sources, AssetReport& report);

/// - every pool that some level number reaches is non-empty;
/// - every level length (track or range) lies in 0..MaxSectionCount;
/// - ranges start at level 1 or later and do not end before they start.
/// Paths follow the layout of levels.json ("/ranges/2/SectionsCount").
void CheckLevelRules(const SectionDatabase& database, const std::string& levelsFile, AssetReport& report);

/// - the section's cells lie inside SectionWidth x SectionHeight;
/// - it can be crossed without fever (see SectionPath).
void CheckSection(const Section& section, const LevelSetting& settings, const std::string& file,
                  const std::string& path, AssetReport& report);
