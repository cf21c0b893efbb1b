// The first character's master library against the totals and rows its data gives: the calls of the
// build (recorded), the clips and layers they leave, the exact rows, lookups and an edit-mode rebuild.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "animdata/RecordingBuilder.h"
#include "animdata/first/TobbleLibraries.h"
#include "animdata/first/TobbleTables.h"
#include "platform/log/Log.h"

using animtest::Call;
using animtest::Recorded;

namespace {

// Replays the master table into a recorder instead of a library, so tests see the arguments
// exactly as the table hands them over, before the library makes frame numbers clip-relative or
// negates rotations. Each call replays the table afresh, so no test depends on what another did
// with the recording.
animtest::RecordingBuilder Record() {
    animtest::RecordingBuilder rec;
    animtable::Expand(rec, animdata::first::MasterTable());
    return rec;
}

// Brings a library to the state most library tests start from. The choice "None" makes
// LoadAnimData build all 13 clips, while a clip name there makes it rebuild just that clip, so the
// choice has to be set before the load.
void FullBuild(kw2021TobbleMasterAnimLibrary& lib) {
    lib.animEditChoice = "None";
    lib.LoadAnimNames();
    lib.LoadAnimData();
}

// Checks the order of the calls as well as their number. One index walks the whole recording
// through three stretches: clips at 0 to 12, layers at 13 to 37, then frames mixed with graphic
// announcements from 38 to the end.
TEST(TobbleMasterLibraryTest, CallsComeInTheGeneratedShape) {
    const animtest::RecordingBuilder rec = Record();
    // The total is the sum of the counts below: 13 + 25 + 856 + 794 + 231 = 1919. Drawn and blank
    // frames together make 1650, which is 25 layers times 66 timeline frames, so no slot is left
    // without a call.
    EXPECT_EQ(rec.calls.size(), 1919u);
    EXPECT_EQ(rec.Count(Call::Anim), 13);
    EXPECT_EQ(rec.Count(Call::Layer), 25);
    EXPECT_EQ(rec.Count(Call::Frame), 856);
    EXPECT_EQ(rec.Count(Call::Blank), 794);
    EXPECT_EQ(rec.Count(Call::Graphic), 231);
    EXPECT_EQ(rec.Count(Call::Static), 0);
    EXPECT_EQ(rec.Count(Call::Tween), 0);

    // Clips, then layers 1..25 with the plain flags, then layer by layer every timeline frame in order;
    // each announcement sits right before a drawn frame of its own sprite.
    size_t i = 0;
    // Stops at the first call of another kind, because the later loops carry on from this index
    // and would report nonsense if the clips did not fill the first 13 places.
    for (; i < 13; ++i) ASSERT_EQ(rec.calls[i].kind, Call::Anim);
    for (int order = 1; order <= 25; ++order, ++i) {
        const Recorded& l = rec.calls[i];
        ASSERT_EQ(l.kind, Call::Layer);
        EXPECT_EQ(l.fnum, order);
        // Layers are announced once for the whole timeline and not per clip, so the clip name
        // stays empty here. The library still ends up with 25 layers in each clip.
        EXPECT_EQ(l.anim, "");
        // The two flags are added so that one check covers both: with flags of 0 or 1 the sum is
        // zero just when neither is set.
        EXPECT_EQ(l.v[0] + l.v[1], 0.0f);
    }
    // The position the next frame call must have. Layers count from 1 and timeline frames from 0,
    // and both go on counting across clip borders.
    int layer = 1, fnum = 0;
    for (; i < rec.calls.size(); ++i) {
        const Recorded& c = rec.calls[i];
        if (c.kind == Call::Graphic) {
            // Guards the look-ahead: an announcement as the very last call would have no frame
            // after it, and reading i + 1 would run past the end.
            ASSERT_LT(i + 1, rec.calls.size());
            EXPECT_EQ(rec.calls[i + 1].kind, Call::Frame);
            EXPECT_EQ(rec.calls[i + 1].name, c.name);
            // An announcement takes no slot on the timeline, so the expected layer and frame stay
            // put. The drawn frame it belongs to is checked on the next pass.
            continue;
        }
        ASSERT_EQ(c.layer, layer) << "call " << i;
        ASSERT_EQ(c.fnum, fnum) << "call " << i;
        // After frame 65 the count reaches 66, falls back to 0 and the next layer begins, so layer
        // 1 frame 65 must be followed by layer 2 frame 0.
        if (++fnum == 66) fnum = 0, ++layer;
    }
    // The layer number goes up when a layer's 66 frames are complete, so 26 means that layer 25
    // was filled to its last frame and nothing came after it.
    EXPECT_EQ(layer, 26);

    // Layer 1: blank to 51, the running foot from 52 to 59, blank to the end; the first announcement.
    for (int f = 0; f < 66; ++f) {
        // Looks a frame up by layer first and timeline frame second. The null check has to stop
        // the test, since the lines below read through the pointer.
        const Recorded* c = rec.FrameAt(1, f);
        ASSERT_NE(c, nullptr);
        // Frames 52 to 59 are eight keyframes, the same eight that kRun lists for layer 1. "run"
        // starts at 50, so they are its elements 2 to 9.
        EXPECT_EQ(c->kind, f >= 52 && f <= 59 ? Call::Frame : Call::Blank) << f;
        // The clip name is pinned from frame 30 on: "side jump" for 30 to 49 and "run" for 50 to
        // 65, matching the start frames in kClips.
        EXPECT_EQ(c->anim, f < 50 ? (f < 30 ? c->anim : "side jump") : "run") << f;
    }
    EXPECT_EQ(rec.FrameAt(1, 52)->name, "tobble run foot 010000");
}

// Covers the announcements as a list with repeats, then the distinct sprite names in the order
// they first appear. Because the table goes layer by layer, that order follows the layers and not
// the timeline.
TEST(TobbleMasterLibraryTest, GraphicsListAndSpriteNames) {
    const std::vector<std::string> g = Record().Graphics();
    // One entry for each graphic call in the recording, repeats included. Far fewer than the 856
    // drawn frames, so a drawn frame does not always bring an announcement with it.
    ASSERT_EQ(g.size(), 231u);
    EXPECT_EQ(g.front(), "tobble run foot 010000");
    // The last announcement is a repeat: this name was first seen in an earlier layer, so it
    // stands in the middle of the expected list below, which ends with "tobble spin tail 140000"
    // instead.
    EXPECT_EQ(g.back(), "tobble tail 04b0000");
    // A sprite is announced again when it comes back later, so a name may occur several times.
    // These two counts would drop to 1 if repeats were filtered out.
    EXPECT_EQ(std::count(g.begin(), g.end(), "head3-4front0000"), 8);
    EXPECT_EQ(std::count(g.begin(), g.end(), "tobble spin leg 050000"), 10);
    // Removes repeats but keeps the order of first appearance, which a set would lose by sorting.
    // The linear search costs little for 231 names.
    std::vector<std::string> firstSeen;
    for (const std::string& n : g)
        if (std::find(firstSeen.begin(), firstSeen.end(), n) == firstSeen.end()) firstSeen.push_back(n);
    // Names are compared letter by letter, so odd spellings, capitals, double spaces and missing
    // spaces have to stay as they are. Tidying one here makes the comparison fail, as the sprites
    // are known by exactly these strings.
    const std::vector<std::string> expected = {"tobble run foot 010000",
                                               "tobble run leg 010000",
                                               "tobble hand run 010000",
                                               "tobble hand open0000",
                                               "tobble run arm 030000",
                                               "tobble arm run 010000",
                                               "blink 010000",
                                               "blink 020000",
                                               "blink 01 copy0000",
                                               "blink 02 copy0000",
                                               "tobble run arm 020000",
                                               "tobble face smile closed0000",
                                               "tobble face smile open0000",
                                               "tobble face smile c0000",
                                               "tobble face no0000",
                                               "tobble face 3-4 no copy0000",
                                               "tobble face 3-4 0000",
                                               "face3-4front0000",
                                               "tobble face 3-4 smile0000",
                                               "headfgront copy0000",
                                               "head3-4front0000",
                                               "head3-4behind0000",
                                               "headfgront0000",
                                               "tobble hand 010000",
                                               "tobble hand 020000",
                                               "tobble spin hand 010000",
                                               "tobble spin hand 030000",
                                               "tobble spin tail 130000",
                                               "tobble spin hand 040000",
                                               "tobble run tail 010000",
                                               "tobble run hand 030000",
                                               "tobble hand run 020000",
                                               "tobble run tail 020000",
                                               "tobble run tail 030000",
                                               "tobble run tail040000",
                                               "tobble run tail 050000",
                                               "tobble tail 04b0000",
                                               "tobble arm010000",
                                               "tobble arm no0000",
                                               "ARM HAND UP STRETCH0000",
                                               "tobble arm 020000",
                                               "tobbles psin arm 040000",
                                               "tobble spin arm 050000",
                                               "tobble spin arm 060000",
                                               "tobble spin arm 080000",
                                               "tobble spin arms 090000",
                                               "tobble spin arm 090000",
                                               "tobble spin tail extra0000",
                                               "tobble run foot 020000",
                                               "tobble run foot 030000",
                                               "TOBBLE SHORTS OVER 010000",
                                               "TOBBLE SHORTS OVER 020000",
                                               "TOBBLE SHORTS OVER 030000",
                                               "TOBBLE SHORTS OVER 040000",
                                               "tobble spin foot 030000",
                                               "tobble spin foot 010000",
                                               "tobble spin arm 100000",
                                               "tobble run leg 020000",
                                               "tobble short leg over0000",
                                               "tobble spin leg 050000",
                                               "tobble shorts legs 010000",
                                               "tobble shorts legs 020000",
                                               "tobble shorts legs 030000",
                                               "tobble shorts legs 040000",
                                               "tobble shorts legs 050000",
                                               "tobble shorts leg 040000",
                                               "tobble shorts legs 060000",
                                               "tobble shorts run 010000",
                                               "tobble shorts front0000",
                                               "tobble shorts  3-40000",
                                               "tobble shorts body0000",
                                               "tobble shorts body behind0000",
                                               "tobble shorts body 3-40000",
                                               "tobble shorts body SIDE0000",
                                               "tobble body 10000",
                                               "tobble body  run0000",
                                               "tobble body  run 020000",
                                               "tobble leg 010000",
                                               "leg0000",
                                               "tobble leg spin 0000",
                                               "tobble spin foot 040000",
                                               "tobble spin leg 040000",
                                               "tobble spin leg 060000",
                                               "tobble foot 010000",
                                               "foot20000",
                                               "tobble spin leg 030000",
                                               "foot0000",
                                               "tobble spin arm 010000",
                                               "tobble spin arm 040000",
                                               "tobble spin arm 070000",
                                               "tobble spin ar 020000",
                                               "tobble spin hand 020000",
                                               "tobble tail 010000",
                                               "tobble tail spin 010000",
                                               "tobble spin tail 020000",
                                               "tobble spin tail 030000",
                                               "tobble spin tail 040000",
                                               "tobb spin tail 050000",
                                               "tobble spin tail 060000",
                                               "tobble spin tail 070000",
                                               "tobble spin tail 080000",
                                               "tobble spin tail 090000",
                                               "tobble spin tail 100000",
                                               "tobble spin tail 110000",
                                               "tobble spin extra0000",
                                               "tobble spin tail 140000"};
    EXPECT_EQ(firstSeen, expected);
}

// What one clip must look like after the build. Keyframes and blanks together must come to 25
// times the frame count, as every layer holds a record for every frame: for "blink", 82 + 68 = 150
// = 25 * 6.
struct ClipCase {
    const char* name;
    // first is the clip's start on the shared timeline. layersShown counts the layers with at
    // least one keyframe, so a layer that is blank throughout the clip adds nothing to it.
    int first, frames, layersShown, keyframes, blanks;
};
// Stands in the order of the library's clips, since the test pairs both by index. The clips follow
// one another without gaps: each start plus its length gives the next start, up to 50 + 16 = 66
// for "run".
const ClipCase kClips[] = {
    {"stand", 0, 1, 13, 13, 12},       {"open smile", 1, 1, 13, 13, 12},
    {"smile", 2, 1, 13, 13, 12},       {"blink", 3, 6, 14, 82, 68},
    {"no", 9, 6, 13, 78, 72},          {"yes", 15, 4, 13, 48, 52},
    {"side stand", 19, 1, 13, 13, 12}, {"side open smile", 20, 1, 13, 13, 12},
    {"side smile", 21, 1, 13, 13, 12}, {"side blink", 22, 6, 14, 82, 68},
    {"side take", 28, 2, 13, 26, 24},  {"side jump", 30, 20, 20, 245, 255},
    {"run", 50, 16, 24, 217, 183},
};

// Keyframes per layer in the two moving clips; every other frame of the layer is blank.
const std::map<int, int> kSideJump = {{5, 15},  {6, 20},  {7, 13},  {8, 19},  {9, 14},  {10, 6},  {12, 9},
                                      {13, 7},  {14, 12}, {15, 20}, {16, 20}, {17, 16}, {18, 14}, {19, 14},
                                      {20, 11}, {21, 6},  {22, 2},  {23, 1},  {24, 6},  {25, 20}};
// Layers missing from the map must be blank for the whole clip. Here that is layer 24, which
// leaves the 24 shown layers of kClips, and the counts add up to its 217 keyframes.
const std::map<int, int> kRun = {{1, 8},  {2, 12},  {3, 14}, {4, 11},  {5, 16},  {6, 16},  {7, 8},   {8, 11},
                                 {9, 5},  {10, 14}, {11, 6}, {12, 10}, {13, 12}, {14, 12}, {15, 16}, {16, 16},
                                 {17, 2}, {18, 1},  {19, 4}, {20, 5},  {21, 5},  {22, 7},  {23, 4},  {25, 2}};
// The other clips: the same keyframe count on each listed layer.
std::map<int, int> Each(std::initializer_list<int> orders, int count, std::map<int, int> more = {}) {
    // The map comes in by value with the layers that differ from the common count, and the listed
    // layers are added to it. For "blink", layer 4 starts with 4 and thirteen layers get 6 each,
    // so 4 + 13 * 6 = 82. A layer given in both places would end with the common count.
    for (int o : orders) more[o] = count;
    return more;
}
// Keyed by clip name and covering all 13 clips, the two moving ones included, because the test
// looks names up with at(), which throws for a missing one. kSideJump and kRun are copied in,
// which works since objects in one source file are initialised in the order they are defined.
const std::map<std::string, std::map<int, int>> kStillAndFaceClips = {
    {"stand", Each({5, 6, 7, 8, 9, 10, 15, 16, 17, 18, 19, 20, 25}, 1)},
    {"open smile", Each({5, 6, 7, 8, 9, 10, 15, 16, 17, 18, 19, 20, 25}, 1)},
    {"smile", Each({5, 6, 7, 8, 9, 10, 15, 16, 17, 18, 19, 20, 25}, 1)},
    {"blink", Each({5, 6, 7, 8, 9, 10, 15, 16, 17, 18, 19, 20, 25}, 6, {{4, 4}})},
    {"no", Each({3, 4, 5, 6, 9, 10, 15, 16, 17, 18, 19, 20, 25}, 6)},
    {"yes", Each({5, 6, 9, 10, 15, 16, 17, 18, 19, 20, 25}, 4, {{7, 2}, {8, 2}})},
    {"side stand", Each({5, 6, 7, 9, 15, 16, 17, 18, 19, 20, 21, 22, 25}, 1)},
    {"side open smile", Each({5, 6, 7, 9, 15, 16, 17, 18, 19, 20, 21, 22, 25}, 1)},
    {"side smile", Each({5, 6, 7, 9, 15, 16, 17, 18, 19, 20, 21, 22, 25}, 1)},
    {"side blink", Each({5, 6, 7, 9, 15, 16, 17, 18, 19, 20, 21, 22, 25}, 6, {{4, 4}})},
    {"side take", Each({5, 6, 7, 8, 9, 15, 16, 17, 18, 19, 20, 22, 25}, 2)},
    {"side jump", kSideJump},
    {"run", kRun},
};
// The same keyframes added up by layer across all clips, a cross-check on the tables above. Layer
// 4, for example, has 4 in "blink", 6 in "no", 4 in "side blink" and 11 in "run", which makes 25.
// Layers 15 and 16 reach 66, so they are drawn on every timeline frame.
const int kLayerTotals[25] = {8,  12, 20, 25, 61, 66, 43, 43, 49, 39, 6, 19, 19,
                              24, 66, 66, 48, 45, 48, 46, 20, 20, 5,  6, 52};
// Indexed by layer order minus one, so "face" at index 4 is layer 5. The same 25 names are
// expected in every clip, also for layers that are blank there.
const char* const kLayerNames[25] = {"front_of_head_04",
                                     "front_of_head_03",
                                     "front_of_head_02",
                                     "front_of_head_01",
                                     "face",
                                     "head",
                                     "r_hand",
                                     "l_hand",
                                     "r_arm",
                                     "l_arm",
                                     "front_03_",
                                     "front_02",
                                     "front_01",
                                     "shorts_legs",
                                     "shorts_01",
                                     "body",
                                     "r_leg",
                                     "r_foot",
                                     "l_leg",
                                     "l_foot",
                                     "r_arm_behind",
                                     "l_arm_behind",
                                     "l_hand_behind",
                                     "behind_01",
                                     "tail"};

// Walks every clip, layer and frame of a full build and counts three ways at once: per layer
// within a clip, per clip, and per layer across clips. A keyframe that slips into the wrong layer
// or clip upsets at least one of these counts.
TEST(TobbleMasterLibraryTest, ClipsLayersAndFrameCounts) {
    // Opened before the build so that messages logged during it are caught. A full build has to be
    // silent from Info upwards, unlike the edit-mode rebuild, which reports the layers it adds.
    platform::LogCapture log;
    kw2021TobbleMasterAnimLibrary lib;
    FullBuild(lib);
    EXPECT_EQ(log.CountAtLeast(platform::LogLevel::Info), 0)
        << testing::PrintToString(log.TextsAtLeast(platform::LogLevel::Info));
    // One more than the clips, because "None" stands first as the choice for no single clip. That
    // is why the clip at index ci has its name at ci + 1.
    ASSERT_EQ(lib.animNames.size(), 14u);
    EXPECT_EQ(lib.animNames.front(), "None");
    EXPECT_EQ(lib.animNames.back(), "run");
    ASSERT_EQ(lib.anims.size(), 13u);
    // Lives outside the clip loop, as it gathers keyframes over all clips, while shown, keys and
    // blanks start again for each one.
    int layerTotals[25] = {};
    int records = 0;
    for (size_t ci = 0; ci < 13; ++ci) {
        const ClipCase& want = kClips[ci];
        const DataAnim& a = lib.anims[ci];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(a.name, want.name);
        EXPECT_EQ(lib.animNames[ci + 1], want.name);
        EXPECT_EQ(a.startFrameIndex, want.first);
        EXPECT_EQ(a.getFrameCount(), want.frames);
        ASSERT_EQ(a.layers.size(), 25u);
        int shown = 0, keys = 0, blanks = 0;
        for (size_t li = 0; li < 25; ++li) {
            const DataLayer& l = a.layers[li];
            EXPECT_EQ(l.displayOrder, static_cast<int>(li) + 1);
            EXPECT_EQ(l.name, kLayerNames[li]);
            EXPECT_FALSE(l.clothingLayer || l.outline);
            EXPECT_TRUE(l.tweens.empty());
            // The frame list is dense: blanks are stored as records too, so a frame's index in the
            // clip equals its number. The check stops the test before the loop below could index
            // past a shorter list.
            ASSERT_EQ(static_cast<int>(l.frames.size()), want.frames);
            int k = 0;
            for (int f = 0; f < want.frames; ++f) {
                const DataLayerFrame& fr = l.frames[f];
                EXPECT_EQ(fr.frameNumber, f);
                EXPECT_FALSE(fr.isStatic || fr.clothingLayer || fr.outline);
                EXPECT_EQ(fr.layerName, "");
                // Adds to one of two counters with different spans: blanks runs on through the
                // clip, while k starts at zero for each layer and is folded into the clip's totals
                // afterwards.
                fr.isBlank ? ++blanks : ++k;
            }
            const int order = static_cast<int>(li) + 1;
            const std::map<int, int>& perLayer = kStillAndFaceClips.at(want.name);
            // A layer that is not in the map is expected to have no keyframes. The lookup uses
            // count first because at() would throw for it.
            EXPECT_EQ(k, perLayer.count(order) ? perLayer.at(order) : 0) << "layer " << order;
            // The comparison adds 1 for a layer with any keyframe and 0 for one that is blank
            // throughout.
            shown += k > 0;
            keys += k;
            layerTotals[li] += k;
            records += want.frames;
        }
        EXPECT_EQ(shown, want.layersShown);
        EXPECT_EQ(keys, want.keyframes);
        EXPECT_EQ(blanks, want.blanks);
    }
    // 25 layers times the 66 frames of all clips together, the same 1650 that the recording shows
    // as 856 drawn and 794 blank calls.
    EXPECT_EQ(records, 1650);
    for (int li = 0; li < 25; ++li) EXPECT_EQ(layerTotals[li], kLayerTotals[li]) << "layer " << li + 1;

    // In "stand" the slots in front, the overlays and the behind slots hold one blank frame each.
    for (int order : {1, 2, 3, 4, 11, 12, 13, 14, 21, 22, 23, 24})
        EXPECT_TRUE(lib.anims[0].layers[order - 1].frames[0].isBlank);
    // Clip 3 is "blink" and index 3 is layer 4. Its four keyframes sit at frames 1 to 4, with a
    // blank at either end. Frame 2 is timeline frame 3 + 2 = 5, which kRows also lists with this
    // sprite.
    EXPECT_TRUE(lib.anims[3].layers[3].frames[0].isBlank);
    EXPECT_TRUE(lib.anims[3].layers[3].frames[5].isBlank);
    EXPECT_EQ(lib.anims[3].layers[3].frames[2].graphic, "blink 020000");
    // In "yes", layer 7 is drawn for the first two of four frames and then goes blank, which is
    // the 2 given for it in kStillAndFaceClips.
    for (int f = 0; f < 4; ++f) EXPECT_EQ(lib.anims[5].layers[6].frames[f].isBlank, f >= 2) << f;
}

// One keyframe as the table passes it: fnum counts on the whole timeline and not within the clip,
// layer counts from 1, and rotation has the sign it has before storing.
struct Row {
    int fnum;
    int layer;
    const char* sprite;
    // In the order of the recorder's values v[0] to v[4], which the tests read by index.
    float x, y, scaleX, scaleY, rotation;
};
// Samples chosen across the timeline. A negative scale mirrors the sprite: layers 7 and 8 of frame
// 0 show the same hand with scaleX -1 and 1. The row at frame 32 holds both the largest scaleX and
// the smallest scaleY of the library, 2.337 and -2.337.
const Row kRows[] = {
    // the "stand" frame in full
    {0, 5, "tobble face smile closed0000", -5.6005f, -1.148f, 1, 1, 0},
    {0, 6, "headfgront copy0000", -6.138f, 0.2045f, 1.284f, 1.284f, 0},
    {0, 7, "tobble hand 010000", -5.2195f, -2.6595f, -1, 1, 0},
    {0, 8, "tobble hand 010000", -4.6935f, -2.6595f, 1, 1, 0},
    {0, 9, "tobble arm010000", -5.249f, -1.9155f, -1, 1, 0},
    {0, 10, "tobble arm010000", -4.663f, -1.9155f, 1, 1, 0},
    {0, 15, "tobble shorts front0000", -5.394f, -2.4855f, 1, 1, 0},
    {0, 16, "tobble body 10000", -5.2855f, -1.9425f, 1.284f, 1.284f, 0},
    {0, 17, "tobble leg 010000", -5.349f, -2.6525f, 1, 1, 0},
    {0, 18, "tobble foot 010000", -5.605f, -3.1235f, 1, 1, 0},
    {0, 19, "tobble leg 010000", -4.555f, -2.6525f, -1, 1, 0},
    {0, 20, "tobble foot 010000", -4.286f, -3.1235f, -1, 1, 0},
    {0, 25, "tobble tail 010000", -5.157f, -1.019f, 1, 1, 0},
    // further rows
    {4, 4, "blink 010000", -5.2915f, -1.151f, 1, 1, 0},
    {5, 4, "blink 020000", -5.294f, -1.151f, 1, 1, 0},
    {15, 9, "tobble arm010000", -5.23f, -1.9575f, -1, 0.903f, 15.93927f},
    {15, 10, "tobble arm010000", -4.69f, -1.9815f, 1, 0.914f, -23.228958f},
    {17, 9, "ARM HAND UP STRETCH0000", -5.3435f, 1.052f, -1, 1.017f, 0},
    {17, 10, "ARM HAND UP STRETCH0000", -4.5835f, 1.052f, 1, 1.017f, 0},
    {32, 18, "foot20000", -5.0115f, -2.434f, 2.337f, -2.337f, 70.46623f},
    {35, 6, "head3-4behind0000", -4.956f, 1.699f, -1.168f, 1.168f, -34.036896f},
    {35, 25, "tobb spin tail 050000", -4.202f, -0.931f, 1, 1, 0},
    {62, 11, "TOBBLE SHORTS OVER 010000", -5.159f, -2.3615f, 1, 1, 0},
    {63, 25, "tobble tail 04b0000", -5.748f, -1.3505f, 1, 1, -89.188736f},
};

// Follows each sample through both stages, first as the call the table makes and then as the frame
// the library keeps, which shows what the library changes on the way.
TEST(TobbleMasterLibraryTest, GivenRowsAsPassedAndAsStored) {
    const animtest::RecordingBuilder rec = Record();
    kw2021TobbleMasterAnimLibrary lib;
    FullBuild(lib);
    for (const Row& r : kRows) {
        SCOPED_TRACE(std::to_string(r.fnum) + "/" + std::to_string(r.layer));
        const Recorded* c = rec.FrameAt(r.layer, r.fnum);
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->kind, Call::Frame);
        EXPECT_EQ(c->name, r.sprite);
        EXPECT_FLOAT_EQ(c->v[0], r.x);
        EXPECT_FLOAT_EQ(c->v[1], r.y);
        EXPECT_FLOAT_EQ(c->v[2], r.scaleX);
        EXPECT_FLOAT_EQ(c->v[3], r.scaleY);
        EXPECT_FLOAT_EQ(c->v[4], r.rotation);
        // Stored clip-relative with the rotation negated.
        const DataAnim* clip = nullptr;
        // Clips are in order of their start, so the last one that starts at or before the frame is
        // the one holding it. The first clip starts at 0, so the pointer is set for any frame. For
        // frame 35 the search passes 28, takes 30 and stops changing there, which gives "side
        // jump".
        for (const DataAnim& a : lib.anims)
            if (a.startFrameIndex <= r.fnum) clip = &a;
        // Turns 1-based layers and timeline frames into indexes. Row 63/25 lies in "run", which
        // starts at 50, so it is read from layers[24] at element 13.
        const DataLayerFrame& f = clip->layers[r.layer - 1].frames[r.fnum - clip->startFrameIndex];
        EXPECT_EQ(f.graphic, r.sprite);
        // 15.93927 is kept as -15.93927. Unturned rows compare 0 with -0, which count as equal
        // floats.
        EXPECT_FLOAT_EQ(f.rotation, -r.rotation);
        EXPECT_FLOAT_EQ(f.x, r.x);
    }
    // Every frame given at timeline frame 50 is element 0 of its layer in "run".
    const DataAnim& run = lib.anims[12];
    for (const DataLayer& l : run.layers) EXPECT_EQ(l.frames[0].frameNumber, 0);
}

// Checks every drawn frame against the limits and then checks that the limits are really reached,
// so the ranges can be neither too narrow nor too wide.
TEST(TobbleMasterLibraryTest, KeyframesStayInsideTheStatedRanges) {
    int negX = 0, negY = 0, unturned = 0;
    // The lows start far above and the highs far below any real value, so the first keyframe
    // replaces both.
    float lo[5] = {1e9f, 1e9f, 1e9f, 1e9f, 1e9f}, hi[5] = {-1e9f, -1e9f, -1e9f, -1e9f, -1e9f};
    // Looping over a data member of the temporary is fine, because binding the range to it keeps
    // the whole recorder alive until the loop ends. A function returning a reference in its place
    // would not give that guarantee.
    for (const Recorded& c : Record().calls) {
        // Blanks, layers and the other calls carry no placement to measure, so they must not reach
        // the minimum and maximum.
        if (c.kind != Call::Frame) continue;
        SCOPED_TRACE(std::to_string(c.layer) + "/" + std::to_string(c.fnum) + " " + c.name);
        for (int i = 0; i < 5; ++i) lo[i] = std::min(lo[i], c.v[i]), hi[i] = std::max(hi[i], c.v[i]);
        EXPECT_GE(c.v[0], -6.8405f);
        EXPECT_LE(c.v[0], -3.335f);
        EXPECT_GE(c.v[1], -3.2355f);
        EXPECT_LE(c.v[1], 2.383f);
        EXPECT_GE(c.v[2], -2.337f);
        EXPECT_LE(c.v[2], 2.337f);
        EXPECT_GE(c.v[3], -2.337f);
        EXPECT_LE(c.v[3], 4.394f);
        // A scale of zero would flatten the sprite to nothing. A frame that shows nothing is
        // passed as a blank instead.
        EXPECT_NE(c.v[2], 0.0f);
        EXPECT_NE(c.v[3], 0.0f);
        // Turns stay short of a quarter turn either way.
        EXPECT_LT(std::abs(c.v[4]), 90.0f);
        // Mirroring on both axes is the same as a half turn, so a keyframe is mirrored on one axis
        // at most. The two mirror counts below therefore never overlap: 215 + 9 = 224 keyframes
        // are mirrored.
        EXPECT_FALSE(c.v[2] < 0 && c.v[3] < 0);
        negX += c.v[2] < 0;
        negY += c.v[3] < 0;
        unturned += c.v[4] == 0.0f;
        // The "body" layer keeps one width and is never mirrored, so the sign is checked here as
        // well, unlike for the heads below, where the absolute value allows both directions.
        if (c.layer == 16) {
            EXPECT_FLOAT_EQ(c.v[2], 1.284f);
        }
        if (c.name == "headfgront copy0000") {
            EXPECT_FLOAT_EQ(std::abs(c.v[2]), 1.284f);
        }
        if (c.name == "head3-4front0000" || c.name == "head3-4behind0000") {
            // A tolerance is needed because the scales of these two sprites vary slightly:
            // anything from about 1.1665 to 1.1695 passes.
            EXPECT_NEAR(std::abs(c.v[2]), 1.168f, 0.0015f);
        }
    }
    // The library's own totals: mirrored keyframes on each axis and keyframes passed without a turn.
    EXPECT_EQ(negX, 215);
    EXPECT_EQ(negY, 9);
    // Passed with a rotation of exactly zero. The other 856 - 449 = 407 keyframes are turned.
    EXPECT_EQ(unturned, 449);
    // Some keyframe stands at each end of every range.
    const float ends[5][2] = {{-6.8405f, -3.335f},
                              {-3.2355f, 2.383f},
                              {-2.337f, 2.337f},
                              {-2.337f, 4.394f},
                              {-89.188736f, 89.138916f}};
    for (int i = 0; i < 5; ++i) {
        // Compared exactly and not with a tolerance, since the extremes are single table values
        // that reach the recorder unchanged.
        EXPECT_EQ(lo[i], ends[i][0]) << "value " << i;
        EXPECT_EQ(hi[i], ends[i][1]) << "value " << i;
    }
}

// A lookup ignores upper and lower case but needs the full clip name: "RUN" finds "run", while
// "animRun" finds nothing. Callers holding such a prefixed name get null and must be ready for it.
TEST(TobbleMasterLibraryTest, LookupIgnoresCaseButNotTheReactionNames) {
    kw2021TobbleMasterAnimLibrary lib;
    FullBuild(lib);
    // Opened after the build so that what it catches comes from the lookups alone.
    platform::LogCapture log;
    ASSERT_NE(lib.GetAnim("RUN"), nullptr);
    EXPECT_EQ(lib.GetAnim("RUN")->name, "run");
    // The pointer leads to the library's own clip and not to a copy, so it is good only as long as
    // the anims list is not rebuilt or resized.
    EXPECT_EQ(lib.GetAnim("Side Jump"), &lib.anims[11]);
    // Has to come before the loop below, whose failing lookups do log.
    EXPECT_EQ(log.CountAtLeast(platform::LogLevel::Warning), 0);
    for (const char* asked : {"animRun", "animStand", "animSideTake"}) {
        EXPECT_EQ(lib.GetAnim(asked), nullptr);
        // The message repeats the name as it was asked for, with its capitals, so a wrong name can
        // be traced back to its caller.
        EXPECT_TRUE(log.Contains(std::string("ANIM NOT FOUND ") + asked));
    }
}

// Loads a second time with one clip chosen. That clip must be replaced at its own index while the
// other twelve keep their layers and frames.
TEST(TobbleMasterLibraryTest, EditModeRebuildsOnlyTheChosenClip) {
    kw2021TobbleMasterAnimLibrary lib;
    FullBuild(lib);
    // A deep copy, taken before the damage below, so it still holds the clip as first built for
    // the comparison later.
    const std::vector<DataAnim> before = lib.anims;
    lib.anims[3].layers.clear();  // so the rebuild shows
    platform::LogCapture log;
    lib.animEditChoice = "blink";
    // LoadAnimNames is not called again, as the names from the first load still stand.
    lib.LoadAnimData();
    // Still 13: the rebuilt clip takes the place of the old one and is not appended as a
    // fourteenth.
    ASSERT_EQ(lib.anims.size(), 13u);
    EXPECT_EQ(lib.anims[3].name, "blink");
    ASSERT_EQ(lib.anims[3].layers.size(), 25u);
    for (const DataLayer& l : lib.anims[3].layers) EXPECT_EQ(l.frames.size(), 6u);
    EXPECT_EQ(lib.anims[3].layers[3].frames[1].graphic, before[3].layers[3].frames[1].graphic);
    for (size_t i = 0; i < 13; ++i) {
        // Clip 3 was emptied and rebuilt, and has its own checks above.
        if (i == 3) continue;
        ASSERT_EQ(lib.anims[i].layers.size(), before[i].layers.size()) << i;
        for (size_t l = 0; l < before[i].layers.size(); ++l)
            EXPECT_EQ(lib.anims[i].layers[l].frames.size(), before[i].layers[l].frames.size());
    }
    // Twice 231: the second load appends the full list of announcements again, for every clip and
    // not just the chosen one, and does not clear the earlier entries first.
    EXPECT_EQ(lib.graphics.size(), 462u);
    int added = 0;
    for (const std::string& t : log.TextsAtLeast(platform::LogLevel::Info)) added += t == "add layer";
    // One message for each layer of the rebuilt clip. Other messages at this level are ignored, as
    // only the exact text counts.
    EXPECT_EQ(added, 25);
}

}  // namespace
