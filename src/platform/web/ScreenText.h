// ScreenText: the interface's texts, as the page's words. A canvas is a
// picture to the browser: screen readers, page search and page tests see
// nothing of it. Twice a second this copies the text of every shown
// TextLabel, one "parent/object: text" line each, into the page's element
// #screen-text (an aria-live region), when it changed. It allocates nothing
// once its buffers have grown to the interface's size.
#pragma once

#include <string>

#include "platform/core/FrameSystem.h"

class ScreenText : public FrameSystem {
public:
    static constexpr int PERIOD = 30;  // frames between looks

    ScreenText();
    void EndFrame(Scene& scene) override;

    /// The lines last handed to the page.
    const std::string& Shown() const { return m_shown; }

private:
    std::string m_shown;
    std::string m_next;
    int m_frame = 0;
};
