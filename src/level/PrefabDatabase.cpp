// PrefabDatabase: the templates of the block and checkpoint drawings, and fresh copies of them.
#include "level/PrefabDatabase.h"

#include <stdexcept>
#include <string>

#include "level/BlockRenderer.h"
#include "level/CheckpointRenderer.h"
#include "platform/core/Log.h"

// --- copies

BlockRenderer* PrefabDatabase::GetBlockRendererCopy(BlockType type) const {
    // Both start null, and each case below must set the pair together: the template is what gets
    // cloned, the name only completes the error text if that template is missing.
    const Prefab<BlockRenderer>* prefab = nullptr;
    const char* name = nullptr;
    switch (type) {
        case BlockType::Death:
            prefab = m_deathBlockRendererPrefab;
            name = "death";
            break;
        case BlockType::Neutral:
            prefab = m_neutralBlockRendererPrefab;
            name = "neutral";
            break;
        default:
            // The enum has a fixed underlying type, so a cast from any 32-bit integer can land
            // here; the message carries the raw number.
            throw std::invalid_argument("PrefabDatabase: unknown block type " +
                                        std::to_string(static_cast<int>(type)));
    }
    // Unlike an unknown type, a missing template does not throw, so callers must check the result
    // for null.
    if (!prefab) {
        m_log->Error(std::string("PrefabDatabase: no ") + name + " block drawing template set");
        return nullptr;
    }
    return prefab->Instantiate();
}

CheckpointRenderer* PrefabDatabase::GetCheckpointRendererCopy() const {
    if (!m_checkpointRendererPrefab) {
        m_log->Error("PrefabDatabase: no checkpoint drawing template set");
        return nullptr;
    }
    return m_checkpointRendererPrefab->Instantiate();
}
