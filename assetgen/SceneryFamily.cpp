// The home screen's live scenery: a little bird in three wing poses (a flap is drawn by showing them in
// turn) and a butterfly whose wings are one picture, folded by squeezing it sideways.
#include <cairo.h>

#include <cmath>

#include "assetgen/Canvas.h"
#include "assetgen/GameFamily.h"
#include "assetgen/PictureJob.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgb kLine = Rgb::Hex(0x4A2C3A);

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0.0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

// A wing as a long oval from the shoulder to its tip.
void Wing(cairo_t* cr, double sx, double sy, double tx, double ty, Rgb colour) {
    const double dx = tx - sx, dy = ty - sy;
    const double length = std::sqrt(dx * dx + dy * dy);
    Ellipse(cr, sx + dx / 2, sy + dy / 2, length / 2, 15, std::atan2(dy, dx));
    FillSoftOutline(cr, colour, kLine, 4, std::min(sy, ty) - 15, std::max(sy, ty) + 15);
}

// A round bird flying to the right; `pose` is -1 for the wing down, 0 level, 1 up.
void PaintBird(Canvas& c, int pose) {
    cairo_t* cr = c.cr();
    const Rgb body = Rgb::Hex(0xFF6F61), belly = Rgb::Hex(0xFFD9C2), wing = Rgb::Hex(0xE0483E);
    const Rgb beak = Rgb::Hex(0xFFB627);
    // Tail feathers behind the body.
    cairo_move_to(cr, 58, 78);
    cairo_line_to(cr, 18, 58);
    cairo_line_to(cr, 24, 80);
    cairo_line_to(cr, 16, 100);
    cairo_close_path(cr);
    FillSoftOutline(cr, wing, kLine, 4, 58, 100);
    // The far wing shows only when the wings are up.
    if (pose > 0) Wing(cr, 104, 66, 128, 14, wing.Darker(0.15));
    Ellipse(cr, 100, 80, 48, 36);
    FillSoftOutline(cr, body, kLine, 5, 44, 116);
    Ellipse(cr, 108, 94, 30, 18, 0.15);
    SetColor(cr, belly);
    cairo_fill(cr);
    // Beak, eye and its shine.
    cairo_move_to(cr, 142, 70);
    cairo_line_to(cr, 174, 80);
    cairo_line_to(cr, 142, 90);
    cairo_close_path(cr);
    FillSoftOutline(cr, beak, kLine, 4, 70, 90);
    Ellipse(cr, 126, 68, 7, 8);
    SetColor(cr, Rgb::Hex(0x2B1B12));
    cairo_fill(cr);
    Ellipse(cr, 128.5, 65, 2.5, 2.5);
    SetColor(cr, Rgb::Hex(0xFFFFFF));
    cairo_fill(cr);
    // The near wing over the body.
    const double tipX = pose == 0 ? 40 : 66, tipY = pose > 0 ? 8 : pose == 0 ? 70 : 132;
    Wing(cr, 98, 74, tipX, tipY, wing);
    Gloss(cr, 92, 60, 26, 9, 0.35);
}

// Both pairs of wings, spread, drawn around the middle where the body goes.
void PaintButterflyWings(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2.0;
    const Rgb upper = Rgb::Hex(0xFF8FC7), lower = Rgb::Hex(0xFFB347), spot = Rgb::Hex(0xFFF176);
    for (int side : {-1, 1}) {
        Ellipse(cr, cx + side * 44, 88, 34, 24, side * 0.5);
        FillSoftOutline(cr, lower, kLine, 4, 64, 112);
        Ellipse(cr, cx + side * 48, 46, 44, 34, -side * 0.45);
        FillSoftOutline(cr, upper, kLine, 4, 12, 80);
        Ellipse(cr, cx + side * 56, 40, 13, 11);
        SetColor(cr, spot);
        cairo_fill(cr);
        Ellipse(cr, cx + side * 46, 92, 9, 8);
        SetColor(cr, spot);
        cairo_fill(cr);
        Ellipse(cr, cx + side * 40, 30, 14, 6, -side * 0.45);
        SetColor(cr, Rgb::Hex(0xFFFFFF), 0.45);
        cairo_fill(cr);
    }
}

void PaintButterflyBody(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2.0;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 3);
    SetColor(cr, kLine);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx, 26);
        cairo_curve_to(cr, cx + side * 4, 14, cx + side * 10, 8, cx + side * 14, 6);
        cairo_stroke(cr);
        Ellipse(cr, cx + side * 14, 6, 3.5, 3.5);
        cairo_fill(cr);
    }
    Ellipse(cr, cx, 30, 9, 9);
    FillSoftOutline(cr, Rgb::Hex(0x6B4A7A), kLine, 3, 21, 39);
    Ellipse(cr, cx, 66, 8, 28);
    FillSoftOutline(cr, Rgb::Hex(0x6B4A7A), kLine, 3, 38, 94);
}

std::vector<AssetJob> SceneryPictures() {
    auto uiPicture = [](const std::string& key, int w, int h) {
        return CentredPicture(key, "", "ui/" + key + ".png", w, h, key + "|1");
    };
    std::vector<AssetJob> jobs;
    const struct {
        const char* key;
        int pose;
    } birds[] = {{"bird_wings_up", 1}, {"bird_wings_level", 0}, {"bird_wings_down", -1}};
    for (const auto& b : birds) {
        const int pose = b.pose;
        jobs.push_back(PictureJob(uiPicture(b.key, 190, 150), [pose](Canvas& c) { PaintBird(c, pose); }));
    }
    jobs.push_back(PictureJob(uiPicture("butterfly_wings", 190, 124), PaintButterflyWings));
    jobs.push_back(PictureJob(uiPicture("butterfly_body", 40, 100), PaintButterflyBody));
    return jobs;
}

const GameFamilyRegistration kSceneryFamily{GameFamily{
    "home scenery",
    {},
    {},
    SceneryPictures,
}};

}  // namespace

}  // namespace assetgen
