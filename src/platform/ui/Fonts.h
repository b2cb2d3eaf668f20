// Fonts: the game's two faces, DejaVu Sans and DejaVu Sans Bold, loaded once
// and shared, their glyphs in one interface atlas. An engine service. A missing font file is one warning in the
// log naming it; text in that face then draws nothing.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/ui/Font.h"
#include "platform/ui/InterfaceAtlas.h"

class Log;

enum class FontStyle { Regular, Bold };

class Fonts {
public:
    static constexpr const char* REGULAR_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BOLD_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    /// `log` must outlive the service.
    explicit Fonts(Log& log, std::filesystem::path regular = REGULAR_FILE,
                   std::filesystem::path bold = BOLD_FILE);

    /// The face, loaded on first use; nullptr when it could not be read.
    const Font* Get(FontStyle style);
    const Font* Regular() { return Get(FontStyle::Regular); }
    const Font* Bold() { return Get(FontStyle::Bold); }
    /// Loads both faces now (at start-up, so the first text causes no hitch).
    void Preload();
    /// The atlas both faces put their glyphs into; icons may join it (see
    /// GeneratedSprites), so text and icons draw together.
    InterfaceAtlas& SharedAtlas() { return m_atlas; }

private:
    struct Slot {
        std::filesystem::path file;
        std::unique_ptr<Font> font;
        bool tried = false;
    };
    Log* m_log;
    InterfaceAtlas m_atlas;  // before the slots: the faces point into it
    Slot m_slots[2];
};
