// Tablet screen shapes (16:9, 16:10 and 4:3): on the home screen, the topic screen and a game, the drawn
// backgrounds cover the whole view the camera gives at that shape (bounds of the drawn background items
// against the screen, then the rendered frame against the camera's clear colour), every background the
// topics' games choose from covers it too, and no canvas picture is stretched out of shape.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "gamekit/Game.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Png.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/GameController.h"
#include "shell/ShellTemplates.h"
#include "support/PlayHarness.h"
#include "support/SanitizedBuild.h"
#include "support/TestEngine.h"

namespace {

using Cat = Constants::GAME_CATEGORIES;
using testing_support::PlayHarness;

struct Shape {
    int width;
    int height;
};

std::string Name(const Shape& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

struct PixelBox {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    void Add(platform::Vector2 p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    bool Holds(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// The screen pixels of every opaque, unmasked item drawn on a background layer this frame, from both
// the world list (through the camera) and the canvas list.
std::vector<PixelBox> BackgroundBoxes() {
    const platform::RenderFrame frame = platform::RenderSystem::CurrentFrame();
    const int layers[] = {platform::SortingLayer::NameToIndex("BGLayer"),
                          platform::SortingLayer::NameToIndex("BGWatercolor")};
    std::vector<PixelBox> boxes;
    auto collect = [&](const platform::DrawList* list, bool world) {
        if (!list) return;
        for (const platform::DrawItem& item : list->items()) {
            if (item.isMask || item.maskInteraction != platform::SpriteMaskInteraction::None) continue;
            if (std::find(std::begin(layers), std::end(layers), item.sortingLayer) == std::end(layers))
                continue;
            PixelBox box;
            float alpha = 1.0f;
            for (std::uint32_t v = 0; v < item.vertexCount; ++v) {
                const platform::DrawVertex& vertex = list->vertices()[item.firstVertex + v];
                alpha = std::min(alpha, vertex.color.a);
                const platform::Vector2 p{vertex.position.x, vertex.position.y};
                box.Add(world ? frame.view.Apply(p) : p);
            }
            if (item.vertexCount > 0 && alpha > 0.95f) boxes.push_back(box);
        }
    };
    collect(frame.world, true);
    collect(frame.screen, false);
    return boxes;
}

// Empty when the boxes cover the screen, else where they do not (checked every 8 pixels).
std::string Uncovered(const std::vector<PixelBox>& boxes, int width, int height) {
    PixelBox gap;
    int missing = 0;
    for (int y = 0; y <= height; y += 8) {
        for (int x = 0; x <= width; x += 8) {
            const float px = static_cast<float>(std::min(x, width)),
                        py = static_cast<float>(std::min(y, height));
            const bool held =
                std::any_of(boxes.begin(), boxes.end(), [&](const PixelBox& b) { return b.Holds(px, py); });
            if (held) continue;
            ++missing;
            gap.Add({px, py});
        }
    }
    if (missing == 0) return {};
    char text[160];
    std::snprintf(text, sizeof text, "%d points uncovered in x %.0f..%.0f, y %.0f..%.0f (y up) of %dx%d",
                  missing, static_cast<double>(gap.x0), static_cast<double>(gap.x1),
                  static_cast<double>(gap.y0), static_cast<double>(gap.y1), width, height);
    return text;
}

// Canvas pictures drawn into their whole rect must have the picture's own shape.
std::string StretchedPictures() {
    std::string found;
    for (auto* image : platform::FindObjectsOfType<platform::ui::Image>()) {
        if (!image->sprite || image->preserveAspect || image->type != platform::ui::Image::Type::Simple)
            continue;
        if (image->color().a <= 0.0f) continue;
        auto* rt = dynamic_cast<platform::ui::RectTransform*>(image->transform());
        const platform::Rect r = rt ? rt->rect() : platform::Rect{};
        const platform::Rect s = image->sprite->rect();
        if (r.width <= 0 || r.height <= 0 || s.width <= 0 || s.height <= 0) continue;
        const float stretch = (r.width / r.height) / (s.width / s.height);
        if (std::fabs(stretch - 1.0f) > 0.02f)
            found += image->gameObject()->name + " (stretched " + std::to_string(stretch) + ") ";
    }
    return found;
}

class ScreenShapesTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
    }

    // The background items cover the view, and a frame drawn with a clear colour no picture has shows
    // none of it.
    void ExpectCovered(PlayHarness& play, const std::string& where) {
        const Shape shape = GetParam();
        EXPECT_EQ(Uncovered(BackgroundBoxes(), shape.width, shape.height), "")
            << where << " at " << Name(shape);
        platform::Camera* camera = platform::Camera::main();
        ASSERT_NE(camera, nullptr);
        const platform::Color was = camera->backgroundColor;
        camera->backgroundColor = platform::Color{1.0f, 0.0f, 1.0f, 1.0f};
        play.Step();
        const std::string dir = testing_support::MakeTempDir("shape");
        const std::string path = dir + "/" + where + ".png";
        ASSERT_TRUE(play.Screenshot(path));
        camera->backgroundColor = was;
        const platform::Image image = platform::Png::Read(path);
        ASSERT_EQ(image.width, shape.width);
        int clear = 0;
        for (size_t i = 0; i + 3 < image.pixels.size(); i += 4)
            clear += image.pixels[i] == 255 && image.pixels[i + 1] == 0 && image.pixels[i + 2] == 255;
        EXPECT_EQ(clear, 0) << where << " at " << Name(shape) << " shows the clear colour; see " << path;
        std::error_code ec;
        if (clear == 0 && !std::getenv("GAME_KEEP_SHOTS")) std::filesystem::remove_all(dir, ec);
    }
};

TEST_P(ScreenShapesTest, BackgroundsCoverTheViewAndPicturesKeepTheirShape) {
    const Shape shape = GetParam();
    testing_support::PlayOptions options;
    options.width = shape.width;
    options.height = shape.height;
    PlayHarness play(options);
    ASSERT_TRUE(play.Boot());
    ASSERT_TRUE(play.RunUntil([] { return PlayHarness::Settled("SceneSplash"); }, 10.0f));
    play.Advance(1.5f);
    ExpectCovered(play, "home");
    EXPECT_EQ(StretchedPictures(), "") << "home at " << Name(shape);

    play.StartAsDefaultPlayer();
    ASSERT_NE(play.WaitForNotebook(Cat::READING), nullptr);
    ExpectCovered(play, "topics");
    EXPECT_EQ(StretchedPictures(), "") << "topics at " << Name(shape);

    // Every background a topic's games choose from, at the place a game stands.
    platform::Camera* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    const float halfHeight = camera->orthographicSize, halfWidth = halfHeight * camera->aspect();
    for (Cat topic : {Cat::READING, Cat::MATH, Cat::MISC}) {
        for (int variant = 1; variant <= 2; ++variant) {
            const std::string key =
                "Bg" + shelltemplates::GameBgKey(topic).substr(6) + std::to_string(variant);
            platform::GameObject* bg = platform::Templates::Instantiate(key, nullptr);
            ASSERT_NE(bg, nullptr) << key;
            bg->transform()->SetPosition(
                {camera->transform()->position().x, camera->transform()->position().y, 0});
            play.Advance(0.3f);
            PixelBox drawn;
            for (auto* r : bg->GetComponentsInChildren<platform::SpriteRenderer>(false)) {
                const std::string& part = r->gameObject()->name;  // the picture's halves, not its pieces
                if (!r->sprite || (part != "Left" && part != "Right")) continue;
                const platform::Bounds b = r->bounds();
                drawn.Add({b.min().x, b.min().y});
                drawn.Add({b.max().x, b.max().y});
            }
            const platform::Vector3 c = camera->transform()->position();
            EXPECT_TRUE(drawn.x0 <= c.x - halfWidth && drawn.x1 >= c.x + halfWidth &&
                        drawn.y0 <= c.y - halfHeight && drawn.y1 >= c.y + halfHeight)
                << key << " at " << Name(shape) << ": drawn x " << drawn.x0 << ".." << drawn.x1 << ", y "
                << drawn.y0 << ".." << drawn.y1 << "; the view is " << 2 * halfWidth << " x "
                << 2 * halfHeight;
            platform::DestroyImmediate(bg);
        }
    }

    ASSERT_TRUE(play.OpenTopic(Cat::READING));
    kit::Game* game = play.WaitForGame();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(play.RunUntil([&] { return game->gameStarted; }, 20.0f));
    play.Advance(1.0f);
    ExpectCovered(play, "game");
    EXPECT_EQ(StretchedPictures(), "") << "game at " << Name(shape);
}

// One frame of a transition: the backgrounds' boxes leave no gap, and drawn over two clear colours the
// frame is the same everywhere (a seam of a pixel, or the half-covered pixel of an edge, shows either).
std::string TransitionFrameFault(int width, int height) {
    std::string fault = Uncovered(BackgroundBoxes(), width, height);
    if (!fault.empty()) return fault;
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return "no camera";
    const platform::Color was = camera->backgroundColor;
    platform::SoftwareRenderer renders[2];
    const platform::Color clears[2] = {{1.0f, 0.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}};
    for (int i = 0; i < 2; ++i) {
        camera->backgroundColor = clears[i];
        renders[i].Render(platform::RenderSystem::CurrentFrame());
    }
    camera->backgroundColor = was;
    PixelBox shown;
    int count = 0;
    const auto& a = renders[0].pixels();
    const auto& b = renders[1].pixels();
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        if (a[i] == b[i] && a[i + 1] == b[i + 1] && a[i + 2] == b[i + 2]) continue;
        const int pixel = static_cast<int>(i / 4);
        shown.Add({static_cast<float>(pixel % width), static_cast<float>(height - 1 - pixel / width)});
        ++count;
    }
    // A seam is a line across the screen; a lone pixel where two triangles of one picture meet is the
    // software rasteriser's rounding.
    constexpr int kSeamPixels = 8;
    if (count < kSeamPixels) return {};
    char text[160];
    std::snprintf(text, sizeof text, "%d pixels show the clear colour in x %.0f..%.0f, y %.0f..%.0f (y up)",
                  count, static_cast<double>(shown.x0), static_cast<double>(shown.x1),
                  static_cast<double>(shown.y0), static_cast<double>(shown.y1));
    return text;
}

// As one game ends and the next slides in from the right, every frame stays covered: no seam opens at
// the edge where the two backgrounds meet.
TEST_P(ScreenShapesTest, TheNextBackgroundSlidesInWithoutASeam) {
    const Shape shape = GetParam();
    if (GAME_TEST_SANITIZED && shape.height != 720) GTEST_SKIP() << "the sanitizer build looks at one shape";
    testing_support::PlayOptions options;
    options.width = shape.width;
    options.height = shape.height;
    PlayHarness play(options);
    const std::vector<Constants::GAMES> kinds = {Constants::GAMES::UPPER_LOWERCASE,
                                                 Constants::GAMES::WORD_PICTURE_MATCH};
    kit::Game* first = play.OpenGame(Cat::READING, kinds);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(play.PlayGameOnScreen(*first));
    int frames = 0;
    std::string firstFault;
    int faulty = 0;
    play.SetStepTimer([&](double) {
        ++frames;
        const std::string fault = TransitionFrameFault(shape.width, shape.height);
        if (fault.empty()) return;
        if (faulty++ == 0) firstFault = "frame " + std::to_string(frames) + ": " + fault;
    });
    kit::Game* next = play.WaitForGame(first, 30.0f);
    ASSERT_NE(next, nullptr) << "the second game never came";
    ASSERT_TRUE(play.RunUntil([&] { return next->gameStarted; }, 20.0f));
    play.SetStepTimer({});
    EXPECT_GT(frames, 30);
    EXPECT_EQ(faulty, 0) << Name(shape) << ": " << faulty << " of " << frames
                         << " transition frames uncovered, first " << firstFault;
}

INSTANTIATE_TEST_SUITE_P(Tablets, ScreenShapesTest,
                         ::testing::Values(Shape{1280, 720}, Shape{1280, 800}, Shape{1024, 768}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return Name(info.param); });

}  // namespace
