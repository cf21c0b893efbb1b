// How much of a frame's draw order the window may keep from the frame before: everything up to the first
// item that differs in any way, a masked run that differs anywhere left out whole, nothing once the
// window's size or the camera changed.
#include <gtest/gtest.h>

#include <functional>

#include "platform/backend/sdl/StillPrefix.h"

namespace platform {
namespace {

// Four pictures in a row, the middle two inside a mask drawn first, and a button on the screen list.
struct Scene {
    std::shared_ptr<Texture> paper = Texture::Create(4, 4);
    std::shared_ptr<Texture> page = Texture::Create(4, 4);
    float maskX = 0, thirdX = 2;
    Color thirdColor = Color(1, 1, 1);
    std::shared_ptr<Texture> fourth = Texture::Create(4, 4);
    bool fifth = false;  // one more picture on top
    ViewTransform view;
    DrawList world, screen;

    static void Quad(DrawList& list, const std::shared_ptr<Texture>& texture, float x, int order, Color color,
                     SpriteMaskInteraction how = SpriteMaskInteraction::None, bool mask = false) {
        DrawItemDesc desc;
        desc.texture = texture;
        desc.sortingOrder = order;
        desc.maskInteraction = how;
        desc.isMask = mask;
        const DrawVertex corners[4] = {{{x, 0, 0}, {0, 1}, color},
                                       {{x, 1, 0}, {0, 0}, color},
                                       {{x + 1, 1, 0}, {1, 0}, color},
                                       {{x + 1, 0, 0}, {1, 1}, color}};
        list.AddQuad(desc, corners);
    }
    RenderFrame Frame() {
        world.Clear();
        screen.Clear();
        const Color white(1, 1, 1);
        const auto inside = SpriteMaskInteraction::VisibleInsideMask;
        Quad(world, page, maskX, 0, white, SpriteMaskInteraction::None, true);
        Quad(world, paper, 0, 1, white);
        Quad(world, page, 1, 2, white, inside);
        Quad(world, page, thirdX, 3, thirdColor, inside);
        Quad(world, fourth, 3, 4, white);
        if (fifth) Quad(world, paper, 4, 5, white);
        Quad(screen, paper, 10, 0, white);
        world.Sort();
        screen.Sort();
        RenderFrame f;
        f.width = 64;
        f.height = 32;
        f.world = &world;
        f.view = view;
        f.screen = &screen;
        return f;
    }
};

TEST(StillPrefixTest, KeepsTheStartOfTheOrderUpToTheFirstItemThatDiffers) {
    using Extent = StillPrefix::Extent;
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        int width;
        Extent still;  // draw-order positions; the mask is at 0
    };
    const Case cases[] = {
        {"nothing changed", [](Scene&) {}, 64, {5, 1}},
        {"the last world picture's pixels changed", [](Scene& s) { s.fourth->MarkDirty(); }, 64, {4, 0}},
        {"a picture put on top", [](Scene& s) { s.fifth = true; }, 64, {5, 0}},
        {"the masked run's second picture moved", [](Scene& s) { s.thirdX = 2.01f; }, 64, {2, 0}},
        {"the masked run's second picture's colour",
         [](Scene& s) { s.thirdColor = Color(1, 1, 1, 0.9f); },
         64,
         {2, 0}},
        {"the mask moved", [](Scene& s) { s.maskX = 0.5f; }, 64, {2, 0}},
        {"the camera moved", [](Scene& s) { s.view.tx = 1; }, 64, {0, 0}},
        {"the window's size changed", [](Scene&) {}, 65, {0, 0}},
        {"the first picture replaced by another",
         [](Scene& s) { s.paper = Texture::Create(4, 4); },
         64,
         {0, 0}},
    };
    for (const Case& c : cases) {
        Scene scene;
        StillPrefix still;
        EXPECT_TRUE(still.Compare(scene.Frame(), 64, 32).empty()) << c.what << ": nothing before the first";
        c.change(scene);
        const Extent found = still.Compare(scene.Frame(), c.width, 32);
        EXPECT_EQ(found.world, c.still.world) << c.what;
        EXPECT_EQ(found.screen, c.still.screen) << c.what;
    }
}

}  // namespace
}  // namespace platform
