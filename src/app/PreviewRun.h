// PreviewRun: `ballgame --preview LEVEL --seed S --out FILE.png`, the level
// the game builds for that level number as one tall picture, and
// `ballgame --preview-sections --out FILE.png`, a contact sheet of every
// section the data ships with its pools and name. Both read the designer
// data through the loader and refuse bad data as the game does.
#pragma once

#include <vector>

#include "level/Section.h"

struct CommandLine;
struct GameAssets;
class Random;

/// The sections the game builds for `level` from `random` as the pre-game state draws
/// them: the colour theme first, then the sections.
std::vector<Section> PreviewLevelSections(const GameAssets& assets, Random& random, int level);

/// Exit code: 0 with the picture written, 2 on bad data or a missing --out.
int RunPreview(const CommandLine& options);
