#pragma once
// Compact form of a generated animation library: clips, layers, runs of frames per layer (what each layer
// shows) and a separate pose overlay (where it shows it: the art's transforms). One expander replays a
// table as the builder calls of the generated shape, so libraries are data, not pages of calls.

#include <cstdint>
#include <span>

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
};

// Issues the table's builder calls on `lib` in the generated shape: every AddAnim, every AddLayer, then
// layer by layer the whole timeline. Adds to what the library holds, as the builder does.
void Expand(AnimLibrary& lib, const Table& table);
// "None" followed by the clip names in timeline order.
void FillAnimNames(AnimLibrary& lib, const Table& table);

}  // namespace animtable
