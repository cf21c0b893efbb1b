// World text component: vertex edits, rebuilds, the change notification and what gets drawn.
#include <gtest/gtest.h>

#include "platform/render/RenderSystem.h"
#include "platform/render/TextEvents.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace platform {
namespace {

// Follows a world text from edited properties through layout to the vertices in the draw list.
// Changing a property leaves a rebuild pending, which the next BuildFrame or a read of the layout
// carries out, and each rebuild notifies subscribers such as this listener. Vertices edited by
// hand in textInfo() reach the drawing after UpdateVertexData and are lost at the next rebuild.
// The fixture's Drawn builds a frame itself, so calling it also settles pending changes.
class ChangeListener : public Component {
public:
    std::vector<Object*> seen;
    void OnTextChanged(Object* o) { seen.push_back(o); }
};

struct TextMeshTest : ::testing::Test {
    testing_support::TestEngine engine;
    TextMesh* text = nullptr;
    void SetUp() override {
        text = GameObject::Create("label")->AddComponent<TextMesh>();
        text->text = "Hi!";
        text->fontSize = 10;
    }
    // Positions of the drawn vertices of the first world item.
    std::vector<Vector3> Drawn() {
        RenderSystem::BuildFrame();
        const auto& list = RenderSystem::worldList();
        std::vector<Vector3> out;
        // A text that adds no item gives an empty result, as there is no first item to read.
        if (list.empty()) return out;
        const auto& it = list.items()[0];
        for (std::uint32_t i = 0; i < it.vertexCount; ++i)
            out.push_back(list.vertices()[it.firstVertex + i].position);
        return out;
    }
};

TEST_F(TextMeshTest, EditedQuadsShowAfterUploadAndComeBackWithARebuild) {
    text->ForceMeshUpdate();
    TextInfo& info = text->textInfo();
    ASSERT_EQ(info.characterCount, 3);
    // Has to be a copy: the loop below edits the vertices in place, and this is the untouched
    // layout they are compared with.
    const auto laidOut = info.CopyMeshInfoVertexData();
    const std::vector<Vector3> before = Drawn();
    // Three visible characters with four vertices each.
    ASSERT_EQ(before.size(), 12u);

    // Shear every visible glyph as a text effect does: x += 0.1 * y.
    for (const auto& c : info.characterInfo) {
        // An invisible character has no quad of its own, so its vertexIndex must not be used to
        // edit one.
        if (!c.isVisible) continue;
        auto& v = info.meshInfo[static_cast<size_t>(c.materialReferenceIndex)].vertices;
        for (int k = 0; k < 4; ++k) {
            Vector3& p = v[static_cast<size_t>(c.vertexIndex + k)];
            p.x += 0.1f * p.y;
        }
    }
    EXPECT_EQ(Drawn(), before) << "edits stay hidden until uploaded";
    text->UpdateVertexData();
    const std::vector<Vector3> sheared = Drawn();
    const auto& firstChar = info.characterInfo[0];
    // Vertex 1 of a quad is its top-left corner, and the first character's quad is drawn first, so
    // it matches sheared[1].
    const Vector3 tl = laidOut[0].vertices[static_cast<size_t>(firstChar.vertexIndex) + 1];
    EXPECT_NEAR(sheared[1].x, tl.x + 0.1f * tl.y, 1e-5f);

    text->ForceMeshUpdate();
    // No UpdateVertexData is needed here: a rebuild replaces both the edited vertices and the
    // drawn ones.
    EXPECT_EQ(Drawn(), before);
    EXPECT_EQ(text->textInfo().meshInfo[0].vertices, laidOut[0].vertices);
}

TEST_F(TextMeshTest, ChangesRebuildOnceAndRaiseTheNotification) {
    auto* listener = GameObject::Create("listener")->AddComponent<ChangeListener>();
    TextChangedEvent().Subscribe(listener, &ChangeListener::OnTextChanged);
    RenderSystem::BuildFrame();
    RenderSystem::BuildFrame();  // nothing changed: no second rebuild
    // One entry after two frames; the text set in SetUp was still waiting for its first layout.
    EXPECT_EQ(listener->seen, std::vector<Object*>{text});
    text->text = "Bye";
    RenderSystem::BuildFrame();
    EXPECT_EQ(listener->seen.size(), 2u);
    text->color = Color::Red();
    // Reading textInfo() carries out the pending rebuild without a frame, which is why the
    // listener has a third entry by the next line.
    EXPECT_EQ(text->textInfo().meshInfo[0].colors[0], Color::Red());
    EXPECT_EQ(listener->seen.size(), 3u);
    text->ForceMeshUpdate();
    // A forced update rebuilds and notifies even though nothing has changed since the last one.
    EXPECT_EQ(listener->seen.size(), 4u);
    // The event is reached through a free function, not through the engine, so the subscription is
    // taken back before the fixture goes.
    TextChangedEvent().Unsubscribe(listener, &ChangeListener::OnTextChanged);
}

TEST_F(TextMeshTest, WorldBoundsFollowTheTransform) {
    text->transform()->SetPosition({5, 2, 0});
    const Bounds local = text->textBounds();
    const Bounds world = text->bounds();
    // A move without rotation or scale shifts the centre by 5 and leaves the size as it was.
    EXPECT_NEAR(world.center.x, local.center.x + 5, 1e-4f);
    EXPECT_NEAR(world.size().x, local.size().x, 1e-4f);
    EXPECT_GT(local.size().x, 0.5f);
}

TEST_F(TextMeshTest, AutoSizeShrinksLongTextToTheRect) {
    text->enableAutoSizing = true;
    text->fontSizeMin = 1;
    text->fontSizeMax = 50;
    text->rectSize = {4, 1};
    text->text = "a long sentence for a small box";
    const float used = text->fontSizeUsed();
    EXPECT_GT(used, 1.0f);
    // At the fixture's size of 10 an em is one unit, far too wide for 31 characters in a 4 by 1
    // box, so the result must be below it.
    EXPECT_LT(used, 10.0f);
    const Bounds b = text->textBounds();
    EXPECT_LE(b.size().x, 4.0f + 1e-3f);
    EXPECT_LE(b.size().y, 1.0f + 1e-3f);
}

TEST_F(TextMeshTest, BadMaterialIndexWarns) {
    text->ForceMeshUpdate();
    // No mesh has index 7, and the call must log a warning and return instead of failing.
    text->UpdateVertexData(7);
    EXPECT_TRUE(engine.log().Contains(LogLevel::Warning, "UpdateVertexData"));
}

}  // namespace
}  // namespace platform
