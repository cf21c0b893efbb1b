// The table expander's explicit tweens, extra sprite announcements and the art overlay beside the
// library's own poses, on a small table that shows each.
#include <gtest/gtest.h>

#include "animdata/RecordingBuilder.h"
#include "characters/AnimLibrary.h"
#include "characters/AnimTable.h"

using animtable::Show;
using animtest::Call;

namespace {

constexpr animtable::Clip kClips[] = {{"a", 0}, {"b", 3}};
constexpr animtable::Layer kLayers[] = {{1, "one"}, {2, "two"}};
constexpr animtable::Run kRuns[] = {
    {1, 1, Show::Key, "p0000"}, {1, 2, Show::Key, "p0000"}, {1, 2, Show::Static, "p0000"},
    {1, 1, Show::Key, "q0000"}, {2, 6, Show::Key, "r0000"},
};
// Layer 1 at 3 and 4 are the static frames; their poses differ from the tween's on purpose.
constexpr animtable::Pose kPoses[] = {
    {1, 0, 1, 1}, {1, 3, 2, 2, 1, 1, 9}, {1, 4, 3, 3, 1, 1, 8}, {1, 5, 4, 4}, {2, 2, 7, 7},
};
constexpr animtable::Pose kOverlay[] = {{1, 0, -5, -5}, {1, 1, 0.5f, 0.5f}, {2, 0, 6, 6}, {2, 2, -1, -1}};
constexpr animtable::Tween kTweens[] = {{1, 3, 2, 2, -1, 1, 0, 4, 4, -1, 1, 12, 2 / 30.0f, 0}};
constexpr animtable::Mark kMarks[] = {{1, 2}, {2, 4}};

animtable::Table Fixture() {
    animtable::Table t{kClips, kLayers, 6, kRuns, kPoses};
    t.overlay = kOverlay;
    t.tweens = kTweens;
    t.extraGraphics = kMarks;
    return t;
}

TEST(AnimTableExpandTest, GivenTweensMarksAndOverlay) {
    animtest::RecordingBuilder rec;
    animtable::Expand(rec, Fixture());

    // A given tween is issued as it stands, right after its run's first static frame, and the static
    // frames keep their own poses.
    const animtest::Recorded* s3 = rec.FrameAt(1, 3);
    ASSERT_NE(s3, nullptr);
    EXPECT_EQ(s3->kind, Call::Static);
    EXPECT_FLOAT_EQ(s3->v[0], 2);
    EXPECT_FLOAT_EQ(s3->v[4], 9);
    const animtest::Recorded* s4 = rec.FrameAt(1, 4);
    EXPECT_FLOAT_EQ(s4->v[0], 3);
    EXPECT_FLOAT_EQ(s4->v[4], 8);
    ASSERT_EQ(rec.Count(Call::Tween), 1);
    const animtest::Recorded* tween = s3 + 1;
    ASSERT_EQ(tween->kind, Call::Tween);
    EXPECT_EQ(tween->fnum, 3);
    EXPECT_EQ(tween->anim, "b");
    EXPECT_FLOAT_EQ(tween->v[2], -1);
    EXPECT_FLOAT_EQ(tween->v[9], 12);
    EXPECT_FLOAT_EQ(tween->duration, 2 / 30.0f);

    // The library's own pose wins over the overlay at the same frame; elsewhere the overlay holds.
    EXPECT_FLOAT_EQ(rec.FrameAt(1, 0)->v[0], 1);
    EXPECT_FLOAT_EQ(rec.FrameAt(1, 1)->v[0], 0.5f);
    EXPECT_FLOAT_EQ(rec.FrameAt(1, 2)->v[0], 0.5f);
    EXPECT_FLOAT_EQ(rec.FrameAt(2, 1)->v[0], 6);
    EXPECT_FLOAT_EQ(rec.FrameAt(2, 2)->v[0], 7);
    EXPECT_FLOAT_EQ(rec.FrameAt(2, 5)->v[0], 7);

    // Announcements: on change (p at 0, q at 5, r at 0) and the two marked frames.
    EXPECT_EQ(rec.Graphics(), (std::vector<std::string>{"p0000", "p0000", "q0000", "r0000", "r0000"}));
    int before = 0;
    for (size_t i = 0; i + 1 < rec.calls.size(); ++i)
        if (rec.calls[i].kind == Call::Graphic) {
            EXPECT_NE(rec.calls[i + 1].kind, Call::Blank);
            ++before;
        }
    EXPECT_EQ(before, 5);
}

TEST(AnimTableExpandTest, TheLibraryGetsTheSameCallsAsTheRecorder) {
    animtest::RecordingBuilder rec;
    const animtable::Table t = Fixture();
    animtable::Expand(rec, t);
    AnimLibrary lib;
    animtable::Expand(lib, t);
    ASSERT_EQ(lib.anims.size(), 2u);
    EXPECT_EQ(lib.anims[1].layers[0].tweens.size(), 1u);
    EXPECT_FLOAT_EQ(lib.anims[1].layers[0].tweens[0].rotation, -12);
    EXPECT_FLOAT_EQ(lib.anims[1].layers[0].frames[0].rotation, -9);
    EXPECT_TRUE(lib.anims[1].layers[0].frames[0].isStatic);
    EXPECT_EQ(lib.graphics.size(), rec.Graphics().size());
}

}  // namespace
