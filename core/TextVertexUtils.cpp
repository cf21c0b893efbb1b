// Glyph shear and corner pushes.

#include "core/TextVertexUtils.h"

#include <vector>

#include "platform/render/TextEvents.h"
#include "platform/render/TextLayout.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace {

// Rebuilds the text now and edits every visible glyph quad (bottom-left, top-left, top-right,
// bottom-right) from its laid-out corners, then shows the result.
template <class Text, class Edit>
void EditGlyphs(Text* text, Edit edit) {
    if (!text) return;
    text->ForceMeshUpdate();
    platform::TextInfo& info = text->textInfo();
    const std::vector<platform::TextMeshInfo> laidOut = info.CopyMeshInfoVertexData();
    for (int i = 0; i < info.characterCount && i < static_cast<int>(info.characterInfo.size()); ++i) {
        const platform::TextCharacterInfo& ch = info.characterInfo[static_cast<size_t>(i)];
        if (!ch.isVisible) continue;
        const int m = ch.materialReferenceIndex;
        const int v = ch.vertexIndex;
        if (m < 0 || m >= info.materialCount()) continue;
        auto& dst = info.meshInfo[static_cast<size_t>(m)].vertices;
        const auto& src = laidOut[static_cast<size_t>(m)].vertices;
        if (v < 0 || static_cast<size_t>(v) + 4 > src.size() || src.size() != dst.size()) continue;
        platform::Vector3 quad[4];
        for (int k = 0; k < 4; ++k) quad[k] = src[static_cast<size_t>(v + k)];
        edit(quad);
        for (int k = 0; k < 4; ++k) dst[static_cast<size_t>(v + k)] = quad[k];
    }
    text->UpdateVertexData();
}

// World text and canvas text share their layout and vertex arrays.
template <class Edit>
void EditGlyphsOf(platform::Component* component, Edit edit) {
    if (auto* world = dynamic_cast<platform::TextMesh*>(component)) {
        EditGlyphs(world, edit);
    } else if (auto* canvas = dynamic_cast<platform::ui::Text*>(component)) {
        EditGlyphs(canvas, edit);
    }
}

}  // namespace

void TextVertexUtils::Awake() {
    if (auto* world = GetComponent<platform::TextMesh>()) {
        m_TextComponent = world;
    } else {
        m_TextComponent = GetComponent<platform::ui::Text>();
    }
}

void TextVertexUtils::OnEnable() {
    platform::TextChangedEvent().Subscribe(this, &TextVertexUtils::OnTextChanged);
}

void TextVertexUtils::OnDisable() {
    platform::TextChangedEvent().Unsubscribe(this, &TextVertexUtils::OnTextChanged);
}

void TextVertexUtils::OnTextChanged(platform::Object* changed) {
    if (changed && changed == static_cast<platform::Object*>(m_TextComponent.get())) hasTextChanged = true;
}

void TextVertexUtils::DoSkew() {
    const float hz = skewHz, vt = skewVt;
    EditGlyphsOf(m_TextComponent.get(), [hz, vt](platform::Vector3(&quad)[4]) {
        // About the text's own origin, not the glyph's centre, so the whole line leans.
        for (auto& p : quad) p = {p.x + hz * p.y, p.y + vt * p.x, p.z};
    });
}

void TextVertexUtils::DoVertexMultByPercent() {
    const platform::Vector2 bl = botLeftPerc, tl = topLeftPerc, tr = topRightPerc, br = botRightPerc;
    EditGlyphsOf(m_TextComponent.get(), [=](platform::Vector3(&q)[4]) {
        const float w = q[2].x - q[1].x;
        const float h = q[2].y - q[3].y;
        q[0] = {q[0].x - w * bl.x, q[0].y - h * bl.y, q[0].z};
        q[1] = {q[1].x - w * tl.x, q[1].y + h * tl.y, q[1].z};
        q[2] = {q[2].x + w * tr.x, q[2].y + h * tr.y, q[2].z};
        q[3] = {q[3].x + w * br.x, q[3].y - h * br.y, q[3].z};
    });
}

void TextVertexUtils::ResetAll() {
    skewHz = 0.0f;
    skewVt = 0.0f;
    botLeftPerc = topLeftPerc = topRightPerc = botRightPerc = platform::Vector2{};
    DoSkew();
    DoVertexMultByPercent();
}
