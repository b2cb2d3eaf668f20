// CanvasGroup: one opacity and one input switch for a whole interface
// subtree (a window). Groups nest: opacities multiply, and input needs every
// group above to accept it.
#pragma once

#include "platform/core/Component.h"

class GameObject;

class CanvasGroup : public Component {
public:
    /// 0..1; values outside are clamped.
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha);
    /// Buttons under the group react to touches.
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }
    /// Touches stop on the group's elements (rather than falling through to what lies below).
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { m_blocksRaycasts = on; }
    /// Interactable and blocking: the window accepts input.
    bool AcceptsInput() const { return m_interactable && m_blocksRaycasts; }
    void SetAcceptsInput(bool on) { m_interactable = m_blocksRaycasts = on; }

    /// Walking up from `object`: the product of the enabled groups' opacities.
    static float CombinedAlpha(const GameObject& object);
    /// Walking up from `object`: every enabled group is interactable.
    static bool CombinedInteractable(const GameObject& object);
    /// Walking up from `object`: every enabled group blocks raycasts.
    static bool CombinedBlocksRaycasts(const GameObject& object);
    /// Walking up from `object`: every enabled group accepts input (a fading window does not).
    static bool CombinedAcceptsInput(const GameObject& object);

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
};
