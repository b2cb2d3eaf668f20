// SceneTextures: the textures a scene's frame draws through its enabled
// renderers (their materials' main textures, their sprites' sheets), each
// once. A start-up puts them on the GPU in steps of their own before the
// first frame, which then uploads none of them.
#pragma once

#include <vector>

class Scene;
class Texture;

/// In the order found, the white texture of untextured materials first.
std::vector<const Texture*> TexturesDrawn(const Scene& scene);
