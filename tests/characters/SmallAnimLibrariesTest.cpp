// The five small generated libraries: builder-call counts, the library invariants and telling frames.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "characters/SmallAnimLibraries.h"
#include "platform/log/Log.h"

namespace {

// Builds the five libraries and checks the data they hold in memory, without playing a clip. The
// first test runs one loop over a table: each row makes a library, loads it, tallies it with
// CountOf and then walks clips, layers, frames and tweens for rules that hold in all five. The
// other tests load single libraries and look at chosen clips, or gather the sprites each layer
// shows. Every test builds its own libraries, so none depends on another having run.
struct Counts {
    int anims = 0, layers = 0, frames = 0, statics = 0, blanks = 0, tweens = 0, graphics = 0, distinct = 0;
};

Counts CountOf(AnimLibrary& lib) {
    Counts c;
    c.anims = static_cast<int>(lib.anims.size());
    // Taken from the first clip alone; an empty library gives 0 instead of reading past the end.
    c.layers = lib.anims.empty() ? 0 : static_cast<int>(lib.anims[0].layers.size());
    for (const DataAnim& a : lib.anims)
        for (const DataLayer& l : a.layers) {
            c.tweens += static_cast<int>(l.tweens.size());
            // Each frame lands in exactly one bucket and blank wins over static, so the three add
            // up to all frames. clothing_demo: 288 + 0 + 54 = 342, which is 18 frames on each of
            // its 19 layers.
            for (const DataLayerFrame& f : l.frames)
                (f.isBlank ? c.blanks : f.isStatic ? c.statics : c.frames)++;
        }
    std::set<std::string> names;
    // The set drops repeated names, so graphics counts registrations and distinct counts names:
    // number_block registers 11 graphics under 8 names.
    for (const DataAnimGraphic& g : lib.graphics) names.insert(g.name);
    c.graphics = static_cast<int>(lib.graphics.size());
    c.distinct = static_cast<int>(names.size());
    return c;
}

struct Case {
    const char* name;
    // A plain function pointer lets one table hold five unrelated types. The result is owned and
    // deleted through the base pointer, which relies on AnimLibrary having a virtual destructor.
    std::unique_ptr<AnimLibrary> (*make)();
    Counts expected;
};

template <class T>
std::unique_ptr<AnimLibrary> Make() {
    return std::make_unique<T>();
}

// The inner braces fill Counts by position: anims, layers, frames, statics, blanks, tweens,
// graphics, distinct. Reordering the fields of Counts would silently shift these numbers.
const Case kCases[] = {
    {"number_block", Make<kw2021_number_block_animationAnimLibrary>, {4, 3, 147, 0, 0, 0, 11, 8}},
    {"shapeface", Make<kw2021_shapeface_animationAnimLibrary>, {4, 1, 49, 0, 0, 0, 9, 6}},
    {"KVRT_tobble", Make<KVRT_tobbleAnimLibrary>, {15, 9, 476, 145, 234, 50, 118, 34}},
    {"clothes2", Make<kw2021_clothes2AnimLibrary>, {1, 21, 20, 0, 1, 0, 20, 17}},
    {"clothing_demo", Make<kw2021_tobble_clothing_demoAnimLibrary>, {1, 19, 288, 0, 54, 0, 37, 30}},
};

TEST(SmallAnimLibrariesTest, BuilderCallCountsAndInvariants) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Opened before the library is made, so warnings from its constructor are counted along
        // with those from loading.
        platform::LogCapture log;
        auto lib = c.make();
        lib->animEditChoice = "None";
        lib->LoadAnimNames();
        lib->LoadAnimData();
        const Counts got = CountOf(*lib);
        EXPECT_EQ(got.anims, c.expected.anims);
        EXPECT_EQ(got.layers, c.expected.layers);
        EXPECT_EQ(got.frames, c.expected.frames);
        EXPECT_EQ(got.statics, c.expected.statics);
        EXPECT_EQ(got.blanks, c.expected.blanks);
        EXPECT_EQ(got.tweens, c.expected.tweens);
        EXPECT_EQ(got.graphics, c.expected.graphics);
        EXPECT_EQ(got.distinct, c.expected.distinct);
        EXPECT_EQ(log.CountAtLeast(platform::LogLevel::Warning), 0)
            << testing::PrintToString(log.TextsAtLeast(platform::LogLevel::Warning));
        for (const DataAnim& a : lib->anims) {
            const int count = a.getFrameCount();
            for (size_t li = 0; li < a.layers.size(); ++li) {
                const DataLayer& l = a.layers[li];
                // displayOrder is the layer's place counted from 1; the sprite test below turns it
                // back into an index by subtracting 1.
                EXPECT_EQ(l.displayOrder, static_cast<int>(li) + 1);
                // Fatal on purpose: the loop below indexes up to count, so a shorter layer would
                // be read out of range. A failure here ends the test and leaves the remaining
                // libraries unchecked.
                ASSERT_EQ(static_cast<int>(l.frames.size()), count) << a.name << " layer " << li + 1;
                for (int i = 0; i < count; ++i) {
                    EXPECT_EQ(l.frames[i].frameNumber, i);
                    if (!l.frames[i].isBlank) {
                        EXPECT_TRUE(l.frames[i].graphic.ends_with("0000"));
                    }
                }
                float end = 0;
                for (const DataLayerTween& t : l.tweens) {
                    // Tweens must be stored in time order and must not overlap, though gaps are
                    // allowed. The 1e-4 absorbs float rounding where one tween starts just as the
                    // last one ends.
                    EXPECT_GE(t.offset + 1e-4f, end) << a.name;
                    end = t.offset + t.duration;
                }
            }
        }
    }
}

TEST(SmallAnimLibrariesTest, TellingFrames) {
    kw2021_number_block_animationAnimLibrary block;
    block.animEditChoice = "None";
    block.LoadAnimData();
    DataLayer& face = block.GetAnim("look_around")->layers[0];
    EXPECT_EQ(face.GetFrame(0).graphic, "block face norm0000");
    EXPECT_EQ(face.GetFrame(11).graphic, "cubeface blink0000");
    EXPECT_GT(face.GetFrame(20).scaleX, 0);
    EXPECT_LT(face.GetFrame(30).scaleX, 0);  // mirrored look the other way
    EXPECT_LT(block.GetAnim("disappointed")->layers[0].frames[0].y, face.GetFrame(0).y);

    kw2021_shapeface_animationAnimLibrary shape;
    shape.LoadAnimNames();
    // "None" comes first and is no clip, which is why there are five names for the four clips in
    // the table above.
    EXPECT_EQ(shape.animNames,
              (std::vector<std::string>{"None", "look_around", "disappointed", "placed", "correct"}));

    KVRT_tobbleAnimLibrary kvrt;
    kvrt.animEditChoice = "None";
    kvrt.LoadAnimData();
    for (const DataLayer& l : kvrt.GetAnim("animBigCheer")->layers)
        for (const DataLayerFrame& f : l.frames) EXPECT_EQ(f.isBlank, l.displayOrder <= 4);
    for (const DataLayer& l : kvrt.GetAnim("animLookBack")->layers) {
        const bool hidden =
            l.displayOrder == 2 || l.displayOrder == 4 || l.displayOrder == 8 || l.displayOrder == 9;
        for (const DataLayerFrame& f : l.frames) EXPECT_EQ(f.isBlank, hidden) << l.displayOrder;
    }
    const DataAnim* big = kvrt.GetAnim("animBigCheer");
    // Fatal because the next lines index the tweens. layers[4] is display order 5, the first layer
    // that this clip shows.
    ASSERT_EQ(big->layers[4].tweens.size(), 4u);
    // Offsets are frame numbers over 30: the second tween starts at frame 2 and the third at frame
    // 12.
    EXPECT_NEAR(big->layers[4].tweens[1].offset, 2.0f / 30, 1e-6);
    EXPECT_NEAR(big->layers[4].tweens[2].offset, 12.0f / 30, 1e-6);

    kw2021_clothes2AnimLibrary clothes;
    clothes.animEditChoice = "None";
    clothes.LoadAnimData();
    const DataAnim* pose = clothes.GetAnim("idlePose");
    // Index 7 is display order 8. This is the one blank the table counts for clothes2; its other
    // 20 layers each show a sprite.
    EXPECT_TRUE(pose->layers[7].frames[0].isBlank);
    EXPECT_EQ(pose->layers[0].frames[0].layerName, "hat");
    EXPECT_TRUE(pose->layers[0].frames[0].outline);
}

}  // namespace

// Every sprite each layer of the first character's gesture set shows, across all its clips. Its left
// hand never shows the plain arm: every frame of that layer belongs to a pose that has a hand of its
// own, and the builder totals leave no frame for it.
TEST(SmallAnimLibrariesTest, GestureSetShowsEachLayersSprites) {
    // Entry i belongs to display order i + 1. Names must match to the letter, including the
    // leading space in " body side0000", and a sprite too many fails just as a missing one does.
    const std::vector<std::set<std::string>> kLayers = {
        {"lhand20000", "handwave10000", "lhandover0000", "hand think0000", "hand aha0000"},
        {"rhand20000", "handwave20000"},
        {"tobble tail0000", "arm 20000", "armdfgdfg0000"},
        {"eyes hmmm0000", "eyesclosed0000"},
        {"headopenm0000", "head closed smile0000", "head half smile0000", "head grin0000", "noface0000",
         "nofaceturn0000", "headturn20000", "turn_closed0000", "turn_open0000", "turn_smile0000",
         "turn_surprise0000", "turn_back0000", "TOBBLE_HEAD_THINKING0000", "head open mouth0000",
         "monkey.head.3-4 copy 20000"},
        {"body10000", " body side0000"},
        {"arm 10000", "armsup0000", "ARM HAND UP STRETCH0000"},
        {"arm 10000", "larm_bit0000", "arm 2 copy0000", "ARM HAND UP STRETCH0000"},
        {"tobble tail0000"},
    };
    KVRT_tobbleAnimLibrary kvrt;
    kvrt.animEditChoice = "None";
    kvrt.LoadAnimData();
    // Sized to the nine expected layers; at() below throws for a display order outside 1 to 9
    // instead of writing past the end.
    std::vector<std::set<std::string>> shown(kLayers.size());
    for (const DataAnim& a : kvrt.anims)
        for (const DataLayer& l : a.layers)
            for (const DataLayerFrame& f : l.frames)
                if (!f.isBlank) shown.at(l.displayOrder - 1).insert(f.graphic);
    for (size_t i = 0; i < kLayers.size(); ++i) EXPECT_EQ(shown[i], kLayers[i]) << "layer " << i + 1;
}
