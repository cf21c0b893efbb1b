// The builder's rules and clip lookup of the animation library.
#include <gtest/gtest.h>

#include "characters/AnimLibrary.h"
#include "platform/log/Log.h"

namespace {

// Builds small animation libraries through the same calls that clip data uses and checks what is
// stored, what is dropped and what is logged. The calls depend on order: clips come first, then
// layers, which are copied into the clips that exist by then, then frames and tweens, which find
// their place by clip name and display order. SetUp does the first two steps, leaving each test to
// add frames. The log is captured from before SetUp, so a check for no warnings covers the setup
// too.
class AnimLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        lib.animEditChoice = "None";
        lib.AddAnim("look_around", 0);
        lib.AddAnim("disappointed", 46);
        lib.AddLayer(1, "face", false, false, "");
        lib.AddLayer(2, "outline", true, true, "hat");
    }
    AnimLibrary lib;
    platform::LogCapture log;
};

TEST_F(AnimLibraryTest, EveryClipGetsItsOwnCopyOfEachLayer) {
    ASSERT_EQ(lib.anims.size(), 2u);
    for (const DataAnim& anim : lib.anims) {
        ASSERT_EQ(anim.layers.size(), 2u);
        EXPECT_EQ(anim.layers[0].displayOrder, 1);
        EXPECT_EQ(anim.layers[1].name, "outline");
        EXPECT_EQ(anim.layers[1].clothingLayerName, "hat");
    }
    // A frame added to one clip must leave the other's layer empty, which would fail if the clips
    // shared their layers.
    lib.AddFrame(0, "look_around", 1, "a0000", 0, 0, 1, 1, 0);
    EXPECT_EQ(lib.anims[0].layers[0].frames.size(), 1u);
    EXPECT_TRUE(lib.anims[1].layers[0].frames.empty());
}

TEST_F(AnimLibraryTest, FramesBecomeClipRelativeAndClipNamesMatchExactly) {
    // Frame numbers come in counted across the whole library and are stored less the clip's start:
    // 46 - 46 = 0.
    lib.AddFrame(46, "disappointed", 1, "sad0000", 0.5f, -1, 2, 3, 0);
    // While building, a clip name that differs only in case matches nothing, unlike in GetAnim.
    // This frame and the next are dropped without a warning.
    lib.AddFrame(47, "Disappointed", 1, "sad0000", 0, 0, 1, 1, 0);
    lib.AddFrame(46, "disappointed", 9, "sad0000", 0, 0, 1, 1, 0);  // no such display order
    const DataLayer& layer = lib.anims[1].layers[0];
    ASSERT_EQ(layer.frames.size(), 1u);
    EXPECT_EQ(layer.frames[0].frameNumber, 0);
    EXPECT_EQ(layer.frames[0].graphic, "sad0000");
    EXPECT_FLOAT_EQ(layer.frames[0].scaleY, 3);
    EXPECT_EQ(lib.anims[1].getFrameCount(), 1);
    EXPECT_EQ(log.CountAtLeast(platform::LogLevel::Warning), 0);
}

TEST_F(AnimLibraryTest, RotationsAreStoredNegated) {
    lib.AddFrame(0, "look_around", 1, "a0000", 0, 0, 1, 1, 30);
    lib.AddStaticFrame(1, "look_around", 1, "a0000", 0, 0, 1, 1, -12);
    // The start pose comes first (position 1, 2, scale 3, 4, rotation 10), then the end pose (5,
    // 6, 7, 8, -20), then duration and offset. Both rotations change sign, to -10 and 20.
    lib.AddTween(0, "look_around", 1, 1, 2, 3, 4, 10, 5, 6, 7, 8, -20, 0.2f, 0.1f);
    const DataLayer& layer = lib.anims[0].layers[0];
    EXPECT_FLOAT_EQ(layer.frames[0].rotation, -30);
    EXPECT_FLOAT_EQ(layer.frames[1].rotation, 12);
    EXPECT_TRUE(layer.frames[1].isStatic);
    ASSERT_EQ(layer.tweens.size(), 1u);
    const DataLayerTween& t = layer.tweens[0];
    EXPECT_FLOAT_EQ(t.rotationStart, -10);
    EXPECT_FLOAT_EQ(t.rotation, 20);
    EXPECT_FLOAT_EQ(t.xStart, 1);
    EXPECT_FLOAT_EQ(t.scaleY, 8);
    EXPECT_FLOAT_EQ(t.duration, 0.2f);
    EXPECT_FLOAT_EQ(t.offset, 0.1f);
    EXPECT_FALSE(t.forceSetStart);
}

TEST_F(AnimLibraryTest, FramesCopyTheLayersClothingSlotAndBlankFramesKeepDefaults) {
    lib.AddBlankFrame(0, "look_around", 2);
    const DataLayerFrame& f = lib.anims[0].layers[1].frames.at(0);
    EXPECT_TRUE(f.isBlank);
    EXPECT_TRUE(f.graphic.empty());
    EXPECT_FLOAT_EQ(f.scaleX, 1);
    EXPECT_FLOAT_EQ(f.rotation, 0);
    EXPECT_TRUE(f.clothingLayer);
    EXPECT_TRUE(f.outline);
    // The frame's layerName holds the clothing slot, "hat", and not the name of its layer,
    // "outline".
    EXPECT_EQ(f.layerName, "hat");
}

TEST_F(AnimLibraryTest, AFramePastTheEndIsDroppedWithAnError) {
    lib.AddFrame(0, "look_around", 1, "a0000", 0, 0, 1, 1, 0);
    // A layer's frames must arrive without gaps, so that a frame's number is also its index. With
    // only frame 0 present the next has to be 1, so 2 is refused.
    lib.AddFrame(2, "look_around", 1, "a0000", 0, 0, 1, 1, 0);
    EXPECT_EQ(lib.anims[0].layers[0].frames.size(), 1u);
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Error, "!!! blank frame insert failed!!! 2 to layer which has "));
}

TEST_F(AnimLibraryTest, LookupIgnoresCaseAndTheFirstMatchWins) {
    // Adding a clip does not merge names that differ in case; both stay in the library, and the
    // start index 49 tells which one the lookup returned.
    lib.AddAnim("animStand", 49);
    lib.AddAnim("AnimStand", 50);
    DataAnim* found = lib.GetAnim("ANIMSTAND");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->startFrameIndex, 49);
    EXPECT_EQ(lib.GetAnim("run"), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "ANIM NOT FOUND run"));
}

TEST(DataLayerTest, GetFrameCoversEmptyPastTheEndAndRepairsNegativeNumbers) {
    platform::LogCapture log;
    DataLayer empty(1, "x", false, false, "");
    // An empty layer still answers with a blank frame numbered 0, whatever index is asked for, so
    // callers need no check of their own.
    EXPECT_TRUE(empty.GetFrame(3).isBlank);
    EXPECT_EQ(empty.GetFrame(3).frameNumber, 0);

    DataLayer layer(1, "x", false, false, "");
    for (int i = 0; i < 3; ++i) {
        DataLayerFrame f(i);
        f.graphic = "g" + std::to_string(i);
        layer.AddFrame(f);
    }
    EXPECT_EQ(layer.GetFrame(1).graphic, "g1");
    // Past the end the answer is the first frame, not the last.
    EXPECT_EQ(layer.GetFrame(7).graphic, "g0");
    // A negative number is replaced by the frame's index in the layer, here 2, and the repair is
    // logged.
    layer.frames[2].frameNumber = -4;
    EXPECT_EQ(layer.GetFrame(2).frameNumber, 2);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Bad frame number found -4 using order in array"));
}

TEST(AnimLibraryEditModeTest, RebuildsOnlyTheChosenClipInPlace) {
    platform::LogCapture log;
    AnimLibrary lib;
    lib.animEditChoice = "None";
    // The same calls run twice, as when a library is loaded again. The first run builds
    // everything; the second, with a clip chosen, may touch only that clip.
    auto build = [&lib] {
        for (auto [name, start] : {std::pair{"look_around", 0}, std::pair{"placed", 2}})
            lib.AddAnim(name, start);
        lib.AddLayer(1, "face", false, false, "");
        lib.AddFrame(0, "look_around", 1, "a0000", 0, 0, 1, 1, 0);
        lib.AddStaticFrame(1, "look_around", 1, "b0000", 0, 0, 1, 1, 0);
        lib.AddFrame(2, "placed", 1, "c0000", 0, 0, 1, 1, 0);
    };
    build();
    // A mark that the build calls never write: a second build of this clip would put "c0000" back.
    lib.anims[1].layers[0].frames[0].graphic = "kept";
    lib.animNames = {"None", "look_around", "placed"};
    lib.animEditChoice = "look_around";
    build();
    ASSERT_EQ(lib.anims.size(), 2u);
    // One layer and two frames, not two and four, show that the chosen clip was emptied before it
    // was filled again.
    EXPECT_EQ(lib.anims[0].layers.size(), 1u);
    EXPECT_EQ(lib.anims[0].layers[0].frames.size(), 2u);
    EXPECT_EQ(lib.anims[1].layers[0].frames[0].graphic, "kept");
    EXPECT_TRUE(log.Contains("add layer"));

    // Names filled while the choice is still empty: edit mode for a clip with no name, so nothing is added.
    AnimLibrary fresh;
    fresh.animNames = {"None", "look_around"};
    fresh.AddAnim("look_around", 0);
    EXPECT_TRUE(fresh.anims.empty());
}

}  // namespace
