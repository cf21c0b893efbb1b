#pragma once
// Records the builder calls of a table's expansion in order, so tests can check the calls themselves
// (kinds, order, arguments as passed) and not only what the library made of them.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "characters/AnimTable.h"

namespace animtest {

enum class Call { Anim, Layer, Graphic, Frame, Static, Blank, Tween };

struct Recorded {
    Call kind = Call::Anim;
    int fnum = 0;      // timeline frame (frames, tweens), start index (clips) or display order (layers)
    std::string anim;  // clip name
    int layer = 0;     // display order
    std::string name;  // sprite or layer name
    std::array<float, 12> v{};  // frame: x y sx sy rot; tween: start x y sx sy rot, end x y sx sy rot, ... as
    float duration = 0, offset = 0;
};

class RecordingBuilder final : public animtable::Builder {
public:
    std::vector<Recorded> calls;

    int Count(Call kind) const {
        int n = 0;
        for (const Recorded& c : calls) n += c.kind == kind;
        return n;
    }
    std::vector<std::string> Graphics() const {
        std::vector<std::string> out;
        for (const Recorded& c : calls)
            if (c.kind == Call::Graphic) out.push_back(c.name);
        return out;
    }
    // The frame call (keyed, static or blank) of a layer at a timeline frame; null when there is none.
    const Recorded* FrameAt(int layer, int fnum) const {
        for (const Recorded& c : calls)
            if ((c.kind == Call::Frame || c.kind == Call::Static || c.kind == Call::Blank) &&
                c.layer == layer && c.fnum == fnum)
                return &c;
        return nullptr;
    }

    void AddAnim(const std::string& aName, int startIndex) override {
        Recorded r = Make(Call::Anim, startIndex, aName, 0);
        calls.push_back(r);
    }
    void AddLayer(int displayOrder, const std::string& aName, bool clothingSlot, bool outline,
                  const std::string& slotName) override {
        Recorded r = Make(Call::Layer, displayOrder, slotName, displayOrder);
        r.name = aName;
        r.v[0] = clothingSlot ? 1.0f : 0.0f;
        r.v[1] = outline ? 1.0f : 0.0f;
        calls.push_back(r);
    }
    void AddGraphic(const std::string& aName) override {
        Recorded r = Make(Call::Graphic, 0, "", 0);
        r.name = aName;
        calls.push_back(r);
    }
    void AddFrame(int fnum, const std::string& animName, int layerIndex, const std::string& graphicName,
                  float x, float y, float scaleX, float scaleY, float rotation) override {
        calls.push_back(
            Drawn(Call::Frame, fnum, animName, layerIndex, graphicName, {x, y, scaleX, scaleY, rotation}));
    }
    void AddStaticFrame(int fnum, const std::string& animName, int layerIndex, const std::string& graphicName,
                        float x, float y, float scaleX, float scaleY, float rotation) override {
        calls.push_back(
            Drawn(Call::Static, fnum, animName, layerIndex, graphicName, {x, y, scaleX, scaleY, rotation}));
    }
    void AddBlankFrame(int fnum, const std::string& animName, int layerIndex) override {
        calls.push_back(Make(Call::Blank, fnum, animName, layerIndex));
    }
    void AddTween(int fnum, const std::string& animName, int layerIndex, float xStart, float yStart,
                  float scaleXStart, float scaleYStart, float rotationStart, float x, float y, float scaleX,
                  float scaleY, float rotation, float duration, float offset) override {
        Recorded r = Make(Call::Tween, fnum, animName, layerIndex);
        r.v = {xStart, yStart, scaleXStart, scaleYStart, rotationStart, x, y, scaleX, scaleY, rotation, 0, 0};
        r.duration = duration;
        r.offset = offset;
        calls.push_back(r);
    }

private:
    static Recorded Make(Call kind, int fnum, const std::string& anim, int layer) {
        Recorded r;
        r.kind = kind;
        r.fnum = fnum;
        r.anim = anim;
        r.layer = layer;
        return r;
    }
    static Recorded Drawn(Call kind, int fnum, const std::string& anim, int layer, const std::string& sprite,
                          std::array<float, 5> pose) {
        Recorded r = Make(kind, fnum, anim, layer);
        r.name = sprite;
        for (size_t i = 0; i < pose.size(); ++i) r.v[i] = pose[i];
        return r;
    }
};

}  // namespace animtest
