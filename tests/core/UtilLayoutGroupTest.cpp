// The grid layout: measured cells, wrapping, padding, the box options and their guards, text and
// collider measuring, shuffling and reparenting; the rest-state record and the vector turn.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TweenStateHelper.h"
#include "core/UtilLayoutGroup.h"
#include "core/Vector2Extension.h"
#include "gamekit/EditorHomePositionUtil.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/random/Random.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace {

using platform::Vector2;
using platform::Vector3;

class UtilLayoutGroupTest : public ::testing::Test {
protected:
    // Some tests call this again to get an empty layout. It only repoints the member; the earlier
    // layout stays in the scene.
    void SetUp() override {
        auto* go = platform::GameObject::Create("Layout");
        // Away from the origin, so a mix-up of local and world positions would show.
        go->transform()->SetPosition({5, 5, 0});
        layout = go->AddComponent<UtilLayoutGroup>();
    }
    // A child drawing a w x h sprite (10 pixels per unit).
    platform::GameObject* AddSpriteChild(float w, float h) {
        auto* child = platform::GameObject::Create(
            "Child" + std::to_string(layout->transform()->childCount()), layout->transform());
        // A 2 x 1 child gets a 20 x 10 texture, which at 10 pixels per unit measures 2 x 1 again.
        // The cast drops fractions, so sizes should be whole tenths.
        auto texture = platform::Texture::Create(static_cast<int>(w * 10), static_cast<int>(h * 10));
        child->AddComponent<platform::SpriteRenderer>()->sprite =
            platform::Sprite::Create(texture, {0.5f, 0.5f}, 10.0f);
        return child;
    }
    // Local positions in the order of the layout's own list, which shuffling can make differ from
    // the order of the children.
    std::vector<Vector3> Positions() const {
        std::vector<Vector3> out;
        for (const auto& go : layout->objs) out.push_back(go->transform()->localPosition());
        return out;
    }
    void ExpectPositions(const std::vector<Vector2>& expected, const char* what) {
        const auto got = Positions();
        // Stops this helper before it indexes past the shorter list; the calling test still
        // carries on.
        ASSERT_EQ(got.size(), expected.size()) << what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, expected[i].x, 1e-4) << what << " #" << i;
            EXPECT_NEAR(got[i].y, expected[i].y, 1e-4) << what << " #" << i;
            EXPECT_FLOAT_EQ(got[i].z, 0.0f) << what << " #" << i;
        }
    }

    testing_support::TestEngine engine;
    UtilLayoutGroup* layout = nullptr;
};

TEST_F(UtilLayoutGroupTest, GridCases) {
    struct Case {
        const char* what;
        int count;
        float w, h;
        int wrap;
        Vector2 padding;
        std::vector<Vector2> expected;
    };
    // A wrap of 0 means a single row. Three cells 2 wide span 6, so the first centre is at -3 + 1
    // = -2. With padding 1, cells 1 wide lie 1.5 apart, not 2, and the row sits at -0.25.
    const std::vector<Case> cases = {
        {"one row", 3, 2, 1, 0, {0, 0}, {{-2, 0}, {0, 0}, {2, 0}}},
        {"two by two", 4, 1, 1, 2, {0, 0}, {{-0.5f, 0.5f}, {0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}}},
        // The fifth object opens a third row; centring uses the first row's width.
        {"five wrap two", 5, 1, 1, 2, {0, 0}, {{-0.5f, 1}, {0.5f, 1}, {-0.5f, 0}, {0.5f, 0}, {-0.5f, -1}}},
        {"wrap one", 3, 1, 1, 1, {0, 0}, {{0, 1}, {0, 0}, {0, -1}}},
        {"padding", 2, 1, 1, 0, {1, 1}, {{-0.75f, -0.25f}, {0.75f, -0.25f}}},
    };
    for (const Case& c : cases) {
        // Each case needs a new layout: the list of objects is kept after the first pass, and the
        // children would add up.
        SetUp();
        for (int i = 0; i < c.count; ++i) AddSpriteChild(c.w, c.h);
        layout->wrap = c.wrap;
        layout->padding = c.padding;
        layout->LayoutObjects();
        ExpectPositions(c.expected, c.what);
    }
}

TEST_F(UtilLayoutGroupTest, InactiveChildrenAreLeftOutAndTheListIsKept) {
    AddSpriteChild(1, 1);
    AddSpriteChild(1, 1)->SetActive(false);
    AddSpriteChild(1, 1);
    layout->LayoutObjects();
    EXPECT_EQ(layout->objs.size(), 2u);
    EXPECT_EQ(layout->allobjs.size(), 3u);
    // The hidden child leaves no gap: the two cells meet at the centre.
    ExpectPositions({{-0.5f, 0}, {0.5f, 0}}, "two active");
    AddSpriteChild(1, 1);
    layout->LayoutObjects();  // the kept list is used as it stands
    EXPECT_EQ(layout->objs.size(), 2u);
}

TEST_F(UtilLayoutGroupTest, BoxOptionsSquareCellsAndTheirGuards) {
    for (int i = 0; i < 4; ++i) AddSpriteChild(1, 1);
    layout->wrap = 2;
    // The second vector holds half sizes. Two columns share the width of 8, giving cells 4 wide
    // with centres at -2 and 2; two rows share the height of 4, giving centres at 1 and -1.
    layout->boxSize = {{0, 0, 0}, {4, 2, 0}};  // 8 wide, 4 high
    layout->useBoxWidth = true;
    layout->useBoxHeight = true;
    layout->LayoutObjects();
    ExpectPositions({{-2, 1}, {2, 1}, {-2, -1}, {2, -1}}, "box");

    // The box options are switched off so that only the square option sets the cell height.
    layout->useBoxWidth = layout->useBoxHeight = false;
    layout->forceSquareUsingWidth = true;
    layout->LayoutObjects();
    // Rows as tall as the cells are wide, and the height taken from the width.
    ExpectPositions({{-0.5f, 0.5f}, {0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}}, "square");

    // Nothing to divide by: one row instead of positions at infinity.
    layout->forceSquareUsingWidth = false;
    // With no wrap there is no column count to divide by. The four objects in the one row share
    // the width instead: 8 / 4 = 2 per cell, hence -3, -1, 1 and 3.
    layout->wrap = 0;
    layout->useBoxWidth = true;
    layout->useBoxHeight = true;
    // Cleared so the warnings below can only come from the passes that follow.
    engine.log().Clear();
    layout->LayoutObjects();
    ExpectPositions({{-3, 0}, {-1, 0}, {1, 0}, {3, 0}}, "no wrap");
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Warning, "useBoxWidth needs wrap"));
    // Four objects do not fill a row of eight, so there is no whole row to share out the box
    // height.
    layout->wrap = 8;
    layout->LayoutObjects();
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Warning, "useBoxHeight needs at least wrap"));
    for (const auto& p : Positions()) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(UtilLayoutGroupTest, TextIsMeasuredAsAWideLetterAndCollidersLast) {
    auto* word = platform::GameObject::Create("Word", layout->transform());
    auto* text = word->AddComponent<platform::TextMesh>();
    text->text = "ii";
    auto* boxed = platform::GameObject::Create("Boxed", layout->transform());
    boxed->AddComponent<platform::BoxCollider2D>()->size = {3, 2};
    layout->LayoutObjects();
    // The text is measured as "W" during the layout and must have its own content back afterwards.
    EXPECT_EQ(text->text, "ii");
    // Repeats the layout's measurement by hand, so the expected width doesn't depend on the font.
    text->text = "W";
    const float wWidth = text->textBounds().size().x;
    text->text = "ii";
    ASSERT_GT(wWidth, 0.0f);
    // Cells are as wide as the widest of the first row: the collider's 3 beats one "W".
    const auto p = Positions();
    EXPECT_NEAR(p[1].x - p[0].x, std::max(3.0f, wWidth), 1e-3);
    // The start is half a cell minus half the row's measured width. If "W" were 1 wide, the cells
    // would be 3 wide, the first centre at 1.5 - 2 = -0.5 and the second at 2.5.
    EXPECT_NEAR(p[0].x, std::max(3.0f, wWidth) / 2 - (wWidth + 3.0f) / 2, 1e-3);
}

TEST_F(UtilLayoutGroupTest, ColliderOptionsMeasureBoxesClearPaddingAndShrinkEachTime) {
    for (int i = 0; i < 2; ++i) {
        auto* child = AddSpriteChild(4, 4);
        child->AddComponent<platform::BoxCollider2D>()->size = {2, 1};
    }
    layout->padding = {2, 2};
    // The colliders are half as wide as the sprites, so centres at -1 and 1 show that the collider
    // was measured; the sprites would give -2 and 2.
    layout->forceUseBoxColliderSize = true;
    layout->padBoxColliders = true;
    layout->LayoutObjects();
    // Padding the colliders takes the place of the grid padding, which the pass sets to zero for
    // good.
    EXPECT_EQ(layout->padding, Vector2(0, 0));
    ExpectPositions({{-1, 0}, {1, 0}}, "by colliders");
    auto* box = layout->objs[0]->GetComponent<platform::BoxCollider2D>();
    // Measuring comes before shrinking: the grid used the full width of 2, and only then did the
    // box become 2 * 0.85 = 1.7.
    EXPECT_NEAR(box->size.x, 1.7f, 1e-4);
    // A second pass is not neutral: it lays out by 1.7, which gives 0.85 either side, and shrinks
    // the box again to 1.445.
    layout->LayoutObjects();
    EXPECT_NEAR(box->size.x, 1.7f * 0.85f, 1e-4);
    ExpectPositions({{-0.85f, 0}, {0.85f, 0}}, "measured after the first shrink");
}

TEST_F(UtilLayoutGroupTest, ShuffleChangesTheFirstObjectAndReparentKeepsWorldPlaces) {
    platform::Random::InitState(99);
    AddSpriteChild(1, 1);
    AddSpriteChild(1, 1);
    // Fills the list without placing anything, since shuffling works on the list.
    layout->LoadChildren();
    const auto first = layout->objs[0];
    for (int i = 0; i < 5; ++i) {
        layout->ShuffleChildren();
        EXPECT_FALSE(layout->objs[0] == first) << i;  // two children: always swapped
        layout->ShuffleChildren();
        EXPECT_TRUE(layout->objs[0] == first) << i;
    }

    SetUp();
    AddSpriteChild(1, 1);
    layout->ShuffleChildren();  // one child: unchanged
    ASSERT_EQ(layout->objs.size(), 1u);

    SetUp();
    AddSpriteChild(1, 1);
    AddSpriteChild(1, 1);
    layout->LayoutObjects();
    // Taken before the move, to compare with afterwards.
    const Vector3 world = layout->objs[1]->transform()->position();
    layout->ReparentChildrenToParent();
    EXPECT_EQ(layout->transform()->childCount(), 0);
    // The layout itself has no parent, so its children become root objects. The list still holds
    // them, and 5 + 0.5 = 5.5 stays their world x.
    EXPECT_EQ(layout->objs[1]->transform()->parent(), nullptr);
    EXPECT_NEAR(layout->objs[1]->transform()->position().x, world.x, 1e-4);
    EXPECT_NEAR(world.x, 5.5f, 1e-4);
}

TEST_F(UtilLayoutGroupTest, HomeMarkersAreListedWhileActive) {
    auto* slot = platform::GameObject::Create("Slot", layout->transform());
    // Hidden before the marker is added, so the marker does not wake yet.
    slot->SetActive(false);
    auto* marker = slot->AddComponent<EditorHomePositionUtil>();
    EXPECT_TRUE(layout->GetChildren().empty());
    slot->SetActive(true);  // it hides itself when it wakes
    EXPECT_TRUE(layout->GetChildren().empty());
    // Waking happens once, so this second activation lasts and the marker is listed.
    slot->SetActive(true);
    ASSERT_EQ(layout->GetChildren().size(), 1u);
    EXPECT_EQ(layout->GetChildren()[0], marker);
}

TEST_F(UtilLayoutGroupTest, RestStateAndVectorTurn) {
    auto* go = platform::GameObject::Create("Tile");
    go->transform()->SetLocalPosition({1, 2, 3});
    go->transform()->SetLocalScale({2, 2, 1});
    // The helper records the place and scale it finds when added, so both are set beforehand.
    auto* helper = go->AddComponent<TweenStateHelper>();
    go->transform()->SetLocalPosition({9, 9, 9});
    go->transform()->SetLocalScale({0, 0, 0});
    helper->Reset();
    EXPECT_EQ(go->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 1));
    // The recorded position can be replaced, and the next reset goes there instead.
    helper->homePosition = {4, 4, 0};
    helper->Reset();
    EXPECT_EQ(go->transform()->localPosition(), Vector3(4, 4, 0));

    // Angles are in degrees and positive turns run counterclockwise: (1, 0) by 90 gives (0, 1),
    // and (0, 2) by -90 gives (2, 0) with its length kept.
    const Vector2 up = Vector2Extension::Rotate({1, 0}, 90);
    EXPECT_NEAR(up.x, 0.0f, 1e-6);
    EXPECT_NEAR(up.y, 1.0f, 1e-6);
    const Vector2 back = Vector2Extension::Rotate({0, 2}, -90);
    EXPECT_NEAR(back.x, 2.0f, 1e-6);
    EXPECT_NEAR(back.y, 0.0f, 1e-6);
}

}  // namespace
