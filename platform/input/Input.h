#pragma once
// Touches and the mouse as game code reads them each frame. Screen positions are pixels from the
// bottom-left (y up). A finger is known by its index in this frame's list; with no finger down, a
// pressed left mouse button is touch 0. The primary finger also drives the mouse state, so code that
// reads the mouse button works on touch screens.

#include <functional>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
const char* ToString(TouchPhase phase);

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    float deltaTime = 0;
};

enum class KeyCode { None, Escape, Backspace, Return, Delete, LeftArrow, RightArrow, Tab };

// What backends, scripts and replays feed in; processed at the start of the next frame.
struct InputEvent {
    enum class Type {
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,
        MouseDown,
        MouseMove,
        MouseUp,
        Text,
        KeyDown
    };
    Type type = Type::MouseMove;
    long long finger = 0;  // source's own finger id (FingerDown/Move/Up/Cancel)
    int button = 0;        // mouse button (0 left, 1 right, 2 middle)
    Vector2 position;      // pixels, y up
    std::string text;      // Text
    KeyCode key = KeyCode::None;
};

namespace Input {
int touchCount();
// Touch at an index of this frame's list; out of range logs a warning and gives a default touch.
Touch GetTouch(int index);
const std::vector<Touch>& touches();
Vector3 mousePosition();
bool GetMouseButtonDown(int button);
bool GetMouseButton(int button);
bool GetMouseButtonUp(int button);
bool multiTouchEnabled();
void SetMultiTouchEnabled(bool enabled);
// Text typed this frame, and keys pressed this frame.
const std::string& inputString();
bool GetKeyDown(KeyCode key);

void Feed(const InputEvent& event);
// Callbacks run at the start of each frame's input step, before queued events are processed
// (scripted input and replays feed from here), and after it (recording). Return ids for removal.
int AddFrameSource(std::function<void()> fn);
int AddFrameObserver(std::function<void()> fn);
void RemoveFrameCallback(int id);

// Engine use (EarlyFrame) and tests: process the queued events into this frame's state.
void BeginFrame();
// Forgets every touch, button, queued event and frame callback (each engine start does this).
void Reset();
}  // namespace Input

}  // namespace platform
