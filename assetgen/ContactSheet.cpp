// The contact sheet: reads the pack's catalogue, so it shows what the game will see.
#include "assetgen/ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "assetgen/Canvas.h"

namespace assetgen {

namespace {

// Flattens a pack's catalogue into a list of labelled files, then paints them as a 24-column grid
// and saves it as a PNG. The list is finished before the canvas is made, because the sheet's
// height follows from the count. An unreadable catalogue or a failed save returns false, while a
// picture that won't load leaves its checker and label in place and still counts.
struct Item {
    std::string label;
    std::filesystem::path file;
};

constexpr int kCell = 112;
constexpr int kLabel = 18;
constexpr int kColumns = 24;

// A leading slash is refused because joining it to packDir would drop packDir altogether. The ".."
// test is purely textual, so "a..b.png" is refused too.
bool SafeRelative(const std::string& f) {
    return !f.empty() && f[0] != '/' && f.find("..") == std::string::npos;
}

}  // namespace

bool WriteContactSheet(const std::filesystem::path& packDir, const std::filesystem::path& out) {
    std::ifstream in(packDir / "catalogue.json");
    // With exceptions off, a missing file and broken JSON both give a discarded value, so one
    // check covers them.
    const auto catalogue = nlohmann::json::parse(in, nullptr, false);
    if (catalogue.is_discarded() || !catalogue.contains("entries")) {
        std::fprintf(stderr, "[assetgen] error: no readable catalogue in %s\n", packDir.c_str());
        return false;
    }
    std::vector<Item> items;
    for (const auto& e : catalogue["entries"]) {
        const std::string type = e.value("type", "");
        const std::string key = e.value("key", "");
        // A missing "file" becomes an empty string and is refused here, so the const lookup below
        // has its key.
        if (type == "picture" && SafeRelative(e.value("file", "")))
            items.push_back({key, packDir / e["file"].get<std::string>()});
        if ((type == "atlas" || type == "spritelist") && e.contains("sprites")) {
            for (const auto& s : e["sprites"]) {
                const std::string file = s.value("file", "");
                if (SafeRelative(file)) items.push_back({s.value("name", ""), packDir / file});
            }
        }
    }
    // Rounds up: 24 items give (24 + 23) / 24 = 1 row, 25 give 2. An empty list gives 0, which
    // max() below turns into one blank row.
    const int rows = static_cast<int>((items.size() + kColumns - 1) / kColumns);
    Canvas sheet(kColumns * kCell, std::max(1, rows) * (kCell + kLabel));
    cairo_t* cr = sheet.cr();
    SetColor(cr, Rgb::Hex(0xF4F1FA));
    cairo_paint(cr);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int col = static_cast<int>(i % kColumns), row = static_cast<int>(i / kColumns);
        const double x = col * kCell, y = row * (kCell + kLabel);
        // A checker tells transparent parts from white ones.
        for (int cy = 0; cy < 4; ++cy)
            for (int cx = 0; cx < 4; ++cx) {
                SetColor(cr, (cx + cy) % 2 ? Rgb::Hex(0xE6E1EF) : Rgb::Hex(0xFFFFFF));
                cairo_rectangle(cr, x + 4 + cx * (kCell - 8) / 4.0, y + 4 + cy * (kCell - 8) / 4.0,
                                (kCell - 8) / 4.0, (kCell - 8) / 4.0);
                cairo_fill(cr);
            }
        // Cairo returns an error surface rather than null on failure, so the status is tested and
        // the destroy below suits both outcomes.
        cairo_surface_t* pic = cairo_image_surface_create_from_png(items[i].file.c_str());
        if (cairo_surface_status(pic) == CAIRO_STATUS_SUCCESS) {
            const double pw = cairo_image_surface_get_width(pic), ph = cairo_image_surface_get_height(pic);
            // Fits the picture into 100 x 100 with its proportions kept, enlarging small ones: 200
            // x 50 scales by 0.5 and sits 6 pixels in and 43 down.
            const double scale = std::min((kCell - 12) / pw, (kCell - 12) / ph);
            cairo_save(cr);
            cairo_translate(cr, x + (kCell - pw * scale) / 2, y + (kCell - ph * scale) / 2);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, pic, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(pic);
        DrawText(cr, items[i].label, x + kCell / 2.0, y + kCell + kLabel / 2.0 - 2, 11, kCell - 4, false,
                 Rgb::Hex(0x3B2F4A), Rgb::Hex(0xFFFFFF), 0);
    }
    if (!sheet.SavePng(out)) {
        std::fprintf(stderr, "[assetgen] error: cannot write %s\n", out.c_str());
        return false;
    }
    std::printf("[assetgen] contact sheet %s: %zu pictures\n", out.c_str(), items.size());
    return true;
}

}  // namespace assetgen
