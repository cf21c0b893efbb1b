/*
 * Pairs the string key of a sound effect with the recipe for making it: a kind of sound and a
 * pitch factor. A compile-time array holds the pairs, and one kind can serve many keys, so a new
 * variation needs a row and no new kind. The rows are plain constant data with no lookup here, so
 * code that uses them searches or walks the array itself. Keys are matched as spelled, including
 * their spaces, capitals and odd spellings, and no key appears twice.
 */
#pragma once
// Every named sound effect the game plays, with the kind of sound that fits its name. `pitch` scales the
// kind's base pitch so that families (thunk1..3, pop1..3) differ; loops repeat without a seam.

#include <array>
#include <string_view>

namespace assetgen {

// The kind names the sound to make, not the key's wording: "buttonTap" is a Click, while
// "hint_tap" is a Tap.
enum class Sfx {
    Click, Tap, Thunk, Pop, WhooshUp, WhooshDown, Zip, Sparkle, HeartsRise, Ping, Rise, RiseArp, Chord,
    Fanfare, Bling, Celebration, SteelDrums, Yay, Incorrect, Boing, Puff, Flip, SlideDown, Timpani, Xylo,
    BookOpen, PrizeWheel, Servo, Bassoon, Chatter,
    // The looping kinds stand together at the end, and their rows all use pitch 1.0.
    LoopMarimba, LoopGallop, LoopCowboy, LoopWhirl, LoopPuzzle, LoopPaint, LoopJarWait,
};

// An aggregate without constructors, so that the rows below can be built at compile time.
struct SoundRow {
    // A view and not a copy: it stays valid because the rows point at string literals, which live
    // as long as the program.
    std::string_view key;
    Sfx kind;
    // A factor on frequency, where 1.0 leaves the base alone and 2.0 would be an octave up.
    // Semitone steps are powers of 2^(1/12): 1.19 is about three semitones up, 1.12 two up and
    // 0.89 two down.
    float pitch;
};

// The element type and count are deduced from the rows, so each one must spell out SoundRow. Being
// inline, the table is one shared object however many sources include the header.
inline constexpr std::array kSoundEffects = {
    SoundRow{"generic_click", Sfx::Click, 1.0f},
    SoundRow{"buttonTap", Sfx::Click, 0.8f},
    SoundRow{"small_click_in", Sfx::Click, 1.4f},
    SoundRow{"click_13", Sfx::Click, 1.15f},
    SoundRow{"switch_2", Sfx::Click, 0.65f},
    SoundRow{"hint_tap", Sfx::Tap, 1.0f},
    SoundRow{"thunk1", Sfx::Thunk, 1.0f},
    SoundRow{"thunk2", Sfx::Thunk, 0.86f},
    SoundRow{"thunk3", Sfx::Thunk, 1.16f},
    SoundRow{"hatthump", Sfx::Thunk, 0.7f},
    SoundRow{"correct_pop", Sfx::Pop, 1.0f},
    SoundRow{"low_pop", Sfx::Pop, 0.62f},
    SoundRow{"pop1", Sfx::Pop, 1.1f},
    SoundRow{"pop2", Sfx::Pop, 1.26f},
    SoundRow{"pop3", Sfx::Pop, 1.42f},
    SoundRow{"special_pop_2", Sfx::Pop, 0.9f},
    SoundRow{"dotpop", Sfx::Pop, 1.6f},
    SoundRow{"flower pop", Sfx::Pop, 1.2f},
    SoundRow{"number blocks in", Sfx::Pop, 0.8f},
    SoundRow{"sort jar open", Sfx::Pop, 0.55f},
    SoundRow{"sort eject", Sfx::Pop, 0.95f},
    SoundRow{"sliderubin", Sfx::WhooshUp, 1.0f},
    SoundRow{"sliderubout", Sfx::WhooshDown, 1.0f},
    SoundRow{"whoosh", Sfx::WhooshUp, 0.8f},
    SoundRow{"monkeywhoosh", Sfx::WhooshDown, 0.75f},
    SoundRow{"monkeyzipin", Sfx::Zip, 1.0f},
    SoundRow{"tiny_sparkle", Sfx::Sparkle, 1.0f},
    SoundRow{"positive_sparkle", Sfx::Sparkle, 0.8f},
    SoundRow{"hearts_rise", Sfx::HeartsRise, 1.0f},
    SoundRow{"star ping", Sfx::Ping, 1.0f},
    SoundRow{"special_powerup_55", Sfx::Ping, 1.5f},
    SoundRow{"grow", Sfx::Rise, 1.0f},
    SoundRow{"special_powerup_2", Sfx::RiseArp, 1.0f},
    SoundRow{"special_powerup_3", Sfx::RiseArp, 1.19f},
    SoundRow{"special_powerup_31", Sfx::RiseArp, 0.89f},
    SoundRow{"special_powerup_33", Sfx::RiseArp, 1.12f},
    SoundRow{"flower open", Sfx::RiseArp, 1.33f},
    SoundRow{"Quiz Correct Answer 6", Sfx::Chord, 1.0f},
    SoundRow{"intro puzzle resolve", Sfx::Chord, 1.12f},
    SoundRow{"priase_show", Sfx::Fanfare, 1.0f},
    SoundRow{"special_2", Sfx::Fanfare, 1.19f},
    SoundRow{"Vibrant_Game_Cartoon_Musical_Bling_1", Sfx::Bling, 1.0f},
    SoundRow{"Positive Celebration", Sfx::Celebration, 1.0f},
    SoundRow{"celebrate steel drums", Sfx::SteelDrums, 1.0f},
    SoundRow{"number blocks yay", Sfx::Yay, 1.0f},
    SoundRow{"number blocks yipee", Sfx::Yay, 1.3f},
    SoundRow{"incorrect", Sfx::Incorrect, 1.0f},
    SoundRow{"little_bounce", Sfx::Boing, 1.2f},
    SoundRow{"bounceland", Sfx::Boing, 0.8f},
    SoundRow{"monkeybounce", Sfx::Boing, 1.0f},
    SoundRow{"thought_in", Sfx::Puff, 1.0f},
    SoundRow{"tile_flip", Sfx::Flip, 1.0f},
    SoundRow{"monkeydrop02", Sfx::SlideDown, 1.0f},
    SoundRow{"monkey drop", Sfx::SlideDown, 0.7f},
    SoundRow{"kettle drum low", Sfx::Timpani, 0.7f},
    SoundRow{"kettle drum high", Sfx::Timpani, 1.2f},
    SoundRow{"xylo", Sfx::Xylo, 1.0f},
    SoundRow{"book_open", Sfx::BookOpen, 1.0f},
    SoundRow{"Prize Wheel Spin 2 Reward", Sfx::PrizeWheel, 1.0f},
    SoundRow{"small servo 01", Sfx::Servo, 1.0f},
    SoundRow{"sorting jar basoon eject", Sfx::Bassoon, 1.0f},
    SoundRow{"tobble_Chatter", Sfx::Chatter, 1.0f},
    SoundRow{"quenna_Chatter", Sfx::Chatter, 1.3f},
    SoundRow{"ferrick_Chatter", Sfx::Chatter, 0.8f},
    SoundRow{"none_Chatter", Sfx::Chatter, 1.12f},
    SoundRow{"intro find games loop", Sfx::LoopMarimba, 1.0f},
    SoundRow{"gallop castanets", Sfx::LoopGallop, 1.0f},
    SoundRow{"Cowboy 03", Sfx::LoopCowboy, 1.0f},
    SoundRow{"whirl 02", Sfx::LoopWhirl, 1.0f},
    SoundRow{"intro puzzle loop", Sfx::LoopPuzzle, 1.0f},
    SoundRow{"paintin", Sfx::LoopPaint, 1.0f},
    SoundRow{"sorting jar wait", Sfx::LoopJarWait, 1.0f},
};

}  // namespace assetgen
