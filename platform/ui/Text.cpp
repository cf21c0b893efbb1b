// Canvas text: layout on change, quads from the shown arrays.
#include "platform/ui/Text.h"

#include "platform/render/TextEvents.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

// Lays text out only when its string or layout settings differ from those of the last build, then
// turns the shown arrays into quads. info_ holds the layout that effects may edit, and shown_ is
// the copy that gets drawn, so edits appear only after UpdateVertexData. A rebuild replaces both.
TextSettings Text::Settings() const {
    TextSettings s;
    s.font = font;
    s.fontSize = fontSize;
    s.enableAutoSizing = enableAutoSizing;
    s.fontSizeMin = fontSizeMin;
    s.fontSizeMax = fontSizeMax;
    s.alignment = alignment;
    s.enableWordWrapping = enableWordWrapping;
    s.color = Color::White();  // the graphic colour is applied when drawn
    if (const auto* rt = dynamic_cast<const RectTransform*>(transform())) {
        const Rect r = rt->rect();
        s.rectSize = {r.width, r.height};
        s.pivot = rt->pivot();
    }
    s.unitsPerFontSize = 1.0f;
    s.characterSpacing = characterSpacing;
    s.lineSpacing = lineSpacing;
    s.richText = richText;
    return s;
}

bool Text::Changed() const {
    return !built_ || text != builtText_ || !SameLayoutSettings(Settings(), builtSettings_);
}

void Text::Rebuild() {
    // The built state is stored before the event is raised, so a listener that calls textInfo()
    // does not start another rebuild.
    builtSettings_ = Settings();
    builtText_ = text;
    built_ = true;
    TextLayout::Build(text, builtSettings_, info_);
    shown_ = info_.meshInfo;
    TextChangedEvent().Raise(this);
}

void Text::ForceMeshUpdate() { Rebuild(); }

TextInfo& Text::textInfo() {
    if (Changed()) Rebuild();
    return info_;
}

void Text::UpdateVertexData() { shown_ = info_.meshInfo; }

void Text::PopulateMesh(UIMesh& mesh) {
    if (Changed()) Rebuild();
    for (const TextMeshInfo& m : shown_) {
        // Uses only whole quads that all three arrays cover: lengths of 10, 8 and 9 give 8
        // vertices.
        const size_t n = std::min({m.vertices.size(), m.uvs.size(), m.colors.size()}) / 4 * 4;
        if (n == 0) continue;
        UIMesh::Part& part = mesh.PartFor(m.texture);
        // The part may already hold vertices, so indices start after them.
        const auto base = static_cast<std::uint32_t>(part.vertices.size());
        for (size_t i = 0; i < n; ++i) part.vertices.push_back({m.vertices[i], m.uvs[i], m.colors[i]});
        for (std::uint32_t q = 0; q < n / 4; ++q)
            for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) part.indices.push_back(base + q * 4 + k);
    }
}

}  // namespace platform::ui
