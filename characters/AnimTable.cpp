// Replays a compact library table through the builder.
#include "characters/AnimTable.h"

#include <string>
#include <vector>

#include "characters/AnimLibrary.h"
#include "platform/log/Log.h"

namespace animtable {
namespace {

// Expands a compact table into builder calls, either on a given builder or on a library through a
// forwarding adapter. Clips and layers are announced first, then each layer walks its runs across
// the whole timeline and emits one call per frame, plus sprite announcements and tweens. Poses are
// looked up separately from runs, by layer and frame. The expander keeps the current layer's poses
// as pointers into the table, so the table must stay alive and unchanged during the expansion.
constexpr float kTimelineFps = 30.0f;

struct PoseValue {
    float x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0;
};

// Each component is blended on its own and t = 0 gives exactly a. Rotation is blended as a plain
// number, not along the shorter arc: halfway from 350 to 10 is 180.
PoseValue Lerp(const PoseValue& a, const PoseValue& b, float t) {
    auto l = [t](float u, float v) { return u + (v - u) * t; };
    return {l(a.x, b.x), l(a.y, b.y), l(a.scaleX, b.scaleX), l(a.scaleY, b.scaleY),
            l(a.rotation, b.rotation)};
}

// The library's own builder behind the expansion interface.
class LibraryBuilder final : public Builder {
public:
    explicit LibraryBuilder(AnimLibrary& lib) : lib_(lib) {}
    void AddAnim(const std::string& aName, int startIndex) override { lib_.AddAnim(aName, startIndex); }
    void AddLayer(int displayOrder, const std::string& aName, bool clothingSlot, bool outline,
                  const std::string& slotName) override {
        lib_.AddLayer(displayOrder, aName, clothingSlot, outline, slotName);
    }
    void AddGraphic(const std::string& aName) override { lib_.AddGraphic(aName); }
    void AddFrame(int fnum, const std::string& animName, int layerIndex, const std::string& graphicName,
                  float x, float y, float scaleX, float scaleY, float rotation) override {
        lib_.AddFrame(fnum, animName, layerIndex, graphicName, x, y, scaleX, scaleY, rotation);
    }
    void AddStaticFrame(int fnum, const std::string& animName, int layerIndex, const std::string& graphicName,
                        float x, float y, float scaleX, float scaleY, float rotation) override {
        lib_.AddStaticFrame(fnum, animName, layerIndex, graphicName, x, y, scaleX, scaleY, rotation);
    }
    void AddBlankFrame(int fnum, const std::string& animName, int layerIndex) override {
        lib_.AddBlankFrame(fnum, animName, layerIndex);
    }
    void AddTween(int fnum, const std::string& animName, int layerIndex, float xStart, float yStart,
                  float scaleXStart, float scaleYStart, float rotationStart, float x, float y, float scaleX,
                  float scaleY, float rotation, float duration, float offset) override {
        lib_.AddTween(fnum, animName, layerIndex, xStart, yStart, scaleXStart, scaleYStart, rotationStart, x,
                      y, scaleX, scaleY, rotation, duration, offset);
    }

private:
    // Held by reference, so the library must outlive this adapter.
    AnimLibrary& lib_;
};

class Expander {
public:
    Expander(Builder& lib, const Table& table) : lib_(lib), t_(table) {}

    void Run() {
        // The library hands a layer only to clips it already holds, so all clips must come before
        // the first layer.
        for (const Clip& c : t_.clips) lib_.AddAnim(c.name, c.firstFrame);
        for (const Layer& l : t_.layers) lib_.AddLayer(l.order, l.name, l.clothing, l.outline, l.slot);
        size_t next = 0;
        // Each layer starts at the run where the previous one stopped. Runs must therefore be
        // grouped by layer in the same order as the layer list; a run out of place stops the walk
        // and is counted as left over below.
        for (const Layer& l : t_.layers) next = EmitLayer(l.order, next);
        if (next != t_.runs.size())
            platform::Log::Error("animation table: runs left over after the last layer (" +
                                 std::to_string(t_.runs.size() - next) + ")");
    }

private:
    // Emits one layer's timeline and returns the index of the first run that belongs to another
    // layer. The pose lists are refilled here, because PoseAt reads them without checking the
    // layer.
    size_t EmitLayer(int order, size_t runIndex) {
        poses_.clear();
        overlay_.clear();
        for (const Pose& p : t_.poses)
            if (p.layer == order) poses_.push_back(&p);
        for (const Pose& p : t_.overlay)
            if (p.layer == order) overlay_.push_back(&p);
        int frame = 0;
        std::string lastSprite;
        bool anyDrawn = false;
        bool afterStatic = false;
        for (; runIndex < t_.runs.size() && t_.runs[runIndex].layer == order; ++runIndex) {
            const animtable::Run& run = t_.runs[runIndex];
            if (run.show == Show::Static) {
                EmitStaticRun(order, frame, run, lastSprite, anyDrawn);
                afterStatic = true;
            } else {
                // Frames past the end of the timeline are cut: with 100 frames, a run of 10
                // starting at 95 emits 5. The position still advances by 10, so the coverage check
                // below reports 105 of 100.
                for (int k = 0; k < run.count && frame + k < t_.frameCount; ++k) {
                    const int f = frame + k;
                    const std::string clip = ClipOf(f);
                    if (run.show == Show::Blank) {
                        lib_.AddBlankFrame(f, clip, order);
                        continue;
                    }
                    // Blank frames skip the reset of afterStatic, so the edge is the first
                    // keyframe drawn after a tweened run even when blanks lie between them.
                    const bool edge = t_.graphicRule == GraphicRule::OnChangeAndTweenEdges && afterStatic;
                    // Blanks also leave lastSprite alone, so a sprite that returns unchanged after
                    // a gap is not announced again by the change test.
                    if (!anyDrawn || lastSprite != run.sprite || edge || Marked(order, f))
                        lib_.AddGraphic(run.sprite);
                    anyDrawn = true;
                    afterStatic = false;
                    lastSprite = run.sprite;
                    const PoseValue p = PoseAt(f);
                    lib_.AddFrame(f, clip, order, run.sprite, p.x, p.y, p.scaleX, p.scaleY, p.rotation);
                }
            }
            frame += run.count;
        }
        if (frame != t_.frameCount)
            platform::Log::Error("animation table: layer " + std::to_string(order) + " covers " +
                                 std::to_string(frame) + " of " + std::to_string(t_.frameCount) + " frames");
        // Uncovered frames are filled with blanks, so the layer still gets a call for each
        // remaining timeline frame.
        for (; frame < t_.frameCount; ++frame) lib_.AddBlankFrame(frame, ClipOf(frame), order);
        return runIndex;
    }

    // Emits a tweened run as static frames plus a single tween issued after the first of them. The
    // last sprite and the drawn flag are passed by reference so that the announcement rule carries
    // on into the layer's next runs.
    void EmitStaticRun(int order, int first, const animtable::Run& run, std::string& lastSprite,
                       bool& anyDrawn) {
        const std::string clip = ClipOf(first);
        const int clipFirst = ClipStart(first);
        const Tween* given = GivenTween(order, first);
        const PoseValue from = PoseAt(first);
        // The target is the pose at the frame after the run. For a run of 10 starting at 20 it is
        // the pose at 30, and frame 25 gets the halfway pose. The blend factor stops at 0.9, so
        // the target itself is left to the frame that follows.
        const PoseValue to = PoseAt(first + run.count);
        for (int k = 0; k < run.count && first + k < t_.frameCount; ++k) {
            const int f = first + k;
            // Crossing a clip boundary is only reported: the frame still goes to the clip it falls
            // in, while the tween stays with the clip where the run began.
            if (ClipOf(f) != clip)
                platform::Log::Error("animation table: tweened run of layer " + std::to_string(order) +
                                     " crosses into clip " + ClipOf(f));
            const bool announce = !anyDrawn || lastSprite != run.sprite ||
                                  (k == 0 && t_.graphicRule == GraphicRule::OnChangeAndTweenEdges) ||
                                  Marked(order, f);
            if (announce) lib_.AddGraphic(run.sprite);
            anyDrawn = true;
            lastSprite = run.sprite;
            const PoseValue p =
                given ? PoseAt(f) : Lerp(from, to, static_cast<float>(k) / static_cast<float>(run.count));
            lib_.AddStaticFrame(f, ClipOf(f), order, run.sprite, p.x, p.y, p.scaleX, p.scaleY, p.rotation);
            if (k == 0 && given)
                lib_.AddTween(f, clip, order, given->xStart, given->yStart, given->scaleXStart,
                              given->scaleYStart, given->rotationStart, given->x, given->y, given->scaleX,
                              given->scaleY, given->rotation, given->duration, given->offset);
            else if (k == 0)
                lib_.AddTween(f, clip, order, from.x, from.y, from.scaleX, from.scaleY, from.rotation, to.x,
                              to.y, to.scaleX, to.scaleY, to.rotation,
                              static_cast<float>(run.count) / kTimelineFps,
                              static_cast<float>(first - clipFirst) / kTimelineFps);
        }
    }

    // Picks the entry with the highest frame not after the requested one, so neither list needs
    // sorting. The overlay is scanned first and ties replace the choice, which is how a pose in
    // poses_ wins on an equal frame. Overlay at 10 beats poses at 5 for frame 12. Before any entry
    // applies, the result is the default pose: origin, scale 1, no rotation.
    PoseValue PoseAt(int frame) const {
        const Pose* best = nullptr;
        for (const Pose* p : overlay_)
            if (p->frame <= frame && (!best || p->frame >= best->frame)) best = p;
        for (const Pose* p : poses_)
            if (p->frame <= frame && (!best || p->frame >= best->frame)) best = p;
        if (!best) return {};
        return {best->x, best->y, best->scaleX, best->scaleY, best->rotation};
    }

    // Needs an exact frame match, and is asked only for drawn frames, so a mark on a blank frame
    // has no effect.
    bool Marked(int order, int frame) const {
        for (const Mark& m : t_.extraGraphics)
            if (m.layer == order && m.frame == frame) return true;
        return false;
    }
    // The tween's frame must equal the run's first frame; otherwise the run falls back to a tween
    // computed from its poses.
    const Tween* GivenTween(int order, int frame) const {
        for (const Tween& t : t_.tweens)
            if (t.layer == order && t.frame == frame) return &t;
        return nullptr;
    }

    // The last listed clip starting at or before the frame wins, so clips must be listed in
    // ascending order. With starts at 0, 40 and 90, frame 60 gives index 1. A frame before the
    // first start also gives 0, so callers must rule out an empty clip list first.
    int ClipIndex(int frame) const {
        int found = 0;
        for (size_t i = 0; i < t_.clips.size(); ++i)
            if (t_.clips[i].firstFrame <= frame) found = static_cast<int>(i);
        return found;
    }
    std::string ClipOf(int frame) const {
        return t_.clips.empty() ? std::string() : t_.clips[ClipIndex(frame)].name;
    }
    int ClipStart(int frame) const { return t_.clips.empty() ? 0 : t_.clips[ClipIndex(frame)].firstFrame; }

    Builder& lib_;
    const Table& t_;
    std::vector<const Pose*> poses_;
    std::vector<const Pose*> overlay_;
};

}  // namespace

void Expand(Builder& out, const Table& table) { Expander(out, table).Run(); }

void Expand(AnimLibrary& lib, const Table& table) {
    LibraryBuilder out(lib);
    Expander(out, table).Run();
}

void FillAnimNames(AnimLibrary& lib, const Table& table) {
    // Clearing first keeps repeated calls from doubling the list. A filled list also matters to
    // the builder: with it, an edit choice other than "None" turns edit mode on.
    lib.animNames.clear();
    lib.animNames.emplace_back("None");
    for (const Clip& c : table.clips) lib.animNames.emplace_back(c.name);
}

}  // namespace animtable
