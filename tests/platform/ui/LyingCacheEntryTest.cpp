// Cache entries whose hash agrees with their bytes but whose bytes lie: each is made afresh, never trusted.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "platform/core/DiskCache.h"
#include "platform/ui/Font.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/GeneratedSprites.h"
#include "support/TempCacheFolder.h"

namespace {
namespace fs = std::filesystem;
constexpr std::size_t HEADER = 32;  // magic, key, payload size, payload hash
constexpr std::size_t SIZE_AT = 16, HASH_AT = 24;

std::vector<std::uint8_t> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Changes the entry's payload with `edit`, then makes its hash agree again; `claimedSize`, when not 0, is
/// written into the header in place of the real size.
void Lie(const fs::path& entry, const std::function<void(std::vector<std::uint8_t>&)>& edit,
         std::uint64_t claimedSize = 0) {
    std::vector<std::uint8_t> bytes = Bytes(entry);
    std::vector<std::uint8_t> payload(bytes.begin() + HEADER, bytes.end());
    edit(payload);
    const std::uint64_t hash = disk_cache::Hash(payload);
    const std::uint64_t size = claimedSize ? claimedSize : payload.size();
    bytes.resize(HEADER);
    std::memcpy(bytes.data() + HASH_AT, &hash, 8);
    std::memcpy(bytes.data() + SIZE_AT, &size, 8);
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    std::ofstream(entry, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()),
                                                                   static_cast<std::streamsize>(bytes.size()));
}
}  // namespace

TEST(LyingCacheEntry, AFontAtlasWithAFieldOutOfRangeOrAFalseSizeIsRasterisedAgain) {
    const struct {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> edit;
        std::uint64_t claimedSize;
    } cases[] = {
        // The glyph table follows the width and height; a glyph's first byte is its "present" flag.
        {"a glyph flag of 7", [](std::vector<std::uint8_t>& p) { p[8] = 7; }, 0},
        {"a glyph far outside the atlas", [](std::vector<std::uint8_t>& p) {
             const float far = 1e9f;
             std::memcpy(p.data() + 8 + 4 * 5, &far, 4);  // the first glyph's height
         }, 0},
        {"a header claiming 1 GiB", [](std::vector<std::uint8_t>&) {}, 1ull << 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempCacheFolder cache;
        std::string error;
        const auto fresh = Font::Load(Fonts::REGULAR_FILE, error);
        ASSERT_NE(fresh, nullptr) << error;
        const std::vector<std::uint8_t> good = Bytes(cache.Only());
        Lie(cache.Only(), c.edit, c.claimedSize);

        const auto again = Font::Load(Fonts::REGULAR_FILE, error);
        ASSERT_NE(again, nullptr) << error;
        for (int cp : {int(' '), int('A'), 0xE9}) {
            EXPECT_EQ(again->GetGlyph(cp).present, fresh->GetGlyph(cp).present) << cp;
            EXPECT_EQ(again->GetGlyph(cp).uv, fresh->GetGlyph(cp).uv) << cp;
        }
        EXPECT_TRUE(again->Atlas().Pixels() == fresh->Atlas().Pixels());
        EXPECT_EQ(Bytes(cache.Only()), good) << "the entry is made again";
    }
}

TEST(LyingCacheEntry, ASpriteSheetOfTheRightSizeHoldingSomethingElseIsDrawnAgain) {
    TempCacheFolder cache;
    const GeneratedSprites fresh;
    const std::vector<std::uint8_t> drawn = fresh.Atlas().Pixels();
    Lie(cache.Only(), [](std::vector<std::uint8_t>& p) {
        for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<std::uint8_t>(i * 31);
    });

    const GeneratedSprites again;
    EXPECT_TRUE(again.Atlas().Pixels() == drawn);
}
