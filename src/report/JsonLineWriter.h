// JsonLineWriter: writes one JSON object per line into a buffered file,
// building each line in a fixed buffer, so writing a line allocates nothing.
//
//     JsonLineWriter out;
//     out.Open("run.jsonl", error);
//     out.Begin();  out.Int("frame", 12);  out.String("event", "hit");  out.End();
#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <string_view>

class JsonLineWriter {
public:
    JsonLineWriter() = default;
    ~JsonLineWriter();
    JsonLineWriter(const JsonLineWriter&) = delete;
    JsonLineWriter& operator=(const JsonLineWriter&) = delete;

    // --- the file
    /// Opens `file` for writing ("-": standard output). On failure returns
    /// false with "file: what is wrong" in `error`.
    bool Open(const std::filesystem::path& file, std::string& error);
    bool IsOpen() const { return m_file != nullptr; }
    /// Writes out what is buffered (the file stays open).
    void Flush();
    /// Flushes and closes; false if anything could not be written.
    bool Close();

    // --- one line: Begin, the members in order, End
    void Begin();
    void Int(std::string_view key, long long value);
    /// A number; a value that is not finite is written as null.
    void Float(std::string_view key, float value);
    void Bool(std::string_view key, bool value);
    void String(std::string_view key, std::string_view value);
    /// [x, y]
    void Vec2(std::string_view key, glm::vec2 value);
    void IntPair(std::string_view key, int a, int b);
    /// An array of strings: BeginArray, one ArrayString per item, EndArray.
    void BeginArray(std::string_view key);
    void ArrayString(std::string_view value);
    void EndArray();
    /// Ends the object and writes the line. A line longer than the buffer is cut at a member boundary.
    void End();

    /// The line being built (tests).
    std::string_view Line() const { return std::string_view(m_line.data(), m_length); }

private:
    void Key(std::string_view key);
    void Raw(std::string_view text);
    void Number(float value);
    void Quoted(std::string_view text);

    std::FILE* m_file = nullptr;
    bool m_ownsFile = false;
    bool m_failed = false;
    std::array<char, 4096> m_line{};
    std::size_t m_length = 0;
    std::size_t m_lastGood = 0;  // end of the last whole member
    bool m_overflow = false;
    bool m_first = true;
    bool m_firstItem = true;
};
