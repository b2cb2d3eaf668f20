// SectionEditor: the section editor's screen as a scene component. It shows
// the document's grid through a Picture on the interface canvas, turns taps
// and clicks into edits (a tap cycles a cell: empty, neutral, death), runs
// the crossing check after every change, and hands saving and playing to
// its host (the program, which owns the files and the game).
//
// Keys: Z undo, Y redo, S save, P play, Escape leaves the editor.
//
//     SectionEditor& editor = object.AddComponent<SectionEditor>();
//     editor.SetDocument(&document);
//     editor.SetHost({.save = ..., .play = ..., .leave = ...});
#pragma once

#include <functional>
#include <memory>

#include "editor/CrossingCheck.h"
#include "editor/Picture.h"
#include "editor/SectionDocument.h"
#include "editor/SectionView.h"
#include "level/LevelSetting.h"
#include "level/Section.h"
#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

class Image;

class SectionEditor : public Component {
public:
    /// What the editor asks of the program. Each may be empty.
    struct Host {
        std::function<void(SectionDocument&)> save;  // writes the grid, tells the document how it went
        std::function<void(const SectionGrid&)> play;
        std::function<void()> leave;
    };

    SectionEditor();

    // --- assembly
    void SetSettings(const LevelSetting& settings) { m_generalSettings = settings; }
    const LevelSetting& Settings() const { return m_generalSettings; }
    /// Not owned; must outlive the component.
    void SetDocument(SectionDocument* document);
    void SetHost(Host host) { m_host = std::move(host); }
    /// The interface image that shows the picture (its sprite is set here).
    void SetImage(Image* image);

    // --- reading (tests, and the host)
    const SectionGrid& CurrentSection() const { return m_document->grid; }
    const CrossingCheck& Check() const { return m_check; }
    const Picture& GetPicture() const { return m_picture; }
    const SectionView& View() const { return *m_view; }

    // --- commands (taps, keys and tests arrive here)
    void Tap(float viewX, float viewY);
    void Press(EditorButton button);
    /// Leaves the editor; with unsaved edits only on the second call in a row.
    void Leave();

    void Update() override;

private:
    void Changed();
    void Repaint();

    LevelSetting m_generalSettings;
    SectionDocument* m_document = nullptr;
    Host m_host;
    CrossingCheck m_check;
    std::unique_ptr<SectionView> m_view;
    Picture m_picture;
    Sprite m_sprite;
    Image* m_image = nullptr;
    bool m_leaveWarned = false;
};
