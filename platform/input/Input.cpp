// The per-frame touch and mouse state machine. Events queue between frames; BeginFrame turns them
// into phases. A touch that begins and ends inside one frame reports Began now and Ended next frame,
// so a quick tap is never lost.
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <set>

#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace platform {

// Collects input events between frames and turns them into touches, mouse buttons, text and keys
// that stay fixed until the next frame. Feed only queues; BeginFrame runs the frame sources, ages
// the contacts, applies the queue through Apply, rebuilds the touch list and then runs the
// observers. All of it lives in one shared State reached through S(), and the query functions read
// what the last BeginFrame left there. The first finger down also drives the mouse, and a left
// mouse press without fingers produces a touch.
const char* ToString(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "Began";
}

namespace {

// Shares the number space of finger sources, so no real finger may use this value.
constexpr long long kMouseSource = -1;

// One contact from press to release. `source` is the device's own number and `fingerId` the small
// one that callers see. Once an end is recorded or pending, Live is false and Find skips the
// contact, so a new press from the same source starts a separate one.
struct Active {
    long long source = 0;
    int fingerId = 0;
    Vector2 position;
    Vector2 previous;
    TouchPhase phase = TouchPhase::Began;
    bool pendingEnd = false;
    TouchPhase pendingPhase = TouchPhase::Ended;
    bool primary = false;  // drives the mouse state
    bool Live() const { return !pendingEnd && phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

// `source` true means the callback runs before the queue is applied, false after the touches are
// built.
struct Callback {
    int id;
    bool source;
    std::function<void()> fn;
};

// `held`, `mouse` and `active` carry over between frames, while `down`, `up`, `text` and `keys`
// describe a single frame and are emptied by BeginFrame.
struct State {
    std::vector<InputEvent> queue;
    std::vector<Active> active;
    std::vector<Touch> touches;
    std::set<long long> ignored;  // fingers dropped while multi-touch is off
    Vector2 mouse;
    std::array<bool, 3> held{}, down{}, up{};
    bool multiTouch = true;
    std::string text;
    std::set<KeyCode> keys;
    std::vector<Callback> callbacks;
    int nextId = 1;
};

// The state is built on first use, so it does not depend on the order in which static objects are
// initialized.
State& S() {
    static State s;
    return s;
}

EngineModule inputModule("input", [](Engine& engine) {
    // Reset also clears the callbacks, so any added before this runs are gone.
    Input::Reset();
    engine.AddFrameHook(
        FramePhase::EarlyFrame, [] { Input::BeginFrame(); }, -100);
});

// The pointer goes into the vector and is valid only until Begin adds a contact or BeginFrame
// removes one.
Active* Find(long long source) {
    for (auto& a : S().active)
        if (a.source == source && a.Live()) return &a;
    return nullptr;
}

bool AnyRealFinger() {
    for (auto& a : S().active)
        if (a.source != kMouseSource && a.Live()) return true;
    return false;
}

// Gives the smallest unused number: with 0 and 2 taken it returns 1. Ended contacts hold theirs
// until BeginFrame removes them, so an id is not reused while its end is still being reported.
int FreeFingerId() {
    for (int id = 0;; ++id) {
        bool used = false;
        for (auto& a : S().active) used = used || a.fingerId == id;
        if (!used) return id;
    }
}

void Begin(long long source, Vector2 p, bool primary) {
    Active a;
    a.source = source;
    a.fingerId = FreeFingerId();
    a.position = a.previous = p;
    a.phase = TouchPhase::Began;
    a.primary = primary;
    S().active.push_back(a);
}

void Move(Active& a, Vector2 p) {
    a.position = p;
    // A contact that moves in its first frame still reports Began; only its position changes.
    if (a.phase != TouchPhase::Began) a.phase = TouchPhase::Moved;
}

void End(Active& a, Vector2 p, TouchPhase how) {
    a.position = p;
    // Press and release in frame 1 report Began there; frame 2 turns the pending phase into Ended,
    // and frame 3 removes the contact.
    if (a.phase == TouchPhase::Began) {
        a.pendingEnd = true;
        a.pendingPhase = how;
    } else {
        a.phase = how;
    }
}

void Apply(const InputEvent& e) {
    State& s = S();
    // Out-of-range buttons are folded onto 0 or 2, so the array index is valid.
    const auto button = static_cast<size_t>(std::clamp(e.button, 0, 2));
    switch (e.type) {
        case InputEvent::Type::FingerDown: {
            // A second press from a finger already down counts as a move, not as a new contact.
            if (Active* a = Find(e.finger)) {
                Move(*a, e.position);
                break;
            }
            if (!s.multiTouch && AnyRealFinger()) {
                s.ignored.insert(e.finger);
                break;
            }
            // Must be read before Begin, which makes the new finger count as a real one.
            const bool primary = !AnyRealFinger();
            Begin(e.finger, e.position, primary);
            if (primary) {
                s.mouse = e.position;
                s.down[0] = s.held[0] = true;
            }
            break;
        }
        case InputEvent::Type::FingerMove:
            if (Active* a = Find(e.finger)) {
                Move(*a, e.position);
                if (a->primary) s.mouse = e.position;
            }
            break;
        case InputEvent::Type::FingerUp:
        case InputEvent::Type::FingerCancel:
            // A finger that was never admitted ends here without touching the mouse or the
            // contacts.
            if (s.ignored.erase(e.finger)) break;
            if (Active* a = Find(e.finger)) {
                End(*a, e.position,
                    e.type == InputEvent::Type::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled);
                if (a->primary) {
                    s.mouse = e.position;
                    // The mouse state does not wait like the touch phase does: after a quick tap,
                    // down and up are both true in the same frame.
                    s.up[0] = true;
                    s.held[0] = false;
                }
            }
            break;
        case InputEvent::Type::MouseDown:
            s.mouse = e.position;
            s.down[button] = s.held[button] = true;
            // Not primary, because the mouse events set the mouse state themselves. While a finger
            // is down the press changes only the mouse state.
            if (button == 0 && !AnyRealFinger() && !Find(kMouseSource))
                Begin(kMouseSource, e.position, false);
            break;
        case InputEvent::Type::MouseMove:
            s.mouse = e.position;
            if (Active* a = Find(kMouseSource)) Move(*a, e.position);
            break;
        case InputEvent::Type::MouseUp:
            s.mouse = e.position;
            s.up[button] = true;
            s.held[button] = false;
            if (button == 0)
                if (Active* a = Find(kMouseSource)) End(*a, e.position, TouchPhase::Ended);
            break;
        case InputEvent::Type::Text:
            s.text += e.text;
            break;
        case InputEvent::Type::KeyDown:
            s.keys.insert(e.key);
            break;
    }
}

void RunCallbacks(bool sources) {
    // Iterating a copy lets a callback add or remove callbacks. One added now waits for a later
    // pass, and one removed now may still run in this pass.
    auto snapshot = S().callbacks;
    for (auto& c : snapshot) {
        if (c.source != sources) continue;
        // One callback's standard exception is logged and the others still run; anything not
        // derived from std::exception passes through.
        try {
            c.fn();
        } catch (const std::exception& ex) {
            Log::Exception(ex, "input frame callback");
        }
    }
}

}  // namespace

namespace Input {

int touchCount() { return static_cast<int>(S().touches.size()); }

Touch GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        Log::Warning("Input.GetTouch index " + std::to_string(index) + " out of range (" +
                     std::to_string(touchCount()) + " touches)");
        return {};
    }
    return S().touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& touches() { return S().touches; }
Vector3 mousePosition() { return {S().mouse.x, S().mouse.y, 0}; }
bool GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().down[static_cast<size_t>(b)]; }
bool GetMouseButton(int b) { return b >= 0 && b < 3 && S().held[static_cast<size_t>(b)]; }
bool GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().up[static_cast<size_t>(b)]; }
bool multiTouchEnabled() { return S().multiTouch; }
void SetMultiTouchEnabled(bool enabled) { S().multiTouch = enabled; }
const std::string& inputString() { return S().text; }
bool GetKeyDown(KeyCode key) { return S().keys.count(key) != 0; }

void Feed(const InputEvent& event) { S().queue.push_back(event); }

int AddFrameSource(std::function<void()> fn) {
    const int id = S().nextId++;
    S().callbacks.push_back({id, true, std::move(fn)});
    return id;
}

int AddFrameObserver(std::function<void()> fn) {
    const int id = S().nextId++;
    S().callbacks.push_back({id, false, std::move(fn)});
    return id;
}

void RemoveFrameCallback(int id) {
    std::erase_if(S().callbacks, [id](const Callback& c) { return c.id == id; });
}

void BeginFrame() {
    State& s = S();
    // Runs before the queue is taken, so events fed by a source count in this same frame.
    RunCallbacks(true);
    // These ends were already reported last frame. A contact with a pending end has not reported
    // it yet and stays.
    std::erase_if(s.active, [](const Active& a) {
        return !a.pendingEnd && (a.phase == TouchPhase::Ended || a.phase == TouchPhase::Canceled);
    });
    for (auto& a : s.active) {
        // Taken before the events are applied, so the delta covers all moves of this frame
        // together.
        a.previous = a.position;
        if (a.pendingEnd) {
            a.phase = a.pendingPhase;
            a.pendingEnd = false;
        } else {
            a.phase = TouchPhase::Stationary;
        }
    }
    s.down = {};
    s.up = {};
    s.text.clear();
    s.keys.clear();
    std::vector<InputEvent> events;
    // Leaves the queue empty, so whatever an observer feeds later waits for the next frame.
    events.swap(s.queue);
    for (const auto& e : events) Apply(e);
    if (!s.multiTouch) {
        // Turning multi-touch off mid-gesture keeps only the lowest finger.
        int lowest = -1;
        for (auto& a : s.active)
            if (lowest < 0 || a.fingerId < lowest) lowest = a.fingerId;
        std::erase_if(s.active, [lowest](const Active& a) { return a.fingerId != lowest; });
    }
    // Keeps touch indices in finger order, whatever the order of arrival.
    std::sort(s.active.begin(), s.active.end(),
              [](const Active& x, const Active& y) { return x.fingerId < y.fingerId; });
    s.touches.clear();
    const float dt = Time::unscaledDeltaTime();
    for (auto& a : s.active) {
        Touch t;
        t.fingerId = a.fingerId;
        t.phase = a.phase;
        t.position = a.position;
        t.deltaPosition = a.phase == TouchPhase::Began ? Vector2{} : a.position - a.previous;
        t.deltaTime = dt;
        s.touches.push_back(t);
    }
    // Observers run last and see the finished touches and mouse state of this frame.
    RunCallbacks(false);
}

// Leaves nextId alone, so an id handed out before a reset cannot remove a callback added after it.
void Reset() {
    State& s = S();
    s.queue.clear();
    s.active.clear();
    s.touches.clear();
    s.ignored.clear();
    s.mouse = {};
    s.held = s.down = s.up = {};
    s.multiTouch = true;
    s.text.clear();
    s.keys.clear();
    s.callbacks.clear();
}

}  // namespace Input

}  // namespace platform
