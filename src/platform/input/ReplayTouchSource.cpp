// ReplayTouchSource: parses a touch replay and plays it back tick by tick.
#include "platform/input/ReplayTouchSource.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

#include "platform/core/FileStore.h"
#include "platform/core/Screen.h"

namespace {
constexpr std::size_t MAX_FIELDS = 8;  // more than any valid line has

/// Splits a line into whitespace-separated fields, dropping a `#` comment.
std::size_t Split(std::string_view line, std::array<std::string_view, MAX_FIELDS>& fields) {
    if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (count < MAX_FIELDS) fields[count] = line.substr(start, i - start);
        ++count;
    }
    return count;
}

template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

bool ParsePhase(std::string_view text, TouchPhase& out) {
    if (text == "began")
        out = TouchPhase::Began;
    else if (text == "moved")
        out = TouchPhase::Moved;
    else if (text == "stationary")
        out = TouchPhase::Stationary;
    else if (text == "ended")
        out = TouchPhase::Ended;
    else if (text == "cancelled" || text == "canceled")
        out = TouchPhase::Canceled;
    else
        return false;
    return true;
}

}  // namespace

// --- loading

bool ReplayTouchSource::Load(const std::filesystem::path& file, std::string& error) {
    std::error_code status;
    if (std::filesystem::is_directory(file, status)) {
        error = file.string() + ": is a folder, not a replay file";
        return false;
    }
    if (!std::filesystem::exists(file, status)) {
        error = file.string() + ": cannot open the replay file";
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, status);
    if (!status && size > MAX_FILE_BYTES) {
        error = file.string() + ": is " + std::to_string(size / (1024 * 1024)) + " MB, more than the " +
                std::to_string(MAX_FILE_BYTES / (1024 * 1024)) + " MB any replay needs";
        return false;
    }
    // Read through the one file reader: a FIFO or a device is refused at once, not waited on.
    std::string text;
    try {
        const std::vector<std::uint8_t> bytes = ReadWholeFile(file, MAX_FILE_BYTES);
        text.assign(bytes.begin(), bytes.end());
    } catch (const std::exception& e) {
        error = file.string() + ": cannot open the replay file (" + e.what() + ")";
        return false;
    }
    // A replay edited by hand may begin with a UTF-8 byte-order mark; it carries nothing.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return Parse(text, file.string(), error);
}

bool ReplayTouchSource::Parse(std::string_view text, std::string_view name, std::string& error) {
    int width = 0;
    int height = 0;
    std::vector<Entry> entries;
    struct Down {
        int finger;
        int since;  // line it began on
    };
    std::vector<Down> down;
    std::vector<int> inFrame;  // fingers listed in the current frame
    long lastFrame = 0;

    int lineNumber = 0;
    auto fail = [&](const std::string& what) {
        error = std::string(name) + ":" + std::to_string(lineNumber) + ": " + what;
        return false;
    };

    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t eol = std::min(text.find('\n', pos), text.size());
        const std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNumber;

        std::array<std::string_view, MAX_FIELDS> f;
        const std::size_t count = Split(line, f);
        if (count == 0) continue;

        if (f[0] == "screen") {
            if (width > 0) return fail("a second 'screen' line; the header comes once, first");
            if (count != 3 || !ParseNumber(f[1], width) || !ParseNumber(f[2], height) || width <= 0 ||
                height <= 0 || width > MAX_SCREEN_PIXELS || height > MAX_SCREEN_PIXELS) {
                width = 0;
                return fail("the header must be 'screen WIDTH HEIGHT' with whole numbers from 1 to " +
                            std::to_string(MAX_SCREEN_PIXELS));
            }
            continue;
        }
        if (width == 0) return fail("missing the header line 'screen WIDTH HEIGHT' before the first touch");
        if (count < 4 || count > 5)
            return fail("expected 'frame phase x y [finger]', found " + std::to_string(count) + " fields");

        Entry e{};
        if (!ParseNumber(f[0], e.frame) || e.frame < 1 || e.frame > MAX_FRAME)
            return fail("frame '" + std::string(f[0]) + "' is not a whole number from 1 to " +
                        std::to_string(MAX_FRAME));
        if (e.frame < lastFrame)
            return fail("frame " + std::to_string(e.frame) + " comes after frame " +
                        std::to_string(lastFrame) + "; frames must not go back");
        if (!ParsePhase(f[1], e.phase))
            return fail("unknown phase '" + std::string(f[1]) +
                        "' (expected began, moved, stationary, ended or cancelled)");
        // Positions may leave the picture (a drag runs off its edge), but not by more than its size.
        const auto within = [&](float v, int size) { return std::isfinite(v) && v >= -size && v <= 2.0f * size; };
        if (!ParseNumber(f[2], e.position.x) || !within(e.position.x, width))
            return fail("x '" + std::string(f[2]) + "' is not a number from -" + std::to_string(width) + " to " +
                        std::to_string(2 * width));
        if (!ParseNumber(f[3], e.position.y) || !within(e.position.y, height))
            return fail("y '" + std::string(f[3]) + "' is not a number from -" + std::to_string(height) + " to " +
                        std::to_string(2 * height));
        e.finger = 0;
        if (count == 5 && (!ParseNumber(f[4], e.finger) || e.finger < 0 || e.finger > MAX_FINGER))
            return fail("finger '" + std::string(f[4]) + "' is not a whole number from 0 to " +
                        std::to_string(MAX_FINGER));

        // The finger's story must hold together: down once, then moves, then up.
        if (e.frame != lastFrame) inFrame.clear();
        lastFrame = e.frame;
        const std::string who = "finger " + std::to_string(e.finger);
        if (std::find(inFrame.begin(), inFrame.end(), e.finger) != inFrame.end())
            return fail(who + " is listed twice in frame " + std::to_string(e.frame));
        inFrame.push_back(e.finger);
        auto held =
            std::find_if(down.begin(), down.end(), [&](const Down& d) { return d.finger == e.finger; });
        if (e.phase == TouchPhase::Began) {
            if (held != down.end())
                return fail(who + " begins at frame " + std::to_string(e.frame) +
                            " but is already down since line " + std::to_string(held->since));
            down.push_back({e.finger, lineNumber});
        } else {
            if (held == down.end())
                return fail(who + " is '" + std::string(f[1]) + "' at frame " + std::to_string(e.frame) +
                            " but is not down (no 'began' before)");
            if (LiftsFinger(e.phase)) down.erase(held);
        }
        entries.push_back(e);
    }
    if (width == 0) {
        lineNumber = 1;
        return fail("missing the header line 'screen WIDTH HEIGHT'");
    }

    m_width = width;
    m_height = height;
    m_entries = std::move(entries);
    Rewind();
    return true;
}

void ReplayTouchSource::ApplyScreen(Screen& screen) const {
    if (m_width > 0 && m_height > 0) screen.SetSize(m_width, m_height);
}

// --- playing

void ReplayTouchSource::Rewind() {
    m_next = 0;
    m_lastPolled = 0;
    m_fingers.clear();
    m_fingers.reserve(8);
}

bool ReplayTouchSource::Apply(const Entry& e) {
    auto f =
        std::find_if(m_fingers.begin(), m_fingers.end(), [&](const Finger& x) { return x.id == e.finger; });
    if (f == m_fingers.end()) {
        m_fingers.push_back({e.finger, e.position, glm::vec2(0.0f), e.phase, true});
        return true;
    }
    if (f->listed) {
        // A second event of this finger in one frame (the frame spans several
        // ticks). A lift right after the touch began, or a touch beginning
        // again right after its lift, waits for the next frame so the game
        // sees both; anything else folds into one event.
        if (LiftsFinger(f->phase) || (f->phase == TouchPhase::Began && LiftsFinger(e.phase))) return false;
        if (f->phase != TouchPhase::Began) f->delta += e.position - f->position;
        f->position = e.position;
        if (f->phase != TouchPhase::Began && !(f->phase == TouchPhase::Moved && e.phase == TouchPhase::Stationary))
            f->phase = e.phase;
        return true;
    }
    f->delta = e.position - f->position;
    f->position = e.position;
    f->phase = e.phase;
    f->listed = true;
    return true;
}

int ReplayTouchSource::Poll(long tick, std::span<Touch> out) {
    if (tick < m_lastPolled) Rewind();
    m_lastPolled = tick;

    // Everything due by this tick plays in this frame: a frame of a display
    // slower than 60 a second spans several ticks, and what happened in them
    // reaches the game folded together (a move's delta summed), not lost.
    for (Finger& f : m_fingers) f.listed = false;
    while (m_next < m_entries.size() && m_entries[m_next].frame <= tick && Apply(m_entries[m_next])) ++m_next;

    int written = 0;
    for (const Finger& f : m_fingers) {
        if (static_cast<std::size_t>(written) >= out.size()) break;
        Touch& t = out[static_cast<std::size_t>(written++)];
        t.fingerId = f.id;
        t.position = f.position;
        t.deltaPosition = f.listed ? f.delta : glm::vec2(0.0f);
        t.phase = f.listed ? f.phase : TouchPhase::Stationary;
    }
    std::erase_if(m_fingers, [](const Finger& f) { return f.listed && LiftsFinger(f.phase); });
    return written;
}
