// Gui: immediate-mode labels for developer overlays. Components call Label
// from OnGUI every frame they want it shown; the labels are drawn over
// everything once all OnGUI calls are done, then forgotten. An engine service
// and a render pass.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/RenderPass.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/TextLayout.h"

/// How a label looks.
struct GuiStyle {
    float fontSize = 14.0f;  // pixels
    Color textColor = Colors::White;
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Regular;
    bool wordWrap = false;
};

class Gui : public RenderPass {
public:
    /// `fonts` (nullable) must outlive the service.
    explicit Gui(Fonts* fonts);

    /// Queues `text` in `rect` (x, y, width, height in picture pixels, origin
    /// at the top left, y down) for this frame. The text is copied.
    void Label(glm::vec4 rect, std::string_view text, const GuiStyle& style);
    /// Labels queued so far this frame.
    std::size_t PendingCount() const { return m_pending.labels.size(); }

    // --- what the last finished frame showed (tests, and anyone checking)
    std::size_t DrawnCount() const { return m_drawn.labels.size(); }
    std::string_view DrawnText(std::size_t index) const;
    glm::vec4 DrawnRect(std::size_t index) const;
    const GuiStyle& DrawnStyle(std::size_t index) const;

    void DrawOverlay(Scene& scene, QuadBatch& batch) override;

private:
    struct Entry {
        glm::vec4 rect;
        std::size_t begin, length;  // into m_text
        GuiStyle style;
    };
    struct Queue {
        std::string text;  // every label's text, back to back
        std::vector<Entry> labels;
    };
    Fonts* m_fonts;
    Queue m_pending;  // this frame's, filled by OnGUI
    Queue m_drawn;    // the last frame's, swapped in when drawn (both keep their storage)
};
