#pragma once
// A figure's set of cut-out clips, the sprite names they use and the sprite table by name. Generated
// subclasses fill it through the builder operations; the player only reads it.

#include <memory>
#include <string>
#include <vector>

#include "characters/AnimData.h"
#include "core/DictionaryOfStringAndSprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

class AnimLibrary : public platform::Component {
public:
    std::shared_ptr<platform::Texture> spriteSheetToLoad;  // authoring data, never read
    std::vector<DataAnim> anims;
    std::vector<DataAnimGraphic> graphics;  // announced names, duplicates kept; never read at run time
    DictionaryOfStringAndSprite sprites;
    float fps = 0;
    std::vector<std::string> animNames;  // "None" then the clip names, when filled
    std::string animEditChoice;          // "None" or the one clip the builder rebuilds

    virtual void LoadAnimNames() {}
    virtual void LoadAnimData() {}

    // Case-insensitive; the first match wins. Warns and returns null when missing.
    DataAnim* GetAnim(const std::string& aName);
    std::string GetFirstAnimName();

    // Builder. Names compare exactly; fnum is a timeline frame and layerIndex a display order.
    void AddAnim(const std::string& aName, int startIndex);
    void AddGraphic(const std::string& aName);
    void AddLayer(int displayOrder, const std::string& aName, bool clothingSlot, bool outline,
                  const std::string& slotName);
    void AddFrame(int fnum, const std::string& animName, int layerIndex, const std::string& graphicName,
                  float x, float y, float scaleX, float scaleY, float rotation);
    void AddStaticFrame(int fnum, const std::string& animName, int layerIndex, const std::string& graphicName,
                        float x, float y, float scaleX, float scaleY, float rotation);
    void AddBlankFrame(int fnum, const std::string& animName, int layerIndex);
    void AddTween(int fnum, const std::string& animName, int layerIndex, float xStart, float yStart,
                  float scaleXStart, float scaleYStart, float rotationStart, float x, float y, float scaleX,
                  float scaleY, float rotation, float duration, float offset);

    // Single-clip edit mode: only `animEditChoice` is rebuilt.
    bool InEditMode() const { return animEditChoice != "None" && !animNames.empty(); }

private:
    bool Accepts(const std::string& animName) const { return !InEditMode() || animName == animEditChoice; }
    void HandFrame(const DataLayerFrame& frame, const std::string& animName, int layerIndex);
};
