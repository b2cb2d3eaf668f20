// Material: the global property ids and what unset properties read.
#include <gtest/gtest.h>

#include "platform/render/Material.h"

namespace {
// A property name maps to one id for the whole program, so asking again for "_Color" must give the
// id already handed out. ColorID() has to agree with it, since a colour set by name is later read
// through that id.
TEST(Material, PropertyIdsAreStableAndDistinct) {
    const int color = Material::PropertyToID("_Color");
    EXPECT_EQ(Material::PropertyToID("_Color"), color);
    EXPECT_EQ(Material::ColorID(), color);
    EXPECT_NE(Material::PropertyToID("_TopColor"), color);
    EXPECT_NE(Material::PropertyToID("_color"), color) << "names are case-sensitive";
}

TEST(Material, UnsetPropertiesReadAsNeutralValues) {
    Material m(Shading::Lit);
    EXPECT_EQ(m.MainColor(), Colors::White);
    EXPECT_EQ(m.GetVector(Material::MainTexSTID()), glm::vec4(1, 1, 0, 0)) << "no tiling, no offset";
    EXPECT_EQ(m.GetFloat(Material::PropertyToID("_Glossiness")), 0.0f);
    EXPECT_EQ(m.MainTexture(), nullptr);
    // MainColor() has already read white above, yet the property still counts as absent: the
    // getters answer with a fallback and store nothing. Only the SetColor below makes it present,
    // set by name and then read by id.
    EXPECT_FALSE(m.HasProperty(Material::ColorID()));
    m.SetColor("_Color", {0.1f, 0.2f, 0.3f, 1.0f});
    EXPECT_TRUE(m.HasProperty(Material::ColorID()));
    EXPECT_EQ(m.GetColor(Material::ColorID()), Color(0.1f, 0.2f, 0.3f, 1.0f));
}

TEST(Material, BlendsByItsShadingUnlessTold) {
    EXPECT_EQ(Material(Shading::Lit).Blend(), BlendMode::Opaque);
    EXPECT_EQ(Material(Shading::Gradient).Blend(), BlendMode::Opaque);
    EXPECT_EQ(Material(Shading::Sprite).Blend(), BlendMode::Alpha);
    // An explicit SetBlend must win over the mode that the shading gives.
    Material glow(Shading::Unlit);
    glow.SetBlend(BlendMode::Additive);
    EXPECT_EQ(glow.Blend(), BlendMode::Additive);
}
}  // namespace
