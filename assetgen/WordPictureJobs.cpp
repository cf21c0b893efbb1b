// Word pictures, matching-picture sets, stickers and player icons: emoji where one fits, else our drawings.
#include <string>

#include "assetgen/Drawings.h"
#include "assetgen/Families.h"
#include "assetgen/KeyNames.h"
#include "assetgen/MonkeyPainter.h"
#include "assetgen/PictureJob.h"
#include "assetgen/PictureTable.h"
#include "assetgen/SourceHashes.h"

namespace assetgen {

namespace {

// Every recipe in this file starts with these source hashes, so an edit to one of the four sources
// changes the recipe of every picture made here.
const std::string kPictureRecipe = std::string("picture|") + source_hash::kWordPictureJobs_cpp +
                                   source_hash::kDrawings_cpp + source_hash::kCanvas_cpp +
                                   source_hash::kPictureJob_cpp;
constexpr int kSize = 256;
// Word pictures and stickers come out about 1.3 units wide, the size of an answer tile's picture.
const nlohmann::json kPictureFields = {{"pivot", {0.5, 0.5}}, {"pixelsPerUnit", 200}};

// A card with the word on it, for a picture the emoji font cannot show on this machine.
void PaintWordCard(cairo_t* cr, std::string_view word) {
    // Leaves 12 pixels free at the sides and 28 above and below, so the card is 232 by 200.
    RoundedRect(cr, 12, 28, kSize - 24, kSize - 56, 28);
    FillSoft(cr, Rgb::Hex(0xFFF3C4), 8, 28, kSize - 28);
    DrawText(cr, std::string(word), kSize / 2.0, kSize / 2.0, 90, kSize - 60, true, Rgb::Hex(0x5B3FA0),
             Rgb::Hex(0xFFFFFF), 0);
}

void PaintPicture(cairo_t* cr, const PictureRow& row) {
    // A drawing takes precedence over the row's emoji. The shift by 8 and the size of 240 leave an
    // even margin, and the save and restore keep the shift from reaching later painting.
    if (row.drawing != Drawing::None) {
        cairo_save(cr);
        cairo_translate(cr, 8, 8);
        PaintDrawing(cr, row.drawing, kSize - 16);
        cairo_restore(cr);
        return;
    }
    // DrawEmoji's result decides the fallback: when it reports failure, the row's name is painted
    // on a card instead.
    if (!DrawEmoji(cr, row.emoji, kSize / 2.0, kSize / 2.0, kSize - 24)) PaintWordCard(cr, row.name);
}

// The last part records whether this machine's font has the emoji. Without it, a picture would
// keep the same recipe after a change of font turned its card into an emoji or back.
std::string PictureRecipe(const PictureRow& row) {
    return kPictureRecipe + "|" + std::to_string(static_cast<unsigned>(row.emoji)) + "|" +
           std::to_string(static_cast<int>(row.drawing)) + "|" + (HasEmoji(row.emoji) ? "font" : "card");
}

// A sticker: the picture with a thick white edge and a soft shadow, as a real sticker has.
void PaintSticker(Canvas& canvas, const StickerRow& row) {
    // The art gets a canvas of its own because both halos are made from its surface before the art
    // itself is laid on top.
    Canvas art(kSize, kSize);
    cairo_t* a = art.cr();
    switch (row.art) {
        case StickerArt::Emoji:
            // Drawn at 192 pixels rather than the 232 of a plain picture, which leaves 32 on each
            // side for the white edge and shadow.
            if (!DrawEmoji(a, row.emoji, kSize / 2.0, kSize / 2.0, kSize - 64)) PaintWordCard(a, row.id);
            break;
        case StickerArt::Tobble:
            PaintMonkeySticker(a, Character::Tobble, kSize);
            break;
        case StickerArt::Quenna:
            PaintMonkeySticker(a, Character::Quenna, kSize);
            break;
        case StickerArt::Ferrick:
            PaintMonkeySticker(a, Character::Ferrick, kSize);
            break;
    }
    cairo_surface_flush(art.surface());
    cairo_t* cr = canvas.cr();
    // The order matters: shadow first, then the white edge over it, then the art over both.
    PaintHalo(cr, art.surface(), 4, 7, 14, Rgb::Hex(0x000000), 0.05);
    PaintHalo(cr, art.surface(), 0, 0, 13, Rgb::Hex(0xFFFFFF), 1.0);
    cairo_set_source_surface(cr, art.surface(), 0, 0);
    cairo_paint(cr);
}

void PaintIcon(cairo_t* cr, const IconRow& row) {
    const double c = kSize / 2.0;
    GroundShadow(cr, c, c + 8, c - 6, c - 6, 0.25);
    cairo_arc(cr, c, c, c - 14, 0, 6.2832);
    FillSoftOutline(cr, Rgb::Hex(row.badge), Rgb::Hex(0xFFFFFF), 14, 14, kSize - 14);
    // A thin darker ring round the badge. At radius 121 and 4 wide it reaches 123 pixels from the
    // centre, inside the 128 available.
    cairo_arc(cr, c, c, c - 7, 0, 6.2832);
    SetColor(cr, Rgb::Hex(row.badge).Darker(0.35));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    Gloss(cr, c, c - 50, 70, 36, 0.45);
    if (!DrawEmoji(cr, row.emoji, c, c + 4, 150))
        DrawText(cr, std::string(row.fruit), c, c, 60, 180, true, Rgb::Hex(0x5B3FA0), Rgb::Hex(0xFFFFFF), 0);
}

}  // namespace

// The paint functions capture table rows by reference, so the tables must outlive the returned
// jobs.
std::vector<AssetJob> WordPictureJobs() {
    std::vector<AssetJob> jobs;
    for (const auto& row : kWordPictures) {
        // CardPictureJobs in WordMatchingFamily.cpp builds the same "img_" path and relies on this
        // job to write the file, so the prefix and folder must change in both places.
        const std::string key = "img_" + std::string(row.name);
        jobs.push_back(PictureJob({key, "word pictures", "pictures/" + FileStem(key) + ".png", kSize, kSize,
                                   PictureRecipe(row), kPictureFields},
                                  [&row](Canvas& c) { PaintPicture(c.cr(), row); }));
    }
    for (const auto& row : kSetPictures) {
        const std::string key(row.name);
        jobs.push_back(PictureJob({key, "matching sets", "sets/" + FileStem(key) + ".png", kSize, kSize,
                                   PictureRecipe(row), kPictureFields},
                                  [&row](Canvas& c) { PaintPicture(c.cr(), row); }));
    }
    for (const auto& row : kStickers) {
        const std::string key(row.id);
        // Only stickers use the monkey painter, so its hash is added here and not to the shared
        // recipe. A change to it alters the recipe of emoji stickers too.
        const std::string recipe = kPictureRecipe + "|sticker|" + std::to_string(row.emoji) + "|" +
                                   std::to_string(static_cast<int>(row.art)) + "|" +
                                   source_hash::kMonkeyPainter_cpp;
        jobs.push_back(PictureJob(
            {key, "stickers", "stickers/" + FileStem(key) + ".png", kSize, kSize, recipe, kPictureFields},
            [&row](Canvas& c) { PaintSticker(c, row); }));
    }
    for (const auto& row : kPlayerIcons) {
        const std::string key = "icon_" + std::string(row.fruit);
        // The badge colour is part of the recipe, so recolouring one icon in the table changes
        // that icon's recipe.
        const std::string recipe =
            kPictureRecipe + "|icon|" + std::to_string(row.emoji) + "|" + std::to_string(row.badge);
        jobs.push_back(PictureJob(
            {key, "player icons", "icons/" + FileStem(key) + ".png", kSize, kSize, recipe, kPictureFields},
            [&row](Canvas& c) { PaintIcon(c.cr(), row); }));
    }
    return jobs;
}

}  // namespace assetgen
