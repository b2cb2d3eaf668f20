// A roster holds exactly the components of its kind that are active and
// enabled, however they come and go: what the renderer draws is what it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/TestEngine.h"

namespace {
struct Drawn : Component {
    int slot = -1;
    void OnEnable() override { GetScene().Roster<Drawn>().Join(*this, slot); }
    void OnDisable() override { GetScene().Roster<Drawn>().Leave(slot); }
};

std::vector<std::string> Members(const Scene& scene) {
    std::vector<std::string> names;
    for (const Drawn* d : scene.Roster<Drawn>().Members()) names.push_back(d->GetGameObject().Name());
    std::sort(names.begin(), names.end());
    return names;
}
}  // namespace

TEST(ComponentRoster, HoldsTheActiveAndEnabledOnesThroughEveryWayOfComingAndGoing) {
    TestEngine t;
    std::vector<GameObject*> objects;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        objects.push_back(&t.scene.CreateObject(name));
        objects.back()->AddComponent<Drawn>();
    }
    GameObject& child = t.scene.CreateObject("f", &objects[4]->GetTransform());
    child.AddComponent<Drawn>();
    EXPECT_TRUE(Members(t.scene).empty());  // nothing is enabled before the scene starts
    t.Frames(1);
    EXPECT_EQ(Members(t.scene), (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));

    objects[1]->GetComponent<Drawn>()->SetEnabled(false);  // from the middle: the last one takes its place
    objects[2]->SetActive(false);
    objects[4]->SetActive(false);  // its child goes with it
    EXPECT_EQ(Members(t.scene), (std::vector<std::string>{"a", "d"}));

    t.scene.Destroy(*objects[3]);
    objects[1]->GetComponent<Drawn>()->SetEnabled(true);
    objects[4]->SetActive(true);
    t.Frames(1);  // the destroyed one goes at the end of the frame
    EXPECT_EQ(Members(t.scene), (std::vector<std::string>{"a", "b", "e", "f"}));

    // Every member's slot still names its place: each can leave again.
    for (GameObject* o : {objects[0], objects[1], objects[4]}) o->SetActive(false);
    EXPECT_TRUE(Members(t.scene).empty());
}
