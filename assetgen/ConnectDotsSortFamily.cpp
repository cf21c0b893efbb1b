// What the connect-the-dots and sorting games add to the default pack: the dots' ring and star, the
// outline and white silhouette of each connect-the-dots picture (made from the same word picture, so
// they lie exactly over it), the prompts, the sorting jar and the bucket faces.

#include <cmath>
#include <numbers>
#include <string>

#include "assetgen/Canvas.h"
#include "assetgen/Drawings.h"
#include "assetgen/GameFamily.h"
#include "assetgen/PictureJob.h"
#include "assetgen/PictureTable.h"
#include "assetgen/SourceHashes.h"

namespace assetgen {

namespace {

constexpr double kPi = std::numbers::pi;
const std::string kRecipe = std::string("dots-sort|1|") + source_hash::kConnectDotsSortFamily_cpp +
                            source_hash::kCanvas_cpp + source_hash::kPictureJob_cpp;
const Rgb kInk = Rgb::Hex(0x3B2F4A);

AssetJob Picture(const std::string& key, int size, double pixelsPerUnit, void (*paint)(Canvas&)) {
    return PictureJob(CentredPicture(key, "connect the dots and sorting", "shapes/" + key + ".png", size,
                                     size, kRecipe + "|" + key, pixelsPerUnit),
                      paint);
}

// A round glass jar with a red lid, bright sweets inside: it wobbles until the tiles burst out.
void PaintJar(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    RoundedRect(cr, w * 0.16, h * 0.26, w * 0.68, h * 0.68, w * 0.16);
    FillSoftOutline(cr, Rgb::Hex(0xBFE8F5), kInk, 10, h * 0.26, h * 0.94);
    const Rgb sweets[] = {Rgb::Hex(0xFF6F61), Rgb::Hex(0xFFD54F), Rgb::Hex(0x66BB6A),
                          Rgb::Hex(0x42A5F5), Rgb::Hex(0xAB47BC), Rgb::Hex(0xFF8A65)};
    const double at[][2] = {{0.32, 0.8}, {0.5, 0.82}, {0.68, 0.79}, {0.4, 0.66}, {0.6, 0.67}, {0.5, 0.54}};
    for (int i = 0; i < 6; ++i) {
        cairo_arc(cr, w * at[i][0], h * at[i][1], w * 0.075, 0, 2 * kPi);
        FillSoftOutline(cr, sweets[i], kInk, 4, h * (at[i][1] - 0.08), h * (at[i][1] + 0.08));
    }
    RoundedRect(cr, w * 0.22, h * 0.12, w * 0.56, h * 0.16, w * 0.05);
    FillSoftOutline(cr, Rgb::Hex(0xE53935), kInk, 9, h * 0.12, h * 0.28);
    Gloss(cr, w * 0.3, h * 0.45, w * 0.05, h * 0.12, 0.6);
}

void Eyes(cairo_t* cr, double w, double h) {
    for (double x : {0.36, 0.64}) {
        cairo_arc(cr, w * x, h * 0.4, w * 0.07, 0, 2 * kPi);
        SetColor(cr, kInk);
        cairo_fill(cr);
        cairo_arc(cr, w * x + w * 0.02, h * 0.38, w * 0.022, 0, 2 * kPi);
        SetColor(cr, Rgb::Hex(0xFFFFFF));
        cairo_fill(cr);
    }
}

// Two round eyes and a small calm mouth.
void PaintFace(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Eyes(cr, w, h);
    cairo_move_to(cr, w * 0.42, h * 0.66);
    cairo_line_to(cr, w * 0.58, h * 0.66);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, w * 0.04);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// The same eyes, a wide open smile and rosy cheeks.
void PaintHappyFace(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Eyes(cr, w, h);
    cairo_move_to(cr, w * 0.32, h * 0.6);
    cairo_curve_to(cr, w * 0.38, h * 0.84, w * 0.62, h * 0.84, w * 0.68, h * 0.6);
    cairo_close_path(cr);
    FillSoftOutline(cr, Rgb::Hex(0xE5533D), kInk, w * 0.03, h * 0.6, h * 0.8);
    for (double x : {0.2, 0.8}) {
        cairo_arc(cr, w * x, h * 0.6, w * 0.07, 0, 2 * kPi);
        SetColor(cr, Rgb::Hex(0xFF8A80), 0.7);
        cairo_fill(cr);
    }
}

// ---- connect the dots ----

// The word pictures the layouts are drawn over, read from the layouts' own records.
#define CONNECT_THE_DOTS_LAYOUT(name, word, ...) word,
constexpr std::string_view kDotPictures[] = {
#include "games/shapes/ConnectTheDotsLayouts.inc"
};
#undef CONNECT_THE_DOTS_LAYOUT
constexpr int kWordSize = 256;  // as the word pictures
constexpr double kWordPixelsPerUnit = 200.0;
constexpr double kOutlineWidth = 5.0;  // pixels of the outline ring around the figure

const PictureRow* WordPicture(std::string_view name) {
    for (const PictureRow& row : kWordPictures) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

// The word picture alone on a transparent surface, drawn as the word pictures are.
cairo_surface_t* FigureMask(const PictureRow& row) {
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWordSize, kWordSize);
    cairo_t* cr = cairo_create(mask);
    if (row.drawing != Drawing::None) {
        cairo_translate(cr, 8, 8);
        PaintDrawing(cr, row.drawing, kWordSize - 16);
    } else if (!DrawEmoji(cr, row.emoji, kWordSize / 2.0, kWordSize / 2.0, kWordSize - 24)) {
        RoundedRect(cr, 12, 28, kWordSize - 24, kWordSize - 56, 28);
        SetColor(cr, Rgb::Hex(0xFFFFFF));
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(mask);
    return mask;
}

// The figure's silhouette in white, for the game to tint.
void PaintWhite(Canvas& c, const PictureRow& row) {
    cairo_surface_t* mask = FigureMask(row);
    cairo_set_source_rgb(c.cr(), 1, 1, 1);
    cairo_mask_surface(c.cr(), mask, 0, 0);
    cairo_surface_destroy(mask);
}

// A white ring round the figure: the silhouette spread out, less the silhouette itself.
void PaintOutline(Canvas& c, const PictureRow& row) {
    cairo_surface_t* mask = FigureMask(row);
    cairo_t* cr = c.cr();
    cairo_set_source_rgb(cr, 1, 1, 1);
    constexpr int kSteps = 16;
    for (int i = 0; i < kSteps; ++i) {
        const double a = 2 * kPi * i / kSteps;
        cairo_mask_surface(cr, mask, kOutlineWidth * std::cos(a), kOutlineWidth * std::sin(a));
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_surface_destroy(mask);
}

AssetJob FigureJob(const std::string& prefix, std::string_view name,
                   void (*paint)(Canvas&, const PictureRow&)) {
    const std::string key = prefix + std::string(name);
    PictureSpec pic = CentredPicture(key, "connect the dots and sorting", "shapes/" + key + ".png", kWordSize,
                                     kWordSize, kRecipe + "|" + key, kWordPixelsPerUnit);
    const PictureRow* row = WordPicture(name);
    return PictureJob(pic, [row, paint](Canvas& c) {
        if (row) paint(c, *row);
    });
}

// The ring round the dot to drag from, white for the game to tint.
void PaintRing(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width();
    cairo_arc(cr, w / 2, w / 2, w * 0.42, 0, 2 * kPi);
    SetColor(cr, Rgb::Hex(0xFFFFFF));
    cairo_set_line_width(cr, w * 0.1);
    cairo_stroke(cr);
}

// The start marker: a small gold star.
void PaintStar(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), cx = w / 2, cy = w / 2 + w * 0.03;
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2 == 0) ? w * 0.46 : w * 0.2;
        const double a = -kPi / 2 + kPi * i / 5;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    FillSoftOutline(cr, Rgb::Hex(0xFFC928), kInk, w * 0.05, 0, w);
}

std::vector<AssetJob> Jobs() {
    std::vector<AssetJob> jobs = {
        Picture("sort_jar", 300, 100.0, PaintJar),
        Picture("sort_bucket_face", 128, 128.0, PaintFace),
        Picture("sort_bucket_face_happy", 128, 128.0, PaintHappyFace),
        Picture("ctd_ring", 128, 128.0, PaintRing),
        Picture("ctd_star", 96, 128.0, PaintStar),
    };
    for (std::string_view name : kDotPictures) {
        jobs.push_back(FigureJob("ctd_outline_", name, PaintOutline));
        jobs.push_back(FigureJob("ctd_white_", name, PaintWhite));
    }
    return jobs;
}

const GameFamilyRegistration kConnectDotsSortFamily{GameFamily{
    "connect the dots and sorting games",
    {
        {"v_inst_connect_the_letters", "Connect the letters in order."},
        {"v_inst_connect_the_numbers", "Connect the numbers in order."},
        {"v_inst_connect_the_dots", "Connect the dots in order."},
    },
    {},
    Jobs,
}};

}  // namespace

}  // namespace assetgen
