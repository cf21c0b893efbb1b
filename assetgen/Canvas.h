#pragma once
// Cairo drawing helpers shared by every painter: an RGBA canvas, colours, soft gradients, thick outlines,
// Andika text and Noto colour emoji.

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace assetgen {

struct Rgb {
    double r = 1, g = 1, b = 1;
    static Rgb Hex(std::uint32_t rgb);
    Rgb Lighter(double amount) const;  // towards white by amount 0..1
    Rgb Darker(double amount) const;   // towards black by amount 0..1
};

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return context; }
    cairo_surface_t* surface() const { return target; }
    int width() const { return w; }
    int height() const { return h; }
    bool SavePng(const std::filesystem::path& path) const;
    // True when some pixel is not fully transparent.
    bool HasInk() const;

private:
    cairo_surface_t* target;
    cairo_t* context;
    int w, h;
};

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// Fills the current path with a top-to-bottom gradient from a light to a deeper shade of `base`, keeps the
// path, then strokes it with a thick darker outline.
void FillSoft(cairo_t* cr, Rgb base, double outlineWidth, double top, double bottom);
void FillSoftOutline(cairo_t* cr, Rgb base, Rgb outline, double outlineWidth, double top, double bottom);
// A white gloss highlight in the upper part of a rounded shape.
void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);
// A soft drop shadow ellipse under a shape.
void GroundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);

// Text in Andika (bold when asked), centred on (cx, cy); the size shrinks until the text fits `maxWidth`.
void DrawText(cairo_t* cr, const std::string& text, double cx, double cy, double size, double maxWidth,
              bool bold, Rgb fill, Rgb outline, double outlineWidth);

// Draws one emoji glyph centred on (cx, cy) fitted into a square of `size` pixels; false when the font has
// no glyph for it.
bool DrawEmoji(cairo_t* cr, char32_t codepoint, double cx, double cy, double size);
bool HasEmoji(char32_t codepoint);

// Paints `source` (an RGBA surface) as a silhouette grown by `radius` pixels in `c`: the sticker edge.
void PaintHalo(cairo_t* cr, cairo_surface_t* source, double x, double y, double radius, Rgb c, double alpha);

}  // namespace assetgen
