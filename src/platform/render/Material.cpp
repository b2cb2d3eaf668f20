// Material: the global property-name table and property storage.
#include "platform/render/Material.h"

#include <string>
#include <unordered_map>

namespace {
struct NameTable {
    std::unordered_map<std::string, int> ids;
    // Ids start at 1, so 0 never names a property. They follow the order of first use, which can
    // differ between runs, so they should not be saved.
    int next = 1;
};
NameTable& Names() {
    // Built on the first call, so a static object elsewhere can ask for an id before main without
    // finding the table unmade.
    static NameTable table;
    return table;
}
}  // namespace

Material::Material(Shading shading, std::string name)
    : m_shading(shading),
      m_blend(shading == Shading::Sprite || shading == Shading::Particle ? BlendMode::Alpha
                                                                         : BlendMode::Opaque),
      m_name(std::move(name)) {}

int Material::PropertyToID(std::string_view name) {
    NameTable& table = Names();
    // The lookup builds a std::string each time; code that runs often should keep the id and use
    // the overloads that take one.
    auto found = table.ids.find(std::string(name));
    if (found != table.ids.end()) return found->second;
    const int id = table.next++;
    table.ids.emplace(std::string(name), id);
    return id;
}

int Material::ColorID() {
    static const int id = PropertyToID("_Color");
    return id;
}
int Material::TopColorID() {
    static const int id = PropertyToID("_TopColor");
    return id;
}
int Material::BottomColorID() {
    static const int id = PropertyToID("_BottomColor");
    return id;
}
int Material::MainTexID() {
    static const int id = PropertyToID("_MainTex");
    return id;
}
int Material::MainTexSTID() {
    static const int id = PropertyToID("_MainTex_ST");
    return id;
}

Color Material::GetColor(int id) const {
    // Colours and vectors share this map, so a value set as one can be read as the other.
    auto found = m_vectors.find(id);
    if (found != m_vectors.end()) return found->second;
    // The white default would mean an offset of (1, 1) here; scale 1 and offset 0 leave the
    // texture coordinates unchanged.
    if (id == MainTexSTID()) return {1.0f, 1.0f, 0.0f, 0.0f};
    return Colors::White;
}

float Material::GetFloat(int id) const {
    auto found = m_floats.find(id);
    return found == m_floats.end() ? 0.0f : found->second;
}

const Texture* Material::GetTexture(int id) const {
    auto found = m_textures.find(id);
    return found == m_textures.end() ? nullptr : found->second;
}

bool Material::HasProperty(int id) const {
    // Tests for an entry, not its value: a texture set to nullptr still counts, though GetTexture
    // returns the same for it as for an unset one.
    return m_vectors.count(id) != 0 || m_floats.count(id) != 0 || m_textures.count(id) != 0;
}
