// Frame placement and lookup rules of the clip records.
#include "characters/AnimData.h"

#include "platform/log/Log.h"

// Stores keyframes and tweens in a clip's layers and looks keyframes up again. The clip picks
// layers by display order and shifts timeline frame numbers to clip-relative ones on the way.
// Frames should reach a layer in ascending order from 0, because each is inserted at the index
// equal to its number.
DataLayer::DataLayer(int order, std::string aName, bool cl, bool ol, std::string clName)
    : name(std::move(aName)),
      displayOrder(order),
      clothingLayer(cl),
      outline(ol),
      clothingLayerName(std::move(clName)) {}

const DataLayerFrame& DataLayer::GetFrame(int frameNumber) {
    static const DataLayerFrame kEmptyLayer = [] {
        DataLayerFrame f(0);
        f.isBlank = true;
        return f;
    }();
    // The shared blank is static, so the returned reference stays valid after the call.
    if (frames.empty()) return kEmptyLayer;
    for (size_t i = 0; i < frames.size(); ++i) {
        DataLayerFrame& f = frames[i];
        // An entry still holding a negative number, such as the default -1, takes its array index
        // when that index is asked for: entry 3 becomes frame 3.
        if (static_cast<int>(i) == frameNumber && f.frameNumber < 0) {
            platform::Log::Warning("Bad frame number found " + std::to_string(f.frameNumber) +
                                   " using order in array");
            f.frameNumber = static_cast<int>(i);
            return f;
        }
        if (f.frameNumber >= frameNumber) return f;
    }
    return frames.front();  // past the last frame
}

void DataLayer::AddFrame(DataLayerFrame frame) {
    frame.clothingLayer = clothingLayer;
    frame.outline = outline;
    frame.layerName = clothingLayerName;
    const int n = frame.frameNumber;
    if (n > 0 && frames.capacity() < static_cast<size_t>(n)) frames.reserve(static_cast<size_t>(n));
    // With 5 frames held, 5 appends and a smaller number inserts before the entry there; 6 would
    // leave a gap, so it is logged and dropped.
    if (n < 0 || n > static_cast<int>(frames.size())) {
        platform::Log::Error("!!! blank frame insert failed!!! " + std::to_string(n) +
                             " to layer which has " + std::to_string(frames.capacity()));
        return;
    }
    frames.insert(frames.begin() + n, std::move(frame));
}

int DataAnim::getFrameCount() const {
    if (layers.empty() || layers.front().frames.empty()) return 0;
    return layers.front().frames.back().frameNumber + 1;
}

void DataAnim::AddFrame(DataLayerFrame frame, int layerIndex) {
    for (DataLayer& layer : layers) {
        if (layer.displayOrder != layerIndex) continue;
        DataLayerFrame f = frame;
        // In a clip that starts at timeline frame 40, timeline frame 42 is stored as 2.
        f.frameNumber -= startFrameIndex;
        layer.AddFrame(std::move(f));
    }
}

void DataAnim::AddTween(const DataLayerTween& tween, int layerIndex) {
    for (DataLayer& layer : layers)
        if (layer.displayOrder == layerIndex) layer.AddTween(tween);
}

void DataAnim::AddLayer(int displayOrder, const std::string& aName, bool clothingLayer, bool outline,
                        const std::string& clothingLayerName) {
    layers.emplace_back(displayOrder, aName, clothingLayer, outline, clothingLayerName);
}
