// Touch recording to text and replay from it.
#include "platform/input/InputRecorder.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace platform {

namespace {
// Keeps replayed fingers in an id range of their own, apart from the scripted gestures that count
// up from 1'000'000: recorded finger 3 is fed as 2'000'003.
constexpr long long kReplayFingerBase = 2'000'000;

// Compares with the names ToString gives, so the recorder and the replayer share one spelling. The
// match is exact, and out is left untouched when nothing matches.
bool ParsePhase(const std::string& s, TouchPhase& out) {
    for (TouchPhase p : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended,
                         TouchPhase::Canceled}) {
        if (s == ToString(p)) {
            out = p;
            return true;
        }
    }
    return false;
}
}  // namespace

// The observer holds this object's address, so it has to be unregistered before the object goes.
InputRecorder::~InputRecorder() { Stop(); }

bool InputRecorder::Start(const std::string& path) {
    // Drops an earlier recording first; otherwise two observers would write every touch twice, and
    // open fails on a stream that is still open.
    Stop();
    out_.open(path, std::ios::trunc);
    if (!out_) {
        Log::Warning("Input recording could not be opened for writing: " + path);
        return false;
    }
    out_ << "# touches: frame time fingerId phase x y\n";
    observerId_ = Input::AddFrameObserver([this] { Record(); });
    return true;
}

void InputRecorder::Stop() {
    if (observerId_) Input::RemoveFrameCallback(observerId_);
    observerId_ = 0;
    if (out_.is_open()) out_.close();
}

// Runs after the frame's events are processed, so the touches are in their final state for the
// frame. A frame without touches writes nothing.
void InputRecorder::Record() {
    if (!out_) return;
    for (const Touch& t : Input::touches()) {
        char line[160];
        // Gives lines such as "120 2.000000 0 Began 540.00 960.00", in the field order
        // StartFromText reads back.
        std::snprintf(line, sizeof line, "%lld %.6f %d %s %.2f %.2f\n",
                      static_cast<long long>(Time::frameCount()), static_cast<double>(Time::unscaledTime()),
                      t.fingerId, ToString(t.phase), static_cast<double>(t.position.x),
                      static_cast<double>(t.position.y));
        out_ << line;
        ++lines_;
    }
    out_.flush();  // a crash must not lose the gesture that caused it
}

InputReplayer::~InputReplayer() { Stop(); }

bool InputReplayer::Start(const std::string& path) {
    std::ifstream in(path);
    // Returns before StartFromText, so a replay already running carries on when the new file
    // cannot be read.
    if (!in) {
        Log::Warning("Input recording could not be read: " + path);
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return StartFromText(ss.str());
}

bool InputReplayer::StartFromText(const std::string& text) {
    Stop();
    records_.clear();
    next_ = 0;
    origin_ = 0;
    holdSince_ = -1;
    holding_.clear();
    warnedNoInputOpen_ = false;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Record r;
        bool ok = false;
        // rfind from position 0 is a prefix test. A touch line starts with its frame number, so it
        // cannot be taken for a wait or a quit.
        if (line.rfind("wait ", 0) == 0) {
            std::string word;
            r.kind = Kind::Wait;
            ok = static_cast<bool>(fields >> word >> r.position.x >> r.position.y >> r.name >> r.hold) &&
                 std::isfinite(r.hold) && r.hold >= 0;
            std::string flag;
            // A sixth word is optional but must be "open" and the last one: "wait 10 20 Door 0.5
            // open" is accepted, while another word there, or one after it, makes the line
            // malformed.
            if (ok && fields >> flag) {
                r.open = flag == "open";
                ok = r.open && !(fields >> flag);
            }
        } else if (line.rfind("quit ", 0) == 0) {
            std::string word;
            r.kind = Kind::Quit;
            ok = static_cast<bool>(fields >> word >> r.time) && std::isfinite(r.time);
        } else {
            std::string phase;
            ok = (fields >> r.frame >> r.time >> r.fingerId >> phase >> r.position.x >> r.position.y) &&
                 ParsePhase(phase, r.phase);
        }
        if (!ok) {
            Log::Warning("Input recording line " + std::to_string(lineNo) +
                         " is malformed, skipped: " + line);
            continue;
        }
        // Records stay in file order and are not sorted by time; Feed stops at the first one not
        // yet due, so a line never overtakes the one before it.
        records_.push_back(r);
    }
    sourceId_ = Input::AddFrameSource([this] { Feed(); });
    return true;
}

void InputReplayer::Stop() {
    if (sourceId_) Input::RemoveFrameCallback(sourceId_);
    sourceId_ = 0;
}

// Called each frame while the wait is next in line. The hold lasts as long as the probe returns
// the same non-empty text: with a hold of 0.5 first seen at 2.0 the wait is met at 2.5, but if the
// object moves at 2.3 the count restarts and it is met at 2.8.
bool InputReplayer::WaitMet(const Record& wait, double now) {
    if (!probe_) {
        Log::Warning("A replay waits for '" + wait.name + "' but nothing can look at the screen; going on");
        return true;
    }
    std::string standing = probe_(wait.position, wait.name);
    if (wait.open && !inputOpen_ && !warnedNoInputOpen_) {
        warnedNoInputOpen_ = true;
        Log::Warning("A replay waits for the game to take touches but nothing can tell; looking at '" +
                     wait.name + "' alone");
    }
    // Closed input breaks the hold as a move does: the seconds start over once touches are taken.
    if (wait.open && inputOpen_ && !inputOpen_()) standing.clear();
    // Must compare before holding_ is overwritten, since it still has the previous frame's answer.
    if (standing.empty() || standing != holding_) holdSince_ = -1;
    holding_ = standing;
    if (standing.empty()) return false;
    if (holdSince_ < 0) holdSince_ = now;
    // The small tolerance keeps rounding from costing an extra frame. A hold of 0 is met on the
    // first frame the object is found.
    return now - holdSince_ + 1e-4 >= wait.hold;
}

void InputReplayer::Feed() {
    // Everything recorded up to this frame's time; the clock has already advanced for the frame.
    const double now = static_cast<double>(Time::unscaledTime());
    // Plays everything that is due, so a slow frame may feed several records at once, still in
    // order.
    while (next_ < records_.size()) {
        const Record& r = records_[next_];
        if (r.kind == Kind::Wait) {
            if (!WaitMet(r, now)) break;
            // Clears the hold so that a following wait counts its own seconds, even on the same
            // object. Later times are measured from here: after a wait met at 7.0, a line with
            // time 0.25 plays at 7.25.
            holdSince_ = -1;
            origin_ = now;
            ++next_;
            continue;
        }
        if (origin_ + r.time > now + 1e-4) break;
        // Advances before acting, so the quit callback already sees this record as done and the
        // continues below cannot repeat it.
        ++next_;
        if (r.kind == Kind::Quit) {
            if (quit_) quit_();
            continue;
        }
        InputEvent e;
        e.finger = kReplayFingerBase + r.fingerId;
        e.position = r.position;
        switch (r.phase) {
            case TouchPhase::Began:
                e.type = InputEvent::Type::FingerDown;
                break;
            case TouchPhase::Moved:
                e.type = InputEvent::Type::FingerMove;
                break;
            // A resting finger needs no event; the continue goes on with the next record and skips
            // the feed below.
            case TouchPhase::Stationary:
                continue;
            case TouchPhase::Ended:
                e.type = InputEvent::Type::FingerUp;
                break;
            case TouchPhase::Canceled:
                e.type = InputEvent::Type::FingerCancel;
                break;
        }
        Input::Feed(e);
    }
}

}  // namespace platform
