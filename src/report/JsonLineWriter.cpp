// JsonLineWriter: JSON Lines from a fixed line buffer into a buffered file.
#include "report/JsonLineWriter.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

// Builds one JSON object at a time in a fixed 4096-byte array and hands each finished line to a C
// stream. Begin resets the line, the typed writers go through Key and then Raw, and End closes the
// object and passes it on, so that order of calls is required. Raw is the one place that checks
// for room; once a piece does not fit, it ignores everything until the next Begin. File errors
// gather in m_failed, which Close reports.
JsonLineWriter::~JsonLineWriter() { Close(); }

bool JsonLineWriter::Open(const std::filesystem::path& file, std::string& error) {
    Close();
    if (file == "-") {
        m_file = stdout;
        m_ownsFile = false;
        return true;
    }
    // Binary mode keeps the newline a single byte on Windows too, where text mode would write CR
    // LF.
    std::FILE* f = std::fopen(file.string().c_str(), "wb");
    if (!f) {
        error = file.string() + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    // One large buffer made now: lines go to it, and to the disk only when it is full.
    std::setvbuf(f, nullptr, _IOFBF, 1 << 16);
    m_file = f;
    m_ownsFile = true;
    m_failed = false;
    return true;
}

void JsonLineWriter::Flush() {
    if (m_file && std::fflush(m_file) != 0) m_failed = true;
}

bool JsonLineWriter::Close() {
    if (!m_file) return !m_failed;
    // Standard output is not closed below, so this flush is what pushes its last lines out.
    Flush();
    if (m_ownsFile && std::fclose(m_file) != 0) m_failed = true;
    m_file = nullptr;
    return !m_failed;
}

void JsonLineWriter::Begin() {
    m_length = 0;
    m_lastGood = 0;
    m_overflow = false;
    m_first = true;
    Raw("{");
    m_lastGood = m_length;
}

void JsonLineWriter::Raw(std::string_view text) {
    // Once one piece has been refused, a shorter later one must not slip in, or the line would
    // have a hole in it. At length 4090, four more bytes fit (4090 + 4 + 2 = 4096) and five do
    // not.
    if (m_overflow) return;
    // Room is kept for the closing brace and the newline.
    if (m_length + text.size() + 2 > m_line.size()) {
        m_overflow = true;
        return;
    }
    std::memcpy(m_line.data() + m_length, text.data(), text.size());
    m_length += text.size();
}

void JsonLineWriter::Key(std::string_view key) {
    // Marked before the comma, so a cut here leaves neither a dangling comma nor half a member.
    // After an overflow the mark stays at the start of the member that failed.
    if (!m_overflow) m_lastGood = m_length;
    if (!m_first) Raw(",");
    m_first = false;
    Quoted(key);
    Raw(":");
}

void JsonLineWriter::Quoted(std::string_view text) {
    Raw("\"");
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass the control
        // character test; as unsigned it is 195 and is copied unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"') Raw("\\\"");
        else if (c == '\\') Raw("\\\\");
        else if (c == '\n') Raw("\\n");
        else if (c == '\t') Raw("\\t");
        else if (u < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            const char escaped[6] = {'\\', 'u', '0', '0', kHex[u >> 4], kHex[u & 15]};
            Raw(std::string_view(escaped, 6));
        } else {
            Raw(std::string_view(&c, 1));
        }
    }
    Raw("\"");
}

void JsonLineWriter::Number(float value) {
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(value)) {
        Raw("null");
        return;
    }
    char buffer[32];
    // Gives the shortest text that reads back as the same float, whatever the locale. It adds no
    // terminator, so the length comes from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    Raw(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

void JsonLineWriter::Int(std::string_view key, long long value) {
    Key(key);
    // The longest long long, the smallest negative one, takes 20 characters.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    Raw(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

void JsonLineWriter::Float(std::string_view key, float value) {
    Key(key);
    Number(value);
}

void JsonLineWriter::Bool(std::string_view key, bool value) {
    Key(key);
    Raw(value ? "true" : "false");
}

void JsonLineWriter::String(std::string_view key, std::string_view value) {
    Key(key);
    Quoted(value);
}

void JsonLineWriter::Vec2(std::string_view key, glm::vec2 value) {
    Key(key);
    Raw("[");
    Number(value.x);
    Raw(",");
    Number(value.y);
    Raw("]");
}

void JsonLineWriter::IntPair(std::string_view key, int a, int b) {
    Key(key);
    char buffer[48];
    // An int needs at most 11 characters, so the comma and the second number still fit behind the
    // first: 3 and 12 become "3,12".
    auto r = std::to_chars(buffer, buffer + 20, a);
    *r.ptr++ = ',';
    r = std::to_chars(r.ptr, buffer + sizeof buffer, b);
    Raw("[");
    Raw(std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)));
    Raw("]");
}

void JsonLineWriter::BeginArray(std::string_view key) {
    Key(key);
    Raw("[");
    // There is one flag for the array being written, so arrays cannot be nested. Items do not move
    // m_lastGood: an array that overflows is dropped whole, with its key.
    m_firstItem = true;
}

void JsonLineWriter::ArrayString(std::string_view value) {
    if (!m_firstItem) Raw(",");
    m_firstItem = false;
    Quoted(value);
}

void JsonLineWriter::EndArray() { Raw("]"); }

void JsonLineWriter::End() {
    if (m_overflow) m_length = m_lastGood;  // drop the member that did not fit, and any after it
    // These two bytes need no check, because Raw leaves them free. If even the first member did
    // not fit, the line is "{}".
    m_line[m_length++] = '}';
    m_line[m_length++] = '\n';
    if (m_file && std::fwrite(m_line.data(), 1, m_length, m_file) != m_length) m_failed = true;
    m_length -= 1;  // Line() shows the object without its newline
}
