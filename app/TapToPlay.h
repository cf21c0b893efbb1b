#pragma once
// The tap-to-play part of --stats: from a player's tap on the home screen to the topic screen's notebooks,
// and from a notebook's tap to the first game taking a touch. Sampled once a frame from what is on screen;
// each moment keeps the wall clock and the game clock, so a wait the screens ask for (it runs on the game
// clock) can be told from a frame the loading held up (the wall clock runs on, the game clock is capped).

#include <array>
#include <chrono>
#include <string>

class TapToPlay {
public:
    enum Moment {
        PlayerTap,      // the wipe away from the home screen starts
        SceneLoaded,    // the game scene is the active scene
        TopicsStarted,  // the topic screen has started (its notebooks begin to drop)
        FirstNotebook,  // the first notebook has landed
        Tappable,       // a tap on a notebook is taken
        AllNotebooks,   // all three notebooks have landed
        NotebookTap,    // a notebook's tap was taken: the topic is chosen
        NotebookOpens,  // the character and the background are in: the notebook starts to open
        GameMade,       // the first game of the run exists
        GameStarted,    // the first game has started
        FirstTouch,     // the first game takes a touch
        kMoments
    };

    TapToPlay();
    void Sample();
    bool Reached(Moment m) const { return at_[m].wall >= 0; }
    // Seconds from `from` to `to` on the wall clock and on the game clock (negative when either is missing).
    double WallSeconds(Moment from, Moment to) const;
    double GameSeconds(Moment from, Moment to) const;
    // "taptoplay: ..." lines: each stretch on both clocks, and every moment reached.
    std::string Summary() const;

private:
    struct Stamp {
        double wall = -1;
        double game = -1;
    };
    void Mark(Moment m);

    std::chrono::steady_clock::time_point start_;
    std::array<Stamp, kMoments> at_;
    bool homeShown_ = false;
    bool firstVisit_ = true;  // the notebooks dropped in (not stood in place at once)
};
