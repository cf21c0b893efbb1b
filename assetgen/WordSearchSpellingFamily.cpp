// What the word search, the spelling and the correct-spelling games add to the default pack beyond the
// shared tables: the spoken heads of their questions.
#include "assetgen/GameFamily.h"

namespace assetgen {

namespace {
const GameFamilyRegistration kWordSearchSpellingFamily{GameFamily{
    "word search and spelling games",
    {
        {"v_inst_find_these_words", "Find these words."},
        {"v_inst_spell_the_word", "Spell the word."},
    },
    {},
    nullptr,
}};
}  // namespace

}  // namespace assetgen
