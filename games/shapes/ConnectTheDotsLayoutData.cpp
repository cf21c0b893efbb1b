// The connect-the-dots layouts over the pack's word pictures (ConnectTheDotsLayouts.inc), with the dot
// pixels turned into the game content's units.

#include <utility>

#include "games/shapes/ConnectTheDotsLayout.h"

namespace {

// The word pictures are 200 pixels a unit.
constexpr float kPixelsPerUnit = 200.0f;
// The picture's middle pixel becomes the origin, so dot positions count from the centre of the
// picture and not from its corner.
constexpr float kCentre = 128.0f;

// Holds a layout and its voice key side by side, so the two lists taken from the records share one
// order.
struct Record {
    ConnectTheDotsLayout layout;
    std::string voice;
};

Record Layout(const std::string& name, const std::string& word,
              std::initializer_list<std::pair<float, float>> pixels) {
    Record record;
    record.layout.name = name;
    record.layout.sprite = "img_" + word;
    record.layout.vectorShape = "ctd_outline_" + word;
    record.layout.whiteShape = "ctd_white_" + word;
    for (const auto& [x, y] : pixels) record.layout.layoutPositions.push_back(ConnectTheDotsPoint(x, y));
    record.voice = "v_" + word;
    return record;
}

// Built once, on the first call. Each entry of the included list becomes one Layout call with a
// trailing comma, so the entries form the initialiser as they stand.
const std::vector<Record>& Records() {
#define CONNECT_THE_DOTS_LAYOUT(name, word, ...) Layout(name, word, {__VA_ARGS__}),
    static const std::vector<Record> records = {
#include "games/shapes/ConnectTheDotsLayouts.inc"
    };
#undef CONNECT_THE_DOTS_LAYOUT
    return records;
}

}  // namespace

// The vertical term is reversed because picture rows count downwards and world y upwards. Pixel
// (228, 28) gives (100 / 200 * 6, 100 / 200 * 6) = (3, 3), up and to the right of the centre.
platform::Vector2 ConnectTheDotsPoint(float px, float py) {
    return {(px - kCentre) / kPixelsPerUnit * kConnectTheDotsPictureScale,
            (kCentre - py) / kPixelsPerUnit * kConnectTheDotsPictureScale};
}

const std::vector<ConnectTheDotsLayout>& ConnectTheDotsLayouts() {
    static const std::vector<ConnectTheDotsLayout> layouts = [] {
        std::vector<ConnectTheDotsLayout> out;
        for (const Record& r : Records()) out.push_back(r.layout);
        return out;
    }();
    return layouts;
}

const std::vector<std::string>& ConnectTheDotsLayoutVoices() {
    static const std::vector<std::string> voices = [] {
        std::vector<std::string> out;
        for (const Record& r : Records()) out.push_back(r.voice);
        return out;
    }();
    return voices;
}
