// World text component: rebuilds on change, draws the uploaded per-material arrays.
#include "platform/render/TextMesh.h"

#include "platform/log/Log.h"
#include "platform/render/TextEvents.h"
#include "platform/scene/Transform.h"

namespace platform {

// Keeps a laid-out copy of the text in info_ and a separate copy of its vertex arrays in shown_,
// which is what gets drawn. Reading the layout or drawing first compares the current fields with
// those of the last build and rebuilds on a difference. Effects edit info_ and then copy it across
// with UpdateVertexData; a later rebuild overwrites both copies.
TextSettings TextMesh::Settings() const {
    TextSettings s;
    s.font = font;
    s.fontSize = fontSize;
    s.enableAutoSizing = enableAutoSizing;
    s.fontSizeMin = fontSizeMin;
    s.fontSizeMax = fontSizeMax;
    s.alignment = alignment;
    s.enableWordWrapping = enableWordWrapping;
    s.color = color;
    s.rectSize = rectSize;
    s.pivot = pivot;
    s.unitsPerFontSize = 0.1f;
    s.characterSpacing = characterSpacing;
    s.lineSpacing = lineSpacing;
    return s;
}

bool TextMesh::Changed() const {
    return !built_ || text != builtText_ || !SameLayoutSettings(Settings(), builtSettings_);
}

// The built state is recorded and shown_ filled before the event is raised, so a listener that
// calls textInfo() does not start another rebuild, and its vertex edits are not overwritten here.
void TextMesh::Rebuild() {
    builtSettings_ = Settings();
    builtText_ = text;
    built_ = true;
    TextLayout::Build(text, builtSettings_, info_);
    shown_ = info_.meshInfo;
    TextChangedEvent().Raise(this);
}

void TextMesh::ForceMeshUpdate() { Rebuild(); }

TextInfo& TextMesh::textInfo() {
    if (Changed()) Rebuild();
    return info_;
}

void TextMesh::UpdateVertexData() { shown_ = info_.meshInfo; }

void TextMesh::UpdateVertexData(int materialIndex) {
    if (materialIndex < 0 || materialIndex >= info_.materialCount()) {
        Log::Warning("TextMesh.UpdateVertexData: no material " + std::to_string(materialIndex) + " on " +
                     ToString());
        return;
    }
    const auto i = static_cast<size_t>(materialIndex);
    if (shown_.size() < info_.meshInfo.size()) shown_.resize(info_.meshInfo.size());
    shown_[i] = info_.meshInfo[i];
}

Bounds TextMesh::textBounds() { return textInfo().textBounds; }

// Uses the last layout and, being const, does not rebuild, so it can lag behind changed fields
// until the next draw or textInfo() call. Each corner is transformed separately so that a rotated
// text is still enclosed.
Bounds TextMesh::bounds() const {
    if (!transform()) return Renderer::bounds();
    const Bounds local = info_.textBounds;
    const Matrix4x4& m = transform()->localToWorldMatrix();
    const Vector3 lo = local.min(), hi = local.max();
    Bounds b{m.MultiplyPoint(lo), {}};
    b.Encapsulate(m.MultiplyPoint({lo.x, hi.y, 0}));
    b.Encapsulate(m.MultiplyPoint({hi.x, hi.y, 0}));
    b.Encapsulate(m.MultiplyPoint({hi.x, lo.y, 0}));
    return b;
}

void TextMesh::Draw(DrawList& list, const DrawItemDesc& base) {
    if (Changed()) Rebuild();
    if (!transform()) return;
    const Matrix4x4& m = transform()->localToWorldMatrix();
    const Color tint = MaterialColor();
    static std::vector<DrawVertex> verts;  // scratch, main thread only
    for (const TextMeshInfo& mesh : shown_) {
        // Effects may leave the arrays with unequal lengths, so only whole quads present in all
        // three are drawn: 10 vertices, 8 uvs and 9 colors give 8.
        const size_t n = std::min({mesh.vertices.size(), mesh.uvs.size(), mesh.colors.size()}) / 4 * 4;
        if (n == 0) continue;
        verts.resize(n);
        for (size_t i = 0; i < n; ++i)
            verts[i] = {m.MultiplyPoint(mesh.vertices[i]), mesh.uvs[i], mesh.colors[i] * tint};
        DrawItemDesc d = base;
        d.texture = mesh.texture;
        list.AddQuads(d, verts);
    }
}

}  // namespace platform
