// AssetTestFolder: a throw-away assets folder for loader tests, and where the shipped assets are.
#pragma once

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/RepositoryAssets.h"

/// The repository's assets/ folder.
inline std::filesystem::path ShippedAssetsPath() { return RepositoryAssets(); }

/// A fresh empty folder under the system temp folder, removed with the object.
class AssetTestFolder {
public:
    AssetTestFolder() {
        static std::atomic<int> counter{0};
        m_path = std::filesystem::temp_directory_path() /
                 ("ballgame-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~AssetTestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    AssetTestFolder(const AssetTestFolder&) = delete;
    AssetTestFolder& operator=(const AssetTestFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

    /// A copy of the shipped assets at `relative`, to change freely; returns where it is.
    std::filesystem::path CopyShippedAssets(const std::filesystem::path& relative = "assets") const {
        const std::filesystem::path copy = m_path / relative;
        std::filesystem::copy(ShippedAssetsPath(), copy, std::filesystem::copy_options::recursive);
        return copy;
    }

    /// Writes `text` to `relative` (folders made as needed).
    void Write(const std::filesystem::path& relative, const std::string& text) const {
        const std::filesystem::path file = m_path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path m_path;
};
