// ProceduralTextures: repeating pictures made in code, mostly white so a
// material's "_Color" gives them their colour: the floor tile and the
// warning pattern of death blocks.
#pragma once

#include "platform/render/Texture.h"

namespace procedural {
/// A square floor tile with soft grout lines at its edges; repeats seamlessly.
Texture FloorTile(int size = 128);
/// Diagonal warning stripes, white and dark (`dark`, 0..1, the dark bands'
/// shade), `stripes` pairs across; repeats seamlessly.
Texture WarningStripes(int size = 64, int stripes = 2, float dark = 0.35f);
/// A checkerboard of `cells` x `cells`, white and `dark` grey.
Texture Checker(int size = 64, int cells = 8, float dark = 0.75f);
}  // namespace procedural
