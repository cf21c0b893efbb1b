// The notebook's flip-book: each frame holds only the columns the swinging cover shows, with its pivot on
// the spine, so it lands where a spread-sized frame centred on the spine would; the pictures are shared
// while a notebook holds them and made again once none does.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Texture.h"
#include "shell/NotebookArt.h"

namespace {

std::shared_ptr<platform::Sprite> Filled(int w, int h, std::uint8_t r, std::uint8_t b) {
    std::vector<std::uint8_t> px;
    for (int i = 0; i < w * h; ++i) px.insert(px.end(), {r, 0, b, 255});
    return platform::Sprite::Create(platform::Texture::Create(w, h, px, "art"));
}

TEST(NotebookArtTest, FlipFramesHoldOnlyTheCoverAndMeetAtTheSpine) {
    const auto cover = Filled(36, 44, 255, 0);
    const auto page = Filled(36, 44, 0, 255);
    const notebookart::Pictures p = notebookart::Compose(*cover, *page);
    ASSERT_EQ(p.flip.size(), static_cast<size_t>(notebookart::kFlipFrames) + 1);
    const float pageWidth = notebookart::kPageWidth;
    const int last = notebookart::kFlipFrames - 1;
    for (int i = 0; i <= last; ++i) {
        SCOPED_TRACE(i);
        const auto& frame = p.flip[static_cast<size_t>(i)];
        const float c = std::cos(3.14159265f * static_cast<float>(i) / static_cast<float>(last));
        const platform::Bounds b = frame->bounds();
        // As wide as the cover shows, on the right of the spine while closing, on its left once open.
        const long columns = std::max(1L, std::lround(36.0f * std::fabs(c)));
        EXPECT_NEAR(b.size().x, static_cast<float>(columns) * pageWidth / 36.0f, 1e-3f);
        if (c >= 0.0f)
            EXPECT_NEAR(b.min().x, 0.0f, 1e-4f);
        else
            EXPECT_NEAR(b.max().x, 0.0f, 1e-4f);
        EXPECT_NEAR(b.size().y, pageWidth * 44.0f / 36.0f, 1e-3f);
        EXPECT_LE(frame->texture()->pixelWidth(), 36) << "no spread-sized frame";
    }
    // The first frame is the whole cover, the back page sits right of the spine.
    EXPECT_EQ(p.flip.front()->texture()->GetPixel(18, 22), platform::Color(1, 0, 0, 1));
    EXPECT_NEAR(p.flip.back()->bounds().min().x, 0.0f, 1e-4f);
    EXPECT_GT(p.flip.back()->texture()->GetPixel(18, 22).b, 0.9f);
}

TEST(NotebookArtTest, FlipFramesAreDrawnWhenFirstShownAndAgainAfterAWindowFreesThem) {
    const auto cover = Filled(36, 44, 255, 0);
    const auto page = Filled(36, 44, 0, 255);
    const notebookart::Pictures p = notebookart::Compose(*cover, *page);
    for (const auto& frame : p.flip) EXPECT_EQ(frame->texture()->decodedBytes(), 0u) << frame->name();
    // Drawn: the cover's red, a little shaded as the cover turns; the back page blue.
    const auto& second = p.flip[1]->texture();
    const std::vector<std::uint8_t> drawn = second->PixelsForDrawing();
    ASSERT_EQ(drawn.size(), static_cast<size_t>(second->pixelWidth() * second->pixelHeight() * 4));
    EXPECT_GT(drawn[0], 200);
    EXPECT_EQ(drawn[2], 0);
    EXPECT_EQ(drawn[3], 255);
    // A window that holds its own copy frees them; they come back the same.
    EXPECT_TRUE(second->ReleasePixels());
    EXPECT_EQ(second->decodedBytes(), 0u);
    EXPECT_EQ(second->PixelsForDrawing(), drawn);
    EXPECT_GT(p.flip.back()->texture()->GetPixel(5, 5).b, 0.9f);
}

// A cover decoded at half its size, red on the left and green on the right, that a window may free.
std::shared_ptr<platform::Sprite> HalfSizeCover() {
    auto fill = [](std::vector<std::uint8_t>& px, int w, int h) {
        px.clear();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool left = x < w / 2;
                px.insert(px.end(), {std::uint8_t(left ? 255 : 0), std::uint8_t(left ? 0 : 255), 0, 255});
            }
        }
        return true;
    };
    std::vector<std::uint8_t> px;
    fill(px, 18, 22);
    auto texture = platform::Texture::CreateScaled(36, 44, 18, 22, px, "cover");
    texture->AllowPixelRelease(fill);
    return platform::Sprite::Create(texture);
}

TEST(NotebookArtTest, ComposingLeavesTheCoverFreeableAndReadsAFreedOrSmallerCover) {
    const auto cover = HalfSizeCover();
    const auto page = Filled(36, 44, 0, 255);
    for (bool freedFirst : {false, true}) {
        SCOPED_TRACE(freedFirst ? "cover freed before composing" : "cover as decoded");
        if (freedFirst) {
            ASSERT_TRUE(cover->texture()->ReleasePixels());
        }
        const notebookart::Pictures p = notebookart::Compose(*cover, *page);
        EXPECT_TRUE(cover->texture()->mayReleasePixels()) << "the cover is shown too; a window frees it";
        // The closed cover's frame, read at pack pixels: red left of the middle, green right of it.
        const auto& closed = p.flip.front()->texture();
        EXPECT_EQ(closed->GetPixel(4, 20), platform::Color(1, 0, 0, 1));
        EXPECT_EQ(closed->GetPixel(31, 20), platform::Color(0, 1, 0, 1));
        EXPECT_EQ(p.down->texture()->GetPixel(31, 40), platform::Color(0, 1, 0, 1));
    }
    EXPECT_TRUE(cover->texture()->ReleasePixels());
}

}  // namespace
