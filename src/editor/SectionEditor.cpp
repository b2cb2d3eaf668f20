// SectionEditor: taps and keys to edits, the live check, and the picture.
#include "editor/SectionEditor.h"

#include "platform/core/Engine.h"
#include "platform/input/Keyboard.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Image.h"

// Turns touches and keys into edits of a SectionDocument it doesn't own, and shows the result as
// one painted picture. Taps and keys meet in Press, cell taps go to Cycle, and an edit ends in
// Changed, which reruns the crossing check and repaints. The sprite refers to the picture's
// texture, so each repaint reuses the same image. Saving, playing and leaving are handed to the
// host's callbacks, each optional. Until SetDocument is called, a 1 by 1 view stands in and input
// changes nothing.
SectionEditor::SectionEditor()
    : m_view(std::make_unique<SectionView>(1, 1)),
      m_picture(SectionView::WIDTH, SectionView::HEIGHT),
      m_sprite(&m_picture.GetTexture(), "section editor") {}

void SectionEditor::SetDocument(SectionDocument* document) {
    m_document = document;
    // The view is built for one grid size, so another document needs a new one before Changed
    // paints with it.
    if (m_document) m_view = std::make_unique<SectionView>(m_document->grid.Width(), m_document->grid.Height());
    Changed();
}

void SectionEditor::SetImage(Image* image) {
    m_image = image;
    if (m_image) m_image->SetSprite(&m_sprite);
}

void SectionEditor::Tap(float viewX, float viewY) {
    if (!m_document) return;
    if (const auto cell = m_view->CellAt(viewX, viewY)) {
        m_document->Cycle(cell->X(), cell->Y());
        Changed();
        return;
    }
    Press(m_view->ButtonAt(viewX, viewY));
}

void SectionEditor::Press(EditorButton button) {
    if (!m_document) return;
    switch (button) {
        case EditorButton::Undo:
            // Returning here skips Changed, so an undo with nothing to undo leaves a pending leave
            // warning in force.
            if (!m_document->history.CanUndo()) return;
            m_document->Undo();
            break;
        case EditorButton::Redo:
            if (!m_document->history.CanRedo()) return;
            m_document->Redo();
            break;
        case EditorButton::Save:
            if (m_host.save) m_host.save(*m_document);
            // The grid is as before, but Changed still has to run to show the new message and
            // unsaved state.
            break;
        case EditorButton::Play:
            if (m_host.play) m_host.play(m_document->grid);
            return;
        case EditorButton::None: return;
    }
    Changed();
}

void SectionEditor::Update() {
    Engine& engine = GetEngine();
    if (const TouchInput* touches = engine.Get<TouchInput>()) {
        // Touches come in screen pixels and the view has a fixed size: on a screen twice as wide
        // as the view, sx is 0.5 and a touch at 600 becomes 300.
        const float sx = static_cast<float>(SectionView::WIDTH) / static_cast<float>(engine.screen.Width());
        const float sy = static_cast<float>(SectionView::HEIGHT) / static_cast<float>(engine.screen.Height());
        for (int i = 0; i < touches->TouchCount(); ++i) {
            const Touch& touch = touches->GetTouch(i);
            // A tap acts when the finger goes down; the picture's y runs up, the view's down.
            if (touch.phase != TouchPhase::Began) continue;
            Tap(touch.position.x * sx, (static_cast<float>(engine.screen.Height()) - touch.position.y) * sy);
        }
    }
    if (const Keyboard* keys = engine.Get<Keyboard>()) {
        if (keys->GetKeyDown(Key::Z)) Press(EditorButton::Undo);
        if (keys->GetKeyDown(Key::Y)) Press(EditorButton::Redo);
        if (keys->GetKeyDown(Key::S)) Press(EditorButton::Save);
        if (keys->GetKeyDown(Key::P)) Press(EditorButton::Play);
        if (keys->GetKeyDown(Key::Escape)) Leave();
    }
}

void SectionEditor::Leave() {
    // The first Escape with unsaved edits only warns; a second one leaves, unless a call to
    // Changed in between has cleared the flag.
    if (m_document && m_document->Unsaved() && !m_leaveWarned) {
        m_leaveWarned = true;
        m_document->Tell("unsaved changes: press Escape again to leave without saving, or S to save", true);
        // Repaint rather than Changed, which would reset m_leaveWarned and make every Escape the
        // first.
        Repaint();
        return;
    }
    if (m_host.leave) m_host.leave();
}

void SectionEditor::Changed() {
    m_leaveWarned = false;
    // Must come before Repaint, which hands the view a pointer to m_check.
    if (m_document) m_check = CheckCrossing(m_document->grid);
    Repaint();
}

void SectionEditor::Repaint() {
    SectionViewState state;
    if (m_document) {
        state.title = m_document->title;
        state.settingsLine = m_document->settingsLine;
        state.grid = &m_document->grid;
        state.check = &m_check;
        state.message = m_document->message;
        state.messageIsProblem = m_document->messageIsProblem;
        state.canUndo = m_document->history.CanUndo();
        state.canRedo = m_document->history.CanRedo();
        state.unsaved = m_document->Unsaved();
    }
    Fonts* fonts = GetEngine().Get<Fonts>();
    m_view->Paint(m_picture, state, fonts ? fonts->Regular() : nullptr, fonts ? fonts->Bold() : nullptr);
}
