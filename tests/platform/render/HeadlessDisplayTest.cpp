// The headless display: the same services and components, nothing drawn, no GL.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/desktop/Display.h"
#include "platform/input/Keyboard.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Gui.h"
#include "support/TestEngine.h"

namespace {
// Runs a scene with a mesh and an immediate label on a display that has no window and a null
// renderer. The display registers its services with the engine, and the overlay looks up the Gui
// there while frames run, so the display must outlive the frames that use it.
struct Overlay : Component {
    void OnGUI() override { GetEngine().Get<Gui>()->Label({0, 0, 100, 20}, "fps", GuiStyle{}); }
};

TEST(HeadlessDisplay, RunsTheSameSceneWithoutDrawing) {
    TestEngine t;
    std::string error;
    auto display = Display::Open(t.engine, DisplayMode::Headless, {}, error);
    ASSERT_NE(display, nullptr) << error;
    display->Attach(t.scene);
    EXPECT_EQ(display->GetWindow(), nullptr);
    EXPECT_TRUE(display->GetRenderer().IsNull());
    EXPECT_EQ(t.engine.Get<Renderer>(), &display->GetRenderer());
    EXPECT_NE(t.engine.Get<Keyboard>(), nullptr);
    Mesh cube = Mesh::Cube();
    Material m;
    MeshRenderer& r = t.scene.CreateObject("Block").AddComponent<MeshRenderer>();
    r.SetMesh(&cube);
    r.SetSharedMaterial(&m);
    t.scene.CreateObject("Overlay").AddComponent<Overlay>();
    Texture picture(4, 4);
    // Asking for a capture must do no harm when nothing is drawn. The picture's content is not
    // checked.
    display->GetRenderer().CaptureNextFrame(&picture);
    t.scene.Start();
    t.Frames(2);
    EXPECT_EQ(display->GetRenderer().DrawCallCount(), 0);
    // The text of the drawn frame can still be read after the pending list is emptied. With two
    // frames run, a pending count of 0 shows that labels do not pile up.
    EXPECT_EQ(display->GetGui().DrawnText(0), "fps") << "immediate labels are still taken and forgotten";
    EXPECT_EQ(display->GetGui().PendingCount(), 0u);
    display.reset();
    EXPECT_EQ(t.engine.Get<Renderer>(), nullptr) << "services go with the display";
}
}  // namespace
