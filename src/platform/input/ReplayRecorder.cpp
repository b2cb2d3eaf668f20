// ReplayRecorder: writes live touches down as a replay.
#include "platform/input/ReplayRecorder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>

namespace {
const char* PhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Stationary:
            return "stationary";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Canceled:
            return "cancelled";
    }
    return "stationary";
}

void AppendNumber(std::string& text, float value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    text.append(buffer.data(), result.ptr);
}

}  // namespace

ReplayRecorder::ReplayRecorder(TouchSource& inner, int width, int height) : m_inner(&inner) {
    m_text.reserve(64 * 1024);
    m_text = "screen " + std::to_string(width) + " " + std::to_string(height) + "\n";
    m_lines.reserve(8);
    m_nextLines.reserve(8);
    m_lifted.reserve(8);
}

int ReplayRecorder::FingerNumber(int liveId, bool begins) {
    auto known = std::find(m_fingerIds.begin(), m_fingerIds.end(), liveId);
    if (known != m_fingerIds.end()) return static_cast<int>(known - m_fingerIds.begin());
    if (!begins) return -1;
    auto free = std::find(m_fingerIds.begin(), m_fingerIds.end(), -1);
    if (free != m_fingerIds.end()) {
        *free = liveId;
        return static_cast<int>(free - m_fingerIds.begin());
    }
    m_fingerIds.push_back(liveId);
    return static_cast<int>(m_fingerIds.size()) - 1;
}

void ReplayRecorder::Flush(long tick) const {
    while ((!m_lines.empty() || !m_nextLines.empty()) && m_tick < tick) {
        for (const Line& line : m_lines) {
            m_text += std::to_string(m_tick);
            m_text += ' ';
            m_text += PhaseName(line.phase);
            m_text += ' ';
            AppendNumber(m_text, line.x);
            m_text += ' ';
            AppendNumber(m_text, line.y);
            if (line.finger != 0) {
                m_text += ' ';
                m_text += std::to_string(line.finger);
            }
            m_text += '\n';
        }
        m_lines.swap(m_nextLines);
        m_nextLines.clear();
        ++m_tick;
    }
    m_tick = std::max(m_tick, tick);
}

const std::string& ReplayRecorder::Text() const {
    Flush(m_tick + 2);  // the tick being recorded and the lifts put off after it
    return m_text;
}

int ReplayRecorder::Poll(long tick, std::span<Touch> out) {
    const int count = m_inner->Poll(tick, out);
    if (tick > m_tick) {
        Flush(tick);
        // Numbers lifted in an earlier tick are free again; one lifted in this tick is not (one line a tick).
        for (int finger : m_lifted) m_fingerIds[static_cast<std::size_t>(finger)] = -1;
        m_lifted.clear();
    }
    for (int i = 0; i < count; ++i) {
        const Touch& t = out[static_cast<std::size_t>(i)];
        if (t.phase == TouchPhase::Stationary) continue;
        const int finger = FingerNumber(t.fingerId, t.phase == TouchPhase::Began);
        if (finger < 0)
            continue;  // a finger seen for the first time mid-touch: its start was before the recording
        const Line line{finger, t.phase, t.position.x, t.position.y};
        auto same = std::find_if(m_lines.begin(), m_lines.end(), [&](const Line& l) { return l.finger == finger; });
        if (same == m_lines.end()) {
            m_lines.push_back(line);
        } else if (same->phase == TouchPhase::Began && LiftsFinger(t.phase)) {
            m_nextLines.push_back(line);  // began and ended within a tick: it ends on the next
        } else {
            // Folded into the tick's line: a touch that began stays begun, at the latest position.
            same->x = line.x;
            same->y = line.y;
            if (same->phase != TouchPhase::Began) same->phase = t.phase;
        }
        if (LiftsFinger(t.phase)) {
            // The live id is gone; its number waits for the next tick.
            m_fingerIds[static_cast<std::size_t>(finger)] = -2;
            m_lifted.push_back(finger);
        }
    }
    return count;
}

bool ReplayRecorder::Save(const std::filesystem::path& file, std::string& error) const {
    std::ofstream outFile(file, std::ios::binary | std::ios::trunc);
    if (!outFile || !(outFile << Text()) || !outFile.flush()) {
        error = file.string() + ": cannot write the replay file";
        return false;
    }
    return true;
}
