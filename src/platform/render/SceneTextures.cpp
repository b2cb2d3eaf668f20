// SceneTextures: the scene's rosters, walked as the renderer walks them.
#include "platform/render/SceneTextures.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

std::vector<const Texture*> TexturesDrawn(const Scene& scene) {
    // Seeding the list with white puts it first and lets the duplicate check cover it too.
    std::vector<const Texture*> textures{&Texture::White()};
    auto add = [&textures](const Texture* texture) {
        // The linear search keeps the order of discovery, which a set would lose; null textures
        // are skipped.
        if (texture && std::find(textures.begin(), textures.end(), texture) == textures.end()) textures.push_back(texture);
    };
    // A renderer lacking a mesh or material draws nothing, so its texture isn't listed.
    for (const MeshRenderer* renderer : scene.Roster<MeshRenderer>().Members())
        if (renderer->GetMesh() && renderer->SharedMaterial()) add(renderer->SharedMaterial()->MainTexture());
    // Sheets shared by several sprites, or already found on a mesh, are added once.
    for (const SpriteRenderer* renderer : scene.Roster<SpriteRenderer>().Members())
        if (renderer->GetSprite()) add(renderer->GetSprite()->GetTexture());
    return textures;
}
