// The text effects on real laid-out text: colour by first character, the shear and the corner pushes,
// their reset, the idle wave and the two-layer topic label.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/DrennText.h"
#include "core/RandomUtil.h"
#include "core/TextColorSetter.h"
#include "core/TextIdleEffect.h"
#include "core/TextVertexUtils.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

namespace {

using platform::Color;
using platform::TextMesh;
using platform::Vector3;

// Rounds each channel to 0..255 and packs them as 0xRRGGBB, so 0.2 becomes 51, the byte 0x33.
// Alpha is left out, which is why the tests check it separately.
int Hex(const Color& c) {
    auto b = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    return (b(c.r) << 16) | (b(c.g) << 8) | b(c.b);
}

// The vertex tests compare two lists: LaidOut gives the corners the layout computed, Shown the
// vertices the mesh holds after an effect. Both take four corners per visible glyph in the order
// bottom left, top left, top right, bottom right, so the same index names the same corner in each.
class TextEffectsTest : public ::testing::Test {
protected:
    // Text objects are built inactive, so each effect's creation step sees the text it will work on.
    TextMesh* MakeText(const std::string& text, platform::GameObject** out = nullptr) {
        auto* go = platform::GameObject::Create("Text");
        go->SetActive(false);
        auto* mesh = go->AddComponent<TextMesh>();
        mesh->text = text;
        mesh->alignment = platform::TextAlignmentOptions::Center;
        if (out) *out = go;
        return mesh;
    }
    // Forces a fresh layout before reading, so a test takes this list before it runs the effect it
    // wants to measure.
    std::vector<Vector3> LaidOut(TextMesh* text) {
        text->ForceMeshUpdate();
        std::vector<Vector3> corners;
        for (const auto& ch : text->textInfo().characterInfo) {
            // A space has no quad. Shown skips the same characters, or the two lists would drift
            // apart after the first space.
            if (!ch.isVisible) continue;
            corners.insert(corners.end(), {ch.bottomLeft, ch.topLeft, ch.topRight, ch.bottomRight});
        }
        return corners;
    }
    // The quads as last edited, in character order.
    std::vector<Vector3> Shown(TextMesh* text) {
        // No mesh update is forced here: a new layout could replace the very edits the test wants
        // to see.
        std::vector<Vector3> quads;
        auto& info = text->textInfo();
        for (const auto& ch : info.characterInfo) {
            if (!ch.isVisible) continue;
            // A glyph's quad lives in the mesh its material index names, as four vertices in a row
            // from vertexIndex.
            const auto& v = info.meshInfo[static_cast<size_t>(ch.materialReferenceIndex)].vertices;
            for (int k = 0; k < 4; ++k) quads.push_back(v[static_cast<size_t>(ch.vertexIndex + k)]);
        }
        return quads;
    }
    void Advance(float seconds) {
        // Runs fixed steps of 0.01 s, so 0.6 s is 60 steps. The quotient is rounded because a
        // float division may land just under a whole number, and plain truncation would then lose
        // a step.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / 0.01f)); i < n; ++i) engine.Step(0.01f);
    }

    testing_support::TestEngine engine;
};

TEST_F(TextEffectsTest, ColourComesFromTheFirstCharacter) {
    struct Case {
        std::string text;
        int hex;  // -1: the colour stays as it was
    };
    // "3" and "13" end alike but differ in colour, so the first character decides. "b" and "B"
    // share one colour, and characters without a colour of their own, like "?", leave the text
    // alone.
    const std::vector<Case> cases = {
        {"3", 0xFFFF33},
        {"13", 0x47FF3A},
        {"b", 0x47FF3A},
        {"B", 0x47FF3A},
        {"circle", 0x2DE7E8},
        {"", -1},
        {" ", -1},
        {"?", -1},
        {"+", Hex(Constants::COLORS().at("+"))},
    };
    for (const Case& c : cases) {
        platform::GameObject* go = nullptr;
        TextMesh* text = MakeText(c.text, &go);
        // An unlikely starting colour with an alpha of 0.6 shows both an untouched colour and an
        // alpha that survives a new one.
        text->color = {0.1f, 0.2f, 0.3f, 0.6f};
        auto* setter = go->AddComponent<TextColorSetter>();
        // The setter wakes here, after the text and its starting colour are in place.
        go->SetActive(true);
        if (c.hex < 0) {
            EXPECT_EQ(text->color, Color(0.1f, 0.2f, 0.3f, 0.6f)) << "'" << c.text << "'";
        } else {
            EXPECT_EQ(Hex(text->color), c.hex) << "'" << c.text << "'";
            EXPECT_FLOAT_EQ(text->color.a, 0.6f) << "keeps its alpha: '" << c.text << "'";
            EXPECT_EQ(setter->currentColor, text->color);
        }
        // The text is remembered even when it brought no colour.
        EXPECT_EQ(setter->savedText, c.text);
    }
}

TEST_F(TextEffectsTest, AlphaOverrideAndFollowingTextChanges) {
    platform::GameObject* go = nullptr;
    TextMesh* text = MakeText("A", &go);
    auto* setter = go->AddComponent<TextColorSetter>();
    go->SetActive(true);
    // The argument replaces the alpha of the shown colour only; red, green and blue still come
    // from the character.
    setter->SetColor(0.5f);
    EXPECT_EQ(Hex(text->color), 0xFF9900);
    EXPECT_FLOAT_EQ(text->color.a, 0.5f);
    EXPECT_FLOAT_EQ(setter->currentColor.a, 1.0f);  // the base colour keeps the alpha it had

    text->text = "3";
    // No setter method is called for the new text: one engine step is enough for it to notice the
    // change and recolour.
    engine.Step();
    EXPECT_EQ(Hex(text->color), 0xFFFF33);
    EXPECT_EQ(setter->savedText, "3");

    engine.log().Clear();
    auto* bare = platform::GameObject::Create("NoText");
    // This object is active already, so the creation step runs inside AddComponent and its message
    // can be checked at once.
    auto* inert = bare->AddComponent<TextColorSetter>();
    EXPECT_FALSE(inert->txtField);
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Info, "no text component"));
    // Nothing is expected of these two calls except that they get by without a text to colour.
    inert->SetColor();
    engine.Step();
}

TEST_F(TextEffectsTest, ShearAndCornerPushesStartFromTheLaidOutGlyphs) {
    platform::GameObject* go = nullptr;
    TextMesh* text = MakeText("Hi 7", &go);
    auto* util = go->AddComponent<TextVertexUtils>();
    go->SetActive(true);
    const std::vector<Vector3> base = LaidOut(text);
    ASSERT_EQ(base.size(), 12u);  // three visible glyphs; the space has none

    // The horizontal skew moves x by skewHz times y: a corner at height 0.5 shifts by 0.05, one on
    // the baseline y = 0 stays put.
    util->skewHz = 0.1f;
    util->DoSkew();
    util->DoSkew();  // twice: each pass starts afresh, nothing accumulates
    std::vector<Vector3> sheared = Shown(text);
    for (size_t i = 0; i < base.size(); ++i) {
        EXPECT_NEAR(sheared[i].x, base[i].x + 0.1f * base[i].y, 1e-4) << i;
        EXPECT_NEAR(sheared[i].y, base[i].y, 1e-4) << i;
    }
    // skewHz is still 0.1 here. The vertical part uses the laid-out x, not the x already sheared,
    // so the two skews don't feed into each other.
    util->skewVt = 0.2f;
    util->DoSkew();
    sheared = Shown(text);
    EXPECT_NEAR(sheared[2].y, base[2].y + 0.2f * base[2].x, 1e-4);

    // Each corner moves outwards by a share of its own glyph's size: a glyph 1 wide and 2 high has
    // its corners pushed by 0.1 sideways and 0.2 up or down.
    util->botLeftPerc = util->topLeftPerc = util->topRightPerc = util->botRightPerc = {0.1f, 0.1f};
    util->DoVertexMultByPercent();  // drops the shear
    const std::vector<Vector3> pushed = Shown(text);
    for (size_t q = 0; q < base.size(); q += 4) {
        // The width comes from the top edge and the height from the right edge, both of the
        // unedited quad.
        const float w = base[q + 2].x - base[q + 1].x;
        const float h = base[q + 2].y - base[q + 3].y;
        EXPECT_NEAR(pushed[q + 0].x, base[q + 0].x - 0.1f * w, 1e-4);
        EXPECT_NEAR(pushed[q + 0].y, base[q + 0].y - 0.1f * h, 1e-4);
        EXPECT_NEAR(pushed[q + 1].y, base[q + 1].y + 0.1f * h, 1e-4);
        EXPECT_NEAR(pushed[q + 2].x, base[q + 2].x + 0.1f * w, 1e-4);
        EXPECT_NEAR(pushed[q + 3].y, base[q + 3].y - 0.1f * h, 1e-4);
        EXPECT_FLOAT_EQ(pushed[q + 2].z, base[q + 2].z);
    }

    util->ResetAll();
    // Compared exactly, so a reset that left a rounding error behind would fail.
    EXPECT_EQ(Shown(text), base);
    EXPECT_FLOAT_EQ(util->skewHz, 0.0f);
    EXPECT_EQ(util->topRightPerc, platform::Vector2());
    EXPECT_TRUE(util->hasTextChanged);

    // An empty text leaves nothing to change.
    text->text = "";
    // The test forces no mesh update after emptying the text, so the stale quads must go without
    // its help.
    util->DoSkew();
    EXPECT_TRUE(Shown(text).empty());
}

TEST_F(TextEffectsTest, CanvasTextIsShearedToo) {
    // Canvas text sits on a RectTransform, so the object is created with one instead of the plain
    // transform.
    auto* go = platform::GameObject::CreateWithTransform<platform::ui::RectTransform>("Label");
    go->SetActive(false);
    auto* text = go->AddComponent<platform::ui::Text>();
    text->text = "Go";
    auto* util = go->AddComponent<TextVertexUtils>();
    go->SetActive(true);
    text->ForceMeshUpdate();
    std::vector<Vector3> base;
    for (const auto& ch : text->textInfo().characterInfo)
        if (ch.isVisible) base.insert(base.end(), {ch.bottomLeft, ch.topLeft, ch.topRight, ch.bottomRight});
    ASSERT_FALSE(base.empty());
    util->skewHz = 0.5f;
    util->DoSkew();
    auto& info = text->textInfo();
    // "G" is the first character and visible, so its top left vertex, at offset 1, matches
    // base[1].
    const auto& first = info.characterInfo[0];
    const Vector3 topLeft = info.meshInfo[static_cast<size_t>(first.materialReferenceIndex)]
                                .vertices[static_cast<size_t>(first.vertexIndex + 1)];
    EXPECT_NEAR(topLeft.x, base[1].x + 0.5f * base[1].y, 1e-3);
}

TEST_F(TextEffectsTest, IdleWaveLeansBothWaysUntilResetAndEnd) {
    platform::GameObject* go = nullptr;
    TextMesh* text = MakeText("wave", &go);
    auto* util = go->AddComponent<TextVertexUtils>();
    auto* idle = go->AddComponent<TextIdleEffect>();
    go->SetActive(true);
    engine.Step(0.01f);
    const std::vector<Vector3> base = LaidOut(text);

    // Safe to call with no sequence running yet, and it must not move any vertex.
    idle->ResetAndEnd();  // before any wave: only resets
    EXPECT_EQ(Shown(text), base);

    idle->WaveBackAndForth();
    // The samples fall on the turning points: the lean is 0.1 at 0.6 s and -0.1 at 1.2 s. Played
    // backwards, the second pass climbs from -0.1 to 0.1 by 1.8 s.
    Advance(0.6f);
    EXPECT_NEAR(util->skewHz, 0.1f, 1e-3);
    EXPECT_NEAR(Shown(text)[1].x, base[1].x + util->skewHz * base[1].y, 1e-4);
    Advance(0.6f);
    EXPECT_NEAR(util->skewHz, -0.1f, 1e-3);
    Advance(0.6f);
    EXPECT_NEAR(util->skewHz, 0.1f, 1e-3);  // the next pass runs backwards
    // Well past the first two passes the wave is still playing, so it ends only when told to.
    Advance(3.0f);
    EXPECT_TRUE(idle->s.IsPlaying());

    idle->ResetAndEnd();
    EXPECT_FALSE(idle->s.IsActive());
    EXPECT_FLOAT_EQ(util->skewHz, 0.0f);
    EXPECT_EQ(Shown(text), base);
    // Time goes on after the end to show that no leftover tween writes the skew again.
    Advance(0.2f);
    EXPECT_FLOAT_EQ(util->skewHz, 0.0f);
}

TEST_F(TextEffectsTest, TopicLabelColoursItsLayersAndPopsInAtNineTenthsSpeed) {
    using Cat = Constants::GAME_CATEGORIES;
    // The front colour is only checked to be one of its category's set; the fixed seed makes a
    // failing run repeatable.
    RandomUtil::InitRandom(7);
    // READING, DEMO and NONE all draw from the same set, colorsTobble.
    for (Cat cat : {Cat::MATH, Cat::MISC, Cat::READING, Cat::DEMO, Cat::NONE}) {
        auto* label = platform::GameObject::Create("Label");
        label->SetActive(false);
        auto* drenn = label->AddComponent<DrennText>();
        // The layers are added while the label is inactive, so they are in the list when it wakes.
        for (int i = 0; i < 3; ++i) {
            auto* layer = platform::GameObject::Create("Layer", label->transform());
            drenn->textLayers.emplace_back(layer->AddComponent<TextMesh>());
        }
        label->SetActive(true);
        // Waking hides the label by scaling it to zero until a message is shown.
        EXPECT_EQ(label->transform()->localScale(), Vector3(0, 0, 0));
        drenn->SetText("Reading");
        EXPECT_EQ(drenn->textLayers[2]->text, "Reading");

        drenn->ShowMessage(cat, 0.5f);
        const auto& set = cat == Cat::MATH   ? drenn->colorsQuenna
                          : cat == Cat::MISC ? drenn->colorsFerrick
                                             : drenn->colorsTobble;
        const Color front = drenn->textLayers[1]->color;
        EXPECT_NE(std::find(set.begin(), set.end(), front), set.end()) << ToString(cat);
        // Layer 0 is the front colour of layer 1 darkened to 85 percent: a channel of 0.8 becomes
        // 0.68. Alpha is not darkened.
        const Color back = drenn->textLayers[0]->color;
        EXPECT_NEAR(back.r, front.r * 0.85f, 1e-5);
        EXPECT_NEAR(back.g, front.g * 0.85f, 1e-5);
        EXPECT_NEAR(back.b, front.b * 0.85f, 1e-5);
        EXPECT_FLOAT_EQ(back.a, 1.0f);

        // Wait 0.55 s, 0.25 s up, 0.1 s down, each stretched by 1 / 0.9.
        Advance(0.6f);
        // The wait ends at 0.55 / 0.9 = 0.611 s. At full speed the label would already be growing
        // at 0.6 s, so this zero proves the slowdown.
        EXPECT_FLOAT_EQ(label->transform()->localScale().x, 0.0f) << ToString(cat);
        Advance(0.29f);
        // The rise ends at 0.8 / 0.9 = 0.889 s, so 0.89 s catches the peak; the tolerance covers
        // the first moment of the fall.
        EXPECT_NEAR(label->transform()->localScale().x, 1.15f, 0.01f) << ToString(cat);
        Advance(0.12f);
        // The fall ends at 0.9 / 0.9 = 1 s, and this sample is at 1.01 s.
        EXPECT_NEAR(label->transform()->localScale().x, 1.0f, 1e-3) << ToString(cat);
        platform::DestroyImmediate(label);
    }
}

}  // namespace
