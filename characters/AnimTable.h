#pragma once
// Compact form of a generated animation library: clips, layers, runs of frames per layer (what each layer
// shows) and a separate pose overlay (where it shows it: the art's transforms). One expander replays a
// table as the builder calls of the generated shape, so libraries are data, not pages of calls.

#include <cstdint>
#include <span>
#include <string>

class AnimLibrary;

namespace animtable {

struct Clip {
    const char* name;
    int firstFrame;  // on the timeline; a clip runs to the next clip's first frame
};

struct Layer {
    int order;  // display order, 1 frontmost; layers are listed in order 1, 2, ...
    const char* name;
    bool clothing = false;
    bool outline = false;
    const char* slot = "";
};

enum class Show : std::uint8_t { Blank, Key, Static };

// `count` timeline frames of one layer showing the same sprite. A layer's runs follow each other and tile
// the timeline. A Static run is one tweened run: it stays inside one clip and gets one tween.
struct Run {
    int layer;
    int count;
    Show show;
    const char* sprite = "";
};

// Art overlay: from `frame` on (until the layer's next entry) the layer stands at this pose; arguments as
// the builder takes them (rotation clockwise). A tween runs from the pose at its run's first frame to the
// pose at the frame after the run; its static frames hold the in-between poses.
struct Pose {
    int layer;
    int frame;
    float x = 0;
    float y = 0;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
};

// A tween given whole, as the builder takes it, for the tweened run of `layer` that begins at timeline
// frame `frame`. With it the run's static frames keep their own poses instead of in-between ones.
struct Tween {
    int layer;
    int frame;
    float xStart, yStart, scaleXStart, scaleYStart, rotationStart;
    float x, y, scaleX, scaleY, rotation;
    float duration, offset;
};

// One more sprite-name announcement before the frame call of `layer` at timeline frame `frame`, where
// the source library announced a name that did not change.
struct Mark {
    int layer;
    int frame;
};

enum class GraphicRule : std::uint8_t {
    OnChange,               // before a drawn frame whose sprite differs from the layer's previous drawn one
    OnChangeAndTweenEdges,  // also at each tweened run's first frame and the first keyframe after a run
};

struct Table {
    std::span<const Clip> clips;
    std::span<const Layer> layers;
    int frameCount = 0;
    std::span<const Run> runs;
    std::span<const Pose> poses;
    GraphicRule graphicRule = GraphicRule::OnChange;
    // The art's own poses, kept apart from `poses` (the values the library's data fixes). At the same
    // layer and frame a pose of `poses` wins.
    std::span<const Pose> overlay = {};
    std::span<const Tween> tweens = {};
    std::span<const Mark> extraGraphics = {};
};

// Where an expansion's calls go: the library's builder, or a recorder that checks the calls themselves.
class Builder {
public:
    virtual ~Builder() = default;
    virtual void AddAnim(const std::string& aName, int startIndex) = 0;
    virtual void AddLayer(int displayOrder, const std::string& aName, bool clothingSlot, bool outline,
                          const std::string& slotName) = 0;
    virtual void AddGraphic(const std::string& aName) = 0;
    virtual void AddFrame(int fnum, const std::string& animName, int layerIndex,
                          const std::string& graphicName, float x, float y, float scaleX, float scaleY,
                          float rotation) = 0;
    virtual void AddStaticFrame(int fnum, const std::string& animName, int layerIndex,
                                const std::string& graphicName, float x, float y, float scaleX, float scaleY,
                                float rotation) = 0;
    virtual void AddBlankFrame(int fnum, const std::string& animName, int layerIndex) = 0;
    virtual void AddTween(int fnum, const std::string& animName, int layerIndex, float xStart, float yStart,
                          float scaleXStart, float scaleYStart, float rotationStart, float x, float y,
                          float scaleX, float scaleY, float rotation, float duration, float offset) = 0;
};

// Issues the table's calls in the generated shape on `out`.
void Expand(Builder& out, const Table& table);
// Issues the table's builder calls on `lib` in the generated shape: every AddAnim, every AddLayer, then
// layer by layer the whole timeline. Adds to what the library holds, as the builder does.
void Expand(AnimLibrary& lib, const Table& table);
// "None" followed by the clip names in timeline order.
void FillAnimNames(AnimLibrary& lib, const Table& table);

}  // namespace animtable
