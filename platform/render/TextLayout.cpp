// Text layout: tag parsing, line breaking with word wrap, auto-sizing and quad generation.
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cctype>

#include "platform/log/Log.h"

namespace platform {

// Turns a UTF-8 string and its settings into positioned quads, one vertex array per font page.
// Build drives the work: Parse decodes the string into items, their advances are measured once in
// em, BreakLines cuts them into lines, and a last pass places each line in the rectangle and
// writes characters, quads and strike marks. Because the measures are in em, auto-sizing can try
// many sizes by repeating only the line breaking. Nothing is remembered between calls; the whole
// result lands in the caller's TextInfo.
HorizontalAlignment HorizontalOf(TextAlignmentOptions a) {
    switch (a) {
        case TextAlignmentOptions::TopLeft:
        case TextAlignmentOptions::Left:
        case TextAlignmentOptions::BottomLeft:
            return HorizontalAlignment::Left;
        case TextAlignmentOptions::TopRight:
        case TextAlignmentOptions::Right:
        case TextAlignmentOptions::BottomRight:
            return HorizontalAlignment::Right;
        default:
            return HorizontalAlignment::Center;
    }
}

// Left, Center and Right name no vertical edge, so they reach the default and are centred
// vertically.
VerticalAlignment VerticalOf(TextAlignmentOptions a) {
    switch (a) {
        case TextAlignmentOptions::TopLeft:
        case TextAlignmentOptions::Top:
        case TextAlignmentOptions::TopRight:
            return VerticalAlignment::Top;
        case TextAlignmentOptions::BottomLeft:
        case TextAlignmentOptions::Bottom:
        case TextAlignmentOptions::BottomRight:
            return VerticalAlignment::Bottom;
        default:
            return VerticalAlignment::Middle;
    }
}

// Empties the arrays but keeps the meshInfo entries and their textures, so materialCount() does
// not change here. Build sets the entry count and the textures again afterwards.
void TextInfo::Clear() {
    characterCount = 0;
    characterInfo.clear();
    lineCount = 0;
    lineInfo.clear();
    for (auto& m : meshInfo) {
        m.vertices.clear();
        m.uvs.clear();
        m.colors.clear();
    }
    textBounds = {};
    fontSizeUsed = 0;
}

namespace {

// One character kept by Parse. Tags and carriage returns leave no item, so item positions drift
// from byte positions and byteIndex is the way back to the source: after a three-byte opening tag
// the first letter is item 0 with byteIndex 3.
struct Item {
    char32_t ch;
    int byteIndex;
    bool strike;
};

// Decodes one UTF-8 sequence at i; malformed bytes read as U+FFFD.
char32_t DecodeUtf8(const std::string& s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        i += 1;
        return b0;
    }
    // The lead byte gives the sequence length and the top bits of the code point; each following
    // byte adds six more. For the bytes C3 A9, C3 leaves 3 and A9 leaves 0x29, so 3 << 6 | 0x29
    // gives U+00E9.
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        i += 1;
        return 0xFFFD;
    }
    // When fewer bytes are left than the lead byte promises, the whole rest of the string becomes
    // one U+FFFD.
    if (i + static_cast<size_t>(extra) >= s.size()) {
        i = s.size();
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        // Steps over the lead byte alone, so the byte that broke the sequence is decoded afresh
        // and a valid character there is kept.
        if ((b & 0xC0) != 0x80) {
            i += 1;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

// Lowers only the text's letters before comparing, so tag itself must be given in lower case. A
// tag cut short by the end of the string does not match.
bool TagAt(const std::string& s, size_t i, const char* tag) {
    const size_t n = std::char_traits<char>::length(tag);
    if (i + n > s.size()) return false;
    for (size_t k = 0; k < n; ++k)
        if (std::tolower(static_cast<unsigned char>(s[i + k])) != tag[k]) return false;
    return true;
}

// Strike tags change a depth instead of producing items, and each item records whether the depth
// was above zero when it was read. Nested tags therefore need as many closings as openings, and an
// unclosed one runs to the end of the text. Any other '<' is decoded as an ordinary character.
std::vector<Item> Parse(const std::string& text, bool richText) {
    std::vector<Item> items;
    items.reserve(text.size());
    int strikeDepth = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            if (TagAt(text, i, "<s>")) {
                ++strikeDepth;
                i += 3;
                continue;
            }
            if (TagAt(text, i, "</s>")) {
                // A stray closing tag must not take the depth below zero, or the next opening tag
                // would have no effect.
                strikeDepth = std::max(0, strikeDepth - 1);
                i += 4;
                continue;
            }
        }
        // Taken before DecodeUtf8 moves i past the character.
        const int at = static_cast<int>(i);
        char32_t cp = DecodeUtf8(text, i);
        // Dropping the carriage return makes a CR LF pair count as a single line break.
        if (cp == '\r') continue;
        items.push_back({cp, at, strikeDepth > 0});
    }
    return items;
}

// Newline is included so that it never gets a quad or counts as ink.
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0xA0 || c == '\n'; }

struct Line {
    size_t begin = 0, end = 0;  // items [begin, end)
    float width = 0;            // em, trailing spaces excluded
};

// Being in em, one set of advances serves every font size Build tries.
struct Measured {
    std::vector<float> advance;  // em per item, spacing and kerning with the previous item included
};

// Breaks the items into lines for a maximum width in em (<= 0: no limit).
std::vector<Line> BreakLines(const std::vector<Item>& items, const Measured& m, float maxWidth, bool wrap) {
    std::vector<Line> lines;
    Line cur;
    float pen = 0;
    float inkEnd = 0;           // width up to the last non-space
    size_t breakAt = SIZE_MAX;  // index after a space where the line may break
    float inkAtBreak = 0;
    // Closes the current line before item end and starts the next one there. The caller must reset
    // pen, inkEnd and breakAt, as their new values depend on the kind of break.
    auto finish = [&](size_t end, float width) {
        cur.end = end;
        cur.width = width;
        lines.push_back(cur);
        cur = Line{};
        cur.begin = end;
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const char32_t c = items[i].ch;
        if (c == '\n') {
            // The newline stays on the line it ends, so each item belongs to exactly one line.
            // Text ending in a newline gets an empty last line.
            finish(i + 1, inkEnd);
            pen = inkEnd = 0;
            breakAt = SIZE_MAX;
            continue;
        }
        const float next = pen + m.advance[i];
        // Spaces never start a new line; they may hang past the edge. The small tolerance absorbs
        // rounding, and i > cur.begin keeps at least one item on a line, so a character wider than
        // the limit cannot produce empty lines.
        if (!IsSpace(c) && wrap && maxWidth > 0 && next > maxWidth + 1e-4f && i > cur.begin) {
            if (breakAt != SIZE_MAX && breakAt > cur.begin) {
                // With a limit of 5 and advances of 1, "ab cde" overflows at e (6 > 5). The line
                // ends after the space with width 2, c and d are measured again as 2 on the new
                // line, and e then brings it to 3.
                finish(breakAt, inkAtBreak);
                // Re-measure what moved to the new line.
                pen = 0;
                inkEnd = 0;
                for (size_t k = cur.begin; k < i; ++k) {
                    pen += m.advance[k];
                    if (!IsSpace(items[k].ch)) inkEnd = pen;
                }
            } else {
                // The line has no space to break at, so the word is split just before this
                // character.
                finish(i, inkEnd);
                pen = inkEnd = 0;
            }
            breakAt = SIZE_MAX;
        }
        pen += m.advance[i];
        if (IsSpace(c)) {
            breakAt = i + 1;
            // The break comes after the space, but the width noted for it stops at the last ink,
            // so centred and right-aligned lines ignore trailing spaces.
            inkAtBreak = inkEnd;
        } else {
            inkEnd = pen;
        }
    }
    // Also runs for empty input, so there is at least one line and Build can rely on lines.size()
    // - 1 not wrapping around.
    cur.end = items.size();
    cur.width = inkEnd;
    lines.push_back(cur);
    return lines;
}

}  // namespace

// Works on single bytes, which is enough because '<' cannot occur inside a multi-byte UTF-8
// sequence. Unlike Parse, it keeps carriage returns and malformed bytes as they are.
std::string TextLayout::StripTags(const std::string& text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            if (TagAt(text, i, "<s>")) {
                i += 3;
                continue;
            }
            if (TagAt(text, i, "</s>")) {
                i += 4;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// Starts by clearing out, so edits made to its vertex arrays are lost. Font measures are in em and
// are multiplied by scale to reach local units; y grows upwards, so later lines have smaller
// baselines.
void TextLayout::Build(const std::string& text, const TextSettings& s, TextInfo& out) {
    out.Clear();
    std::shared_ptr<Font> font = s.font ? s.font : Font::Default();
    const std::vector<Item> items = Parse(text, s.richText);
    if (!font) {
        // Without a font there are no pages, so the entries left from an earlier layout go too,
        // along with their textures. The result has no lines at all.
        out.meshInfo.clear();
        return;
    }

    Measured m;
    m.advance.resize(items.size());
    const float spacing = s.characterSpacing / 100.0f;
    for (size_t i = 0; i < items.size(); ++i) {
        const char32_t c = items[i].ch;
        // A newline keeps the zero advance given by resize, and the character after it gets no
        // kerning against it.
        if (c == '\n') continue;
        float adv = font->GetGlyph(c).advance + spacing;
        if (i > 0 && items[i - 1].ch != '\n') adv += font->Kerning(items[i - 1].ch, c);
        m.advance[i] = adv;
    }

    const float lineStep = font->lineHeight() + s.lineSpacing / 100.0f;
    const float asc = font->ascender();
    const float desc = font->descender();
    const float unit = s.unitsPerFontSize > 0 ? s.unitsPerFontSize : 0.1f;
    const float rectW = std::max(0.0f, s.rectSize.x);
    const float rectH = std::max(0.0f, s.rectSize.y);

    auto layoutAt = [&](float size) {
        const float scale = size * unit;
        // The rectangle is converted to em for this size: width 20 at size 36 and unit 0.1 gives
        // scale 3.6 and a limit of about 5.56 em. A zero-width rectangle turns wrapping off.
        return BreakLines(items, m, scale > 0 ? rectW / scale : 0, s.enableWordWrapping && rectW > 0);
    };
    // Breaks the lines anew for the size, since a larger size leaves fewer em per line and may add
    // lines, then compares both the widest line and the block height with the rectangle.
    auto fits = [&](float size) {
        const float scale = size * unit;
        const auto lines = layoutAt(size);
        float widest = 0;
        for (const auto& l : lines) widest = std::max(widest, l.width);
        const float height = (asc - desc + static_cast<float>(lines.size() - 1) * lineStep) * scale;
        return widest * scale <= rectW + 1e-4f && height <= rectH + 1e-4f;
    };

    float size = s.fontSize;
    if (s.enableAutoSizing) {
        // Ordering the two limits lets them be given either way round.
        float lo = std::min(s.fontSizeMin, s.fontSizeMax);
        float hi = std::max(s.fontSizeMin, s.fontSizeMax);
        if (fits(hi)) {
            size = hi;
        } else if (!fits(lo)) {
            size = lo;
        } else {
            // Bisection: lo always fits and hi never does. Fourteen halvings narrow a range of 18
            // to 72 to about 0.003, finer than the rounding below. Rounding goes down because a
            // larger size might not fit.
            for (int iter = 0; iter < 14; ++iter) {
                const float mid = (lo + hi) / 2;
                if (fits(mid))
                    lo = mid;
                else
                    hi = mid;
            }
            size = std::floor(lo * 100.0f) / 100.0f;  // stable to the hundredth so small edits do not jitter
        }
    }
    // Written as a negation so that NaN is caught as well as zero and negative sizes. Scale then
    // stays positive for the final layout.
    if (!(size > 0)) size = 0.01f;
    out.fontSizeUsed = size;
    const float scale = size * unit;
    const std::vector<Line> lines = layoutAt(size);

    // The pivot is the point of the rectangle that sits on the local origin: a 20 by 5 box with
    // pivot (0.5, 0.5) runs from -10 to 10 and from -2.5 to 2.5.
    const float left = -s.pivot.x * rectW;
    const float bottom = -s.pivot.y * rectH;
    const float right = left + rectW;
    const float top = bottom + rectH;
    const float blockH = (asc - desc + static_cast<float>(lines.size() - 1) * lineStep) * scale;
    float baseline0 = top - asc * scale;
    switch (VerticalOf(s.alignment)) {
        case VerticalAlignment::Top:
            baseline0 = top - asc * scale;
            break;
        case VerticalAlignment::Middle:
            // Centres the whole block, then drops from its top to the first baseline. With
            // ascender 0.9, descender -0.3, line step 1.2, scale 1 and two lines, the block is 2.4
            // high; around 0 the baselines are 0.3 and -0.9, and the block spans 1.2 to -1.2.
            baseline0 = (top + bottom) / 2 + blockH / 2 - asc * scale;
            break;
        case VerticalAlignment::Bottom:
            // Puts the last line's descender on the bottom edge and counts the line steps back up
            // to the first baseline.
            baseline0 = bottom - desc * scale + static_cast<float>(lines.size() - 1) * lineStep * scale;
            break;
    }

    out.meshInfo.resize(static_cast<size_t>(font->pageCount()));
    for (int p = 0; p < font->pageCount(); ++p) out.meshInfo[static_cast<size_t>(p)].texture = font->page(p);

    out.characterInfo.reserve(items.size());
    bool haveInk = false;
    Vector2 inkMin, inkMax;
    struct Strike {
        float x0, x1, baseline;
    };
    std::vector<Strike> strikes;

    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        const float width = line.width * scale;
        float x = left;
        switch (HorizontalOf(s.alignment)) {
            case HorizontalAlignment::Left:
                x = left;
                break;
            case HorizontalAlignment::Center:
                x = (left + right) / 2 - width / 2;
                break;
            case HorizontalAlignment::Right:
                x = right - width;
                break;
        }
        const float baseline = baseline0 - static_cast<float>(li) * lineStep * scale;
        TextLineInfo info;
        info.firstCharacterIndex = static_cast<int>(out.characterInfo.size());
        info.width = width;
        info.baseline = baseline;
        info.ascender = baseline + asc * scale;
        info.descender = baseline + desc * scale;
        // Reset for each line, so a struck passage that wraps gets a separate mark on each line.
        bool striking = false;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Item& it = items[i];
            // A newline borrows the space glyph for its corners; it still has no quad and no
            // advance.
            const Font::Glyph& g = font->GetGlyph(it.ch == '\n' ? U' ' : it.ch);
            TextCharacterInfo ci;
            ci.character = it.ch;
            ci.index = it.byteIndex;
            ci.lineNumber = static_cast<int>(li);
            ci.strikethrough = it.strike;
            ci.origin = x;
            ci.baseLine = baseline;
            ci.color = s.color;
            ci.xAdvance = x + m.advance[i] * scale;
            ci.bottomLeft = {x + g.left * scale, baseline + g.bottom * scale, 0};
            ci.topLeft = {x + g.left * scale, baseline + g.top * scale, 0};
            ci.topRight = {x + g.right * scale, baseline + g.top * scale, 0};
            ci.bottomRight = {x + g.right * scale, baseline + g.bottom * scale, 0};
            ci.isVisible = g.hasImage && !IsSpace(it.ch);
            ci.materialReferenceIndex = g.page;
            auto& mesh = out.meshInfo[static_cast<size_t>(std::clamp(g.page, 0, font->pageCount() - 1))];
            // Noted before the quad is added. An invisible character adds none, so its index
            // points at whatever comes next in the array; check isVisible before editing vertices
            // through it.
            ci.vertexIndex = mesh.vertexCount();
            if (ci.isVisible) {
                mesh.vertices.insert(mesh.vertices.end(),
                                     {ci.bottomLeft, ci.topLeft, ci.topRight, ci.bottomRight});
                // Listed in the same corner order as the vertices. The bottom corners take
                // uvMax.y, as v grows downwards in the page.
                mesh.uvs.insert(mesh.uvs.end(), {Vector2{g.uvMin.x, g.uvMax.y}, g.uvMin,
                                                 Vector2{g.uvMax.x, g.uvMin.y}, g.uvMax});
                mesh.colors.insert(mesh.colors.end(), 4, s.color);
                // Bounds are gathered from the ink edges, not from the quad corners written above,
                // which may include padding.
                const Vector2 lo{x + g.inkLeft * scale, baseline + g.inkBottom * scale};
                const Vector2 hi{x + g.inkRight * scale, baseline + g.inkTop * scale};
                if (!haveInk) {
                    inkMin = lo;
                    inkMax = hi;
                    haveInk = true;
                } else {
                    inkMin = {std::min(inkMin.x, lo.x), std::min(inkMin.y, lo.y)};
                    inkMax = {std::max(inkMax.x, hi.x), std::max(inkMax.y, hi.y)};
                }
            }
            // Strike marks run over struck characters; a space joins a mark only between struck characters.
            if (it.strike && it.ch != '\n') {
                // The space in a struck "a b" has a struck item after it, so it lengthens the mark
                // and one strip covers all three. A struck space at the end of the line adds
                // nothing.
                const bool inkPart = !IsSpace(it.ch) || (i + 1 < line.end && items[i + 1].strike);
                if (inkPart) {
                    if (striking)
                        strikes.back().x1 = ci.xAdvance;
                    else
                        strikes.push_back({ci.origin, ci.xAdvance, baseline});
                    striking = true;
                }
            } else {
                striking = false;
            }
            x = ci.xAdvance;
            out.characterInfo.push_back(ci);
        }
        // An empty line ends one before its first index, which makes its count 0. A newline is
        // counted in the line it ends.
        info.lastCharacterIndex = static_cast<int>(out.characterInfo.size()) - 1;
        info.characterCount = info.lastCharacterIndex - info.firstCharacterIndex + 1;
        out.lineInfo.push_back(info);
    }
    out.characterCount = static_cast<int>(out.characterInfo.size());
    out.lineCount = static_cast<int>(out.lineInfo.size());

    if (!strikes.empty() && !out.meshInfo.empty()) {
        // Marks are added after all glyphs, so the vertexIndex values already stored stay right.
        // They have no characterInfo entry, and all four corners share one texture point to give a
        // plain fill.
        auto& mesh = out.meshInfo[0];
        const Vector2 uv = font->whiteUv();
        const float half = std::max(font->strikeoutThickness() * scale, 0.0f) / 2;
        for (const Strike& st : strikes) {
            const float y = st.baseline + font->strikeoutPosition() * scale;
            mesh.vertices.insert(mesh.vertices.end(),
                                 {Vector3{st.x0, y - half, 0}, Vector3{st.x0, y + half, 0},
                                  Vector3{st.x1, y + half, 0}, Vector3{st.x1, y - half, 0}});
            mesh.uvs.insert(mesh.uvs.end(), 4, uv);
            mesh.colors.insert(mesh.colors.end(), 4, s.color);
        }
    }

    if (haveInk) {
        const Vector2 c = (inkMin + inkMax) / 2;
        // Bounds is built from centre and half-size, hence the division by 2.
        const Vector2 e = (inkMax - inkMin) / 2;
        out.textBounds = Bounds{Vector3{c.x, c.y, 0}, Vector3{e.x, e.y, 0}};
    } else {
        // With no ink the box has no size and sits where the text would start: the aligned edge or
        // centre across, the first baseline in height.
        float ax = (left + right) / 2;
        if (HorizontalOf(s.alignment) == HorizontalAlignment::Left) ax = left;
        if (HorizontalOf(s.alignment) == HorizontalAlignment::Right) ax = right;
        out.textBounds = Bounds{Vector3{ax, baseline0, 0}, Vector3{}};
    }
}

// A field added to TextSettings must be compared here too, or changing it will not rebuild the
// text. Color moves nothing but is written into every vertex, so it counts. Fonts are compared by
// pointer, so changes inside the same font go unnoticed.
bool SameLayoutSettings(const TextSettings& a, const TextSettings& b) {
    return a.font == b.font && a.fontSize == b.fontSize && a.enableAutoSizing == b.enableAutoSizing &&
           a.fontSizeMin == b.fontSizeMin && a.fontSizeMax == b.fontSizeMax && a.alignment == b.alignment &&
           a.enableWordWrapping == b.enableWordWrapping && a.color == b.color && a.rectSize == b.rectSize &&
           a.pivot == b.pivot && a.unitsPerFontSize == b.unitsPerFontSize &&
           a.characterSpacing == b.characterSpacing && a.lineSpacing == b.lineSpacing &&
           a.richText == b.richText;
}

}  // namespace platform
