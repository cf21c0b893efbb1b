#pragma once
// Edits the glyph geometry of a text: a shear of all glyphs about the text's origin, or pushing each
// glyph's corners outward by fractions of its size. Each pass starts from freshly laid-out glyphs.

#include "platform/math/Math.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

class TextVertexUtils : public platform::Component {
public:
    float skewHz = 0.0f;
    float skewVt = 0.0f;
    bool hasTextChanged = false;
    // The world text or canvas text on the same object.
    platform::Ref<platform::Component> m_TextComponent;
    platform::Vector2 botLeftPerc;
    platform::Vector2 topLeftPerc;
    platform::Vector2 topRightPerc;
    platform::Vector2 botRightPerc;

    void DoSkew();
    void DoVertexMultByPercent();
    // Clears every setting and leaves the glyphs as laid out.
    void ResetAll();

    void OnTextChanged(platform::Object* changed);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
