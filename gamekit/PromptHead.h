#pragma once
// The spoken head of a game's question when it is the same clip in every topic ("spell the word", "find
// these words"): loaded once, then set in each topic's prompt.

class BaseGame;

namespace kit {

// A key missing from the pack is warned about and the prompts keep no head; a clip arriving after the
// game is gone is dropped.
void LoadSharedPromptHead(BaseGame& game, const char* key);

}  // namespace kit
