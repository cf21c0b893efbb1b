#pragma once
// Canvas text: laid out by the same text engine as world text, in canvas units (font size in
// units), inside the element's rect. Fields work like TextMesh's; a change is laid out again before
// the next draw. With richText off, "<s>" marks are shown as typed: text that players typed (names)
// is never read as mark-up. Effects edit textInfo().meshInfo and call UpdateVertexData, as on
// world text; the colour (with tint and group alpha) multiplies the vertex colours when drawn.

#include <memory>
#include <string>
#include <vector>

#include "platform/render/TextLayout.h"
#include "platform/ui/Graphic.h"

namespace platform::ui {

class Text : public Graphic {
public:
    std::string text;
    std::shared_ptr<Font> font;  // null: Font::Default()
    float fontSize = 36.0f;
    bool enableAutoSizing = false;
    float fontSizeMin = 18.0f;
    float fontSizeMax = 72.0f;
    TextAlignmentOptions alignment = TextAlignmentOptions::TopLeft;
    bool enableWordWrapping = true;
    bool richText = true;
    float characterSpacing = 0.0f;
    float lineSpacing = 0.0f;

    // Lays the text out now (when anything changed since the last layout, or always with force).
    void ForceMeshUpdate();
    // Layout results; laid out first when a field (or the rect) changed.
    TextInfo& textInfo();
    // Shows the edited textInfo().meshInfo arrays.
    void UpdateVertexData();
    Bounds textBounds() { return textInfo().textBounds; }
    float fontSizeUsed() { return textInfo().fontSizeUsed; }

    void PopulateMesh(UIMesh& mesh) override;

private:
    TextSettings Settings() const;
    bool Changed() const;
    void Rebuild();

    TextInfo info_;
    std::vector<TextMeshInfo> shown_;
    bool built_ = false;
    std::string builtText_;
    TextSettings builtSettings_;
};

}  // namespace platform::ui
