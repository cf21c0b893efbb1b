// What the word-to-picture matching, the big and little letters and the picture categories add to the
// default pack: their spoken instructions and praise, the category cards' pictures (every word picture
// again under "card_" + word, the name the cards speak from) and one instruction picture per category.
#include <string>

#include "assetgen/Canvas.h"
#include "assetgen/GameFamily.h"
#include "assetgen/KeyNames.h"
#include "assetgen/PictureJob.h"
#include "assetgen/PictureTable.h"
#include "assetgen/SourceHashes.h"

namespace assetgen {

namespace {

struct CategoryArt {
    std::string_view name;  // the category's name in the game's template
    char32_t emoji;         // what its instruction card shows
};

// clang-format off
constexpr CategoryArt kCategoryArt[] = {
    {"animals", 0x1F43E},  // paw prints
    {"food",    0x1F37D},  // plate with knife and fork
    {"clothes", 0x1F45A},  // blouse
    {"ride",    0x1F6A6},  // traffic light
    {"body",    0x1F9CD},  // standing person
    {"toys",    0x1F9F8},  // teddy bear
};
// clang-format on

constexpr int kSize = 256;
const nlohmann::json kPictureFields = {{"pivot", {0.5, 0.5}}, {"pixelsPerUnit", 200}};

// The word pictures' own files, listed again under the card names; nothing is drawn twice.
std::vector<AssetJob> CardPictureJobs() {
    std::vector<AssetJob> jobs;
    for (const auto& row : kWordPictures) {
        const std::string word(row.name);
        const std::string file = "pictures/" + FileStem("img_" + word) + ".png";
        AssetJob job;
        job.key = "card_" + word;
        job.type = "picture";
        job.family = "category cards";
        job.recipe = "card|" + file;
        job.entry = SingleFileEntry(job.key, "picture", file);
        for (const auto& [field, value] : kPictureFields.items()) job.entry[field] = value;
        job.make = [](const std::filesystem::path&) { return true; };  // the word picture's job writes it
        jobs.push_back(std::move(job));
    }
    return jobs;
}

std::vector<AssetJob> CategoryHintJobs() {
    std::vector<AssetJob> jobs;
    for (const auto& art : kCategoryArt) {
        const std::string key = "category_" + std::string(art.name);
        const std::string recipe = std::string("category hint|") + source_hash::kWordMatchingFamily_cpp +
                                   "|" + source_hash::kCanvas_cpp + "|" +
                                   std::to_string(static_cast<unsigned>(art.emoji));
        jobs.push_back(PictureJob({key, "category cards", "pictures/" + FileStem(key) + ".png", kSize, kSize,
                                   recipe, kPictureFields},
                                  [emoji = art.emoji](Canvas& c) {
                                      DrawEmoji(c.cr(), emoji, kSize / 2.0, kSize / 2.0, kSize - 24);
                                  }));
    }
    return jobs;
}

const GameFamilyRegistration kWordMatchingFamily{GameFamily{
    "word matching games",
    {
        {"v_inst_match_the_word_to_the_picture", "Match the word to the picture."},
        {"v_inst_category_animals", "Find the animal."},
        {"v_praise_category_animals", "Yes! That is an animal!"},
        {"v_inst_category_food", "Find some food."},
        {"v_praise_category_food", "Yum! That is food!"},
        {"v_inst_category_clothes", "Find something to wear."},
        {"v_praise_category_clothes", "Yes! You can wear that!"},
        {"v_inst_category_ride", "Find something you can ride."},
        {"v_praise_category_ride", "Yes! You can ride that!"},
        {"v_inst_category_body", "Find a part of your body."},
        {"v_praise_category_body", "Yes! That is part of your body!"},
        {"v_inst_category_toys", "Find a toy."},
        {"v_praise_category_toys", "Yes! That is a toy!"},
    },
    {},
    [] {
        std::vector<AssetJob> jobs = CardPictureJobs();
        for (AssetJob& job : CategoryHintJobs()) jobs.push_back(std::move(job));
        return jobs;
    },
}};

}  // namespace

}  // namespace assetgen
