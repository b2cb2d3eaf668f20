// shipped-cache: makes, at build time, what the game would otherwise make at
// its first start (the fonts' distance-field atlases, the synthesised
// sounds), as the entries the game takes ready-made from its shipped folder
// (see DiskCache.h). The web build ships them in its data.
//
//   shipped-cache --out FOLDER [--font FILE.ttf]... [--sounds RECIPES_FOLDER]
//
// Each font is the very file the game reads (its bytes key the entry).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioClipCache.h"
#include "platform/ui/Font.h"

int main(int argc, char** argv) {
    std::filesystem::path out, sounds;
    std::vector<std::filesystem::path> fonts;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "shipped-cache: %s needs a value\n", arg.c_str());
            return 2;
        }
        if (arg == "--out") out = argv[++i];
        else if (arg == "--font") fonts.emplace_back(argv[++i]);
        else if (arg == "--sounds") sounds = argv[++i];
        else {
            std::fprintf(stderr, "shipped-cache: unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    if (out.empty()) {
        std::fputs("usage: shipped-cache --out FOLDER [--font FILE.ttf]... [--sounds RECIPES_FOLDER]\n", stderr);
        return 2;
    }
    std::string error;
    for (const auto& font : fonts)
        if (!Font::WriteShippedAtlas(font, out, error)) {
            std::fprintf(stderr, "shipped-cache: %s\n", error.c_str());
            return 1;
        }
    if (!sounds.empty() && !audio_clip_cache::WriteShipped(sounds, out, error)) {
        std::fprintf(stderr, "shipped-cache: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
