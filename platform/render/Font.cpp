// FreeType glyph rendering into shelf-packed atlas pages.
#include "platform/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/log/Log.h"

namespace platform {

namespace {
// Pages of a quarter of a 1024 square: a font fills one or two with the glyphs a screen shows, and a page
// is kept (and drawn from) whole.
constexpr int kPageSize = 512;
constexpr int kPad = Font::kGlyphPadding;  // empty pixels around each glyph's ink, inside its quad
// Empty pixels between packed rectangles, outside every quad's texture rectangle: a filtered sample at a
// quad's edge (an effect may scale or move the quad anywhere) reads half a texel beyond it, and that
// half must never be a neighbour, such as the opaque block strike marks sample.
constexpr int kGutter = 2;
constexpr const char* kSystemAndika = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";

FT_Library Library() {
    // Initialisation runs once, and a failure is remembered as null. LoadFromMemory checks for
    // that, so every later load fails with a warning instead of trying again.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            Log::Error("FreeType could not be initialised");
            return static_cast<FT_Library>(nullptr);
        }
        return l;
    }();
    return lib;
}

std::unordered_map<std::string, std::shared_ptr<Font>>& Registry() {
    static std::unordered_map<std::string, std::shared_ptr<Font>> fonts;
    return fonts;
}
}  // namespace

struct Font::Impl {
    std::vector<std::uint8_t> bytes;  // FreeType reads the face from this buffer for its whole life
    FT_Face face = nullptr;
    // The destructor body runs before the members are destroyed, so the face is closed while the
    // bytes it reads still exist.
    ~Impl() {
        if (face) FT_Done_Face(face);
    }
};

std::shared_ptr<Font> Font::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warning("Font file could not be opened: " + path);
        return nullptr;
    }
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LoadFromMemory(std::move(bytes), std::filesystem::path(path).stem().string());
}

std::shared_ptr<Font> Font::LoadFromMemory(std::vector<std::uint8_t> bytes, const std::string& name) {
    FT_Library lib = Library();
    if (!lib || bytes.empty()) {
        Log::Warning("Font could not be loaded: " + name);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // The bytes must reach their final owner before the face is opened, because FreeType keeps a
    // pointer into them. Moving the unique_ptr later does not move the buffer.
    impl->bytes = std::move(bytes);
    if (FT_New_Memory_Face(lib, impl->bytes.data(), static_cast<FT_Long>(impl->bytes.size()), 0,
                           &impl->face) != 0) {
        // Keeps ~Impl from closing a face that was never opened.
        impl->face = nullptr;
        Log::Warning("Font data is not a font FreeType can read: " + name);
        return nullptr;
    }
    // A width of 0 means the same as the height. The size is set once here, so each glyph is
    // rendered at kPixelsPerEm and GetGlyph can turn pixels into em units with one factor.
    if (FT_Set_Pixel_Sizes(impl->face, 0, kPixelsPerEm) != 0) {
        Log::Warning("Font has no scalable outlines: " + name);
        return nullptr;
    }
    return std::shared_ptr<Font>(new Font(std::move(impl), name));
}

Font::Font(std::unique_ptr<Impl> impl, std::string name) : impl_(std::move(impl)), name_(std::move(name)) {
    FT_Face f = impl_->face;
    // Metrics are stored as fractions of an em: an ascender of 1900 in a 2000-unit font becomes
    // 0.95. The 1000 only stands in when the face reports no units.
    const float upem = f->units_per_EM > 0 ? static_cast<float>(f->units_per_EM) : 1000.0f;
    ascender_ = static_cast<float>(f->ascender) / upem;
    descender_ = static_cast<float>(f->descender) / upem;
    lineHeight_ = static_cast<float>(f->height) / upem;
    // The descender is normally negative, so subtracting it adds its depth: 0.8 - (-0.2) = 1.0.
    if (lineHeight_ <= 0) lineHeight_ = ascender_ - descender_;
    // The table pointer is null for a font without this table; the strike values then keep their
    // defaults.
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2)); os2 && os2->yStrikeoutSize > 0) {
        strikeY_ = static_cast<float>(os2->yStrikeoutPosition) / upem;
        strikeSize_ = static_cast<float>(os2->yStrikeoutSize) / upem;
    }
    // The first page has to exist before Pack is called, since Pack numbers its result from the
    // last page, and page() falls back to this one.
    pages_.push_back(Texture::Create(kPageSize, kPageSize, {}, name_ + " glyphs 0"));
    pages_.back()->family = "glyphs";
    // A white block at the page's corner, sampled by strike marks.
    int x = 0, y = 0, page = 0;
    Pack(8, 8, x, y, page);
    for (int yy = y; yy < y + 8; ++yy)
        for (int xx = x; xx < x + 8; ++xx) pages_[0]->SetPixel(xx, yy, Color::White());
    // Points at the middle of the block, so a filtered sample there reads only white. The block is
    // the first thing packed and starts at (2, 2) after the gutter, which gives 6 / 512 on both
    // axes.
    whiteUv_ = {(x + 4.0f) / kPageSize, (y + 4.0f) / kPageSize};
}

Font::~Font() = default;

void Font::Register(const std::string& key, std::shared_ptr<Font> font) {
    if (!font) {
        Log::Warning("Font.Register without a font ignored: " + key);
        return;
    }
    Registry()[key] = std::move(font);
}

std::shared_ptr<Font> Font::Find(const std::string& key) {
    auto it = Registry().find(key);
    return it == Registry().end() ? nullptr : it->second;
}

std::shared_ptr<Font> Font::Default() {
    // The registered entry is looked up on every call, so registering one later takes over from
    // the system font. The system file is tried only once, and a failed load is kept as null.
    if (auto f = Find("Andika")) return f;
    static std::shared_ptr<Font> system = [] {
        auto f = LoadFromFile(kSystemAndika);
        if (!f) Log::Error("No default font: neither the \"Andika\" entry nor " + std::string(kSystemAndika));
        return f;
    }();
    return system;
}

const std::shared_ptr<Texture>& Font::page(int index) const {
    if (index < 0 || index >= pageCount()) return pages_.front();
    return pages_[static_cast<size_t>(index)];
}

// Fills the last page in shelves, left to right and then downwards, each shelf as high as its
// tallest rectangle. Earlier pages are not revisited. The x and y returned are inside the gutter.
// It fails only when the rectangle with its gutters exceeds a page: a side of 508 fits, 509 does
// not.
bool Font::Pack(int w, int h, int& x, int& y, int& page) {
    const int outerW = w + 2 * kGutter;
    const int outerH = h + 2 * kGutter;
    if (outerW > kPageSize || outerH > kPageSize) return false;
    // At shelfX_ 500 an outer width of 20 would reach 520, past 512, so a new shelf starts below
    // the tallest rectangle of the current one.
    if (shelfX_ + outerW > kPageSize) {
        shelfX_ = 0;
        shelfY_ += shelfH_;
        shelfH_ = 0;
    }
    // Tested after the shelf change, because moving down may be what runs out of height. It also
    // catches a rectangle too tall for the room left under the current shelf.
    if (shelfY_ + outerH > kPageSize) {
        pages_.push_back(
            Texture::Create(kPageSize, kPageSize, {}, name_ + " glyphs " + std::to_string(pages_.size())));
        pages_.back()->family = "glyphs";
        shelfX_ = shelfY_ = shelfH_ = 0;
    }
    x = shelfX_ + kGutter;
    y = shelfY_ + kGutter;
    page = pageCount() - 1;
    shelfX_ += outerW;
    shelfH_ = std::max(shelfH_, outerH);
    return true;
}

float Font::Kerning(char32_t left, char32_t right) {
    FT_Face f = impl_->face;
    if (!FT_HAS_KERNING(f)) return 0.0f;
    FT_Vector k{};
    FT_UInt a = FT_Get_Char_Index(f, left), b = FT_Get_Char_Index(f, right);
    // Glyph index 0 means the font lacks the character, so such a pair gets no kerning. Unscaled
    // kerning is in font units, so -100 in a 1000-unit font returns -0.1 em.
    if (!a || !b || FT_Get_Kerning(f, a, b, FT_KERNING_UNSCALED, &k) != 0) return 0.0f;
    return static_cast<float>(k.x) / static_cast<float>(f->units_per_EM);
}

const Font::Glyph& Font::GetGlyph(char32_t ch) {
    if (auto it = glyphs_.find(ch); it != glyphs_.end()) return it->second;
    Glyph g;
    FT_Face f = impl_->face;
    FT_UInt index = FT_Get_Char_Index(f, ch);
    // A missing character is still loaded below with index 0, which draws the font's own
    // missing-glyph shape; found lets callers tell the difference.
    g.found = index != 0;
    if (FT_Load_Glyph(f, index, FT_LOAD_RENDER) != 0) {
        Log::Warning("Glyph could not be rendered in font " + name_ + ": U+" + std::to_string(ch));
        // The failed glyph is cached too, so the warning appears once per character and not on
        // every request.
        return glyphs_[ch] = g;
    }
    // The slot belongs to the face and is overwritten by the next load, so everything needed is
    // copied out below.
    const FT_GlyphSlot slot = f->glyph;
    const float px = 1.0f / kPixelsPerEm;
    // FreeType gives the advance in 64ths of a pixel: 1280 is 20 pixels, which px then turns into
    // em units.
    g.advance = static_cast<float>(slot->advance.x) / 64.0f * px;
    const int bw = static_cast<int>(slot->bitmap.width);
    const int bh = static_cast<int>(slot->bitmap.rows);
    // A blank character such as a space has no bitmap; it skips the atlas and keeps only its
    // advance.
    if (bw > 0 && bh > 0 && slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        int x = 0, y = 0, page = 0;
        // A glyph too large for a page also ends up with an advance but no image.
        if (Pack(bw + 2 * kPad, bh + 2 * kPad, x, y, page)) {
            Texture& tex = *pages_[static_cast<size_t>(page)];
            auto& pixels = tex.MutablePixels();
            for (int row = 0; row < bh; ++row) {
                // Rows are pitch bytes apart, which can differ from the bitmap's width.
                const unsigned char* src = slot->bitmap.buffer + row * slot->bitmap.pitch;
                for (int col = 0; col < bw; ++col) {
                    std::uint8_t* d =
                        &pixels[(static_cast<size_t>(y + kPad + row) * kPageSize + x + kPad + col) * 4];
                    // The colour is plain white and the coverage goes into alpha, so a tint
                    // multiplied in later gives the text its colour.
                    d[0] = d[1] = d[2] = 255;
                    d[3] = src[col];
                }
            }
            tex.MarkDirty();
            g.hasImage = true;
            g.page = page;
            // bitmap_left is measured from the pen position and bitmap_top upwards from the
            // baseline, so the bottom edge is the top minus the height.
            g.inkLeft = static_cast<float>(slot->bitmap_left) * px;
            g.inkTop = static_cast<float>(slot->bitmap_top) * px;
            g.inkRight = g.inkLeft + static_cast<float>(bw) * px;
            g.inkBottom = g.inkTop - static_cast<float>(bh) * px;
            // The quad grows by the same padding that the texture rectangle below includes. The
            // two must change together, or the glyph would be stretched.
            g.left = g.inkLeft - kPad * px;
            g.right = g.inkRight + kPad * px;
            g.top = g.inkTop + kPad * px;
            g.bottom = g.inkBottom - kPad * px;
            // Texture rows run downwards, so uvMin belongs to the quad's top-left corner and uvMax
            // to its bottom-right.
            g.uvMin = {static_cast<float>(x) / kPageSize, static_cast<float>(y) / kPageSize};
            g.uvMax = {static_cast<float>(x + bw + 2 * kPad) / kPageSize,
                       static_cast<float>(y + bh + 2 * kPad) / kPageSize};
        }
    }
    return glyphs_[ch] = g;
}

}  // namespace platform
