#pragma once
// A connect-the-dots picture: the finished picture, its outline and white silhouette (picture keys of
// the pack) and the dot positions in the game content's space, in connecting order.

#include <string>
#include <vector>

#include "platform/math/Math.h"

struct ConnectTheDotsLayout {
    static constexpr const char* kDefaultName = "ConnectTheDotsLayout";

    std::string name = kDefaultName;
    std::string sprite;
    std::string vectorShape;
    std::string whiteShape;
    std::vector<platform::Vector2> layoutPositions;
};

// The pack's layouts, in the order of their spoken names (ConnectTheDotsLayoutVoices).
const std::vector<ConnectTheDotsLayout>& ConnectTheDotsLayouts();
const std::vector<std::string>& ConnectTheDotsLayoutVoices();

// The picture's scale in the game, and a layout position from a pixel of the 256-pixel picture.
inline constexpr float kConnectTheDotsPictureScale = 6.0f;
platform::Vector2 ConnectTheDotsPoint(float px, float py);
