// The second and third characters' master libraries against the totals, rows and repeats their data
// states: the builder calls through a recorder (kinds, shape, order of the sprite announcements), the
// records of a full build, the stored given poses, the repeated frames, and a single-clip rebuild.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "animdata/RecordingBuilder.h"
#include "animdata/second_third/SecondThirdLibraries.h"
#include "platform/log/Log.h"

namespace {

// One clip's expected shape. `first` is the timeline index where the clip starts, `keyed` counts
// its non-blank frames summed over the layers, and `keyedLayers` counts the layers with at least
// one. For the second library's "animYes", 2 layers with 3 keyframes, 9 with 4 and 4 with 1 give 6
// + 36 + 4 = 46 keyed frames on 15 layers.
struct ClipRow {
    const char* name;
    int first, frames, keyed, keyedLayers;
};

// The expected totals of one library, which must agree with each other. `timeline` is the last
// clip's `first` plus its `frames` (92 + 6 = 98 for the second library), `keyed` is the sum of the
// clips' `keyed`, and `keyedPerLayer` has one entry per layer adding up to the same sum.
struct LibraryCase {
    const char* name;
    // Two routes to the same data: `make` creates a library whose own loading is tested, while
    // `table` gives the raw table that a recorder expands with no library involved.
    std::unique_ptr<AnimLibrary> (*make)();
    const animtable::Table& (*table)();
    // `graphics` counts sprite announcements with their repeats and `distinct` the different names
    // among them. `calls` is clips + layers + layers * timeline + graphics: for the second library
    // 14 + 26 + 26 * 98 + 158 = 2746, for the third 14 + 20 + 20 * 107 + 155 = 2329.
    int layers, timeline, keyed, graphics, distinct, calls;
    // The first announcements in call order, not a set of names: a sprite recurs here when a layer
    // returns to it after showing another one.
    std::vector<const char*> firstGraphics;
    // Null leaves the last announcement unchecked, as in the third library's case.
    const char* lastGraphic;
    std::vector<ClipRow> clips;
    std::vector<int> keyedPerLayer;  // by display order, over the whole timeline
    // Inclusive bounds. The rotation bounds are not symmetric, so a stored rotation has to be
    // negated back before it is compared: a passed -89.997375 is stored as 89.997375, which lies
    // above `rotHigh` for the second library.
    struct {
        float xLow, xHigh, yLow, yHigh, sxLow, sxHigh, syLow, syHigh, rotLow, rotHigh;
    } ranges;  // of the values as passed
};

// Gives the concrete library constructors one common signature, so that a plain function pointer
// in LibraryCase can hold either of them. Each call returns a new library, so changes made by one
// test don't reach another.
template <class T>
std::unique_ptr<AnimLibrary> Make() {
    return std::make_unique<T>();
}

// The table is a local static, built on the first call and kept until the program ends, so
// references handed out by the fixture stay valid. The position in the list is the test parameter:
// 0 is "second" and 1 is "third".
const std::vector<LibraryCase>& Cases() {
    static const std::vector<LibraryCase> cases = {
        {"second",
         Make<kw2021QuennaMasterAnimLibrary>,
         animdata::quenna::Table,
         26,
         98,
         1363,
         158,
         59,
         2746,
         {"tobble hand open0000", "z arm yes 010000", "tobble hand open0000", "zhand skip 020000",
          "zhand skip 010000"},
         "z tail 010000",
         {{"animStand", 0, 1, 13, 13},
          {"animOpenSmile", 1, 1, 13, 13},
          {"animSmile", 2, 1, 13, 13},
          {"animNo", 3, 8, 104, 13},
          {"animYes", 11, 4, 46, 15},
          {"animSideStand", 15, 1, 13, 13},
          {"animSideOpenSmile", 16, 1, 13, 13},
          {"animSideSmile", 17, 1, 13, 13},
          {"animSideTake", 18, 7, 91, 13},
          {"animRun", 25, 38, 556, 19},
          {"animRunEnd", 63, 2, 30, 15},
          {"animJump", 65, 21, 294, 16},
          {"blink", 86, 6, 82, 14},
          {"side blink", 92, 6, 82, 14}},
         {45, 53, 98, 98, 61, 98, 23, 23, 55, 69, 14, 26, 24,
          98, 32, 98, 98, 98, 98, 50, 32, 58, 0,  14, 0,  0},
         {-2.673f, 1.993f, -2.811f, 1.071f, -1.259f, 1.259f, -1.607f, 1.54f, -89.997375f, 89.46933f}},
        {"third",
         Make<kw2021FERRICKMasterAnimLibraryNoTweens>,
         animdata::ferrick::Table,
         20,
         107,
         1267,
         155,
         50,
         2329,
         {"j run foor 010000", "ferrick leg run 030000", "ferrick leg run 020000", "ferrick leg run 030000",
          "ferrick run leg 010000"},
         nullptr,
         {{"animStand", 0, 1, 12, 12},
          {"animOpenSmile", 1, 1, 12, 12},
          {"animSmile", 2, 2, 24, 12},
          {"animNo", 4, 9, 108, 12},
          {"animYes", 13, 12, 144, 12},
          {"animSideStand", 25, 1, 11, 11},
          {"animSideOpenSmile", 26, 1, 11, 11},
          {"animSideSmile", 27, 1, 11, 11},
          {"animSide", 28, 1, 11, 11},
          {"animSideTake", 29, 6, 66, 11},
          {"animRun", 35, 20, 240, 12},
          {"animJump", 55, 37, 444, 12},
          {"blink", 92, 8, 92, 12},
          {"side blink", 100, 7, 81, 12}},
         {20, 20, 20, 28, 107, 107, 87, 87, 70, 70, 107, 87, 87, 70, 70, 82, 37, 37, 37, 37},
         {-5.3305f, -0.9425f, -1.7725f, 3.53f, -1.437f, 1.437f, -0.976f, 1.437f, -56.415146f, 55.897705f}},
    };
    return cases;
}

// Runs a full build: with "None" as the edit choice no single clip is picked out, and all of them
// are loaded. LoadAnimNames is called here because the full-build test also reads `animNames`;
// tests further down that read just clips and layers leave it out.
std::unique_ptr<AnimLibrary> Built(const LibraryCase& c) {
    auto lib = c.make();
    lib->animEditChoice = "None";
    lib->LoadAnimNames();
    lib->LoadAnimData();
    return lib;
}

// Runs each TEST_P once per library. The parameter is an index into Cases() rather than the case
// itself, so the expected values are shared by reference and not copied.
class SecondThirdLibrariesTest : public ::testing::TestWithParam<size_t> {
protected:
    const LibraryCase& C() const { return Cases()[GetParam()]; }
};

// Checks the totals first, then replays the recorded calls with a single cursor `i` that moves
// through clips, layers and frames. The totals alone would not notice calls in the wrong order,
// and the walk shows where the order breaks.
TEST_P(SecondThirdLibrariesTest, IssuesItsBuilderCallsInTheGeneratedShape) {
    using animtest::Call;
    const LibraryCase& c = C();
    animtest::RecordingBuilder rec;
    animtable::Expand(rec, c.table());
    // Every layer has one call for every timeline frame, either keyed or blank, so the blanks are
    // what the keyframes leave over: 26 * 98 - 1363 = 1185 for the second library.
    const int entries = c.layers * c.timeline;
    EXPECT_EQ(rec.Count(Call::Anim), 14);
    EXPECT_EQ(rec.Count(Call::Layer), c.layers);
    EXPECT_EQ(rec.Count(Call::Frame), c.keyed);
    EXPECT_EQ(rec.Count(Call::Blank), entries - c.keyed);
    EXPECT_EQ(rec.Count(Call::Graphic), c.graphics);
    // Neither count can be negative, so a sum of 0 proves that there are no static frames and no
    // tweens.
    EXPECT_EQ(rec.Count(Call::Static) + rec.Count(Call::Tween), 0);
    EXPECT_EQ(static_cast<int>(rec.calls.size()), c.calls);
    // Clips, then layers 1..n, then every layer's whole timeline in order; a sprite is announced right
    // before a frame whose sprite differs from the layer's previous drawn one.
    size_t i = 0;
    for (const ClipRow& r : c.clips) {
        ASSERT_EQ(rec.calls[i].kind, Call::Anim);
        EXPECT_EQ(rec.calls[i].anim, r.name);
        EXPECT_EQ(rec.calls[i].fnum, r.first);
        ++i;
    }
    // Display orders count from 1, while the cursor runs on from the last clip call; that is why
    // the loop advances two variables.
    for (int order = 1; order <= c.layers; ++order, ++i) {
        const animtest::Recorded& l = rec.calls[i];
        ASSERT_EQ(l.kind, Call::Layer);
        EXPECT_EQ(l.layer, order);
        // The recorder keeps the clothing flag in v[0], the outline flag in v[1] and the slot name
        // in `anim`, so this line requires all three to be unset.
        EXPECT_TRUE(l.v[0] == 0 && l.v[1] == 0 && l.anim.empty())
            << "layer " << order << " has a clothing slot";
    }
    // Finds the clip that owns a timeline frame by letting later matches overwrite earlier ones,
    // which needs the clips sorted by `first`. For the second library, t = 12 matches "animNo" (3)
    // and then "animYes" (11) but not "animSideStand" (15), so "animYes" remains.
    auto clipOf = [&](int t) {
        std::string name;
        for (const ClipRow& r : c.clips)
            if (r.first <= t) name = r.name;
        return name;
    };
    for (int order = 1; order <= c.layers; ++order) {
        // Starts empty for each layer, so a layer's first drawn frame needs its own announcement
        // even if the layer before it ended on the same sprite. It is kept across blank frames and
        // clip borders: a layer that reappears with its old sprite is not announced again.
        std::string last;
        for (int t = 0; t < c.timeline; ++t, ++i) {
            // Stops the test when the calls run out early, before the next line indexes past the
            // end of the record.
            ASSERT_LT(i, rec.calls.size());
            const bool announced = rec.calls[i].kind == Call::Graphic;
            // Takes the announced name and steps on to the frame call it belongs to. An
            // announcement therefore uses up one extra call, while the loop's own increment passes
            // the frame.
            if (announced) last = rec.calls[i++].name;
            const animtest::Recorded& f = rec.calls[i];
            ASSERT_TRUE(f.kind == Call::Frame || f.kind == Call::Blank)
                << "layer " << order << " frame " << t;
            EXPECT_EQ(f.fnum, t);
            EXPECT_EQ(f.layer, order);
            EXPECT_EQ(f.anim, clipOf(t));
            if (f.kind == Call::Frame) {
                // Without an announcement the frame must still show the previous sprite, so this
                // also catches a change of sprite that was not announced.
                EXPECT_EQ(f.name, last) << "layer " << order << " frame " << t;
            } else {
                EXPECT_FALSE(announced) << "an announcement before a blank frame";
            }
        }
    }
    // The walk must end exactly at the end of the record; a larger size would mean stray calls
    // after the last layer.
    EXPECT_EQ(i, rec.calls.size());
    const std::vector<std::string> graphics = rec.Graphics();
    ASSERT_GE(graphics.size(), c.firstGraphics.size());
    for (size_t k = 0; k < c.firstGraphics.size(); ++k) EXPECT_EQ(graphics[k], c.firstGraphics[k]);
    if (c.lastGraphic) {
        EXPECT_EQ(graphics.back(), c.lastGraphic);
    }
}

// Walks the built records clip by clip, layer by layer and frame by frame, and counts the
// keyframes in two directions at once: per clip, against the clip rows, and per layer over the
// whole timeline.
TEST_P(SecondThirdLibrariesTest, AFullBuildHoldsTheStatedClipsLayersAndFrames) {
    const LibraryCase& c = C();
    // Created before the build so that warnings raised while loading are captured too.
    platform::LogCapture log;
    auto lib = Built(c);
    EXPECT_EQ(log.CountAtLeast(platform::LogLevel::Warning), 0);
    // The 14 clips plus the leading "None", which is why the clip at index `ci` has its name at
    // `ci + 1`.
    ASSERT_EQ(lib->animNames.size(), 15u);
    EXPECT_EQ(lib->animNames.front(), "None");
    EXPECT_EQ(lib->animNames.back(), "side blink");
    ASSERT_EQ(lib->anims.size(), c.clips.size());
    std::vector<int> perLayer(static_cast<size_t>(c.layers), 0);
    // The layer names of the first clip serve as the reference for the others: each clip carries
    // the full set of layers with the same names in the same order, including layers that stay
    // blank in it.
    const std::vector<std::string> firstNames = [&] {
        std::vector<std::string> n;
        for (const DataLayer& l : lib->anims[0].layers) n.push_back(l.name);
        return n;
    }();
    for (size_t ci = 0; ci < c.clips.size(); ++ci) {
        const ClipRow& row = c.clips[ci];
        const DataAnim& a = lib->anims[ci];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(a.name, row.name);
        EXPECT_EQ(a.startFrameIndex, row.first);
        EXPECT_EQ(a.getFrameCount(), row.frames);
        EXPECT_EQ(lib->animNames[ci + 1], row.name);
        ASSERT_EQ(static_cast<int>(a.layers.size()), c.layers);
        int keyed = 0, keyedLayers = 0;
        for (size_t li = 0; li < a.layers.size(); ++li) {
            const DataLayer& l = a.layers[li];
            EXPECT_EQ(l.displayOrder, static_cast<int>(li) + 1);
            EXPECT_EQ(l.name, firstNames[li]);
            EXPECT_TRUE(l.tweens.empty());
            ASSERT_EQ(static_cast<int>(l.frames.size()), row.frames) << "layer " << li + 1;
            int k = 0;
            for (size_t fi = 0; fi < l.frames.size(); ++fi) {
                const DataLayerFrame& f = l.frames[fi];
                // Frame numbers restart at 0 in each clip, unlike the timeline numbers in the
                // table. Timeline frame 70 of the second library is frame 5 of "animJump", which
                // starts at 65.
                EXPECT_EQ(f.frameNumber, static_cast<int>(fi));
                EXPECT_FALSE(f.isStatic || f.clothingLayer || f.outline || !f.layerName.empty());
                if (f.isBlank) {
                    // A blank frame keeps neutral values, with a scale of 1 and not 0. Two blanks
                    // therefore compare equal in SameFrame, which the tests for repeated frames
                    // depend on.
                    EXPECT_TRUE(f.graphic.empty() && f.x == 0 && f.y == 0 && f.scaleX == 1 && f.scaleY == 1 &&
                                f.rotation == 0);
                } else {
                    ++k;
                }
            }
            keyed += k;
            // Adds 1 when the layer has at least one keyframe in this clip, and 0 otherwise.
            keyedLayers += k > 0;
            perLayer[li] += k;
        }
        EXPECT_EQ(keyed, row.keyed);
        EXPECT_EQ(keyedLayers, row.keyedLayers);
    }
    EXPECT_EQ(perLayer, c.keyedPerLayer);
    std::set<std::string> distinct;
    // The library's list keeps repeated announcements, so the set is needed to get the number of
    // different sprites: 158 records but 59 names for the second library, 155 and 50 for the
    // third.
    for (const DataAnimGraphic& g : lib->graphics) distinct.insert(g.name);
    EXPECT_EQ(static_cast<int>(lib->graphics.size()), c.graphics);
    EXPECT_EQ(static_cast<int>(distinct.size()), c.distinct);
}

// Checks the bounds over the whole build, so a misplaced digit or swapped column can show up even
// in rows that no other test spells out.
TEST_P(SecondThirdLibrariesTest, EveryKeyframeLiesWithinTheStatedRanges) {
    const LibraryCase& c = C();
    auto lib = Built(c);
    const auto& r = c.ranges;
    for (const DataAnim& a : lib->anims)
        for (const DataLayer& l : a.layers)
            for (const DataLayerFrame& f : l.frames) {
                // Blanks are skipped because their neutral values were never passed in and may lie
                // outside the bounds: x = 0 is above the third library's `xHigh` of -0.9425.
                if (f.isBlank) continue;
                SCOPED_TRACE(a.name + " layer " + std::to_string(l.displayOrder) + " frame " +
                             std::to_string(f.frameNumber));
                EXPECT_TRUE(f.x >= r.xLow && f.x <= r.xHigh) << f.x;
                EXPECT_TRUE(f.y >= r.yLow && f.y <= r.yHigh) << f.y;
                // Negative scales are valid, as they mirror a sprite, so the range spans 0. Zero
                // itself is excluded separately because it would flatten the sprite to nothing.
                EXPECT_TRUE(f.scaleX >= r.sxLow && f.scaleX <= r.sxHigh && f.scaleX != 0) << f.scaleX;
                EXPECT_TRUE(f.scaleY >= r.syLow && f.scaleY <= r.syHigh && f.scaleY != 0) << f.scaleY;
                // stored negated
                EXPECT_TRUE(-f.rotation >= r.rotLow && -f.rotation <= r.rotHigh) << f.rotation;
            }
}

// The order of the checks matters: the lookup of the unknown "animWalk" logs a warning, so the
// check for a log without warnings has to come before it.
TEST_P(SecondThirdLibrariesTest, LooksUpClipsIgnoringCaseAndHasEveryReactionClip) {
    platform::LogCapture log;
    auto lib = Built(C());
    DataAnim* run = lib->GetAnim("ANIMRUN");
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->name, "animRun");
    ASSERT_NE(lib->GetAnim("side blink"), nullptr);
    for (const char* name : {"animStand", "animOpenSmile", "animSmile", "animNo", "animYes", "animSideStand",
                             "animSideOpenSmile", "animSideSmile", "animSideTake", "animRun", "animJump"})
        EXPECT_NE(lib->GetAnim(name), nullptr) << name;
    EXPECT_EQ(log.CountAtLeast(platform::LogLevel::Warning), 0);
    EXPECT_EQ(lib->GetAnim("animWalk"), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "ANIM NOT FOUND animWalk"));
}

// Compares what a frame draws and leaves out `frameNumber`, so frames at different places in a
// clip can match. Exact float comparison works here because the values compared are expected to be
// identical, not merely close.
bool SameFrame(const DataLayerFrame& a, const DataLayerFrame& b) {
    return a.isBlank == b.isBlank && a.graphic == b.graphic && a.x == b.x && a.y == b.y &&
           a.scaleX == b.scaleX && a.scaleY == b.scaleY && a.rotation == b.rotation;
}

// Builds everything, then loads again with one clip chosen, and compares all the clips with a copy
// taken in between. The rebuilt clip must keep its index and its contents, and the others must not
// change.
TEST_P(SecondThirdLibrariesTest, ASingleClipRebuildReplacesOnlyThatClipInItsPlace) {
    auto lib = Built(C());
    // This has to be a copy: a reference would follow the rebuild and compare the library with
    // itself.
    const std::vector<DataAnim> before = lib->anims;
    const size_t graphics = lib->graphics.size();
    // Starts after the full build, so the count of "add layer" lines below covers the rebuild
    // alone.
    platform::LogCapture log;
    lib->animEditChoice = "animNo";
    lib->LoadAnimData();
    ASSERT_EQ(lib->anims.size(), before.size());
    // The rebuild appends the complete list of announcements again instead of replacing it, so the
    // second library goes from 158 to 316 records.
    EXPECT_EQ(lib->graphics.size(), 2 * graphics);
    // One line per layer of the one rebuilt clip, 26 or 20, and not that number for each of the 14
    // clips.
    EXPECT_EQ(log.Count("add layer"), static_cast<int>(before[0].layers.size()));
    for (size_t ci = 0; ci < before.size(); ++ci) {
        SCOPED_TRACE(before[ci].name);
        const DataAnim& a = lib->anims[ci];
        EXPECT_EQ(a.name, before[ci].name);
        ASSERT_EQ(a.layers.size(), before[ci].layers.size());
        for (size_t li = 0; li < a.layers.size(); ++li) {
            ASSERT_EQ(a.layers[li].frames.size(), before[ci].layers[li].frames.size());
            for (size_t fi = 0; fi < a.layers[li].frames.size(); ++fi)
                EXPECT_TRUE(SameFrame(a.layers[li].frames[fi], before[ci].layers[li].frames[fi]));
        }
    }
}

// The values are indices into Cases(), so a new case runs only when its index is added here. The
// case name becomes part of the test name, for which GoogleTest accepts letters, digits and
// underscores and needs each name to be unique.
INSTANTIATE_TEST_SUITE_P(Libraries, SecondThirdLibrariesTest, ::testing::Values(0u, 1u),
                         [](const testing::TestParamInfo<size_t>& i) {
                             return std::string(Cases()[i.param].name);
                         });

// ---- the rows the data gives, stored with their rotation negated ----------------------------------------

struct Row {
    // The frame counts from 0 over the whole timeline, and the layer is a display order counting
    // from 1.
    int timelineFrame, layer;
    const char* sprite;
    float x, y, scaleX, scaleY, rotation;  // as passed
};

// Turns a timeline position into a stored frame. The last clip starting at or before the frame
// owns it, which needs the clips in ascending order of start. Frame 70, layer 4 of the second
// library finds "animJump" (start 65) and reads layers[3].frames[5]. The library must be loaded,
// and the layer must be at least 1.
const DataLayerFrame& FrameAt(AnimLibrary& lib, int timelineFrame, int layer) {
    const DataAnim* clip = &lib.anims.front();
    for (const DataAnim& a : lib.anims)
        if (a.startFrameIndex <= timelineFrame) clip = &a;
    return clip->layers[static_cast<size_t>(layer - 1)]
        .frames[static_cast<size_t>(timelineFrame - clip->startFrameIndex)];
}

// Compares with a tolerance of a few float steps, as the rows are decimal literals. The sign of
// the rotation is flipped for the comparison: a row with -9.237045 expects a stored 9.237045. For
// a rotation of 0 this yields -0, which still equals 0.
void ExpectRows(AnimLibrary& lib, const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        SCOPED_TRACE("frame " + std::to_string(r.timelineFrame) + " layer " + std::to_string(r.layer));
        const DataLayerFrame& f = FrameAt(lib, r.timelineFrame, r.layer);
        EXPECT_FALSE(f.isBlank);
        EXPECT_EQ(f.graphic, r.sprite);
        EXPECT_FLOAT_EQ(f.x, r.x);
        EXPECT_FLOAT_EQ(f.y, r.y);
        EXPECT_FLOAT_EQ(f.scaleX, r.scaleX);
        EXPECT_FLOAT_EQ(f.scaleY, r.scaleY);
        EXPECT_FLOAT_EQ(f.rotation, -r.rotation);
    }
}

// Rows from four clips, with timeline frame numbers. The changes of sign in scaleX among the
// "animNo" rows, from -1 to 0.999 to 1 and back to -1, are part of the expected data and must not
// be evened out.
TEST(SecondLibraryTest, StoresTheGivenRows) {
    kw2021QuennaMasterAnimLibrary lib;
    lib.animEditChoice = "None";
    lib.LoadAnimData();
    ExpectRows(lib, {
                        // the rest pose
                        {0, 3, "quenna face forward0000", -0.775f, -1.306f, 1, 1, 0},
                        {0, 4, "z_head0000", -1.297f, -0.134f, 1.149f, 1.149f, 0},
                        {0, 6, "z pony r0000", -1.231f, -1.2685f, 1, 1, 0},
                        {0, 7, "zhand0000", 0.151f, -2.3065f, -1.149f, 1.149f, 0},
                        {0, 8, "z arm0000", -0.144f, -1.756f, -1.149f, 1.149f, 0},
                        {0, 9, "zhand0000", -0.8065f, -2.322f, 1, 1, 0},
                        {0, 10, "z arm0000", -0.523f, -1.741f, 1.149f, 1.149f, 0},
                        {0, 14, "Symbol 10000", -0.596f, -1.7675f, 1, 1, 0},
                        {0, 16, "z leg0000", -0.552f, -2.3925f, 1, 1, 0},
                        {0, 17, "z foot 010000", -0.6955f, -2.753f, 1, 1, 0},
                        {0, 18, "z leg0000", -0.108f, -2.3925f, -1, 1, 0},
                        {0, 19, "z foot 010000", 0.0245f, -2.753f, -1, 1, 0},
                        {0, 22, "ztail copy0000", -0.3115f, -1.8635f, -1, 1, 0},
                        // the open hand of "animNo"
                        {3, 1, "tobble hand open0000", 0.3875f, -1.408f, -1, 1, -9.237045f},
                        {4, 1, "tobble hand open0000", 0.3855f, -1.4065f, 0.999f, 0.999f, -9.063202f},
                        {5, 1, "tobble hand open0000", 0.421f, -1.43f, 1, 1, -5.108734f},
                        {6, 1, "tobble hand open0000", 0.4565f, -1.454f, -1, 1, -1.1521301f},
                        {7, 1, "tobble hand open0000", 0.5265f, -1.5055f, -1, 1, 6.7571564f},
                        {8, 1, "tobble hand open0000", 0.5265f, -1.5055f, -1, 1, 6.7571564f},
                        {9, 1, "tobble hand open0000", 0.48f, -1.4735f, -1, 1, 1.4256287f},
                        {10, 1, "tobble hand open0000", 0.3875f, -1.408f, -1, 1, -9.237045f},
                        // the side rest pose
                        {15, 3, "quenna face normal 3-4 copy0000", -0.512f, -1.306f, 1, 1, 0},
                        {15, 4, "z head 3-40000", -1.362f, -0.088f, 1, 1, 0},
                        {15, 6, "z pony r0000", -1.281f, -1.3335f, 1, 1, 0},
                        {15, 9, "zhand0000", -0.651f, -2.346f, 1, 1, -8.192398f},
                        {15, 10, "z arm0000", -0.4535f, -1.7305f, 1.149f, 1.149f, -8.193253f},
                        {15, 14, "z body 3-40000", -0.596f, -1.7965f, 1, 1, 0},
                        {15, 15, "z shorts 3-40000", -0.5855f, -2.2965f, 1, 1, 0},
                        {15, 16, "z leg0000", -0.428f, -2.4155f, 1, 1, 0},
                        {15, 17, "z foot 020000", -0.5915f, -2.811f, 1, 1, 0},
                        {15, 18, "z leg0000", -0.109f, -2.3575f, -1, 1, 0},
                        {15, 19, "z foot 010000", 0.0395f, -2.718f, -1, 1, 0},
                        {15, 20, "z arm0000", -0.255f, -1.618f, -1.149f, 1.149f, 2.237854f},
                        {15, 22, "ztail copy0000", -0.249f, -1.9025f, -1, 1, 10.748825f},
                        // the rise and landing of the jump
                        {65, 4, "z_head0000", -1.297f, -0.134f, 1.149f, 1.149f, 0},
                        {65, 14, "z body0000", -0.596f, -1.7965f, 1, 1, 0},
                        {65, 17, "z foot 010000", -0.6955f, -2.753f, 1, 1, 0},
                        {70, 4, "z_head0000", -1.5325f, 0.811f, 1.149f, 1.149f, -8.668884f},
                        {70, 14, "z body0000", -0.596f, -0.6965f, 1, 1, 0},
                        {70, 17, "z foot 010000", -0.7025f, -1.8275f, 1, 1, -46.887054f},
                        {75, 4, "z_head0000", -1.5325f, 0.991f, 1.149f, 1.149f, -8.66803f},
                        {75, 14, "z body0000", -0.583f, -0.5105f, 1, 1, -0.999176f},
                        {75, 17, "z foot 010000", -0.703f, -1.648f, 1, 1, -46.887054f},
                        {80, 4, "z_head0000", -1.1115f, -0.2865f, 1.149f, 1.149f, 5.464142f},
                        {80, 14, "z body0000", -0.579f, -1.925f, 1, 0.866f, 2.7038422f},
                        {80, 17, "z foot 010000", -0.6655f, -2.753f, 1, 1, 0},
                    });
}

// Keyframes of one clip by display order; every other layer of the clip is blank throughout.
struct KeyedLayers {
    const char* clip;
    // Groups of layers that share a keyframe count. A layer should appear in one group at most,
    // since a later group overwrites an earlier one.
    std::vector<std::pair<std::vector<int>, int>> counts;  // display orders, keyframes each
};

// Both ends are included, so Orders(6, 10) gives 6, 7, 8, 9, 10. The result is empty when `from`
// is greater than `to`.
std::vector<int> Orders(int from, int to) {
    std::vector<int> out;
    for (int o = from; o <= to; ++o) out.push_back(o);
    return out;
}

// Appends the lists in the order given, without sorting or removing repeats. A part written as
// {14} is a list holding the number 14, not a list of 14 zeros, because brace initialisation of a
// vector prefers its elements.
std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

void ExpectKeyedLayers(AnimLibrary& lib, const std::vector<KeyedLayers>& table) {
    for (const KeyedLayers& row : table) {
        const DataAnim* a = lib.GetAnim(row.clip);
        ASSERT_NE(a, nullptr) << row.clip;
        // Starts at 0 for every layer, so a layer that no group mentions is required to be blank
        // throughout the clip.
        std::vector<int> want(a->layers.size(), 0);
        for (const auto& [orders, n] : row.counts)
            for (int o : orders) want[static_cast<size_t>(o - 1)] = n;
        for (size_t li = 0; li < a->layers.size(); ++li) {
            int keyed = 0;
            for (const DataLayerFrame& f : a->layers[li].frames) keyed += !f.isBlank;
            EXPECT_EQ(keyed, want[li]) << row.clip << " layer " << li + 1;
        }
    }
}

TEST(SecondLibraryTest, KeysEachClipsLayersAsStated) {
    kw2021QuennaMasterAnimLibrary lib;
    lib.animEditChoice = "None";
    lib.LoadAnimData();
    // The 13 layers of the front poses. The side poses also use 13, but drop 7 and 8 and take 15
    // and 20 instead, so equal totals alone would not tell the two sets apart.
    const std::vector<int> front = Join({{3, 4}, Orders(6, 10), {14}, Orders(16, 19), {22}});
    const std::vector<int> side = Join({{3, 4, 6, 9, 10}, Orders(14, 20), {22}});
    ExpectKeyedLayers(
        lib,
        {
            {"animStand", {{front, 1}}},
            {"animOpenSmile", {{front, 1}}},
            {"animSmile", {{front, 1}}},
            {"animNo", {{Join({Orders(1, 4), {6, 9, 10, 14}, Orders(16, 19), {22}}), 8}}},
            {"animYes", {{{1, 2}, 3}, {Join({{3, 4, 6, 14}, Orders(16, 19), {22}}), 4}, {Orders(7, 10), 1}}},
            {"animSideStand", {{side, 1}}},
            {"animSideOpenSmile", {{side, 1}}},
            {"animSideSmile", {{side, 1}}},
            {"animSideTake", {{side, 7}}},
            {"animRun",
             {{{1, 2, 12, 13}, 24},
              {Join({Orders(3, 6), {14}, Orders(16, 19)}), 38},
              {{10, 11, 15, 24}, 14},
              {{20}, 32},
              {{21}, 30}}},
            {"animRunEnd", {{Join({Orders(1, 6), {12}, Orders(14, 21)}), 2}}},
            {"animJump",
             {{{1, 2}, 8}, {Join({Orders(3, 6), {9, 10, 14}, Orders(16, 19), {22}}), 21}, {{7, 8}, 13}}},
            {"blink", {{{2}, 4}, {front, 6}}},
            {"side blink", {{{2}, 4}, {side, 6}}},
        });
    // the yes throws its arms up after the first frame, the front slots taking them over
    const DataAnim* yes = lib.GetAnim("animYes");
    // The counts above say how many frames are keyed but not which. Here layer 1 must be blank on
    // frame 0 and drawn on 1 to 3, and layer 7 the exact opposite, so the two never show together.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(yes->layers[0].frames[static_cast<size_t>(k)].isBlank, k == 0);
        EXPECT_EQ(yes->layers[6].frames[static_cast<size_t>(k)].isBlank, k != 0);
    }
}

// Names are not unique within a clip: layers 14 and 23 are both "body", and 24 and 25 are both
// "tail  mock" with two blanks. Of each pair the higher one stays blank in all clips, so a lookup
// by name could pick the wrong layer.
TEST(SecondLibraryTest, SpellsNamesExactlyAndKeepsItsEmptyAndTwinLayersApart) {
    kw2021QuennaMasterAnimLibrary lib;
    lib.animEditChoice = "None";
    lib.LoadAnimData();
    const DataAnim& stand = lib.anims.front();
    EXPECT_EQ(stand.layers[13].name, "body");
    EXPECT_EQ(stand.layers[22].name, "body");
    EXPECT_EQ(stand.layers[23].name, "tail  mock");
    EXPECT_EQ(stand.layers[24].name, "tail  mock");
    EXPECT_EQ(stand.layers[25].name, "Layer_52");
    for (const DataAnim& a : lib.anims) {
        for (int order : {23, 25, 26})
            for (const DataLayerFrame& f : a.layers[static_cast<size_t>(order - 1)].frames)
                EXPECT_TRUE(f.isBlank) << a.name << " layer " << order;
        // addressed by display order, never by name: the first "body" is drawn in every frame
        for (const DataLayerFrame& f : a.layers[13].frames) EXPECT_FALSE(f.isBlank) << a.name;
    }
    // the run's head holds two blanks in its name, as does the side smile's face
    EXPECT_EQ(lib.GetAnim("animRun")->layers[3].frames[0].graphic, "z head 3-4  no pony0000");
    EXPECT_EQ(lib.GetAnim("animSideSmile")->layers[2].frames[0].graphic,
              "quenna face mouth smile teeth 3-4  0000");
}

// The clip has 21 frames, so index 20 is the last. Blank layers take part in the comparison as
// well, so a layer that is hidden at the start must be hidden at the end.
TEST(SecondLibraryTest, TheJumpEndsOnItsFirstFrame) {
    kw2021QuennaMasterAnimLibrary lib;
    lib.animEditChoice = "None";
    lib.LoadAnimData();
    const DataAnim* jump = lib.GetAnim("animJump");
    ASSERT_NE(jump, nullptr);
    for (const DataLayer& l : jump->layers)
        EXPECT_TRUE(SameFrame(l.frames[20], l.frames[0])) << "layer " << l.displayOrder;
}

// Timeline frames 55 to 72 belong to "animJump", which starts at 55, so 58 and 72 are its frames 3
// and 17. Head and foot are the same in those two, but the body differs slightly in place and
// scale, so the rows are not copies of each other.
TEST(ThirdLibraryTest, StoresTheGivenRows) {
    kw2021FERRICKMasterAnimLibraryNoTweens lib;
    lib.animEditChoice = "None";
    lib.LoadAnimData();
    ExpectRows(lib, {
                        // the rest pose
                        {0, 5, "j face smile0000", -3.8745f, 1.077f, 1, 1, 0},
                        {0, 6, "j head0000", -4.4975f, 2.105f, 1, 1, 0},
                        {0, 7, "ferrick.hand0000", -4.3225f, -0.8455f, 1.229f, 1.229f, 0},
                        {0, 8, "ferrick.arm0000", -4.333f, 0.723f, 1.229f, 1.229f, 0},
                        {0, 9, "ferrick.hand0000", -2.149f, -0.8455f, -1.229f, 1.229f, 0},
                        {0, 10, "ferrick.arm0000", -2.1335f, 0.723f, -1.229f, 1.229f, 0},
                        {0, 11, "j shirt0000", -4.104f, 0.271f, 1, 1, 0},
                        {0, 12, "ferrick.leg0000", -4.2365f, 0.1575f, 1.229f, 1.229f, 0},
                        {0, 13, "j foot 010000", -4.3955f, -1.6695f, 1, 1, 0},
                        {0, 14, "ferrick.leg0000", -2.1275f, 0.1655f, -1.229f, 1.229f, 0},
                        {0, 15, "j foot 010000", -1.9855f, -1.6535f, -1, 1, 0},
                        {0, 16, "Symbol 10000", -4.1405f, 1.0445f, 1, 1, 0},
                        // the other telling rows
                        {29, 8, "ferrick.arm0000", -3.617f, 0.663f, 1.229f, 1.229f, 45.419052f},
                        {29, 20, "ferrick.arm0000", -3.1235f, 0.282f, 1.229f, 1.229f, -48.794342f},
                        {35, 20, "j arm run 020000", -0.9425f, 1.758f, -1, 1, 30.97432f},
                        {60, 8, "j arm jump 020000", -3.9285f, 0.161f, 1, -0.976f, -50.99431f},
                        // the two hops of the jump
                        {55, 6, "j head0000", -4.4975f, 2.105f, 1, 1, 0},
                        {55, 13, "j foot 010000", -4.3955f, -1.6695f, 1, 1, 0},
                        {55, 16, "j body0000", -4.1405f, 0.2545f, 1, 1, 0},
                        {58, 6, "j head0000", -4.4975f, 1.7745f, 1, 0.943f, 0},
                        {58, 13, "j foot 010000", -4.3655f, -1.682f, 1, 0.943f, 0},
                        {58, 16, "j body0000", -4.2305f, -0.016f, 1, 1, 0},
                        {61, 6, "j head0000", -4.611f, 2.4345f, 1, 1, -2.9698334f},
                        {61, 13, "j foot 010000", -4.0315f, -1.7725f, 1, 1, -39.33777f},
                        {61, 16, "j body0000", -4.2f, 0.6575f, 1, 1, 0},
                        {66, 6, "j head0000", -4.4335f, 3.089f, 1, 1, -0.9747162f},
                        {66, 13, "j foot 010000", -4.0f, -1.1355f, 1, 1, -37.343582f},
                        {66, 16, "j body0000", -4.116f, 1.2255f, 1, 1, -0.9747162f},
                        {72, 6, "j head0000", -4.4975f, 1.7745f, 1, 0.943f, 0},
                        {72, 13, "j foot 010000", -4.3655f, -1.682f, 1, 0.943f, 0},
                        {72, 16, "j body0000", -4.256f, 0.041f, 1.04f, 1, 0},
                    });
}

TEST(ThirdLibraryTest, KeysEachClipsLayersAsStated) {
    kw2021FERRICKMasterAnimLibraryNoTweens lib;
    lib.animEditChoice = "None";
    lib.LoadAnimData();
    // The front poses use 12 layers and the side poses 11. They share 5 to 8 and 11 to 13; the
    // side poses replace 9, 10 and 14 to 16 with 17 to 20.
    const std::vector<int> front = Orders(5, 16);
    const std::vector<int> side = Join({{5, 6, 7, 8, 11, 12, 13}, Orders(17, 20)});
    const std::vector<int> frontBlink = Orders(5, 15);  // the front blink never shows the body
    ExpectKeyedLayers(lib, {
                               {"animStand", {{front, 1}}},
                               {"animOpenSmile", {{front, 1}}},
                               {"animSmile", {{front, 2}}},
                               {"animNo", {{front, 9}}},
                               {"animYes", {{front, 12}}},
                               {"animSideStand", {{side, 1}}},
                               {"animSideOpenSmile", {{side, 1}}},
                               {"animSideSmile", {{side, 1}}},
                               {"animSide", {{side, 1}}},
                               {"animSideTake", {{side, 6}}},
                               {"animRun", {{Join({Orders(1, 6), {11}, Orders(16, 20)}), 20}}},
                               {"animJump", {{front, 37}}},
                               {"blink", {{{4}, 4}, {frontBlink, 8}}},
                               {"side blink", {{{4}, 4}, {side, 7}}},
                           });
}

// The clip has 37 frames. Frames 20 to 28 must repeat frames 7 to 15, a shift of 13, and frames 33
// to 36 must all equal frame 0, so the clip ends on a held rest pose.
TEST(ThirdLibraryTest, TheJumpRepeatsItsHopAndItsRest) {
    kw2021FERRICKMasterAnimLibraryNoTweens lib;
    lib.animEditChoice = "None";
    lib.LoadAnimData();
    const DataAnim* jump = lib.GetAnim("animJump");
    ASSERT_NE(jump, nullptr);
    for (const DataLayer& l : jump->layers) {
        for (int k = 20; k <= 28; ++k) {
            // Layer 14 is exempt on these three frames alone; on 20 and 24 to 28 it has to match
            // the first hop like the other layers.
            if (l.displayOrder == 14 && k >= 21 && k <= 23) continue;  // the left leg kicks on the second hop
            EXPECT_TRUE(SameFrame(l.frames[static_cast<size_t>(k)], l.frames[static_cast<size_t>(k - 13)]))
                << "layer " << l.displayOrder << " frame " << k;
        }
        for (int k = 33; k <= 36; ++k)
            EXPECT_TRUE(SameFrame(l.frames[static_cast<size_t>(k)], l.frames[0]))
                << "layer " << l.displayOrder << " frame " << k;
    }
}

// Three separate checks on poses that are easy to confuse: two side poses that differ in one
// layer, the mirroring of the left limbs, and the frames on which the eyelids show.
TEST(ThirdLibraryTest, StillPosesDifferAsTheDataSays) {
    kw2021FERRICKMasterAnimLibraryNoTweens lib;
    lib.animEditChoice = "None";
    lib.LoadAnimData();
    // "animSide" is "animSideSmile" with the face moved a little
    const DataAnim* side = lib.GetAnim("animSide");
    const DataAnim* smile = lib.GetAnim("animSideSmile");
    ASSERT_TRUE(side && smile);
    for (size_t li = 0; li < side->layers.size(); ++li) {
        const DataLayerFrame& a = side->layers[li].frames[0];
        const DataLayerFrame& b = smile->layers[li].frames[0];
        // Index 4 is display order 5, the face. It moves by just 0.0015 in x and 0.001 in y, so
        // both positions are spelled out; a looser tolerance could let the two clips pass as the
        // same.
        if (li == 4) {
            EXPECT_FLOAT_EQ(a.x, -2.6595f);
            EXPECT_FLOAT_EQ(a.y, 0.8345f);
            EXPECT_FLOAT_EQ(b.x, -2.658f);
            EXPECT_FLOAT_EQ(b.y, 0.8335f);
            EXPECT_EQ(a.graphic, b.graphic);
        } else {
            EXPECT_TRUE(SameFrame(a, b)) << "layer " << li + 1;
        }
    }
    // the rest pose mirrors the left limbs; the two front smiles show them unmirrored
    struct Mirror {
        // The expected horizontal scales, where a negative sign means mirrored. `limbs` applies to
        // layers 9, 10 and 14 and `foot` to layer 15, which has its own size of 1 instead of
        // 1.229.
        const char* clip;
        float limbs, foot;
    };
    for (const Mirror& m : {Mirror{"animStand", -1.229f, -1.0f}, Mirror{"animOpenSmile", 1.229f, 1.0f},
                            Mirror{"animSmile", 1.229f, 1.0f}}) {
        const DataAnim* a = lib.GetAnim(m.clip);
        ASSERT_NE(a, nullptr);
        for (const DataLayerFrame& f :
             {a->layers[8].frames[0], a->layers[9].frames[0], a->layers[13].frames[0]})
            EXPECT_FLOAT_EQ(f.scaleX, m.limbs) << m.clip;
        EXPECT_FLOAT_EQ(a->layers[14].frames[0].scaleX, m.foot) << m.clip;
    }
    // the eyelids show on clip frames 1 to 4 of both blinks, and the front blink never shows the body
    for (const char* name : {"blink", "side blink"}) {
        const DataAnim* a = lib.GetAnim(name);
        ASSERT_NE(a, nullptr);
        // The two blinks differ in length, 8 frames for the front and 7 for the side, so the loop
        // takes the count from the clip. Layer 4 must be drawn on frames 1 to 4 and blank on the
        // rest, which agrees with its 4 keyframes in the count table.
        for (int k = 0; k < a->getFrameCount(); ++k)
            EXPECT_EQ(a->layers[3].frames[static_cast<size_t>(k)].isBlank, k < 1 || k > 4)
                << name << " " << k;
    }
    for (const DataLayerFrame& f : lib.GetAnim("blink")->layers[15].frames) EXPECT_TRUE(f.isBlank);
    // The name holds two blanks after the "r", and must be kept exactly as written.
    EXPECT_EQ(lib.anims.front().layers[3].name, "r  front 01");
}

}  // namespace
