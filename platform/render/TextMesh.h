#pragma once
// World-space text: laid out from the font's glyph atlas into per-character quads in its rectangle.
// Changed fields rebuild the layout before the next draw (or at once with ForceMeshUpdate). Effects
// edit textInfo().meshInfo vertex arrays and call UpdateVertexData to show them.

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/TextLayout.h"

namespace platform {

class TextMesh : public Renderer {
public:
    std::string text;
    std::shared_ptr<Font> font;  // null: Font::Default()
    float fontSize = 36.0f;
    bool enableAutoSizing = false;
    float fontSizeMin = 18.0f;
    float fontSizeMax = 72.0f;
    TextAlignmentOptions alignment = TextAlignmentOptions::TopLeft;
    Color color = Color::White();
    Vector2 rectSize{20.0f, 5.0f};  // local units, centred on the object (pivot below)
    Vector2 pivot{0.5f, 0.5f};
    bool enableWordWrapping = true;
    float characterSpacing = 0.0f;
    float lineSpacing = 0.0f;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // Lays the text out now (when anything changed since the last layout, or always with force).
    void ForceMeshUpdate();
    // Layout results; rebuilt first when a field changed since the last layout.
    TextInfo& textInfo();
    // Shows the edited textInfo().meshInfo arrays (positions, colours, uvs) of every material / one material.
    void UpdateVertexData();
    void UpdateVertexData(int materialIndex);
    // Ink box of the laid-out text in local units.
    Bounds textBounds();
    float fontSizeUsed() { return textInfo().fontSizeUsed; }

    Bounds bounds() const override;
    void Draw(DrawList& list, const DrawItemDesc& base) override;

private:
    TextSettings Settings() const;
    bool Changed() const;
    void Rebuild();

    TextInfo info_;
    std::vector<TextMeshInfo> shown_;  // what is drawn: the last upload
    bool built_ = false;
    std::string builtText_;
    TextSettings builtSettings_;
};

}  // namespace platform
