// The drawn word pictures. Each works in a 100 x 100 box scaled to the picture, with 4-unit outlines.
#include "assetgen/Drawings.h"

#include <cmath>
#include <numbers>

#include "assetgen/Canvas.h"

namespace assetgen {

namespace {

// Paints one chosen drawing from cairo paths, with y growing downwards. PaintDrawing sets the
// scale and calls the drawing's function, which builds a path, hands it to Fill or strokes it, and
// goes on to the next shape. Later shapes cover earlier ones, so the order of calls within a
// drawing is its depth order. The helpers Ellipse and RoundedRect only lay down a path; nothing
// shows until it is filled or stroked.
constexpr double kLine = 4;
const Rgb kInk = Rgb::Hex(0x3B2F4A);

// Paints the current path in the given colour with the shared ink outline. top and bottom are
// roughly the shape's vertical span in the coordinates in force at the call, so they must move
// along when a shape is moved.
void Fill(cairo_t* cr, std::uint32_t hex, double top, double bottom) {
    FillSoftOutline(cr, Rgb::Hex(hex), kInk, kLine, top, bottom);
}

// Strokes the same segment twice, ink first and colour on top. The ink is 6 units wider, so a line
// of width 4 gets a 10-unit ink stroke and shows 3 units of ink along each side.
void Line(cairo_t* cr, double x0, double y0, double x1, double y1, std::uint32_t hex, double width) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, width + kLine * 1.5);
    // Keeps the path for the second stroke; a plain stroke would clear it and the colour would
    // have nothing to follow.
    cairo_stroke_preserve(cr);
    SetColor(cr, Rgb::Hex(hex));
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Adds an ellipse to the path by stretching a unit circle. The scale is undone before anything is
// stroked, so the outline keeps an even width instead of being stretched with the shape.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Without a new sub-path, the arc would be joined by a straight line to any point already on
    // the path.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(cr);
}

void Barn(cairo_t* cr) {
    cairo_move_to(cr, 14, 44);
    cairo_line_to(cr, 50, 14);
    cairo_line_to(cr, 86, 44);
    cairo_line_to(cr, 86, 90);
    cairo_line_to(cr, 14, 90);
    cairo_close_path(cr);
    Fill(cr, 0xE53935, 14, 90);
    RoundedRect(cr, 36, 58, 28, 32, 2);
    Fill(cr, 0xFFF3E0, 58, 90);
    Line(cr, 38, 60, 62, 88, 0xE53935, 4);
    Line(cr, 62, 60, 38, 88, 0xE53935, 4);
    // The roof edge runs slightly outside the wall's gable and is left open, so no line closes it
    // along the bottom. White 4 over ink 9 leaves 2.5 units of ink on each side.
    cairo_move_to(cr, 10, 46);
    cairo_line_to(cr, 50, 12);
    cairo_line_to(cr, 90, 46);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    SetColor(cr, Rgb::Hex(0xFFFFFF));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    Ellipse(cr, 50, 36, 6, 6);
    Fill(cr, 0xFFF3E0, 30, 42);
}

void Cave(cairo_t* cr) {
    cairo_move_to(cr, 6, 88);
    cairo_curve_to(cr, 10, 40, 30, 14, 52, 14);
    cairo_curve_to(cr, 76, 14, 92, 44, 94, 88);
    cairo_close_path(cr);
    Fill(cr, 0x9E9E9E, 14, 88);
    // The mouth shares the hill's base at y 88, so it opens onto the ground.
    cairo_move_to(cr, 28, 88);
    cairo_curve_to(cr, 30, 60, 40, 46, 50, 46);
    cairo_curve_to(cr, 62, 46, 72, 60, 74, 88);
    cairo_close_path(cr);
    Fill(cr, 0x3E2F5B, 46, 88);
    Ellipse(cr, 30, 30, 6, 4);
    Fill(cr, 0xBDBDBD, 26, 34);
}

void Chalk(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    // Angles are in radians and positive ones turn clockwise on screen, so this stick's right end
    // is lifted. The shape and its Fill span are both given around the turned origin.
    cairo_rotate(cr, -0.6);
    RoundedRect(cr, -34, -10, 68, 20, 9);
    Fill(cr, 0xFFFFFF, -10, 10);
    // Covers the left 16 units of the white stick, using the same height and corner radius so the
    // ends match.
    RoundedRect(cr, -34, -10, 16, 20, 9);
    Fill(cr, 0xF48FB1, -10, 10);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 58, 74);
    cairo_rotate(cr, 0.3);
    RoundedRect(cr, -22, -8, 44, 16, 8);
    Fill(cr, 0x81D4FA, -8, 8);
    cairo_restore(cr);
}

void Chest(cairo_t* cr) {
    RoundedRect(cr, 12, 44, 76, 44, 6);
    Fill(cr, 0xA1662F, 44, 88);
    cairo_move_to(cr, 12, 46);
    cairo_curve_to(cr, 12, 18, 88, 18, 88, 46);
    cairo_close_path(cr);
    Fill(cr, 0xC68642, 20, 46);
    // Hides the seam where the lid meets the box. The two upright bands cross it, and the lock is
    // painted last so that it lies over the middle of the seam.
    Line(cr, 12, 46, 88, 46, 0xFFC107, 5);
    Line(cr, 30, 26, 30, 86, 0xFFC107, 5);
    Line(cr, 70, 26, 70, 86, 0xFFC107, 5);
    RoundedRect(cr, 42, 40, 16, 18, 4);
    Fill(cr, 0xFFD54F, 40, 58);
}

void Crow(cairo_t* cr) {
    Ellipse(cr, 48, 58, 30, 22);
    Fill(cr, 0x37474F, 36, 80);
    Ellipse(cr, 70, 38, 16, 15);
    Fill(cr, 0x37474F, 24, 52);
    cairo_move_to(cr, 84, 34);
    cairo_line_to(cr, 98, 40);
    cairo_line_to(cr, 84, 44);
    cairo_close_path(cr);
    Fill(cr, 0xFFB300, 34, 44);
    Ellipse(cr, 74, 35, 4, 4);
    Fill(cr, 0xFFFFFF, 31, 39);
    // The wing comes after the body and head so that it lies on top, in a darker shade that sets
    // it apart.
    cairo_move_to(cr, 20, 54);
    cairo_curve_to(cr, 30, 40, 56, 44, 60, 60);
    cairo_curve_to(cr, 44, 66, 28, 64, 20, 54);
    cairo_close_path(cr);
    Fill(cr, 0x263238, 44, 66);
    // The legs start at y 80, the body's lowest point: centre 58 plus radius 22.
    Line(cr, 42, 80, 40, 92, 0xFFB300, 3);
    Line(cr, 56, 80, 58, 92, 0xFFB300, 3);
}

void Hair(cairo_t* cr) {
    Ellipse(cr, 50, 60, 28, 30);
    Fill(cr, 0xFFCC80, 30, 90);
    // The hair's outer curve goes over the head and its inner curve returns across the forehead,
    // leaving the face bare for the eyes and mouth.
    cairo_move_to(cr, 18, 64);
    cairo_curve_to(cr, 10, 20, 90, 10, 84, 64);
    cairo_curve_to(cr, 76, 44, 62, 38, 50, 40);
    cairo_curve_to(cr, 38, 40, 26, 46, 18, 64);
    cairo_close_path(cr);
    Fill(cr, 0x8D5524, 14, 64);
    Ellipse(cr, 40, 64, 3, 4);
    Fill(cr, 0x3B2F4A, 60, 68);
    Ellipse(cr, 60, 64, 3, 4);
    Fill(cr, 0x3B2F4A, 60, 68);
    // As y grows downwards, the arc passes through the bottom of its circle and makes a smile. It
    // starts no sub-path of its own, so the path must be empty here.
    cairo_arc(cr, 50, 72, 8, 0.3, std::numbers::pi - 0.3);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void Mop(cairo_t* cr) {
    // The handle goes first so that the mop head and the blue collar cover its lower end.
    Line(cr, 70, 8, 46, 62, 0xA1662F, 6);
    cairo_move_to(cr, 24, 62);
    cairo_line_to(cr, 64, 62);
    cairo_curve_to(cr, 72, 76, 74, 88, 70, 94);
    cairo_line_to(cr, 18, 94);
    cairo_curve_to(cr, 14, 86, 16, 74, 24, 62);
    cairo_close_path(cr);
    Fill(cr, 0xE3F2FD, 62, 94);
    // The strands have the head's own colour, so it is mainly their ink edges that show as folds.
    for (double x : {28.0, 38.0, 48.0, 58.0}) Line(cr, x, 68, x - 2, 90, 0xE3F2FD, 2);
    RoundedRect(cr, 28, 56, 34, 10, 4);
    Fill(cr, 0x42A5F5, 56, 66);
}

void Nail(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_rotate(cr, 0.5);
    RoundedRect(cr, -26, -40, 52, 12, 5);
    Fill(cr, 0xB0BEC5, -40, -28);
    // The shaft starts at -30 while the head ends at -28; the overlap of 2 leaves no gap between
    // them.
    cairo_move_to(cr, -7, -30);
    cairo_line_to(cr, 7, -30);
    cairo_line_to(cr, 7, 26);
    cairo_line_to(cr, 0, 42);
    cairo_line_to(cr, -7, 26);
    cairo_close_path(cr);
    Fill(cr, 0xCFD8DC, -30, 42);
    cairo_restore(cr);
}

void Rag(cairo_t* cr) {
    cairo_move_to(cr, 16, 28);
    cairo_curve_to(cr, 40, 18, 60, 34, 84, 22);
    cairo_line_to(cr, 88, 78);
    cairo_curve_to(cr, 64, 88, 40, 70, 14, 82);
    cairo_close_path(cr);
    Fill(cr, 0xFFB74D, 18, 86);
    // Each stripe has its own end points because the cloth's upper and lower edges are wavy.
    Line(cr, 30, 30, 30, 76, 0xFFE0B2, 4);
    Line(cr, 52, 30, 52, 78, 0xFFE0B2, 4);
    Line(cr, 72, 26, 72, 80, 0xFFE0B2, 4);
}

void Rake(cairo_t* cr) {
    Line(cr, 50, 6, 50, 66, 0xA1662F, 6);
    RoundedRect(cr, 16, 62, 68, 10, 4);
    Fill(cr, 0x66BB6A, 62, 72);
    // Gives six tines, at x 20, 32, 44, 56, 68 and 80, within the bar's span of 16 to 84. They
    // start at y 72, the bar's lower edge.
    for (double x = 20; x <= 80; x += 12) Line(cr, x, 72, x, 92, 0x66BB6A, 3);
}

void Rug(cairo_t* cr) {
    RoundedRect(cr, 10, 24, 80, 52, 8);
    Fill(cr, 0xEF5350, 24, 76);
    RoundedRect(cr, 20, 33, 60, 34, 6);
    Fill(cr, 0xFFD54F, 33, 67);
    Ellipse(cr, 50, 50, 12, 8);
    Fill(cr, 0x42A5F5, 42, 58);
    // Gives six fringe threads a side, at y 28 to 68. Each has 8 units of ink, the same as the
    // step, so neighbouring outlines just meet.
    for (double y = 28; y <= 72; y += 8) {
        Line(cr, 4, y, 10, y, 0xEF5350, 2);
        Line(cr, 90, y, 96, y, 0xEF5350, 2);
    }
}

void Stick(cairo_t* cr) {
    cairo_move_to(cr, 14, 80);
    cairo_curve_to(cr, 40, 60, 60, 44, 88, 18);
    // Does by hand what Line does for straight segments: 16 of ink under 10 of wood leaves the
    // same 3 units a side.
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 16);
    cairo_stroke_preserve(cr);
    SetColor(cr, Rgb::Hex(0x8D6E63));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    Line(cr, 50, 52, 48, 30, 0x8D6E63, 6);
    Ellipse(cr, 46, 26, 9, 6);
    Fill(cr, 0x66BB6A, 20, 32);
}

void Table(cairo_t* cr) {
    RoundedRect(cr, 8, 34, 84, 14, 5);
    Fill(cr, 0xC68642, 34, 48);
    // The legs begin at y 46, 2 units above the top's lower edge, so they join it without a gap.
    RoundedRect(cr, 16, 46, 10, 44, 3);
    Fill(cr, 0xA1662F, 46, 90);
    RoundedRect(cr, 74, 46, 10, 44, 3);
    Fill(cr, 0xA1662F, 46, 90);
    Ellipse(cr, 50, 26, 12, 9);
    Fill(cr, 0xFF7043, 17, 35);
}

// Made from text instead of a path, so its ink outline is passed to DrawText and Fill plays no
// part.
void Three(cairo_t* cr) { DrawText(cr, "3", 50, 52, 96, 90, true, Rgb::Hex(0xFFCA28), kInk, 8); }

void Tub(cairo_t* cr) {
    Ellipse(cr, 34, 28, 10, 8);
    Fill(cr, 0xFFFFFF, 20, 36);
    Ellipse(cr, 50, 20, 8, 7);
    Fill(cr, 0xFFFFFF, 13, 27);
    cairo_move_to(cr, 10, 40);
    cairo_line_to(cr, 90, 40);
    cairo_curve_to(cr, 88, 74, 74, 84, 50, 84);
    cairo_curve_to(cr, 26, 84, 12, 74, 10, 40);
    cairo_close_path(cr);
    Fill(cr, 0x4FC3F7, 40, 84);
    // The rim comes after the body to cover its straight upper edge at y 40.
    RoundedRect(cr, 6, 36, 88, 10, 5);
    Fill(cr, 0xB3E5FC, 36, 46);
    Line(cr, 28, 84, 24, 94, 0x90A4AE, 4);
    Line(cr, 72, 84, 76, 94, 0x90A4AE, 4);
}

}  // namespace

// At size 250 the scale is 2.5, so a 4-unit outline comes out 10 pixels wide. The save and restore
// keep that scale from reaching the caller's later drawing. Drawing::None paints nothing.
void PaintDrawing(cairo_t* cr, Drawing drawing, double size) {
    cairo_save(cr);
    cairo_scale(cr, size / 100.0, size / 100.0);
    switch (drawing) {
        case Drawing::None:
            break;
        case Drawing::Barn:
            Barn(cr);
            break;
        case Drawing::Cave:
            Cave(cr);
            break;
        case Drawing::Chalk:
            Chalk(cr);
            break;
        case Drawing::Chest:
            Chest(cr);
            break;
        case Drawing::Crow:
            Crow(cr);
            break;
        case Drawing::Hair:
            Hair(cr);
            break;
        case Drawing::Mop:
            Mop(cr);
            break;
        case Drawing::Nail:
            Nail(cr);
            break;
        case Drawing::Rag:
            Rag(cr);
            break;
        case Drawing::Rake:
            Rake(cr);
            break;
        case Drawing::Rug:
            Rug(cr);
            break;
        case Drawing::Stick:
            Stick(cr);
            break;
        case Drawing::Table:
            Table(cr);
            break;
        case Drawing::Three:
            Three(cr);
            break;
        case Drawing::Tub:
            Tub(cr);
            break;
    }
    cairo_restore(cr);
}

}  // namespace assetgen
