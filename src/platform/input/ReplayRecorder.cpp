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

int ReplayRecorder::Poll(long frame, std::span<Touch> out) {
    const int count = m_inner->Poll(frame, out);
    for (int i = 0; i < count; ++i) {
        const Touch& t = out[static_cast<std::size_t>(i)];
        if (t.phase == TouchPhase::Stationary) continue;
        const int finger = FingerNumber(t.fingerId, t.phase == TouchPhase::Began);
        if (finger < 0)
            continue;  // a finger seen for the first time mid-touch: its start was before the recording
        m_text += std::to_string(frame);
        m_text += ' ';
        m_text += PhaseName(t.phase);
        m_text += ' ';
        AppendNumber(m_text, t.position.x);
        m_text += ' ';
        AppendNumber(m_text, t.position.y);
        if (finger != 0) {
            m_text += ' ';
            m_text += std::to_string(finger);
        }
        m_text += '\n';
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
            m_fingerIds[static_cast<std::size_t>(finger)] = -1;
    }
    return count;
}

bool ReplayRecorder::Save(const std::filesystem::path& file, std::string& error) const {
    std::ofstream outFile(file, std::ios::binary | std::ios::trunc);
    if (!outFile || !(outFile << m_text) || !outFile.flush()) {
        error = file.string() + ": cannot write the replay file";
        return false;
    }
    return true;
}
