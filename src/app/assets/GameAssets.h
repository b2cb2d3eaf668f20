// GameAssets: all the designer data the game runs on, loaded and checked in one go.
#pragma once

#include <filesystem>
#include <iosfwd>

#include "app/assets/AssetReport.h"
#include "app/assets/LevelData.h"
#include "app/assets/Look.h"
#include "app/assets/Tuning.h"

struct GameAssets {
    LevelData levels;  // LevelSetting and SectionDatabase (give the database the engine's Random)
    Tuning tuning;
    Look look;  // sizes, particle effects and lighting of the drawings
};

/// Loads and checks everything under `assetsDir` (levels.json, sections/, tuning.json, look.json).
/// Every problem goes to `report`; true when there was none. Never throws on bad data.
bool LoadGameAssets(const std::filesystem::path& assetsDir, GameAssets& out, AssetReport& report);

/// What LoadGameAssets reads, part by part in its order, for a start-up that
/// reads one part at a time (the same checks, the same report).
enum class AssetPart { Levels, Tuning, Look };
inline constexpr AssetPart ASSET_PARTS[] = {AssetPart::Levels, AssetPart::Tuning, AssetPart::Look};
bool LoadGameAssetPart(AssetPart part, const std::filesystem::path& assetsDir, GameAssets& out, AssetReport& report);

class Audio;

/// The sound clips the game plays, rendered from `assetsDir`/sounds/*.json
/// into `audio`. Bad recipes and missing clips go to `report`.
bool LoadGameSounds(const std::filesystem::path& assetsDir, Audio& audio, AssetReport& report);

/// `ballgame --check-assets`: loads and checks the data, prints each problem to
/// `errors` as "file: path: problem" and a summary to `output`. Returns the exit
/// code: 0 when the data is good, 2 when it is not.
int RunAssetCheck(const std::filesystem::path& assetsDir, std::ostream& output, std::ostream& errors);
