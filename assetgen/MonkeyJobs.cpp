// The characters' cut-out atlases ("tobble_parts", "quenna_parts", "ferrick_parts") and the small face
// atlases of the number blocks and shape tiles. Each sprite is its own job so that the threads share the
// work; the atlas row lists them all.
#include <algorithm>
#include <cmath>
#include <set>
#include <span>
#include <string>

#include "assetgen/Families.h"
#include "assetgen/KeyNames.h"
#include "assetgen/MonkeyTable.h"
#include "assetgen/PictureJob.h"
#include "assetgen/SourceHashes.h"

namespace assetgen {

namespace {

// Turns the characters' rig and sprite tables into a list of asset jobs. PlaceSprites works out a
// pixel size and a pivot for each sprite from the rig, AddCleanParts appends the parts that all
// three characters share, and AddAtlas makes one picture job per sprite followed by one row that
// lists them. The list must be complete before AddAtlas runs, because the row is built from it in
// the same pass. The face atlases skip the rig and use a fixed size and pivot.
constexpr double kPixelsPerUnit = 200;
// Part of every sprite's recipe, so a changed source hash gives each of them a new recipe even
// when its own parameters stay the same.
const std::string kMonkeyRecipe = std::string("monkey|") + source_hash::kMonkeyPainter_cpp +
                                  source_hash::kCanvas_cpp + source_hash::kPictureJob_cpp;

struct Placed {
    std::string name;
    PartStyle style;
    int width, height;
    double pivotX, pivotY;  // from the bottom-left, as the catalogue has them
};

// Returns the first match as a pointer into the caller's table, or null when the name is absent.
const RigGeometry* FindGeometry(std::span<const RigGeometry> rig, std::string_view name) {
    for (const auto& g : rig)
        if (g.name == name) return &g;
    return nullptr;
}

// Rounds to the nearest pixel but never goes below 8: 0.5 units give 100 pixels, while 0.01 units
// would give 2 and become 8.
int Pixels(double units) { return std::max(8, static_cast<int>(std::lround(units * kPixelsPerUnit))); }

std::vector<Placed> PlaceSprites(std::span<const RigGeometry> rig, std::span<const MonkeySprite> sprites) {
    std::vector<Placed> placed;
    std::set<std::string_view> seen;
    for (const auto& s : sprites) {
        // The first sprite of a name wins. The name is noted before its geometry is looked up, so
        // a repeat is skipped even if the first one is then dropped for unknown geometry.
        if (!seen.insert(s.name).second) continue;
        const RigGeometry* g = FindGeometry(rig, s.geometry);
        if (g == nullptr) {
            std::fprintf(stderr, "[assetgen] error: sprite \"%.*s\" names unknown geometry %.*s\n",
                         static_cast<int>(s.name.size()), s.name.data(), static_cast<int>(s.geometry.size()),
                         s.geometry.data());
            continue;
        }
        const double bw = g->x1 - g->x0, bh = g->y1 - g->y0;
        Placed p;
        p.name = std::string(s.name);
        p.style = {s.part, s.variant, s.view,
                   static_cast<unsigned>(std::hash<std::string_view>{}(s.name) & 0xffff)};
        p.width = Pixels(bw / g->scale);
        p.height = Pixels(bh / g->scale);
        // The rig position as a fraction of its box. With x0 = -1 and x1 = 3, a position of 0
        // gives 0.25; one of 5 would give 1.5 and is held at the edge, 1.0.
        p.pivotX = std::clamp((g->posX - g->x0) / bw, 0.0, 1.0);
        p.pivotY = std::clamp((g->posY - g->y0) / bh, 0.0, 1.0);
        placed.push_back(std::move(p));
    }
    return placed;
}

void AddCleanParts(std::vector<Placed>& placed) {
    for (const auto& c : kCleanParts) {
        Placed p;
        p.name = std::string(c.name);
        // These sizes are already in units, so no rig scale applies. The fixed seed 7 gives a part
        // the same jitter for each character.
        p.style = {c.part, c.variant, View::Front, 7};
        p.width = Pixels(c.width);
        p.height = Pixels(c.height);
        p.pivotX = c.pivotX;
        p.pivotY = c.pivotY;
        placed.push_back(std::move(p));
    }
}

double Round4(double v) { return std::round(v * 10000.0) / 10000.0; }

void AddAtlas(std::vector<AssetJob>& jobs, const std::string& key, const std::string& folder, Character who,
              const std::vector<Placed>& placed) {
    nlohmann::json sprites = nlohmann::json::array();
    for (const auto& p : placed) {
        const std::string file = folder + "/" + FileStem(p.name) + ".png";
        sprites.push_back({{"name", p.name},
                           {"file", file},
                           {"pivot", {Round4(p.pivotX), Round4(p.pivotY)}},
                           {"pixelsPerUnit", kPixelsPerUnit}});
        PictureSpec pic;
        pic.key = key + "/" + p.name;
        pic.family = "character parts";
        pic.file = file;
        pic.width = p.width;
        pic.height = p.height;
        // Everything besides the size that PaintPart is given goes in here, since a change to any
        // of it changes the drawing. Enums are written as numbers, so reordering one also changes
        // recipes.
        pic.recipe = kMonkeyRecipe + "|" + std::to_string(static_cast<int>(who)) + "|" +
                     std::to_string(static_cast<int>(p.style.part)) + "|" +
                     std::to_string(static_cast<int>(p.style.variant)) + "|" +
                     std::to_string(static_cast<int>(p.style.view)) + "|" + std::to_string(p.style.seed) +
                     "|" + std::to_string(p.pivotX) + "|" + std::to_string(p.pivotY);
        // Captures by value because the job outlives this loop and the list. The painter measures
        // y downwards, so a catalogue pivot of 0.25 from the bottom is passed as 0.75 from the
        // top.
        AssetJob job = PictureJob(pic, [who, p](Canvas& c) {
            PaintPart(c.cr(), who, p.style, c.width(), c.height(), p.pivotX, 1.0 - p.pivotY);
        });
        job.type = "atlas sprite";
        job.entry = nullptr;  // listed by its atlas
        jobs.push_back(std::move(job));
    }
    AssetJob atlas;
    atlas.key = key;
    atlas.type = "atlas";
    atlas.family = "character atlases";
    atlas.entry = {{"key", key}, {"type", "atlas"}, {"pixelsPerUnit", kPixelsPerUnit}, {"sprites", sprites}};
    atlas.recipe = "atlas";
    atlas.make = [](const std::filesystem::path&) { return true; };  // its sprites are their own jobs
    jobs.push_back(std::move(atlas));
}

}  // namespace

std::vector<AssetJob> MonkeyJobs() {
    std::vector<AssetJob> jobs;
    auto tobble = PlaceSprites(kTobbleRig, kTobbleSprites);
    AddCleanParts(tobble);
    AddAtlas(jobs, "tobble_parts", "monkeys/tobble", Character::Tobble, tobble);
    auto quenna = PlaceSprites(kQuennaRig, kQuennaSprites);
    AddCleanParts(quenna);
    AddAtlas(jobs, "quenna_parts", "monkeys/quenna", Character::Quenna, quenna);
    auto ferrick = PlaceSprites(kFerrickRig, kFerrickSprites);
    AddCleanParts(ferrick);
    AddAtlas(jobs, "ferrick_parts", "monkeys/ferrick", Character::Ferrick, ferrick);

    // Number-block faces: one unit square; the colour layer is white for the game to tint.
    std::vector<Placed> block, shape;
    for (const auto& f : kBlockFaceSprites) {
        Placed p{
            std::string(f.name), {f.part, f.variant, View::Front, 1}, Pixels(1.0), Pixels(1.0), 0.5, 0.5};
        block.push_back(p);
        // Only the plain faces go to the shape tiles as well. The names repeat in both atlases,
        // but the key and folder differ, so the jobs do not collide.
        if (f.part == Part::BlockFace) shape.push_back(p);
    }
    AddAtlas(jobs, "number_block_face", "faces/number_block", Character::Tobble, block);
    AddAtlas(jobs, "shape_face", "faces/shape", Character::Tobble, shape);
    return jobs;
}

}  // namespace assetgen
