// GameWonUI: filling the win window's texts.
#include "ui/GameWonUI.h"

#include <charconv>
#include <string_view>

#include "platform/ui/TextLabel.h"
#include "ui/DecimalText.h"
#include "platform/core/References.h"

// Builds the completion line by putting the level number into the format text, then passes the
// score and record to ShowDecimal. The line is assembled in a member string so its storage is
// reused between wins.
void GameWonUI::SetMessage(int level, int score, int record) {
    if (m_wonMessage) {
        constexpr std::string_view format = LEVEL_COMPLETED_FORMAT;
        constexpr std::string_view slot = "{0}";
        char digits[16];
        // Sixteen characters hold any 32-bit int (at most 11 with the sign), so the conversion
        // cannot run out of room.
        const auto written = std::to_chars(digits, digits + sizeof digits, level);
        m_message.clear();
        std::size_t from = 0;
        // For level 7 the slot is found at 6: "Level " and "7" are appended, from becomes 9, and
        // the tail " COMPLETED!" follows the loop.
        for (std::size_t at = format.find(slot); at != std::string_view::npos; at = format.find(slot, from)) {
            m_message.append(format.substr(from, at - from));
            m_message.append(digits, written.ptr);
            from = at + slot.size();
        }
        m_message.append(format.substr(from));
        m_wonMessage->SetText(m_message);
    }
    ShowDecimal(m_score, score);
    ShowDecimal(m_record, record);
}

// --- lifecycle

void GameWonUI::Awake() {
    m_message.reserve(32);
    RequireReference(*this, m_wonMessage, "GameWonUI", "m_wonMessage");
    RequireReference(*this, m_score, "GameWonUI", "m_score");
    RequireReference(*this, m_record, "GameWonUI", "m_record");
}
