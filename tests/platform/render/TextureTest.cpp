// Textures stored with fewer pixels than their size, CPU pixels freed once a GPU copy holds them and
// brought back for whoever reads them, and the per-family tally of the memory report.

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureMemory.h"

namespace platform {
namespace {

// 2x2 stored pixels, top row red then green, bottom row blue then white.
std::vector<std::uint8_t> Quad() {
    return {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
}

TEST(TextureTest, AScaledTextureKeepsItsSizeForSpritesAndReadsItsStoredPixels) {
    auto t = Texture::CreateScaled(8, 4, 2, 2, Quad(), "scaled");
    EXPECT_EQ(t->width(), 8);
    EXPECT_EQ(t->height(), 4);
    EXPECT_EQ(t->pixelWidth(), 2);
    EXPECT_EQ(t->pixelHeight(), 2);
    EXPECT_EQ(t->decodedBytes(), 16u);
    // Sprite rects and texture coordinates stay in the size's pixels.
    auto s = Sprite::Create(t, Rect(4, 0, 4, 2), {0.5f, 0.5f}, 2.0f);
    EXPECT_FLOAT_EQ(s->size().x, 2.0f);
    EXPECT_FLOAT_EQ(s->uvMin().x, 0.5f);
    EXPECT_FLOAT_EQ(s->uvMax().y, 1.0f);
    const struct {
        int x, y;
        Color expected;
    } cases[] = {{0, 0, Color(1, 0, 0, 1)},
                 {7, 1, Color(0, 1, 0, 1)},
                 {3, 2, Color(0, 0, 1, 1)},
                 {4, 3, Color(1, 1, 1, 1)},
                 {99, -5, Color(0, 1, 0, 1)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(t->GetPixel(c.x, c.y), c.expected);
    }
    // The sprite at the right half, bottom row: white.
    EXPECT_FLOAT_EQ(s->AlphaAt({0.9f, 0.1f}), 1.0f);
}

TEST(TextureTest, FreedPixelsComeBackFromTheSourceAndReadersKeepThem) {
    int reads = 0;
    auto t = Texture::Create(2, 2, Quad(), "released");
    EXPECT_FALSE(t->ReleasePixels()) << "without a source the pixels stay";
    t->AllowPixelRelease([&](std::vector<std::uint8_t>& rgba, int w, int h) {
        ++reads;
        EXPECT_EQ(w * h, 4);
        rgba = Quad();
        return true;
    });
    ASSERT_TRUE(t->ReleasePixels());
    EXPECT_TRUE(t->pixelsReleased());
    EXPECT_EQ(t->decodedBytes(), 0u);
    // Drawing brings them back without keeping them.
    EXPECT_EQ(t->PixelsForDrawing(), Quad());
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(t->ReleasePixels());
    // A reader (a hit test) keeps them from then on.
    EXPECT_EQ(t->GetPixel(1, 0), Color(0, 1, 0, 1));
    EXPECT_EQ(reads, 2);
    EXPECT_FALSE(t->mayReleasePixels());
    EXPECT_FALSE(t->ReleasePixels());
    EXPECT_EQ(t->decodedBytes(), 16u);
}

TEST(TextureTest, PixelsThatCannotComeBackAreClearWithAWarning) {
    LogCapture log;
    auto t = Texture::Create(2, 2, Quad(), "gone");
    t->AllowPixelRelease([](std::vector<std::uint8_t>&, int, int) { return false; });
    ASSERT_TRUE(t->ReleasePixels());
    EXPECT_EQ(t->GetPixel(0, 0), Color(0, 0, 0, 0));
    EXPECT_EQ(t->pixels().size(), 16u);
    EXPECT_TRUE(log.Contains("could not be read again"));
}

TEST(TextureTest, TheTallyCountsEachFamilysCpuAndGpuBytes) {
    const TextureMemory before = MeasureTextures();
    auto a = Texture::Create(4, 4, {}, "a");
    a->family = "tally-ui";
    auto b = Texture::Create(2, 2, {}, "b");
    b->family = "tally-ui";
    auto c = Texture::CreateScaled(100, 100, 10, 10, {}, "c");
    c->family = "tally-big";
    c->gpu().handle = c.get();  // a GPU copy of its stored pixels
    const TextureMemory m = MeasureTextures();
    ASSERT_TRUE(m.families.count("tally-ui"));
    EXPECT_EQ(m.families.at("tally-ui").count, 2);
    EXPECT_EQ(m.families.at("tally-ui").decodedBytes, (16u + 4u) * 4u);
    EXPECT_EQ(m.families.at("tally-ui").gpuBytes, 0u);
    EXPECT_EQ(m.families.at("tally-big").gpuBytes, 400u);
    EXPECT_EQ(m.total.count, before.total.count + 3);
    c->gpu().handle = nullptr;
    c.reset();
    EXPECT_EQ(MeasureTextures().families.count("tally-big"), 0u);
}

}  // namespace
}  // namespace platform
