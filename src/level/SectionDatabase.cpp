// SectionDatabase: picking the sections of a level.
#include "level/SectionDatabase.h"

#include <stdexcept>

#include "platform/core/Random.h"

// Level 3 becomes index 2: with five tracks it gets that track's sections, with two it falls
// through to the random draw.
std::vector<const Section*> SectionDatabase::GetRandomSections(int playerLevel) const {
    // Signed on purpose: levels start at 1, so level - 1 is never negative for valid input.
    const long long trackIndex = static_cast<long long>(playerLevel) - 1;
    // Level 0 gives -1, which the first test stops before the cast could turn it into a huge
    // index.
    if (trackIndex >= 0 && trackIndex < static_cast<long long>(m_beginnerTracks.size())) {
        const PreMadeTrack& track = m_beginnerTracks[static_cast<std::size_t>(trackIndex)];
        std::vector<const Section*> sections;
        sections.reserve(track.Sections.size());
        // Iterates by reference so that the stored addresses point into the database's own track,
        // not at a loop copy.
        for (const Section& section : track.Sections) sections.push_back(&section);
        return sections;
    }
    return GetRandomSections(LevelLength(playerLevel), PoolFor(playerLevel));
}

int SectionDatabase::LevelLength(int playerLevel) const {
    int length = m_settings.MaxSectionCount();
    // No early exit, so the last match wins: with 1..10 giving 4 and then 5..8 giving 6, level 7
    // has 6 sections and level 9 has 4.
    for (const Range& range : m_ranges) {
        if (range.MinLevel <= playerLevel && playerLevel <= range.MaxLevel) length = range.SectionsCount;
    }
    return length;
}

const std::vector<Section>& SectionDatabase::PoolFor(int playerLevel) const {
    // The limit is inclusive: with a limit of 10, level 10 is easy and level 11 normal.
    return m_begginerMaxLevel < playerLevel ? m_normalSections : m_easySections;
}

std::vector<const Section*> SectionDatabase::GetRandomSections(
    int trackLenght, const std::vector<Section>& sectionsPool) const {
    std::vector<const Section*> sections;
    // Comes before the checks below, so an empty level needs neither a filled pool nor a
    // generator.
    if (trackLenght <= 0) return sections;
    if (sectionsPool.empty()) {
        // The loader refuses such data; reaching here means the database was built by hand wrongly.
        throw std::logic_error("SectionDatabase: a level of " + std::to_string(trackLenght) +
                               " sections draws from an empty pool");
    }
    if (m_random == nullptr) throw std::logic_error("SectionDatabase: SetRandom was not called");
    sections.reserve(static_cast<std::size_t>(trackLenght));
    const int poolSize = static_cast<int>(sectionsPool.size());
    // Nothing drawn is set aside, so a section can appear twice, even in a row.
    for (int i = 0; i < trackLenght; ++i) sections.push_back(&sectionsPool[m_random->Range(0, poolSize)]);
    return sections;
}
