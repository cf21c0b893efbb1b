#pragma once
// The saved record of one player: name and icon, skill scores and play times, topic plays, the
// music switch and the sticker book. The field order is the key order of the save file.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "shell/StickerData.h"

class UserData {
public:
    UserData() = default;
    UserData(std::string name, std::string icon) : uName(std::move(name)), uIcon(std::move(icon)) {}

    std::string uName;
    std::string uIcon;  // "icon_" + a fruit; empty for a player added in the grown-ups area
    int32_t stickersPlaced = 0;
    StickerData lastStickerAwarded;  // only its sID is used
    StickerData lastStickerMoved;    // the sticker book opens at its page
    // Keyed by the number of a GAME_CATEGORIES value: runs begun in that topic.
    std::map<int32_t, int32_t> categoryPlays;
    // Keyed by the number of a KNACK_CATEGORIES value.
    std::map<int32_t, float> knackScores;
    std::map<int32_t, int32_t> knackTimeSpent;  // seconds
    int32_t tobbleTimeSpent = 0;                // seconds in the letters topic
    int32_t quennaTimeSpent = 0;                // seconds in the numbers topic
    int32_t ferrickTimeSpent = 0;               // seconds in the shapes topic
    int32_t musicMuted = 0;                     // 1: music off for this player
    // Page number to the stickers on it, in the order they were added.
    std::map<int32_t, std::vector<StickerData>> stickers;
    // Sticker id to how many the player owns without having placed them.
    std::map<std::string, int32_t> stickerStash;

    bool operator==(const UserData&) const = default;
};
