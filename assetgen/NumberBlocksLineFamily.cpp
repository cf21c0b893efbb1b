// What the number-blocks and number-line games add to the default pack: the tray cells and the divider
// of the blocks game.
#include <cairo.h>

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
    PictureSpec pic;
    pic.key = key;
    pic.family = "number games";
    pic.file = "numbers/" + key + ".png";
    pic.width = kCellPixels;
    pic.height = kCellPixels;
    pic.recipe = kRecipe + "|cell|" + std::to_string(static_cast<int>(cell));
    pic.extra = {{"pivot", {0.5, 0.5}}, {"pixelsPerUnit", kCellPixelsPerUnit}};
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

std::vector<AssetJob> Jobs() {
    std::vector<AssetJob> jobs;
    jobs.push_back(CellJob("number_blocks_slot_start", Cell::Start));
    jobs.push_back(CellJob("number_blocks_slot_inner", Cell::Inner));
    jobs.push_back(CellJob("number_blocks_slot_end", Cell::End));
    jobs.push_back(DividerJob());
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
