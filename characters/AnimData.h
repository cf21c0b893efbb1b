#pragma once
// Records of a cut-out animation: a clip, its layers, their keyframes and motion tweens, and the play
// request handed to the player. Plain data; the library builds them, the player only reads them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

enum class AnimPlayMode : int { Once = 0, Loop = 1, PingPong = 2, LoopX = 3 };

// A completion receives the hold-before-idle value; a trigger how far (in frames) the play ran past it.
using AnimTrigger = std::function<void(float delay)>;

struct DataLayerFrame {
    int frameNumber = -1;
    bool isBlank = false;
    bool isStatic = false;  // transform comes from the layer's tween while playing
    float x = 0;
    float y = 0;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;  // degrees, counter-clockwise
    std::string graphic;
    bool clothingLayer = false;
    bool outline = false;
    std::string layerName;  // the layer's clothing slot

    DataLayerFrame() = default;
    explicit DataLayerFrame(int aFrameNumber) : frameNumber(aFrameNumber) {}
};

struct DataLayerTween {
    float duration = 0;
    float offset = 0;  // seconds from the clip's first frame
    float xStart = 0;
    float yStart = 0;
    float scaleXStart = 1;
    float scaleYStart = 1;
    float rotationStart = 0;
    float x = 0;
    float y = 0;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    bool forceSetStart = false;
};

struct DataLayer {
    std::vector<DataLayerFrame> frames;  // index = clip-relative frame number
    std::vector<DataLayerTween> tweens;
    std::string name;
    int displayOrder = -1;  // builder key and depth: 1 is frontmost
    bool clothingLayer = false;
    bool outline = false;
    std::string clothingLayerName;

    DataLayer() = default;
    DataLayer(int order, std::string aName, bool cl, bool ol, std::string clName);

    // The keyframe at or after `frameNumber`; a blank frame 0 for a layer without frames.
    const DataLayerFrame& GetFrame(int frameNumber);
    void AddFrame(DataLayerFrame frame);
    void AddTween(const DataLayerTween& tween) { tweens.push_back(tween); }
};

struct DataAnim {
    std::string name;
    std::vector<DataLayer> layers;
    int startFrameIndex = 0;                      // first frame on the exporter's timeline
    std::vector<DataLayerTween> containerTweens;  // moves of the whole figure; the builder never fills it

    DataAnim() = default;
    DataAnim(std::string aName, int startIndex) : name(std::move(aName)), startFrameIndex(startIndex) {}

    // Last frame number of the first layer plus one; 0 for a clip without layers or frames.
    int getFrameCount() const;
    void AddFrame(DataLayerFrame frame, int layerIndex);
    void AddTween(const DataLayerTween& tween, int layerIndex);
    void AddLayer(int displayOrder, const std::string& aName, bool clothingLayer, bool outline,
                  const std::string& clothingLayerName);
};

struct DataAnimGraphic {
    std::string name;
    DataAnimGraphic() = default;
    explicit DataAnimGraphic(std::string aName) : name(std::move(aName)) {}
};

// A play request. Trigger lists are shared with the player for the one play they serve.
struct DataAnimPlayback {
    AnimPlayMode mode = AnimPlayMode::Once;
    std::string animName;
    int numLoops = -1;
    float loopDelay = 0;
    float fps = 0;  // 0: the library's
    std::shared_ptr<std::vector<AnimTrigger>> triggers;
    std::shared_ptr<std::vector<float>> triggerTimings;
    AnimTrigger completeCallback;

    DataAnimPlayback(std::string aName, AnimPlayMode aMode, int nLoops = -1, float _loopDelay = 0)
        : mode(aMode),
          animName(std::move(aName)),
          numLoops(nLoops),
          loopDelay(_loopDelay),
          triggers(std::make_shared<std::vector<AnimTrigger>>()),
          triggerTimings(std::make_shared<std::vector<float>>()) {}
};
