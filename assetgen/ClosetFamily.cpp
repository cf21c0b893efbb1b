// The dress-up closet's wardrobe: for each character two hats, two shirts and two pants, each a sprite
// list "<item>_<character>" holding one drawing per clothing layer of the clothing pose ("<item> <base
// sprite>"), the same size and pivot as the base sprite it replaces; four textures; and the button
// pictures of the closet's rows. An item's outline sprite is the item itself with its panels see-through
// enough for a texture behind them to show; its fill sprites are the panels' shapes, which the dressing
// pass uses as masks.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "assetgen/GameFamily.h"
#include "assetgen/KeyNames.h"
#include "assetgen/PictureJob.h"

namespace assetgen {
namespace {

// Builds the jobs that paint the wardrobe: for each palette and item, one picture per base sprite
// plus a sprite list naming them, then the textures and the button pictures. Constant tables drive
// it all, and the jobs keep references into them, so the tables must outlive the jobs. When a job
// runs, PaintPiece picks a shape function and paints it either as a translucent outlined drawing
// or as a solid white mask. Both use the same shape function at the same size, which keeps mask
// and drawing aligned.
constexpr double kPi = std::numbers::pi;
// Sets the size of the pieces and is also written into their catalogue rows, so the two agree: a
// hat 1.5 units wide is painted 300 pixels wide and still measures 1.5 units.
constexpr double kPixelsPerUnit = 200;
// Starts the recipe of every picture here. Nothing in it follows from the drawing code or the
// colours, so the version has to be raised by hand when those change, or the recipe text stays the
// same.
const std::string kRecipe = "closet|v1";

enum class Piece {
    HatOutline,
    HatFill1,
    HatFill2,
    CollarOutline,
    CollarFill,
    SleeveFill,
    ShirtOutline,
    ShirtFill,
    PantsOutline,
    PantsFill
};

// The clothing pose's base sprites, their size in units and pivot (from the bottom-left).
struct Base {
    // Ends up in the sprite's name, its job key and, through FileStem, its file name, so it must
    // be unique within one item's table.
    const char* sprite;
    Piece piece;
    double width, height, pivotX, pivotY;
};
// All three layers share one size and pivot, so the panel and band masks lie exactly over the
// outline drawing.
constexpr Base kHatBases[] = {
    {"hat ol 10000", Piece::HatOutline, 1.5, 0.8, 0.5, 0.125},
    {"hat fill 10000", Piece::HatFill1, 1.5, 0.8, 0.5, 0.125},
    {"hat fill 20000", Piece::HatFill2, 1.5, 0.8, 0.5, 0.125},
};
// PaintIcon paints in table order, so on the shirt buttons the body goes over the collar.
constexpr Base kShirtBases[] = {
    {"collar body ol 10000", Piece::CollarOutline, 0.6, 0.35, 0.5, 1.0},
    {"collar body fill 10000", Piece::CollarFill, 0.6, 0.35, 0.5, 1.0},
    {"sleeve fill 10000", Piece::SleeveFill, 0.32, 0.3, 0.5, 1.0},
    {"shirt body ol 10000", Piece::ShirtOutline, 0.9, 0.8, 0.5, 1.0},
    {"shirt body fill 10000", Piece::ShirtFill, 0.9, 0.8, 0.5, 1.0},
};
constexpr Base kPantsBases[] = {
    {"pants ol 10000", Piece::PantsOutline, 0.9, 0.5, 0.5, 1.0},
    {"pants fill 10000", Piece::PantsFill, 0.9, 0.5, 0.5, 1.0},
};

enum class Style { First, Second };  // party hat / cap, plain shirt / striped trim, long / rolled pants

struct Item {
    const char* id;
    // Chooses the base table by text; a value other than "hat" or "shirt" falls through to the
    // pants table.
    const char* slot;
    Style style;
};
constexpr Item kItems[] = {
    {"hat_party", "hat", Style::First},    {"hat_cap", "hat", Style::Second},
    {"shirt_tee", "shirt", Style::First},  {"shirt_sailor", "shirt", Style::Second},
    {"pants_long", "pants", Style::First}, {"pants_rolled", "pants", Style::Second},
};

struct Palette {
    const char* monkey;
    // Style::First items are painted in first and Style::Second items in second; trim colours the
    // hat band, pompom, cap button and waistband of either style.
    Rgb first, second, trim;
};
// The first row also colours the closet's button pictures, so reordering the rows changes those
// too.
const Palette kPalettes[] = {
    {"tobble", Rgb::Hex(0xE94B3C), Rgb::Hex(0x3C8DE9), Rgb::Hex(0xFFD23F)},
    {"quenna", Rgb::Hex(0xFF8C1A), Rgb::Hex(0x9B59D0), Rgb::Hex(0x4DD6C1)},
    {"ferrick", Rgb::Hex(0x2EB872), Rgb::Hex(0xF2C12E), Rgb::Hex(0xE2507A)},
};

// ---- shapes, in pixels of the piece's own picture (y down) ----

void HatPanel(cairo_t* cr, Style s, double w, double h) {
    if (s == Style::First) {  // a party cone
        cairo_move_to(cr, w * 0.28, h * 0.8);
        cairo_line_to(cr, w * 0.5, h * 0.12);
        cairo_line_to(cr, w * 0.72, h * 0.8);
        cairo_close_path(cr);
    } else {  // a cap's dome
        cairo_move_to(cr, w * 0.24, h * 0.8);
        // With the control points at 0.1 of the height, the curve peaks at 0.25 * 0.8 + 0.75 * 0.1
        // = 0.275 of it, just above the centre of the cap's button at 0.3.
        cairo_curve_to(cr, w * 0.24, h * 0.1, w * 0.76, h * 0.1, w * 0.76, h * 0.8);
        cairo_close_path(cr);
    }
}
// Both bands start at 0.74 of the height, above the panel's lower edge at 0.8, so the two overlap
// without a gap.
void HatBand(cairo_t* cr, Style s, double w, double h) {
    if (s == Style::First)
        RoundedRect(cr, w * 0.24, h * 0.74, w * 0.52, h * 0.16, h * 0.06);
    else  // the peak, out to one side
        RoundedRect(cr, w * 0.2, h * 0.74, w * 0.74, h * 0.14, h * 0.07);
}
void CollarShape(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.06, h * 0.06);
    cairo_line_to(cr, w * 0.94, h * 0.06);
    cairo_line_to(cr, w * 0.5, h * 0.94);
    cairo_close_path(cr);
}
void SleeveShape(cairo_t* cr, double w, double h) {
    RoundedRect(cr, w * 0.08, h * 0.04, w * 0.84, h * 0.88, w * 0.2);
}
void ShirtShape(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.16, h * 0.04);
    cairo_line_to(cr, w * 0.84, h * 0.04);
    cairo_curve_to(cr, w * 0.94, h * 0.3, w * 0.9, h * 0.7, w * 0.88, h * 0.95);
    cairo_line_to(cr, w * 0.12, h * 0.95);
    cairo_curve_to(cr, w * 0.1, h * 0.7, w * 0.06, h * 0.3, w * 0.16, h * 0.04);
    cairo_close_path(cr);
}
void PantsShape(cairo_t* cr, Style s, double w, double h) {
    // Only the leg ends differ by style: in the 100 pixel high picture, long legs reach 96 and
    // rolled ones 78, while the crotch stays at 42.
    const double legEnd = s == Style::First ? h * 0.96 : h * 0.78;
    cairo_move_to(cr, w * 0.1, h * 0.04);
    cairo_line_to(cr, w * 0.9, h * 0.04);
    cairo_line_to(cr, w * 0.94, legEnd);
    cairo_line_to(cr, w * 0.56, legEnd);
    cairo_line_to(cr, w * 0.5, h * 0.42);
    cairo_line_to(cr, w * 0.44, legEnd);
    cairo_line_to(cr, w * 0.06, legEnd);
    cairo_close_path(cr);
}

// The outline drawing: the piece in its colour, light enough inside for a texture to show through.
void Outlined(cairo_t* cr, Rgb colour, double line, const std::function<void()>& path) {
    path();
    SetColor(cr, colour, 0.45);
    // The fill keeps the path for the stroke, and the stroke then clears it. The following shape
    // relies on that, since an arc would otherwise be joined by a line to the old path.
    cairo_fill_preserve(cr);
    SetColor(cr, colour.Darker(0.5));
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}
// Opaque white with no stroke, so the mask covers the shape itself and not the outer half of the
// outline.
void Solid(cairo_t* cr, const std::function<void()>& path) {
    path();
    SetColor(cr, Rgb::Hex(0xFFFFFF));
    cairo_fill(cr);
}

void PaintPiece(cairo_t* cr, Piece piece, Style s, const Palette& p, double w, double h) {
    const Rgb colour = s == Style::First ? p.first : p.second;
    // The line follows the shorter side: a 300 by 160 hat gets 9.6 pixels and a 120 by 70 collar
    // 4.2. The minimum of 3 matters only when that side is under 50 pixels.
    const double line = std::max(3.0, std::min(w, h) * 0.06);
    switch (piece) {
        case Piece::HatOutline:
            Outlined(cr, colour, line, [&] { HatPanel(cr, s, w, h); });
            Outlined(cr, p.trim, line, [&] { HatBand(cr, s, w, h); });
            if (s == Style::First) {  // the pompom
                // Centred on the cone's tip. In a 160 pixel high picture the circle's top is at
                // 3.2 and the outline reaches 2.9 further, so a larger pompom would be cut off at
                // the edge.
                cairo_arc(cr, w * 0.5, h * 0.12, h * 0.1, 0, 2 * kPi);
                FillSoft(cr, p.trim, line * 0.6, h * 0.02, h * 0.22);
            } else {  // the button on top
                cairo_arc(cr, w * 0.5, h * 0.3, h * 0.06, 0, 2 * kPi);
                FillSoft(cr, p.trim, line * 0.6, h * 0.24, h * 0.36);
            }
            break;
        case Piece::HatFill1:
            Solid(cr, [&] { HatPanel(cr, s, w, h); });
            break;
        case Piece::HatFill2:
            Solid(cr, [&] { HatBand(cr, s, w, h); });
            break;
        case Piece::CollarOutline:
            // The sailor collar is white instead of the palette's second colour.
            Outlined(cr, s == Style::First ? colour : Rgb::Hex(0xFFFFFF), line,
                     [&] { CollarShape(cr, w, h); });
            break;
        case Piece::CollarFill:
            Solid(cr, [&] { CollarShape(cr, w, h); });
            break;
        case Piece::SleeveFill:
            Solid(cr, [&] { SleeveShape(cr, w, h); });
            break;
        case Piece::ShirtOutline:
            Outlined(cr, colour, line, [&] { ShirtShape(cr, w, h); });
            if (s == Style::Second)  // the sailor shirt's stripes
                for (double y : {0.45, 0.62, 0.79}) {
                    RoundedRect(cr, w * 0.12, h * y, w * 0.76, h * 0.07, h * 0.03);
                    SetColor(cr, Rgb::Hex(0xFFFFFF), 0.85);
                    cairo_fill(cr);
                }
            break;
        case Piece::ShirtFill:
            Solid(cr, [&] { ShirtShape(cr, w, h); });
            break;
        case Piece::PantsOutline:
            Outlined(cr, colour, line, [&] { PantsShape(cr, s, w, h); });
            // Painted opaque after the outline, so it hides the top edge of the pants, and a
            // texture behind does not show through it.
            RoundedRect(cr, w * 0.1, h * 0.04, w * 0.8, h * 0.14, h * 0.05);  // waistband
            SetColor(cr, p.trim);
            cairo_fill(cr);
            break;
        case Piece::PantsFill:
            Solid(cr, [&] { PantsShape(cr, s, w, h); });
            break;
    }
}

// ---- textures ----

struct Texture {
    const char* key;
    Rgb ground, mark;
    // Only adds shapes to the path; PaintTexture sets the colour and fills them all at once.
    void (*marks)(cairo_t*, double, double);
};
void Dots(cairo_t* cr, double w, double h) {
    // Rows are 40 apart and every second one is shifted by 20. Both loops run past the far edges
    // so that dots cut by the border are still drawn.
    for (double y = 0; y < h + 40; y += 40)
        for (double x = std::fmod(y / 40, 2) * 20; x < w + 40; x += 40) {
            // Keeps the dots separate; without it each arc would be linked to the previous one by
            // a line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 9, 0, 2 * kPi);
        }
}
void Stripes(cairo_t* cr, double w, double h) {
    // Bands 22 wide repeat every 48 and lean right by the full height, so the first starts at -h
    // to cover the upper left corner.
    for (double x = -h; x < w; x += 48) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + h, 0);
        cairo_line_to(cr, x + h + 22, 0);
        cairo_line_to(cr, x + 22, h);
        cairo_close_path(cr);
    }
}
void Checks(cairo_t* cr, double w, double h) {
    // Odd rows start 40 further right. A 400 pixel square gets ten rows of five squares.
    for (double y = 0; y < h; y += 40)
        for (double x = std::fmod(y / 40, 2) * 40; x < w; x += 80) cairo_rectangle(cr, x, y, 40, 40);
}
void Stars(cairo_t* cr, double w, double h) {
    // y / 70 is never whole here, but its fraction is the same in each row: y 30 adds 15 and y 100
    // adds 50, so rows start by turns at x 45 and 80, a half-step shift.
    for (double y = 30; y < h + 60; y += 70)
        for (double x = 30 + std::fmod(y / 70, 2) * 35; x < w + 60; x += 70)
            for (int i = 0; i < 10; ++i) {
                // Ten points 36 degrees apart, alternating radius 20 and 8, starting straight up
                // because y points down.
                const double a = -kPi / 2 + i * kPi / 5, r = i % 2 ? 8 : 20;
                if (i == 0)
                    cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
                else
                    cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
                if (i == 9) cairo_close_path(cr);
            }
}
const Texture kTextures[] = {
    {"texture_dots", Rgb::Hex(0xFFE066), Rgb::Hex(0xE94B3C), Dots},
    {"texture_stripes", Rgb::Hex(0xBDE7FF), Rgb::Hex(0x2F6FD6), Stripes},
    {"texture_checks", Rgb::Hex(0xC9F2C7), Rgb::Hex(0x2E9E5B), Checks},
    {"texture_stars", Rgb::Hex(0x6A4BC4), Rgb::Hex(0xFFD23F), Stars},
};

void PaintTexture(cairo_t* cr, const Texture& t, double w, double h) {
    SetColor(cr, t.ground);
    cairo_paint(cr);
    t.marks(cr, w, h);
    SetColor(cr, t.mark);
    cairo_fill(cr);
}

// Rounds instead of truncating, so a product that lands just under a whole number does not lose a
// pixel.
int Pixels(double units) { return static_cast<int>(std::lround(units * kPixelsPerUnit)); }

// Adds one job per layer and then the list that names them. For "hat_cap" and "tobble" the key is
// "hat_cap_tobble", and its three pictures go into a folder of that name under closet.
void AddItem(std::vector<AssetJob>& jobs, const Item& item, const Palette& p) {
    const std::string slot = item.slot;
    const auto bases = slot == "hat"     ? std::span<const Base>(kHatBases)
                       : slot == "shirt" ? std::span<const Base>(kShirtBases)
                                         : std::span<const Base>(kPantsBases);
    const std::string key = std::string(item.id) + "_" + p.monkey;
    nlohmann::json sprites = nlohmann::json::array();
    for (const Base& b : bases) {
        const std::string name = std::string(item.id) + " " + b.sprite;
        const std::string file = "closet/" + key + "/" + FileStem(b.sprite) + ".png";
        sprites.push_back({{"name", name},
                           {"file", file},
                           {"pivot", {b.pivotX, b.pivotY}},
                           {"pixelsPerUnit", kPixelsPerUnit}});
        PictureSpec pic;
        pic.key = key + "/" + b.sprite;
        pic.family = "wardrobe";
        pic.file = file;
        pic.width = Pixels(b.width);
        pic.height = Pixels(b.height);
        pic.recipe = kRecipe + "|" + key + "|" + b.sprite;
        const Piece piece = b.piece;
        const Style style = item.style;
        // Piece and style are copied, but the palette is held by reference because the job runs
        // later; it must therefore be an element of kPalettes and not a temporary.
        AssetJob job = PictureJob(pic, [piece, style, &p](Canvas& c) {
            PaintPiece(c.cr(), piece, style, p, c.width(), c.height());
        });
        job.type = "atlas sprite";
        // Clears the row that PictureJob set up, so the sprite is described only by its row in the
        // list.
        job.entry = nullptr;  // listed by its sprite list
        jobs.push_back(std::move(job));
    }
    AssetJob list;
    list.key = key;
    list.type = "spritelist";
    list.family = "wardrobe";
    list.entry = {
        {"key", key}, {"type", "spritelist"}, {"pixelsPerUnit", kPixelsPerUnit}, {"sprites", sprites}};
    // The list writes no file of its own, so a constant recipe is enough; changes to the drawings
    // are carried by the sprite jobs.
    list.recipe = "spritelist";
    list.make = [](const std::filesystem::path&) { return true; };  // its sprites are their own jobs
    jobs.push_back(std::move(list));
}

// A closet button's picture: the first character's item drawn whole on a round card.
void PaintIcon(Canvas& c, const Item& item) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // On a 160 pixel card the radius is 76 and half the outline adds 2, which leaves 2 pixels of
    // clear margin.
    cairo_arc(cr, w / 2, h / 2, w / 2 - 4, 0, 2 * kPi);
    FillSoft(cr, Rgb::Hex(0xFFF6E0), 4, 4, h - 4);
    const std::string slot = item.slot;
    const auto bases = slot == "hat"     ? std::span<const Base>(kHatBases)
                       : slot == "shirt" ? std::span<const Base>(kShirtBases)
                                         : std::span<const Base>(kPantsBases);
    for (const Base& b : bases) {
        // The fill pieces are white masks and would cover the coloured drawing, so they are
        // skipped.
        if (b.piece != Piece::HatOutline && b.piece != Piece::ShirtOutline &&
            b.piece != Piece::PantsOutline && b.piece != Piece::CollarOutline)
            continue;
        // Fits the longer side into 72% of the card: a hat 300 pixels wide on a 160 pixel card
        // gets 115.2 / 300 = 0.384.
        const double scale = w * 0.72 / (std::max(b.width, b.height) * kPixelsPerUnit);
        const double pw = b.width * kPixelsPerUnit * scale, ph = b.height * kPixelsPerUnit * scale;
        cairo_save(cr);
        const bool collar = b.piece == Piece::CollarOutline;
        cairo_translate(cr, (w - pw) / 2 + (collar ? pw * 0.0 : 0), collar ? h * 0.18 : (h - ph) / 2);
        if (collar) cairo_scale(cr, 0.6, 0.6);
        cairo_scale(cr, scale, scale);
        // The piece is painted at its full size under the scale, so its line shrinks with it: 9.6
        // pixels become about 3.7 on the hat button.
        PaintPiece(cr, b.piece, item.style, kPalettes[0], b.width * kPixelsPerUnit,
                   b.height * kPixelsPerUnit);
        cairo_restore(cr);
    }
}

std::vector<AssetJob> Jobs() {
    std::vector<AssetJob> jobs;
    // Three characters with six items each give 60 sprite pictures and 18 sprite lists, before the
    // textures and buttons are added.
    for (const Palette& p : kPalettes)
        for (const Item& item : kItems) AddItem(jobs, item, p);
    for (const Texture& t : kTextures) {
        const PictureSpec pic =
            CentredPicture(t.key, "wardrobe", std::string("closet/") + t.key + ".png", Pixels(2.0),
                           Pixels(2.0), kRecipe + "|" + t.key, kPixelsPerUnit);
        // The reference is to the element of kTextures, not to a loop copy, so it stays valid
        // after this function returns.
        jobs.push_back(PictureJob(pic, [&t](Canvas& c) { PaintTexture(c.cr(), t, c.width(), c.height()); }));
    }
    for (const Item& item : kItems) {
        const std::string key = std::string("closet_") + item.id;
        // The button size is given directly in pixels and does not depend on kPixelsPerUnit.
        const PictureSpec pic =
            CentredPicture(key, "wardrobe", "closet/" + key + ".png", 160, 160, kRecipe + "|" + key);
        jobs.push_back(PictureJob(pic, [&item](Canvas& c) { PaintIcon(c, item); }));
    }
    return jobs;
}

// Must stay below the tables: objects in one source file are initialised in the order they are
// defined, so the palettes and textures are ready before this registers Jobs.
const GameFamilyRegistration kClosetFamily{GameFamily{"dress-up closet", {}, {}, Jobs}};

}  // namespace
}  // namespace assetgen
