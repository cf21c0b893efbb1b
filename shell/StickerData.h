#pragma once
// The saved record of one placed sticker: where it sits on which page, which sticker it is, its
// serial number and its stacking order.

#include <cstdint>
#include <string>
#include <utility>

#include "platform/math/Math.h"

class StickerData {
public:
    StickerData() = default;
    StickerData(platform::Vector2 _pos, std::string id, int32_t _stickerNum, int32_t _order, int32_t _page)
        : sPP(_pos), sPg(_page), sID(std::move(id)), sNum(_stickerNum), ord(_order) {}

    platform::Vector2 sPP;  // position in the page's own coordinates
    int32_t sPg = 0;        // page number
    std::string sID;        // sticker id, also its picture key
    int32_t sNum = 0;       // serial number: the player's stickersPlaced when it was placed
    int32_t ord = 0;        // stacking order on the page; higher is drawn above

    bool operator==(const StickerData&) const = default;
};
