/*
 * Holds the fixed data from which AllVoiceRows in VoiceJobs.cpp builds the list of spoken prompts.
 * Named prompts go into that list as they stand and ahead of the rest, while the letter, shape,
 * colour and number constants are turned into keys and texts by the rule coded there. VoiceJobs
 * then keeps the first row for each key, so a named prompt overrides a generated one with the same
 * key. Each row that is kept becomes a job whose recipe contains its text, so a changed text
 * changes the recipe of the prompts that speak it.
 */
#pragma once
// What a child hears for each named voice prompt. Names are spelt the way flite says them best
// ("Kwenna" is how Quenna is pronounced).

#include <array>
#include <string_view>

namespace assetgen {

// There is no pitch here, so a row built from a line keeps VoiceRow's default of 1.0. Both views
// point at string literals, and AllVoiceRows copies them into strings.
struct VoiceLine {
    // Serves as the job's key and, through FileStem, as the name of its .wav file. A repeated key
    // is dropped without a message: VoiceJobs keeps the earlier line.
    std::string_view key;
    // Passed to flite as written, punctuation included. Speech longer than 5.8 s is tried again at
    // a faster pace, from a stretch of 1.2 down to about 0.7, and is cut off if it is still too
    // long, so keep texts short.
    std::string_view text;
};

// The array's length is deduced from the list, so a new line needs no count changed, but each
// entry must be spelt out as a VoiceLine for that to work. Texts without a closing full stop are
// openings that another clip completes, such as "Count the" before a plural.
inline constexpr std::array kPromptVoices = {
    // topic screen, home screen and the back button
    VoiceLine{"v_inst_where_do_you_want_start", "Where do you want to start?"},
    VoiceLine{"v_whatnext_1", "What do you want to play next?"},
    VoiceLine{"v_title_1", "Who is playing today?"},
    VoiceLine{"v_button_return_to_game_2", "Tap the arrow to go back to the game."},
    // characters
    VoiceLine{"v_intro_tobble", "Hi! I'm Tobble. Let's play with letters!"},
    VoiceLine{"v_intro_tobble_short", "Letters with Tobble!"},
    VoiceLine{"v_intro_quenna", "Hi! I'm Kwenna. Let's play with numbers!"},
    VoiceLine{"v_intro_quenna_short", "Numbers with Kwenna!"},
    VoiceLine{"v_intro_ferrick", "Hi! I'm Ferrick. Let's play with shapes!"},
    VoiceLine{"v_intro_ferrick_short", "Shapes with Ferrick!"},
    // praise
    VoiceLine{"v_praise_welldone", "Well done!"},
    VoiceLine{"v_praise_figured_it_out", "You figured it out!"},
    VoiceLine{"v_praise_super", "Super!"},
    VoiceLine{"v_praise_nice", "Nice!"},
    VoiceLine{"v_praise_you_found_it_2", "You found it!"},
    VoiceLine{"v_praise_nice_popping_1", "Nice popping!"},
    VoiceLine{"v_praise_youre_halfway_there", "You're halfway there!"},
    VoiceLine{"v_praise_great_spelling", "Great spelling!"},
    VoiceLine{"v_praise_thats_a_match", "That's a match!"},
    VoiceLine{"v_praise_thats_a_match_2", "Yes! That's a match!"},
    VoiceLine{"v_praise_you_matched_them_all", "You matched them all!"},
    VoiceLine{"v_praise_thatsthepattern", "That's the pattern!"},
    VoiceLine{"v_praise_good_counting", "Good counting!"},
    VoiceLine{"v_praise_that_adds_up_1", "That adds up!"},
    VoiceLine{"v_praise_great_adding_2", "Great adding!"},
    VoiceLine{"v_praise_perfect_tracing_1", "Perfect tracing!"},
    VoiceLine{"v_praise_great_connecting", "Great connecting!"},
    VoiceLine{"v_praise_good_sorting", "Good sorting!"},
    VoiceLine{"v_praise_sorted_it_out", "You sorted it out!"},
    // hints
    VoiceLine{"v_heres_a_hint_2", "Here's a hint."},
    VoiceLine{"v_inst_findmore", "Find some more!"},
    // stickers
    VoiceLine{"v_inst_pick_a_sticker_2", "Pick a sticker!"},
    VoiceLine{"v_stickers_drag_to_place", "Drag your sticker onto the page."},
    VoiceLine{"v_stickers_drag_to_place_2", "Put your sticker anywhere you like."},
    VoiceLine{"v_stickers_noroomleft", "This page is full. Try another page!"},
    VoiceLine{"v_stickers_noroomleft_2", "There's no room left on this page."},
    VoiceLine{"v_stickerbook_tap_to_open", "Tap the sticker book to open it."},
    VoiceLine{"v_open_stickerbook_2", "Open your sticker book!"},
    // find games (a target clip follows most of these)
    VoiceLine{"v_inst_find_the_number_1", "Find the number"},
    VoiceLine{"v_inst_find_the_letter_1", "Find the letter"},
    VoiceLine{"v_inst_find_the_word_2", "Find the word"},
    VoiceLine{"v_inst_find_all_the_1", "Find all the"},
    VoiceLine{"v_shapes", "shapes"},
    VoiceLine{"v_inst_find_pictures_that_match_1", "Find the pictures that match."},
    VoiceLine{"v_inst_pop_the_bubble_with_sets_of", "Pop the bubble with sets of"},
    VoiceLine{"v_inst_pop_balloons_with_letter_2", "Pop the balloons with the letter"},
    VoiceLine{"v_inst_pop_balloons_with_word_1", "Pop the balloons with the word"},
    VoiceLine{"v_inst_pop_balloons_with_the_1", "Pop the balloons with the"},
    VoiceLine{"v_inst_pop_balloons_with_the", "Pop the balloons with the"},
    VoiceLine{"v_inst_pop_balloons_match_1", "Pop the balloons that match."},
    VoiceLine{"v_inst_pop_balloons_with_number_2", "Pop the balloons with the number"},
    // maze and memory
    VoiceLine{"v_inst_help_beaver", "Help the beaver find the way!"},
    VoiceLine{"v_inst_make_path_letter_2", "Make a path with the letter"},
    VoiceLine{"v_inst_make_path_number", "Make a path with the number"},
    VoiceLine{"v_inst_make_path_the_2", "Make a path with the"},
    VoiceLine{"v_find_the_matching_numbers", "Find the matching numbers."},
    VoiceLine{"v_find_the_matching_letters", "Find the matching letters."},
    VoiceLine{"v_find_the_matching_shapes", "Find the matching shapes."},
    VoiceLine{"v_find_the_matching_pictures", "Find the matching pictures."},
    // word and letter games
    VoiceLine{"v_inst_touch_word_that_spells", "Touch the word that spells"},
    VoiceLine{"v_inst_touch_word_that_spells_2", "Which word spells"},
    VoiceLine{"v_inst_biglittle_letters", "Match the big letters to the little letters."},
    // number games
    VoiceLine{"v_inst_place_number_blocks_to", "Put the number blocks together to make"},
    VoiceLine{"v_inst_count_the", "Count the"},
    VoiceLine{"v_plus", "plus"},
    VoiceLine{"v_minus", "minus"},
    VoiceLine{"v_equals", "equals"},
    // sorting
    VoiceLine{"v_inst_put_numbers_buckets_2", "Put the numbers in the right buckets."},
    VoiceLine{"v_inst_put_letters_buckets.", "Put the letters in the right buckets."},
    VoiceLine{"v_inst_put_shapes_buckets", "Put the shapes in the right buckets."},
};

// How a letter is said on its own (flite reads a lone "a" as the article).
inline constexpr std::array<std::string_view, 26> kLetterNames = {
    "ay", "bee", "see", "dee", "ee", "eff", "jee", "aitch", "eye", "jay",        "kay", "el",  "em",
    "en", "oh",  "pee", "cue", "ar", "ess", "tee", "you",   "vee", "double you", "ex",  "why", "zee",
};

// Shape names as the voice keys spell them; plurals are spoken too ("Find all the" + "triangles").
inline constexpr std::array<std::string_view, 9> kShapeNames = {
    "square", "triangle", "circle", "rectangle", "oval", "diamond", "pentagon", "hexagon", "octagon",
};

// Each name gives one row, "v_red" with the text "red.", and no plural as the shapes have. The 7
// must match the list: a longer list does not compile, but a shorter one does, and its empty last
// name would become the key "v_" with the text ".".
inline constexpr std::array<std::string_view, 7> kColourNames = {
    "red", "yellow", "blue", "orange", "pink", "purple", "green",
};

// Whole numbers with a recording: n <= 9 has the three variants _0, _1, _2, n >= 10 has _0.
inline constexpr int kLowestSpokenNumber = -10;
// Inclusive, as is the lowest number. From -10 to 9 there are 20 numbers with three rows each, and
// from 10 to 100 there are 91 with one, 151 rows in all. The switch at 9 is written into
// AllVoiceRows, so moving these limits does not move it.
inline constexpr int kHighestSpokenNumber = 100;

}  // namespace assetgen
