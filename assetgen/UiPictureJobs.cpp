// Shapes, tiles, stars, hands, bubbles, balloons, buttons, notebooks, backgrounds, the sticker book and
// particles: soft gradients, round shapes, thick outlines and bright colours. Pictures the game tints
// (shapes, tiles, balloons, the colour swatch, the paper) are drawn white with a dark outline so that a tint
// colours the fill and keeps the line.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "assetgen/Families.h"
#include "assetgen/KeyNames.h"
#include "assetgen/MonkeyPainter.h"
#include "assetgen/PictureJob.h"
#include "assetgen/SourceHashes.h"

namespace assetgen {

namespace {

// Joins the hashes of the sources that decide how these pictures look, so that an edit to one of
// them changes the recipe of every picture here. The monkey painter counts because the notebooks
// carry its stickers.
const std::string kUiRecipe = std::string("ui|") + source_hash::kUiPictureJobs_cpp +
                              source_hash::kCanvas_cpp + source_hash::kPictureJob_cpp +
                              source_hash::kMonkeyPainter_cpp;
constexpr double kPi = std::numbers::pi;
const Rgb kInk = Rgb::Hex(0x3B2F4A);
const Rgb kWhite = Rgb::Hex(0xFFFFFF);

// Chooses the painter in Paint. The numeric value also goes into each picture's recipe, so
// inserting an entry in the middle changes the recipes of the kinds after it.
enum class Ui {
    Shape,
    ShapeOutline,
    Tile,
    TileCircle,
    CardBack,
    CardFront,
    DropArea,
    StarFull,
    StarEmpty,
    HandPoint,
    Bubble,
    ThoughtBubble,
    Balloon,
    Parachute,
    Button,
    Notebook,
    NotebookPage,
    Background,
    Paper,
    BookCover,
    BookPage,
    Arrow,
    Banner,
    Panel,
    Particle,
    Swatch,
    Dot,
    Bucket,
    Hole,
    Critter,
    Frame,
};

// One picture to make: its key, the painter, the painter's variant and the canvas size. Paint
// reads the row again when the picture is drawn, so a row must outlive the jobs built from it.
struct UiRow {
    // Serves as the picture's key and, passed through FileStem, as its file name under ui/.
    std::string_view key;
    Ui art;
    // Its meaning depends on art, and painters without variants ignore it. For the critter it is a
    // Unicode code point.
    int param;  // which shape, button, topic, page or particle
    int width, height;
    // One width used for all four sides. The rounded corners have to fit inside it, or stretching
    // would distort them: the drop area's corners end 10 + 34 = 44 pixels in, within its border of
    // 48.
    int border;  // 9-slice border in pixels (0 = none)
};

// The topic colours (letters, numbers, shapes), deepened from the paper tints, and the nine shapes in their
// enumeration order.
constexpr std::uint32_t kTopicDeep[3] = {0x6F93C9, 0x2FC98E, 0xEE62BE};
// Unscoped so that the names convert to the int param of a row. The topic background also picks
// shapes by number, as n % 9, so a change in the order or count changes that picture too.
enum Shape { Square, Triangle, Circle, Rectangle, Oval, Diamond, Pentagon, Hexagon, Octagon };
// The order must match kColours in PaintButton, which is indexed by these values.
enum Button { Round, Back, Home, Play, Settings, Next, Close, Yes, No, Add, BookBack };
enum Particle { PStar, PCircle, PHeart, PSparkle, PConfetti, PLeaf };

// clang-format off
// A background is its 1920x1080 picture, which a 16:9 screen shows whole, in a margin of more sky
// above, more ground below and more of the same at the sides: the camera shows 22 units of height on
// narrow screens and up to about 37.4 of width (at 64 pixels a unit, 1408 and 2394 pixels), and no
// screen shape may show past the picture's edge.
constexpr int kBgCoreWidth = 1920;
constexpr int kBgCoreHeight = 1080;
// Leaves (2432 - 1920) / 2 = 256 pixels of margin at each side, and the height (1408 - 1080) / 2 =
// 164 above and below. PaintBackground derives its offsets from these sizes.
constexpr int kBgWidth = 2432;
constexpr int kBgHeight = 1408;

// Static storage matters here: the jobs keep references to these rows after UiPictureJobs has
// returned. Adding a picture to an existing kind takes one row.
constexpr UiRow kUi[] = {
    {"shape_square", Ui::Shape, Square, 256, 256, 0},
    {"shape_triangle", Ui::Shape, Triangle, 256, 256, 0},
    {"shape_circle", Ui::Shape, Circle, 256, 256, 0},
    {"shape_rectangle", Ui::Shape, Rectangle, 320, 200, 0},
    {"shape_oval", Ui::Shape, Oval, 320, 220, 0},
    {"shape_diamond", Ui::Shape, Diamond, 256, 256, 0},
    {"shape_pentagon", Ui::Shape, Pentagon, 256, 256, 0},
    {"shape_hexagon", Ui::Shape, Hexagon, 256, 256, 0},
    {"shape_octagon", Ui::Shape, Octagon, 256, 256, 0},
    {"shape_square_outline", Ui::ShapeOutline, Square, 256, 256, 0},
    {"shape_triangle_outline", Ui::ShapeOutline, Triangle, 256, 256, 0},
    {"shape_circle_outline", Ui::ShapeOutline, Circle, 256, 256, 0},
    {"shape_rectangle_outline", Ui::ShapeOutline, Rectangle, 320, 200, 0},
    {"shape_oval_outline", Ui::ShapeOutline, Oval, 320, 220, 0},
    {"shape_diamond_outline", Ui::ShapeOutline, Diamond, 256, 256, 0},
    {"shape_pentagon_outline", Ui::ShapeOutline, Pentagon, 256, 256, 0},
    {"shape_hexagon_outline", Ui::ShapeOutline, Hexagon, 256, 256, 0},
    {"shape_octagon_outline", Ui::ShapeOutline, Octagon, 256, 256, 0},
    {"tile_square", Ui::Tile, 0, 200, 200, 48},
    {"tile_circle", Ui::TileCircle, 0, 200, 200, 0},
    {"tile_card_back", Ui::CardBack, 0, 220, 280, 0},
    {"tile_card_front", Ui::CardFront, 0, 220, 280, 40},
    {"tile_drop_area", Ui::DropArea, 0, 200, 200, 48},
    {"star_full", Ui::StarFull, 0, 160, 160, 0},
    {"star_empty", Ui::StarEmpty, 0, 160, 160, 0},
    {"hand_point", Ui::HandPoint, 0, 220, 260, 0},
    {"bubble", Ui::Bubble, 0, 256, 256, 0},
    {"thought_bubble", Ui::ThoughtBubble, 0, 400, 320, 0},
    {"balloon", Ui::Balloon, 0, 200, 360, 0},
    {"parachute", Ui::Parachute, 0, 320, 300, 0},
    {"button_round", Ui::Button, Round, 160, 160, 0},
    {"button_back", Ui::Button, Back, 160, 160, 0},
    {"button_home", Ui::Button, Home, 160, 160, 0},
    {"button_play", Ui::Button, Play, 160, 160, 0},
    {"button_settings", Ui::Button, Settings, 160, 160, 0},
    {"button_next", Ui::Button, Next, 160, 160, 0},
    {"button_close", Ui::Button, Close, 160, 160, 0},
    {"button_yes", Ui::Button, Yes, 160, 160, 0},
    {"button_no", Ui::Button, No, 160, 160, 0},
    {"button_add", Ui::Button, Add, 160, 160, 0},
    {"button_book_back", Ui::Button, BookBack, 180, 160, 0},
    {"notebook_tobble", Ui::Notebook, 0, 360, 440, 0},
    {"notebook_quenna", Ui::Notebook, 1, 360, 440, 0},
    {"notebook_ferrick", Ui::Notebook, 2, 360, 440, 0},
    {"notebook_page", Ui::NotebookPage, 0, 360, 440, 0},
    {"bg_paper", Ui::Paper, 0, 1024, 576, 0},
    {"bg_home", Ui::Background, 3, kBgWidth, kBgHeight, 0},
    {"bg_letters", Ui::Background, 0, kBgWidth, kBgHeight, 0},
    {"bg_numbers", Ui::Background, 1, kBgWidth, kBgHeight, 0},
    {"bg_shapes", Ui::Background, 2, kBgWidth, kBgHeight, 0},
    {"stickerbook_cover", Ui::BookCover, 0, 1200, 800, 0},
    {"stickerbook_page_1", Ui::BookPage, 0, 1200, 800, 0},
    {"stickerbook_page_2", Ui::BookPage, 1, 1200, 800, 0},
    {"stickerbook_page_3", Ui::BookPage, 2, 1200, 800, 0},
    {"stickerbook_page_4", Ui::BookPage, 3, 1200, 800, 0},
    {"arrow_left", Ui::Arrow, 0, 140, 140, 0},
    {"arrow_right", Ui::Arrow, 1, 140, 140, 0},
    {"win_banner", Ui::Banner, 0, 900, 260, 0},
    {"ui_panel", Ui::Panel, 0, 160, 160, 40},
    {"question_banner", Ui::Panel, 1, 800, 160, 60},
    {"frame_box", Ui::Frame, 0, 240, 240, 56},
    {"particle_star", Ui::Particle, PStar, 64, 64, 0},
    {"particle_circle", Ui::Particle, PCircle, 64, 64, 0},
    {"particle_heart", Ui::Particle, PHeart, 64, 64, 0},
    {"particle_sparkle", Ui::Particle, PSparkle, 64, 64, 0},
    {"particle_confetti", Ui::Particle, PConfetti, 64, 64, 0},
    {"particle_leaf", Ui::Particle, PLeaf, 64, 64, 0},
    {"color_swatch", Ui::Swatch, 0, 200, 200, 0},
    {"connect_dot", Ui::Dot, 0, 96, 96, 0},
    {"sorting_bucket", Ui::Bucket, 0, 300, 300, 0},
    {"hole", Ui::Hole, 0, 300, 160, 0},
    {"critter_beaver", Ui::Critter, 0x1F9AB, 200, 200, 0},
};
// clang-format on

void StarPath(cairo_t* cr, double cx, double cy, double r, double inner) {
    // Ten corners 36 degrees apart, alternating between the outer radius r and r * inner. The
    // angle starts at -90 degrees, which is straight up because cairo's y axis points down, so one
    // tip is at the top.
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5, rr = i % 2 ? r * inner : r;
        // The first corner opens a new subpath; a line_to there could join the star to whatever
        // point came before it.
        i == 0 ? cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a))
               : cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

// Corners lie on a circle of radius r, the first at angle start: -pi/2 puts a corner on top, while
// 0 puts one at the right.
void PolygonPath(cairo_t* cr, double cx, double cy, double r, int sides, double start) {
    for (int i = 0; i < sides; ++i) {
        const double a = start + 2 * kPi * i / sides;
        i == 0 ? cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a))
               : cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Draws a unit circle under a scaled matrix. The matrix is restored before the caller strokes, so
// the line keeps an even width instead of being stretched with the ellipse. The new subpath stops
// cairo from drawing a line from the current point, which lets callers gather several ellipses in
// one path. Both radii must be non-zero, as cairo rejects a scale of zero.
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

// Adds the outline of a shape to the path and leaves filling and stroking to the caller. The
// margin m keeps room for the line: at 256 by 256 with m = 14, r is 114 and the square spans 14 to
// 242. Shapes built on r stay regular on an oblong canvas, while the rectangle, the oval and the
// triangle follow its width and height.
void ShapePath(cairo_t* cr, int shape, double w, double h, double m) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - m;
    switch (shape) {
        case Square:
            RoundedRect(cr, cx - r, cy - r, 2 * r, 2 * r, r * 0.12);
            break;
        case Triangle: {
            // The apex sits slightly lower than the margin, at 16.8 for m = 14, because a stroke
            // reaches further out at a sharp corner than along an edge.
            cairo_move_to(cr, cx, m * 1.2);
            cairo_line_to(cr, w - m, h - m);
            cairo_line_to(cr, m, h - m);
            cairo_close_path(cr);
            break;
        }
        case Circle:
            EllipsePath(cr, cx, cy, r, r);
            break;
        case Rectangle:
            // Takes a further 8 percent of the height off the top and bottom, so it remains oblong
            // even on a square canvas. At 320 by 200 with m = 14 it is 292 by 140.
            RoundedRect(cr, m, m + h * 0.08, w - 2 * m, h - 2 * m - h * 0.16, r * 0.14);
            break;
        case Oval:
            EllipsePath(cr, cx, cy, w / 2 - m, h / 2 - m);
            break;
        case Diamond: {
            // The side corners reach 0.78 of r, making the diamond narrower than it is high so
            // that it does not look like a square on its corner.
            cairo_move_to(cr, cx, m);
            cairo_line_to(cr, cx + r * 0.78, cy);
            cairo_line_to(cr, cx, h - m);
            cairo_line_to(cr, cx - r * 0.78, cy);
            cairo_close_path(cr);
            break;
        }
        case Pentagon:
            // A pentagon with a corner on top reaches r upwards but only about 0.81 r downwards.
            // Moving the centre down by 0.06 r evens out part of that difference.
            PolygonPath(cr, cx, cy + r * 0.06, r, 5, -kPi / 2);
            break;
        case Hexagon:
            PolygonPath(cr, cx, cy, r, 6, 0);
            break;
        case Octagon:
            // A start of 22.5 degrees puts flat sides at the top, bottom, left and right.
            PolygonPath(cr, cx, cy, r, 8, kPi / 8);
            break;
        default:
            // An unknown number adds nothing to the path.
            break;
    }
}

// Fill first, line second, so the inner half of the line covers the edge of the fill. The line is
// 12 wide and 6 of that falls outside the path, which fits in the margin of 14.
void PaintShape(cairo_t* cr, int shape, double w, double h) {
    ShapePath(cr, shape, w, h, 14);
    // Light grey to white: a tint gives the shape a gentle shading, the outline stays dark.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.85, 0.85, 0.85);
    cairo_set_source(cr, g);
    // The preserve variant keeps the path for the stroke below; a plain fill would clear it.
    cairo_fill_preserve(cr);
    // Cairo holds its own reference while the pattern is the source, so this releases only the one
    // from the create call.
    cairo_pattern_destroy(g);
    SetColor(cr, kInk.Lighter(0.1));
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    Gloss(cr, w * 0.45, h * 0.32, w * 0.2, h * 0.1, 0.6);
}

// Uses the same path and margin as PaintShape, so on a canvas of the same size the dashed target
// and the solid shape line up exactly.
void PaintShapeOutline(cairo_t* cr, int shape, double w, double h) {
    ShapePath(cr, shape, w, h, 14);
    SetColor(cr, kWhite, 0.35);
    cairo_fill_preserve(cr);
    const double dash[] = {26, 16};
    cairo_set_dash(cr, dash, 2, 0);
    SetColor(cr, kInk.Lighter(0.35));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    // Dashes are part of the context's state and would carry over to later strokes.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Also paints the card front. The body ends 12 pixels above the bottom but starts 6 from the top,
// which leaves more room below for the shadow; the circle is moved up by 3 for the same reason.
void PaintTile(cairo_t* cr, double w, double h, bool circle) {
    GroundShadow(cr, w / 2, h * 0.56, w * 0.5, h * 0.5, 0.18);
    if (circle) {
        EllipsePath(cr, w / 2, h / 2 - 3, w / 2 - 10, h / 2 - 10);
    } else {
        RoundedRect(cr, 8, 6, w - 16, h - 18, 36);
    }
    FillSoftOutline(cr, kWhite.Darker(0.02), Rgb::Hex(0xB9B2C9), 6, 0, h);
    Gloss(cr, w / 2, h * 0.22, w * 0.34, h * 0.1, 0.8);
}

void PaintCardBack(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 8, 8, w - 16, h - 16, 28);
    FillSoftOutline(cr, Rgb::Hex(0x7E6BFF), Rgb::Hex(0x3A2C8F), 8, 0, h);
    RoundedRect(cr, 26, 26, w - 52, h - 52, 18);
    SetColor(cr, kWhite, 0.5);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    StarPath(cr, w / 2, h / 2, w * 0.2, 0.45);
    // The shading range is the star's own extent, not the card's: on a card of 220 by 280 it runs
    // from 96 to 184.
    FillSoftOutline(cr, Rgb::Hex(0xFFD54F), Rgb::Hex(0x9A6A00), 5, h / 2 - w * 0.2, h / 2 + w * 0.2);
    for (int i = 0; i < 4; ++i) {
        // i % 2 picks the column and i / 2 the row, so 0 to 3 run top left, top right, bottom
        // left, bottom right.
        const double x = i % 2 ? w - 48 : 48, y = i / 2 ? h - 48 : 48;
        EllipsePath(cr, x, y, 8, 8);
        SetColor(cr, kWhite, 0.7);
        cairo_fill(cr);
    }
}

void PaintHand(cairo_t* cr, double w, double h) {
    // A friendly pointing hand, finger up and to the left; its fingertip is the top-left of the picture.
    cairo_save(cr);
    // Moves the origin to the palm, so the coordinates below are relative to it and the rotation
    // turns the whole hand about that point.
    cairo_translate(cr, w * 0.52, h * 0.6);
    // With y pointing down a negative angle turns anticlockwise, here by about 20 degrees, which
    // tilts the raised finger to the left.
    cairo_rotate(cr, -0.35);
    const Rgb skin = Rgb::Hex(0xFFD9B8), line = Rgb::Hex(0x8A5A3C);
    // A finger from y - len to y + r. The corner radius equals half the width, so both ends come
    // out round.
    auto capsule = [&](double x, double y, double len, double r) {
        RoundedRect(cr, x - r, y - len, 2 * r, len + r, r);
        FillSoftOutline(cr, skin, line, 8, y - len, y + r);
    };
    // Drawn before the palm, which then covers the finger's lower end and its outline. At 220 by
    // 260 the finger reaches from -130 to about 7, while the palm starts at -31.
    capsule(-w * 0.05, -h * 0.05, h * 0.45, w * 0.09);  // pointing finger
    RoundedRect(cr, -w * 0.2, -h * 0.12, w * 0.46, h * 0.4, w * 0.14);
    FillSoftOutline(cr, skin, line, 8, -h * 0.12, h * 0.28);
    // The fingers share one x, since the horizontal step is zero, and are 0.09 h apart. That is
    // less than their full height of 0.11 h, so each overlaps the one before.
    for (int i = 0; i < 3; ++i) {  // folded fingers
        EllipsePath(cr, w * 0.12 + i * w * 0.0, -h * 0.03 + i * h * 0.09, w * 0.13, h * 0.055);
        FillSoftOutline(cr, skin, line, 6, -h * 0.1, h * 0.2);
    }
    // Comes last to hide the palm's lower edge: the palm ends at 0.28 h and the cuff spans 0.22 h
    // to 0.36 h.
    RoundedRect(cr, -w * 0.22, h * 0.22, w * 0.5, h * 0.14, w * 0.05);  // cuff
    FillSoftOutline(cr, Rgb::Hex(0x64B5F6), Rgb::Hex(0x1E5A99), 8, h * 0.22, h * 0.36);
    cairo_restore(cr);
}

void PaintBubble(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 8;
    // The inner circle is shifted up and left, and opacity grows from 0.15 there to 0.7 at the
    // rim, so the middle stays see-through and the edge reads as a film.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.15);
    cairo_pattern_add_color_stop_rgba(g, 0.75, 0.75, 0.9, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.55, 0.75, 1, 0.7);
    EllipsePath(cr, cx, cy, r, r);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetColor(cr, Rgb::Hex(0x9FD3FF), 0.9);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    EllipsePath(cr, cx - r * 0.4, cy - r * 0.45, r * 0.22, r * 0.12);
    SetColor(cr, kWhite, 0.85);
    cairo_fill(cr);
    // Cairo measures angles clockwise on screen, so 27 to 81 degrees is a short arc inside the
    // lower right rim, opposite the highlight.
    cairo_arc(cr, cx, cy, r * 0.8, kPi * 0.15, kPi * 0.45);
    SetColor(cr, Rgb::Hex(0xFFB3E6), 0.6);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

// Eight overlapping puffs around an ellipse that closes the gap in the middle. The ellipses run in
// the same direction, so cairo's default winding rule fills the overlaps instead of cutting holes.
// A stroke, however, follows each ellipse in full, including the parts inside the cloud.
void CloudPath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    const int puffs = 8;
    for (int i = 0; i < puffs; ++i) {
        const double a = 2 * kPi * i / puffs;
        EllipsePath(cr, cx + rx * 0.78 * std::cos(a), cy + ry * 0.72 * std::sin(a), rx * 0.36, ry * 0.42);
    }
    EllipsePath(cr, cx, cy, rx * 0.8, ry * 0.75);
}

void PaintThoughtBubble(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h * 0.42, rx = w * 0.4, ry = h * 0.32;
    // The outline is stroked first and the cloud filled over it, which hides the lines inside. Of
    // the 16 pixel stroke the outer 8 remain as the rim. The path is built again because
    // cairo_stroke clears it.
    CloudPath(cr, cx, cy, rx, ry);
    SetColor(cr, Rgb::Hex(0xA99CC9));
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    CloudPath(cr, cx, cy, rx, ry);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    // The puffs shrink from radius 18 to 11 as they go down and to the left: at 400 by 320 they
    // sit near (96, 269) and (64, 291).
    for (int i = 0; i < 2; ++i) {  // the trail of little puffs towards the thinker
        const double r = 18 - i * 7;
        EllipsePath(cr, w * (0.24 - 0.08 * i), h * (0.84 + 0.07 * i), r, r);
        FillSoftOutline(cr, kWhite, Rgb::Hex(0xA99CC9), 7, 0, h);
    }
}

// Painted from back to front: string, knot, then the balloon, which covers the knot's tip and the
// top of the string. At a height of 360 the balloon ends at 252 and the knot spans 248 to 264.
void PaintBalloon(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h * 0.36, rx = w / 2 - 12, ry = h * 0.34;
    cairo_move_to(cr, cx, cy + ry);
    cairo_curve_to(cr, cx - 16, h * 0.8, cx + 18, h * 0.88, cx - 6, h - 6);
    SetColor(cr, kInk.Lighter(0.3));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - 12, cy + ry + 12);
    cairo_line_to(cr, cx + 12, cy + ry + 12);
    cairo_line_to(cr, cx, cy + ry - 4);
    cairo_close_path(cr);
    FillSoftOutline(cr, kWhite.Darker(0.08), kInk.Lighter(0.1), 6, cy + ry - 4, cy + ry + 12);
    EllipsePath(cr, cx, cy, rx, ry);
    FillSoftOutline(cr, kWhite.Darker(0.04), kInk.Lighter(0.1), 8, cy - ry, cy + ry);
    EllipsePath(cr, cx - rx * 0.4, cy - ry * 0.45, rx * 0.18, ry * 0.22);
    SetColor(cr, kWhite, 0.9);
    cairo_fill(cr);
}

void PaintParachute(cairo_t* cr, double w, double h) {
    const double cx = w / 2, top = 16, canopyH = h * 0.45;
    // Four cords from the canopy's edge meet at one point, 30 pixels above the bottom. The box
    // drawn later starts at h - 40 and hides where they join.
    for (double x : {0.1, 0.37, 0.63, 0.9}) {
        cairo_move_to(cr, w * x, top + canopyH);
        cairo_line_to(cr, cx, h - 30);
    }
    SetColor(cr, kInk.Lighter(0.3));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, 12, top + canopyH);
    cairo_curve_to(cr, 12, top - 10, w - 12, top - 10, w - 12, top + canopyH);
    // The dome curve ends at the right, so the scallops run back from right to left and finish at
    // the starting point. At a width of 320 they go 308, 234, 160, 86, 12. The control points 26
    // pixels up lift each scallop by about 19.5 in its middle.
    for (int i = 3; i >= 0; --i) {
        const double x0 = 12 + (w - 24) * (i + 1) / 4.0, x1 = 12 + (w - 24) * i / 4.0;
        cairo_curve_to(cr, x0 - 10, top + canopyH - 26, x1 + 10, top + canopyH - 26, x1, top + canopyH);
    }
    cairo_close_path(cr);
    FillSoftOutline(cr, kWhite.Darker(0.04), kInk.Lighter(0.1), 8, top, top + canopyH);
    RoundedRect(cr, cx - 26, h - 40, 52, 34, 8);  // the little box the target rides in
    FillSoftOutline(cr, Rgb::Hex(0xC68642), Rgb::Hex(0x6D4420), 6, h - 40, h - 6);
}

// Draws the white sign around (cx, cy), scaled to the button's radius r. The line width, cap and
// join it sets stay on the context afterwards. A button without a case, such as Round, stays
// blank.
void Glyph(cairo_t* cr, int button, double cx, double cy, double r) {
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, r * 0.22);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (button) {
        case Back:
        case BookBack:
            cairo_move_to(cr, cx + r * 0.35, cy - r * 0.5);
            cairo_line_to(cr, cx - r * 0.3, cy);
            cairo_line_to(cr, cx + r * 0.35, cy + r * 0.5);
            cairo_stroke(cr);
            break;
        case Next:
            cairo_move_to(cr, cx - r * 0.35, cy - r * 0.5);
            cairo_line_to(cr, cx + r * 0.3, cy);
            cairo_line_to(cr, cx - r * 0.35, cy + r * 0.5);
            cairo_stroke(cr);
            break;
        case Home:
            cairo_move_to(cr, cx - r * 0.55, cy - r * 0.02);
            cairo_line_to(cr, cx, cy - r * 0.55);
            cairo_line_to(cr, cx + r * 0.55, cy - r * 0.02);
            cairo_stroke(cr);
            // A filled body under the stroked roof; it begins above the roof's lower ends, so the
            // two join into one house.
            RoundedRect(cr, cx - r * 0.38, cy - r * 0.1, r * 0.76, r * 0.6, r * 0.08);
            cairo_fill(cr);
            break;
        case Play:
            cairo_move_to(cr, cx - r * 0.3, cy - r * 0.5);
            cairo_line_to(cr, cx + r * 0.5, cy);
            cairo_line_to(cr, cx - r * 0.3, cy + r * 0.5);
            cairo_close_path(cr);
            // Filling and then stroking the same triangle in the same white rounds its corners
            // through the round line join.
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, r * 0.12);
            cairo_stroke(cr);
            break;
        case Settings:
            // Eight teeth 45 degrees apart, stroked as one path. That stroke clears the path, so
            // the ring drawn next is not joined to the last tooth; its radius of 0.36 r covers the
            // inner ends at 0.35 r.
            for (int i = 0; i < 8; ++i) {
                const double a = i * kPi / 4;
                cairo_move_to(cr, cx + r * 0.35 * std::cos(a), cy + r * 0.35 * std::sin(a));
                cairo_line_to(cr, cx + r * 0.6 * std::cos(a), cy + r * 0.6 * std::sin(a));
            }
            cairo_stroke(cr);
            cairo_arc(cr, cx, cy, r * 0.36, 0, 2 * kPi);
            cairo_stroke(cr);
            break;
        case Close:
        case No:
            cairo_move_to(cr, cx - r * 0.4, cy - r * 0.4);
            cairo_line_to(cr, cx + r * 0.4, cy + r * 0.4);
            cairo_move_to(cr, cx + r * 0.4, cy - r * 0.4);
            cairo_line_to(cr, cx - r * 0.4, cy + r * 0.4);
            cairo_stroke(cr);
            break;
        case Yes:
            cairo_move_to(cr, cx - r * 0.45, cy);
            cairo_line_to(cr, cx - r * 0.1, cy + r * 0.38);
            cairo_line_to(cr, cx + r * 0.48, cy - r * 0.38);
            cairo_stroke(cr);
            break;
        case Add:
            cairo_move_to(cr, cx - r * 0.45, cy);
            cairo_line_to(cr, cx + r * 0.45, cy);
            cairo_move_to(cr, cx, cy - r * 0.45);
            cairo_line_to(cr, cx, cy + r * 0.45);
            cairo_stroke(cr);
            break;
        default:
            break;
    }
}

void PaintButton(cairo_t* cr, int button, double w, double h) {
    // Indexed by the Button enumeration and has to hold an entry for each of its values. Yes, for
    // example, is 7 and gets the green 0x43C46B, while No is 8 and gets the red 0xFF5E6C.
    static const std::uint32_t kColours[] = {0x7E6BFF, 0xFF8A3D, 0x42A5F5, 0x43C46B, 0x9E9BB5, 0x43C46B,
                                             0xFF5E6C, 0x43C46B, 0xFF5E6C, 0xFFB300, 0xFF8A3D};
    const Rgb c = Rgb::Hex(kColours[button]);
    // The 12 pixels left around the disc hold its outline and part of the shadow: a picture of 160
    // gives r = 68.
    const double r = std::min(w, h) / 2 - 12;
    GroundShadow(cr, w / 2, h / 2 + 8, r + 6, r + 6, 0.25);
    // This button has its own oblong body, so it returns before the round one is drawn.
    if (button == BookBack) {  // a little book with a back arrow
        RoundedRect(cr, 14, 14, w - 28, h - 28, 18);
        FillSoftOutline(cr, c, c.Darker(0.45), 8, 14, h - 14);
        RoundedRect(cr, 26, 24, 16, h - 48, 6);
        SetColor(cr, c.Darker(0.2));
        cairo_fill(cr);
        // Moved 10 pixels right to sit in the middle of the cover beside the spine, which takes up
        // x 26 to 42.
        Glyph(cr, button, w / 2 + 10, h / 2, r * 0.9);
        return;
    }
    EllipsePath(cr, w / 2, h / 2, r, r);
    FillSoftOutline(cr, c, c.Darker(0.45), 8, h / 2 - r, h / 2 + r);
    Gloss(cr, w / 2, h / 2 - r * 0.5, r * 0.6, r * 0.3, 0.55);
    Glyph(cr, button, w / 2, h / 2 + 2, r);
}

// The topic's sign in the cover's label, so that a child who cannot read tells the notebooks apart
// across the room: letters, numbers, or three shapes, in the topic's colour.
void PaintTopicSign(cairo_t* cr, int topic, double x, double y, double lw, double lh) {
    // Topic must be 0, 1 or 2; the home background's 3 has no entry in kTopicDeep.
    const Rgb fill = Rgb::Hex(kTopicDeep[topic]);
    const Rgb edge = fill.Darker(0.45);
    const double cx = x + lw / 2, cy = y + lh / 2;
    if (topic == 0 || topic == 1) {
        DrawText(cr, topic == 0 ? "Abc" : "123", cx, cy, lh * 0.62, lw * 0.86, true, fill, edge, 5);
        return;
    }
    // The smaller limit wins, so three shapes fit in a label of any proportion. The notebook's
    // label is 264 by 184.8, giving s = min(73.3, 92.4) = 73.3. With centres 80 apart, nearly 7
    // pixels remain between neighbours.
    const double s = std::min(lw / 3.6, lh * 0.5);
    const double gap = lw / 3.3;
    cairo_move_to(cr, cx - gap, cy - s / 2);  // triangle
    cairo_line_to(cr, cx - gap + s / 2, cy + s / 2);
    cairo_line_to(cr, cx - gap - s / 2, cy + s / 2);
    cairo_close_path(cr);
    FillSoftOutline(cr, Rgb::Hex(0xFFC83D), edge, 5, cy - s / 2, cy + s / 2);
    EllipsePath(cr, cx, cy, s / 2, s / 2);  // circle
    FillSoftOutline(cr, fill, edge, 5, cy - s / 2, cy + s / 2);
    RoundedRect(cr, cx + gap - s / 2, cy - s / 2, s, s, 6);  // square
    FillSoftOutline(cr, Rgb::Hex(0x5CC8FF), edge, 5, cy - s / 2, cy + s / 2);
}

// One number picks the cover colour, the sign on the label and the character on the sticker, so
// the topic order and the order of Character have to agree.
void PaintNotebook(cairo_t* cr, int topic, double w, double h) {
    GroundShadow(cr, w / 2 + 8, h / 2 + 10, w / 2, h / 2, 0.22);
    RoundedRect(cr, 30, 14, w - 44, h - 28, 22);
    FillSoftOutline(cr, Rgb::Hex(kTopicDeep[topic]), Rgb::Hex(kTopicDeep[topic]).Darker(0.45), 8, 14, h - 14);
    RoundedRect(cr, 56, 40, w - 96, h * 0.42, 16);  // label area
    FillSoftOutline(cr, Rgb::Hex(0xFFFDF5), Rgb::Hex(kTopicDeep[topic]).Darker(0.35), 5, 40, 40 + h * 0.42);
    PaintTopicSign(cr, topic, 56, 40, w - 96, h * 0.42);
    // Nine rings centred on x = 30, the cover's left edge, so each lies half on the cover and half
    // off it. They run from y = 40 to h - 40, which is 45 apart at a height of 440.
    for (int i = 0; i < 9; ++i) {  // the spiral
        const double y = 40 + i * (h - 80) / 8.0;
        EllipsePath(cr, 30, y, 16, 9);
        SetColor(cr, Rgb::Hex(0xD7D7E0));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    // The sticker painter gets a size but no position, so the translation places it; save and
    // restore keep that from affecting later drawing.
    cairo_save(cr);
    cairo_translate(cr, w * 0.3, h * 0.54);
    PaintMonkeySticker(cr, static_cast<Character>(topic), w * 0.5);
    cairo_restore(cr);
}

void PaintNotebookPage(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 10, 10, w - 20, h - 20, 18);
    FillSoftOutline(cr, Rgb::Hex(0xFFFDF5), Rgb::Hex(0xC9C2D9), 6, 0, h);
    // Ruled lines stop short of the lower edge: at a height of 440 there are nine, from 70 to 390.
    // They form one path and take a single stroke.
    for (double y = 70; y < h - 30; y += 40) {
        cairo_move_to(cr, 30, y);
        cairo_line_to(cr, w - 30, y);
    }
    SetColor(cr, Rgb::Hex(0xB3D4FF));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// Fills everything from a ridge down to the bottom of the picture. The ridge is nine points joined
// by straight lines, between baseY - amp and baseY because the sine term is mapped to 0..1. Phase
// shifts the pattern so that two layers do not run parallel: with phase 0.5 and amp 90 the left
// edge rises about 67 above baseY.
void Hills(cairo_t* cr, double w, double h, Rgb green, double baseY, double amp, double phase) {
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, baseY);
    for (int i = 0; i <= 8; ++i) {
        const double x = w * i / 8.0;
        cairo_line_to(cr, x, baseY - amp * (0.5 + 0.5 * std::sin(i * 1.3 + phase)));
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    FillSoftOutline(cr, green, green.Darker(0.3), 0, baseY - amp, h);
}

// Paints the whole clip area without using a path, so it has to come before the rest of a scene.
// On a book page the clip keeps it within the rounded corners.
void Sky(cairo_t* cr, double h, Rgb top, Rgb bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

// The puffs are filled in one go, so their overlaps do not become denser despite the opacity of
// 0.9.
void Cloud(cairo_t* cr, double cx, double cy, double s) {
    CloudPath(cr, cx, cy, s, s * 0.5);
    SetColor(cr, kWhite, 0.9);
    cairo_fill(cr);
}

void PaintBackground(cairo_t* cr, int topic, double w, double h) {
    const double cw = kBgCoreWidth, ch = kBgCoreHeight;
    // Offset of the 1920 by 1080 core within the larger picture, (256, 164) at the table's size.
    // Adding it to a fraction of the core keeps an object where a 16:9 screen expects it, whatever
    // the margins are.
    const double ox = (w - cw) / 2, oy = (h - ch) / 2;
    // Must stay ahead of the kTopicDeep lookup below, as topic 3 would read past its three
    // entries.
    if (topic == 3) {  // home: a sunny meadow
        Sky(cr, h, Rgb::Hex(0x8FD3FF), Rgb::Hex(0xE3F6FF));
        EllipsePath(cr, ox + cw * 0.85, oy + ch * 0.18, 90, 90);
        FillSoftOutline(cr, Rgb::Hex(0xFFE066), Rgb::Hex(0xFFB300), 10, oy + ch * 0.1, oy + ch * 0.26);
        Cloud(cr, ox + cw * 0.2, oy + ch * 0.16, 120);
        Cloud(cr, ox + cw * 0.55, oy + ch * 0.1, 90);
        // The farther, lighter ridge comes first so that the nearer one overlaps it. Both span the
        // full width w, not the core, so the ground reaches the picture's edges.
        Hills(cr, w, h, Rgb::Hex(0x9BE37A), oy + ch * 0.7, 90, 0.5);
        Hills(cr, w, h, Rgb::Hex(0x6CCB5F), oy + ch * 0.82, 70, 2.0);
        return;
    }
    // Topic rooms: a soft wash of the topic colour with big faint symbols of the topic, spaced alike
    // across the whole width so the margins look like the middle.
    const Rgb base = Rgb::Hex(kTopicDeep[topic]);
    Sky(cr, h, base.Lighter(0.75), base.Lighter(0.4));
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    const double step = cw * 0.07;
    // Counts the symbols needed to the left of the first core symbol. With a step of 134.4 and
    // that symbol at x = 371.2, the quotient 2.76 rounds up to 3, so the row begins at -32, just
    // past the left edge.
    const int before = static_cast<int>(std::ceil((ox + cw * 0.06) / step));
    const int count = static_cast<int>(std::ceil(w / step)) + 1;
    for (int k = 0; k < count; ++k) {
        const int i = k - before;            // 0 is the picture's first symbol, as on a 16:9 screen
        // In C++ the remainder of a negative number is negative, so 14 is added before the second
        // remainder: i = -3 gives 11, the same symbol as i = 11.
        const int n = ((i % 14) + 14) % 14;  // the symbol it shows, repeating every 14
        // Multiplying by 7 modulo 5 scatters the heights in a fixed pattern: n = 0 to 4 gives 0.2,
        // 0.4, 0.6, 0.3 and 0.5 of the core height. Sizes cycle through 50, 70 and 90.
        const double x = ox + cw * 0.06 + step * i, y = oy + ch * (0.2 + 0.5 * ((n * 7) % 5) / 5.0),
                     s = 50 + (n % 3) * 20;
        if (x < -s * 2 || x > w + s * 2) continue;
        if (topic == 0) {
            // n runs from 0 to 13, so the letters are A to N; the numbers below restart at 0 after
            // 9.
            DrawText(cr, std::string(1, static_cast<char>('A' + n)), x, y, s * 1.6, s * 3, true, kWhite,
                     kWhite, 0);
        } else if (topic == 1) {
            DrawText(cr, std::to_string(n % 10), x, y, s * 1.6, s * 3, true, kWhite, kWhite, 0);
        } else {
            cairo_save(cr);
            // ShapePath draws into a box that starts at the origin, so the box of side 2s is moved
            // until its middle lies on (x, y).
            cairo_translate(cr, x - s, y - s);
            cairo_new_path(cr);
            ShapePath(cr, n % 9, s * 2, s * 2, 0);
            SetColor(cr, kWhite, 0.45);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
    // Clears any path left over from the symbols, which the hill's fill would otherwise include.
    cairo_new_path(cr);
    Hills(cr, w, h, base.Darker(0.1), oy + ch * 0.86, 50, topic * 1.7);
}

void PaintPaper(cairo_t* cr, double w, double h) {
    // White paper with faint grain; the game tints it with the topic colour.
    SetColor(cr, kWhite);
    cairo_paint(cr);
    // A fixed seed gives the same grain on each run. Unsigned overflow wraps by definition, which
    // the generator below relies on.
    unsigned seed = 17;
    for (int i = 0; i < 2500; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The shift drops the lowest bits, which repeat after very few steps in this type of
        // generator. The remainder keeps x between 0 and w - 1.
        const double x = (seed >> 8) % static_cast<unsigned>(w);
        seed = seed * 1103515245u + 12345u;
        const double y = (seed >> 8) % static_cast<unsigned>(h);
        cairo_rectangle(cr, x, y, 2, 2);
    }
    // The 2500 specks are filled as one path, so those that overlap are no darker than the rest.
    SetColor(cr, Rgb::Hex(0xE8E8E8), 0.8);
    cairo_fill(cr);
}

void PaintBookCover(cairo_t* cr, double w, double h) {
    GroundShadow(cr, w / 2, h / 2 + 14, w / 2, h / 2, 0.25);
    RoundedRect(cr, 20, 20, w - 40, h - 40, 40);
    FillSoftOutline(cr, Rgb::Hex(0xFF8A65), Rgb::Hex(0x9C3B1E), 12, 20, h - 20);
    RoundedRect(cr, 20, 20, 80, h - 40, 30);
    SetColor(cr, Rgb::Hex(0xE5603C));
    cairo_fill(cr);
    for (int i = 0; i < 8; ++i) {  // a row of stars above the title and one below
        // Four columns at 250, 500, 750 and 1000; the first four stars go in the upper row and the
        // others in the lower. The positions are in pixels and suit the cover's width of 1200.
        const double x = 250 + (i % 4) * 250, y = i < 4 ? 150 : h - 150;
        StarPath(cr, x, y, 62, 0.45);
        FillSoftOutline(cr, Rgb::Hex(i % 2 ? 0xFFE066 : 0x8BE3FF), kInk.Lighter(0.2), 8, y - 62, y + 62);
    }
    DrawText(cr, "Stickers", w / 2 + 40, h * 0.52, 150, w * 0.7, true, kWhite, Rgb::Hex(0x9C3B1E), 14);
}

void PaintBookPage(cairo_t* cr, int page, double w, double h) {
    RoundedRect(cr, 10, 10, w - 20, h - 20, 30);
    cairo_save(cr);
    // Confines the scene to the rounded page. The clip also uses up the path, which is why the
    // border builds it again.
    cairo_clip(cr);
    switch (page) {
        case 0:  // meadow
            Sky(cr, h, Rgb::Hex(0xA8E0FF), Rgb::Hex(0xE8F8FF));
            Cloud(cr, w * 0.25, h * 0.2, 90);
            Hills(cr, w, h, Rgb::Hex(0x8EDC6E), h * 0.72, 70, 1.0);
            break;
        case 1:  // under the sea
            Sky(cr, h, Rgb::Hex(0x7FD8F5), Rgb::Hex(0x2F8FD8));
            for (int i = 0; i < 12; ++i) {
                // Fractions of the page for position, with the height repeating every five bubbles
                // and the radius cycling through 10, 16 and 22.
                EllipsePath(cr, w * (0.1 + 0.075 * i), h * (0.2 + 0.05 * (i % 5)), 10 + i % 3 * 6,
                            10 + i % 3 * 6);
                SetColor(cr, kWhite, 0.5);
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
            }
            Hills(cr, w, h, Rgb::Hex(0xF5D98B), h * 0.86, 40, 0.3);
            break;
        case 2:  // night sky
            Sky(cr, h, Rgb::Hex(0x2B2D6E), Rgb::Hex(0x5B4BA8));
            for (int i = 0; i < 30; ++i) {
                // A fixed scatter that needs no random numbers. As 37 shares no factor with 100,
                // the 30 stars have different x positions; the remainder by 70 keeps them in the
                // upper 70 percent. Star 2, for example, lands at 0.74 w and 0.52 h.
                StarPath(cr, w * ((i * 37) % 100) / 100.0, h * ((i * 61) % 70) / 100.0, 8 + (i % 3) * 4,
                         0.45);
                SetColor(cr, Rgb::Hex(0xFFF3A0), 0.9);
                cairo_fill(cr);
            }
            EllipsePath(cr, w * 0.8, h * 0.2, 60, 60);
            FillSoftOutline(cr, Rgb::Hex(0xFFF3C4), Rgb::Hex(0xE0C060), 6, h * 0.1, h * 0.3);
            break;
        // Page 3 of the table comes here, as would any number without a case.
        default:  // garden
            Sky(cr, h, Rgb::Hex(0xFFE3F1), Rgb::Hex(0xFFF8E1));
            Hills(cr, w, h, Rgb::Hex(0x7FD66B), h * 0.78, 40, 2.2);
            for (int i = 0; i < 9; ++i) {
                const double x = w * (0.08 + 0.105 * i), y = h * (0.8 + 0.04 * (i % 3));
                for (int p = 0; p < 5; ++p) {
                    const double a = p * 2 * kPi / 5;
                    // Petals of radius 12 set 16 from the middle, so neighbours overlap. The five
                    // are filled together and the centre is painted over them.
                    EllipsePath(cr, x + 16 * std::cos(a), y + 16 * std::sin(a), 12, 12);
                }
                SetColor(cr, Rgb::Hex(i % 2 ? 0xFF8FB1 : 0xFFD54F));
                cairo_fill(cr);
                EllipsePath(cr, x, y, 9, 9);
                SetColor(cr, Rgb::Hex(0xFF8A3D));
                cairo_fill(cr);
            }
            break;
    }
    // Lifts the clip before the border is drawn; inside it, the outer half of the 10 pixel line
    // would be cut off.
    cairo_restore(cr);
    RoundedRect(cr, 10, 10, w - 20, h - 20, 30);
    SetColor(cr, Rgb::Hex(0x9C3B1E));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
}

void PaintArrow(cairo_t* cr, bool right, double w, double h) {
    cairo_save(cr);
    // The arrow is defined pointing right, and the left one is its mirror image. Translating by w
    // and scaling x by -1 maps x to w - x, so at a width of 140 the tip moves from 123.2 to 16.8.
    if (!right) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    cairo_move_to(cr, w * 0.15, h * 0.35);
    cairo_line_to(cr, w * 0.5, h * 0.35);
    cairo_line_to(cr, w * 0.5, h * 0.12);
    cairo_line_to(cr, w * 0.88, h * 0.5);
    cairo_line_to(cr, w * 0.5, h * 0.88);
    cairo_line_to(cr, w * 0.5, h * 0.65);
    cairo_line_to(cr, w * 0.15, h * 0.65);
    cairo_close_path(cr);
    FillSoftOutline(cr, Rgb::Hex(0xFFB300), Rgb::Hex(0x8A5A00), 8, h * 0.12, h * 0.88);
    cairo_restore(cr);
}

void PaintBanner(cairo_t* cr, double w, double h) {
    for (int side : {0, 1}) {  // ribbon ends
        // dir points away from the middle, so one outline serves both ends. At a width of 900 the
        // left end runs from 150 out to 10 with its notch at 50, and the right from 750 to 890
        // with its notch at 850.
        const double x = side ? w - 150 : 150, dir = side ? 1 : -1;
        cairo_move_to(cr, x, h * 0.3);
        cairo_line_to(cr, x + dir * 140, h * 0.3);
        cairo_line_to(cr, x + dir * 100, h * 0.55);
        cairo_line_to(cr, x + dir * 140, h * 0.85);
        cairo_line_to(cr, x, h * 0.85);
        cairo_close_path(cr);
        FillSoftOutline(cr, Rgb::Hex(0xE04F5F), Rgb::Hex(0x7D1E2A), 8, h * 0.3, h * 0.85);
    }
    // The main ribbon starts at x = 110 and is drawn after the ends, so it covers their inner
    // edges and they appear to come from behind it.
    cairo_move_to(cr, 110, h * 0.18);
    cairo_curve_to(cr, w * 0.35, h * 0.05, w * 0.65, h * 0.05, w - 110, h * 0.18);
    cairo_line_to(cr, w - 110, h * 0.72);
    cairo_curve_to(cr, w * 0.65, h * 0.6, w * 0.35, h * 0.6, 110, h * 0.72);
    cairo_close_path(cr);
    FillSoftOutline(cr, Rgb::Hex(0xFF6F7F), Rgb::Hex(0x7D1E2A), 9, h * 0.05, h * 0.72);
    for (double x : {0.2, 0.8}) {
        StarPath(cr, w * x, h * 0.4, 30, 0.45);
        FillSoftOutline(cr, Rgb::Hex(0xFFE066), Rgb::Hex(0x9A6A00), 5, h * 0.3, h * 0.5);
    }
}

// Style 1 is the wide question banner, with a cream fill, a violet line and rounder corners. Those
// corners end 8 + 50 = 58 pixels in, inside that row's border of 60.
void PaintPanel(cairo_t* cr, int style, double w, double h) {
    RoundedRect(cr, 8, 8, w - 16, h - 16, style ? 50 : 34);
    FillSoftOutline(cr, style ? Rgb::Hex(0xFFFDF5) : kWhite, Rgb::Hex(style ? 0x7E6BFF : 0xB9B2C9), 8, 0, h);
}

void PaintFrame(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 10, 10, w - 20, h - 20, 40);
    SetColor(cr, kWhite, 0.55);
    cairo_fill_preserve(cr);
    SetColor(cr, Rgb::Hex(0x7E6BFF));
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
}

// The cases only build a path; the white fill after the switch is common to all of them. Opacity
// falls from 1 in the middle to 0.85 at radius r, which softens the edge slightly.
void PaintParticle(cairo_t* cr, int kind, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 4;
    // White so that particle colours come from the game's tint.
    switch (kind) {
        case PStar:
            StarPath(cr, cx, cy, r, 0.45);
            break;
        case PCircle:
            EllipsePath(cr, cx, cy, r, r);
            break;
        case PHeart:
            cairo_move_to(cr, cx, cy + r * 0.85);
            cairo_curve_to(cr, cx - r * 1.3, cy - r * 0.1, cx - r * 0.6, cy - r * 1.1, cx, cy - r * 0.35);
            cairo_curve_to(cr, cx + r * 0.6, cy - r * 1.1, cx + r * 1.3, cy - r * 0.1, cx, cy + r * 0.85);
            cairo_close_path(cr);
            break;
        case PSparkle:
            cairo_move_to(cr, cx, cy - r);
            // Both control points of a side coincide near the centre, which pulls the curve
            // inwards and leaves four thin points. The last curve ends where the first began, so
            // no explicit close is needed.
            cairo_curve_to(cr, cx + r * 0.1, cy - r * 0.1, cx + r * 0.1, cy - r * 0.1, cx + r, cy);
            cairo_curve_to(cr, cx + r * 0.1, cy + r * 0.1, cx + r * 0.1, cy + r * 0.1, cx, cy + r);
            cairo_curve_to(cr, cx - r * 0.1, cy + r * 0.1, cx - r * 0.1, cy + r * 0.1, cx - r, cy);
            cairo_curve_to(cr, cx - r * 0.1, cy - r * 0.1, cx - r * 0.1, cy - r * 0.1, cx, cy - r);
            break;
        case PConfetti:
            RoundedRect(cr, cx - r * 0.7, cy - r * 0.35, r * 1.4, r * 0.7, r * 0.15);
            break;
        // PLeaf has no case of its own and is drawn here.
        default:
            cairo_move_to(cr, cx - r, cy + r * 0.6);
            cairo_curve_to(cr, cx - r * 0.6, cy - r, cx + r * 0.6, cy - r, cx + r, cy - r * 0.6);
            cairo_curve_to(cr, cx + r * 0.6, cy + r, cx - r * 0.6, cy + r, cx - r, cy + r * 0.6);
            cairo_close_path(cr);
            break;
    }
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.85);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void PaintSwatch(cairo_t* cr, double w, double h) {
    // A round paint splash, white for the colour tile to tint.
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.36;
    // Builds the blob and its three drops as one path. It is called twice because the stroke
    // clears the path. The second, filled pass covers the inner half of the line and the places
    // where the outlines cross, leaving a 7 pixel rim around the joined shape.
    auto splash = [&] {
        EllipsePath(cr, cx, cy, r, r * 0.94);
        EllipsePath(cr, cx + r * 0.95, cy - r * 0.55, r * 0.16, r * 0.16);
        EllipsePath(cr, cx - r * 0.98, cy + r * 0.45, r * 0.13, r * 0.13);
        EllipsePath(cr, cx + r * 0.55, cy + r * 1.0, r * 0.11, r * 0.11);
    };
    splash();
    SetColor(cr, kInk.Lighter(0.2));
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    splash();
    SetColor(cr, kWhite);
    cairo_fill(cr);
    Gloss(cr, cx - r * 0.2, cy - r * 0.45, r * 0.4, r * 0.2, 0.5);
}

void PaintDot(cairo_t* cr, double w, double h) {
    EllipsePath(cr, w / 2, h / 2, w / 2 - 8, h / 2 - 8);
    FillSoftOutline(cr, Rgb::Hex(0xFFD54F), Rgb::Hex(0x8A5A00), 7, 0, h);
    Gloss(cr, w / 2, h * 0.34, w * 0.22, h * 0.1, 0.7);
}

void PaintBucket(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.12, h * 0.28);
    cairo_line_to(cr, w * 0.88, h * 0.28);
    cairo_line_to(cr, w * 0.78, h - 12);
    cairo_line_to(cr, w * 0.22, h - 12);
    cairo_close_path(cr);
    FillSoftOutline(cr, kWhite.Darker(0.03), kInk.Lighter(0.1), 10, h * 0.28, h);
    // The opening, drawn over the body's straight top edge. Its half width of 0.38 w ends exactly
    // at the upper corners, 0.12 w and 0.88 w.
    EllipsePath(cr, w / 2, h * 0.28, w * 0.38, h * 0.07);
    FillSoftOutline(cr, Rgb::Hex(0xE6E1EF), kInk.Lighter(0.1), 9, h * 0.21, h * 0.35);
    // The handle is a flattened arch so its top stays inside the picture.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.28);
    // At 300 by 300 the arch rises 102 * 0.72, about 73 pixels, from y = 84 and so stays below the
    // top edge. Without the scale it would rise 102 and leave the picture.
    cairo_scale(cr, 1.0, 0.72);
    cairo_arc(cr, 0, 0, w * 0.34, kPi * 1.1, kPi * 1.9);
    // Restored before the stroke, so the line is 8 pixels wide all along and not flattened with
    // the arch.
    cairo_restore(cr);
    SetColor(cr, kInk.Lighter(0.1));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
}

void PaintHole(cairo_t* cr, double w, double h) {
    EllipsePath(cr, w / 2, h / 2, w / 2 - 10, h / 2 - 14);
    FillSoftOutline(cr, Rgb::Hex(0x8D6E63), Rgb::Hex(0x4E342E), 10, 0, h);
    // The dark inside sits lower than the rim's middle, so more of the rim shows at the top than
    // at the bottom: about 28 against 16 pixels at a height of 160.
    EllipsePath(cr, w / 2, h * 0.54, w / 2 - 40, h / 2 - 36);
    SetColor(cr, Rgb::Hex(0x3E2723));
    cairo_fill(cr);
}

// Draws one row by passing its size, and its param where the painter has variants, to the painter
// for its kind. There is no default, so a new Ui value without a case leaves the picture empty.
void Paint(cairo_t* cr, const UiRow& row) {
    const double w = row.width, h = row.height;
    switch (row.art) {
        case Ui::Shape:
            PaintShape(cr, row.param, w, h);
            break;
        case Ui::ShapeOutline:
            PaintShapeOutline(cr, row.param, w, h);
            break;
        case Ui::Tile:
            PaintTile(cr, w, h, false);
            break;
        case Ui::TileCircle:
            PaintTile(cr, w, h, true);
            break;
        case Ui::CardBack:
            PaintCardBack(cr, w, h);
            break;
        case Ui::CardFront:
            PaintTile(cr, w, h, false);
            break;
        case Ui::DropArea: {
            RoundedRect(cr, 10, 10, w - 20, h - 20, 34);
            SetColor(cr, kWhite, 0.45);
            cairo_fill_preserve(cr);
            const double dash[] = {22, 14};
            cairo_set_dash(cr, dash, 2, 0);
            SetColor(cr, Rgb::Hex(0x8F86A8));
            cairo_set_line_width(cr, 8);
            cairo_stroke(cr);
            // Back to solid lines, as the dash setting would outlast this picture part.
            cairo_set_dash(cr, nullptr, 0, 0);
            break;
        }
        case Ui::StarFull:
            // A five-pointed star reaches r upwards but only about 0.81 r downwards, so it is
            // moved down by 4 to look centred. At 160 it spans roughly 14 to 141.
            StarPath(cr, w / 2, h / 2 + 4, w / 2 - 10, 0.48);
            FillSoftOutline(cr, Rgb::Hex(0xFFD54F), Rgb::Hex(0xB8860B), 8, 0, h);
            Gloss(cr, w * 0.45, h * 0.4, w * 0.14, h * 0.08, 0.7);
            break;
        case Ui::StarEmpty:
            StarPath(cr, w / 2, h / 2 + 4, w / 2 - 10, 0.48);
            FillSoftOutline(cr, Rgb::Hex(0xE3DFEA), Rgb::Hex(0xA49CB8), 8, 0, h);
            break;
        case Ui::HandPoint:
            PaintHand(cr, w, h);
            break;
        case Ui::Bubble:
            PaintBubble(cr, w, h);
            break;
        case Ui::ThoughtBubble:
            PaintThoughtBubble(cr, w, h);
            break;
        case Ui::Balloon:
            PaintBalloon(cr, w, h);
            break;
        case Ui::Parachute:
            PaintParachute(cr, w, h);
            break;
        case Ui::Button:
            PaintButton(cr, row.param, w, h);
            break;
        case Ui::Notebook:
            PaintNotebook(cr, row.param, w, h);
            break;
        case Ui::NotebookPage:
            PaintNotebookPage(cr, w, h);
            break;
        case Ui::Background:
            PaintBackground(cr, row.param, w, h);
            break;
        case Ui::Paper:
            PaintPaper(cr, w, h);
            break;
        case Ui::BookCover:
            PaintBookCover(cr, w, h);
            break;
        case Ui::BookPage:
            PaintBookPage(cr, row.param, w, h);
            break;
        case Ui::Arrow:
            PaintArrow(cr, row.param == 1, w, h);
            break;
        case Ui::Banner:
            PaintBanner(cr, w, h);
            break;
        case Ui::Panel:
            PaintPanel(cr, row.param, w, h);
            break;
        case Ui::Frame:
            PaintFrame(cr, w, h);
            break;
        case Ui::Particle:
            PaintParticle(cr, row.param, w, h);
            break;
        case Ui::Swatch:
            PaintSwatch(cr, w, h);
            break;
        case Ui::Dot:
            PaintDot(cr, w, h);
            break;
        case Ui::Bucket:
            PaintBucket(cr, w, h);
            break;
        case Ui::Hole:
            PaintHole(cr, w, h);
            break;
        case Ui::Critter:
            // When the emoji cannot be drawn, the animal's name is written instead, so the picture
            // is not left blank.
            if (!DrawEmoji(cr, static_cast<char32_t>(row.param), w / 2, h / 2, w - 16))
                DrawText(cr, "beaver", w / 2, h / 2, 50, w - 20, true, kInk, kWhite, 0);
            break;
    }
}

}  // namespace

// Turns each table row into a job, in table order. Nothing is painted in the loop itself: the
// drawing is wrapped in a function handed over with the job.
std::vector<AssetJob> UiPictureJobs() {
    std::vector<AssetJob> jobs;
    for (const auto& row : kUi) {
        // The recipe adds the kind and the param to the source hashes, so a row that changes
        // either gets a new one: shape_triangle ends in "|0|1". Size is not part of this string
        // and is passed separately.
        PictureSpec pic = CentredPicture(
            std::string(row.key), "ui pictures", "ui/" + FileStem(row.key) + ".png", row.width, row.height,
            kUiRecipe + "|" + std::to_string(static_cast<int>(row.art)) + "|" + std::to_string(row.param));
        // Pictures without a border get no entry at all, rather than one filled with zeros.
        if (row.border > 0) pic.extra["border"] = {row.border, row.border, row.border, row.border};
        // Captures the row by reference, which holds after this function returns because row
        // refers to an element of the static kUi. A row from a local container would be left
        // dangling here.
        jobs.push_back(PictureJob(pic, [&row](Canvas& c) { Paint(c.cr(), row); }));
    }
    return jobs;
}

}  // namespace assetgen
