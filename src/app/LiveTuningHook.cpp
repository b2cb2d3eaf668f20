// LiveTuningHook: noticing the next level build, and the on-screen notice.
#include "app/LiveTuningHook.h"

#include <algorithm>

#include "app/LiveTuning.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Gui.h"

namespace {
// Turns the live tuning's state into an on-screen notice and picks the moment to apply waiting
// data. Update compares the game manager's state with the one from the frame before, and rebuilds
// the notice text when the tuning's revision number moves. OnGUI only draws what Update prepared.
// The hook lives and dies with its scene, so each assembled game starts with a fresh one.
constexpr Color PROBLEM{1.0f, 0.42f, 0.36f, 1.0f};
constexpr Color STATUS{0.55f, 0.92f, 0.62f, 1.0f};
constexpr Color SHADOW{0.0f, 0.0f, 0.0f, 0.85f};
}  // namespace

// The two states are only compared by address, never dereferenced.
void LiveTuningHook::SetReferences(LiveTuning* live, const GameManager* manager, const void* won, const void* playing) {
    m_live = live;
    m_manager = manager;
    m_won = won;
    m_playing = playing;
}

void LiveTuningHook::Awake() {
    m_gui = GetEngine().Get<Gui>();
}

void LiveTuningHook::Update() {
    if (!m_live || !m_manager) return;
    const void* state = m_manager->CurrentState();
    // Won, then playing again: the next-level command has just built a level.
    if (!m_applied && m_previous == m_won && state == m_playing && m_live->HasPending() && m_onApply) {
        // Limits this hook to one request, however many frames pass before the scene is dropped.
        m_applied = true;
        m_onApply();
    }
    // Stored after the comparison above; earlier, the change of state could never be seen.
    m_previous = state;
    // The hook starts at -1 and the tuning at 0, so the first Update always fills in the text.
    if (m_live->Revision() != m_revision) {
        m_revision = m_live->Revision();
        const std::string problems = m_live->Problems();
        m_problem = !problems.empty();
        // A standing problem wins over any newer status.
        m_text = m_problem                    ? "live tuning refused a change:\n" + problems
                 : m_live->Status().empty() ? std::string()
                                            : "live tuning: " + m_live->Status();
        m_statusAge = 0.0f;
    }
    m_statusAge += GetEngine().clock.UnscaledDeltaTime();
}

void LiveTuningHook::OnGUI() {
    if (!m_gui || !m_live) return;
    const Screen& screen = GetEngine().screen;
    const float width = static_cast<float>(screen.Width());
    const float top = static_cast<float>(screen.Height()) * 0.115f;  // under the interface's header
    GuiStyle style;
    // The font scales with the window but stops at 12: a height of 1000 gives 18, while 600 would
    // give 10.8 and is raised to 12.
    style.fontSize = std::max(12.0f, static_cast<float>(screen.Height()) * 0.018f);
    style.wordWrap = true;
    // A status disappears after STATUS_SECONDS; a problem stays until a good reload clears it.
    if (m_text.empty() || (!m_problem && m_statusAge >= STATUS_SECONDS)) return;
    // A dark copy a little down and right keeps the text readable over the game.
    const float shadow = std::max(1.0f, style.fontSize * 0.1f);
    const glm::vec4 rect{8.0f, top, width - 16.0f, static_cast<float>(screen.Height()) * 0.4f};
    style.textColor = SHADOW;
    // Drawn first so that the coloured text lands on top of it.
    m_gui->Label(rect + glm::vec4(shadow, shadow, 0.0f, 0.0f), m_text, style);
    style.textColor = m_problem ? PROBLEM : STATUS;
    m_gui->Label(rect, m_text, style);
}
