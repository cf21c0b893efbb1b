#pragma once
// A seeded stand-in for a child let loose on the app: each gesture is a tap or a drag, mostly aimed at
// something on screen that takes touches (UI controls and world colliders), sometimes anywhere, now and
// then two fingers at once, text typed into a focused field, a key press, or a long pause that lets the
// idle hints come. Every gesture goes through the scripted touches, so the real input path sees it.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace testing_support {

class RandomFinger {
public:
    explicit RandomFinger(std::uint32_t seed) : rng_(seed) {}

    // Starts the next gesture (it plays on the following frames) and returns how many seconds to wait
    // after it before the next one.
    float Act();
    // The last gestures made, newest last, for a failure message.
    std::string Recent() const;
    int gestures() const { return gestures_; }

private:
    struct Aim {
        platform::Vector2 screen;
        std::string name;
    };
    std::vector<Aim> Targets() const;
    platform::Vector2 Anywhere();
    float Uniform(float lo, float hi);
    int Below(int n);
    void Note(std::string what);

    std::mt19937 rng_;
    std::vector<std::string> recent_;
    int gestures_ = 0;
};

}  // namespace testing_support
