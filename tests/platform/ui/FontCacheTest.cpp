// A font's atlas taken from the disk cache is the atlas rasterised afresh,
// and a damaged cache file only means rasterising again.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/ui/Font.h"
#include "platform/ui/Fonts.h"
#include "support/TempCacheFolder.h"

namespace {
void ExpectSameAtlas(const Font& a, const Font& b, const char* what) {
    EXPECT_EQ(a.Atlas().Width(), b.Atlas().Width()) << what;
    EXPECT_EQ(a.Atlas().Height(), b.Atlas().Height()) << what;
    EXPECT_TRUE(a.Atlas().Pixels() == b.Atlas().Pixels()) << what;
    for (int cp : {int('A'), int('g'), int('?'), int(' '), 0xE9}) {
        EXPECT_EQ(a.GetGlyph(cp).uv, b.GetGlyph(cp).uv) << what << " " << cp;
        EXPECT_EQ(a.GetGlyph(cp).advance, b.GetGlyph(cp).advance) << what << " " << cp;
    }
    EXPECT_FLOAT_EQ(a.MeasureLine("Level 12", 40.0f), b.MeasureLine("Level 12", 40.0f)) << what;
}

TEST(FontCache, TheCachedAtlasIsTheRasterisedOneAndADamagedFileIsMadeAgain) {
    TempCacheFolder cache;
    std::string error;
    const auto fresh = Font::Load(Fonts::REGULAR_FILE, error);
    ASSERT_NE(fresh, nullptr) << error;
    ASSERT_TRUE(std::filesystem::exists(cache.Only())) << "the atlas is kept";

    const auto cached = Font::Load(Fonts::REGULAR_FILE, error);
    ASSERT_NE(cached, nullptr);
    ExpectSameAtlas(*fresh, *cached, "from the cache");

    std::ofstream(cache.Only(), std::ios::trunc) << "not an atlas";
    const auto again = Font::Load(Fonts::REGULAR_FILE, error);
    ASSERT_NE(again, nullptr);
    ExpectSameAtlas(*fresh, *again, "after a damaged cache file");
}
}  // namespace
