// Fonts: lazy loading with one warning per missing face or refused shipped atlas.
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
        std::string error, warning;
        slot.font = Font::Load(slot.file, error, &m_atlas, &warning);
        if (!warning.empty()) m_log->Warning("fonts: " + warning);
        if (!slot.font) m_log->Warning("fonts: " + error + "; its text will not be drawn");
        // Said, so that a start-up that should have taken it ready-made can be checked.
        else if (slot.font->Source() == Font::AtlasSource::Rasterised)
            m_log->Info("fonts: rasterised the atlas of " + slot.file.string());
    }
    return slot.font.get();
}

void Fonts::Preload() {
    Get(FontStyle::Regular);
    Get(FontStyle::Bold);
}
