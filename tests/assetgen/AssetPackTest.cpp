// The default asset pack as the build leaves it: the game's own catalogue reader accepts it, every key the
// game asks for is there, every voice is audible and short, every picture shows something.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "assetgen/WordBankTable.h"
#include "platform/assets/CatalogueIndex.h"
#include "platform/assets/PictureDecoder.h"
#include "platform/audio/AudioClip.h"

namespace {

namespace fs = std::filesystem;
using platform::AssetType;

// The pack is looked for in the build tree, so these tests check what the build has produced
// there.
const fs::path kPackDir = fs::path(GAME_BINARY_DIR) / "assets";

// Holds one catalogue for the whole suite, loaded once and then only read by the tests. SetUp
// decides for each test whether the pack can be used, so the test bodies may use index without
// checking it.
class AssetPackTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. Without a pack directory it leaves index empty
    // and reports nothing, because SetUp turns that case into a skip.
    static void SetUpTestSuite() {
        if (!fs::exists(kPackDir)) return;
        // Errors are collected here and reported by the first test, so a flawed entry does not by
        // itself stop the other tests.
        index = platform::CatalogueIndex::Load(kPackDir, loadErrors);
    }
    // Empties the shared state so that a repeated run of the suite starts afresh.
    static void TearDownTestSuite() {
        index.reset();
        loadErrors.clear();
    }
    // Separates two cases: no directory means the assets were not built and the test is skipped; a
    // directory without a readable catalogue is a failure. Either way the test body does not run.
    void SetUp() override {
        if (!fs::exists(kPackDir))
            GTEST_SKIP() << "no pack at " << kPackDir << " (built with GAME_BUILD_ASSETS=OFF?)";
        // has_value comes first because valid() can only be asked of a loaded index.
        ASSERT_TRUE(index.has_value() && index->valid())
            << "catalogue.json missing or unreadable in " << kPackDir;
    }

    // Key and type must both match, so a sound does not satisfy a request for a picture of the
    // same name. It relies on SetUp having found an index.
    static bool Has(const std::string& key, AssetType type) { return index->Find(key, type) != nullptr; }

    static std::optional<platform::CatalogueIndex> index;
    static std::vector<std::string> loadErrors;
};

// Static members need these definitions outside the class; they start empty until SetUpTestSuite
// fills them.
std::optional<platform::CatalogueIndex> AssetPackTest::index;
std::vector<std::string> AssetPackTest::loadErrors;

// The voice-key rule's keys for a whole number (n <= 9 has three variants, n >= 10 one).
std::vector<std::string> NumberVoiceKeys(int n) {
    // For example 10 gives v_n10_0 alone, while 7 gives v_n7_0, v_n7_1 and v_n7_2. Zero counts as
    // a single digit and has three variants too.
    if (n >= 10) return {"v_n" + std::to_string(n) + "_0"};
    std::vector<std::string> keys;
    for (int v = 0; v < 3; ++v) keys.push_back("v_n" + std::to_string(n) + "_" + std::to_string(v));
    return keys;
}

// Goes from the catalogue to the disk: each listed key must be found again under its type, and the
// files it names must exist. The tests after it go the other way, from the keys the game needs to
// the catalogue.
TEST_F(AssetPackTest, CatalogueLoadsWithoutErrorsAndEveryFileIsThere) {
    // Adds one failure per message, so a single run shows them all.
    for (const auto& e : loadErrors) ADD_FAILURE() << "catalogue: " << e;
    // A lower bound, so that a nearly empty catalogue cannot pass just because the loops below
    // have little to check.
    EXPECT_GT(index->entryCount(), 1000);
    // Casting each number from 0 to the count visits the asset types without naming them, which
    // needs their values to be consecutive from 0.
    for (int t = 0; t < platform::kAssetTypeCount; ++t) {
        const auto type = static_cast<AssetType>(t);
        for (const auto& key : index->Keys(type)) {
            // Fatal, since the entry is read right after it.
            const auto* entry = index->Find(key, type);
            ASSERT_NE(entry, nullptr) << key;
            // Sounds and fonts have one file in the entry itself. The picture types below keep a
            // file with each sprite instead.
            if (type == AssetType::Sound || type == AssetType::Font) {
                EXPECT_TRUE(fs::is_regular_file(entry->file)) << key << " -> " << entry->file;
            }
            if (type == AssetType::Picture || type == AssetType::Atlas || type == AssetType::SpriteList) {
                // Without this an entry with no sprites would pass, as the loop after it would
                // have nothing to check.
                EXPECT_FALSE(entry->sprites.empty()) << key;
                for (const auto& s : entry->sprites)
                    EXPECT_TRUE(fs::is_regular_file(s.file)) << key << "/" << s.name << " -> " << s.file;
            }
        }
    }
}

TEST_F(AssetPackTest, EveryKeyTheGameNamesIsInThePack) {
    // A key together with the type it is asked for. Keys are compared exactly, so odd spellings
    // such as "priase_show", the spaces in "monkey drop" and the full stop at the end of
    // "v_inst_put_letters_buckets." are part of them. Correcting one here alone would make the
    // lookup fail.
    struct Named {
        const char* key;
        AssetType type;
    };
    // clang-format off
    const Named named[] = {
        // effects
        {"generic_click", AssetType::Sound}, {"thunk1", AssetType::Sound}, {"thunk2", AssetType::Sound},
        {"thunk3", AssetType::Sound}, {"sliderubin", AssetType::Sound}, {"sliderubout", AssetType::Sound},
        {"tiny_sparkle", AssetType::Sound}, {"incorrect", AssetType::Sound}, {"correct_pop", AssetType::Sound},
        {"low_pop", AssetType::Sound}, {"tobble_Chatter", AssetType::Sound}, {"quenna_Chatter", AssetType::Sound},
        {"ferrick_Chatter", AssetType::Sound}, {"none_Chatter", AssetType::Sound}, {"pop1", AssetType::Sound},
        {"pop2", AssetType::Sound}, {"pop3", AssetType::Sound}, {"little_bounce", AssetType::Sound},
        {"hint_tap", AssetType::Sound}, {"priase_show", AssetType::Sound}, {"thought_in", AssetType::Sound},
        {"intro find games loop", AssetType::Sound}, {"special_powerup_2", AssetType::Sound},
        {"special_powerup_3", AssetType::Sound}, {"special_powerup_55", AssetType::Sound},
        {"star ping", AssetType::Sound}, {"grow", AssetType::Sound}, {"tile_flip", AssetType::Sound},
        {"monkeydrop02", AssetType::Sound}, {"Quiz Correct Answer 6", AssetType::Sound},
        {"monkeywhoosh", AssetType::Sound}, {"monkey drop", AssetType::Sound}, {"kettle drum low", AssetType::Sound},
        {"kettle drum high", AssetType::Sound}, {"special_pop_2", AssetType::Sound}, {"xylo", AssetType::Sound},
        {"monkeyzipin", AssetType::Sound}, {"book_open", AssetType::Sound}, {"celebrate steel drums", AssetType::Sound},
        {"Vibrant_Game_Cartoon_Musical_Bling_1", AssetType::Sound}, {"dotpop", AssetType::Sound},
        {"Positive Celebration", AssetType::Sound}, {"buttonTap", AssetType::Sound},
        {"positive_sparkle", AssetType::Sound}, {"bounceland", AssetType::Sound}, {"flower open", AssetType::Sound},
        {"hatthump", AssetType::Sound}, {"whoosh", AssetType::Sound}, {"Prize Wheel Spin 2 Reward", AssetType::Sound},
        {"small servo 01", AssetType::Sound}, {"switch_2", AssetType::Sound}, {"flower pop", AssetType::Sound},
        {"gallop castanets", AssetType::Sound}, {"Cowboy 03", AssetType::Sound}, {"monkeybounce", AssetType::Sound},
        {"whirl 02", AssetType::Sound}, {"hearts_rise", AssetType::Sound}, {"small_click_in", AssetType::Sound},
        {"intro puzzle loop", AssetType::Sound}, {"intro puzzle resolve", AssetType::Sound},
        {"number blocks in", AssetType::Sound}, {"click_13", AssetType::Sound}, {"special_2", AssetType::Sound},
        {"number blocks yay", AssetType::Sound}, {"number blocks yipee", AssetType::Sound},
        {"paintin", AssetType::Sound}, {"sorting jar wait", AssetType::Sound},
        {"sorting jar basoon eject", AssetType::Sound}, {"sort jar open", AssetType::Sound},
        {"sort eject", AssetType::Sound}, {"special_powerup_31", AssetType::Sound},
        {"special_powerup_33", AssetType::Sound},
        // music
        {"game_intro", AssetType::Sound}, {"tobble_theme", AssetType::Sound}, {"quenna_theme", AssetType::Sound},
        {"ferrick_theme", AssetType::Sound},
        // named voices
        {"v_inst_where_do_you_want_start", AssetType::Sound}, {"v_whatnext_1", AssetType::Sound},
        {"v_button_return_to_game_2", AssetType::Sound}, {"v_praise_welldone", AssetType::Sound},
        {"v_praise_figured_it_out", AssetType::Sound}, {"v_praise_super", AssetType::Sound},
        {"v_praise_nice", AssetType::Sound}, {"v_inst_findmore", AssetType::Sound},
        {"v_heres_a_hint_2", AssetType::Sound}, {"v_intro_tobble", AssetType::Sound},
        {"v_intro_tobble_short", AssetType::Sound}, {"v_intro_quenna", AssetType::Sound},
        {"v_intro_quenna_short", AssetType::Sound}, {"v_intro_ferrick", AssetType::Sound},
        {"v_intro_ferrick_short", AssetType::Sound}, {"v_title_1", AssetType::Sound},
        {"v_inst_pick_a_sticker_2", AssetType::Sound}, {"v_stickers_drag_to_place", AssetType::Sound},
        {"v_stickers_drag_to_place_2", AssetType::Sound}, {"v_stickers_noroomleft", AssetType::Sound},
        {"v_stickers_noroomleft_2", AssetType::Sound}, {"v_stickerbook_tap_to_open", AssetType::Sound},
        {"v_open_stickerbook_2", AssetType::Sound}, {"v_inst_find_the_number_1", AssetType::Sound},
        {"v_inst_find_the_letter_1", AssetType::Sound}, {"v_inst_find_the_word_2", AssetType::Sound},
        {"v_inst_find_all_the_1", AssetType::Sound}, {"v_shapes", AssetType::Sound},
        {"v_inst_find_pictures_that_match_1", AssetType::Sound}, {"v_praise_you_found_it_2", AssetType::Sound},
        {"v_inst_pop_the_bubble_with_sets_of", AssetType::Sound}, {"v_inst_pop_balloons_with_letter_2", AssetType::Sound},
        {"v_inst_pop_balloons_with_word_1", AssetType::Sound}, {"v_inst_pop_balloons_with_the_1", AssetType::Sound},
        {"v_inst_pop_balloons_with_the", AssetType::Sound}, {"v_inst_pop_balloons_match_1", AssetType::Sound},
        {"v_inst_pop_balloons_with_number_2", AssetType::Sound}, {"v_praise_nice_popping_1", AssetType::Sound},
        {"v_inst_help_beaver", AssetType::Sound}, {"v_inst_make_path_letter_2", AssetType::Sound},
        {"v_inst_make_path_number", AssetType::Sound}, {"v_inst_make_path_the_2", AssetType::Sound},
        {"v_praise_youre_halfway_there", AssetType::Sound}, {"v_find_the_matching_numbers", AssetType::Sound},
        {"v_find_the_matching_letters", AssetType::Sound}, {"v_find_the_matching_shapes", AssetType::Sound},
        {"v_find_the_matching_pictures", AssetType::Sound}, {"v_praise_great_spelling", AssetType::Sound},
        {"v_inst_touch_word_that_spells", AssetType::Sound}, {"v_inst_touch_word_that_spells_2", AssetType::Sound},
        {"v_praise_thats_a_match", AssetType::Sound}, {"v_praise_thats_a_match_2", AssetType::Sound},
        {"v_inst_biglittle_letters", AssetType::Sound}, {"v_praise_you_matched_them_all", AssetType::Sound},
        {"v_inst_place_number_blocks_to", AssetType::Sound}, {"v_praise_thatsthepattern", AssetType::Sound},
        {"v_inst_count_the", AssetType::Sound}, {"v_praise_good_counting", AssetType::Sound},
        {"v_plus", AssetType::Sound}, {"v_minus", AssetType::Sound}, {"v_equals", AssetType::Sound},
        {"v_praise_perfect_tracing_1", AssetType::Sound}, {"v_praise_great_connecting", AssetType::Sound},
        {"v_inst_put_numbers_buckets_2", AssetType::Sound}, {"v_inst_put_letters_buckets.", AssetType::Sound},
        {"v_inst_put_shapes_buckets", AssetType::Sound}, {"v_praise_good_sorting", AssetType::Sound},
        {"v_praise_sorted_it_out", AssetType::Sound}, {"v_praise_that_adds_up_1", AssetType::Sound},
        {"v_praise_great_adding_2", AssetType::Sound},
        // pictures with fixed keys
        {"icon_lemon", AssetType::Picture}, {"color_swatch", AssetType::Picture}, {"img_ring", AssetType::Picture},
        // fonts
        {"Andika", AssetType::Font}, {"Andika-Bold", AssetType::Font},
    };
    // clang-format on
    for (const auto& n : named) EXPECT_TRUE(Has(n.key, n.type)) << n.key;

    // Sticker ids are picture keys as they stand, with no prefix. A missing one is reported by
    // name and the loop goes on, so one run lists all that are lacking.
    const char* stickers[] = {
        "sa",    "sby1",  "sby2",  "sby3",  "sby4",  "sb",    "sbs1",  "sbs2",  "sbs3",  "sbs4", "sbs5",
        "sbs6",  "sbs7",  "sc",    "sch",   "scl1",  "scl2",  "scl3",  "scl4",  "scl5",  "scl6", "scl7",
        "scl8",  "scl9",  "scl10", "scl11", "scl12", "scrn",  "scrwn", "sd1",   "sd2",   "sd3",  "sd4",
        "sd5",   "sd6",   "sd7",   "sd8",   "sd9",   "sdln",  "sfy1",  "sfy2",  "sfy3",  "sfy4", "sfy5",
        "sfy6",  "sfy7",  "sfy8",  "sfy9",  "sfy10", "sfy11", "sfy12", "sfy13", "sfy14", "sfsh", "sic",
        "sfrk1", "sfrk2", "sfrk3", "sjf",   "slmn",  "sllm",  "sxq1",  "sxq2",  "sm1",   "sm2",  "sm3",
        "sm4",   "sm5",   "sm6",   "sm7",   "sm8",   "sm9",   "spnt",  "spap",  "src",   "ssp1", "ssp2",
        "ssp3",  "ssp4",  "ssp5",  "ssp6",  "ssp7",  "sstrw", "swm",   "swh",   "sqn1",  "sqn2", "sqn3",
    };
    for (const char* id : stickers) EXPECT_TRUE(Has(id, AssetType::Picture)) << "sticker " << id;

    for (int n = 1; n <= 15;
         ++n) {  // matching-picture groups: 1..9 and 11..13 count 0..2, 14 and 15 count 1..3
        // There is no group 10, so the loop checks 14 groups of three, 42 keys.
        if (n == 10) continue;
        // Group 1 asks for set1_0 to set1_2, while group 14 asks for set14_1 to set14_3.
        const int first = n >= 14 ? 1 : 0;
        for (int m = first; m < first + 3; ++m) {
            const std::string key = "set" + std::to_string(n) + "_" + std::to_string(m);
            EXPECT_TRUE(Has(key, AssetType::Picture)) << key;
        }
    }
}

// Builds keys by the naming rules instead of listing them, and so covers numbers, letters, shapes,
// colours and the word bank. A change to a rule has to be made here as well as in the pack.
TEST_F(AssetPackTest, EveryKeyTheVoiceRuleMakesIsInThePack) {
    // Ten numbers with three variants and 91 with one make 121 keys.
    for (int n = 0; n <= 100; ++n)
        for (const auto& key : NumberVoiceKeys(n)) EXPECT_TRUE(Has(key, AssetType::Sound)) << key;
    // Relies on the lower-case letters having consecutive character codes, as they do in ASCII.
    for (char c = 'a'; c <= 'z'; ++c) {
        const std::string letter(1, c);
        // Each letter needs three voices, for example v_a, v_a1 and v_a2.
        for (const auto& key : {"v_" + letter, "v_" + letter + "1", "v_" + letter + "2"})
            EXPECT_TRUE(Has(key, AssetType::Sound)) << key;
    }
    // Shapes need a singular and a plural voice, and the plural key just adds an s: v_oval and
    // v_ovals.
    for (const char* shape :
         {"square", "triangle", "circle", "rectangle", "oval", "diamond", "pentagon", "hexagon", "octagon"}) {
        EXPECT_TRUE(Has(std::string("v_") + shape, AssetType::Sound)) << shape;
        EXPECT_TRUE(Has(std::string("v_") + shape + "s", AssetType::Sound)) << shape << "s";
    }
    for (const char* colour : {"red", "yellow", "blue", "orange", "pink", "purple", "green"})
        EXPECT_TRUE(Has(std::string("v_") + colour, AssetType::Sound)) << colour;
    // Counted during the loop and compared with a fixed number afterwards, so a word that gains or
    // loses its picture flag is noticed.
    int pictureWords = 0;
    for (const auto& w : assetgen::kWordBank) {
        // Makes a std::string of the table's word so that prefixes and endings can be joined to
        // it.
        const std::string word(w.word);
        EXPECT_TRUE(Has("v_" + word, AssetType::Sound)) << "voice of " << word;
        // A word with a picture needs two more assets: the picture and a voice for counting
        // several of them. The key of that voice is the word plus a plain s, even where the proper
        // plural would be different.
        if (w.hasPicture) {
            ++pictureWords;
            EXPECT_TRUE(Has("img_" + word, AssetType::Picture)) << "picture of " << word;
            EXPECT_TRUE(Has("v_" + word + "s", AssetType::Sound)) << "counting voice of " << word;
        }
    }
    // Exact sizes, so adding or removing a word in the bank means changing these numbers too.
    EXPECT_EQ(assetgen::kWordBank.size(), 435u);
    EXPECT_EQ(pictureWords, 126);
}

// Samples sprite names in five atlases, then checks the three character atlases in full for
// repeated names and for pivots out of range.
TEST_F(AssetPackTest, EveryCharacterAtlasHoldsTheSpritesItsAnimationsUse) {
    // The atlas key and a sprite name inside it. Leading and double spaces in names such as " body
    // side0000" and "tobble shorts  3-40000" are significant.
    struct Sprite {
        const char* atlas;
        const char* name;
    };
    // A sample from each library's standing pose and from the oddly spelt names.
    const Sprite samples[] = {
        {"tobble_parts", "headfgront copy0000"},
        {"tobble_parts", "tobble face smile closed0000"},
        {"tobble_parts", "tobble shorts  3-40000"},
        {"tobble_parts", " body side0000"},
        {"tobble_parts", "tobbles psin arm 040000"},
        {"tobble_parts", "tobble run jump010000"},
        {"tobble_parts", "hat ol 10000"},
        {"tobble_parts", "pant fill leg l 30000"},
        {"quenna_parts", "z_head0000"},
        {"quenna_parts", "z head 3-4  no pony0000"},
        {"quenna_parts", "quenna face mouth smile teeth 3-4  0000"},
        {"quenna_parts", "Symbol 10000"},
        {"ferrick_parts", "j head0000"},
        {"ferrick_parts", "j face 3-4  smile 0000"},
        {"ferrick_parts", "j run foor 010000"},
        {"ferrick_parts", "Tween 80000"},
        {"number_block_face", "block color0000"},
        {"shape_face", "blockface look side0000"},
    };
    for (const auto& s : samples) {
        // Asks for an atlas, so a single picture stored under the same key would not do.
        const auto* atlas = index->Find(s.atlas, AssetType::Atlas);
        ASSERT_NE(atlas, nullptr) << s.atlas;
        // A linear search with an exact comparison; trimming or tidying a name on either side
        // would break the match.
        const bool found =
            std::any_of(atlas->sprites.begin(), atlas->sprites.end(),
                        [&](const platform::CatalogueSprite& sp) { return sp.name == s.name; });
        EXPECT_TRUE(found) << s.atlas << " lacks \"" << s.name << "\"";
    }
    // The block and shape face atlases are sampled above but take no part in these checks.
    for (const char* atlas : {"tobble_parts", "quenna_parts", "ferrick_parts"}) {
        const auto* entry = index->Find(atlas, AssetType::Atlas);
        ASSERT_NE(entry, nullptr) << atlas;
        std::set<std::string> names;
        for (const auto& sp : entry->sprites) {
            // insert reports false for a name already seen. A lookup by name could not tell two
            // such sprites apart.
            EXPECT_TRUE(names.insert(sp.name).second) << atlas << " lists " << sp.name << " twice";
            // Pivots are fractions of the sprite's size, with both ends of 0 to 1 allowed.
            EXPECT_GE(sp.pivot.x, 0.0f);
            EXPECT_LE(sp.pivot.x, 1.0f);
            EXPECT_GE(sp.pivot.y, 0.0f);
            EXPECT_LE(sp.pivot.y, 1.0f);
        }
    }
}

// Decodes each sound whose key starts with v_ and measures it, so a file that exists but holds
// silence or far too much speech is found.
TEST_F(AssetPackTest, EveryVoiceIsAudibleAndShorterThanSixSeconds) {
    int voices = 0;
    for (const auto& key : index->Keys(AssetType::Sound)) {
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // prefix test. A key with v_ further in does not count as a voice.
        if (key.rfind("v_", 0) != 0) continue;
        ++voices;
        std::string error;
        const auto clip =
            platform::AudioClip::LoadFile(index->Find(key, AssetType::Sound)->file, key, &error);
        // Fatal, so the test ends at the first voice that cannot be decoded and later ones are not
        // measured.
        ASSERT_NE(clip, nullptr) << key << ": " << error;
        EXPECT_LT(clip->length(), 6.0f) << key;
        EXPECT_GT(clip->length(), 0.1f) << key;
        // Summed in double, since adding many small squares in float would lose precision. Only
        // channel 0 is read.
        double energy = 0;
        for (std::int64_t f = 0; f < clip->frames(); ++f) {
            const float s = clip->Sample(f, 0);
            energy += static_cast<double>(s) * s;
        }
        // The root of the mean square measures loudness over the whole clip. The divisor is at
        // least 1, so a clip without frames gives 0 and fails as silent instead of dividing by
        // zero. A steady sine with peak 0.1 gives about 0.07 and passes; one with peak 0.04 gives
        // about 0.028 and does not.
        const double rms = std::sqrt(energy / static_cast<double>(std::max<std::int64_t>(1, clip->frames())));
        EXPECT_GT(rms, 0.03) << key << " is (nearly) silent";
    }
    // Guards against a pack with few or no voices, for which the loop would pass without measuring
    // much.
    EXPECT_GT(voices, 800);
}

// Covers the sounds the voice test leaves out. The music tracks go through the level check along
// with the effects and are then loaded again for their length.
TEST_F(AssetPackTest, EffectsAreAudibleAndMusicLoopsAreTenToTwentySeconds) {
    for (const auto& key : index->Keys(AssetType::Sound)) {
        if (key.rfind("v_", 0) == 0) continue;
        std::string error;
        const auto clip =
            platform::AudioClip::LoadFile(index->Find(key, AssetType::Sound)->file, key, &error);
        ASSERT_NE(clip, nullptr) << key << ": " << error;
        // The largest absolute sample over all channels. Unlike an average it does not depend on
        // length, so a short click followed by a long quiet tail still counts as audible.
        float peak = 0;
        for (std::int64_t f = 0; f < clip->frames(); ++f)
            for (int c = 0; c < clip->channels(); ++c) peak = std::max(peak, std::fabs(clip->Sample(f, c)));
        EXPECT_GT(peak, 0.2f) << key << " is (nearly) silent";
        // The upper limit is exclusive: a single sample at full scale, 1.0 or -1.0, already fails.
        EXPECT_LT(peak, 1.0f) << key << " clips";
    }
    // These tracks have no common prefix to find them by, so they are listed; a new track must be
    // added here to have its length checked.
    for (const char* track : {"game_intro", "tobble_theme", "quenna_theme", "ferrick_theme"}) {
        const auto* entry = index->Find(track, AssetType::Sound);
        ASSERT_NE(entry, nullptr) << track;
        const auto clip = platform::AudioClip::LoadFile(entry->file, track);
        ASSERT_NE(clip, nullptr) << track;
        EXPECT_GE(clip->length(), 10.0f) << track;
        // Leaves half a second above the twenty named in the test.
        EXPECT_LE(clip->length(), 20.5f) << track;
    }
}

// Decodes the image of each sprite of the three picture types and looks for a pixel that is not
// fully transparent.
TEST_F(AssetPackTest, EveryPictureShowsSomething) {
    int pictures = 0;
    for (auto type : {AssetType::Picture, AssetType::Atlas, AssetType::SpriteList}) {
        for (const auto& key : index->Keys(type)) {
            // The result of Find is used directly because the key has just come from Keys for the
            // same type.
            for (const auto& sprite : index->Find(key, type)->sprites) {
                ++pictures;
                platform::detail::DecodedPicture picture;
                std::string error;
                ASSERT_TRUE(platform::detail::DecodePng(sprite.file, picture, error)) << key << ": " << error;
                EXPECT_GT(picture.width, 0) << key;
                bool ink = false;
                // Pixels are four bytes with alpha last, so the loop starts at byte 3 and moves on
                // by 4. It stops at the first alpha above 0, and one faint pixel is enough. With
                // no pixel data it never runs, and the picture fails.
                for (std::size_t i = 3; i < picture.rgba.size() && !ink; i += 4) ink = picture.rgba[i] > 0;
                EXPECT_TRUE(ink) << key << "/" << sprite.name << " is fully transparent";
            }
        }
    }
    // Counts sprites rather than keys, so an atlas adds as many as it holds.
    EXPECT_GT(pictures, 600);
}

// Looks at the first four bytes alone, which tell the kind of font file without loading it.
TEST_F(AssetPackTest, FontsAreTrueTypeFiles) {
    for (const char* key : {"Andika", "Andika-Bold"}) {
        const auto* font = index->Find(key, AssetType::Font);
        ASSERT_NE(font, nullptr) << key;
        // Binary mode keeps the bytes as they are on platforms that translate line ends in text
        // mode.
        std::ifstream in(font->file, std::ios::binary);
        // Starts as zeros, so a file that cannot be opened or is empty leaves the second byte at 0
        // and fails the comparison.
        unsigned char magic[4] = {};
        in.read(reinterpret_cast<char*>(magic), 4);
        // TrueType outlines are marked by the bytes 0, 1, 0, 0. An OpenType font with CFF outlines
        // starts with the letters OTTO and would be rejected.
        EXPECT_TRUE(magic[0] == 0 && magic[1] == 1 && magic[2] == 0 && magic[3] == 0) << key;
    }
}

}  // namespace
