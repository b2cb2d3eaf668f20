// SectionView: how the section editor's screen looks and where its parts are.
// The grid at full size with its column and row numbers (row 0, where the
// ball enters, at the bottom), the live crossing check drawn over it, the
// level setting's dimensions, messages, and the touch buttons.
#pragma once

#include <optional>
#include <string>

#include "editor/CrossingCheck.h"
#include "editor/Picture.h"
#include "editor/SectionGrid.h"
#include "level/Coordinate.h"

class Font;

enum class EditorButton { None, Undo, Redo, Save, Play };

/// The colours of the editor's screen that carry meaning.
namespace EditorColors {
constexpr Color EMPTY{0.21f, 0.23f, 0.27f, 1.0f};
constexpr Color NEUTRAL{0.56f, 0.64f, 0.76f, 1.0f};
constexpr Color DEATH{0.86f, 0.24f, 0.18f, 1.0f};
constexpr Color PATH{0.30f, 0.86f, 0.47f, 1.0f};
constexpr Color SEAL{1.00f, 0.82f, 0.10f, 1.0f};
}  // namespace EditorColors

/// What the screen shows.
struct SectionViewState {
    std::string title;         // the file and the section's name
    std::string settingsLine;  // the level setting's dimensions
    const SectionGrid* grid = nullptr;
    const CrossingCheck* check = nullptr;
    std::string message;  // the last save, or why the file was refused
    bool messageIsProblem = false;
    bool canUndo = false, canRedo = false;
    bool unsaved = false;
};

class SectionView {
public:
    static constexpr int WIDTH = 540;  // the picture, pixels (the game's portrait design)
    static constexpr int HEIGHT = 960;

    /// Lays the grid out for `grid`'s size.
    explicit SectionView(int gridWidth, int gridHeight);

    /// Paints the whole screen.
    void Paint(Picture& picture, const SectionViewState& state, const Font* regular, const Font* bold) const;

    // --- where things are (picture pixels, top-left origin)
    /// The cell under a point, if any.
    std::optional<Coordinate> CellAt(float x, float y) const;
    EditorButton ButtonAt(float x, float y) const;
    /// The cell's square: x, y of its top-left corner.
    float CellLeft(int column) const { return m_left + column * m_cell; }
    float CellTop(int row) const { return m_top + (m_rows - 1 - row) * m_cell; }
    float CellSize() const { return m_cell; }
    /// A button's rectangle (x, y, width, height).
    struct Rect {
        float x, y, w, h;
        bool Contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    };
    Rect ButtonRect(EditorButton button) const;

private:
    int m_columns, m_rows;
    float m_cell;
    float m_left, m_top;
};
