// Clip lookup and the builder the generated libraries call.
#include "characters/AnimLibrary.h"

#include <algorithm>
#include <cctype>

#include "gamekit/GameContext.h"
#include "platform/log/Log.h"

using kit::Lower;

// Finds clips by name and turns builder calls into stored records. Clips must be added first, then
// layers, then frames and tweens: a layer goes only to clips already held, and a frame or tween
// that matches no clip name or layer order is dropped without a message. In edit mode, calls for
// other clips are ignored, so those clips keep their data. A looked-up clip pointer points into
// the clip vector, so adding a clip can invalidate it.
DataAnim* AnimLibrary::GetAnim(const std::string& aName) {
    const std::string wanted = Lower(aName);
    for (DataAnim& anim : anims)
        if (Lower(anim.name) == wanted) return &anim;
    platform::Log::Warning("ANIM NOT FOUND " + aName);
    return nullptr;
}

std::string AnimLibrary::GetFirstAnimName() {
    platform::Log::Info("ANIMS " + std::to_string(anims.size()));
    return anims.empty() ? std::string() : anims.front().name;
}

void AnimLibrary::AddAnim(const std::string& aName, int startIndex) {
    // Outside edit mode a repeated name makes a second clip; lookup returns the first, while
    // frames and tweens go to both.
    if (!InEditMode()) {
        anims.emplace_back(aName, startIndex);
        return;
    }
    if (aName != animEditChoice) return;
    for (DataAnim& anim : anims) {
        if (anim.name == aName) {
            // Assigning a fresh clip drops its old layers, frames and tweens but keeps its place
            // in the list.
            anim = DataAnim(aName, startIndex);
            return;
        }
    }
    anims.emplace_back(aName, startIndex);
}

void AnimLibrary::AddGraphic(const std::string& aName) { graphics.emplace_back(aName); }

void AnimLibrary::AddLayer(int displayOrder, const std::string& aName, bool clothingSlot, bool outline,
                           const std::string& slotName) {
    const bool edit = InEditMode();
    // A layer call names no clip, so outside edit mode each clip held so far gets its own copy.
    for (DataAnim& anim : anims) {
        if (edit && anim.name != animEditChoice) continue;
        anim.AddLayer(displayOrder, aName, clothingSlot, outline, slotName);
        if (edit) platform::Log::Info("add layer");
    }
}

void AnimLibrary::HandFrame(const DataLayerFrame& frame, const std::string& animName, int layerIndex) {
    if (!Accepts(animName)) return;
    for (DataAnim& anim : anims)
        if (anim.name == animName) anim.AddFrame(frame, layerIndex);
}

void AnimLibrary::AddFrame(int fnum, const std::string& animName, int layerIndex,
                           const std::string& graphicName, float x, float y, float scaleX, float scaleY,
                           float rotation) {
    DataLayerFrame f(fnum);
    f.x = x;
    f.y = y;
    f.scaleX = scaleX;
    f.scaleY = scaleY;
    // The builder takes clockwise degrees and the record holds counter-clockwise ones, so 30 is
    // stored as -30.
    f.rotation = -rotation;
    f.graphic = graphicName;
    HandFrame(f, animName, layerIndex);
}

void AnimLibrary::AddStaticFrame(int fnum, const std::string& animName, int layerIndex,
                                 const std::string& graphicName, float x, float y, float scaleX, float scaleY,
                                 float rotation) {
    DataLayerFrame f(fnum);
    f.x = x;
    f.y = y;
    f.scaleX = scaleX;
    f.scaleY = scaleY;
    f.rotation = -rotation;
    f.graphic = graphicName;
    f.isStatic = true;
    HandFrame(f, animName, layerIndex);
}

void AnimLibrary::AddBlankFrame(int fnum, const std::string& animName, int layerIndex) {
    DataLayerFrame f(fnum);
    // A blank still fills its frame number; without it the next frame's number would exceed the
    // layer's count and be rejected.
    f.isBlank = true;
    HandFrame(f, animName, layerIndex);
}

void AnimLibrary::AddTween(int /*fnum*/, const std::string& animName, int layerIndex, float xStart,
                           float yStart, float scaleXStart, float scaleYStart, float rotationStart, float x,
                           float y, float scaleX, float scaleY, float rotation, float duration,
                           float offset) {
    // The frame number plays no part here: the tween's place in the clip comes from its offset
    // alone.
    if (!Accepts(animName)) return;
    DataLayerTween t;
    t.xStart = xStart;
    t.yStart = yStart;
    t.scaleXStart = scaleXStart;
    t.scaleYStart = scaleYStart;
    t.rotationStart = -rotationStart;
    t.x = x;
    t.y = y;
    t.scaleX = scaleX;
    t.scaleY = scaleY;
    t.rotation = -rotation;
    t.duration = duration;
    t.offset = offset;
    for (DataAnim& anim : anims)
        if (anim.name == animName) anim.AddTween(t, layerIndex);
}
