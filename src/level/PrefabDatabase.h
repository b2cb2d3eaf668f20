// PrefabDatabase: the templates of the block and checkpoint drawings, and fresh copies of them.
#pragma once

#include <cstdint>

#include "platform/core/Prefab.h"

class BlockRenderer;
class CheckpointRenderer;
class Log;

class PrefabDatabase {
public:
    /// Which kind of block a logic block is, and so which drawing it gets.
    enum class BlockType : std::int32_t { Neutral = 0, Death = 1 };

    // --- assembly: the templates are kept by reference and must outlive the database
    explicit PrefabDatabase(Log& log) : m_log(&log) {}
    void SetNeutralBlockRendererPrefab(const Prefab<BlockRenderer>* prefab) {
        m_neutralBlockRendererPrefab = prefab;
    }
    void SetDeathBlockRendererPrefab(const Prefab<BlockRenderer>* prefab) {
        m_deathBlockRendererPrefab = prefab;
    }
    void SetCheckpointRendererPrefab(const Prefab<CheckpointRenderer>* prefab) {
        m_checkpointRendererPrefab = prefab;
    }

    // --- copies
    /// A new clone of the template for `type`, at the template's placement, at
    /// the scene's root. A type other than Neutral and Death throws
    /// std::invalid_argument; a missing template logs an error and gives nullptr.
    BlockRenderer* GetBlockRendererCopy(BlockType type) const;
    /// A new clone of the checkpoint drawing; nullptr (with an error) when it is missing.
    CheckpointRenderer* GetCheckpointRendererCopy() const;

private:
    Log* m_log;
    const Prefab<BlockRenderer>* m_neutralBlockRendererPrefab = nullptr;
    const Prefab<BlockRenderer>* m_deathBlockRendererPrefab = nullptr;
    const Prefab<CheckpointRenderer>* m_checkpointRendererPrefab = nullptr;
};
