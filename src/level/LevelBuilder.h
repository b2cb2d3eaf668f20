// LevelBuilder: turns the ordered sections into the level's checkpoints and blocks; restores it on a retry.
//
// Responsibilities: returning the previous level's objects to their pools,
// mounting one checkpoint row below each section and one block per listed
// cell, registering every checkpoint with the ball tracker, and sizing the
// borders. Its own object is the root of the rendered level: every block and
// checkpoint drawing hangs under it, on its local x-z ground plane.
//
// Layout, with w = SectionWidth, h = SectionHeight, e = EdgesHeight and
// sections k = 0, 1, ... from the bottom: checkpoint k at level-frame
// (0, e + 0.5 + k(h + 1)); the block of cell (X, Y) of section k at
// ((1 - w) / 2 + X, e + 1.5 + k(h + 1) + Y).
#pragma once

#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "level/ILevelTracker.h"
#include "platform/core/Component.h"

class BlockPool;
class BorderBuilder;
class CheckpointPool;
class LevelSetting;
struct Section;

class LevelBuilder : public Component {
public:
    // --- assembly
    void SetSettings(const LevelSetting* settings) { m_settings = settings; }
    void SetTracker(ILevelTracker* tracker) { m_tracker = tracker; }
    void SetNeutralBlockPool(BlockPool* pool) { m_neutralBlockPool = pool; }
    void SetDeathBlockPool(BlockPool* pool) { m_deathBlockPool = pool; }
    void SetCheckpointPool(CheckpointPool* pool) { m_checkpointPool = pool; }

    // --- building
    /// Discards the current level and builds `sections` in order, bottom first.
    /// Allocates only when a pool has to clone (a level larger than any before).
    void BuildLevel(std::span<const Section* const> sections);
    /// The current level as new: every block whole, every checkpoint open, tracking restarted.
    void RestartLevel();
    /// One checkpoint at the mounting row, registered with the tracker; the row moves up one.
    void BuildCheckpoint();
    /// The blocks of `section` above the mounting row; the row moves up SectionHeight.
    void BuildSection(const Section& section);

    // --- reading
    /// x: the left column's centre, y: the next row's centre in the level frame; z is 0.
    glm::vec3 MountingPoint() const { return m_mountingPoint; }
    BorderBuilder* GetBorderBuilder() const { return m_borderBuilder; }
    /// The sections of the current level, bottom first, as last built.
    std::span<const Section* const> BuiltSections() const { return m_builtSections; }

    void Awake() override;

private:
    /// Logs once per call when a reference the build needs is missing.
    bool CheckReferences() const;

    const LevelSetting* m_settings = nullptr;
    ILevelTracker* m_tracker = nullptr;
    BlockPool* m_neutralBlockPool = nullptr;
    BlockPool* m_deathBlockPool = nullptr;
    CheckpointPool* m_checkpointPool = nullptr;
    BorderBuilder* m_borderBuilder = nullptr;  // on the same object, found at creation
    glm::vec3 m_mountingPoint{0.0f};
    std::vector<const Section*> m_builtSections;  // room for MaxSectionCount, made at creation
};
