#pragma once
// Command-line options of the `game` executable.

#include <optional>
#include <string>
#include <vector>

struct GameOptions {
    bool headless = false;
    long frames = -1;  // headless: frames to run; -1 runs until a signal
    unsigned seed = 0;
    bool seedGiven = false;
    std::string dataDir;
    std::string assetsDir;
    int windowWidth = 1280;
    int windowHeight = 720;
    std::string screenshot;
    std::string record;
    std::string replay;
    bool stats = false;
    std::string startScene;
    std::string renderer;  // "auto", "gl", "software"; empty: the settings key, else auto
    bool help = false;
};

// Returns nullopt (with `error` set) on an unknown option or a bad value.
std::optional<GameOptions> ParseGameOptions(const std::vector<std::string>& args, std::string& error);
const char* GameUsage();
