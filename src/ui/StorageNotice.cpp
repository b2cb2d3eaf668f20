// StorageNotice: the line follows Paths::PersistenceProblem.
#include "ui/StorageNotice.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

// Shows or hides the warning line by polling the platform for a storage problem, starting in Awake
// so the line is right at once.
void StorageNotice::Awake() {
    if (!m_line) GetEngine().log.Error("StorageNotice: no line is set; a storage problem is not shown");
    Update();
}

void StorageNotice::Update() {
    if (!m_line) return;
    const bool show = !GetEngine().paths.PersistenceProblem().empty();
    if (m_line->ActiveSelf() != show) m_line->SetActive(show);
}
