// LevelBuilder: turns the ordered sections into the level's checkpoints and blocks; restores it on a retry.
#include "level/LevelBuilder.h"

#include <algorithm>

#include "level/BlockPool.h"
#include "level/BorderBuilder.h"
#include "level/CheckpointPool.h"
#include "level/LevelGeometry.h"
#include "level/Section.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

// --- lifecycle

void LevelBuilder::Awake() {
    m_borderBuilder = GetComponent<BorderBuilder>();
    // A negative count cast to size_t would become a huge reservation, hence the floor of 0.
    // Settings given after creation miss this step, and the list then grows as sections are added.
    if (m_settings) m_builtSections.reserve(static_cast<std::size_t>(std::max(m_settings->MaxSectionCount(), 0)));
}

bool LevelBuilder::CheckReferences() const {
    // The border builder is not required here; BuildLevel simply skips the borders without it.
    if (m_settings && m_tracker && m_neutralBlockPool && m_deathBlockPool && m_checkpointPool) return true;
    GetEngine().log.Error(
        "LevelBuilder: the settings, the ball tracker and the three pools must be set; nothing was built");
    return false;
}

// --- building

void LevelBuilder::BuildLevel(std::span<const Section* const> sections) {
    if (!CheckReferences()) return;
    // Everything goes back before the first Get, so the new level can reuse the old one's objects.
    m_neutralBlockPool->ReturnAllPooled();
    m_deathBlockPool->ReturnAllPooled();
    m_checkpointPool->ReturnAllPooled();

    m_tracker->RestartTracking();
    // Must come before the first AddCheckpoint, since Init forgets the registered checkpoints.
    m_tracker->Init();

    const LevelGeometry geometry(*m_settings);
    // With w = 9 and e = 5 the mounting point starts at (-4, 5.5).
    m_mountingPoint = glm::vec3(geometry.FirstColumnX(), geometry.CheckpointY(0), 0.0f);
    int built = 0;
    m_builtSections.clear();
    for (const Section* section : sections) {
        if (!section) {
            GetEngine().log.Error("LevelBuilder: a missing section in the level's list was skipped");
            // A skipped section takes up no rows and is not counted, so the borders fit what was
            // really built.
            continue;
        }
        // The checkpoint goes first because it moves the row up one, leaving the section's blocks
        // to start just above it.
        BuildCheckpoint();
        BuildSection(*section);
        m_builtSections.push_back(section);
        ++built;
    }
    if (m_borderBuilder) m_borderBuilder->BuildBorders(built);
}

void LevelBuilder::BuildCheckpoint() {
    if (!CheckReferences()) return;
    // The row's level-frame y is the z of the rendered level's ground plane.
    const glm::vec3 mountingPos(0.0f, 0.0f, m_mountingPoint.y);
    Checkpoint* checkpoint = m_checkpointPool->Get();
    checkpoint->Init(mountingPos, &GetTransform());
    m_mountingPoint.y += 1.0f;
    // Registered after Init, so the checkpoint already stands at its final height.
    m_tracker->AddCheckpoint(checkpoint);
}

void LevelBuilder::BuildSection(const Section& section) {
    if (!CheckReferences()) return;
    // The mounting row stays fixed during both loops; each block adds its own cell offset to it.
    for (const Coordinate& cell : section.NeutralBlocks)
        m_neutralBlockPool->Get()->Init(cell, m_mountingPoint, &GetTransform());
    for (const Coordinate& cell : section.DeathBlocks)
        m_deathBlockPool->Get()->Init(cell, m_mountingPoint, &GetTransform());
    // Moves by the full height even if the top rows are empty. With h = 10 the row goes from 5.5
    // to 6.5 after the checkpoint and to 16.5 here, where the next checkpoint belongs.
    m_mountingPoint.y += static_cast<float>(m_settings->SectionHeight());
}

void LevelBuilder::RestartLevel() {
    if (!CheckReferences()) return;
    for (Block* block : *m_neutralBlockPool) block->Restore();
    for (Block* block : *m_deathBlockPool) block->Restore();
    for (Checkpoint* checkpoint : *m_checkpointPool) checkpoint->Restore();
    // Init is left out on purpose of the retry: the checkpoints and the finish line stay
    // registered.
    m_tracker->RestartTracking();
}
