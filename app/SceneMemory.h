#pragma once
// The memory part of --stats: resident memory and textures sampled every frame under the name of what is
// on screen (the home screen, the topic screen, each game kind, the sticker book...), and the start-up
// times (first presented frame, interactive home screen).

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "platform/render/TextureMemory.h"

// What is on screen now: the scene, or inside the game scene the topic screen, the game kind
// ("game FIND_BALLOONS") or the sticker-book step.
std::string CurrentSceneLabel();
// The home screen is on, no wipe runs, and its buttons take touches.
bool HomeIsInteractive();
// Resident memory of this process now, in bytes (0 when it cannot be read).
std::size_t ResidentBytes();

class SceneMemoryReport {
public:
    void Sample(const std::string& scene);
    // One block per scene in the order first seen: its peak resident memory and, at its texture peak,
    // each texture family's count, CPU and GPU bytes.
    std::string Summary() const;

private:
    struct Record {
        int order = 0;
        std::size_t peakResident = 0;
        platform::TextureMemory textures;  // at the frame the textures held the most
    };
    std::map<std::string, Record> scenes_;
};

class StartupClock {
public:
    using Clock = std::chrono::steady_clock;
    explicit StartupClock(Clock::time_point start) : start_(start) {}
    void FramePresented() {
        if (firstFrameMs_ < 0) firstFrameMs_ = Since();
    }
    void HomeInteractive() {
        if (homeMs_ < 0) homeMs_ = Since();
    }
    bool homeSeen() const { return homeMs_ >= 0; }
    // "startup: first frame X ms, interactive home Y ms" (or "not reached").
    std::string Summary() const;

private:
    double Since() const { return std::chrono::duration<double, std::milli>(Clock::now() - start_).count(); }
    Clock::time_point start_;
    double firstFrameMs_ = -1;
    double homeMs_ = -1;
};
