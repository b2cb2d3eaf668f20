// SectionDatabase: the section catalogue and the rule that picks the sections of a level.
//
// Fixed beginner tracks serve the first levels (track k is level k + 1); later
// levels draw sections at random, from the easy pool up to the beginner limit and
// from the normal pool after it, as many as the last matching range asks for
// (MaxSectionCount when no range covers the level).
//
// The database owns its sections; the pointers it hands out stay valid while the
// database lives and is not changed. The loader checks the data before the game
// sees it: pools that a level reaches are non-empty, every level length lies in
// 0..MaxSectionCount, level numbers start at 1. The database itself checks nothing.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "level/LevelSetting.h"
#include "level/Section.h"

class Random;

class SectionDatabase {
public:
    /// The sections of one fixed level, in order.
    struct PreMadeTrack {
        std::vector<Section> Sections;
    };

    /// Levels MinLevel..MaxLevel (both inclusive) have SectionsCount sections.
    struct Range {
        std::int32_t MinLevel = 0;
        std::int32_t MaxLevel = 0;
        std::int32_t SectionsCount = 0;
    };

    // Set-up: done once by the loader or a test fixture, before any draw.
    void SetSettings(const LevelSetting& settings) { m_settings = settings; }
    void SetBeginnerTracks(std::vector<PreMadeTrack> tracks) { m_beginnerTracks = std::move(tracks); }
    void SetRanges(std::vector<Range> ranges) { m_ranges = std::move(ranges); }
    void SetBegginerMaxLevel(std::int32_t level) { m_begginerMaxLevel = level; }
    void SetEasySections(std::vector<Section> sections) { m_easySections = std::move(sections); }
    void SetNormalSections(std::vector<Section> sections) { m_normalSections = std::move(sections); }
    /// The shared generator the draws use (the engine's); kept by reference.
    void SetRandom(Random& random) { m_random = &random; }

    // Reading
    const LevelSetting& Settings() const { return m_settings; }
    const std::vector<PreMadeTrack>& BeginnerTracks() const { return m_beginnerTracks; }
    const std::vector<Range>& Ranges() const { return m_ranges; }
    std::int32_t BegginerMaxLevel() const { return m_begginerMaxLevel; }
    const std::vector<Section>& EasySections() const { return m_easySections; }
    const std::vector<Section>& NormalSections() const { return m_normalSections; }

    // Level generation (allocates the result: once per level, not per frame)
    /// The ordered sections of level `playerLevel` (from 1): a fixed track's own
    /// sections, or a fresh random draw. Needs SetRandom for levels past the tracks;
    /// drawing a non-empty level from an empty pool is a set-up error and throws
    /// std::logic_error (the loader never lets such data through).
    std::vector<const Section*> GetRandomSections(int playerLevel) const;
    /// How many sections level `playerLevel` has when it is drawn at random: the
    /// SectionsCount of the last range covering it, else MaxSectionCount.
    int LevelLength(int playerLevel) const;
    /// The pool level `playerLevel` draws from when it has no fixed track.
    const std::vector<Section>& PoolFor(int playerLevel) const;

private:
    /// `trackLenght` sections drawn independently and uniformly from `sectionsPool`.
    std::vector<const Section*> GetRandomSections(int trackLenght,
                                                  const std::vector<Section>& sectionsPool) const;

    std::vector<PreMadeTrack> m_beginnerTracks;  // entry k is level k + 1
    std::vector<Range> m_ranges;                 // later matches override earlier ones
    LevelSetting m_settings;
    std::int32_t m_begginerMaxLevel = 0;  // last level number that draws from the easy pool
    std::vector<Section> m_easySections;
    std::vector<Section> m_normalSections;
    Random* m_random = nullptr;
};
