// Scripted gestures, fed to the input queue one frame step at a time.
#include "platform/input/ScriptedInput.h"

#include <algorithm>
#include <deque>

#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"

namespace platform::ScriptedInput {

namespace {
// Each gesture takes the next id from here, so gestures that overlap in time act as separate
// fingers.
constexpr long long kScriptFingerBase = 1'000'000;

struct Gesture {
    long long finger;
    std::deque<InputEvent> steps;  // one per frame; MouseMove type marks a frame with nothing to send
};

// Neither Clear nor a new engine resets nextFinger, so later gestures do not reuse an earlier
// one's id.
struct State {
    std::vector<Gesture> gestures;
    long long nextFinger = kScriptFingerBase;
    int sourceId = 0;
};

// Built on first use, so code that runs during static initialization of any source file can reach
// it.
State& S() {
    static State s;
    return s;
}

EngineModule scriptedModule("scripted input", [](Engine&) {
    // Gestures left half played must not go on in the new engine.
    S().gestures.clear();
    S().sourceId = 0;  // a new engine resets the input callbacks, so register anew on first use
});

InputEvent Step(InputEvent::Type type, long long finger, Vector2 p) {
    InputEvent e;
    e.type = type;
    e.finger = finger;
    e.position = p;
    return e;
}

// FeedFrame recognizes an idle step by finger -2, not by its type; gesture ids start at 1'000'000
// and so do not meet it.
InputEvent Idle() { return Step(InputEvent::Type::MouseMove, -2, {}); }

// Takes one step from every gesture per frame, so gestures added together play side by side rather
// than one after another.
void FeedFrame() {
    for (auto& g : S().gestures) {
        if (g.steps.empty()) continue;
        InputEvent e = g.steps.front();
        g.steps.pop_front();
        if (e.finger != -2) Input::Feed(e);
    }
    // Erasing waits until the loop is over because it would invalidate the iteration. Busy
    // therefore turns false in the frame that feeds the last step.
    std::erase_if(S().gestures, [](const Gesture& g) { return g.steps.empty(); });
}

// Registers the frame source with the first gesture only; a second registration would play two
// steps per frame.
void Add(Gesture g) {
    if (S().sourceId == 0) S().sourceId = Input::AddFrameSource(FeedFrame);
    S().gestures.push_back(std::move(g));
}

bool ToScreen(const std::vector<Vector3>& world, std::vector<Vector2>& out) {
    Camera* cam = Camera::main();
    if (!cam) {
        Log::Warning("ScriptedInput: no main camera to convert world points, gesture dropped");
        return false;
    }
    for (const Vector3& w : world) {
        const Vector3 s = cam->WorldToScreenPoint(w);
        out.push_back({s.x, s.y});
    }
    return true;
}

// cumulative[i] is the path length up to point i. For (0,0), (100,0), (100,50) it is 0, 100, 150,
// so distance 125 falls halfway along the second segment, at (100,25). The last segment also takes
// a distance that rounding has pushed past the end.
Vector2 AlongPath(const std::vector<Vector2>& pts, const std::vector<float>& cumulative, float distance) {
    for (size_t i = 1; i < pts.size(); ++i) {
        if (distance <= cumulative[i] || i + 1 == pts.size()) {
            const float span = cumulative[i] - cumulative[i - 1];
            // Two equal neighbouring points give a span of 0; 1 is used instead of dividing by it.
            const float f = span > 0 ? (distance - cumulative[i - 1]) / span : 1.0f;
            return Vector2::Lerp(pts[i - 1], pts[i], f);
        }
    }
    return pts.back();
}
}  // namespace

void TapScreen(Vector2 screen, int holdFrames) {
    // At least one frame, so down and up are never fed in the same frame. A hold of 3 makes four
    // steps: down, two idle, up.
    holdFrames = std::max(holdFrames, 1);
    Gesture g{S().nextFinger++, {}};
    g.steps.push_back(Step(InputEvent::Type::FingerDown, g.finger, screen));
    for (int i = 1; i < holdFrames; ++i) g.steps.push_back(Idle());
    g.steps.push_back(Step(InputEvent::Type::FingerUp, g.finger, screen));
    Add(std::move(g));
}

void TapWorld(Vector3 world, int holdFrames) {
    std::vector<Vector2> s;
    if (ToScreen({world}, s)) TapScreen(s[0], holdFrames);
}

void DragScreen(const std::vector<Vector2>& points, int frames) {
    if (points.empty()) {
        Log::Warning("ScriptedInput.DragScreen without points ignored");
        return;
    }
    // Also keeps the division by frames below from being by zero.
    frames = std::max(frames, 1);
    std::vector<float> cumulative(points.size(), 0.0f);
    for (size_t i = 1; i < points.size(); ++i)
        cumulative[i] = cumulative[i - 1] + Vector2::Distance(points[i - 1], points[i]);
    Gesture g{S().nextFinger++, {}};
    g.steps.push_back(Step(InputEvent::Type::FingerDown, g.finger, points.front()));
    // Steps are even in path length, not per point, so the finger keeps one speed: a path of 150
    // over 3 frames is sampled at 50, 100 and 150. The last step covers the full length and lands
    // on the last point.
    for (int f = 1; f <= frames; ++f) {
        const float d = cumulative.back() * static_cast<float>(f) / static_cast<float>(frames);
        const Vector2 p = points.size() > 1 ? AlongPath(points, cumulative, d) : points.front();
        g.steps.push_back(Step(InputEvent::Type::FingerMove, g.finger, p));
    }
    g.steps.push_back(Step(InputEvent::Type::FingerUp, g.finger, points.back()));
    Add(std::move(g));
}

void DragWorld(const std::vector<Vector3>& points, int frames) {
    std::vector<Vector2> s;
    if (ToScreen(points, s)) DragScreen(s, frames);
}

bool Busy() { return !S().gestures.empty(); }
// The frame source stays registered and finds an empty list until the next gesture is added.
void Clear() { S().gestures.clear(); }

}  // namespace platform::ScriptedInput
