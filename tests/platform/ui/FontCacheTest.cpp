// A font's atlas taken from the disk cache or shipped with the game is the
// atlas rasterised afresh (a shipped one once the glyphs it leaves out are
// drawn at their first use, in its own texture or the shared one); a damaged
// cache file only means rasterising again, a damaged or foreign shipped one
// too, said with the file's name.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/ui/Font.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/InterfaceAtlas.h"
#include "platform/core/DiskCache.h"
#include "support/TempCacheFolder.h"
#include "support/TempShippedFolder.h"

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

void AskForEveryGlyph(const Font& font) {
    for (int cp = Font::FIRST; cp <= Font::LAST; ++cp) font.GetGlyph(cp);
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

TEST(FontCache, TheShippedAtlasIsTakenAndADamagedOrForeignOneIsRasterisedWithAWarning) {
    TempCacheFolder cache;
    TempShippedFolder shipped;
    std::string error, warning;
    const auto fresh = Font::Load(Fonts::REGULAR_FILE, error);
    ASSERT_NE(fresh, nullptr) << error;
    ASSERT_TRUE(Font::WriteShippedAtlas(Fonts::REGULAR_FILE, shipped.folder, error)) << error;
    // The bold face's atlas under the regular face's name: whole, but not of this font file.
    const std::filesystem::path file = disk_cache::ShippedFile(shipped.folder, "font-atlas-DejaVuSans");
    const std::filesystem::path foreign = shipped.folder / "foreign";
    ASSERT_TRUE(Font::WriteShippedAtlas(Fonts::BOLD_FILE, foreign, error)) << error;
    std::filesystem::remove_all(cache.folder);  // only the shipped atlas can spare the rasterising now

    const auto taken = Font::Load(Fonts::REGULAR_FILE, error, nullptr, &warning);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->Source(), Font::AtlasSource::Shipped);
    EXPECT_EQ(warning, "");
    const std::uint64_t before = taken->Atlas().Version();
    AskForEveryGlyph(*taken);
    EXPECT_NE(taken->Atlas().Version(), before) << "the glyphs drawn late are uploaded again";
    ExpectSameAtlas(*fresh, *taken, "shipped");

    // In the atlas the interface shares, the late glyphs go to the font's place there.
    InterfaceAtlas freshShared, takenShared;
    freshShared.Reserve(64, 32);  // the font's place is not at the texture's origin
    takenShared.Reserve(64, 32);
    ASSERT_TRUE(freshShared.Place(fresh->Atlas()).Valid());
    const auto takenInShared = Font::Load(Fonts::REGULAR_FILE, error, &takenShared);
    ASSERT_NE(takenInShared, nullptr);
    ASSERT_EQ(takenInShared->Source(), Font::AtlasSource::Shipped);
    AskForEveryGlyph(*takenInShared);
    EXPECT_TRUE(freshShared.GetTexture().Pixels() == takenShared.GetTexture().Pixels());

    const struct {
        const char* name;
        std::function<void()> damage;
    } cases[] = {
        {"a byte changed", [&] {
             std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(1000);
             io.put('\x7f');
         }},
        {"of another font file", [&] {
             std::filesystem::copy_file(disk_cache::ShippedFile(foreign, "font-atlas-DejaVuSans-Bold"), file,
                                        std::filesystem::copy_options::overwrite_existing);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.damage();
        std::filesystem::remove_all(cache.folder);
        warning.clear();
        const auto made = Font::Load(Fonts::REGULAR_FILE, error, nullptr, &warning);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->Source(), Font::AtlasSource::Rasterised);
        EXPECT_NE(warning.find(file.string()), std::string::npos) << warning;
        ExpectSameAtlas(*fresh, *made, c.name);
    }
}
}  // namespace
