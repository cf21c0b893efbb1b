/*
 * Turns one seeded generator into a stream of gestures, one for each call of Act. Act may first
 * type into a focused field; otherwise it gathers what can be touched at that moment, rolls a
 * number from 0 to 99 to pick the kind of gesture, queues it as input, notes it and returns the
 * pause to leave. Choices, points and pauses all draw from the same generator, so adding, removing
 * or reordering a draw changes every later gesture of a seed.
 */
#include "support/RandomFinger.h"

#include <cstdio>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "support/ScreenAim.h"

namespace testing_support {

namespace {
constexpr size_t kRecentKept = 12;
constexpr float kEdge = 2.0f;

std::string At(platform::Vector2 p) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}
}  // namespace

float RandomFinger::Uniform(float lo, float hi) {
    // The standard fixes what mt19937 yields but not how a distribution maps it, so a seed may
    // play differently with another standard library.
    return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

// A number from 0 to n - 1. For n of 1 or less it returns 0 without drawing, which keeps the
// distribution's range valid and leaves the generator where it was.
int RandomFinger::Below(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }

// Braces evaluate left to right, so x is drawn before y and a seed repeats its points. On a screen
// 1280 wide, x falls between 2 and 1278.
platform::Vector2 RandomFinger::Anywhere() {
    return {Uniform(kEdge, static_cast<float>(platform::Screen::width()) - kEdge),
            Uniform(kEdge, static_cast<float>(platform::Screen::height()) - kEdge)};
}

// An object is added once for each enabled control or collider it has, so one with two colliders
// is listed twice and picked twice as often.
std::vector<RandomFinger::Aim> RandomFinger::Targets() const {
    std::vector<Aim> out;
    auto add = [&](const platform::GameObject* go) {
        const auto at = ScreenPointOf(go);
        if (at && OnScreen(*at, kEdge)) out.push_back({*at, go->name});
    };
    for (auto* s : platform::FindObjectsOfType<platform::ui::Selectable>())
        if (s->enabled() && s->IsInteractable()) add(s->gameObject());
    for (auto* c : platform::FindObjectsOfType<platform::Collider2D>())
        if (c->enabled()) add(c->gameObject());
    return out;
}

// Numbers start at 1 and keep counting while old notes drop out: after the 13th gesture the list
// runs from 2 to 13.
void RandomFinger::Note(std::string what) {
    ++gestures_;
    recent_.push_back(std::to_string(gestures_) + ": " + what);
    if (recent_.size() > kRecentKept) recent_.erase(recent_.begin());
}

std::string RandomFinger::Recent() const {
    std::string all;
    for (const std::string& r : recent_) all += "  " + r + "\n";
    return all;
}

float RandomFinger::Act() {
    // A focused field gets typed into about half the time, as a child would after tapping it.
    bool focused = false;
    for (auto* field : platform::FindObjectsOfType<platform::ui::InputField>()) focused |= field->isFocused();
    // The coin is tossed only while a field has focus, so focus itself shifts the draws that
    // follow.
    if (focused && Below(2) == 0) {
        static const char* const kWords[] = {"Sam", "Zoë", "a",  "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                             "  ",  "Bo!", "123"};
        const std::string word = kWords[Below(static_cast<int>(std::size(kWords)))];
        TypeText(word);
        Note("types \"" + word + "\"");
        return Uniform(0.1f, 0.5f);
    }

    const std::vector<Aim> targets = Targets();
    // Each bound is the running sum of the shares: 50 in 100 tap a target, 15 tap anywhere, 17
    // drag, 6 use two fingers, 4 press a key, 3 wait and 5 mash. With no targets a roll of 30
    // falls through to the next branch, so taps anywhere take 65.
    const int roll = Below(100);
    if (roll < 50 && !targets.empty()) {
        const Aim& t = targets[static_cast<size_t>(Below(static_cast<int>(targets.size())))];
        const int hold = 1 + Below(6);
        platform::ScriptedInput::TapScreen(t.screen, hold);
        Note("taps " + t.name + " at " + At(t.screen) + " for " + std::to_string(hold) + " frames");
    } else if (roll < 65) {
        const platform::Vector2 p = Anywhere();
        platform::ScriptedInput::TapScreen(p, 1 + Below(4));
        Note("taps " + At(p));
    } else if (roll < 82) {
        const bool fromTarget = !targets.empty() && Below(3) != 0;
        const platform::Vector2 from =
            fromTarget ? targets[static_cast<size_t>(Below(static_cast<int>(targets.size())))].screen
                       : Anywhere();
        std::vector<platform::Vector2> path{from};
        const int bends = 1 + Below(3);
        for (int i = 0; i < bends; ++i) path.push_back(Anywhere());
        const int frames = 4 + Below(40);
        platform::ScriptedInput::DragScreen(path, frames);
        Note("drags from " + At(from) + " over " + std::to_string(frames) + " frames to " + At(path.back()));
    } else if (roll < 88) {
        // Two fingers at once.
        const platform::Vector2 a = targets.empty() ? Anywhere() : targets.front().screen;
        const platform::Vector2 b = Anywhere();
        platform::ScriptedInput::TapScreen(a, 3);
        platform::ScriptedInput::DragScreen({b, Anywhere()}, 10);
        Note("two fingers at " + At(a) + " and " + At(b));
    } else if (roll < 92) {
        static const platform::KeyCode kKeys[] = {platform::KeyCode::Escape, platform::KeyCode::Backspace,
                                                  platform::KeyCode::Return, platform::KeyCode::Tab};
        platform::InputEvent e;
        e.type = platform::InputEvent::Type::KeyDown;
        e.key = kKeys[Below(static_cast<int>(std::size(kKeys)))];
        platform::Input::Feed(e);
        Note("presses a key");
    } else if (roll < 95) {
        Note("waits");
        return Uniform(5.0f, 20.0f);  // long enough for idle hints
    } else {
        const platform::Vector2 p = Anywhere();
        for (int i = 0; i < 3; ++i) platform::ScriptedInput::TapScreen(p, 1);
        Note("mashes " + At(p));
    }
    return Uniform(0.05f, 1.2f);
}

}  // namespace testing_support
