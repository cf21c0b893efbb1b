// The first character's tweened library: builder calls and totals, the static frames and tweens with
// the relations between them, the rows its data gives, lookups and a build without names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// The set of announced sprites is compared with this one, so a name missing here and a name too
// many both fail, while repeated announcements make no difference. Names must match exactly,
// including the double space in "tobble body  run0000" and the spelling of "tobbles psin arm
// 040000".
const std::set<std::string> kSpriteNames = {
    "face3-4front0000",
    "faceturnfront0000",
    "foot0000",
    "foot20000",
    "head3-4behind0000",
    "head3-4front0000",
    "headfgront copy0000",
    "headfgront0000",
    "leg0000",
    "tobb spin tail 050000",
    "tobble arm 020000",
    "tobble arm no0000",
    "tobble arm run 010000",
    "tobble arm010000",
    "tobble body  run 020000",
    "tobble body  run0000",
    "tobble body 10000",
    "tobble face 3-4 no copy0000",
    "tobble face no0000",
    "tobble face smile closed0000",
    "tobble foot 010000",
    "tobble hand 010000",
    "tobble hand 020000",
    "tobble hand open0000",
    "tobble hand run 010000",
    "tobble hand run 020000",
    "tobble leg 010000",
    "tobble leg spin 0000",
    "tobble run arm 020000",
    "tobble run arm 030000",
    "tobble run foot 010000",
    "tobble run foot 020000",
    "tobble run foot 030000",
    "tobble run hand 030000",
    "tobble run jump 020000",
    "tobble run jump 030000",
    "tobble run jump010000",
    "tobble run leg 010000",
    "tobble run leg 020000",
    "tobble run tail 010000",
    "tobble run tail 020000",
    "tobble run tail 030000",
    "tobble run tail 050000",
    "tobble run tail040000",
    "tobble spin ar 020000",
    "tobble spin arm 010000",
    "tobble spin arm 040000",
    "tobble spin arm 050000",
    "tobble spin arm 060000",
    "tobble spin arm 070000",
    "tobble spin arm 080000",
    "tobble spin arm 090000",
    "tobble spin arm 100000",
    "tobble spin arms 090000",
    "tobble spin extra0000",
    "tobble spin foot 010000",
    "tobble spin foot 030000",
    "tobble spin foot 040000",
    "tobble spin hand 010000",
    "tobble spin hand 020000",
    "tobble spin hand 030000",
    "tobble spin hand 040000",
    "tobble spin leg 030000",
    "tobble spin leg 040000",
    "tobble spin leg 050000",
    "tobble spin leg 060000",
    "tobble spin tail 020000",
    "tobble spin tail 030000",
    "tobble spin tail 040000",
    "tobble spin tail 060000",
    "tobble spin tail 070000",
    "tobble spin tail 080000",
    "tobble spin tail 090000",
    "tobble spin tail 100000",
    "tobble spin tail 110000",
    "tobble spin tail 130000",
    "tobble spin tail 140000",
    "tobble spin tail extra0000",
    "tobble tail 010000",
    "tobble tail 04b0000",
    "tobble tail spin 010000",
    "tobbles psin arm 040000",
};

// Expands the table straight into a recorder, with no library in between, so the tests see the
// builder calls in order and with their values as passed. Frame numbers in these calls run along
// one timeline, 0 to 67, shared by the six clips; the stored library counts from 0 again in each
// clip.
animtest::RecordingBuilder Record() {
    animtest::RecordingBuilder rec;
    animtable::Expand(rec, animdata::first::TweenedTable());
    return rec;
}

// Fills a library in a fixed order: edit choice first, then names, then data. Tests that use it
// check the stored result, where Record() gives the raw calls.
void FullBuild(kw2021tobblemasterAnimLibrary& lib) {
    lib.animEditChoice = "None";
    lib.LoadAnimNames();
    lib.LoadAnimData();
}

// The counts depend on each other: 6 + 23 + 201 + 544 + 28 + 992 + 14 = 1808. The three frame
// kinds, 544 + 28 + 992 = 1564, fill 23 layers times 68 timeline frames exactly, so turning a
// blank frame into a drawn one must change two counts here.
TEST(TobbleTweenedLibraryTest, CallCountsAndGraphics) {
    const animtest::RecordingBuilder rec = Record();
    EXPECT_EQ(rec.calls.size(), 1808u);
    EXPECT_EQ(rec.Count(Call::Anim), 6);
    EXPECT_EQ(rec.Count(Call::Layer), 23);
    EXPECT_EQ(rec.Count(Call::Graphic), 201);
    EXPECT_EQ(rec.Count(Call::Frame), 544);
    EXPECT_EQ(rec.Count(Call::Static), 28);
    EXPECT_EQ(rec.Count(Call::Blank), 992);
    EXPECT_EQ(rec.Count(Call::Tween), 14);
    const std::vector<std::string> g = rec.Graphics();
    ASSERT_GE(g.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(g.begin(), g.begin() + 3),
              (std::vector<std::string>{"tobble run foot 010000", "tobble run leg 010000",
                                        "tobble hand run 010000"}));
    // The 201 announcements repeat many names, so they are reduced to a set before the comparison.
    EXPECT_EQ(std::set<std::string>(g.begin(), g.end()), kSpriteNames);
    // Layers 3 and 4 both show this sprite on frames 1 to 6 and announce it before each of them,
    // which gives 2 x 6 = 12 although the sprite stays the same.
    EXPECT_EQ(std::count(g.begin(), g.end(), "tobble hand open0000"), 12);
    // The first drawn frame call of the build is layer 1 at timeline frame 34, announced.
    auto firstDrawn = std::find_if(rec.calls.begin(), rec.calls.end(), [](const Recorded& c) {
        // Blank frames are passed over, so the search stops at the first frame that shows a
        // sprite. Frame 34 is the third frame of the clip that starts at 32, the one clip in which
        // layer 1 shows anything.
        return c.kind == Call::Frame || c.kind == Call::Static;
    });
    ASSERT_NE(firstDrawn, rec.calls.end());
    EXPECT_EQ(firstDrawn->layer, 1);
    EXPECT_EQ(firstDrawn->fnum, 34);
    EXPECT_EQ((firstDrawn - 1)->kind, Call::Graphic);
    // Announcements of unchanged sprites too: every static frame of the no clip, and in the hopping run
    // the frames after the first of its first three passages and the keyed frame after each.
    struct Want {
        // The range from..to is inclusive and in timeline frames. The list holds the frames in it
        // that directly follow a graphic call.
        int layer, from, to;
        std::vector<int> frames;
    };
    // In the last row the sprite really changes at 49, 53, 58 and 62, and the other numbers are
    // repeats. Frames 52, 61 and 63 to 67 are left out because they go on with the sprite before
    // them and have no graphic call of their own.
    const Want wants[] = {{3, 1, 6, {1, 2, 3, 4, 5, 6}},
                          {4, 1, 6, {1, 2, 3, 4, 5, 6}},
                          {23, 49, 67, {49, 50, 51, 53, 54, 55, 56, 57, 58, 59, 60, 62}}};
    for (const Want& w : wants) {
        std::vector<int> announced;
        // A graphic call is placed by the call after it, which supplies the layer and the frame.
        // Stopping at i + 1 keeps that next call inside the list.
        for (size_t i = 0; i + 1 < rec.calls.size(); ++i) {
            const Recorded& next = rec.calls[i + 1];
            if (rec.calls[i].kind == Call::Graphic && next.layer == w.layer && next.fnum >= w.from &&
                next.fnum <= w.to)
                announced.push_back(next.fnum);
        }
        // Vectors are compared here, so order counts and a frame announced twice would fail as
        // well.
        EXPECT_EQ(announced, w.frames) << "layer " << w.layer;
    }
}

// What one clip must hold. first is its start on the shared timeline, and shown is the number of
// layers with at least one frame that is not blank. keyed + statics + blanks must equal 23 x
// frames, as in animTobbleNo: 60 + 12 + 66 = 138 = 23 x 6.
struct ClipCase {
    const char* name;
    int first, frames, keyed, statics, blanks, shown;
};
// Each first is the previous first plus the previous frame count: 0, 1, 7, 13, 32, 49, and 49 + 19
// gives the 68 timeline frames. Changing the length of a clip therefore moves the start of those
// after it.
const ClipCase kClips[] = {
    {"animTobbleStandFront", 0, 1, 12, 0, 11, 12},  {"animTobbleNo", 1, 6, 60, 12, 66, 12},
    {"animTobbleSidetake", 7, 6, 68, 4, 66, 12},    {"animTobbleSpin", 13, 19, 201, 0, 236, 18},
    {"animTobbleRunArms", 32, 17, 196, 0, 195, 22}, {"animTobbleRun", 49, 19, 7, 12, 418, 1},
};

// Keyed frames per layer and clip (B: blank throughout); the static frames are listed apart.
constexpr int B = 0;
// Rows are layers 1 to 23 and columns are the six clips in build order, so a column adds up to the
// keyed total in kClips; the first has twelve ones for its 12. B equals 0 and tests the same. A
// plain 0 marks layers 3 and 4 in the second clip, which do show something, but in static frames.
const int kKeyed[23][6] = {
    {B, B, B, B, 8, B},   {B, B, B, B, 13, B},  {B, 0, B, B, 15, B}, {B, 0, B, B, 11, B},
    {1, 6, 4, 14, 17, B}, {1, 6, 4, 19, 17, B}, {1, B, 6, 12, 8, B}, {1, B, 6, 18, 11, B},
    {1, 6, 6, 13, 5, B},  {1, 6, B, 6, 14, B},  {B, B, B, B, 2, B},  {B, B, B, 9, 11, B},
    {B, B, 6, 7, 12, B},  {1, 6, 6, 19, 17, B}, {1, 6, B, 15, 3, B}, {1, 6, 6, 13, 2, B},
    {1, 6, 6, 13, 4, B},  {1, 6, 6, 10, 6, B},  {B, B, B, 6, 6, B},  {B, B, 6, 1, 8, B},
    {B, B, B, 1, 4, B},   {B, B, B, 6, B, B},   {1, 6, 6, 19, 2, 7},
};
// The layer counts from 1 as in the builder calls, while the clip is an index from 0 into anims
// and kClips.
struct StaticCount {
    int layer, clip, count;
};
// Pairs not listed here must have no static frames. The counts add up to the 28 static calls: 6 +
// 6 + 2 + 2 + 12.
const StaticCount kStatics[] = {{3, 1, 6}, {4, 1, 6}, {5, 2, 2}, {6, 2, 2}, {23, 5, 12}};

// Checks the split between keyed and static frames for each pair of layer and clip. The totals per
// clip would not notice a frame that moved from one layer to another.
TEST(TobbleTweenedLibraryTest, DrawnFramesPerLayerAndClip) {
    kw2021tobblemasterAnimLibrary lib;
    FullBuild(lib);
    // Fatal, because the loops below index six clips directly.
    ASSERT_EQ(lib.anims.size(), 6u);
    for (int li = 0; li < 23; ++li)
        for (int ci = 0; ci < 6; ++ci) {
            int keyed = 0, statics = 0;
            for (const DataLayerFrame& f : lib.anims[ci].layers[li].frames)
                if (!f.isBlank) (f.isStatic ? statics : keyed)++;
            // Stays 0 unless the pair is listed in kStatics, so an unexpected static frame fails
            // too.
            int wantStatic = 0;
            for (const StaticCount& s : kStatics)
                if (s.layer == li + 1 && s.clip == ci) wantStatic = s.count;
            EXPECT_EQ(keyed, kKeyed[li][ci]) << lib.anims[ci].name << " layer " << li + 1;
            EXPECT_EQ(statics, wantStatic) << lib.anims[ci].name << " layer " << li + 1;
        }
}

// Goes through the stored library rather than the calls: clip starts and lengths, layer order, the
// values left in blank frames and where the tweens ended up.
TEST(TobbleTweenedLibraryTest, ClipsLayersAndFrames) {
    // Created before the build so that messages written while loading are counted.
    platform::LogCapture log;
    kw2021tobblemasterAnimLibrary lib;
    FullBuild(lib);
    // This library brings no names: the list is still empty after LoadAnimNames has run, and
    // loading must not log anything at Info or above because of it.
    EXPECT_TRUE(lib.animNames.empty());
    EXPECT_EQ(log.CountAtLeast(platform::LogLevel::Info), 0);
    ASSERT_EQ(lib.anims.size(), 6u);
    // Equal to the number of graphic calls, not to the number of different sprites, so repeated
    // announcements are kept in the list.
    EXPECT_EQ(lib.graphics.size(), 201u);
    // Counts pairs of clip and layer, so one layer with tweens in two clips would count twice.
    int layersWithTweens = 0;
    for (size_t ci = 0; ci < 6; ++ci) {
        const ClipCase& want = kClips[ci];
        const DataAnim& a = lib.anims[ci];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(a.name, want.name);
        EXPECT_EQ(a.startFrameIndex, want.first);
        EXPECT_EQ(a.getFrameCount(), want.frames);
        ASSERT_EQ(a.layers.size(), 23u);
        int keyed = 0, statics = 0, blanks = 0, shown = 0;
        for (size_t li = 0; li < 23; ++li) {
            const DataLayer& l = a.layers[li];
            EXPECT_EQ(l.displayOrder, static_cast<int>(li) + 1);
            // Fatal, because the loop below reads frames by index up to this length.
            ASSERT_EQ(static_cast<int>(l.frames.size()), want.frames);
            layersWithTweens += !l.tweens.empty();
            bool any = false;
            for (int f = 0; f < want.frames; ++f) {
                const DataLayerFrame& fr = l.frames[f];
                // Frame numbers are local to the clip. Timeline frame 49 is stored as frame 0 of
                // the last clip, whose startFrameIndex is 49.
                EXPECT_EQ(fr.frameNumber, f);
                // A blank frame must keep neutral values: no sprite, x at 0, scale 1 and no
                // rotation. It must not be marked static either, so the three counters never
                // overlap.
                if (fr.isBlank) {
                    ++blanks;
                    EXPECT_TRUE(fr.graphic.empty());
                    EXPECT_EQ(fr.x, 0.0f);
                    EXPECT_EQ(fr.scaleX, 1.0f);
                    EXPECT_EQ(fr.rotation, 0.0f);
                    EXPECT_FALSE(fr.isStatic);
                } else {
                    any = true;
                    (fr.isStatic ? statics : keyed)++;
                    EXPECT_FALSE(fr.graphic.empty());
                }
            }
            // Adds one for the layer however many of its frames are drawn.
            shown += any;
        }
        EXPECT_EQ(keyed, want.keyed);
        EXPECT_EQ(statics, want.statics);
        EXPECT_EQ(blanks, want.blanks);
        EXPECT_EQ(shown, want.shown);
    }
    // The five are layers 3 and 4 of the second clip, 5 and 6 of the third and 23 of the last.
    // Their tweens, 3 + 3 + 1 + 1 + 6, make up the 14 tween calls.
    EXPECT_EQ(layersWithTweens, 5);
    EXPECT_EQ(lib.anims[1].layers[2].tweens.size(), 3u);
    EXPECT_EQ(lib.anims[1].layers[3].tweens.size(), 3u);
    EXPECT_EQ(lib.anims[2].layers[4].tweens.size(), 1u);
    EXPECT_EQ(lib.anims[2].layers[5].tweens.size(), 1u);
    EXPECT_EQ(lib.anims[5].layers[22].tweens.size(), 6u);

    // Tween 4 and the static frame it starts from, as stored.
    const DataLayerTween& t4 = lib.anims[1].layers[3].tweens[0];
    // Rotations change sign between call and storage. The call passes -12.498352 for this tween
    // and 9.237 for its static frame; the library holds 12.498352 and -9.237. The duration is
    // three frames at 30 a second, 3 / 30 = 0.1.
    EXPECT_FLOAT_EQ(t4.rotationStart, 0);
    EXPECT_FLOAT_EQ(t4.rotation, 12.498352f);
    EXPECT_FLOAT_EQ(t4.duration, 0.1f);
    EXPECT_FLOAT_EQ(t4.offset, 0);
    EXPECT_FALSE(t4.forceSetStart);
    const DataLayerFrame& s = lib.anims[1].layers[3].frames[0];
    EXPECT_FLOAT_EQ(s.rotation, -9.237f);
    EXPECT_TRUE(s.isStatic);
    EXPECT_FALSE(s.isBlank);
    EXPECT_EQ(s.graphic, "tobble hand open0000");
}

// One expected tween call. fnum is the timeline frame where the span starts and spanFirst the same
// frame counted within its clip: 63 in the last clip, which starts at 49, gives 14. xs to sys
// describe the start pose, x to rot the end pose, with rotation as passed to the builder.
struct TweenCase {
    int layer, fnum, spanFirst, spanLength;
    float xs, ys, sxs, sys, x, y, sx, sy, rot;
};
// The order is that of the tween calls, since the test pairs them by position. On layer 3 the
// tweens pass an x scale of -1 while the static frames of that layer pass 1, so tween and frame
// can be compared by position but not by x scale.
const TweenCase kTweens[] = {
    {3, 1, 0, 3, -4.0585f, -1.587f, -1, 1, -3.8635f, -1.724f, -1, 1, 13.795731f},
    {3, 4, 3, 2, -3.8635f, -1.724f, -1, 1, -3.99f, -1.621f, -1, 1, -2.8651886f},
    {3, 6, 5, 1, -3.99f, -1.621f, -1, 1, -3.99f, -1.621f, -1, 1, -2.8651886f},
    {4, 1, 0, 3, -5.887f, -1.5845f, 1, 1, -6.0645f, -1.727f, 1, 1, -12.498352f},
    {4, 4, 3, 2, -6.0645f, -1.727f, 1, 1, -5.953f, -1.623f, 1, 1, 1.9907684f},
    {4, 6, 5, 1, -5.953f, -1.623f, 1, 1, -5.953f, -1.623f, 1, 1, 1.9907684f},
    {5, 10, 3, 2, -4.153f, -1.2505f, -1.168f, 1.168f, -4.1875f, -1.177f, -1.168f, 1.168f, -10.228973f},
    {6, 10, 3, 2, -4.061f, -0.0315f, -1.168f, 1.168f, -4.241f, 0.0455f, -1.168f, 1.168f, -5.22406f},
    {23, 49, 0, 2, -6.0805f, 0.011f, 1, 1, -6.0805f, -0.209f, 1, 0.94f, 0},
    {23, 53, 4, 2, -6.3595f, 0.9005f, 1, 1, -6.3595f, 1.2005f, 1, 1, 0},
    {23, 55, 6, 2, -6.3595f, 1.2005f, 1, 1, -6.3595f, 0.9205f, 1, 1, 0},
    {23, 58, 9, 2, -6.4795f, 0.067f, 1, 1, -6.4795f, -0.1935f, 1, 0.92f, 0},
    {23, 63, 14, 2, -6.3595f, 0.9005f, 1, 1, -6.3595f, 1.2005f, 1, 1, 0},
    {23, 65, 16, 2, -6.3595f, 1.2005f, 1, 1, -6.3595f, 0.9205f, 1, 1, 0},
};

// Checks three relations: each tween directly follows the static frame it starts from, its span
// consists of static frames, and its end pose meets the frame that comes next.
TEST(TobbleTweenedLibraryTest, TweensAndTheirSpans) {
    const animtest::RecordingBuilder rec = Record();
    std::vector<const Recorded*> tweens;
    // Pairs of layer and timeline frame already claimed by a tween, used to find overlapping spans
    // and to count the frames covered.
    std::set<std::pair<int, int>> covered;
    for (size_t i = 0; i < rec.calls.size(); ++i) {
        if (rec.calls[i].kind != Call::Tween) continue;
        tweens.push_back(&rec.calls[i]);
        // Right after the static frame of its first frame, same clip, layer and timeline frame.
        ASSERT_GT(i, 0u);
        const Recorded& before = rec.calls[i - 1];
        EXPECT_EQ(before.kind, Call::Static);
        EXPECT_EQ(before.fnum, rec.calls[i].fnum);
        EXPECT_EQ(before.layer, rec.calls[i].layer);
        EXPECT_EQ(before.anim, rec.calls[i].anim);
    }
    // Fatal, because tweens and kTweens are read side by side by index below.
    ASSERT_EQ(tweens.size(), 14u);
    for (size_t n = 0; n < 14; ++n) {
        const TweenCase& w = kTweens[n];
        const Recorded& t = *tweens[n];
        SCOPED_TRACE("tween " + std::to_string(n + 1));
        EXPECT_EQ(t.layer, w.layer);
        EXPECT_EQ(t.fnum, w.fnum);
        // The values in calling order. The fifth, the start rotation, is 0 in all fourteen, even
        // on layer 4 where the static frame itself is turned by 9.237.
        const float v[] = {w.xs, w.ys, w.sxs, w.sys, 0, w.x, w.y, w.sx, w.sy, w.rot};
        for (int k = 0; k < 10; ++k) EXPECT_FLOAT_EQ(t.v[k], v[k]) << k;
        // Times are in seconds at 30 frames a second, and the offset counts from the start of the
        // clip. The span at 63 has length 2 and starts at frame 14 of its clip: duration 2 / 30,
        // offset 14 / 30.
        EXPECT_NEAR(t.duration, w.spanLength / 30.0f, 1e-6f);
        EXPECT_NEAR(t.offset, w.spanFirst / 30.0f, 1e-6f);
        // Every frame of the span is a static frame; the start is the first static frame's position;
        // the end is the position of the frame after the span (keyed, or the next span's first).
        for (int f = w.fnum; f < w.fnum + w.spanLength; ++f) {
            const Recorded* s = rec.FrameAt(w.layer, f);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->kind, Call::Static) << f;
            // insert reports false for a pair that is already present, which means two spans share
            // a frame on the same layer.
            EXPECT_TRUE(covered.insert({w.layer, f}).second) << "spans overlap at " << f;
        }
        // Needs no null check: each span has at least one frame, and the loop above has already
        // found this one.
        const Recorded* first = rec.FrameAt(w.layer, w.fnum);
        EXPECT_FLOAT_EQ(first->v[0], w.xs);
        EXPECT_FLOAT_EQ(first->v[1], w.ys);
        const Recorded* after = rec.FrameAt(w.layer, w.fnum + w.spanLength);
        // True for the third and sixth tweens. They cover the last frame of their clip, so
        // timeline frame 7 after them belongs to the next clip and cannot serve as their end. They
        // have to end where they start.
        const bool holdsAtTheEnd = w.layer <= 4 && w.spanFirst == 5;
        if (holdsAtTheEnd) {
            EXPECT_FLOAT_EQ(w.x, w.xs);
            EXPECT_FLOAT_EQ(w.y, w.ys);
        } else {
            ASSERT_NE(after, nullptr);
            // A blank call is also returned by the lookup, so being found is not enough; the frame
            // must show a sprite for its position to mean anything.
            EXPECT_NE(after->kind, Call::Blank);
            EXPECT_FLOAT_EQ(after->v[0], w.x);
            EXPECT_FLOAT_EQ(after->v[1], w.y);
            if (w.sy != w.sys) {  // the squashed end poses are those of the keyed frames after them
                EXPECT_EQ(after->kind, Call::Frame);
                // Applies to the tweens at 49 and 58, which end with y scales of 0.94 and 0.92 at
                // frames 51 and 60.
                EXPECT_FLOAT_EQ(after->v[3], w.sy);
            }
        }
    }
    // Equal to the number of static calls, and the pairs are distinct, so no static frame lies
    // outside a tween.
    EXPECT_EQ(covered.size(), 28u);
}

// One drawn frame as the builder receives it: layer from 1, timeline frame, kind, then the five
// values in the order in which the recorder keeps them.
struct Row {
    int layer, fnum;
    Call kind;
    const char* sprite;
    float x, y, scaleX, scaleY, rotation;
};
constexpr Call K = Call::Frame;
constexpr Call S = Call::Static;
const Row kRows[] = {
    // the rest pose
    {5, 0, K, "tobble face smile closed0000", -5.6005f, -1.148f, 1, 1, 0},
    {6, 0, K, "headfgront copy0000", -6.138f, 0.2045f, 1.284f, 1.284f, 0},
    {7, 0, K, "tobble hand 010000", -5.2195f, -2.6595f, -1, 1, 0},
    {8, 0, K, "tobble hand 010000", -4.6735f, -2.6595f, 1, 1, 0},
    {9, 0, K, "tobble arm010000", -5.249f, -1.9155f, -1, 1, 0},
    {10, 0, K, "tobble arm010000", -4.663f, -1.9155f, 1, 1, 0},
    {14, 0, K, "tobble body 10000", -5.2855f, -1.9425f, 1.284f, 1.284f, 0},
    {15, 0, K, "tobble leg 010000", -5.349f, -2.6525f, 1, 1, 0},
    {16, 0, K, "tobble foot 010000", -5.605f, -3.1235f, 1, 1, 0},
    {17, 0, K, "tobble leg 010000", -4.555f, -2.6525f, -1, 1, 0},
    {18, 0, K, "tobble foot 010000", -4.286f, -3.1235f, -1, 1, 0},
    {23, 0, K, "tobble tail 010000", -5.157f, -1.019f, 1, 1, 0},
    // the hopping run in full
    {23, 49, S, "tobble run jump010000", -6.0805f, 0.011f, 1, 1, 0},
    {23, 50, S, "tobble run jump010000", -6.0805f, 0.011f, 1, 1, 0},
    {23, 51, K, "tobble run jump010000", -6.0805f, -0.209f, 1, 0.94f, 0},
    {23, 52, K, "tobble run jump010000", -6.0805f, 0.011f, 1, 1, 0},
    {23, 53, S, "tobble run jump 020000", -6.3595f, 0.9005f, 1, 1, 0},
    {23, 54, S, "tobble run jump 020000", -6.3595f, 0.9005f, 1, 1, 0},
    {23, 55, S, "tobble run jump 020000", -6.3595f, 1.2005f, 1, 1, 0},
    {23, 56, S, "tobble run jump 020000", -6.3595f, 1.2005f, 1, 1, 0},
    {23, 57, K, "tobble run jump 020000", -6.3595f, 0.9205f, 1, 1, 0},
    {23, 58, S, "tobble run jump 030000", -6.4795f, 0.067f, 1, 1, 0},
    {23, 59, S, "tobble run jump 030000", -6.4795f, 0.067f, 1, 1, 0},
    {23, 60, K, "tobble run jump 030000", -6.4795f, -0.1935f, 1, 0.92f, 0},
    {23, 61, K, "tobble run jump 030000", -6.4795f, 0.067f, 1, 1, 0},
    {23, 62, K, "tobble run jump 020000", -6.3595f, 0.9005f, 1, 1, 0},
    {23, 63, S, "tobble run jump 020000", -6.3595f, 0.9005f, 1, 1, 0},
    {23, 64, S, "tobble run jump 020000", -6.3595f, 0.9005f, 1, 1, 0},
    {23, 65, S, "tobble run jump 020000", -6.3595f, 1.2005f, 1, 1, 0},
    {23, 66, S, "tobble run jump 020000", -6.3595f, 1.2005f, 1, 1, 0},
    {23, 67, K, "tobble run jump 020000", -6.3595f, 0.9205f, 1, 1, 0},
    // the other static frames
    {3, 1, S, "tobble hand open0000", -4.0585f, -1.587f, 1, 1, 0},
    {3, 2, S, "tobble hand open0000", -4.0585f, -1.587f, 1, 1, 0},
    {3, 3, S, "tobble hand open0000", -3.9935f, -1.6325f, 1, 1, 0},
    {3, 4, S, "tobble hand open0000", -3.8635f, -1.724f, 1, 1, 0},
    {3, 5, S, "tobble hand open0000", -3.8635f, -1.724f, 1, 1, 0},
    {3, 6, S, "tobble hand open0000", -3.99f, -1.621f, 1, 1, 0},
    {4, 1, S, "tobble hand open0000", -5.887f, -1.5845f, 1, 1, 9.237f},
    {4, 2, S, "tobble hand open0000", -5.887f, -1.5845f, 1, 1, 9.237f},
    {4, 3, S, "tobble hand open0000", -5.946f, -1.632f, 1, 1, 1.992f},
    {4, 4, S, "tobble hand open0000", -6.0645f, -1.727f, 1, 1, -12.498f},
    {4, 5, S, "tobble hand open0000", -6.0645f, -1.727f, 1, 1, -12.498f},
    {4, 6, S, "tobble hand open0000", -5.953f, -1.623f, 1, 1, 1.991f},
    {5, 10, S, "face3-4front0000", -4.153f, -1.2505f, 1.168f, 1.168f, 0},
    {5, 11, S, "face3-4front0000", -4.153f, -1.2505f, 1.168f, 1.168f, 0},
    {6, 10, S, "head3-4front0000", -4.061f, -0.0315f, 1.168f, 1.168f, 0},
    {6, 11, S, "head3-4front0000", -4.061f, -0.0315f, 1.168f, 1.168f, 0},
};

// Looks up each row among the recorded calls, then goes over the drawn frames as a whole for what
// the rows do not list.
TEST(TobbleTweenedLibraryTest, GivenRowsAsPassed) {
    const animtest::RecordingBuilder rec = Record();
    for (const Row& r : kRows) {
        SCOPED_TRACE(std::to_string(r.layer) + "/" + std::to_string(r.fnum));
        const Recorded* c = rec.FrameAt(r.layer, r.fnum);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->kind, r.kind);
        EXPECT_EQ(c->name, r.sprite);
        const float v[] = {r.x, r.y, r.scaleX, r.scaleY, r.rotation};
        for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(c->v[k], v[k]) << k;
    }
    // The hopping run shows nothing else; the keyed frames stay inside the stated ranges.
    for (const Recorded& c : rec.calls) {
        // Blank calls are left out, as the limits concern frames that show a sprite.
        if (c.kind == Call::Frame || c.kind == Call::Static) {
            // Timeline frames from 49 on belong to the last clip, where layer 23 is the one layer
            // in use.
            if (c.fnum >= 49) {
                EXPECT_EQ(c.layer, 23);
            }
            // Inclusive limits for x, y and rotation as passed. Data that takes a sprite further
            // out needs new limits here.
            EXPECT_GE(c.v[0], -6.8405f);
            EXPECT_LE(c.v[0], -3.335f);
            EXPECT_GE(c.v[1], -3.2355f);
            EXPECT_LE(c.v[1], 2.383f);
            EXPECT_GE(c.v[4], -157.229f);
            EXPECT_LE(c.v[4], 179.824f);
        }
    }
}

// Naming a single clip as the edit choice must not narrow the build: all six clips are still made,
// with their usual lengths and order.
TEST(TobbleTweenedLibraryTest, BuildsEveryClipWhateverTheEditChoiceWithoutNames) {
    platform::LogCapture log;
    kw2021tobblemasterAnimLibrary lib;
    lib.animEditChoice = "animTobbleRun";
    lib.LoadAnimNames();
    lib.LoadAnimData();
    EXPECT_EQ(lib.anims.size(), 6u);
    // Read before the lookups below, so it covers loading but not what a failed lookup might log.
    EXPECT_EQ(log.CountAtLeast(platform::LogLevel::Info), 0);
    EXPECT_EQ(lib.anims[5].getFrameCount(), 19);
    EXPECT_EQ(lib.anims[0].getFrameCount(), 1);
    // Lookup ignores case but returns the clip under its own spelling.
    ASSERT_NE(lib.GetAnim("ANIMTOBBLENO"), nullptr);
    EXPECT_EQ(lib.GetAnim("ANIMTOBBLENO")->name, "animTobbleNo");
    // Shortened names find nothing: "animNo" is not accepted for "animTobbleNo", so callers need
    // the whole name.
    for (const char* asked : {"animNo", "animSideTake", "animRun"}) EXPECT_EQ(lib.GetAnim(asked), nullptr);
}

}  // namespace
