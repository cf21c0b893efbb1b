// What the find games add to the default pack beyond the shared tables: the stampede's pony.
#include <cairo.h>

#include <cmath>

#include "assetgen/Canvas.h"
#include "assetgen/GameFamily.h"
#include "assetgen/PictureJob.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0.0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

// A round cartoon pony in profile, facing right, with room on its back for a card.
void PaintPony(Canvas& c) {
    cairo_t* cr = c.cr();
    const Rgb coat = Rgb::Hex(0xE8A15A), outline = Rgb::Hex(0x7A4A26), mane = Rgb::Hex(0x8E4F2B);
    const Rgb hoof = Rgb::Hex(0x5A3A26), muzzle = Rgb::Hex(0xF6D2A8);
    const double line = 6.0;
    GroundShadow(cr, 175, 284, 120, 12, 0.25);

    // Tail, behind everything.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 78, 140);
    cairo_curve_to(cr, 40, 140, 30, 190, 46, 228);
    cairo_set_line_width(cr, 30);
    SetColor(cr, outline);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 20);
    SetColor(cr, mane);
    cairo_stroke(cr);

    // Legs, the far pair a shade darker.
    const double legs[][2] = {{104, 0.12}, {226, 0.12}, {132, 0.0}, {252, 0.0}};
    for (const auto& leg : legs) {
        RoundedRect(cr, leg[0] - 14, 180, 28, 92, 12);
        FillSoftOutline(cr, coat.Darker(leg[1]), outline, line, 180, 272);
        RoundedRect(cr, leg[0] - 15, 252, 30, 22, 8);
        SetColor(cr, hoof);
        cairo_fill(cr);
    }

    // Neck, then the body over its foot.
    cairo_move_to(cr, 236, 150);
    cairo_curve_to(cr, 246, 110, 262, 80, 282, 58);
    cairo_line_to(cr, 318, 86);
    cairo_curve_to(cr, 300, 112, 290, 140, 284, 178);
    cairo_close_path(cr);
    FillSoftOutline(cr, coat, outline, line, 58, 178);
    Ellipse(cr, 175, 160, 108, 58);
    FillSoftOutline(cr, coat, outline, line, 102, 218);

    // Head with its muzzle, ear and eye.
    cairo_move_to(cr, 282, 34);
    cairo_line_to(cr, 292, 6);
    cairo_line_to(cr, 306, 40);
    cairo_close_path(cr);
    FillSoftOutline(cr, coat, outline, line, 6, 40);
    Ellipse(cr, 304, 70, 46, 32, 0.35);
    FillSoftOutline(cr, coat, outline, line, 38, 102);
    Ellipse(cr, 334, 88, 20, 17, 0.35);
    FillSoftOutline(cr, muzzle, outline, 4, 71, 105);
    Ellipse(cr, 340, 86, 3.5, 3.5);
    SetColor(cr, outline);
    cairo_fill(cr);
    Ellipse(cr, 306, 62, 7, 8);
    SetColor(cr, Rgb::Hex(0x2B1B12));
    cairo_fill(cr);
    Ellipse(cr, 308.5, 59, 2.5, 2.5);
    SetColor(cr, Rgb::Hex(0xFFFFFF));
    cairo_fill(cr);

    // Mane down the neck.
    for (int i = 0; i < 5; ++i) {
        const double t = i / 4.0;
        Ellipse(cr, 276 - 34 * t, 52 + 78 * t, 17, 13, -0.9);
        FillSoftOutline(cr, mane, outline, 4, 40 + 78 * t, 66 + 78 * t);
    }
    Gloss(cr, 160, 128, 60, 18, 0.35);
}

std::vector<AssetJob> FindPictures() {
    return {PictureJob(
        CentredPicture("stampede_pony", "", "ui/stampede_pony.png", 360, 300, "stampede_pony|2"), PaintPony)};
}

const GameFamilyRegistration kFindFamily{GameFamily{
    "find games",
    {},  // voices: every prompt of the find games is in the shared tables
    {},  // effects: likewise
    FindPictures,
}};

}  // namespace

}  // namespace assetgen
