// What the maze and the memory game add to the default pack beyond the shared tables: the maze's start
// and finish pads, the glows of its cells and of the finish, and the beaver's happy look and its log.
// Their voices and effects are already in the shared tables.
#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

#include "assetgen/GameFamily.h"
#include "assetgen/PictureJob.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr char32_t kBeaver = 0x1F9AB;
constexpr char32_t kLog = 0x1FAB5;
constexpr char32_t kHeart = 0x1F496;
const std::string kRecipe = "maze-memory-v1";

const Rgb kGrass = Rgb::Hex(0x5ED16A);
const Rgb kGold = Rgb::Hex(0xFFC83D);
const Rgb kBark = Rgb::Hex(0xA8672F);

// A soft light that fades from its middle to nothing.
void RadialGlow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0.0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.55, c.r, c.g, c.b, alpha * 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1.0, c.r, c.g, c.b, 0.0);
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void StarShape(cairo_t* cr, double cx, double cy, double r, double inner) {
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5, rr = i % 2 ? r * inner : r;
        i == 0 ? cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a))
               : cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

// A round pad the critter waits on: a green disc with a lighter ring.
void PaintStart(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), r = w / 2 - 8;
    GroundShadow(cr, w / 2, h / 2 + r * 0.12, r, r * 0.95, 0.25);
    cairo_arc(cr, w / 2, h / 2, r, 0, 2 * kPi);
    FillSoft(cr, kGrass, 8, h / 2 - r, h / 2 + r);
    cairo_arc(cr, w / 2, h / 2, r * 0.68, 0, 2 * kPi);
    SetColor(cr, kGrass.Lighter(0.45));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    Gloss(cr, w / 2, h / 2 - r * 0.45, r * 0.55, r * 0.22, 0.35);
}

// The goal's pad: a golden disc with a star on it.
void PaintFinish(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), r = w / 2 - 8;
    GroundShadow(cr, w / 2, h / 2 + r * 0.12, r, r * 0.95, 0.25);
    cairo_arc(cr, w / 2, h / 2, r, 0, 2 * kPi);
    FillSoft(cr, kGold, 8, h / 2 - r, h / 2 + r);
    StarShape(cr, w / 2, h / 2, r * 0.62, 0.45);
    FillSoftOutline(cr, kGold.Lighter(0.55), kGold.Darker(0.35), 5, h / 2 - r * 0.6, h / 2 + r * 0.6);
    Gloss(cr, w / 2, h / 2 - r * 0.45, r * 0.55, r * 0.22, 0.35);
}

void PaintTileGlow(Canvas& c) {
    RadialGlow(c.cr(), c.width() / 2.0, c.height() / 2.0, c.width() / 2.0 - 2, Rgb::Hex(0xFFF3A0), 0.95);
}

void PaintStarGlow(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    RadialGlow(cr, w / 2, h / 2, w / 2 - 2, Rgb::Hex(0xFFE066), 0.9);
    // Soft rays around the glow.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    for (int i = 0; i < 12; ++i) {
        cairo_rotate(cr, kPi / 6);
        cairo_move_to(cr, 0, -w * 0.18);
        cairo_line_to(cr, w * 0.04, -w * 0.47);
        cairo_line_to(cr, -w * 0.04, -w * 0.47);
        cairo_close_path(cr);
    }
    SetColor(cr, Rgb::Hex(0xFFF6C2), 0.55);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The beaver once it has reached its log: hearts and sparkles around it.
void PaintBeaverWon(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    RadialGlow(cr, w / 2, h / 2, w / 2 - 4, Rgb::Hex(0xFFF3A0), 0.55);
    if (!DrawEmoji(cr, kBeaver, w / 2, h / 2 + h * 0.04, w * 0.78))
        DrawText(cr, "beaver", w / 2, h / 2, 50, w - 20, true, Rgb::Hex(0x3A2C6E), Rgb::Hex(0xFFFFFF), 0);
    const double spots[][3] = {{0.16, 0.16, 0.2}, {0.84, 0.14, 0.17}, {0.88, 0.55, 0.13}};
    for (const auto& s : spots) {
        if (!DrawEmoji(cr, kHeart, w * s[0], h * s[1], w * s[2])) {
            StarShape(cr, w * s[0], h * s[1], w * s[2] / 2, 0.45);
            FillSoft(cr, Rgb::Hex(0xFF5C8A), 3, h * (s[1] - s[2] / 2), h * (s[1] + s[2] / 2));
        }
    }
}

// A cut log, drawn when the emoji font has none.
void PaintLogDrawing(cairo_t* cr, double w, double h) {
    const double x0 = w * 0.12, x1 = w * 0.78, cy = h * 0.55, ry = h * 0.2;
    RoundedRect(cr, x0, cy - ry, x1 - x0, 2 * ry, ry * 0.4);
    FillSoft(cr, kBark, 7, cy - ry, cy + ry);
    cairo_save(cr);
    cairo_translate(cr, x1, cy);
    cairo_scale(cr, ry * 0.62, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    FillSoftOutline(cr, Rgb::Hex(0xF2C98A), kBark.Darker(0.45), 6, cy - ry, cy + ry);
    cairo_save(cr);
    cairo_translate(cr, x1, cy);
    cairo_scale(cr, ry * 0.35, ry * 0.55);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    SetColor(cr, kBark.Darker(0.2));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void PaintBeaverGoal(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    if (!DrawEmoji(cr, kLog, w / 2, h / 2, w - 16)) PaintLogDrawing(cr, w, h);
}

struct Picture {
    const char* key;
    int width;
    int height;
    void (*paint)(Canvas&);
};

// clang-format off
constexpr Picture kPictures[] = {
    {"maze_start",          200, 200, PaintStart},
    {"maze_finish",         200, 200, PaintFinish},
    {"maze_tile_glow",      256, 256, PaintTileGlow},
    {"maze_star_glow",      256, 256, PaintStarGlow},
    {"critter_beaver_won",  200, 200, PaintBeaverWon},
    {"critter_beaver_goal", 200, 200, PaintBeaverGoal},
};
// clang-format on

std::vector<AssetJob> Jobs() {
    std::vector<AssetJob> jobs;
    for (const Picture& p : kPictures) {
        jobs.push_back(PictureJob(CentredPicture(p.key, "", std::string("maze/") + p.key + ".png", p.width,
                                                 p.height, kRecipe + "|" + p.key),
                                  p.paint));
    }
    return jobs;
}

const GameFamilyRegistration kMazeMemoryFamily{GameFamily{
    "maze and memory games",
    {},
    {},
    Jobs,
}};

}  // namespace

}  // namespace assetgen
