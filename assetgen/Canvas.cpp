// Cairo helpers; FreeType faces are kept per thread because a face must not be shared between threads.
#include "assetgen/Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <numbers>

namespace assetgen {

namespace {

// Draws on in-memory ARGB pictures with Cairo: gradient shapes with outlines, text shrunk to fit,
// emoji and sticker halos. RoundedRect only adds to the current path; FillSoft and FillSoftOutline
// then paint that path and clear it, so one shape does not leak into the next. Text and emoji take
// their fonts from a per-thread set, opened at the thread's first use under one process-wide lock.
// If a font cannot be opened, text draws nothing and emoji calls return false.
constexpr const char* kAndika = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
constexpr const char* kAndikaBold = "/usr/share/fonts/truetype/andika/Andika-Bold.ttf";
constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr double kEmojiStrike = 109;  // the colour font's only bitmap size

// One FreeType library for the process (it stays reachable until exit); opening a face on it is serialised.
std::mutex& LibraryMutex() {
    static std::mutex mutex;
    return mutex;
}

FT_Library SharedLibrary() {
    // The initialiser runs once, at the first Load, and its result is kept, so a failed start is
    // reported once and not retried.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) std::fprintf(stderr, "[assetgen] error: FreeType did not start\n");
        return lib;
    }();
    return library;
}

struct ThreadFonts {
    FT_Face regular = nullptr, bold = nullptr, emoji = nullptr;
    cairo_font_face_t* regularFace = nullptr;
    cairo_font_face_t* boldFace = nullptr;
    cairo_font_face_t* emojiFace = nullptr;

    ThreadFonts() {
        regularFace = Load(kAndika, regular, 0);
        boldFace = Load(kAndikaBold, bold, 0);
        emojiFace = Load(kEmojiFont, emoji, FT_LOAD_COLOR);
    }
    ~ThreadFonts() {
        // Only the Cairo references are dropped. Cairo does not own the FT_Face and may still
        // reach it through cached scaled fonts, so the faces are not closed here.
        for (auto* f : {regularFace, boldFace, emojiFace})
            if (f) cairo_font_face_destroy(f);
    }
    // The lock covers both the library start and the opening of the face. On failure both the face
    // and the returned pointer are null, so a check on either one covers both.
    static cairo_font_face_t* Load(const char* path, FT_Face& face, int flags) {
        std::lock_guard lock(LibraryMutex());
        FT_Library library = SharedLibrary();
        if (library == nullptr || FT_New_Face(library, path, 0, &face) != 0) {
            std::fprintf(stderr, "[assetgen] error: cannot open font %s\n", path);
            face = nullptr;
            return nullptr;
        }
        return cairo_ft_font_face_create_for_ft_face(face, flags);
    }
};

ThreadFonts& Fonts() {
    thread_local ThreadFonts fonts;
    return fonts;
}

}  // namespace

// Takes 0xRRGGBB and ignores higher bits: 0xFF8000 gives r 1, g 128/255 (about 0.5) and b 0.
Rgb Rgb::Hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}
Rgb Rgb::Lighter(double a) const { return {r + (1 - r) * a, g + (1 - g) * a, b + (1 - b) * a}; }
Rgb Rgb::Darker(double a) const { return {r * (1 - a), g * (1 - a), b * (1 - a)}; }

Canvas::Canvas(int width, int height) : w(width), h(height) {
    // A new image surface starts fully transparent, which is what lets HasInk detect whether
    // anything was painted.
    target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    context = cairo_create(target);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(context);
    cairo_surface_destroy(target);
}

bool Canvas::SavePng(const std::filesystem::path& path) const {
    cairo_surface_flush(target);
    return cairo_surface_write_to_png(target, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool Canvas::HasInk() const {
    cairo_surface_flush(target);
    const unsigned char* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    for (int y = 0; y < h; ++y) {
        // A pixel is one native-endian 32-bit value with alpha in the top byte. Rows are found
        // through the stride in bytes, which may be larger than w * 4.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x)
            if ((row[x] >> 24) != 0) return true;
    }
    return false;
}

void SetColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, so a 100 by 30 box asked for radius 20 gets 15
    // and becomes a pill.
    r = std::min({r, w / 2, h / 2});
    const double pi = std::numbers::pi;
    // Without a new sub-path, the first arc would be joined by a line to whatever point the path
    // last reached.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void FillSoftOutline(cairo_t* cr, Rgb base, Rgb outline, double outlineWidth, double top, double bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    const Rgb light = base.Lighter(0.35), deep = base.Darker(0.12);
    cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(g, 1, deep.r, deep.g, deep.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    if (outlineWidth > 0) {
        SetColor(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        cairo_stroke_preserve(cr);
    }
    // The fill and the stroke both preserve the path, so it has to be cleared here or the next
    // shape would include it.
    cairo_new_path(cr);
}

void FillSoft(cairo_t* cr, Rgb base, double outlineWidth, double top, double bottom) {
    FillSoftOutline(cr, base, base.Darker(0.45), outlineWidth, top, bottom);
}

void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    // The path survives the restore, so the ellipse keeps its shape while the gradient below is
    // set in the caller's unscaled coordinates.
    cairo_restore(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - ry, 0, cy + ry);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void GroundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Unlike in Gloss, the gradient is made and filled while the scale is active, which stretches
    // the round fade into an ellipse.
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void DrawText(cairo_t* cr, const std::string& text, double cx, double cy, double size, double maxWidth,
              bool bold, Rgb fill, Rgb outline, double outlineWidth) {
    cairo_font_face_t* face = bold ? Fonts().boldFace : Fonts().regularFace;
    if (face == nullptr) return;
    cairo_save(cr);
    cairo_set_font_face(cr, face);
    cairo_text_extents_t ext;
    for (;;) {
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text.c_str(), &ext);
        // Each pass cuts the size by 8%: text 130 wide with a limit of 120 and no outline fits
        // after one step, at about 119.6. The loop also ends once the size is under 6, so very
        // long text can stay wider than the limit.
        if (ext.width + outlineWidth <= maxWidth || size < 6) break;
        size *= 0.92;
    }
    // Centres the visible ink rather than the advance: with cx 100, width 80 and bearing 2 the pen
    // starts at 58 and the ink runs from 60 to 140.
    const double x = cx - ext.width / 2 - ext.x_bearing;
    const double y = cy - ext.height / 2 - ext.y_bearing;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    if (outlineWidth > 0) {
        SetColor(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        // The outline goes first and the fill covers its inner half, so a width of 6 shows about 3
        // pixels around the letters.
        cairo_stroke_preserve(cr);
    }
    SetColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

bool HasEmoji(char32_t codepoint) {
    FT_Face face = Fonts().emoji;
    // Glyph index 0 means the font has no glyph for the codepoint.
    return face != nullptr && FT_Get_Char_Index(face, codepoint) != 0;
}

bool DrawEmoji(cairo_t* cr, char32_t codepoint, double cx, double cy, double size) {
    FT_Face face = Fonts().emoji;
    if (face == nullptr) return false;
    const FT_UInt glyphIndex = FT_Get_Char_Index(face, codepoint);
    if (glyphIndex == 0) return false;
    // The glyph is drawn at its native strike into its own surface, then scaled: bitmap fonts give their
    // best only at that size.
    const int strikePx = 160;
    cairo_surface_t* glyphSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, strikePx, strikePx);
    cairo_t* g = cairo_create(glyphSurface);
    cairo_set_font_face(g, Fonts().emojiFace);
    cairo_set_font_size(g, kEmojiStrike);
    cairo_glyph_t glyph{glyphIndex, 0, 0};
    cairo_text_extents_t ext;
    cairo_glyph_extents(g, &glyph, 1, &ext);
    // The glyph was measured with its origin at 0, 0; this moves the origin so that the ink is
    // centred in the square surface.
    glyph.x = (strikePx - ext.width) / 2 - ext.x_bearing;
    glyph.y = (strikePx - ext.height) / 2 - ext.y_bearing;
    cairo_show_glyphs(g, &glyph, 1);
    cairo_destroy(g);
    cairo_surface_flush(glyphSurface);

    // The lower bound of 1 prevents a division by zero for a glyph without ink. Ink of 120 by 100
    // with size 60 gives a scale of 0.5.
    const double extent = std::max({ext.width, ext.height, 1.0});
    const double scale = size / extent;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, glyphSurface, -strikePx / 2.0, -strikePx / 2.0);
    // The filter belongs to the source pattern, so it must be set after the source is chosen.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(glyphSurface);
    return true;
}

void PaintHalo(cairo_t* cr, cairo_surface_t* source, double x, double y, double radius, Rgb c, double alpha) {
    cairo_save(cr);
    SetColor(cr, c, alpha);
    const int rings = 3;
    // Stamps the silhouette around three circles, 14, 20 and 26 times; radius 9 puts them at 3, 6
    // and 9, which fills the band between. Stamps overlap, so with alpha below 1 the halo becomes
    // denser than alpha.
    for (int ring = 1; ring <= rings; ++ring) {
        const double rr = radius * ring / rings;
        const int steps = 8 + ring * 6;
        for (int i = 0; i < steps; ++i) {
            const double a = 2 * std::numbers::pi * i / steps;
            cairo_mask_surface(cr, source, x + rr * std::cos(a), y + rr * std::sin(a));
        }
    }
    cairo_restore(cr);
}

}  // namespace assetgen
