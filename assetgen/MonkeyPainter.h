#pragma once
// The three monkeys' cut-out parts: soft, round, thickly outlined, each monkey in its topic's colour
// (Tobble letters blue-grey, Quenna numbers mint, Ferrick shapes pink).

#include <cairo.h>

#include <string_view>

namespace assetgen {

enum class Character { Tobble, Quenna, Ferrick };

// What a sprite shows; the variant picks the pose or expression.
enum class Part {
    Head,
    HeadWithFace,
    Face,
    Blink,
    Arm,
    Hand,
    Body,
    Shorts,
    Shirt,
    Leg,
    Foot,
    Tail,
    Pony,
    Hat,
    Collar,
    Sleeve,
    Pants,
    PantsLeg,
    Swoosh,
    WholeFigure,
    Eyes,
    Mouth,
    BlockFace,
    BlockOutline,
    BlockColor,
};

enum class Variant {
    Plain,
    // faces
    SmileClosed,
    SmileOpen,
    Smile,
    No,
    Teeth,
    Surprise,
    Thinking,
    EyesClosed,
    OpenEyesClosed,
    Hmm,
    Grin,
    HalfSmile,
    Disappointed,
    LookSide,
    NoFace,
    // limbs
    Down,
    Bent,
    Up,
    Reach,
    Swing,
    Spin,
    Fist,
    Open,
    Wave,
    Point,
    Think,
    Straight,
    Hang,  // a standing limb straight down the middle of its sprite, wherever the pivot lies
    Tilted,
    Even,  // a foot seen from its toes: the same on both sides of its upright middle line
    Curl,
    // clothing
    Outline,
    Fill,
};

enum class View { Front, Side, Back };

struct PartStyle {
    Part part;
    Variant variant;
    View view;
    unsigned seed;  // small differences between sprites of one kind (spin frames, run frames)
};

// Paints one part to fill a canvas of width x height pixels. `pivotX`, `pivotY` (fractions from the
// top-left, y down) say where the joint is, so limbs start at their joint.
void PaintPart(cairo_t* cr, Character who, const PartStyle& style, double width, double height, double pivotX,
               double pivotY);

// A round monkey face for the character stickers.
void PaintMonkeySticker(cairo_t* cr, Character who, double size);

}  // namespace assetgen
