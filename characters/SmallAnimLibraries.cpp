// What each layer of the small libraries shows, frame run by frame run; poses come from the overlay.
#include "characters/SmallAnimLibraries.h"

#include "characters/SmallAnimLibraryPoses.h"

using animtable::Clip;
using animtable::GraphicRule;
using animtable::Layer;
using animtable::Run;
using animtable::Show;

// clang-format off
namespace {
// Blank runs carry no drawing name, but their frames still count: a layer's runs lie end to end,
// so a gap has to be filled to keep later runs on their frames.
constexpr Show B = Show::Blank;
constexpr Show K = Show::Key;
constexpr Show S = Show::Static;

// ---- number-block and shape-tile faces: one timeline of 49 frames ----
constexpr Clip kFaceClips[] = {{"look_around", 0}, {"disappointed", 46}, {"placed", 47}, {"correct", 48}};

// Layer 1 of both face libraries: a look to one side, then mirrored to the other, each framed by blinks.
constexpr Layer kNumberBlockLayers[] = {{1, "face"}, {2, "face"}, {3, "number_color"}};
// Each row gives layer, length in frames, kind and drawing. It has no start frame, so its place is
// the sum of the lengths before it on that layer: 11 + 2 + 13 + 2 = 28, where the second side look
// begins and the pose overlay flips the face. Lengthening a row shifts the rest of its layer, so
// clip starts and pose frames must follow, and each layer must still add up to the table's frame
// count.
constexpr Run kNumberBlockRuns[] = {
    {1, 11, K, "block face norm0000"}, {1, 2, K, "cubeface blink0000"},
    {1, 13, K, "blockface look side0000"}, {1, 2, K, "cubeface blink0000"},
    {1, 16, K, "blockface look side0000"}, {1, 2, K, "cubeface blink0000"},
    {1, 1, K, "block face disappointed0000"}, {1, 1, K, "block face smile0000"},
    {1, 1, K, "block face smile open0000"},
    {2, 49, K, "block outline0000"},
    {3, 49, K, "block color0000"},
};

constexpr Layer kShapeFaceLayers[] = {{1, "face"}};
// These rows equal layer 1 of the number block, and both tables use kFaceClips. The first six add
// up to 46, so look_around covers frames 0 to 45 and the last three clips get one frame each.
// Retiming one list alone would leave the shared clip starts pointing at wrong frames in one of
// the libraries.
constexpr Run kShapeFaceRuns[] = {
    {1, 11, K, "block face norm0000"}, {1, 2, K, "cubeface blink0000"},
    {1, 13, K, "blockface look side0000"}, {1, 2, K, "cubeface blink0000"},
    {1, 16, K, "blockface look side0000"}, {1, 2, K, "cubeface blink0000"},
    {1, 1, K, "block face disappointed0000"}, {1, 1, K, "block face smile0000"},
    {1, 1, K, "block face smile open0000"},
};

// ---- first character, face and gesture set: 95 frames, 9 layers, tweened runs ----
constexpr Clip kKvrtClips[] = {
    {"animMouthOpen", 0},         {"animMouthClosed", 1},       {"mouthOpenTeeth", 2},
    {"animMouthFullSmile", 3},    {"animNo", 4},                {"animLookSideClosed", 10},
    {"animLookSideOpen", 11},     {"animLookSideSmile", 12},    {"animLookSideSurprise", 13},
    {"animLookBack", 14},         {"animThinking", 35},         {"animIdea", 56},
    {"animLookSideCheer", 67},    {"animCheer", 68},            {"animBigCheer", 76},
};
// Layer 9 carries the tail except in frames 14 to 34, the span of animLookBack, where it is blank
// and layer 3 shows the same drawing instead. Both layers have to switch on the same frames, or
// the tail is doubled or missing.
constexpr Layer kKvrtLayers[] = {
    {1, "l hand"}, {2, "r hand"}, {3, "over face under int 2"}, {4, "blink"}, {5, "head"},
    {6, "body"},   {7, "r arm"},  {8, "l arm"},                 {9, "tail"},
};


// To find a row's clip, add up its layer and subtract the clip start. On layer 4, 38 blank frames
// put the first eye drawing at frame 38, which is frame 3 of animThinking (start 35); 38 + 3 + 15
// + 3 = 59 puts the closed eyes at frame 3 of animIdea (start 56). Neighbouring rows with the same
// drawing mark separate stages of a movement, so merging them loses a run start even though the
// sum stays 95.
constexpr Run kKvrtRuns[] = {
    // 1 "l hand"
    {1, 4, K, "lhand20000"}, {1, 6, K, "handwave10000"}, {1, 25, K, "lhandover0000"},
    {1, 3, K, "lhandover0000"}, {1, 3, S, "hand think0000"}, {1, 6, K, "hand think0000"},
    {1, 3, S, "hand think0000"}, {1, 6, K, "hand think0000"},
    {1, 2, K, "hand think0000"}, {1, 2, S, "hand think0000"}, {1, 3, K, "hand think0000"},
    {1, 2, S, "hand aha0000"}, {1, 2, K, "hand aha0000"},
    {1, 1, K, "hand aha0000"}, {1, 8, K, "lhand20000"}, {1, 19, B},
    // 2 "r hand"
    {2, 4, K, "rhand20000"}, {2, 6, K, "handwave20000"}, {2, 25, B},
    {2, 3, K, "handwave20000"}, {2, 3, S, "handwave20000"}, {2, 15, K, "handwave20000"},
    {2, 2, K, "handwave20000"}, {2, 2, S, "handwave20000"}, {2, 7, K, "handwave20000"},
    {2, 1, B}, {2, 8, K, "handwave20000"}, {2, 19, B},
    // 3 "over face under int 2"
    {3, 14, B}, {3, 21, K, "tobble tail0000"},
    {3, 3, K, "arm 20000"}, {3, 3, S, "arm 20000"}, {3, 15, K, "arm 20000"},
    {3, 2, K, "armdfgdfg0000"}, {3, 2, S, "armdfgdfg0000"}, {3, 7, K, "armdfgdfg0000"},
    {3, 28, B},
    // 4 "blink"
    {4, 38, B}, {4, 3, S, "eyes hmmm0000"}, {4, 15, K, "eyes hmmm0000"},
    {4, 3, B}, {4, 2, K, "eyesclosed0000"}, {4, 34, B},
    // 5 "head"
    {5, 1, K, "headopenm0000"}, {5, 1, K, "head closed smile0000"}, {5, 1, K, "head half smile0000"},
    {5, 1, K, "head grin0000"},
    {5, 2, K, "noface0000"}, {5, 2, K, "nofaceturn0000"}, {5, 1, K, "noface0000"}, {5, 1, K, "headturn20000"},
    {5, 1, K, "turn_closed0000"}, {5, 1, K, "turn_open0000"}, {5, 1, K, "turn_smile0000"},
    {5, 1, K, "turn_surprise0000"},
    {5, 21, K, "turn_back0000"},
    {5, 3, K, "TOBBLE_HEAD_THINKING0000"}, {5, 3, S, "TOBBLE_HEAD_THINKING0000"},
    {5, 15, K, "TOBBLE_HEAD_THINKING0000"},
    {5, 2, K, "TOBBLE_HEAD_THINKING0000"}, {5, 2, S, "head open mouth0000"}, {5, 7, K, "head open mouth0000"},
    {5, 1, K, "monkey.head.3-4 copy 20000"},
    {5, 3, S, "head grin0000"}, {5, 3, S, "head grin0000"}, {5, 2, K, "head grin0000"},
    // the big cheer bounces twice: runs at its clip frames 0, 2, 12 and 14
    {5, 2, S, "head grin0000"}, {5, 6, S, "head grin0000"}, {5, 4, K, "head grin0000"},
    {5, 2, S, "head grin0000"}, {5, 4, S, "head grin0000"}, {5, 1, K, "head grin0000"},
    // 6 "body"
    {6, 10, K, "body10000"}, {6, 4, K, " body side0000"}, {6, 21, K, "body10000"},
    {6, 3, K, "body10000"}, {6, 3, S, "body10000"}, {6, 15, K, "body10000"},
    {6, 2, K, "body10000"}, {6, 2, S, "body10000"}, {6, 7, K, "body10000"},
    {6, 1, K, " body side0000"},
    {6, 3, S, "body10000"}, {6, 3, S, "body10000"}, {6, 2, K, "body10000"},
    // the big cheer bounces twice: runs at its clip frames 0, 2, 12 and 14
    {6, 2, S, "body10000"}, {6, 6, S, "body10000"}, {6, 4, K, "body10000"},
    {6, 2, S, "body10000"}, {6, 4, S, "body10000"}, {6, 1, K, "body10000"},
    // 7 "r arm"; the idea raises both arms on its clip frame 5, the hands with them (a hand's tween starts
    // where the hand stands, so no tween of a hand spans the raise; the arms' tweens before it hold)
    {7, 35, K, "arm 10000"},
    {7, 3, K, "arm 10000"}, {7, 3, S, "arm 10000"}, {7, 15, K, "arm 10000"},
    {7, 4, K, "arm 10000"}, {7, 1, S, "arm 10000"}, {7, 6, K, "armsup0000"},
    {7, 1, K, "ARM HAND UP STRETCH0000"},
    {7, 3, S, "ARM HAND UP STRETCH0000"}, {7, 3, S, "ARM HAND UP STRETCH0000"}, {7, 2, K, "ARM HAND UP STRETCH0000"},
    // the big cheer bounces twice: runs at its clip frames 0, 2, 12 and 14
    {7, 2, S, "ARM HAND UP STRETCH0000"}, {7, 6, S, "ARM HAND UP STRETCH0000"}, {7, 4, K, "ARM HAND UP STRETCH0000"},
    {7, 2, S, "ARM HAND UP STRETCH0000"}, {7, 4, S, "ARM HAND UP STRETCH0000"}, {7, 1, K, "ARM HAND UP STRETCH0000"},
    // 8 "l arm"
    {8, 4, K, "arm 10000"}, {8, 31, B},
    {8, 3, K, "larm_bit0000"}, {8, 3, S, "larm_bit0000"}, {8, 15, K, "larm_bit0000"},
    {8, 4, K, "larm_bit0000"}, {8, 1, S, "larm_bit0000"}, {8, 6, K, "arm 2 copy0000"},
    {8, 1, B},
    {8, 3, S, "ARM HAND UP STRETCH0000"}, {8, 3, S, "ARM HAND UP STRETCH0000"}, {8, 2, K, "ARM HAND UP STRETCH0000"},
    // the big cheer bounces twice: runs at its clip frames 0, 2, 12 and 14
    {8, 2, S, "ARM HAND UP STRETCH0000"}, {8, 6, S, "ARM HAND UP STRETCH0000"}, {8, 4, K, "ARM HAND UP STRETCH0000"},
    {8, 2, S, "ARM HAND UP STRETCH0000"}, {8, 4, S, "ARM HAND UP STRETCH0000"}, {8, 1, K, "ARM HAND UP STRETCH0000"},
    // 9 "tail"
    {9, 14, K, "tobble tail0000"}, {9, 21, B},
    {9, 3, K, "tobble tail0000"}, {9, 3, S, "tobble tail0000"}, {9, 15, K, "tobble tail0000"},
    {9, 2, K, "tobble tail0000"}, {9, 1, S, "tobble tail0000"}, {9, 8, K, "tobble tail0000"},
    {9, 1, K, "tobble tail0000"},
    {9, 2, S, "tobble tail0000"}, {9, 2, S, "tobble tail0000"}, {9, 2, S, "tobble tail0000"},
    {9, 2, K, "tobble tail0000"},
    // the big cheer bounces twice: runs at its clip frames 0, 2, 12 and 14
    {9, 2, S, "tobble tail0000"}, {9, 6, S, "tobble tail0000"}, {9, 4, K, "tobble tail0000"},
    {9, 2, S, "tobble tail0000"}, {9, 4, S, "tobble tail0000"}, {9, 1, K, "tobble tail0000"},
};

// ---- first character, still pose with clothing slots: 1 frame, 21 layers ----
constexpr Clip kClothes2Clips[] = {{"idlePose", 0}};
// The eleven clothing layers carry two flags and a slot name, the ten body layers just a number
// and a name. Layers of one garment share a slot, as the three hat layers do. The second flag is
// true on the _ol layers and false on the fill layers.
constexpr Layer kClothes2Layers[] = {
    {1, "hat_ol", true, true, "hat"},
    {2, "hat_fill2", true, false, "hat"},
    {3, "hat_fill1", true, false, "hat"},
    {4, "face"},
    {5, "head"},
    {6, "collar_ol", true, true, "collar"},
    {7, "collar_fill", true, false, "collar"},
    {8, "sleeve_r_ol_1", true, true, "sleeve"},
    {9, "sleeve_r_fill_1", true, false, "sleeve"},
    {10, "hand_r"},
    {11, "arm_r"},
    {12, "hand_l"},
    {13, "arm_l"},
    {14, "shirt_body_ol", true, true, "shirt"},
    {15, "shirt_body_fill_1", true, false, "shirt"},
    {16, "pants_ol", true, true, "pants"},
    {17, "pants_fill_1", true, false, "pants"},
    {18, "leg_f"},
    {19, "leg_r"},
    {20, "foot_r"},
    {21, "BODY"},
};
// Layer 8 is blank, so the sleeve slot shows just the fill on layer 9. The hands share one
// drawing, as do the arms and the two leg layers; the pose overlay tells the sides apart with an x
// scale of -1 on layers 10, 11 and 18.
constexpr Run kClothes2Runs[] = {
    {1, 1, K, "hat ol 10000"},          {2, 1, K, "hat fill 20000"},        {3, 1, K, "hat fill 10000"},
    {4, 1, K, "tobble face10000"},      {5, 1, K, "headfgront0000"},        {6, 1, K, "collar body ol 10000"},
    {7, 1, K, "collar body fill 10000"}, {8, 1, B},                          {9, 1, K, "sleeve fill 10000"},
    {10, 1, K, "tobble hand 10000"},    {11, 1, K, "tobble arm 10000"},     {12, 1, K, "tobble hand 10000"},
    {13, 1, K, "tobble arm 10000"},     {14, 1, K, "shirt body ol 10000"},  {15, 1, K, "shirt body fill 10000"},
    {16, 1, K, "pants ol 10000"},       {17, 1, K, "pants fill 10000"},     {18, 1, K, "tobble leg 1 copy0000"},
    {19, 1, K, "tobble leg 1 copy0000"}, {20, 1, K, "tobble foot 10000"},   {21, 1, K, "tobble body 10000"},
};

// ---- first character's walk with trousers on their own layers: 18 frames, 19 layers ----
// The right leg switches from its back drawing (layers 5 to 7) to its front drawing (1 to 3) at frame 4.
constexpr Clip kClothingDemoClips[] = {{"animWalk", 0}};
// Names repeat here, with pant_ol_leg_r on both layer 1 and layer 5, so the runs refer to a layer
// by its number.
constexpr Layer kClothingDemoLayers[] = {
    {1, "pant_ol_leg_r"}, {2, "pant_fill_leg_r_front"}, {3, "leg_r_front"}, {4, "foot_r"},
    {5, "pant_ol_leg_r"}, {6, "pant_fill_leg_r"},       {7, "leg_r_back"},  {8, "arm_r"},
    {9, "hand_r"},        {10, "head"},                 {11, "pant_ol_body"}, {12, "pant_body"},
    {13, "body"},         {14, "tail"},                 {15, "hand_l"},     {16, "arm_l"},
    {17, "pant_ol_leg_l"}, {18, "pant_fill_leg_l"},     {19, "foot_l"},
};
// Layers 1 to 3 are blank for 4 frames and drawn for 14, while layers 5 to 7 are the reverse;
// foot_r stays on layer 4 and changes drawing at the same point. Moving the switch in one layer
// alone would double or drop part of the leg for the frames between. The arms on layers 8 and 16
// go out through three drawings and back, both changing at frames 4, 8, 12 and 15.
constexpr Run kClothingDemoRuns[] = {
    {1, 4, B}, {1, 14, K, "pant ol leg r 2 0000"},
    {2, 4, B}, {2, 14, K, "pant fill leg r 2 0000"},
    {3, 4, B}, {3, 14, K, "leg r 20000"},
    {4, 4, K, "foot r 10000"}, {4, 14, K, "foot r 20000"},
    {5, 4, K, "pan ol leg r 10000"}, {5, 14, B},
    {6, 4, K, "pant fill leg r 1 0000"}, {6, 14, B},
    {7, 4, K, "leg r 10000"}, {7, 14, B},
    {8, 4, K, "arm r 10000"}, {8, 4, K, "arm r 20000"}, {8, 4, K, "arm r 30000"}, {8, 3, K, "arm r 20000"},
    {8, 3, K, "arm r 10000"},
    {9, 6, K, "hand r 10000"}, {9, 6, K, "hand r 20000"}, {9, 6, K, "hand r 10000"},
    {10, 18, K, "monkey.head.3-4.smile0000"},
    {11, 18, K, "pant ol0000"},
    {12, 18, K, "pant fill body0000"},
    {13, 18, K, "body0000"},
    {14, 18, K, "TAIL0000"},
    {15, 18, K, "HAND L 10000"},
    {16, 4, K, "ARM L 10000"}, {16, 4, K, "arm l 20000"}, {16, 4, K, "arm l 30000"}, {16, 3, K, "arm l 20000"},
    {16, 3, K, "ARM L 10000"},
    {17, 5, K, "pant ol leg l 1 0000"}, {17, 4, K, "pant fill leg l 1 0000"}, {17, 5, K, "pant ol leg l 20000"},
    {17, 4, K, "pant ol leg l 30000"},
    {18, 6, K, "pant fill leg l 1 0000"}, {18, 6, K, "pant fill leg l 20000"}, {18, 6, K, "pant fill leg l 30000"},
    {19, 9, K, "foot l 10000"}, {19, 5, K, "foot l 20000"}, {19, 4, K, "foot l 10000"},
};

// clang-format on

void Build(AnimLibrary& lib, const animtable::Table& table) { animtable::Expand(lib, table); }
}  // namespace

// The table is built on the first call, and later calls return the same object. As a local static
// it fetches the poses at first use, so it does not depend on the order in which source files are
// initialised.
const animtable::Table& kw2021_number_block_animationAnimLibrary::Table() {
    static const animtable::Table t{kFaceClips, kNumberBlockLayers, 49, kNumberBlockRuns,
                                    smallposes::NumberBlock()};
    return t;
}
void kw2021_number_block_animationAnimLibrary::LoadAnimData() { Build(*this, Table()); }

const animtable::Table& kw2021_shapeface_animationAnimLibrary::Table() {
    static const animtable::Table t{kFaceClips, kShapeFaceLayers, 49, kShapeFaceRuns,
                                    smallposes::ShapeFace()};
    return t;
}
// Names and frames are filled from the same table, so a clip renamed in kFaceClips changes for
// both.
void kw2021_shapeface_animationAnimLibrary::LoadAnimNames() { animtable::FillAnimNames(*this, Table()); }
void kw2021_shapeface_animationAnimLibrary::LoadAnimData() { Build(*this, Table()); }

const animtable::Table& KVRT_tobbleAnimLibrary::Table() {
    // Arguments go by position: the empty braces hold the place between the graphic rule and the
    // tweens and cannot be dropped. The frame count is a literal, not derived from the runs, so
    // adding frames means changing it along with all nine layers.
    static const animtable::Table t{kKvrtClips,
                                    kKvrtLayers,
                                    95,
                                    kKvrtRuns,
                                    smallposes::KvrtTobble(),
                                    GraphicRule::OnChangeAndTweenEdges,
                                    {},
                                    smallposes::KvrtTobbleTweens()};
    return t;
}
void KVRT_tobbleAnimLibrary::LoadAnimData() { Build(*this, Table()); }

const animtable::Table& kw2021_clothes2AnimLibrary::Table() {
    static const animtable::Table t{kClothes2Clips, kClothes2Layers, 1, kClothes2Runs,
                                    smallposes::Clothes2()};
    return t;
}
void kw2021_clothes2AnimLibrary::LoadAnimData() { Build(*this, Table()); }

const animtable::Table& kw2021_tobble_clothing_demoAnimLibrary::Table() {
    // animWalk is the one clip, so it spans the whole table; a longer walk needs the extra frames
    // in all 19 layers as well as in this count.
    static const animtable::Table t{kClothingDemoClips, kClothingDemoLayers, 18, kClothingDemoRuns,
                                    smallposes::ClothingDemo()};
    return t;
}
void kw2021_tobble_clothing_demoAnimLibrary::LoadAnimData() { Build(*this, Table()); }
