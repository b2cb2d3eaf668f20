// The editor's screen follows each tap: the check runs again and the picture shows the path or the seal.
#include <gtest/gtest.h>

#include "editor/ColourNear.h"
#include "editor/SectionEditor.h"
#include "support/TestEngine.h"

TEST(SectionEditor, ATapRunsTheCheckAgainAndThePictureShowsThePathOrTheSeal) {
    TestEngine t;
    SectionDocument doc;
    SectionGrid sealed(5, 4);
    for (int x = 0; x < 4; ++x) sealed.Set(x, 2, GridCell::Neutral);
    sealed.Set(4, 2, GridCell::Death);  // the only gap, closed by a death block
    doc.Open(sealed);
    SectionEditor& editor = t.scene.CreateObject("editor").AddComponent<SectionEditor>();
    editor.SetDocument(&doc);
    const SectionView& view = editor.View();
    auto centre = [&](int x, int y) {
        return editor.GetPicture().At(static_cast<int>(view.CellLeft(x) + view.CellSize() / 2),
                                      static_cast<int>(view.CellTop(y) + view.CellSize() / 2));
    };
    auto edge = [&](int x, int y) {
        return editor.GetPicture().At(static_cast<int>(view.CellLeft(x) + 2),
                                      static_cast<int>(view.CellTop(y) + view.CellSize() / 2));
    };

    ASSERT_FALSE(editor.Check().crossable);
    for (int x = 0; x < 5; ++x) EXPECT_TRUE(Near(edge(x, 2), EditorColors::SEAL)) << "seal frame on column " << x;
    EXPECT_TRUE(Near(centre(1, 2), EditorColors::NEUTRAL));

    // Death -> empty opens the gap: the crossing is drawn through it and the seal goes.
    editor.Tap(view.CellLeft(4) + view.CellSize() / 2, view.CellTop(2) + view.CellSize() / 2);
    ASSERT_TRUE(editor.Check().crossable);
    EXPECT_EQ(doc.grid.At(4, 2), GridCell::Empty);
    EXPECT_TRUE(Near(centre(4, 2), EditorColors::PATH));
    EXPECT_TRUE(Near(edge(0, 2), EditorColors::NEUTRAL));

    // Undo brings the seal back.
    editor.Press(EditorButton::Undo);
    EXPECT_FALSE(editor.Check().crossable);
    EXPECT_TRUE(Near(edge(0, 2), EditorColors::SEAL));
}
