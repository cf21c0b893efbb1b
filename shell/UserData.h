#pragma once
// The saved record of one player: skill scores, play times and the music switch.

#include <cstdint>
#include <map>
#include <string>

class UserData {
public:
    UserData() = default;
    UserData(std::string name, std::string icon) : uName(std::move(name)), uIcon(std::move(icon)) {}

    std::string uName;
    std::string uIcon;
    // Keyed by the number of a KNACK_CATEGORIES value.
    std::map<int32_t, float> knackScores;
    std::map<int32_t, int32_t> knackTimeSpent;  // seconds
    int32_t tobbleTimeSpent = 0;
    int32_t quennaTimeSpent = 0;
    int32_t ferrickTimeSpent = 0;
    int32_t musicMuted = 0;  // 1: music off for this player
};
