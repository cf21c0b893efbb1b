// Text layout: quads per character, alignment, wrapping, auto-size, strike-through and bounds.
#include <gtest/gtest.h>

#include "platform/render/TextLayout.h"

namespace platform {
namespace {

// Lays out short texts and checks the characters, lines, quads and bounds that result. Each test
// adjusts the settings in s, calls Build and reads info, which every Build in a test shares, so
// values needed for a later comparison are saved first. The rect is centred on the origin: the
// default 20 by 5 spans -10 to 10 across and -2.5 to 2.5 up. With the font size of 10 an em is one
// unit, so font metrics can be compared with positions directly.
struct TextLayoutTest : ::testing::Test {
    TextSettings s;
    TextInfo info;
    void SetUp() override {
        s.font = Font::Default();
        // A fatal failure here keeps the test body from running, so no test lays out text without
        // a font.
        ASSERT_TRUE(s.font);
        s.fontSize = 10.0f;  // 1 unit per em with the world scale
        s.rectSize = {20, 5};
    }
    void Build(const std::string& text) { TextLayout::Build(text, s, info); }
    int VisibleCount() const {
        int n = 0;
        for (const auto& c : info.characterInfo) n += c.isVisible;
        return n;
    }
};

TEST_F(TextLayoutTest, EachVisibleCharacterGetsAQuadInCornerOrder) {
    Build("Ab c");
    ASSERT_EQ(info.characterCount, 4);
    EXPECT_EQ(VisibleCount(), 3);
    // An invisible character still takes a slot in characterInfo, so the indices match those of
    // the text.
    EXPECT_FALSE(info.characterInfo[2].isVisible);  // the space
    for (const auto& c : info.characterInfo) {
        if (!c.isVisible) continue;
        // A character's quad is found in two steps: materialReferenceIndex picks the mesh, and
        // vertexIndex is the first of its four vertices there.
        const auto& v = info.meshInfo[static_cast<size_t>(c.materialReferenceIndex)].vertices;
        ASSERT_LE(static_cast<size_t>(c.vertexIndex + 3), v.size());
        const Vector3 bl = v[static_cast<size_t>(c.vertexIndex)],
                      tl = v[static_cast<size_t>(c.vertexIndex) + 1],
                      tr = v[static_cast<size_t>(c.vertexIndex) + 2],
                      br = v[static_cast<size_t>(c.vertexIndex) + 3];
        EXPECT_EQ(bl.x, tl.x);
        EXPECT_EQ(tr.x, br.x);
        EXPECT_EQ(tl.y, tr.y);
        EXPECT_EQ(bl.y, br.y);
        EXPECT_LT(bl.x, tr.x);
        EXPECT_LT(bl.y, tr.y);
    }
    // Pen positions increase along the line.
    EXPECT_LT(info.characterInfo[0].origin, info.characterInfo[1].origin);
    // Skips over the space at index 2, so its advance has to be counted too.
    EXPECT_LT(info.characterInfo[1].origin, info.characterInfo[3].origin);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBoundsInTheRect) {
    struct Case {
        TextAlignmentOptions align;
        float expectX;  // -1 left edge, 0 centre, 1 right edge of the text bounds against the rect
        float expectY;  // 1 top, 0 middle, -1 bottom
    };
    const Case cases[] = {
        {TextAlignmentOptions::TopLeft, -1, 1},     {TextAlignmentOptions::Center, 0, 0},
        {TextAlignmentOptions::BottomRight, 1, -1}, {TextAlignmentOptions::Top, 0, 1},
        {TextAlignmentOptions::Left, -1, 0},
    };
    for (const auto& c : cases) {
        s.alignment = c.align;
        Build("Hello");
        const Bounds b = info.textBounds;
        if (c.expectX < 0) {
            EXPECT_NEAR(b.min().x, -10, 0.3f);
        }
        if (c.expectX == 0) {
            EXPECT_NEAR(b.center.x, 0, 0.1f);
        }
        if (c.expectX > 0) {
            EXPECT_NEAR(b.max().x, 10, 0.3f);
        }
        // The first baseline sits an ascender below the top, a descender above the bottom, or centres the
        // line's ascender-to-descender band.
        const float asc = s.font->ascender(), desc = s.font->descender();
        // The descender is negative, below the baseline. With asc 0.9 and desc -0.2 the baselines
        // would be 2.5 - 0.9 = 1.6 for top, -2.5 + 0.2 = -2.3 for bottom and -0.35 for middle.
        const float expectBaseline =
            c.expectY > 0 ? 2.5f - asc : (c.expectY < 0 ? -2.5f - desc : -(asc + desc) / 2);
        EXPECT_NEAR(info.characterInfo[0].baseLine, expectBaseline, 1e-4f);
        EXPECT_LE(b.max().y, 2.5f);
        EXPECT_GE(b.min().y, -2.5f);
        EXPECT_LE(b.max().x, 10.01f);
        EXPECT_GE(b.min().x, -10.01f);
    }
}

TEST_F(TextLayoutTest, LineBreaksAndWordWrap) {
    Build("one\ntwo");
    EXPECT_EQ(info.lineCount, 2);
    // The line break itself is character 3, so the second word starts at 4. Line numbers count
    // from 0.
    EXPECT_EQ(info.characterInfo[4].lineNumber, 1);
    EXPECT_LT(info.characterInfo[4].baseLine, info.characterInfo[0].baseLine);

    s.rectSize = {2.5f, 10};  // room for about one word per line at 1 unit per em
    Build("cat dog bird");
    EXPECT_EQ(info.lineCount, 3);
    // The space that was wrapped at keeps its index: "cat" is 0 to 2, the space 3, "dog" starts at
    // 4 and "bird" at 8.
    EXPECT_EQ(info.characterInfo[4].character, U'd');
    EXPECT_EQ(info.characterInfo[4].lineNumber, 1);
    EXPECT_EQ(info.characterInfo[8].lineNumber, 2);
    EXPECT_LE(info.textBounds.max().x - info.textBounds.min().x, 2.5f + 1e-3f);

    s.enableWordWrapping = false;
    Build("cat dog bird");
    // The narrow rect is still set; without wrapping its width no longer breaks the line.
    EXPECT_EQ(info.lineCount, 1);
}

TEST_F(TextLayoutTest, AWordWiderThanTheRectBreaksInside) {
    // With no space to break at, the word has to be split between letters to keep each line within
    // 2 units.
    s.rectSize = {2, 10};
    Build("elephant");
    EXPECT_GT(info.lineCount, 1);
    for (const auto& l : info.lineInfo) EXPECT_LE(l.width, 2.0f + 1e-3f);
}

TEST_F(TextLayoutTest, AutoSizeFitsBetweenMinAndMax) {
    s.enableAutoSizing = true;
    s.fontSizeMin = 2;
    s.fontSizeMax = 100;
    s.rectSize = {10, 2};
    Build("Hi");
    // Strictly between the limits, so the rect decided the size and neither limit did.
    EXPECT_GT(info.fontSizeUsed, 2.0f);
    EXPECT_LT(info.fontSizeUsed, 100.0f);
    const float fitted = info.fontSizeUsed;
    Build("Hello there, my good friend");  // a longer text must get smaller, but stay in the rect
    EXPECT_LT(info.fontSizeUsed, fitted);
    for (const auto& l : info.lineInfo) EXPECT_LE(l.width, 10.0f + 1e-3f);

    s.rectSize = {100, 100};
    Build("Hi");
    // The rect would allow more, so the maximum caps the size. In the tiny rect below the minimum
    // holds, whether or not the text fits.
    EXPECT_FLOAT_EQ(info.fontSizeUsed, 100.0f);
    s.rectSize = {0.1f, 0.1f};
    Build("Hi");
    EXPECT_FLOAT_EQ(info.fontSizeUsed, 2.0f);
}

TEST_F(TextLayoutTest, StrikeThroughAddsAMarkAndHidesTheTags) {
    Build("ab");
    const int plain = info.meshInfo[0].vertexCount();
    Build("<s>ab</s>");
    EXPECT_EQ(info.characterCount, 2);
    EXPECT_TRUE(info.characterInfo[0].strikethrough);
    // The mark is one more quad placed after the letters, so its vertices start at index plain,
    // bottom-left first and top-right two further on.
    EXPECT_EQ(info.meshInfo[0].vertexCount(), plain + 4);
    // The mark spans the two characters, across the middle of the letters.
    const auto& v = info.meshInfo[0].vertices;
    const Vector3 markBl = v[static_cast<size_t>(plain)];
    const Vector3 markTr = v[static_cast<size_t>(plain) + 2];
    EXPECT_NEAR(markBl.x, info.characterInfo[0].origin, 1e-4f);
    EXPECT_NEAR(markTr.x, info.characterInfo[1].xAdvance, 1e-4f);
    EXPECT_GT(markBl.y, info.characterInfo[0].baseLine);
    EXPECT_LT(markTr.y, info.characterInfo[0].baseLine + Font::Default()->ascender());

    Build("<b>x</b>");  // other tags stay visible text
    // Three characters for the opening tag, one for x and four for the closing tag.
    EXPECT_EQ(info.characterCount, 8);
    EXPECT_EQ(TextLayout::StripTags("a<s>b</s><i>c"), "ab<i>c");
}

TEST_F(TextLayoutTest, EmptyTextHasNoQuadsAndAZeroBox) {
    Build("");
    EXPECT_EQ(info.characterCount, 0);
    EXPECT_EQ(info.textBounds.size().x, 0.0f);
    Build("   ");
    // Unlike the empty text, spaces are characters, but they must not add any vertices.
    EXPECT_EQ(VisibleCount(), 0);
    for (const auto& m : info.meshInfo) EXPECT_EQ(m.vertexCount(), 0);
}

TEST_F(TextLayoutTest, BadUtf8ShowsReplacementCharacters) {
    // The byte C3 opens a two-byte sequence and the text ends before the second byte, so the
    // broken piece becomes one U+FFFD.
    Build(std::string("a\xC3") + "");
    EXPECT_EQ(info.characterCount, 2);
    EXPECT_EQ(info.characterInfo[1].character, U'\xFFFD');
    Build("\xC3\xA9");  // é
    // Two bytes but one character: the count is in code points.
    ASSERT_EQ(info.characterCount, 1);
    EXPECT_EQ(info.characterInfo[0].character, U'\u00E9');
}

}  // namespace
}  // namespace platform
