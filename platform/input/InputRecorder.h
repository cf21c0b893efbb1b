#pragma once
// Recording and replay of touches as plain text, one line per touch per frame:
//   <frame> <time> <fingerId> <phase> <x> <y>
// time is unscaled seconds since start, x and y are screen pixels (y up). Lines starting with '#'
// are comments. Create these after the engine: each engine start clears input callbacks.

#include <cstdint>
#include <fstream>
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
    struct Record {
        std::int64_t frame = 0;
        double time = 0;
        int fingerId = 0;
        TouchPhase phase = TouchPhase::Began;
        Vector2 position;
    };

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
    bool finished() const { return next_ >= records_.size(); }
    const std::vector<Record>& records() const { return records_; }

private:
    void Feed();
    std::vector<Record> records_;
    size_t next_ = 0;
    int sourceId_ = 0;
};

}  // namespace platform
