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
#include <memory>
#include <string>
#include <unordered_map>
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

// Whether a picture has no see-through pixel; kept per texture while it is alive and unchanged.
bool Opaque(const std::shared_ptr<platform::Texture>& texture) {
    struct Known {
        std::weak_ptr<platform::Texture> texture;
        std::uint64_t version = 0;
        bool opaque = false;
    };
    static std::unordered_map<const platform::Texture*, Known> known;
    if (!texture) return false;
    Known& k = known[texture.get()];
    if (k.texture.lock() == texture && k.version == texture->version()) return k.opaque;
    const std::vector<std::uint8_t>& pixels = texture->PixelsForDrawing();
    bool opaque = !pixels.empty();
    for (size_t i = 3; i < pixels.size() && opaque; i += 4) opaque = pixels[i] == 255;
    k = {texture, texture->version(), opaque};
    return opaque;
}

// Screen boxes (pixels, y up) that this frame draws over whatever lies under them: each upright quad of
// an item drawn plainly (no mask, alpha blending) in opaque corners with an opaque picture.
std::vector<PixelBox> SolidBoxes(const platform::RenderFrame& frame) {
    std::vector<PixelBox> boxes;
    auto collect = [&](const platform::DrawList* list, bool world) {
        if (!list) return;
        for (const platform::DrawItem& item : list->items()) {
            if (item.isMask || item.maskInteraction != platform::SpriteMaskInteraction::None ||
                item.blend != platform::BlendMode::Alpha || item.vertexCount % 4 != 0 ||
                item.indexCount != item.vertexCount / 4 * 6)
                continue;
            const platform::DrawVertex* v = list->vertices().data() + item.firstVertex;
            const std::uint32_t* index = list->indices().data() + item.firstIndex;
            bool checked = false, opaque = false;
            for (std::uint32_t q = 0; q < item.vertexCount / 4; ++q) {
                // The two triangles share the diagonal from the first corner to the third.
                const std::uint32_t* tri = index + q * 6;
                const std::uint32_t c = q * 4;
                if (tri[0] != c || tri[1] != c + 1 || tri[2] != c + 2 || tri[3] != c || tri[4] != c + 2 ||
                    tri[5] != c + 3)
                    continue;
                platform::Vector2 p[4];
                bool solidCorners = true;
                for (int k = 0; k < 4; ++k) {
                    const platform::DrawVertex& dv = v[c + static_cast<std::uint32_t>(k)];
                    solidCorners = solidCorners && dv.color.a >= 1.0f;
                    p[k] = world ? frame.view.Apply({dv.position.x, dv.position.y})
                                 : platform::Vector2{dv.position.x, dv.position.y};
                }
                // Upright: corners 0-1 and 2-3 share an x, 1-2 and 3-0 a y (or turned a quarter).
                auto same = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
                const bool upright = (same(p[0].x, p[1].x) && same(p[2].x, p[3].x) && same(p[1].y, p[2].y) &&
                                      same(p[3].y, p[0].y)) ||
                                     (same(p[0].y, p[1].y) && same(p[2].y, p[3].y) && same(p[1].x, p[2].x) &&
                                      same(p[3].x, p[0].x));
                if (!solidCorners || !upright) continue;
                if (!checked) {
                    opaque = Opaque(item.texture);
                    checked = true;
                }
                if (!opaque) break;
                PixelBox box;
                for (const platform::Vector2& corner : p) box.Add(corner);
                boxes.push_back(box);
            }
        }
    };
    collect(frame.world, true);
    collect(frame.screen, false);
    return boxes;
}

// The blocks of the screen a solid box does not surely cover: squares of kBlock pixels whose pixel
// centres all lie a pixel or more inside one solid box are left out, the rest joined along each row.
std::vector<platform::SoftwareRenderer::Region> NotSurelyCovered(const std::vector<PixelBox>& solid,
                                                                 int width, int height) {
    constexpr int kBlock = 8;
    std::vector<platform::SoftwareRenderer::Region> regions;
    for (int y = 0; y < height; y += kBlock) {
        const int y1 = std::min(y + kBlock, height);
        int runFrom = -1;
        for (int x = 0; x < width; x += kBlock) {
            const int x1 = std::min(x + kBlock, width);
            const bool covered = std::any_of(solid.begin(), solid.end(), [&](const PixelBox& b) {
                return b.x0 + 1.0f <= x + 0.5f && x1 - 0.5f <= b.x1 - 1.0f && b.y0 + 1.0f <= y + 0.5f &&
                       y1 - 0.5f <= b.y1 - 1.0f;
            });
            if (!covered && runFrom < 0) runFrom = x;
            if (covered && runFrom >= 0) {
                regions.push_back({runFrom, y, x, y1});
                runFrom = -1;
            }
        }
        if (runFrom >= 0) regions.push_back({runFrom, y, width, y1});
    }
    return regions;
}

// Drawn over two clear colours the frame is the same everywhere (a seam of a pixel, or the half-covered
// pixel of an edge, shows either); empty when it is, else where it is not. Only the pixels no opaque
// upright picture surely covers are drawn and compared: the others come out alike over any clear colour.
std::string ClearColourShown(int width, int height) {
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return "no camera";
    const std::vector<platform::SoftwareRenderer::Region> regions =
        NotSurelyCovered(SolidBoxes(platform::RenderSystem::CurrentFrame()), width, height);
    const platform::Color was = camera->backgroundColor;
    static platform::SoftwareRenderer renders[2];  // kept from frame to frame: the buffers stay allocated
    const platform::Color clears[2] = {{1.0f, 0.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}};
    for (int i = 0; i < 2; ++i) {
        camera->backgroundColor = clears[i];
        renders[i].RenderRegions(platform::RenderSystem::CurrentFrame(), regions);
    }
    camera->backgroundColor = was;
    PixelBox shown;
    int count = 0;
    for (const platform::SoftwareRenderer::Region& r : regions)
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) {
                const platform::Color a = renders[0].GetPixel(x, y), b = renders[1].GetPixel(x, y);
                if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
                shown.Add({static_cast<float>(x), static_cast<float>(y)});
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

// One frame of a transition: the backgrounds' boxes leave no gap, and no pixel shows the clear colour.
std::string TransitionFrameFault(int width, int height) {
    const std::string fault = Uncovered(BackgroundBoxes(), width, height);
    return fault.empty() ? ClearColourShown(width, height) : fault;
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

// The seam check itself, on frames of a slide made wrong on purpose: the next game moved further right
// leaves a band its boxes do not cover, one moved a few pixels leaves a seam narrower than the boxes'
// grid that the two clear colours show; the frame as played shows neither.
TEST(ScreenSeamCheck, FindsAGapOpenedBetweenTheTwoBackgrounds) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
    constexpr int kW = 1280, kH = 720;
    testing_support::PlayOptions options;
    options.width = kW;
    options.height = kH;
    PlayHarness play(options);
    kit::Game* first = play.OpenGame(
        Cat::READING, {Constants::GAMES::UPPER_LOWERCASE, Constants::GAMES::WORD_PICTURE_MATCH});
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(play.PlayGameOnScreen(*first));
    platform::Camera* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    const float unitsPerPixel = 2.0f * camera->orthographicSize / static_cast<float>(kH);
    const float viewWidth = 2.0f * camera->orthographicSize * camera->aspect();
    // The next game halfway in: its left edge near the middle of the screen.
    kit::Game* next = nullptr;
    ASSERT_TRUE(play.RunUntil(
        [&] {
            for (kit::Game* game : PlayHarness::FindAll<kit::Game>()) {
                const float x = game->transform()->position().x - camera->transform()->position().x;
                if (game != first && x > 0.3f * viewWidth && x < 0.6f * viewWidth) next = game;
            }
            return next != nullptr;
        },
        30.0f))
        << "the next game never slid halfway in";
    // How far the two backgrounds' pictures overlap: moved that far, they meet.
    auto halves = [](const kit::Game* game, bool right) {
        float edge = right ? -1e9f : 1e9f;
        if (game && game->activeBG)
            for (auto* r : game->activeBG->GetComponentsInChildren<platform::SpriteRenderer>(false)) {
                const std::string& part = r->gameObject()->name;
                if (!r->sprite || (part != "Left" && part != "Right")) continue;
                edge = right ? std::max(edge, r->bounds().max().x) : std::min(edge, r->bounds().min().x);
            }
        return edge;
    };
    const float overlap = halves(first, true) - halves(next, false);
    ASSERT_GT(overlap, 0.0f) << "the two backgrounds do not meet while the next slides in";
    struct Case {
        const char* what;
        float shift;  // units to the right
        const char* boxes;
        const char* pixels;
    };
    const Case cases[] = {
        {"as played", 0.0f, "", ""},
        {"just meeting", overlap - 2.0f * unitsPerPixel, "", ""},
        {"forty pixels apart", overlap + 40.0f * unitsPerPixel, "points uncovered",
         "pixels show the clear colour"},
        {"ten units right", 10.0f, "points uncovered", "pixels show the clear colour"},
        {"three pixels apart", overlap + 3.0f * unitsPerPixel, nullptr, "pixels show the clear colour"},
    };
    platform::Transform* moved = next->transform();
    const platform::Vector3 at = moved->position();
    for (const Case& c : cases) {
        moved->SetPosition(at + platform::Vector3(c.shift, 0.0f, 0.0f));
        platform::RenderSystem::BuildFrame();
        const std::string boxes = Uncovered(BackgroundBoxes(), kW, kH);
        const std::string pixels = ClearColourShown(kW, kH);
        moved->SetPosition(at);
        platform::RenderSystem::BuildFrame();
        auto expect = [&](const char* want, const std::string& got, const char* check) {
            if (!want) return;  // a narrow seam may fall between the boxes' grid points, or on one
            if (*want == '\0')
                EXPECT_EQ(got, "") << c.what << ": " << check;
            else
                EXPECT_NE(got.find(want), std::string::npos) << c.what << ": " << check << ": " << got;
        };
        expect(c.boxes, boxes, "boxes");
        expect(c.pixels, pixels, "pixels");
    }
}

INSTANTIATE_TEST_SUITE_P(Tablets, ScreenShapesTest,
                         ::testing::Values(Shape{1280, 720}, Shape{1280, 800}, Shape{1024, 768}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return Name(info.param); });

}  // namespace
