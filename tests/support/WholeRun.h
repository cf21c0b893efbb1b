#pragma once
// A whole run as the solvers play it, shared by the window test and the memory tour: from the topic screen,
// the topic's notebook, every game of its run played to its end with its kind's solver, then the sticker
// book opened to its pick row and one sticker of it taken.

#include <string>
#include <vector>

#include "core/Constants.h"

class StickerBookGameView;

namespace testing_support {

class PlayHarness;

struct RunPlayed {
    std::vector<Constants::GAMES> games;  // in the order played, each to its end
    bool bookOpened = false;              // the book offers its stickers
    bool stickerPicked = false;           // a sticker of the pick row was taken (when asked)
    std::string failure;                  // the step that did not come, or empty
};

// Boots to the home screen with the save file's players and taps the first player's button once it
// stands still; true once the topics are on screen.
bool EnterAsSavedPlayer(PlayHarness& play, const std::string& saveText);

// The sticker-book step now on screen, or null.
StickerBookGameView* StickerBookStep();

// The closed book tapped once it has landed; true once the book offers its stickers.
bool OpenStickerBook(PlayHarness& play);

// Starts on the topic screen with a player active. `pickSticker` also taps the middle sticker of the pick
// row once it can be touched and waits for the tray to take it.
RunPlayed PlayRunToStickerBook(PlayHarness& play, Constants::GAME_CATEGORIES topic, bool pickSticker);

}  // namespace testing_support
