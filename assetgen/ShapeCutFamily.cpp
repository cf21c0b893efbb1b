// What the shape-cutting game adds to the default pack: a picture of every cuttable shape, painted from
// the same outline rows the game cuts (games/shapes/CuttableShapeOutlines.h), and the dot that marks its
// edge points, centre and guides. The pictures are pale so the game's tint gives them their colour.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "assetgen/Canvas.h"
#include "assetgen/GameFamily.h"
#include "assetgen/PictureJob.h"
#include "assetgen/SourceHashes.h"
#include "games/shapes/CuttableShapeOutlines.h"

namespace assetgen {

namespace {

const std::string kRecipe = std::string("shape-cut|2|") + source_hash::kShapeCutFamily_cpp +
                            source_hash::kCanvas_cpp + source_hash::kPictureJob_cpp;
const Rgb kInk = Rgb::Hex(0x3B2F4A);

// The outline's numbers belong in the recipe: a changed row must repaint its picture.
std::string OutlineText(const cuttable_shapes::Outline& row) {
    std::string text;
    for (const auto& p : row.outline) text += std::to_string(p.x) + "," + std::to_string(p.y) + ";";
    return text;
}

void PaintShape(Canvas& c, const cuttable_shapes::Outline& row) {
    cairo_t* cr = c.cr();
    const double half = cuttable_shapes::kPictureSize / 2.0;
    const double ppu = cuttable_shapes::kPixelsPerUnit;
    double top = c.height(), bottom = 0;
    cairo_new_path(cr);
    for (size_t k = 0; k < row.outline.size(); ++k) {
        // Picture rows run downwards; the shape's y runs up.
        const double x = half + row.outline[k].x * ppu, y = half - row.outline[k].y * ppu;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        k == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_save(cr);
    // The rim lies inside the outline, so a cut piece keeps the part of the rim it was cut with.
    cairo_clip_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.82, 0.82, 0.86);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 20);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // The shine stays inside the outline whatever the shape.
    Gloss(cr, half - 0.12 * half, top + (bottom - top) * 0.3, half * 0.2, half * 0.07, 0.5);
    cairo_restore(cr);
}

// A round white dot with a dark rim; the game tints it.
void PaintDot(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), r = w * 0.4;
    cairo_arc(cr, w / 2, w / 2, r, 0, 2 * std::numbers::pi);
    SetColor(cr, Rgb::Hex(0xFFFFFF));
    cairo_fill_preserve(cr);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, w * 0.12);
    cairo_stroke(cr);
}

std::vector<AssetJob> Jobs() {
    std::vector<AssetJob> jobs;
    for (const cuttable_shapes::Outline& row : cuttable_shapes::kOutlines) {
        const std::string key = std::string("cut_shape_") + row.name;
        const PictureSpec pic =
            CentredPicture(key, "shape cutting", "shapes/" + key + ".png", cuttable_shapes::kPictureSize,
                           cuttable_shapes::kPictureSize, kRecipe + "|" + key + "|" + OutlineText(row),
                           cuttable_shapes::kPixelsPerUnit);
        jobs.push_back(PictureJob(pic, [&row](Canvas& c) { PaintShape(c, row); }));
    }
    jobs.push_back(PictureJob(
        CentredPicture("cut_point", "shape cutting", "shapes/cut_point.png", 64, 64, kRecipe + "|cut_point"),
        PaintDot));
    return jobs;
}

const GameFamilyRegistration kShapeCutFamily{GameFamily{"shape cutting", {}, {}, Jobs}};

}  // namespace

}  // namespace assetgen
