/*
 * Constexpr lookup tables that turn a sprite name into what to draw and, for figure parts, how
 * large and around which point. For the three characters this takes two steps: a MonkeySprite row
 * is found by name, then its geometry key selects a RigGeometry row in the same character's rig,
 * and size and pivot are computed from that row. The later tables are flat: kCleanParts stores
 * size and pivot directly, while kBlockFaceSprites stores neither. The links between the tables
 * are plain strings, so the compiler does not notice a broken one.
 */
#pragma once
// The monkeys' cut-out sprites: every sprite name the characters' animation libraries use, what each one
// shows, and the rig geometry that gives each sprite its size and pivot.
//
// Geometry rows are fitted to each character's standing pose (the positions the libraries give for their
// first frame): the box is where the part should sit in character units (y up) and (posX, posY) with
// `scale` is where the library places the sprite there; size = box / scale and the pivot is the placed
// point inside the box. Parts of the other poses use the geometry of the same part.

#include <array>
#include <string_view>

#include "assetgen/MonkeyPainter.h"

namespace assetgen {

// As fractions of the box the pivot is ((posX - x0) / (x1 - x0), (posY - y0) / (y1 - y0)); the
// scale cancels out of it. Tobble's "armNo" gives 0.072 / 0.72 = 0.1 and 0.272 / 0.32 = 0.85,
// counted from the bottom-left. PaintPart counts y down from the top, so the same joint has to
// reach it as (0.1, 0.15); without that flip a hanging limb would start at its lower end. In every
// row of the three rigs the placed point lies inside the box or on its edge, which keeps both
// fractions between 0 and 1.
struct RigGeometry {
    // The key that MonkeySprite::geometry refers to, not the name of a sprite. It has meaning
    // within one rig: "arm" occurs in all three, with a box of 0.30 by 0.89 for Tobble, 0.40 by
    // 0.70 for Quenna and 0.80 by 1.40 for Ferrick, so a lookup has to stay with the character at
    // hand. Keys such as "armNo", "legHang" or "lowBody" exist where one part needs a second box
    // or another placed point. Renaming a key means changing each sprite row that uses it; a
    // forgotten row still compiles.
    std::string_view name;
    // Left, bottom, right, top. Rows are filled by position, so exchanging two of these floats
    // compiles and merely gives a wrong size; x1 has to exceed x0 and y1 has to exceed y0, or the
    // size turns zero or negative. Size and pivot depend on differences alone, so a box may be
    // moved freely if its placed point moves with it. That is why rows may start at 0, 0:
    // "shortsLeg" is 0.45 by 0.40 with its point at (0.225, 0.36), a pivot of (0.5, 0.9). Quenna's
    // "head34" is likewise her "head" box moved by (-0.065, 0.046), point included.
    float x0, y0, x1, y1;  // box, character units, y up
    // Need not be a joint: many rows have it at or near a corner of the box. Ferrick's "body" and
    // "lowBody" share one box and differ in posY alone, 1.0445 against 0.2545, which puts the
    // pivot at 0.976 or 0.632 of the height. The point has to agree with the library, since the
    // drawing is hung from it there. If posY were entered 0.1 too high with the box unchanged, the
    // pivot would sit 0.1 unit too high in the drawing and the part would appear 0.1 unit too low
    // in the figure.
    float posX, posY;      // where the library puts the sprite's pivot
    // The sprite is made smaller by this factor so that the library's enlargement brings it back
    // to the size of the box: Tobble's head is 2.364 by 2.2545 units in the figure and 1.84 by
    // 1.76 as a sprite, both divided by 1.284. The factor belongs to the row, not to the
    // character: Ferrick's "arm" has 1.229 and his "head" 1.0. It must not be zero. As the last
    // member it is also the one a shortened row would leave out, and aggregate initialization
    // would then set it to 0 without an error, making the size a division by zero.
    float scale;
};

// Part, variant and view go into the PartStyle for PaintPart; the character is not stored and
// follows from the table the row stands in. The seed of PartStyle is not stored either. Rows such
// as "tobble run tail 010000" and "tobble run tail 020000" agree in everything but their name, so
// any difference between the two drawings has to come from a seed the caller supplies. Both
// strings are views of literals, which live as long as the program, so a row can be copied or kept
// without owning any text.
struct MonkeySprite {
    // Compare it byte for byte, with no trimming, case folding or correction. " body side0000"
    // begins with a blank, "tobble body  run0000" has two in a row, and "ARM L 10000" stands
    // beside "arm l 20000". Quenna has both "z body0000" and "zbody0000", which would become one
    // name if blanks were dropped. Spellings such as "tobble spin ar 020000" or "j run foor
    // 010000" look like slips but are the names the libraries ask for, so tidying them here would
    // leave those sprites without a row.
    std::string_view name;  // exactly as the libraries spell it, blanks and case included
    Part part;
    Variant variant;
    View view;
    // Chosen separately because part and variant do not settle the box. Two of Tobble's front arms
    // are both Bent, yet "tobble arm no0000" uses "armNo", 0.72 wide and 0.32 high, while "arm
    // 20000" uses "arm", 0.30 wide and 0.89 high. The key has to name a row in the same
    // character's rig: "armNo" exists for Tobble and Quenna but not for Ferrick, whose "ferrick
    // arm no0000" uses "armPose" instead. Each key in the three tables has its row at present; a
    // new key needs its rig row added along with it.
    std::string_view geometry;
};

// ---- Tobble ----------------------------------------------------------------------------------------------

inline constexpr std::array kTobbleRig = {
    RigGeometry{"head", -6.138f, -2.05f, -3.774f, 0.2045f, -6.138f, 0.2045f, 1.284f},
    RigGeometry{"face", -5.6005f, -1.95f, -4.3115f, -0.75f, -5.6005f, -1.148f, 1.0f},
    RigGeometry{"blink", -5.6005f, -1.95f, -4.3115f, -0.75f, -5.2915f, -1.151f, 1.0f},
    RigGeometry{"arm", -4.72f, -2.72f, -4.42f, -1.83f, -4.663f, -1.9155f, 1.0f},
    // The "no" arm: bent, out from the shoulder and up to an open hand held beside the head.
    RigGeometry{"armNo", -4.735f, -2.1875f, -4.015f, -1.8675f, -4.663f, -1.9155f, 1.0f},
    RigGeometry{"armUp", -4.62f, -1.95f, -3.35f, 1.15f, -4.5835f, 1.052f, 1.0f},
    // The gesture set's raised arm, placed by its shoulder: it takes over from the hanging arm there.
    RigGeometry{"armRaised", -4.663f, -1.9155f, -3.393f, 1.1845f, -4.663f, -1.9155f, 1.0f},
    RigGeometry{"hand", -4.70f, -2.86f, -4.40f, -2.56f, -4.6935f, -2.6595f, 1.0f},
    RigGeometry{"body", -5.30f, -2.62f, -4.61f, -1.75f, -5.2855f, -1.9425f, 1.284f},
    RigGeometry{"shorts", -5.40f, -2.80f, -4.51f, -2.30f, -5.394f, -2.4855f, 1.0f},
    RigGeometry{"shortsLeg", 0.0f, 0.0f, 0.45f, 0.40f, 0.225f, 0.36f, 1.0f},
    RigGeometry{"leg", -5.36f, -3.10f, -5.02f, -2.55f, -5.349f, -2.6525f, 1.0f},
    // The standing leg hangs straight down from the hip to the ankle over the middle of the foot.
    RigGeometry{"legHang", -5.519f, -3.14f, -5.179f, -2.6525f, -5.349f, -2.6525f, 1.0f},
    RigGeometry{"foot", -5.64f, -3.30f, -5.00f, -2.98f, -5.605f, -3.1235f, 1.0f},
    // The spin's generic leg and foot drawings are small ones that the libraries scale up 2.337 times.
    RigGeometry{"legGeneric", -5.36f, -3.10f, -5.02f, -2.55f, -5.349f, -2.6525f, 2.337f},
    RigGeometry{"footGeneric", -5.64f, -3.30f, -5.00f, -2.98f, -5.605f, -3.1235f, 2.337f},
    RigGeometry{"tail", -5.17f, -2.40f, -3.50f, -0.95f, -5.157f, -1.019f, 1.0f},
    // The spin's tail flung up and out, drawn from the hip of the body as it stands under the turned head
    // to the point where the library places it.
    RigGeometry{"tailFlung", -5.094f, -1.026f, -3.194f, 0.424f, -4.202f, -0.931f, 1.0f},
    RigGeometry{"swoosh", 0.0f, 0.0f, 1.0f, 1.0f, 0.5f, 0.5f, 1.0f},
    // The hopping run's whole-figure drawings stand where the figure stands when placed at its first pose.
    RigGeometry{"whole", -6.25f, -3.3f, -3.65f, 0.3f, -6.0805f, 0.011f, 1.0f},
    RigGeometry{"hat", 0.0f, 0.0f, 1.5f, 0.8f, 0.75f, 0.1f, 1.0f},
    RigGeometry{"collar", 0.0f, 0.0f, 0.6f, 0.35f, 0.3f, 0.35f, 1.0f},
    RigGeometry{"sleeve", 0.0f, 0.0f, 0.32f, 0.3f, 0.16f, 0.3f, 1.0f},
    RigGeometry{"shirt", 0.0f, 0.0f, 0.9f, 0.8f, 0.45f, 0.8f, 1.0f},
    RigGeometry{"pants", 0.0f, 0.0f, 0.9f, 0.5f, 0.45f, 0.5f, 1.0f},
    RigGeometry{"pantsLeg", 0.0f, 0.0f, 0.36f, 0.5f, 0.18f, 0.5f, 1.0f},
};

// One list serves several animation libraries, so rows for the same kind of drawing can need
// different geometry. "leg0000" and "leg r 10000" are both a straight leg from the side, but the
// first becomes 0.145 by 0.235 units through "legGeneric" and the second 0.34 by 0.55 through
// "leg". The two raised arms are both 1.27 by 3.10; "ARM HAND UP STRETCH0000" has its pivot near
// the top, at 0.97 of the height, and "armsup0000" has it exactly in the bottom-left corner.
// Exchanging their keys would shift the arm by about its whole length.
inline constexpr std::array kTobbleSprites = {
    // the master library
    MonkeySprite{"tobble run foot 010000", Part::Foot, Variant::Tilted, View::Side, "foot"},
    MonkeySprite{"tobble run leg 010000", Part::Leg, Variant::Bent, View::Side, "leg"},
    MonkeySprite{"tobble hand run 010000", Part::Hand, Variant::Fist, View::Side, "hand"},
    MonkeySprite{"tobble hand open0000", Part::Hand, Variant::Open, View::Front, "hand"},
    MonkeySprite{"tobble run arm 030000", Part::Arm, Variant::Swing, View::Side, "arm"},
    MonkeySprite{"tobble arm run 010000", Part::Arm, Variant::Swing, View::Side, "arm"},
    MonkeySprite{"blink 010000", Part::Blink, Variant::Plain, View::Front, "blink"},
    MonkeySprite{"blink 020000", Part::Blink, Variant::EyesClosed, View::Front, "blink"},
    MonkeySprite{"blink 01 copy0000", Part::Blink, Variant::Plain, View::Side, "blink"},
    MonkeySprite{"blink 02 copy0000", Part::Blink, Variant::EyesClosed, View::Side, "blink"},
    MonkeySprite{"tobble run arm 020000", Part::Arm, Variant::Swing, View::Side, "arm"},
    MonkeySprite{"tobble face smile closed0000", Part::Face, Variant::SmileClosed, View::Front, "face"},
    MonkeySprite{"tobble face smile open0000", Part::Face, Variant::SmileOpen, View::Front, "face"},
    MonkeySprite{"tobble face smile c0000", Part::Face, Variant::Smile, View::Front, "face"},
    MonkeySprite{"tobble face no0000", Part::Face, Variant::No, View::Front, "face"},
    MonkeySprite{"tobble face 3-4 no copy0000", Part::Face, Variant::No, View::Side, "face"},
    MonkeySprite{"tobble face 3-4 0000", Part::Face, Variant::HalfSmile, View::Side, "face"},
    MonkeySprite{"face3-4front0000", Part::Face, Variant::SmileOpen, View::Side, "face"},
    MonkeySprite{"tobble face 3-4 smile0000", Part::Face, Variant::Smile, View::Side, "face"},
    MonkeySprite{"headfgront copy0000", Part::Head, Variant::Plain, View::Front, "head"},
    MonkeySprite{"head3-4front0000", Part::Head, Variant::Plain, View::Side, "head"},
    MonkeySprite{"head3-4behind0000", Part::Head, Variant::Plain, View::Back, "head"},
    MonkeySprite{"headfgront0000", Part::Head, Variant::Plain, View::Front, "head"},
    MonkeySprite{"tobble hand 010000", Part::Hand, Variant::Fist, View::Front, "hand"},
    MonkeySprite{"tobble hand 020000", Part::Hand, Variant::Open, View::Side, "hand"},
    MonkeySprite{"tobble spin hand 010000", Part::Hand, Variant::Fist, View::Side, "hand"},
    MonkeySprite{"tobble spin hand 030000", Part::Hand, Variant::Fist, View::Side, "hand"},
    MonkeySprite{"tobble spin tail 130000", Part::Tail, Variant::Spin, View::Side, "tail"},
    MonkeySprite{"tobble spin hand 040000", Part::Hand, Variant::Fist, View::Side, "hand"},
    MonkeySprite{"tobble run tail 010000", Part::Tail, Variant::Swing, View::Side, "tail"},
    MonkeySprite{"tobble run hand 030000", Part::Hand, Variant::Fist, View::Side, "hand"},
    MonkeySprite{"tobble hand run 020000", Part::Hand, Variant::Fist, View::Side, "hand"},
    MonkeySprite{"tobble run tail 020000", Part::Tail, Variant::Swing, View::Side, "tail"},
    MonkeySprite{"tobble run tail 030000", Part::Tail, Variant::Swing, View::Side, "tail"},
    MonkeySprite{"tobble run tail040000", Part::Tail, Variant::Swing, View::Side, "tail"},
    MonkeySprite{"tobble run tail 050000", Part::Tail, Variant::Swing, View::Side, "tail"},
    MonkeySprite{"tobble tail 04b0000", Part::Tail, Variant::Swing, View::Side, "tail"},
    MonkeySprite{"tobble arm010000", Part::Arm, Variant::Down, View::Front, "arm"},
    MonkeySprite{"tobble arm no0000", Part::Arm, Variant::Bent, View::Front, "armNo"},
    MonkeySprite{"ARM HAND UP STRETCH0000", Part::Arm, Variant::Up, View::Front, "armUp"},
    MonkeySprite{"tobble arm 020000", Part::Arm, Variant::Reach, View::Side, "arm"},
    MonkeySprite{"tobbles psin arm 040000", Part::Arm, Variant::Spin, View::Side, "arm"},
    MonkeySprite{"tobble spin arm 050000", Part::Arm, Variant::Spin, View::Side, "arm"},
    MonkeySprite{"tobble spin arm 060000", Part::Arm, Variant::Spin, View::Side, "arm"},
    MonkeySprite{"tobble spin arm 080000", Part::Arm, Variant::Spin, View::Side, "arm"},
    MonkeySprite{"tobble spin arms 090000", Part::Arm, Variant::Spin, View::Side, "arm"},
    MonkeySprite{"tobble spin arm 090000", Part::Arm, Variant::Spin, View::Side, "arm"},
    MonkeySprite{"tobble spin tail extra0000", Part::Swoosh, Variant::Plain, View::Side, "swoosh"},
    MonkeySprite{"tobble run foot 020000", Part::Foot, Variant::Tilted, View::Side, "foot"},
    MonkeySprite{"tobble run foot 030000", Part::Foot, Variant::Tilted, View::Side, "foot"},
    MonkeySprite{"TOBBLE SHORTS OVER 010000", Part::Shorts, Variant::Plain, View::Side, "shorts"},
    MonkeySprite{"TOBBLE SHORTS OVER 020000", Part::Shorts, Variant::Plain, View::Side, "shorts"},
    MonkeySprite{"TOBBLE SHORTS OVER 030000", Part::Shorts, Variant::Plain, View::Side, "shorts"},
    MonkeySprite{"TOBBLE SHORTS OVER 040000", Part::Shorts, Variant::Plain, View::Side, "shorts"},
    MonkeySprite{"tobble spin foot 030000", Part::Foot, Variant::Tilted, View::Side, "foot"},
    MonkeySprite{"tobble spin foot 010000", Part::Foot, Variant::Tilted, View::Side, "foot"},
    MonkeySprite{"tobble spin arm 100000", Part::Arm, Variant::Spin, View::Side, "arm"},
    MonkeySprite{"tobble run leg 020000", Part::Leg, Variant::Bent, View::Side, "leg"},
    MonkeySprite{"tobble short leg over0000", Part::Shorts, Variant::Plain, View::Side, "shortsLeg"},
    MonkeySprite{"tobble spin leg 050000", Part::Leg, Variant::Spin, View::Side, "leg"},
    MonkeySprite{"tobble shorts legs 010000", Part::Shorts, Variant::Plain, View::Side, "shortsLeg"},
    MonkeySprite{"tobble shorts legs 020000", Part::Shorts, Variant::Plain, View::Side, "shortsLeg"},
    MonkeySprite{"tobble shorts legs 030000", Part::Shorts, Variant::Plain, View::Side, "shortsLeg"},
    MonkeySprite{"tobble shorts legs 040000", Part::Shorts, Variant::Plain, View::Side, "shortsLeg"},
    MonkeySprite{"tobble shorts legs 050000", Part::Shorts, Variant::Plain, View::Side, "shortsLeg"},
    MonkeySprite{"tobble shorts leg 040000", Part::Shorts, Variant::Plain, View::Side, "shortsLeg"},
    MonkeySprite{"tobble shorts legs 060000", Part::Shorts, Variant::Plain, View::Side, "shortsLeg"},
    MonkeySprite{"tobble shorts run 010000", Part::Shorts, Variant::Plain, View::Side, "shorts"},
    MonkeySprite{"tobble shorts front0000", Part::Shorts, Variant::Plain, View::Front, "shorts"},
    MonkeySprite{"tobble shorts  3-40000", Part::Shorts, Variant::Plain, View::Side, "shorts"},
    MonkeySprite{"tobble shorts body0000", Part::Shorts, Variant::Plain, View::Front, "shorts"},
    MonkeySprite{"tobble shorts body behind0000", Part::Shorts, Variant::Plain, View::Back, "shorts"},
    MonkeySprite{"tobble shorts body 3-40000", Part::Shorts, Variant::Plain, View::Side, "shorts"},
    MonkeySprite{"tobble shorts body SIDE0000", Part::Shorts, Variant::Plain, View::Side, "shorts"},
    MonkeySprite{"tobble body 10000", Part::Body, Variant::Plain, View::Front, "body"},
    MonkeySprite{"tobble body  run0000", Part::Body, Variant::Plain, View::Side, "body"},
    MonkeySprite{"tobble body  run 020000", Part::Body, Variant::Plain, View::Side, "body"},
    MonkeySprite{"tobble leg 010000", Part::Leg, Variant::Hang, View::Front, "legHang"},
    MonkeySprite{"leg0000", Part::Leg, Variant::Straight, View::Side, "legGeneric"},
    MonkeySprite{"tobble leg spin 0000", Part::Leg, Variant::Spin, View::Side, "leg"},
    MonkeySprite{"tobble spin foot 040000", Part::Foot, Variant::Tilted, View::Side, "foot"},
    MonkeySprite{"tobble spin leg 040000", Part::Leg, Variant::Spin, View::Side, "leg"},
    MonkeySprite{"tobble spin leg 060000", Part::Leg, Variant::Spin, View::Side, "leg"},
    MonkeySprite{"tobble foot 010000", Part::Foot, Variant::Even, View::Front, "foot"},
    MonkeySprite{"foot20000", Part::Foot, Variant::Tilted, View::Side, "footGeneric"},
    MonkeySprite{"tobble spin leg 030000", Part::Leg, Variant::Spin, View::Side, "leg"},
    MonkeySprite{"foot0000", Part::Foot, Variant::Plain, View::Side, "foot"},
    MonkeySprite{"tobble spin arm 010000", Part::Arm, Variant::Spin, View::Side, "arm"},
    MonkeySprite{"tobble spin arm 040000", Part::Arm, Variant::Spin, View::Side, "arm"},
    MonkeySprite{"tobble spin arm 070000", Part::Arm, Variant::Spin, View::Side, "arm"},
    MonkeySprite{"tobble spin ar 020000", Part::Arm, Variant::Spin, View::Side, "arm"},
    MonkeySprite{"tobble spin hand 020000", Part::Hand, Variant::Fist, View::Side, "hand"},
    MonkeySprite{"tobble tail 010000", Part::Tail, Variant::Curl, View::Front, "tail"},
    MonkeySprite{"tobble tail spin 010000", Part::Tail, Variant::Spin, View::Side, "tail"},
    MonkeySprite{"tobble spin tail 020000", Part::Tail, Variant::Spin, View::Side, "tail"},
    MonkeySprite{"tobble spin tail 030000", Part::Tail, Variant::Spin, View::Side, "tail"},
    MonkeySprite{"tobble spin tail 040000", Part::Tail, Variant::Spin, View::Side, "tail"},
    MonkeySprite{"tobb spin tail 050000", Part::Tail, Variant::Spin, View::Side, "tailFlung"},
    MonkeySprite{"tobble spin tail 060000", Part::Tail, Variant::Spin, View::Side, "tail"},
    MonkeySprite{"tobble spin tail 070000", Part::Tail, Variant::Spin, View::Side, "tail"},
    MonkeySprite{"tobble spin tail 080000", Part::Tail, Variant::Spin, View::Side, "tail"},
    MonkeySprite{"tobble spin tail 090000", Part::Tail, Variant::Spin, View::Side, "tail"},
    MonkeySprite{"tobble spin tail 100000", Part::Tail, Variant::Spin, View::Side, "tail"},
    MonkeySprite{"tobble spin tail 110000", Part::Tail, Variant::Spin, View::Side, "tail"},
    MonkeySprite{"tobble spin extra0000", Part::Swoosh, Variant::Plain, View::Side, "swoosh"},
    MonkeySprite{"tobble spin tail 140000", Part::Tail, Variant::Spin, View::Side, "tail"},
    // the tweened library adds these
    MonkeySprite{"faceturnfront0000", Part::Face, Variant::HalfSmile, View::Side, "face"},
    MonkeySprite{"tobble run jump010000", Part::WholeFigure, Variant::Plain, View::Side, "whole"},
    MonkeySprite{"tobble run jump 020000", Part::WholeFigure, Variant::Plain, View::Side, "whole"},
    MonkeySprite{"tobble run jump 030000", Part::WholeFigure, Variant::Plain, View::Side, "whole"},
    // the face-and-gesture library
    MonkeySprite{"lhand20000", Part::Hand, Variant::Fist, View::Front, "hand"},
    MonkeySprite{"handwave10000", Part::Hand, Variant::Wave, View::Front, "hand"},
    MonkeySprite{"lhandover0000", Part::Hand, Variant::Fist, View::Front, "hand"},
    MonkeySprite{"arm 10000", Part::Arm, Variant::Down, View::Front, "arm"},
    MonkeySprite{"hand think0000", Part::Hand, Variant::Think, View::Front, "hand"},
    MonkeySprite{"hand aha0000", Part::Hand, Variant::Point, View::Front, "hand"},
    MonkeySprite{"rhand20000", Part::Hand, Variant::Fist, View::Front, "hand"},
    MonkeySprite{"handwave20000", Part::Hand, Variant::Wave, View::Front, "hand"},
    MonkeySprite{"tobble tail0000", Part::Tail, Variant::Curl, View::Front, "tail"},
    MonkeySprite{"arm 20000", Part::Arm, Variant::Bent, View::Front, "arm"},
    MonkeySprite{"armdfgdfg0000", Part::Arm, Variant::Reach, View::Front, "arm"},
    MonkeySprite{"eyes hmmm0000", Part::Blink, Variant::Plain, View::Front, "blink"},
    MonkeySprite{"eyesclosed0000", Part::Blink, Variant::EyesClosed, View::Front, "blink"},
    MonkeySprite{"headopenm0000", Part::HeadWithFace, Variant::SmileOpen, View::Front, "head"},
    MonkeySprite{"head closed smile0000", Part::HeadWithFace, Variant::SmileClosed, View::Front, "head"},
    MonkeySprite{"head half smile0000", Part::HeadWithFace, Variant::HalfSmile, View::Front, "head"},
    MonkeySprite{"head grin0000", Part::HeadWithFace, Variant::Grin, View::Front, "head"},
    MonkeySprite{"noface0000", Part::HeadWithFace, Variant::NoFace, View::Front, "head"},
    MonkeySprite{"nofaceturn0000", Part::HeadWithFace, Variant::NoFace, View::Side, "head"},
    MonkeySprite{"headturn20000", Part::HeadWithFace, Variant::No, View::Side, "head"},
    MonkeySprite{"turn_closed0000", Part::HeadWithFace, Variant::SmileClosed, View::Side, "head"},
    MonkeySprite{"turn_open0000", Part::HeadWithFace, Variant::SmileOpen, View::Side, "head"},
    MonkeySprite{"turn_smile0000", Part::HeadWithFace, Variant::Smile, View::Side, "head"},
    MonkeySprite{"turn_surprise0000", Part::HeadWithFace, Variant::Surprise, View::Side, "head"},
    MonkeySprite{"turn_back0000", Part::HeadWithFace, Variant::Plain, View::Back, "head"},
    MonkeySprite{"TOBBLE_HEAD_THINKING0000", Part::HeadWithFace, Variant::Thinking, View::Front, "head"},
    MonkeySprite{"head open mouth0000", Part::HeadWithFace, Variant::Surprise, View::Front, "head"},
    MonkeySprite{"monkey.head.3-4 copy 20000", Part::HeadWithFace, Variant::Smile, View::Side, "head"},
    MonkeySprite{"body10000", Part::Body, Variant::Plain, View::Front, "body"},
    MonkeySprite{" body side0000", Part::Body, Variant::Plain, View::Side, "body"},
    MonkeySprite{"armsup0000", Part::Arm, Variant::Up, View::Front, "armRaised"},
    MonkeySprite{"larm_bit0000", Part::Arm, Variant::Bent, View::Front, "arm"},
    MonkeySprite{"arm 2 copy0000", Part::Arm, Variant::Reach, View::Front, "arm"},
    // the still pose with clothing slots
    MonkeySprite{"hat ol 10000", Part::Hat, Variant::Outline, View::Front, "hat"},
    MonkeySprite{"hat fill 20000", Part::Hat, Variant::Fill, View::Front, "hat"},
    MonkeySprite{"hat fill 10000", Part::Hat, Variant::Fill, View::Front, "hat"},
    MonkeySprite{"tobble face10000", Part::Face, Variant::SmileClosed, View::Front, "face"},
    MonkeySprite{"collar body ol 10000", Part::Collar, Variant::Outline, View::Front, "collar"},
    MonkeySprite{"collar body fill 10000", Part::Collar, Variant::Fill, View::Front, "collar"},
    MonkeySprite{"sleeve fill 10000", Part::Sleeve, Variant::Fill, View::Front, "sleeve"},
    MonkeySprite{"tobble hand 10000", Part::Hand, Variant::Fist, View::Front, "hand"},
    MonkeySprite{"tobble arm 10000", Part::Arm, Variant::Down, View::Front, "arm"},
    MonkeySprite{"shirt body ol 10000", Part::Shirt, Variant::Outline, View::Front, "shirt"},
    MonkeySprite{"shirt body fill 10000", Part::Shirt, Variant::Fill, View::Front, "shirt"},
    MonkeySprite{"pants ol 10000", Part::Pants, Variant::Outline, View::Front, "pants"},
    MonkeySprite{"pants fill 10000", Part::Pants, Variant::Fill, View::Front, "pants"},
    MonkeySprite{"tobble leg 1 copy0000", Part::Leg, Variant::Hang, View::Front, "legHang"},
    MonkeySprite{"tobble foot 10000", Part::Foot, Variant::Even, View::Front, "foot"},
    // the walk with trousers
    MonkeySprite{"pant ol leg r 2 0000", Part::PantsLeg, Variant::Outline, View::Side, "pantsLeg"},
    MonkeySprite{"pant fill leg r 2 0000", Part::PantsLeg, Variant::Fill, View::Side, "pantsLeg"},
    MonkeySprite{"leg r 20000", Part::Leg, Variant::Bent, View::Side, "leg"},
    MonkeySprite{"foot r 10000", Part::Foot, Variant::Plain, View::Side, "foot"},
    MonkeySprite{"foot r 20000", Part::Foot, Variant::Tilted, View::Side, "foot"},
    MonkeySprite{"pan ol leg r 10000", Part::PantsLeg, Variant::Outline, View::Side, "pantsLeg"},
    MonkeySprite{"pant fill leg r 1 0000", Part::PantsLeg, Variant::Fill, View::Side, "pantsLeg"},
    MonkeySprite{"leg r 10000", Part::Leg, Variant::Straight, View::Side, "leg"},
    MonkeySprite{"arm r 10000", Part::Arm, Variant::Swing, View::Side, "arm"},
    MonkeySprite{"arm r 20000", Part::Arm, Variant::Swing, View::Side, "arm"},
    MonkeySprite{"arm r 30000", Part::Arm, Variant::Swing, View::Side, "arm"},
    MonkeySprite{"hand r 10000", Part::Hand, Variant::Fist, View::Side, "hand"},
    MonkeySprite{"hand r 20000", Part::Hand, Variant::Fist, View::Side, "hand"},
    MonkeySprite{"monkey.head.3-4.smile0000", Part::HeadWithFace, Variant::Smile, View::Side, "head"},
    MonkeySprite{"pant ol0000", Part::Pants, Variant::Outline, View::Side, "pants"},
    MonkeySprite{"pant fill body0000", Part::Pants, Variant::Fill, View::Side, "pants"},
    MonkeySprite{"body0000", Part::Body, Variant::Plain, View::Side, "body"},
    MonkeySprite{"TAIL0000", Part::Tail, Variant::Swing, View::Side, "tail"},
    MonkeySprite{"HAND L 10000", Part::Hand, Variant::Fist, View::Side, "hand"},
    MonkeySprite{"ARM L 10000", Part::Arm, Variant::Swing, View::Side, "arm"},
    MonkeySprite{"arm l 20000", Part::Arm, Variant::Swing, View::Side, "arm"},
    MonkeySprite{"arm l 30000", Part::Arm, Variant::Swing, View::Side, "arm"},
    MonkeySprite{"pant ol leg l 1 0000", Part::PantsLeg, Variant::Outline, View::Side, "pantsLeg"},
    MonkeySprite{"pant fill leg l 1 0000", Part::PantsLeg, Variant::Fill, View::Side, "pantsLeg"},
    MonkeySprite{"pant ol leg l 20000", Part::PantsLeg, Variant::Outline, View::Side, "pantsLeg"},
    MonkeySprite{"pant ol leg l 30000", Part::PantsLeg, Variant::Outline, View::Side, "pantsLeg"},
    MonkeySprite{"pant fill leg l 20000", Part::PantsLeg, Variant::Fill, View::Side, "pantsLeg"},
    MonkeySprite{"pant fill leg l 30000", Part::PantsLeg, Variant::Fill, View::Side, "pantsLeg"},
    MonkeySprite{"foot l 10000", Part::Foot, Variant::Plain, View::Side, "foot"},
    MonkeySprite{"foot l 20000", Part::Foot, Variant::Tilted, View::Side, "foot"},
};

// ---- Quenna ----------------------------------------------------------------------------------------------

inline constexpr std::array kQuennaRig = {
    RigGeometry{"head", -1.297f, -1.95f, 0.631f, -0.10f, -1.297f, -0.134f, 1.149f},
    // the three-quarter head is placed at its own size
    RigGeometry{"head34", -1.362f, -1.904f, 0.566f, -0.054f, -1.362f, -0.088f, 1.0f},
    RigGeometry{"face", -0.775f, -1.85f, 0.109f, -0.85f, -0.775f, -1.306f, 1.0f},
    RigGeometry{"blink", -0.775f, -1.85f, 0.109f, -0.85f, -0.775f, -1.306f, 1.0f},
    RigGeometry{"pony", -1.85f, -1.75f, -1.00f, -0.45f, -1.231f, -1.2685f, 1.0f},
    RigGeometry{"arm", -0.86f, -2.38f, -0.46f, -1.68f, -0.523f, -1.741f, 1.149f},
    // The "no" arm: bent, out from the shoulder and up to an open hand held beside the head.
    RigGeometry{"armNo", -1.1638f, -2.0929f, -0.4518f, -1.6789f, -0.523f, -1.741f, 1.149f},
    RigGeometry{"armUp", 0.0f, 0.0f, 0.6f, 1.2f, 0.09f, 0.12f, 1.0f},
    RigGeometry{"hand", -0.92f, -2.54f, -0.62f, -2.24f, -0.8065f, -2.322f, 1.0f},
    RigGeometry{"body", -0.60f, -2.45f, -0.066f, -1.60f, -0.596f, -1.7675f, 1.0f},
    RigGeometry{"shorts", -0.60f, -2.55f, -0.05f, -2.20f, -0.5855f, -2.2965f, 1.0f},
    RigGeometry{"leg", -0.56f, -2.80f, -0.35f, -2.30f, -0.552f, -2.3925f, 1.0f},
    RigGeometry{"foot", -0.73f, -2.95f, -0.29f, -2.64f, -0.6955f, -2.753f, 1.0f},
    RigGeometry{"tail", -1.373f, -2.30f, -0.273f, -1.00f, -0.3115f, -1.8635f, 1.0f},
};

// Some names also occur in Tobble's table, so a search through all tables at once could return the
// wrong monkey. "tobble hand open0000" is a 0.30 by 0.30 hand in both, but its pivot is (0.02,
// 0.67) for Tobble and (0.38, 0.73) here. Front heads use "head" and side heads "head34": the
// proportions and pivot are the same, but the sprites are 1.68 by 1.61 and 1.93 by 1.85 units, so
// exchanging the keys would make the head grow or shrink on a turn. Her "armNo" has its shoulder
// at 0.9 of the width, where Tobble's has it at 0.1.
inline constexpr std::array kQuennaSprites = {
    MonkeySprite{"tobble hand open0000", Part::Hand, Variant::Open, View::Front, "hand"},
    MonkeySprite{"z arm yes 010000", Part::Arm, Variant::Up, View::Front, "armUp"},
    MonkeySprite{"zhand skip 020000", Part::Hand, Variant::Fist, View::Side, "hand"},
    MonkeySprite{"zhand skip 010000", Part::Hand, Variant::Fist, View::Side, "hand"},
    MonkeySprite{"z arm skip 030000", Part::Arm, Variant::Swing, View::Side, "arm"},
    MonkeySprite{"z arm skip 010000", Part::Arm, Variant::Swing, View::Side, "arm"},
    MonkeySprite{"z arm0000", Part::Arm, Variant::Down, View::Front, "arm"},
    MonkeySprite{"blink 010000", Part::Blink, Variant::Plain, View::Front, "blink"},
    MonkeySprite{"blink 020000", Part::Blink, Variant::EyesClosed, View::Front, "blink"},
    MonkeySprite{"side blink 01 0000", Part::Blink, Variant::Plain, View::Side, "blink"},
    MonkeySprite{"blink 02 copy0000", Part::Blink, Variant::EyesClosed, View::Side, "blink"},
    MonkeySprite{"quenna face forward0000", Part::Face, Variant::SmileClosed, View::Front, "face"},
    MonkeySprite{"quenna face open mouth0000", Part::Face, Variant::SmileOpen, View::Front, "face"},
    MonkeySprite{"quenna face smile teeth0000", Part::Face, Variant::Teeth, View::Front, "face"},
    MonkeySprite{"quenna face no0000", Part::Face, Variant::No, View::Front, "face"},
    MonkeySprite{"quenna face no 3-40000", Part::Face, Variant::No, View::Side, "face"},
    MonkeySprite{"quenna face normal 3-4 copy0000", Part::Face, Variant::SmileClosed, View::Side, "face"},
    MonkeySprite{"quenna face mouth open 3-4 0000", Part::Face, Variant::SmileOpen, View::Side, "face"},
    MonkeySprite{"quenna face mouth smile teeth 3-4  0000", Part::Face, Variant::Teeth, View::Side, "face"},
    MonkeySprite{"quenna face forward eyes closed0000", Part::Face, Variant::EyesClosed, View::Front, "face"},
    MonkeySprite{"quenna face open mouth EYES CLOSED0000", Part::Face, Variant::OpenEyesClosed, View::Front,
                 "face"},
    MonkeySprite{"z_head0000", Part::Head, Variant::Plain, View::Front, "head"},
    MonkeySprite{"z head 3-40000", Part::Head, Variant::Plain, View::Side, "head34"},
    MonkeySprite{"z head 3-4  no pony0000", Part::Head, Variant::Plain, View::Side, "head34"},
    MonkeySprite{"z pony0000", Part::Pony, Variant::Plain, View::Side, "pony"},
    MonkeySprite{"z pony l0000", Part::Pony, Variant::Plain, View::Front, "pony"},
    MonkeySprite{"z pony r0000", Part::Pony, Variant::Plain, View::Front, "pony"},
    MonkeySprite{"zhand0000", Part::Hand, Variant::Fist, View::Front, "hand"},
    MonkeySprite{"z arm no0000", Part::Arm, Variant::Bent, View::Front, "armNo"},
    MonkeySprite{"z hand skip copy0000", Part::Hand, Variant::Fist, View::Side, "hand"},
    MonkeySprite{"z tail 030000", Part::Tail, Variant::Swing, View::Side, "tail"},
    MonkeySprite{"z tail 040000", Part::Tail, Variant::Swing, View::Side, "tail"},
    MonkeySprite{"z tail 020000", Part::Tail, Variant::Swing, View::Side, "tail"},
    MonkeySprite{"z tail 010000", Part::Tail, Variant::Swing, View::Side, "tail"},
    MonkeySprite{"z shorts skip 050000", Part::Shorts, Variant::Plain, View::Side, "shorts"},
    MonkeySprite{"z shorts skip 060000", Part::Shorts, Variant::Plain, View::Side, "shorts"},
    MonkeySprite{"z shorts skip 05 copy0000", Part::Shorts, Variant::Plain, View::Side, "shorts"},
    MonkeySprite{"Symbol 10000", Part::Body, Variant::Plain, View::Front, "body"},
    MonkeySprite{"zbody0000", Part::Body, Variant::Plain, View::Front, "body"},
    MonkeySprite{"z body 3-40000", Part::Body, Variant::Plain, View::Side, "body"},
    MonkeySprite{"z body skip 010000", Part::Body, Variant::Plain, View::Side, "body"},
    MonkeySprite{"z body0000", Part::Body, Variant::Plain, View::Front, "body"},
    MonkeySprite{"z shorts 3-40000", Part::Shorts, Variant::Plain, View::Side, "shorts"},
    MonkeySprite{"z shorts 3-4 020000", Part::Shorts, Variant::Plain, View::Side, "shorts"},
    MonkeySprite{"z shorts skip 010000", Part::Shorts, Variant::Plain, View::Side, "shorts"},
    MonkeySprite{"z shorts skip 020000", Part::Shorts, Variant::Plain, View::Side, "shorts"},
    MonkeySprite{"z shorts skip 030000", Part::Shorts, Variant::Plain, View::Side, "shorts"},
    MonkeySprite{"z shorts skip 08 copy0000", Part::Shorts, Variant::Plain, View::Side, "shorts"},
    MonkeySprite{"z shorts skip 090000", Part::Shorts, Variant::Plain, View::Side, "shorts"},
    MonkeySprite{"z leg0000", Part::Leg, Variant::Straight, View::Front, "leg"},
    MonkeySprite{"z leg skip 010000", Part::Leg, Variant::Bent, View::Side, "leg"},
    MonkeySprite{"z leg skip 01 copy0000", Part::Leg, Variant::Bent, View::Side, "leg"},
    MonkeySprite{"z leg skip 01 copy 20000", Part::Leg, Variant::Bent, View::Side, "leg"},
    MonkeySprite{"z foot 010000", Part::Foot, Variant::Plain, View::Front, "foot"},
    MonkeySprite{"z foot 020000", Part::Foot, Variant::Tilted, View::Side, "foot"},
    MonkeySprite{"z foot skip 010000", Part::Foot, Variant::Tilted, View::Side, "foot"},
    MonkeySprite{"tobble hand skip 040000", Part::Hand, Variant::Fist, View::Side, "hand"},
    MonkeySprite{"ztail copy0000", Part::Tail, Variant::Curl, View::Front, "tail"},
    MonkeySprite{"z tail 050000", Part::Tail, Variant::Swing, View::Side, "tail"},
};

// ---- Ferrick ---------------------------------------------------------------------------------------------

// Ferrick's parts are placed by their top corner, not by their joint: the standing limbs ("Hang") lie in the
// middle of boxes that reach from that corner to where a friendly round monkey has them, his shoulders and
// hips inside the drawings. The limbs of the moving poses keep boxes fitted at the corner ("...Pose").
inline constexpr std::array kFerrickRig = {
    RigGeometry{"head", -4.68f, -0.10f, -1.786f, 2.35f, -4.4975f, 2.105f, 1.0f},
    RigGeometry{"face", -4.10f, 0.07f, -2.366f, 1.32f, -3.8745f, 1.077f, 1.0f},
    RigGeometry{"blink", -4.10f, 0.07f, -2.366f, 1.32f, -3.8745f, 1.077f, 1.0f},
    RigGeometry{"arm", -4.34f, -0.62f, -3.54f, 0.78f, -4.333f, 0.723f, 1.229f},
    RigGeometry{"armUp", 0.0f, 0.0f, 0.7f, 1.6f, 0.1f, 0.15f, 1.0f},
    RigGeometry{"hand", -4.33f, -0.86f, -3.55f, -0.36f, -4.3225f, -0.8455f, 1.229f},
    RigGeometry{"shirt", -4.11f, -1.00f, -2.356f, 0.30f, -4.104f, 0.271f, 1.0f},
    RigGeometry{"body", -4.141f, -1.20f, -2.325f, 1.10f, -4.1405f, 1.0445f, 1.0f},
    RigGeometry{"leg", -4.24f, -1.50f, -3.04f, 0.20f, -4.2365f, 0.1575f, 1.229f},
    RigGeometry{"foot", -4.40f, -1.74f, -3.58f, -1.32f, -4.3955f, -1.6695f, 1.0f},
    RigGeometry{"armPose", -4.40f, -0.85f, -4.00f, 0.80f, -4.333f, 0.723f, 1.229f},
    RigGeometry{"handPose", -4.42f, -1.14f, -3.98f, -0.70f, -4.3225f, -0.8455f, 1.229f},
    RigGeometry{"legPose", -4.30f, -1.70f, -3.80f, 0.20f, -4.2365f, 0.1575f, 1.229f},
    // the body drawing of the jump, placed by a corner lower down
    RigGeometry{"lowBody", -4.141f, -1.20f, -2.325f, 1.10f, -4.1405f, 0.2545f, 1.0f},
    // the far arm of the run, reaching forward: placed by its hand, the shoulder at the far corner
    RigGeometry{"armReach", -4.40f, -1.257f, -3.297f, 0.80f, -4.2152f, 0.704f, 1.229f},
};

// Variant and geometry key go together for arms and legs: Hang rows use the wide "arm" and "leg"
// boxes, Bent and Swing rows use "armPose", "armReach" or "legPose". In "arm" the pivot lies at
// 0.007 / 0.80, under one hundredth of the width, so a limb drawn from its pivot would run along
// the left edge; Hang draws it down the middle instead. Names are again not unique between
// characters: "blink 01 copy0000" is closed eyes from the front here, but Plain from the side in
// Tobble's table, so the wrong table gives the wrong picture without any error.
inline constexpr std::array kFerrickSprites = {
    MonkeySprite{"Symbol 10000", Part::Body, Variant::Plain, View::Front, "body"},
    MonkeySprite{"Symbol 100000", Part::Body, Variant::Plain, View::Front, "body"},
    MonkeySprite{"Symbol 210000", Part::Leg, Variant::Bent, View::Front, "legPose"},
    MonkeySprite{"Tween 70000", Part::Body, Variant::Plain, View::Front, "body"},
    MonkeySprite{"Tween 80000", Part::Body, Variant::Plain, View::Front, "body"},
    MonkeySprite{"blink 01 copy 20000", Part::Blink, Variant::Plain, View::Side, "blink"},
    MonkeySprite{"blink 01 copy 30000", Part::Blink, Variant::EyesClosed, View::Side, "blink"},
    MonkeySprite{"blink 01 copy0000", Part::Blink, Variant::EyesClosed, View::Front, "blink"},
    MonkeySprite{"blink 010000", Part::Blink, Variant::Plain, View::Front, "blink"},
    MonkeySprite{"ferrick 3-4 arm copy 20000", Part::Arm, Variant::Hang, View::Side, "arm"},
    MonkeySprite{"ferrick 3-4 leg0000", Part::Leg, Variant::Hang, View::Side, "leg"},
    MonkeySprite{"ferrick arm no0000", Part::Arm, Variant::Bent, View::Front, "armPose"},
    MonkeySprite{"ferrick leg run 020000", Part::Leg, Variant::Bent, View::Side, "legPose"},
    MonkeySprite{"ferrick leg run 030000", Part::Leg, Variant::Bent, View::Side, "legPose"},
    MonkeySprite{"ferrick run leg 010000", Part::Leg, Variant::Bent, View::Side, "legPose"},
    MonkeySprite{"ferrick.arm0000", Part::Arm, Variant::Hang, View::Front, "arm"},
    MonkeySprite{"ferrick.hand0000", Part::Hand, Variant::Fist, View::Front, "hand"},
    MonkeySprite{"ferrick.head.3-40000", Part::Head, Variant::Plain, View::Side, "head"},
    MonkeySprite{"ferrick.leg0000", Part::Leg, Variant::Hang, View::Front, "leg"},
    MonkeySprite{"j 3-4 foot0000", Part::Foot, Variant::Plain, View::Side, "foot"},
    MonkeySprite{"j 3-4 shirt  run 010000", Part::Shirt, Variant::Plain, View::Side, "shirt"},
    MonkeySprite{"j 3-4 shirt 0000", Part::Shirt, Variant::Plain, View::Side, "shirt"},
    MonkeySprite{"j 3-4body 0000", Part::Body, Variant::Plain, View::Side, "body"},
    MonkeySprite{"j arm jump 010000", Part::Arm, Variant::Up, View::Front, "armUp"},
    MonkeySprite{"j arm jump 020000", Part::Arm, Variant::Bent, View::Front, "armPose"},
    MonkeySprite{"j arm run 010000", Part::Arm, Variant::Swing, View::Side, "armPose"},
    MonkeySprite{"j arm run 020000", Part::Arm, Variant::Swing, View::Side, "armReach"},
    MonkeySprite{"j arm run 030000", Part::Arm, Variant::Swing, View::Side, "armPose"},
    MonkeySprite{"j arm run 040000", Part::Arm, Variant::Swing, View::Side, "armPose"},
    MonkeySprite{"j body0000", Part::Body, Variant::Plain, View::Front, "lowBody"},
    MonkeySprite{"j face 3-4  smile 0000", Part::Face, Variant::Smile, View::Side, "face"},
    MonkeySprite{"j face 3-4 NO0000", Part::Face, Variant::No, View::Side, "face"},
    MonkeySprite{"j face 3-4 open smile0000", Part::Face, Variant::SmileOpen, View::Side, "face"},
    MonkeySprite{"j face 3-40000", Part::Face, Variant::HalfSmile, View::Side, "face"},
    MonkeySprite{"j face closed smile 0000", Part::Face, Variant::EyesClosed, View::Front, "face"},
    MonkeySprite{"j face no closed0000", Part::Face, Variant::Disappointed, View::Front, "face"},
    MonkeySprite{"j face no0000", Part::Face, Variant::No, View::Front, "face"},
    MonkeySprite{"j face open smile0000", Part::Face, Variant::SmileOpen, View::Front, "face"},
    MonkeySprite{"j face smile0000", Part::Face, Variant::Smile, View::Front, "face"},
    MonkeySprite{"j foot 010000", Part::Foot, Variant::Plain, View::Front, "foot"},
    MonkeySprite{"j foot run 040000", Part::Foot, Variant::Tilted, View::Side, "foot"},
    MonkeySprite{"j hand open0000", Part::Hand, Variant::Open, View::Front, "handPose"},
    MonkeySprite{"j hand run 010000", Part::Hand, Variant::Fist, View::Side, "handPose"},
    MonkeySprite{"j hand run 020000", Part::Hand, Variant::Fist, View::Side, "handPose"},
    MonkeySprite{"j hand run 030000", Part::Hand, Variant::Fist, View::Side, "handPose"},
    MonkeySprite{"j hand run 040000", Part::Hand, Variant::Fist, View::Side, "handPose"},
    // shown with the standing arm
    MonkeySprite{"j hand side open0000", Part::Hand, Variant::Open, View::Side, "hand"},
    MonkeySprite{"j head0000", Part::Head, Variant::Plain, View::Front, "head"},
    MonkeySprite{"j run foor 010000", Part::Foot, Variant::Tilted, View::Side, "foot"},
    MonkeySprite{"j shirt0000", Part::Shirt, Variant::Plain, View::Front, "shirt"},
};

// ---- a plain rig for new animations ----------------------------------------------------------------------
// Pivots sit on the joints: the neck, the shoulder, the elbow, the wrist, the hip, the knee, the ankle, the
// root of the tail; x and y are fractions of the sprite from its bottom-left, sizes in units.
struct CleanPart {
    // These names belong to this rig alone. Several of them, such as "head", "body" and "tail",
    // are also keys in the characters' rigs but have nothing to do with those rows: "head" here is
    // 1.8 by 1.7 units with its pivot at the neck, whereas Tobble's "head" is placed by its
    // top-left corner. A row holds no character, view or seed, so whoever paints it has to choose
    // all three. Width and height are final and need no division by a scale, but pivotY still has
    // to be turned over for PaintPart: 0.92 from the bottom becomes 0.08 from the top.
    std::string_view name;
    Part part;
    Variant variant;
    float width, height;
    float pivotX, pivotY;
};

inline constexpr std::array kCleanParts = {
    CleanPart{"head", Part::HeadWithFace, Variant::SmileClosed, 1.8f, 1.7f, 0.5f, 0.06f},
    CleanPart{"head_blank", Part::Head, Variant::Plain, 1.8f, 1.7f, 0.5f, 0.06f},
    CleanPart{"body", Part::Body, Variant::Plain, 0.9f, 1.0f, 0.5f, 0.9f},
    CleanPart{"arm_upper", Part::Arm, Variant::Down, 0.28f, 0.55f, 0.5f, 0.92f},
    CleanPart{"arm_lower", Part::Arm, Variant::Down, 0.26f, 0.5f, 0.5f, 0.92f},
    CleanPart{"hand", Part::Hand, Variant::Fist, 0.34f, 0.34f, 0.5f, 0.85f},
    CleanPart{"hand_open", Part::Hand, Variant::Open, 0.4f, 0.4f, 0.5f, 0.15f},
    CleanPart{"leg_upper", Part::Leg, Variant::Straight, 0.3f, 0.5f, 0.5f, 0.92f},
    CleanPart{"leg_lower", Part::Leg, Variant::Straight, 0.28f, 0.45f, 0.5f, 0.92f},
    CleanPart{"foot", Part::Foot, Variant::Plain, 0.55f, 0.26f, 0.7f, 0.8f},
    CleanPart{"tail", Part::Tail, Variant::Curl, 1.2f, 1.2f, 0.12f, 0.1f},
    CleanPart{"eyes_open", Part::Eyes, Variant::Plain, 1.0f, 0.4f, 0.5f, 0.5f},
    CleanPart{"eyes_closed", Part::Eyes, Variant::EyesClosed, 1.0f, 0.4f, 0.5f, 0.5f},
    CleanPart{"mouth_smile", Part::Mouth, Variant::SmileClosed, 0.5f, 0.3f, 0.5f, 0.5f},
    CleanPart{"mouth_open", Part::Mouth, Variant::SmileOpen, 0.5f, 0.3f, 0.5f, 0.5f},
    CleanPart{"mouth_closed", Part::Mouth, Variant::HalfSmile, 0.5f, 0.3f, 0.5f, 0.5f},
};

// ---- number-block and shape-tile faces
// ---------------------------------------------------------------------

struct FaceSprite {
    // The lookup key, spelled as irregularly as the names above ("blockface", "block face",
    // "cubeface"), so it too needs an exact match. A FaceSprite has no view, size or pivot,
    // although PaintPart asks for all of them; the caller has to supply these. It also has no
    // geometry key, so these rows cannot go through the two-step lookup that MonkeySprite rows
    // use. As with the other rows, the text is a view of a literal and stays valid for the whole
    // run of the program.
    std::string_view name;
    Part part;
    Variant variant;
};

// Six rows are expressions of one part, BlockFace, and differ in the variant alone; "cubeface
// blink0000" is the face with EyesClosed, not a row of Part::Blink. Outline and colour are parts
// of their own here, each with Variant::Plain, whereas the clothing in Tobble's table keeps one
// part and selects Variant::Outline or Variant::Fill, so code that handles one scheme does not
// cover the other. The array type is deduced from the rows, which is why each row spells out
// FaceSprite; adding a row changes the array's size and with it its type, so users should not
// write the count down.
inline constexpr std::array kBlockFaceSprites = {
    FaceSprite{"block face norm0000", Part::BlockFace, Variant::Plain},
    FaceSprite{"cubeface blink0000", Part::BlockFace, Variant::EyesClosed},
    FaceSprite{"blockface look side0000", Part::BlockFace, Variant::LookSide},
    FaceSprite{"block face disappointed0000", Part::BlockFace, Variant::Disappointed},
    FaceSprite{"block face smile0000", Part::BlockFace, Variant::Smile},
    FaceSprite{"block face smile open0000", Part::BlockFace, Variant::SmileOpen},
    FaceSprite{"block outline0000", Part::BlockOutline, Variant::Plain},
    FaceSprite{"block color0000", Part::BlockColor, Variant::Plain},
};

}  // namespace assetgen
