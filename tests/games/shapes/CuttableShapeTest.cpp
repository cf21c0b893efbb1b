// The cuttable-shape asset the authoring command writes: made from an outline, read back, and the
// outlines and texts it refuses.

#include <gtest/gtest.h>

#include <string>

#include "games/shapes/CuttableShape.h"

namespace {

using platform::Vector2;

// Exercises CuttableShape through its static makers and ToJson alone, with no scene or engine
// behind them. FromOutline yields an asset directly, ToJson turns one into text, and FromJson and
// ParseOutline return an optional that is empty when the input is refused. The tests share no
// state, and the table-driven ones print the input text when a case fails.
TEST(CuttableShapeTest, AnOutlineGivesOneUnusedCutPathFromEveryPointToItsMiddle) {
    const CuttableShape asset =
        CuttableShape::FromOutline(Constants::SHAPES::TRIANGLE, {{-3, 0}, {3, 0}, {0, 6}});
    EXPECT_EQ(asset.mainShape, Constants::SHAPES::TRIANGLE);
    ASSERT_EQ(asset.cutPaths.size(), 3u);
    EXPECT_EQ(asset.cutPaths[1].startPoint, Vector2(3, 0));
    for (const auto& path : asset.cutPaths) {
        // The middle is the mean of the corners: x is (-3 + 3 + 0) / 3 = 0 and y is (0 + 0 + 6) /
        // 3 = 2. The centre of the bounding box would be (0, 3) instead.
        EXPECT_EQ(path.endPoint, Vector2(0, 2));
        EXPECT_FALSE(path.isUsed);
    }
    EXPECT_TRUE(CuttableShape::FromOutline(Constants::SHAPES::SQUARE, {{0, 0}, {1, 1}}).cutPaths.empty())
        << "two points are no outline";
}

TEST(CuttableShapeTest, TheWrittenAssetReadsBackAsItWas) {
    CuttableShape asset =
        CuttableShape::FromOutline(Constants::SHAPES::HEXAGON, {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    // One flag differs from the default, so a reader that left every isUsed false would fail the
    // loop below.
    asset.cutPaths[2].isUsed = true;
    const std::string text = asset.ToJson();
    EXPECT_NE(text.find("\"mainShape\": \"HEXAGON\""), std::string::npos);
    EXPECT_NE(text.find("\"name\": \"CuttableShape\""), std::string::npos);
    std::string error;
    const auto back = CuttableShape::FromJson(text, &error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(back->mainShape, asset.mainShape);
    ASSERT_EQ(back->cutPaths.size(), asset.cutPaths.size());
    for (size_t k = 0; k < asset.cutPaths.size(); ++k) {
        EXPECT_EQ(back->cutPaths[k].startPoint, asset.cutPaths[k].startPoint);
        EXPECT_EQ(back->cutPaths[k].endPoint, asset.cutPaths[k].endPoint);
        EXPECT_EQ(back->cutPaths[k].isUsed, asset.cutPaths[k].isUsed);
    }
}

TEST(CuttableShapeTest, TextsThatAreNoCuttableShapeAreRefusedWithAReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each row has one thing wrong, going from the outside in: the text, the top-level type, the
    // shape's name, the list of paths, then one path's coordinates. An unknown name and a missing
    // one give the same reason.
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {R"({"mainShape": "BLOB", "cutPaths": []})", "mainShape"},
        {R"({"cutPaths": []})", "mainShape"},
        {R"({"mainShape": "SQUARE"})", "cutPaths"},
        {R"({"mainShape": "SQUARE", "cutPaths": [{"startPoint": [0, 0]}]})", "start or end"},
        {R"({"mainShape": "SQUARE", "cutPaths": [{"startPoint": [0], "endPoint": [1, 1]}]})", "start or end"},
        {R"({"mainShape": "SQUARE", "cutPaths": [{"startPoint": ["a", 0], "endPoint": [1, 1]}]})",
         "start or end"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(CuttableShape::FromJson(c.text, &error).has_value()) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(CuttableShapeTest, OutlinesAreReadAsCommaPairsBetweenSpacesOrSemicolons) {
    struct Case {
        const char* text;
        bool reads;
        size_t points;
    };
    // Blanks around the pairs and exponents are accepted, and an empty text reads as an outline of
    // no points. One bad pair refuses the whole text.
    const Case cases[] = {
        {"0,0 2,0 1,2", true, 3},       {"0,0;2,0;1,2", true, 3},
        {"  -1.5,2e-1\t3,4 ", true, 2}, {"", true, 0},
        {"0,0 2 1,2", false, 0},        {"0,0 2,x", false, 0},
        {"0,0 ,1", false, 0},           {"0,0 1,inf", false, 0},
    };
    for (const Case& c : cases) {
        const auto outline = CuttableShape::ParseOutline(c.text);
        EXPECT_EQ(outline.has_value(), c.reads) << c.text;
        if (outline && c.reads) {
            EXPECT_EQ(outline->size(), c.points) << c.text;
        }
    }
    EXPECT_EQ((*CuttableShape::ParseOutline("-1.5,0.25"))[0], Vector2(-1.5f, 0.25f));
}

}  // namespace
