#pragma once
// A TrueType/OpenType font with a growing glyph atlas: glyphs are rendered by FreeType on first use
// into RGBA pages (white, coverage in alpha). Metrics are in em units (1 = the font size).

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Texture.h"

namespace platform {

class Font {
public:
    struct Glyph {
        bool found = false;     // the font has this character (else the fallback box is used)
        bool hasImage = false;  // false for spaces and other blank glyphs
        float advance = 0;      // pen advance
        // Quad around the glyph image, from the pen position on the baseline (includes the padding).
        float left = 0, bottom = 0, right = 0, top = 0;
        // Tight ink box, same frame, without padding.
        float inkLeft = 0, inkBottom = 0, inkRight = 0, inkTop = 0;
        Vector2 uvMin, uvMax;  // uvMin at the image's top-left
        int page = 0;
    };

    // Loads a font file; null (with a warning) when it cannot be read.
    static std::shared_ptr<Font> LoadFromFile(const std::string& path);
    static std::shared_ptr<Font> LoadFromMemory(std::vector<std::uint8_t> bytes, const std::string& name);
    // The asset catalogue registers fonts by key; "Andika" is the default text font.
    static void Register(const std::string& key, std::shared_ptr<Font> font);
    static std::shared_ptr<Font> Find(const std::string& key);
    // "Andika" when registered, else the system copy of Andika; null only when neither exists.
    static std::shared_ptr<Font> Default();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    const Glyph& GetGlyph(char32_t ch);
    float Kerning(char32_t left, char32_t right);
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }  // negative
    float lineHeight() const { return lineHeight_; }
    float strikeoutPosition() const { return strikeY_; }
    float strikeoutThickness() const { return strikeSize_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    const std::shared_ptr<Texture>& page(int index) const;
    // A solid white spot on page 0, for strike marks drawn with the glyphs.
    Vector2 whiteUv() const { return whiteUv_; }
    // Atlas resolution in pixels per em.
    static constexpr int kPixelsPerEm = 64;
    // Empty atlas pixels inside each glyph's texture rectangle, around its ink.
    static constexpr int kGlyphPadding = 2;

private:
    struct Impl;
    Font(std::unique_ptr<Impl> impl, std::string name);
    // Room for a w x h rectangle with an empty gutter around it; (x, y) is its corner inside the gutter.
    bool Pack(int w, int h, int& x, int& y, int& page);

    std::unique_ptr<Impl> impl_;
    std::string name_;
    float ascender_ = 0.8f, descender_ = -0.2f, lineHeight_ = 1.2f;
    float strikeY_ = 0.25f, strikeSize_ = 0.05f;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::vector<std::shared_ptr<Texture>> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    Vector2 whiteUv_;
};

}  // namespace platform
