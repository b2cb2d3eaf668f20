// LevelSetting: the dimensions every level shares, in grid cells (one cell = one unit).
#pragma once

#include <cstdint>

class LevelSetting {
public:
    // Construction: the loader fills it from assets/levels.json; it does not change afterwards.
    constexpr LevelSetting() = default;
    constexpr LevelSetting(std::int32_t sectionWidth, std::int32_t sectionHeight, std::int32_t edgesHeight,
                           std::int32_t maxSectionsCount)
        : m_sectionWidth(sectionWidth),
          m_sectionHeight(sectionHeight),
          m_edgesHeight(edgesHeight),
          m_maxSectionsCount(maxSectionsCount) {}

    // Reading
    /// Cells per row of every section, and the width of the playing field.
    constexpr std::int32_t SectionWidth() const { return m_sectionWidth; }
    /// Rows of every section.
    constexpr std::int32_t SectionHeight() const { return m_sectionHeight; }
    /// Height of the empty zone at each end of the level.
    constexpr std::int32_t EdgesHeight() const { return m_edgesHeight; }
    /// Sections of a level that no range covers, and the most any level may have
    /// (the ball tracker keeps room for this many checkpoints).
    constexpr std::int32_t MaxSectionCount() const { return m_maxSectionsCount; }

private:
    std::int32_t m_sectionWidth = 0;      // cells, > 0
    std::int32_t m_sectionHeight = 0;     // cells, > 0
    std::int32_t m_edgesHeight = 0;       // cells, > 0
    std::int32_t m_maxSectionsCount = 0;  // sections, >= 0
};
