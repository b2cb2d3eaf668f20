// Borders, floor and finish arch: sizes and places for a level's length, and the floor's texture tiling.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "level/BorderBuilder.h"
#include "level/FloorRenderer.h"
#include "level/LevelFixture.h"
#include "platform/physics/Layers.h"
#include "platform/render/MeshRenderer.h"

namespace {

struct Case {
    const char* name;
    LevelSetting settings;  // w, h, e, max
    int sections;
    float length;      // L = sections x (h + 1) + 2e
    float finishArch;  // L - e, the tracker's finish line
};

const Case CASES[] = {
    {"no sections", LevelSetting(11, 12, 6, 12), 0, 12.0f, 6.0f},
    {"one section", LevelSetting(11, 10, 3, 12), 1, 17.0f, 14.0f},
    {"a full level", LevelSetting(11, 12, 6, 12), 12, 168.0f, 162.0f},
    {"a narrow field", LevelSetting(4, 5, 2, 3), 3, 22.0f, 20.0f},
};

class Borders : public ::testing::TestWithParam<Case> {};

int Hits(const LevelFixture& f, float x, float y) {
    Collider2D* hits[4];
    return f.physics.OverlapCircle({x, y}, 0.05f, Layers::All, hits);
}

}  // namespace

TEST_P(Borders, EncloseThePlayingFieldAndStandOnTheFloor) {
    const Case& c = GetParam();
    LevelFixture f(c.settings);
    f.level.borderBuilder->BuildBorders(c.sections);
    f.Frames(1);
    const float w = static_cast<float>(c.settings.SectionWidth());
    const float l = c.length;

    // The field, x in -w/2..w/2 and y in 0..L, is open; just outside it a border waits on every side.
    for (float y : {0.2f, l / 2.0f, l - 0.2f})
        for (float x : {-w / 2.0f + 0.2f, 0.0f, w / 2.0f - 0.2f})
            EXPECT_EQ(Hits(f, x, y), 0) << x << ", " << y;
    EXPECT_EQ(Hits(f, 0.0f, -0.2f), 1);
    EXPECT_EQ(Hits(f, 0.0f, l + 0.2f), 1);
    EXPECT_EQ(Hits(f, -w / 2.0f - 0.2f, l / 2.0f), 1);
    EXPECT_EQ(Hits(f, w / 2.0f + 0.2f, l / 2.0f), 1);
    EXPECT_EQ(Hits(f, w / 2.0f + 0.5f, -0.5f), 2) << "the corners overlap";
    EXPECT_EQ(Hits(f, 0.0f, l + 1.2f), 0) << "borders are one unit thick";
    EXPECT_EQ(f.level.rightBorder->LocalScale().y, l + 2.0f);
    EXPECT_EQ(f.level.rightBorder->LocalPosition().y, l / 2.0f);

    // The floor spans the field; the border drawings stand on its top, around it.
    const Transform& floor = f.level.floor->GetTransform();
    EXPECT_EQ(floor.LocalScale(), glm::vec3(w, 0.1f, l));
    EXPECT_EQ(floor.LocalPosition(), glm::vec3(0.0f, -0.55f, l / 2.0f));
    const float floorTop = floor.LocalPosition().y + floor.LocalScale().y / 2.0f;
    const std::pair<const char*, const Transform*> walls[] = {{"StartBorderRenderer", f.level.startBorder},
                                                              {"EndBorderRenderer", f.level.endBorder},
                                                              {"LeftBorderRenderer", f.level.leftBorder},
                                                              {"RightBorderRenderer", f.level.rightBorder}};
    for (const auto& [name, wall] : walls) {
        SCOPED_TRACE(name);
        const Transform* drawing = nullptr;
        for (const Transform* child : f.level.levelRoot->Children())
            if (child->GetGameObject().Name() == name) drawing = child;
        ASSERT_NE(drawing, nullptr);
        const glm::vec3 p = drawing->LocalPosition(), s = drawing->LocalScale();
        EXPECT_NEAR(p.y - s.y / 2.0f, floorTop, 1e-6f);
        // Drawn on the ground plane exactly where the wall stands in the level frame.
        EXPECT_EQ(glm::vec2(p.x, p.z), glm::vec2(wall->LocalPosition()));
        EXPECT_EQ(glm::vec2(s.x, s.z), glm::vec2(wall->LocalScale()));
    }
    EXPECT_EQ(f.level.finishArch->LocalPosition(), glm::vec3(5.5f, 0.0f, c.finishArch));
}

INSTANTIATE_TEST_SUITE_P(Levels, Borders, ::testing::ValuesIn(CASES), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (ch == ' ') ch = '_';
    return name;
});

TEST(Floor, RepeatsItsTextureOncePerTilingLengthOnTheSharedMaterial) {
    LevelFixture f(LevelSetting(11, 9, 5, 12));  // three sections: L = 40
    f.level.borderBuilder->BuildBorders(3);
    const int st = Material::PropertyToID("_MainTex_ST");
    EXPECT_EQ(f.level.floor->GetMaterial(), f.level.floor->GetComponent<MeshRenderer>()->SharedMaterial());
    EXPECT_EQ(f.level.floor->GetMaterial()->GetVector(st), glm::vec4(1.0f, 10.0f, 0.0f, 0.0f));

    f.level.floor->SetZTiling(0.0f);
    f.level.borderBuilder->BuildBorders(3);
    EXPECT_EQ(f.level.floor->GetMaterial()->GetVector(st), glm::vec4(1.0f, 1.0f, 0.0f, 0.0f));
    ASSERT_EQ(f.errors.size(), 1u);
    EXPECT_NE(f.errors[0].find("zTiling"), std::string::npos);
}
