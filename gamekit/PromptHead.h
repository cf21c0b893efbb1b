#pragma once
// The spoken parts of a game's question: loaded from the pack, then set in the topic's prompt once they
// arrive (a clip arriving after the game is gone is dropped).

#include <string>

#include "core/Constants.h"

class BaseGame;

namespace kit {

// One topic's head (or tail) clip. A key missing from the pack is skipped quietly: the banner still asks.
void LoadPromptClip(BaseGame& game, Constants::GAME_CATEGORIES topic, const std::string& key,
                    bool head = true);

// The same head clip in every topic ("spell the word", "find these words"); a missing key is warned
// about and the prompts keep no head.
void LoadSharedPromptHead(BaseGame& game, const char* key);

}  // namespace kit
