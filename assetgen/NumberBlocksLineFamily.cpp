// What the number-blocks and number-line games add to the default pack: the tray cells and the divider
// of the blocks game; the number line's bar and its picture sets (flowers with bugs, trees with birds,
// fruit), one atlas each.
#include <cairo.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "assetgen/GameFamily.h"
#include "assetgen/PictureJob.h"
#include "assetgen/SourceHashes.h"

namespace assetgen {

namespace {

const std::string kRecipe = std::string("numbers-blocks-line|") + source_hash::kNumberBlocksLineFamily_cpp +
                            source_hash::kCanvas_cpp + source_hash::kPictureJob_cpp;
const Rgb kInk = Rgb::Hex(0x3B2F4A);

// ---- the blocks game's tray: a cell is 1.4 units (one block) wide; the first is rounded on the left,
// the last lit one on the right, so the lit cells read as one bar of the target's length ----

enum class Cell { Start, Inner, End };
constexpr int kCellPixels = 280;
constexpr double kCellPixelsPerUnit = 200.0;

void PaintCell(Canvas& c, Cell cell) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double inset = 12, r = 46;
    const double x0 = inset, y0 = inset, x1 = w - inset, y1 = h - inset;
    const double left = cell == Cell::Start ? r : 8;
    const double right = cell == Cell::End ? r : 8;
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + left, y0);
    cairo_line_to(cr, x1 - right, y0);
    cairo_arc(cr, x1 - right, y0 + right, right, -1.5707963, 0);
    cairo_line_to(cr, x1, y1 - right);
    cairo_arc(cr, x1 - right, y1 - right, right, 0, 1.5707963);
    cairo_line_to(cr, x0 + left, y1);
    cairo_arc(cr, x0 + left, y1 - left, left, 1.5707963, 3.1415927);
    cairo_line_to(cr, x0, y0 + left);
    cairo_arc(cr, x0 + left, y0 + left, left, 3.1415927, 4.712389);
    cairo_close_path(cr);
    // A soft, pale recess: the coloured blocks stand out on it, and the game greys the unlit ones.
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(fill, 0, 0.93, 0.90, 1.0);
    cairo_pattern_add_color_stop_rgb(fill, 1, 0.99, 0.98, 1.0);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    const double dash[] = {20, 12};
    cairo_set_dash(cr, dash, 2, 0);
    SetColor(cr, Rgb::Hex(0x8F7BC8));
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

AssetJob CellJob(const std::string& key, Cell cell) {
    const PictureSpec pic =
        CentredPicture(key, "number games", "numbers/" + key + ".png", kCellPixels, kCellPixels,
                       kRecipe + "|cell|" + std::to_string(static_cast<int>(cell)), kCellPixelsPerUnit);
    return PictureJob(pic, [cell](Canvas& c) { PaintCell(c, cell); });
}

// The divider under the tray: 14.6 units long, drawn from its left end.
AssetJob DividerJob() {
    PictureSpec pic;
    pic.key = "number_blocks_divider";
    pic.family = "number games";
    pic.file = "numbers/number_blocks_divider.png";
    pic.width = 1460;
    pic.height = 36;
    pic.recipe = kRecipe + "|divider";
    pic.extra = {{"pivot", {0.0, 0.5}}, {"pixelsPerUnit", 100}};
    return PictureJob(pic, [](Canvas& c) {
        cairo_t* cr = c.cr();
        RoundedRect(cr, 4, 6, c.width() - 8, c.height() - 12, (c.height() - 12) / 2.0);
        SetColor(cr, Rgb::Hex(0xB9A6F0));
        cairo_fill_preserve(cr);
        SetColor(cr, kInk, 0.55);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    });
}

// ---- the number line ----

// The bar under the slots: drawn from its right end, long enough to reach past the first slot.
AssetJob LineBarJob() {
    PictureSpec pic;
    pic.key = "number_line_bar";
    pic.family = "number games";
    pic.file = "numbers/number_line_bar.png";
    pic.width = 2400;
    pic.height = 40;
    pic.recipe = kRecipe + "|line bar";
    pic.extra = {{"pivot", {1.0, 0.5}}, {"pixelsPerUnit", 100}};
    return PictureJob(pic, [](Canvas& c) {
        cairo_t* cr = c.cr();
        RoundedRect(cr, 4, 8, c.width() - 8, c.height() - 16, (c.height() - 16) / 2.0);
        SetColor(cr, Rgb::Hex(0x6B5BB5));
        cairo_fill_preserve(cr);
        SetColor(cr, kInk, 0.6);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    });
}

// One picture set: base pictures name1..name10 and extra pictures sub1..subK, each an emoji glyph (a
// soft coloured disc where the font lacks it). The slot shows them at about 1.6 units.
struct PictureSet {
    const char* atlas;
    const char* base;
    std::vector<char32_t> baseGlyphs;  // cycled over the ten slots
    const char* sub;
    std::vector<char32_t> subGlyphs;
};

const std::vector<PictureSet>& PictureSets() {
    static const std::vector<PictureSet> sets = {
        {"number_line_flowers",
         "flower",
         {0x1F337, 0x1F33B, 0x1F338, 0x1F33C, 0x1F339, 0x1F33A},
         "bug",
         {0x1F41D, 0x1F41E, 0x1F98B}},
        {"number_line_trees", "tree", {0x1F333, 0x1F332, 0x1F334}, "bird", {0x1F426, 0x1F424}},
        {"number_line_fruit",
         "fruit",
         {0x1F34E, 0x1F350, 0x1F34A, 0x1F34B, 0x1F34C, 0x1F349, 0x1F347, 0x1F353, 0x1F352, 0x1F351},
         "",
         {}},
    };
    return sets;
}

constexpr int kSetPixels = 256;
constexpr double kSetPixelsPerUnit = 80.0;
constexpr int kSlots = 10;

void PaintGlyph(Canvas& c, char32_t glyph, int index) {
    cairo_t* cr = c.cr();
    const double mid = c.width() / 2.0;
    if (DrawEmoji(cr, glyph, mid, mid, c.width() - 24)) return;
    static const std::uint32_t kDiscs[] = {0xFF8A65, 0xFFD54F, 0x81C784, 0x64B5F6, 0xBA68C8};
    cairo_arc(cr, mid, mid, mid - 30, 0, 6.2831853);
    FillSoft(cr, Rgb::Hex(kDiscs[index % 5]), 10, 20, c.height() - 20);
}

void AddPictureSet(std::vector<AssetJob>& jobs, const PictureSet& set) {
    nlohmann::json sprites = nlohmann::json::array();
    auto add = [&](const std::string& name, char32_t glyph, int index) {
        const std::string file = "numbers/" + std::string(set.atlas) + "/" + name + ".png";
        sprites.push_back(
            {{"name", name}, {"file", file}, {"pivot", {0.5, 0.5}}, {"pixelsPerUnit", kSetPixelsPerUnit}});
        PictureSpec pic;
        pic.key = std::string(set.atlas) + "/" + name;
        pic.family = "number games";
        pic.file = file;
        pic.width = kSetPixels;
        pic.height = kSetPixels;
        pic.recipe = kRecipe + "|set|" + std::to_string(static_cast<std::uint32_t>(glyph)) + "|" +
                     std::to_string(index) + (HasEmoji(glyph) ? "|font" : "|disc");
        AssetJob job = PictureJob(pic, [glyph, index](Canvas& c) { PaintGlyph(c, glyph, index); });
        job.type = "atlas sprite";
        job.entry = nullptr;  // listed by its atlas
        jobs.push_back(std::move(job));
    };
    for (int n = 1; n <= kSlots; ++n)
        add(set.base + std::to_string(n), set.baseGlyphs[static_cast<size_t>(n - 1) % set.baseGlyphs.size()],
            n);
    for (size_t m = 0; m < set.subGlyphs.size(); ++m)
        add(set.sub + std::to_string(m + 1), set.subGlyphs[m], static_cast<int>(m));
    AssetJob atlas;
    atlas.key = set.atlas;
    atlas.type = "atlas";
    atlas.family = "number games";
    atlas.entry = {
        {"key", set.atlas}, {"type", "atlas"}, {"pixelsPerUnit", kSetPixelsPerUnit}, {"sprites", sprites}};
    atlas.recipe = "atlas";
    atlas.make = [](const std::filesystem::path&) { return true; };  // its sprites are their own jobs
    jobs.push_back(std::move(atlas));
}

std::vector<AssetJob> Jobs() {
    std::vector<AssetJob> jobs;
    jobs.push_back(CellJob("number_blocks_slot_start", Cell::Start));
    jobs.push_back(CellJob("number_blocks_slot_inner", Cell::Inner));
    jobs.push_back(CellJob("number_blocks_slot_end", Cell::End));
    jobs.push_back(DividerJob());
    jobs.push_back(LineBarJob());
    for (const PictureSet& set : PictureSets()) AddPictureSet(jobs, set);
    return jobs;
}

const GameFamilyRegistration kNumberBlocksLineFamily{GameFamily{
    "number blocks and number line",
    {},
    {},
    Jobs,
}};

}  // namespace

}  // namespace assetgen
