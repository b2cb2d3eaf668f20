// Fonts: lazy loading with one warning per missing face.
#include "platform/ui/Fonts.h"

#include "platform/core/Log.h"

Fonts::Fonts(Log& log, std::filesystem::path regular, std::filesystem::path bold) : m_log(&log) {
    m_slots[0].file = std::move(regular);
    m_slots[1].file = std::move(bold);
}

const Font* Fonts::Get(FontStyle style) {
    Slot& slot = m_slots[style == FontStyle::Bold ? 1 : 0];
    if (!slot.tried) {
        slot.tried = true;
        std::string error;
        slot.font = Font::Load(slot.file, error, &m_atlas);
        if (!slot.font) m_log->Warning("fonts: " + error + "; its text will not be drawn");
    }
    return slot.font.get();
}

void Fonts::Preload() {
    Get(FontStyle::Regular);
    Get(FontStyle::Bold);
}
