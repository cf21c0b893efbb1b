#pragma once
// Recording and replay of touches as plain text, one line per touch per frame:
//   <frame> <time> <fingerId> <phase> <x> <y>
// time is unscaled seconds since start, x and y are screen pixels (y up). Lines starting with '#'
// are comments. Create these after the engine: each engine start clears input callbacks.
// A written replay may also wait for what is on screen, so its touches do not depend on how fast the
// machine loads:
//   wait <x> <y> <name> <seconds>   what a touch at (x, y) lands on is the object <name> or lies inside
//                                   it, and that object has stood still there for <seconds> of game
//                                   clock; the times of the lines after it count from then
//                                   (the game's probe also takes <name>/<face>: an object of that
//                                   name showing that face, where several share the name)
//   wait <x> <y> <name> <seconds> open
//                                   the same, and the game takes touches: the seconds count only while
//                                   it does, so a touch never lands while a screen is closed to input,
//                                   however late it opens on a slower or uneven clock
//   quit <time>                     the game is asked to stop at that time

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/input/Input.h"

namespace platform {

class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Starts writing to the file (replacing it); false with a warning when it cannot be opened.
    bool Start(const std::string& path);
    void Stop();
    bool recording() const { return observerId_ != 0; }
    int linesWritten() const { return lines_; }

private:
    void Record();
    std::ofstream out_;
    int observerId_ = 0;
    int lines_ = 0;
};

class InputReplayer {
public:
    enum class Kind { Touch, Wait, Quit };
    struct Record {
        std::int64_t frame = 0;
        double time = 0;
        int fingerId = 0;
        TouchPhase phase = TouchPhase::Began;
        Vector2 position;
        Kind kind = Kind::Touch;
        std::string name;   // a wait's object
        double hold = 0;    // a wait's seconds
        bool open = false;  // a wait's: the game must take touches too
    };
    // Where the object named so stands when a touch at the screen point lands on it (or inside it), in
    // any words that change when it moves; empty when the touch lands elsewhere.
    using Probe = std::function<std::string(Vector2 screenPoint, const std::string& name)>;
    // Whether the game takes touches now.
    using InputOpen = std::function<bool()>;

    InputReplayer() = default;
    ~InputReplayer();
    InputReplayer(const InputReplayer&) = delete;
    InputReplayer& operator=(const InputReplayer&) = delete;

    // Loads a recording and starts feeding it by time; false with a warning on a missing file.
    // Malformed lines are skipped with one warning each.
    bool Start(const std::string& path);
    // Same, from text (tests).
    bool StartFromText(const std::string& text);
    void Stop();
    // What the wait lines ask about; without one a wait line is met at once (with a warning).
    void SetProbe(Probe probe) { probe_ = std::move(probe); }
    // What the waits that ask for open input ask; without it they look at the object alone (with a
    // warning).
    void SetInputOpen(InputOpen open) { inputOpen_ = std::move(open); }
    // Called when a quit line is reached.
    void SetQuit(std::function<void()> quit) { quit_ = std::move(quit); }
    bool finished() const { return next_ >= records_.size(); }
    const std::vector<Record>& records() const { return records_; }
    // The record the replay waits on (records().size() once finished).
    size_t nextRecord() const { return next_; }

private:
    void Feed();
    bool WaitMet(const Record& wait, double now);
    std::vector<Record> records_;
    size_t next_ = 0;
    int sourceId_ = 0;
    Probe probe_;
    InputOpen inputOpen_;
    bool warnedNoInputOpen_ = false;
    std::function<void()> quit_;
    double origin_ = 0;      // the times of the lines count from here (the last wait met)
    double holdSince_ = -1;  // since when the wait being checked has held; negative: it does not
    std::string holding_;    // where the waited-for object stood then
};

}  // namespace platform
