#pragma once
// A fresh engine stepped at 1/60 s, a seeded random source, a log capture and the default ease
// restored, for the tweening tests.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

class TweenFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        platform::Log::SetMinStderrLevel(platform::LogLevel::Error);
        platform::Random::InitState(99);
        platform::Tweens::SetDefaultEase(platform::Ease::OutQuad);
        engine.emplace();
    }
    void TearDown() override {
        engine.reset();
        platform::Time::SetTimeScale(1.0f);
        platform::Tweens::SetDefaultEase(platform::Ease::OutQuad);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(kDt);
    }
    // Steps whole frames until the game clock has reached `seconds` (within a hair).
    void RunTo(double seconds) {
        while (platform::Time::timeAsDouble() < seconds - 1e-5) engine->Step(kDt);
    }
    platform::Transform* MakeObject(const std::string& name = "Tweened") {
        return platform::GameObject::Create(name)->transform();
    }

    platform::LogCapture log;
    std::optional<platform::Engine> engine;
};
