// SectionEditorRun: `ballgame --edit-section FILE`, the section editor as a
// program of its own: the editor's screen, saving through the loader's
// rules, and a play of the section as a short level, after which the
// designer is back in the editor with every edit and the history kept.
// Runs in a window, or offscreen / headless with a replay of taps (tests).
#pragma once

struct CommandLine;

/// Exit code: 0 when the editor was left, 2 when the file or the level
/// setting cannot be read (named as "file: path: problem").
int RunSectionEditor(const CommandLine& options);
