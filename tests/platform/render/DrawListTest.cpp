// Draw order of the draw list: layers, orders, depth and hierarchy ties.
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/render/DrawList.h"

namespace platform {
namespace {

// Builds a description from the four sort keys alone. A misspelt layer would not fail here, since
// unknown names are given the index of Default.
DrawItemDesc Desc(const char* layer, int order, float z, std::uint64_t hierarchy) {
    DrawItemDesc d;
    d.sortingLayer = SortingLayer::NameToIndex(layer);
    d.sortingOrder = order;
    d.z = z;
    d.hierarchyOrder = hierarchy;
    return d;
}

// The vertices stay at their defaults because the sorting tests look only at the description.
void AddQuad(DrawList& list, const DrawItemDesc& d) {
    DrawVertex v[4];
    list.AddQuad(d, v);
}

TEST(DrawListTest, SortsByLayerThenOrderThenDepthThenHierarchy) {
    struct Case {
        const char* layer;
        int order;
        float z;
        std::uint64_t hierarchy;
        int expectedRank;  // position in draw order, 0 drawn first (furthest back)
    };
    // The layers run from back to front as BGLayer, BGWatercolor, Default, Sticker, UI. A later
    // key only breaks ties of the earlier ones: BGLayer with order 100 and z -5 is still drawn
    // before everything in BGWatercolor.
    const Case cases[] = {
        {"UI", 0, 0.0f, 0, 9},
        {"Default", 5, 0.0f, 0, 7},
        {"Default", 0, 0.0f, 2, 6},
        {"Default", 0, 0.0f, 1, 5},
        {"Default", 0, 1.0f, 9, 4},  // further back than z 0 despite a later
                                     // hierarchy place
        {"Default", -3, 0.0f, 0, 3},
        {"BGWatercolor", 10, 0.0f, 0, 2},
        {"BGLayer", 100, -5.0f, 0, 1},
        {"BGLayer", -1, 0.0f, 0, 0},
        {"Sticker", -100, 0.0f, 0, 8},
    };
    DrawList list;
    for (const auto& c : cases) AddQuad(list, Desc(c.layer, c.order, c.z, c.hierarchy));
    list.Sort();
    // The loop below uses the sorted entries as indices into the cases, which works because the
    // quads were added in the same order.
    ASSERT_EQ(list.order().size(), std::size(cases));
    for (size_t rank = 0; rank < list.order().size(); ++rank) {
        const Case& c = cases[list.order()[rank]];
        EXPECT_EQ(c.expectedRank, static_cast<int>(rank)) << c.layer << " order " << c.order << " z " << c.z;
    }
}

// All keys are equal, so the sort has to be stable, or overlapping quads could change places from
// frame to frame.
TEST(DrawListTest, FullTiesKeepTheOrderOfAdding) {
    DrawList list;
    for (int i = 0; i < 50; ++i) AddQuad(list, Desc("Default", 0, 0.0f, 7));
    list.Sort();
    for (std::uint32_t i = 0; i < 50; ++i) EXPECT_EQ(list.order()[i], i);
}

TEST(DrawListTest, UnknownLayerWarnsAndSortsAsDefault) {
    LogCapture log;
    EXPECT_EQ(SortingLayer::NameToIndex("Foreground"), SortingLayer::NameToIndex("Default"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Foreground"));
    // An index beyond the known layers also falls back to Default.
    EXPECT_EQ(SortingLayer::IndexToName(99), "Default");
}

TEST(DrawListTest, BadIndicesDropTheItem) {
    LogCapture log;
    DrawList list;
    DrawVertex v[3];
    // Three vertices allow the indices 0 to 2, so 3 is just past the end. One bad index refuses
    // the whole item: Add returns -1 and the list stays empty.
    const std::uint32_t bad[3] = {0, 1, 3};
    EXPECT_EQ(list.Add(DrawItemDesc{}, v, bad), -1);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "index"));
}

TEST(DrawListTest, MaskRangeCoversBackExclusiveToFrontInclusive) {
    MaskRange r;
    r.custom = true;
    // The pairs are a layer and an order, compared in that sequence: {1, 3} is behind {2, 0}
    // because of its layer, although its order is higher.
    r.back = {2, 0};
    r.front = {2, 5};
    EXPECT_FALSE(r.Affects({2, 0}));
    EXPECT_TRUE(r.Affects({2, 1}));
    EXPECT_TRUE(r.Affects({2, 5}));
    EXPECT_FALSE(r.Affects({2, 6}));
    EXPECT_FALSE(r.Affects({1, 3}));
    // Without custom limits the range affects everything, even a far lower order on another layer.
    EXPECT_TRUE(MaskRange{}.Affects({4, -100}));
}

}  // namespace
}  // namespace platform
