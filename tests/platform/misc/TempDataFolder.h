// TempDataFolder: a throw-away persistent data folder for save-file tests, with byte-level file helpers.
#pragma once

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Owns a uniquely named folder under the system's temporary directory: the constructor creates it
// empty and the destructor deletes it with its contents.
class TempDataFolder {
public:
    TempDataFolder() {
        // Shared by all instances, so two folders in one process differ by number, while the
        // process id separates test programs running at the same time.
        static std::atomic<int> counter{0};
        m_path = std::filesystem::temp_directory_path() /
                 ("ballgame-save-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids are reused, so an earlier run that ended without cleaning up may have left
        // this very folder behind.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempDataFolder() {
        // The error_code overload reports a failed removal without throwing, which would end the
        // program if it left a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    // A copy would name the same folder, and whichever was destroyed first would delete it under
    // the other.
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(m_path / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A file that cannot be opened reads as an empty vector.
    std::vector<std::uint8_t> Read(const std::string& name) const {
        std::ifstream in(m_path / name, std::ios::binary);
        // Stream buffer iterators take each byte as it is; formatted reading would skip
        // whitespace.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(m_path / name); }

private:
    std::filesystem::path m_path;
};

/// The bytes of `text`, for building fixtures by hand.
inline std::vector<std::uint8_t> Bytes(const std::string& text) {
    // Without a terminating zero: Bytes("x") is one byte.
    return {text.begin(), text.end()};
}
