// Button: touch tracking and clicks.
#include "platform/ui/Button.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Graphic.h"

// Turns touches into clicks by following one finger from press to release. Awake looks up the
// touch input and, unless one was set, the graphic to tint; Update then works through the touches
// and refreshes the tint last, from the state they left. The state carried between frames is
// m_finger.
void Button::Awake() {
    m_input = GetEngine().Get<TouchInput>();
    if (!m_target) m_target = GetComponent<Graphic>();
}

bool Button::AcceptsInput() const {
    return m_interactable && CanvasGroup::CombinedInteractable(GetGameObject());
}

void Button::Click() {
    if (AcceptsInput()) OnClick.Raise();
}

bool Button::IsHit(glm::vec2 picturePoint) const {
    const Graphic* hit = CanvasRenderer::Raycast(GetScene(), picturePoint);
    if (!hit) return false;
    const Transform& mine = GetTransform();
    const Transform& theirs = hit->GetTransform();
    // A hit on a descendant counts too, so a label lying over the button's background does not
    // block it.
    return &theirs == &mine || theirs.IsChildOf(mine);
}

void Button::Update() {
    if (m_input) {
        for (int i = 0; i < m_input->TouchCount(); ++i) {
            const Touch& touch = m_input->GetTouch(i);
            // While one finger holds the button, others that land on it are ignored.
            if (touch.phase == TouchPhase::Began && m_finger < 0) {
                if (AcceptsInput() && IsHit(touch.position)) m_finger = touch.fingerId;
            } else if (touch.fingerId == m_finger && touch.phase == TouchPhase::Ended) {
                // Released before OnClick is raised, so handlers already see IsPressed as false.
                // Input and hit are tested again, so sliding off or disabling the button meanwhile
                // drops the click.
                m_finger = -1;
                if (AcceptsInput() && IsHit(touch.position)) OnClick.Raise();
            } else if (touch.fingerId == m_finger && touch.phase == TouchPhase::Canceled) {
                m_finger = -1;
            }
        }
    }
    UpdateTint();
}

void Button::OnDisable() {
    // Update may not see the finger lift while disabled, so a kept id could leave the button
    // pressed.
    m_finger = -1;
    UpdateTint();
}

void Button::UpdateTint() {
    if (!m_target) return;
    if (!AcceptsInput())
        m_target->SetStateTint(m_disabledTint);
    else if (m_finger >= 0)
        m_target->SetStateTint(m_pressedTint);
    else
        m_target->SetStateTint(Colors::White);
}
