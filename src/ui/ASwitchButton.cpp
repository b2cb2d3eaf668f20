// ASwitchButton: creation, state writes and the picture.
#include "ui/ASwitchButton.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/core/References.h"

// --- state

void ASwitchButton::SetIsOn(bool value) {
    // Stored before the hook below runs, so a subclass that calls IsOn inside OnStateChanged
    // already reads the new value.
    m_on = value;
    if (m_image) m_image->SetSprite(value ? m_onStateSprite : m_offStateSprite);
    OnStateChanged(m_on);
}

// --- lifecycle

void ASwitchButton::Awake() {
    m_image = GetComponent<Image>();
    RequireReference(*this, m_image, "switch button", "the Image on its object");
    Button* button = GetComponent<Button>();
    if (RequireReference(*this, button, "switch button", "the Button on its object"))
        button->OnClick.Subscribe<&ASwitchButton::SwitchState>(this);
    // Last, because an Init that calls SetIsOn needs m_image to show its picture; it runs even
    // when a reference is missing.
    Init();
}
