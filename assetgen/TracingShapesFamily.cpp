// What the tracing and shape-placing games add to the default pack: their spoken instructions, the paint
// blotch and the tracer of the tracing game, and the morph frames and face of the shape tiles.
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <numbers>
#include <string>

#include "assetgen/Canvas.h"
#include "assetgen/GameFamily.h"
#include "assetgen/PictureJob.h"
#include "assetgen/SourceHashes.h"

namespace assetgen {

namespace {

constexpr double kPi = std::numbers::pi;
const std::string kRecipe = std::string("tracing-shapes|1|") + source_hash::kTracingShapesFamily_cpp +
                            source_hash::kCanvas_cpp + source_hash::kPictureJob_cpp;
const Rgb kInk = Rgb::Hex(0x3B2F4A);
const Rgb kSun = Rgb::Hex(0xFFD54F);

AssetJob Picture(const std::string& key, int size, double pixelsPerUnit, void (*paint)(Canvas&)) {
    return PictureJob(CentredPicture(key, "tracing and shapes", "shapes/" + key + ".png", size, size,
                                     kRecipe + "|" + key, pixelsPerUnit),
                      paint);
}

// A round dab of paint with a wobbly rim and a few drops, white so the game tints it.
void PaintBlotch(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() * 0.34;
    cairo_new_path(cr);
    constexpr int kBumps = 9;
    for (int i = 0; i <= 72; ++i) {
        const double a = 2 * kPi * i / 72;
        const double rr = r * (1.0 + 0.08 * std::sin(kBumps * a) + 0.05 * std::cos(4 * a + 1.0));
        const double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r * 0.2, cx, cy, r * 1.15);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.8, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.75);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    const double drops[][3] = {{0.86, 0.3, 0.06}, {0.2, 0.82, 0.05}, {0.14, 0.22, 0.04}};
    for (const auto& d : drops) {
        cairo_arc(cr, c.width() * d[0], c.height() * d[1], c.width() * d[2], 0, 2 * kPi);
        SetColor(cr, Rgb::Hex(0xFFFFFF), 0.9);
        cairo_fill(cr);
    }
}

// The tracer: a sunny round marker with a dark rim and a white arrow pointing the way to go (up).
void PaintTracer(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), cx = w / 2, cy = w / 2, r = w * 0.4;
    cairo_arc(cr, cx, cy + w * 0.03, r, 0, 2 * kPi);
    SetColor(cr, kInk, 0.25);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    FillSoftOutline(cr, kSun, kInk, w * 0.06, cy - r, cy + r);
    cairo_move_to(cr, cx, cy - r * 0.62);
    cairo_line_to(cr, cx + r * 0.42, cy + r * 0.05);
    cairo_line_to(cr, cx + r * 0.16, cy + r * 0.05);
    cairo_line_to(cr, cx + r * 0.16, cy + r * 0.5);
    cairo_line_to(cr, cx - r * 0.16, cy + r * 0.5);
    cairo_line_to(cr, cx - r * 0.16, cy + r * 0.05);
    cairo_line_to(cr, cx - r * 0.42, cy + r * 0.05);
    cairo_close_path(cr);
    SetColor(cr, Rgb::Hex(0xFFFFFF));
    cairo_fill_preserve(cr);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, w * 0.025);
    cairo_stroke(cr);
    Gloss(cr, cx - r * 0.35, cy - r * 0.45, r * 0.25, r * 0.12, 0.7);
}

// ---- the tracing figures' glyphs ----

// The game places these by their pivot, the glyph's pen origin on the baseline; it must agree with the
// figures' stroke data (games/shapes/TracingGameFigures.cpp).
constexpr int kGlyphCanvas = 512;
constexpr double kGlyphPixelsPerEm = 400.0;
constexpr double kGlyphOriginX = 80.0;   // pixels from the left
constexpr double kGlyphOriginY = 120.0;  // pixels from the bottom
constexpr double kGlyphUnitsPerEm = 10.0;
constexpr const char* kAndikaRegular = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";

// One Andika face per worker thread: cairo and FreeType faces are not shared between threads.
struct GlyphFont {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;
    GlyphFont() {
        if (FT_Init_FreeType(&library) != 0) return;
        if (FT_New_Face(library, kAndikaRegular, 0, &face) != 0) {
            face = nullptr;
            return;
        }
        cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    }
    ~GlyphFont() {
        if (cairoFace) cairo_font_face_destroy(cairoFace);
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

GlyphFont& Andika() {
    thread_local GlyphFont font;
    return font;
}

// The glyph in white with a soft shading and a dark rim: the game shows it white as the outline to
// trace, black as the silhouette and in the topic colour when it is done.
void PaintGlyph(Canvas& c, char glyph) {
    cairo_t* cr = c.cr();
    GlyphFont& font = Andika();
    if (!font.cairoFace) return;
    cairo_set_font_face(cr, font.cairoFace);
    cairo_set_font_size(cr, kGlyphPixelsPerEm);
    const double baseline = c.height() - kGlyphOriginY;
    const char text[2] = {glyph, 0};
    cairo_move_to(cr, kGlyphOriginX, baseline);
    cairo_text_path(cr, text);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 16);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, baseline - 0.8 * kGlyphPixelsPerEm, 0, baseline);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.88, 0.88, 0.9);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

AssetJob GlyphPicture(char glyph) {
    PictureSpec pic;
    pic.key = std::string("trace_art_") + glyph;
    pic.family = "tracing and shapes";
    pic.file = "shapes/" + pic.key + ".png";
    pic.width = kGlyphCanvas;
    pic.height = kGlyphCanvas;
    pic.recipe = kRecipe + "|" + pic.key;
    pic.extra = {{"pivot", {kGlyphOriginX / kGlyphCanvas, kGlyphOriginY / kGlyphCanvas}},
                 {"pixelsPerUnit", kGlyphPixelsPerEm / kGlyphUnitsPerEm}};
    return PictureJob(pic, [glyph](Canvas& c) { PaintGlyph(c, glyph); });
}

// ---- the shape tiles' morph frames and face ----

// Boundary of a shape picture (256 pixels, drawn as the pack's shapes are) along the ray at `a` from the
// middle: circles are round, squares and triangles are their corner polygons.
double Reach(int shape, double a) {
    constexpr double c = 128, r = 114;
    if (shape == 2) return r;  // circle
    const double square[][2] = {{14, 14}, {242, 14}, {242, 242}, {14, 242}};
    const double triangle[][2] = {{128, 16.8}, {242, 242}, {14, 242}};
    const double(*poly)[2] = shape == 0 ? square : triangle;
    const int n = shape == 0 ? 4 : 3;
    const double dx = std::cos(a), dy = std::sin(a);
    double best = r;
    for (int i = 0; i < n; ++i) {
        const double ax = poly[i][0] - c, ay = poly[i][1] - c;
        const double bx = poly[(i + 1) % n][0] - c, by = poly[(i + 1) % n][1] - c;
        const double ex = bx - ax, ey = by - ay;
        const double den = dx * ey - dy * ex;
        if (std::abs(den) < 1e-9) continue;
        const double t = (ax * ey - ay * ex) / den;  // along the ray
        const double u = (ax * dy - ay * dx) / den;  // along the edge
        if (t > 0 && u >= -1e-9 && u <= 1 + 1e-9) best = t;
    }
    return best;
}

// A frame between two shapes (0 square, 1 triangle, 2 circle), `share` of the way from the first.
void PaintMorph(Canvas& c, int from, int to, double share) {
    cairo_t* cr = c.cr();
    constexpr double kCentre = 128;
    constexpr int kSteps = 180;
    for (int i = 0; i < kSteps; ++i) {
        const double a = 2 * kPi * i / kSteps;
        const double r = Reach(from, a) * (1 - share) + Reach(to, a) * share;
        const double x = kCentre + r * std::cos(a), y = kCentre + r * std::sin(a);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, c.height());
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.85, 0.85, 0.85);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetColor(cr, kInk.Lighter(0.1));
    cairo_set_line_width(cr, 12);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

AssetJob MorphPicture(const std::string& key, int from, int to, double share) {
    const PictureSpec pic =
        CentredPicture(key, "tracing and shapes", "shapes/" + key + ".png", 256, 256, kRecipe + "|" + key);
    return PictureJob(pic, [from, to, share](Canvas& c) { PaintMorph(c, from, to, share); });
}

// The face a shape wears while it changes: wide eyes and a small round mouth.
void PaintMorphFace(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width();
    for (const double x : {w * 0.33, w * 0.67}) {
        cairo_arc(cr, x, w * 0.42, w * 0.13, 0, 2 * kPi);
        SetColor(cr, Rgb::Hex(0xFFFFFF));
        cairo_fill_preserve(cr);
        SetColor(cr, kInk);
        cairo_set_line_width(cr, w * 0.035);
        cairo_stroke(cr);
        cairo_arc(cr, x, w * 0.44, w * 0.06, 0, 2 * kPi);
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, w * 0.5, w * 0.72);
    cairo_scale(cr, w * 0.07, w * 0.09);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    SetColor(cr, kInk);
    cairo_fill(cr);
}

std::vector<AssetJob> Jobs() {
    std::vector<AssetJob> jobs = {
        // About as wide as a glyph's stroke at the blotch's middle size.
        Picture("trace_blotch", 128, 180.0, PaintBlotch),
        Picture("trace_tracer", 128, 128.0, PaintTracer),
    };
    // Circle to square, square to triangle, triangle to circle: two frames a third and two thirds of the way.
    const struct {
        const char* key;
        int from, to;
    } morphs[] = {{"shape_morph_cs", 2, 0}, {"shape_morph_st", 0, 1}, {"shape_morph_tc", 1, 2}};
    for (const auto& m : morphs) {
        jobs.push_back(MorphPicture(std::string(m.key) + "_0", m.from, m.to, 1.0 / 3.0));
        jobs.push_back(MorphPicture(std::string(m.key) + "_1", m.from, m.to, 2.0 / 3.0));
    }
    jobs.push_back(Picture("shape_morph_face", 200, 200.0, PaintMorphFace));
    for (char c = '0'; c <= '9'; ++c) jobs.push_back(GlyphPicture(c));
    for (char c = 'a'; c <= 'z'; ++c) jobs.push_back(GlyphPicture(c));
    return jobs;
}

const GameFamilyRegistration kTracingShapesFamily{GameFamily{
    "tracing and shape games",
    {
        {"v_inst_trace_the_letter", "Trace the letter"},
        {"v_inst_trace_the_number", "Trace the number"},
        {"v_inst_trace_the", "Trace the"},
        {"v_inst_match_the_shapes", "Match the shapes! Put each one on its outline."},
    },
    {},
    Jobs,
}};

}  // namespace

}  // namespace assetgen
