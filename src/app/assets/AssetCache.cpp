// AssetCache: a part's key, and the kept part read back or made and kept.
#include "app/assets/AssetCache.h"

#include <algorithm>

#include "app/assets/AssetFiles.h"
#include "app/assets/AssetForm.h"
#include "platform/core/DiskCache.h"
#include "platform/core/FileStore.h"
#include "platform/core/Log.h"

namespace asset_cache {
namespace {
/// Raised when the binary form changes, so no entry of an older form is read.
constexpr std::string_view FORMAT = "designer data v1";

/// The files a part is read from, in the order their loader reads them.
std::vector<std::filesystem::path> FilesOf(AssetPart part, const std::filesystem::path& assetsDir) {
    switch (part) {
        case AssetPart::Levels: {
            std::vector<std::filesystem::path> files;
            std::error_code error;
            for (std::filesystem::directory_iterator it(assetsDir / "sections", error), end; !error && it != end;
                 it.increment(error))
                if (it->path().extension() == ".txt") files.push_back(it->path());
            if (error) return {};
            std::sort(files.begin(), files.end());
            files.insert(files.begin(), assetsDir / "levels.json");
            return files;
        }
        case AssetPart::Tuning: return {assetsDir / "tuning.json"};
        case AssetPart::Look: return {assetsDir / "look.json"};
    }
    return {};
}
}  // namespace

std::optional<std::uint64_t> KeyOf(AssetPart part, const std::filesystem::path& assetsDir) {
    const std::vector<std::filesystem::path> files = FilesOf(part, assetsDir);
    if (files.empty()) return std::nullopt;
    std::uint64_t key = disk_cache::Hash(FORMAT, disk_cache::ProgramStamp());
    for (const std::filesystem::path& file : files) {
        std::vector<std::uint8_t> bytes;
        try {
            bytes = ReadWholeFile(file, MAX_ASSET_FILE_BYTES);
        } catch (const std::exception&) {
            return std::nullopt;  // the loader says what is wrong with it
        }
        key = disk_cache::Hash(bytes, disk_cache::Hash(file.filename().string(), key ^ bytes.size()));
    }
    return key;
}

}  // namespace asset_cache

bool LoadGameAssetPartKept(AssetPart part, const std::filesystem::path& assetsDir, GameAssets& out,
                           AssetReport& report, Log& log) {
    const std::string kind = asset_form::KindOf(part);
    const std::optional<std::uint64_t> key = asset_cache::KeyOf(part, assetsDir);
    if (key) {
        disk_cache::Refusal refusal;
        if (auto bytes = disk_cache::Read(kind, *key, refusal)) {
            if (asset_form::Decode(part, *bytes, out, refusal.problem)) return true;
            refusal = {disk_cache::Refusal::Damaged, disk_cache::EntryFile(kind, *key).string() + ": " + refusal.problem};
        }
        // A stale entry is what an edit of the data leaves: said, not warned of.
        const std::string said = "designer data: " + refusal.problem + "; read again from " + assetsDir.string();
        if (refusal.what == disk_cache::Refusal::Damaged) log.Warning(said);
        else if (refusal.what == disk_cache::Refusal::Stale) log.Info(said);
    }
    const std::size_t before = report.Problems().size();
    const bool loaded = LoadGameAssetPart(part, assetsDir, out, report);
    if (key && loaded && report.Problems().size() == before) disk_cache::Write(kind, *key, asset_form::Encode(part, out));
    return loaded;
}
