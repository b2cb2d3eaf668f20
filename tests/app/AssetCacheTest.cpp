// The designer data kept in the disk cache: what a start-up takes from it is
// what reading the files gives, field for field, for the shipped data and for
// edited data; a damaged, lying or stale entry is refused with its file named
// and made again; bad data is never kept, so it is named at every start.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/AssetTestFolder.h"
#include "app/assets/AssetCache.h"
#include "app/assets/AssetForm.h"
#include "platform/core/DiskCache.h"
#include "platform/core/Log.h"
#include "support/TempCacheFolder.h"

namespace fs = std::filesystem;

namespace {
constexpr std::size_t HEADER = 32;  // the disk cache's: magic, key, payload size, payload hash

/// A log whose lines a test reads.
struct Lines {
    Log log;
    std::vector<std::pair<LogLevel, std::string>> lines;
    Lines() {
        log.SetSink([this](LogLevel level, std::string_view line) { lines.emplace_back(level, std::string(line)); });
    }
    std::string All() const {
        std::string all;
        for (const auto& [level, line] : lines) all += line + "\n";
        return all;
    }
};

/// Every part read straight from the files: the reference a kept read must equal.
GameAssets ReadFromFiles(const fs::path& assets) {
    GameAssets read;
    AssetReport report;
    EXPECT_TRUE(LoadGameAssets(assets, read, report)) << report.ToString();
    return read;
}

/// Every part through the cache; the report must stay empty.
GameAssets ReadKept(const fs::path& assets, Log& log) {
    GameAssets kept;
    AssetReport report;
    for (AssetPart part : ASSET_PARTS) EXPECT_TRUE(LoadGameAssetPartKept(part, assets, kept, report, log));
    EXPECT_TRUE(report.Empty()) << report.ToString();
    return kept;
}

/// Field for field: the binary form lists every field of every part (its
/// reader and writer are one list, and a struct that grows stops the build
/// until its new field is listed), so equal forms are equal data.
void ExpectSame(const GameAssets& a, const GameAssets& b) {
    for (AssetPart part : ASSET_PARTS) {
        SCOPED_TRACE(asset_form::KindOf(part));
        const std::vector<std::uint8_t> x = asset_form::Encode(part, a), y = asset_form::Encode(part, b);
        ASSERT_EQ(x.size(), y.size());
        const auto at = std::mismatch(x.begin(), x.end(), y.begin()).first - x.begin();
        EXPECT_EQ(at, static_cast<long>(x.size())) << "first differing byte at " << at;
    }
}

fs::path EntryOf(const TempCacheFolder& cache, AssetPart part) {
    for (const auto& entry : fs::directory_iterator(cache.folder))
        if (entry.path().filename().string().rfind(asset_form::KindOf(part) + "-", 0) == 0) return entry.path();
    return {};
}

std::vector<std::uint8_t> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void Put(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::ifstream in(file);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::trunc) << text;
}
}  // namespace

TEST(AssetCache, WhatIsTakenFromTheCacheIsWhatTheFilesGiveShippedOrEdited) {
    TempCacheFolder cache;
    AssetTestFolder folder;
    const fs::path assets = folder.CopyShippedAssets();
    Lines quiet;

    const struct {
        const char* name;
        std::function<void()> edit;
    } cases[] = {
        {"the shipped data", [] {}},
        {"a tuned value edited", [&] { Replace(assets / "tuning.json", "\"radius\": 0.4", "\"radius\": 0.35"); }},
        {"a section's block taken out", [&] { Replace(assets / "sections" / "easy.txt", "..#.....#..", "........#.."); }},
        {"a section file added", [&] { fs::copy_file(assets / "sections" / "easy.txt", assets / "sections" / "more.txt"); }},
        {"a particle effect edited", [&] { Replace(assets / "look.json", "\"looping\": false", "\"looping\": true"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.edit();
        const GameAssets files = ReadFromFiles(assets);
        const GameAssets made = ReadKept(assets, quiet.log);   // read from the files, then kept
        const GameAssets taken = ReadKept(assets, quiet.log);  // taken from the cache
        for (AssetPart part : ASSET_PARTS) EXPECT_TRUE(fs::exists(EntryOf(cache, part)));
        ExpectSame(files, made);
        ExpectSame(files, taken);
    }
    // Not two empty forms compared: the edits reached what was taken.
    const GameAssets taken = ReadKept(assets, quiet.log);
    EXPECT_FLOAT_EQ(taken.tuning.ball.radius, 0.35f);
    EXPECT_GT(taken.levels.database.EasySections().size(), 0u);
    EXPECT_EQ(taken.levels.database.Settings().SectionWidth(), ReadFromFiles(assets).levels.settings.SectionWidth());
    EXPECT_TRUE(taken.look.ball.fireTrail.sizeOverLife.Keys().size() > 0);
}

TEST(AssetCache, ADamagedLyingOrStaleEntryIsRefusedWithItsNameAndMadeAgain) {
    TempCacheFolder cache;
    AssetTestFolder folder;
    const fs::path assets = folder.CopyShippedAssets();

    const struct {
        const char* name;
        AssetPart part;
        std::function<void(const fs::path& entry)> spoil;
        LogLevel said;
        const char* because;
    } cases[] = {
        {"a byte changed", AssetPart::Levels,
         [](const fs::path& entry) {
             auto bytes = Bytes(entry);
             bytes[bytes.size() / 2] ^= 0x40;
             Put(entry, bytes);
         },
         LogLevel::Warning, "damaged"},
        {"cut short, its checksum made to agree", AssetPart::Look,
         [](const fs::path& entry) {
             auto bytes = Bytes(entry);
             bytes.resize(bytes.size() - 7);
             const std::uint64_t size = bytes.size() - HEADER;
             const std::uint64_t hash = disk_cache::Hash(std::span(bytes).subspan(HEADER));
             std::memcpy(bytes.data() + 16, &size, 8);
             std::memcpy(bytes.data() + 24, &hash, 8);
             Put(entry, bytes);
         },
         LogLevel::Warning, "cut short"},
        {"a switch that is neither on nor off, its checksum made to agree", AssetPart::Tuning,
         [](const fs::path& entry) {
             auto bytes = Bytes(entry);
             // The first byte that, set to 7, is read as a switch (the canvas fader's).
             std::vector<std::uint8_t> payload(bytes.begin() + HEADER, bytes.end());
             GameAssets read;
             std::string problem;
             for (std::size_t i = 0; i < payload.size(); ++i) {
                 if (payload[i] > 1) continue;
                 auto tried = payload;
                 tried[i] = 7;
                 if (!asset_form::Decode(AssetPart::Tuning, tried, read, problem) &&
                     problem.find("neither on nor off") != std::string::npos) {
                     payload = tried;
                     break;
                 }
             }
             const std::uint64_t hash = disk_cache::Hash(payload);
             bytes.resize(HEADER);
             std::memcpy(bytes.data() + 24, &hash, 8);
             bytes.insert(bytes.end(), payload.begin(), payload.end());
             Put(entry, bytes);
         },
         LogLevel::Warning, "neither on nor off"},
        {"the data edited since", AssetPart::Tuning,
         [&](const fs::path&) { Replace(assets / "tuning.json", "\"radius\": 0.4", "\"radius\": 0.41"); }, LogLevel::Info,
         "is stale"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lines lines;
        ReadKept(assets, lines.log);
        const fs::path entry = EntryOf(cache, c.part);
        ASSERT_FALSE(entry.empty());
        c.spoil(entry);

        lines.lines.clear();
        const GameAssets again = ReadKept(assets, lines.log);
        ExpectSame(ReadFromFiles(assets), again);
        ASSERT_EQ(lines.lines.size(), 1u) << lines.All();
        EXPECT_EQ(lines.lines[0].first, c.said);
        EXPECT_NE(lines.lines[0].second.find(entry.string()), std::string::npos) << lines.All();
        EXPECT_NE(lines.lines[0].second.find(c.because), std::string::npos) << lines.All();

        // Made again: the next start takes it without a word.
        lines.lines.clear();
        ExpectSame(again, ReadKept(assets, lines.log));
        EXPECT_EQ(lines.All(), "");
    }
}

TEST(AssetCache, BadDataIsNeverKeptSoEveryStartNamesItsProblem) {
    TempCacheFolder cache;
    AssetTestFolder folder;
    const fs::path assets = folder.CopyShippedAssets();
    Lines quiet;
    ReadKept(assets, quiet.log);  // the good data kept
    const fs::path good = EntryOf(cache, AssetPart::Tuning);
    Replace(assets / "tuning.json", "\"radius\": 0.4", "\"radius\": 0.9");

    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        GameAssets loaded;
        AssetReport report;
        LoadGameAssetPartKept(AssetPart::Tuning, assets, loaded, report, quiet.log);
        EXPECT_TRUE(report.Mentions("tuning.json: /ball/radius")) << report.ToString();
        EXPECT_EQ(EntryOf(cache, AssetPart::Tuning), good) << "no entry kept for the bad data";
    }
}
