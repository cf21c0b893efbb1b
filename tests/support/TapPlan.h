#pragma once
// A touch file that plays from the home screen into a topic as a child would, for runs of the real
// `game` executable (--replay): a headless run of the same screen size finds where the saved player's
// button and the topic's notebook stand and how long the notebook stands still before it takes a tap; the
// touch file waits for each to stand there (a window's loads take real time) rather than tapping at fixed
// times.

#include <string>

#include "core/Constants.h"
#include "platform/math/Math.h"

namespace testing_support {

struct TapPlan {
    platform::Vector2 player;
    std::string playerName;
    platform::Vector2 notebook;
    std::string notebookName;
    float notebookStill = 0;      // seconds the notebook stood still before it could be tapped
    float gameAfterNotebook = 0;  // seconds from the notebook's tap to the first game's start
    bool found = false;
};

// The topic screen shuffles its notebooks: the headless run takes the later run's seed so the notebook
// lands in the same place. `saveText` is the save file both runs start from.
TapPlan PlanTaps(const std::string& saveText, unsigned seed,
                 Constants::GAME_CATEGORIES topic = Constants::GAME_CATEGORIES::READING);

// A tap once the named object has stood still under the point for `still` seconds of game clock.
std::string TapWhenStill(int finger, platform::Vector2 p, const std::string& name, float still);

// The player's tap, then the notebook's (half a second longer still than it stood headless), then a quit
// `playSeconds` after the notebook's tap.
std::string TouchFile(const TapPlan& plan, float playSeconds);

// A touch file that plays a whole run of the topic from the home screen: the saved player's tap, the
// notebook, every game of the run with its solver's touches, then the sticker book opened and a sticker
// taken, and a quit `quitAfter` seconds after the last touch. A headless run of `seed` plans it: each
// touch that lands on something waits for that object to stand under the finger for as long as it stood
// still there before the tap, at most since the touch before (a moving target, not at all), showing the
// face it showed (a balloon's letter: others of its name may pass the point first), and where the
// game took touches at the tap, for them to be taken all that time (a screen that opens late in a window
// holds the touch back); the touches after it keep their headless timing. Empty, with `failure` set, when
// the headless run did not reach the sticker.
std::string WholeRunTouchFile(const std::string& saveText, unsigned seed, Constants::GAME_CATEGORIES topic,
                              float quitAfter, std::string& failure);

}  // namespace testing_support
