// PreviewRun: `ballgame --preview LEVEL --seed S --out FILE.png`, the level
// the game builds for that level number as one tall picture, and
// `ballgame --preview-sections --out FILE.png`, a contact sheet of every
// section the data ships with its pools and name. Both read the designer
// data through the loader and refuse bad data as the game does.
#pragma once

struct CommandLine;

/// Exit code: 0 with the picture written, 2 on bad data or a missing --out.
int RunPreview(const CommandLine& options);
