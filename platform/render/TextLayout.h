#pragma once
// Lays a string out into per-character quads (bottom-left, top-left, top-right, bottom-right) grouped in
// one vertex array per atlas page ("material"). Shared by world text and canvas text.

#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Font.h"

namespace platform {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

enum class TextAlignmentOptions {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};
HorizontalAlignment HorizontalOf(TextAlignmentOptions a);
VerticalAlignment VerticalOf(TextAlignmentOptions a);

struct TextSettings {
    std::shared_ptr<Font> font;  // null means Font::Default()
    float fontSize = 36.0f;
    bool enableAutoSizing = false;
    float fontSizeMin = 18.0f;
    float fontSizeMax = 72.0f;
    TextAlignmentOptions alignment = TextAlignmentOptions::TopLeft;
    bool enableWordWrapping = true;
    Color color = Color::White();
    // Layout box in local units, placed by its pivot at the local origin.
    Vector2 rectSize{20.0f, 5.0f};
    Vector2 pivot{0.5f, 0.5f};
    // Local units per font-size unit: 0.1 for world text, 1 for canvas text in pixels.
    float unitsPerFontSize = 0.1f;
    float characterSpacing = 0.0f;  // em / 100, added to every advance
    float lineSpacing = 0.0f;       // em / 100, added between lines
    // Off: <s> marks are shown as typed (names and other text from players are never mark-up).
    bool richText = true;
};

// True when two settings lay a text out the same way; text components rebuild only when this fails.
bool SameLayoutSettings(const TextSettings& a, const TextSettings& b);

struct TextCharacterInfo {
    char32_t character = 0;
    int index = 0;  // byte offset in the source text
    bool isVisible = false;
    int materialReferenceIndex = 0;
    int vertexIndex = 0;  // first of the four quad vertices in its material's array
    int lineNumber = 0;
    bool strikethrough = false;
    Vector3 bottomLeft, topLeft, topRight, bottomRight;  // quad corners as laid out
    float origin = 0;                                    // pen x
    float xAdvance = 0;                                  // pen x after the character
    float baseLine = 0;
    Color color;
};

struct TextLineInfo {
    int firstCharacterIndex = 0;
    int lastCharacterIndex = -1;
    int characterCount = 0;
    float width = 0;
    float baseline = 0;
    float ascender = 0;
    float descender = 0;
};

struct TextMeshInfo {
    std::shared_ptr<Texture> texture;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    int vertexCount() const { return static_cast<int>(vertices.size()); }
};

struct TextInfo {
    int characterCount = 0;
    std::vector<TextCharacterInfo> characterInfo;
    int lineCount = 0;
    std::vector<TextLineInfo> lineInfo;
    std::vector<TextMeshInfo> meshInfo;
    int materialCount() const { return static_cast<int>(meshInfo.size()); }
    // Box of the laid-out ink (glyph outlines, not padding), in local units; empty text gives a zero box
    // at the rectangle's anchor.
    Bounds textBounds;
    float fontSizeUsed = 0;
    // A copy of every material's arrays, for effects that restore glyphs before editing them.
    std::vector<TextMeshInfo> CopyMeshInfoVertexData() const { return meshInfo; }
    void Clear();
};

namespace TextLayout {
// The text with its <s>...</s> marks (unless richText is off); other tags are kept as text.
void Build(const std::string& text, const TextSettings& settings, TextInfo& out);
// The text without its strike-through tags, as shown.
std::string StripTags(const std::string& text);
}  // namespace TextLayout

}  // namespace platform
