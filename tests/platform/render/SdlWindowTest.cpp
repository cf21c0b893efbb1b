// The SDL window on SDL's offscreen driver: it draws the render test scene like the software renderer
// (GPU masks included), sizes the screen, and turns SDL events into input. Then the window on a virtual
// X server, with each renderer it can choose: its pictures match the headless renderer's, and a frame
// that shows nothing new is not drawn again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/backend/sdl/RendererChoice.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Png.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTestScene.h"
#include "platform/render/Screen.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "support/SanitizedBuild.h"
#include "support/TestEngine.h"
#include "support/VirtualScreen.h"

namespace platform {
namespace {

struct SdlWindowTest : ::testing::Test {
    testing_support::TestEngine engine;
    std::unique_ptr<Window> window;
    SdlWindow* sdl = nullptr;
    void SetUp() override {
#ifdef __SANITIZE_ADDRESS__
        // The offscreen driver's EGL probing leaks inside the system GL libraries at start-up.
        GTEST_SKIP() << "not run under the address sanitizer";
#endif
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        window = CreateSdlWindow({"test", 320, 180, false, false}, error);
        if (!window) GTEST_SKIP() << "offscreen SDL window unavailable: " << error;
        sdl = static_cast<SdlWindow*>(window.get());
    }
    void TearDown() override {
        window.reset();
        unsetenv("SDL_VIDEODRIVER");
        Screen::SetSize(1280, 720);
    }
};

TEST_F(SdlWindowTest, DrawsTheSceneLikeTheSoftwareRenderer) {
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 180);
    BuildRenderTestScene();
    for (int i = 0; i < 30; ++i) {
        window->PollEvents();
        engine.Step();
        window->Present(RenderSystem::CurrentFrame());
    }
    const std::vector<std::uint8_t> gpu = sdl->ReadPixels();
    ASSERT_EQ(gpu.size(), 320u * 180u * 4u);
    RenderFrame f = RenderSystem::CurrentFrame();
    SoftwareRenderer cpu;
    cpu.Render(f);
    int differing = 0;
    for (size_t i = 0; i < gpu.size(); i += 4) {
        int worst = 0;
        for (size_t k = 0; k < 3; ++k) worst = std::max(worst, std::abs(gpu[i + k] - cpu.pixels()[i + k]));
        differing += worst > 40;
    }
    // Edges rasterise a little differently on the GPU; the pictures must agree everywhere else.
    EXPECT_LT(differing, 320 * 180 / 25) << "GPU masks: " << sdl->gpuMasks();
}

TEST_F(SdlWindowTest, UploadedPicturesFreeTheirCpuPixelsAndScreenshotsStillShowThem) {
    BuildRenderTestScene();
    // A picture whose pixels can be read again (as the pack's can), filling the screen in one colour.
    auto fill = [](std::vector<std::uint8_t>& rgba, int w, int h) {
        rgba.clear();
        for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {250, 140, 20, 255});
        return true;
    };
    std::vector<std::uint8_t> pixels;
    fill(pixels, 64, 64);
    auto texture = Texture::Create(64, 64, pixels, "orange");
    texture->AllowPixelRelease(fill);
    GameObject* go = GameObject::Create("Orange");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(texture, {0.5f, 0.5f}, 1.0f, "orange");
    sr->sortingOrder = 1000;
    for (int i = 0; i < 3; ++i) {
        window->PollEvents();
        engine.Step();
        window->Present(RenderSystem::CurrentFrame());
    }
    if (!sdl->gpuMasks())
        GTEST_SKIP() << "this renderer draws masks in software and keeps every picture's pixels";
    EXPECT_TRUE(texture->pixelsReleased());
    EXPECT_EQ(texture->decodedBytes(), 0u);
    EXPECT_EQ(texture->gpuBytes(), 64u * 64u * 4u);

    const std::string shot = testing_support::MakeTempDir("sdl-shot") + "/shot.png";
    ASSERT_TRUE(window->SaveScreenshot(shot));
    const Image image = Png::Read(shot);
    ASSERT_FALSE(image.empty());
    const size_t mid = (static_cast<size_t>(image.height / 2) * image.width + image.width / 2) * 4;
    EXPECT_NEAR(image.pixels[mid], 250, 3);
    EXPECT_NEAR(image.pixels[mid + 1], 140, 3);
    EXPECT_TRUE(texture->pixelsReleased()) << "the screenshot's pixels are freed again";
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(shot).parent_path(), ec);
}

TEST_F(SdlWindowTest, EventsBecomeTouchesWithYUp) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.25f;  // SDL counts from the top
    SDL_PushEvent(&e);
    ASSERT_TRUE(window->PollEvents());
    engine.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 80, 1e-3f);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 135, 1e-3f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->PollEvents());
}

using testing_support::DifferingPixels;

// Pixels allowed to differ; a mask drawn wrong here changes about 1.7 % of the picture.
constexpr int kAllowedDiffering = 640 * 360 / 100;

// A window on its own virtual X server, drawn by the renderer the case asks for.
class SdlWindowOnXTest : public ::testing::TestWithParam<RendererPreference> {
protected:
    void SetUp() override {
        if (GAME_TEST_SANITIZED) GTEST_SKIP() << "the system GL libraries leak at start-up";
        const std::string xvfb = testing_support::OnPath("Xvfb");
        if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
        screen = std::make_unique<testing_support::VirtualScreen>(xvfb);
        ASSERT_FALSE(screen->display().empty()) << "the virtual X server did not start";
        const char* display = std::getenv("DISPLAY");
        oldDisplay = display ? display : "";
        setenv("DISPLAY", screen->display().c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        WindowSettings settings{"test", 640, 360, false, false};
        settings.renderer = GetParam();
        std::string error;
        window = CreateSdlWindow(settings, error);
        if (!window && GetParam() == RendererPreference::Gl) GTEST_SKIP() << "no GL here: " << error;
        ASSERT_TRUE(window) << error;
        sdl = static_cast<SdlWindow*>(window.get());
    }
    void TearDown() override {
        window.reset();
        if (oldDisplay.empty())
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", oldDisplay.c_str(), 1);
        Screen::SetSize(1280, 720);
    }
    // The window's pixels against the headless renderer's picture of the same frame.
    void ExpectLikeTheHeadlessRenderer(const char* when) {
        const std::vector<std::uint8_t> pixels = sdl->ReadPixels();
        SoftwareRenderer cpu;
        cpu.Render(RenderSystem::CurrentFrame());
        const int differing = DifferingPixels(pixels, cpu.pixels());
        if (differing > kAllowedDiffering) {
            const std::string dir = testing_support::MakeTempDir("sdl-x");
            Png::Write(dir + "/window.png", 640, 360, pixels);
            cpu.SavePng(dir + "/headless.png");
            ADD_FAILURE() << when << ": " << differing << " pixels differ; pictures in " << dir;
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            window->PollEvents();
            engine.Step();
            window->Present(RenderSystem::CurrentFrame());
        }
    }
    // The frame `pose(true)` sets up, drawn whole twice over two loud colours filled into the window and
    // every target first: once leaving out what later pictures cover, once drawing all of every picture
    // shown. A pixel left out that nothing drawn later covers shows the colour under it, and one mixed or
    // copied wrongly shows apart from the whole drawing, so the two differ there. Each is drawn after a
    // frame of `pose(false)`, so a picture that changes every frame takes the same way both times.
    void ExpectNothingLeftOut(const char* when, const std::function<void(bool)>& pose = {}) {
        const SDL_Color loud[2] = {{255, 0, 255, 255}, {0, 255, 0, 255}};
        std::vector<std::uint8_t> shown[2];
        for (int i = 0; i < 2; ++i) {
            if (pose) {
                pose(false);
                Frames(1);
                pose(true);
            }
            sdl->LeaveOutCoveredParts(i == 0);
            sdl->PoisonTargets(loud[i]);
            Frames(1);
            shown[i] = sdl->ReadPixels();
        }
        sdl->PoisonTargets(std::nullopt);
        sdl->LeaveOutCoveredParts(true);
        ASSERT_EQ(shown[0].size(), shown[1].size());
        int differing = 0;
        size_t first = 0;
        for (size_t i = 0; i + 3 < shown[0].size(); i += 4)
            if (std::memcmp(&shown[0][i], &shown[1][i], 3) != 0 && differing++ == 0) first = i / 4;
        if (differing > 0) {
            const std::string dir = testing_support::MakeTempDir("sdl-x");
            Png::Write(dir + "/left-out-over-magenta.png", 640, 360, shown[0]);
            Png::Write(dir + "/whole-over-green.png", 640, 360, shown[1]);
            ADD_FAILURE() << when << ": " << differing << " pixels show what was under them, the first at ("
                          << first % 640 << ", " << first / 640 << "); pictures in " << dir;
        }
    }

    testing_support::TestEngine engine;
    std::unique_ptr<testing_support::VirtualScreen> screen;
    std::string oldDisplay;
    std::unique_ptr<Window> window;
    SdlWindow* sdl = nullptr;
};

TEST_P(SdlWindowOnXTest, DrawsTheSceneAsTheHeadlessRendererDoes) {
    const char* expected = GetParam() == RendererPreference::Software ? "software" : "gl";
    EXPECT_STREQ(window->rendererName(), expected);
    BuildRenderTestScene();
    Frames(30);
    ASSERT_TRUE(sdl->gpuMasks()) << "masks are composed by the renderer, not on the CPU";
    const std::vector<std::uint8_t> shown = sdl->ReadPixels();
    ASSERT_EQ(shown.size(), 640u * 360u * 4u);
    SoftwareRenderer cpu;
    cpu.Render(RenderSystem::CurrentFrame());
    const int differing = DifferingPixels(shown, cpu.pixels());
    if (differing > kAllowedDiffering) {
        const std::string dir = testing_support::MakeTempDir("sdl-x");
        Png::Write(dir + "/window.png", 640, 360, shown);
        cpu.SavePng(dir + "/headless.png");
        ADD_FAILURE() << differing << " pixels differ; pictures in " << dir;
    }
}

TEST_P(SdlWindowOnXTest, AFrameThatShowsNothingNewIsNotDrawnAgain) {
    BuildRenderTestScene();
    GameObject* go = GameObject::Create("mover");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(Texture::White(), Rect(0, 0, 1, 1), {0.5f, 0.5f}, 1.0f, {}, "white");
    sr->color = Color(0.2f, 0.2f, 0.9f);
    sr->sortingOrder = 100;
    Frames(150);  // the particle burst has died out
    const std::int64_t drawn = sdl->framesDrawn();
    Frames(5);
    EXPECT_EQ(sdl->framesDrawn(), drawn) << "nothing moved";
    go->transform()->SetPosition({3, -1, 0});
    Frames(1);
    EXPECT_EQ(sdl->framesDrawn(), drawn + 1) << "the square moved";
    // What the window shows is the moved square, not the frame before it.
    SoftwareRenderer cpu;
    cpu.Render(RenderSystem::CurrentFrame());
    EXPECT_LE(DifferingPixels(sdl->ReadPixels(), cpu.pixels()), kAllowedDiffering);
}

// Each renderer frees the CPU pixels of a picture it has uploaded when they can be read again.
TEST_P(SdlWindowOnXTest, UploadedPicturesFreeTheirCpuPixels) {
    BuildRenderTestScene();
    auto fill = [](std::vector<std::uint8_t>& rgba, int w, int h) {
        rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 200);
        return true;
    };
    std::vector<std::uint8_t> pixels;
    fill(pixels, 64, 64);
    auto texture = Texture::Create(64, 64, pixels, "grey");
    texture->AllowPixelRelease(fill);
    auto* sr = GameObject::Create("Grey")->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(texture, {0.5f, 0.5f}, 32.0f, "grey");
    sr->sortingOrder = 1000;
    Frames(2);
    EXPECT_TRUE(texture->pixelsReleased());
    EXPECT_EQ(texture->decodedBytes(), 0u);
    EXPECT_EQ(texture->gpuBytes(), 64u * 64u * 4u);
}

void MainCamera() {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition({0, 0, -10});
    Camera* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = Color(0.55f, 0.8f, 0.95f);
}

// Four differently coloured quarters, so a turn the wrong way or a lost mirror shows.
std::shared_ptr<Sprite> QuartersSprite(FilterMode filter = FilterMode::Bilinear) {
    auto quarters = Texture::Create(96, 96);
    quarters->filterMode = filter;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x)
            quarters->SetPixel(x, y,
                               x < 48 ? (y < 48 ? Color(0.9f, 0.1f, 0.1f) : Color(0.1f, 0.7f, 0.2f))
                                      : (y < 48 ? Color(0.1f, 0.2f, 0.9f) : Color(0.95f, 0.9f, 0.2f)));
    return Sprite::Create(quarters, {0.5f, 0.5f}, 32.0f, "quarters");
}

GameObject* Picture(const std::shared_ptr<Sprite>& sprite, Vector3 at, float degrees, Vector3 scale,
                    Color color = Color(1, 1, 1)) {
    GameObject* go = GameObject::Create("picture");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->color = color;
    go->transform()->SetPosition(at);
    go->transform()->SetEulerAngles({0, 0, degrees});
    go->transform()->SetLocalScale(scale);
    return go;
}

// Turned, mirrored, tinted and half-transparent pictures, drawn whole and again in part when one of them
// turns further: the software renderer turns and tints them itself.
TEST_P(SdlWindowOnXTest, TurnedAndTintedPicturesMatchTheHeadlessRenderer) {
    MainCamera();
    auto sprite = QuartersSprite();
    struct Case {
        Vector3 at;
        float degrees;
        Vector3 scale;
        Color color;
    };
    const Case cases[] = {
        {{-5, 1.5f, 0}, 20, {1, 1, 1}, Color(1, 1, 1)},
        {{0, 1.5f, 0}, 200, {-1.2f, 1, 1}, Color(1, 1, 1)},         // mirrored
        {{5, 1.5f, 0}, 75, {0.8f, 1.4f, 1}, Color(1, 0.6f, 0.4f)},  // tinted, stretched
        {{-2.5f, -2.5f, 0}, -35, {1, 1, 1}, Color(1, 1, 1, 0.5f)},  // half transparent
        {{2.5f, -2.5f, 0}, 0, {1.3f, 0.9f, 1}, Color(0.5f, 0.8f, 1, 0.7f)},
    };
    std::vector<GameObject*> shown;
    for (const Case& c : cases) shown.push_back(Picture(sprite, c.at, c.degrees, c.scale, c.color));
    Frames(2);
    ExpectLikeTheHeadlessRenderer("drawn whole");
    shown[0]->transform()->SetEulerAngles({0, 0, 50});
    Frames(1);
    ExpectLikeTheHeadlessRenderer("one picture turned further");
}

// A turned picture and a mirrored, tinted one growing every frame past the screen's edges (zooms), a
// turned mask with a turned picture inside it and a turned bar outside it, a turned plain rectangle and a
// turned picture of nearest texels and a fading one drawn texel for pixel: the software renderer samples
// each itself, only where it shows.
TEST_P(SdlWindowOnXTest, GrowingPicturesAndTurnedMasksMatchTheHeadlessRenderer) {
    MainCamera();
    auto sprite = QuartersSprite();
    GameObject* zoom = Picture(sprite, {-6, 0.5f, 0}, 4, {1.5f, 1.5f, 1});
    GameObject* mirroredZoom = Picture(sprite, {8.5f, -3.5f, 0}, 0, {-1, 1, 1}, Color(1, 0.7f, 0.5f));
    SpriteMask* mask = GameObject::Create("mask")->AddComponent<SpriteMask>();
    mask->sprite = sprite;
    mask->transform()->SetPosition({3, 1.5f, 0});
    mask->transform()->SetEulerAngles({0, 0, 30});
    mask->transform()->SetLocalScale({1.2f, 0.9f, 1});
    GameObject* inside = Picture(sprite, {3.6f, 1.9f, 0}, -10, {0.9f, 0.9f, 1});
    inside->GetComponent<SpriteRenderer>()->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    auto white = Sprite::Create(Texture::White(), Rect(0, 0, 1, 1), {0.5f, 0.5f}, 1.0f, {}, "white");
    GameObject* outside = Picture(white, {3, 1.2f, 0}, 15, {6, 0.7f, 1}, Color(0.4f, 0.2f, 0.6f));
    outside->GetComponent<SpriteRenderer>()->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    Picture(white, {-2, -3, 0}, 40, {2.5f, 1, 1}, Color(0.95f, 0.55f, 0.1f));
    Picture(QuartersSprite(FilterMode::Point), {5, -2.8f, 0}, 25, {0.8f, 0.8f, 1});
    // Texel for pixel (36 pixels a unit at this camera), fading.
    auto oneToOne = Sprite::Create(sprite->texture(), {0.5f, 0.5f}, 36.0f, "one to one");
    auto* fading = Picture(oneToOne, {0, -2, 0}, 0, {1, 1, 1})->GetComponent<SpriteRenderer>();
    for (int frame = 1; frame <= 3; ++frame) {
        zoom->transform()->SetLocalScale({1.5f + 0.6f * frame, 1.5f + 0.6f * frame, 1});
        mirroredZoom->transform()->SetLocalScale({-1.0f - 0.3f * frame, 1.0f + 0.3f * frame, 1});
        fading->color = Color(1, 1, 1, 1.0f - 0.25f * frame);
        Frames(1);
        ExpectLikeTheHeadlessRenderer(("zoom frame " + std::to_string(frame)).c_str());
    }
}

// Pictures under others the software renderer need not draw where opaque upright ones drawn later cover
// them: what still shows of each must be drawn. Under an opaque picture in part, under a half-transparent
// one, under a turned one (its corners show past the cover's box), under one with a clear half, under
// a masked picture, and a masked picture under a cover in part; then the cover moves off.
TEST_P(SdlWindowOnXTest, PicturesPartlyCoveredShowWhatTheCoversLeave) {
    MainCamera();
    auto sprite = QuartersSprite();
    auto holed = Texture::Create(96, 96);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x)
            holed->SetPixel(x, y, x < 48 ? Color(0, 0, 0, 0) : Color(0.3f, 0.3f, 0.35f));
    auto holedSprite = Sprite::Create(holed, {0.5f, 0.5f}, 32.0f, "holed");
    auto under = [&](Vector3 at, Vector3 scale) {
        return Picture(sprite, at, 0, scale, Color(1, 0.9f, 0.8f));
    };
    auto cover = [&](const std::shared_ptr<Sprite>& s, Vector3 at, float degrees, Vector3 scale, Color c) {
        GameObject* go = Picture(s, at, degrees, scale, c);
        go->GetComponent<SpriteRenderer>()->sortingOrder = 10;
        return go;
    };
    under({-6.5f, 2.5f, 0}, {1, 1, 1});
    GameObject* partCover = cover(sprite, {-5.5f, 2.5f, 0}, 0, {1, 1, 1}, Color(1, 1, 1));
    under({-2, 2.5f, 0}, {1, 1, 1});
    cover(sprite, {-2, 2.5f, 0}, 0, {1.3f, 1.3f, 1}, Color(1, 1, 1, 0.5f));
    under({2.5f, 2.5f, 0}, {1.2f, 1.2f, 1});
    cover(sprite, {2.5f, 2.5f, 0}, 45, {1.3f, 1.3f, 1}, Color(1, 1, 1));
    under({6.5f, 2.5f, 0}, {1, 1, 1});
    cover(holedSprite, {6.5f, 2.5f, 0}, 0, {1.2f, 1.2f, 1}, Color(1, 1, 1));
    // Under a masked picture: a plain one and one shown outside the mask (each shows past the mask), and
    // within the masked picture's run one it covers in part; a masked picture under a cover in part.
    SpriteMask* mask = GameObject::Create("mask")->AddComponent<SpriteMask>();
    mask->sprite = sprite;
    mask->transform()->SetPosition({-3, -2.5f, 0});
    mask->transform()->SetLocalScale({1.5f, 0.6f, 1});
    under({-3, -2.5f, 0}, {1, 1.4f, 1});
    auto masked = [&](Vector3 at, Vector3 scale, Color c, SpriteMaskInteraction how, int order) {
        GameObject* go = cover(sprite, at, 0, scale, c);
        go->GetComponent<SpriteRenderer>()->maskInteraction = how;
        go->GetComponent<SpriteRenderer>()->sortingOrder = order;
    };
    masked({-3, -2.5f, 0}, {0.6f, 1.5f, 1}, Color(0.6f, 0.6f, 1), SpriteMaskInteraction::VisibleOutsideMask,
           5);
    masked({-3, -2.5f, 0}, {1.6f, 1.6f, 1}, Color(0.6f, 1, 0.6f), SpriteMaskInteraction::VisibleInsideMask,
           10);
    masked({-2.5f, -2.5f, 0}, {1, 1, 1}, Color(1, 1, 1), SpriteMaskInteraction::VisibleInsideMask, 11);
    masked({3, -2.5f, 0}, {1.4f, 1.4f, 1}, Color(0.6f, 0.6f, 1), SpriteMaskInteraction::VisibleOutsideMask,
           0);
    cover(sprite, {4, -2.5f, 0}, 0, {1, 1, 1}, Color(1, 1, 1));
    Frames(2);
    ExpectLikeTheHeadlessRenderer("covered");
    ExpectNothingLeftOut("covered");
    partCover->transform()->SetPosition({-5.5f, -1, 0});
    Frames(1);
    ExpectLikeTheHeadlessRenderer("a cover moved off");
    ExpectNothingLeftOut("a cover moved off");
}

// The pictures of one case and, for a picture that changes every frame, how it looks in the frame checked
// (true) and in the frames between (false).
struct CoveredScene {
    std::vector<GameObject*> objects;
    std::function<void(bool)> pose;
    GameObject* Add(GameObject* go, int order = 0, SpriteMaskInteraction how = SpriteMaskInteraction::None) {
        auto* sr = go->GetComponent<SpriteRenderer>();
        sr->sortingOrder = order;
        sr->maskInteraction = how;
        objects.push_back(go);
        return go;
    }
    // A mask for the pictures ordered after `back` up to `front`.
    void Mask(const std::shared_ptr<Sprite>& sprite, Vector3 at, Vector3 scale, int back, int front) {
        SpriteMask* mask = GameObject::Create("mask")->AddComponent<SpriteMask>();
        mask->sprite = sprite;
        mask->transform()->SetPosition(at);
        mask->transform()->SetLocalScale(scale);
        mask->isCustomRangeActive = true;
        mask->backSortingOrder = back;
        mask->frontSortingOrder = front;
        objects.push_back(mask->gameObject());
    }
};

// Each way the software renderer puts a large picture on the screen, in part under opaque pictures drawn
// after it, which it leaves out there: scaled and kept, sampled as it turns or zooms, texel for pixel,
// filled, tinted as it fades, and in masked runs (the frame copied under a run, and the run mixed over
// it). Covers off the pixel grid, drawn before the picture, or not whole (a soft edge, a faint tint) must
// leave all of it that shows drawn; so must a masked run's cover where another run's mask shows.
TEST_P(SdlWindowOnXTest, PicturesDrawnEachWayLeaveOutOnlyWhatCoversHide) {
    MainCamera();
    auto sprite = QuartersSprite();
    auto soft = Texture::Create(96, 96);  // opaque but for a fading edge eight texels wide
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            const int edge = std::min(std::min(x, 95 - x), std::min(y, 95 - y));
            Color c = sprite->texture()->GetPixel(x, y);
            c.a = std::min(1.0f, static_cast<float>(edge + 1) / 8.0f);
            soft->SetPixel(x, y, c);
        }
    auto softSprite = Sprite::Create(soft, {0.5f, 0.5f}, 32.0f, "soft");
    auto oneToOne = Sprite::Create(sprite->texture(), {0.5f, 0.5f}, 36.0f, "one to one");
    auto white = Sprite::Create(Texture::White(), Rect(0, 0, 1, 1), {0.5f, 0.5f}, 1.0f, {}, "white");
    const Color under(1, 0.9f, 0.8f), plain(1, 1, 1);
    struct Case {
        const char* name;
        std::function<void(CoveredScene&)> build;
    };
    const Case cases[] = {
        {"covers off the pixel grid",
         [&](CoveredScene& s) {
             s.Add(Picture(sprite, {-2, 0, 0}, 0, {2.5f, 2.5f, 1}, under));
             s.Add(Picture(sprite, {-1.9897f, 0.0169f, 0}, 0, {1.013f, 1.007f, 1}), 10);
             s.Add(Picture(sprite, {1.2f, -1.31f, 0}, 0, {1.21f, 0.93f, 1}), 10);
             s.Add(Picture(sprite, {4.5f, 0.5f, 0}, 0, {1.5f, 2.5f, 1}, under));
             s.Add(Picture(sprite, {4.5f, 0.53f, 0}, 0, {1.49f, 1.7f, 1}), 10);
         }},
        {"a cover drawn before the picture, one after",
         [&](CoveredScene& s) {
             s.Add(Picture(sprite, {-2, 0, 0}, 0, {2, 2, 1}), -5);
             s.Add(Picture(sprite, {0, 0, 0}, 0, {2.5f, 2.5f, 1}, under));
             s.Add(Picture(sprite, {2.2f, 0.4f, 0}, 0, {1.2f, 1.2f, 1}), 10);
         }},
        {"covers not whole: a soft edge, a faint tint",
         [&](CoveredScene& s) {
             s.Add(Picture(sprite, {-4, 0, 0}, 0, {2.5f, 2.5f, 1}, under));
             s.Add(Picture(softSprite, {-4, 0, 0}, 0, {2, 2, 1}), 10);
             s.Add(Picture(sprite, {3, 0, 0}, 0, {2.5f, 2.5f, 1}, under));
             s.Add(Picture(sprite, {3, 0, 0}, 0, {2, 2, 1}, Color(1, 1, 1, 0.99f)), 10);
         }},
        {"turned pictures under turned and upright covers",
         [&](CoveredScene& s) {
             s.Add(Picture(sprite, {-1, 0, 0}, 20, {2.5f, 2.5f, 1}, under));
             s.Add(Picture(sprite, {-1.5f, 0.3f, 0}, 50, {1.2f, 1.2f, 1}), 10);
             s.Add(Picture(sprite, {2.2f, -1.5f, 0}, 0, {1, 1, 1}), 10);
         }},
        {"texel for pixel, and a plain rectangle",
         [&](CoveredScene& s) {
             s.Add(Picture(oneToOne, {-4, 0, 0}, 0, {1, 1, 1}));
             s.Add(Picture(sprite, {-3.6f, 0.4f, 0}, 0, {0.7f, 0.7f, 1}), 10);
             s.Add(Picture(white, {3, 0, 0}, 0, {6, 4, 1}, Color(0.3f, 0.5f, 0.7f)));
             s.Add(Picture(sprite, {2.5f, -0.5f, 0}, 0, {1, 1, 1}), 10);
         }},
        {"a zooming picture and a fading one",
         [&](CoveredScene& s) {
             GameObject* zoom = s.Add(Picture(sprite, {-3, 0, 0}, 0, {2, 2, 1}, under));
             s.Add(Picture(sprite, {-3.5f, 0.5f, 0}, 0, {1, 1, 1}), 10);
             auto* fading = s.Add(Picture(sprite, {3, 0, 0}, 0, {2, 2, 1}))->GetComponent<SpriteRenderer>();
             s.Add(Picture(sprite, {3.4f, -0.6f, 0}, 0, {1, 1, 1}), 10);
             s.pose = [zoom, fading](bool checked) {
                 const float scale = checked ? 2.0f : 2.2f;
                 zoom->transform()->SetLocalScale({scale, scale, 1});
                 fading->color = Color(1, 0.8f, 0.6f, checked ? 0.6f : 0.8f);
             };
         }},
        {"masked runs under covers in and after them",
         [&](CoveredScene& s) {
             s.Mask(sprite, {-3, 0, 0}, {1.6f, 1.6f, 1}, -100, 100);
             s.Add(Picture(sprite, {-3, 0, 0}, 0, {2.5f, 2.5f, 1}, under), 0);
             s.Add(Picture(sprite, {-3.4f, 0.3f, 0}, 15, {1.2f, 1.2f, 1}), 1,
                   SpriteMaskInteraction::VisibleInsideMask);
             s.Add(Picture(sprite, {-2.9f, -0.2f, 0}, 0, {2.2f, 2.2f, 1}, under), 0,
                   SpriteMaskInteraction::VisibleInsideMask);
             s.Add(Picture(sprite, {-1.6f, 1.2f, 0}, 0, {1, 1, 1}), 20);
             s.Add(Picture(sprite, {4, 0, 0}, 0, {2.5f, 2.5f, 1}, under), 5,
                   SpriteMaskInteraction::VisibleOutsideMask);
             s.Add(Picture(sprite, {4.6f, -1, 0}, 0, {1.1f, 1.1f, 1}), 20);
         }},
        {"a run outside a mask, across its whole inside and its edge",
         [&](CoveredScene& s) {
             s.Mask(sprite, {-1, 0, 0}, {1.8f, 1.4f, 1}, -100, 100);
             s.Add(Picture(sprite, {-0.5f, 0.3f, 0}, 0, {3, 2.5f, 1}, under), 0,
                   SpriteMaskInteraction::VisibleOutsideMask);
             s.Add(Picture(sprite, {-1.8f, 0.2f, 0}, 25, {0.8f, 0.8f, 1}), 1,
                   SpriteMaskInteraction::VisibleOutsideMask);
             s.Add(Picture(sprite, {2.4f, -1.2f, 0}, 0, {1, 1, 1}), 20);
         }},
        {"one run's cover where another run's mask shows",
         [&](CoveredScene& s) {
             s.Mask(sprite, {-3.5f, 0, 0}, {1, 1, 1}, 0, 5);
             s.Mask(sprite, {3.5f, 0, 0}, {1, 1, 1}, 5, 10);
             s.Add(Picture(sprite, {-2, 0, 0}, 0, {1.5f, 1.5f, 1}, under), 5,
                   SpriteMaskInteraction::VisibleInsideMask);
             s.Add(Picture(sprite, {0, 0, 0}, 0, {4, 3, 1}), 10, SpriteMaskInteraction::VisibleInsideMask);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoveredScene scene;
        c.build(scene);
        if (scene.pose) scene.pose(true);
        Frames(2);
        ExpectLikeTheHeadlessRenderer(c.name);
        ExpectNothingLeftOut(c.name, scene.pose);
        for (GameObject* go : scene.objects) DestroyImmediate(go);
    }
}

// Soft-edged masks, upright and turned, with opaque pictures shown inside them that reach past them: each
// may cover what lies under it only where its mask is whole, so what is under it shows through the masks'
// fading edges as it does when the pictures over it are not all opaque (one clear texel in a corner, far
// outside the masks).
TEST_P(SdlWindowOnXTest, InsideMaskedCoversLeaveWhatTheMasksSoftEdgesShow) {
    MainCamera();
    auto sprite = QuartersSprite();
    auto cornered = Texture::Create(96, 96);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) cornered->SetPixel(x, y, sprite->texture()->GetPixel(x, y));
    cornered->SetPixel(0, 0, Color(0, 0, 0, 0));
    auto corneredSprite = Sprite::Create(cornered, {0.5f, 0.5f}, 32.0f, "cornered");
    // Opaque in the middle, fading to clear over the outer 24 texels.
    auto soft = Texture::Create(96, 96);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            const int edge = std::min(std::min(x, 95 - x), std::min(y, 95 - y));
            soft->SetPixel(x, y, Color(1, 1, 1, std::min(1.0f, static_cast<float>(edge) / 24.0f)));
        }
    auto softSprite = Sprite::Create(soft, {0.5f, 0.5f}, 32.0f, "soft");
    struct Case {
        Vector3 at;
        float degrees;
        Vector3 scale;
    };
    const Case cases[] = {
        {{-4, 0.5f, 0}, 0, {2, 1.6f, 1}},
        {{3.5f, 0, 0}, 30, {1.8f, 2, 1}},
    };
    std::vector<SpriteRenderer*> covers;
    for (const Case& c : cases) {
        SpriteMask* mask = GameObject::Create("mask")->AddComponent<SpriteMask>();
        mask->sprite = softSprite;
        mask->transform()->SetPosition(c.at);
        mask->transform()->SetEulerAngles({0, 0, c.degrees});
        mask->transform()->SetLocalScale(c.scale);
        // Under the mask: one across it, and small ones in its whole middle and at depths into its fading
        // edge (texels in from the picture's side; whole from 24 in).
        Picture(sprite, c.at, c.degrees, c.scale * 1.1f, Color(1, 0.9f, 0.8f));
        const float turn = c.degrees * 3.14159265f / 180.0f;
        auto place = [&](float x, float y) {  // in the mask's texels from its middle
            const float lx = x / 32.0f * c.scale.x, ly = y / 32.0f * c.scale.y;
            const Vector3 at{c.at.x + lx * std::cos(turn) - ly * std::sin(turn),
                             c.at.y + lx * std::sin(turn) + ly * std::cos(turn), 0};
            Picture(sprite, at, c.degrees, {0.1f, 0.1f, 1}, Color(1, 0.5f, 0.2f));
        };
        place(0, 0);
        for (float depth : {6.0f, 14.0f, 20.0f}) {
            place(48 - depth, 0);
            place(0, -(48 - depth));
        }
        auto* cover = Picture(sprite, c.at, c.degrees, c.scale * 1.3f, Color(0.5f, 1, 0.9f))
                          ->GetComponent<SpriteRenderer>();
        cover->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
        cover->sortingOrder = 10;
        covers.push_back(cover);
    }
    Frames(2);
    const std::vector<std::uint8_t> opaque = sdl->ReadPixels();
    ExpectNothingLeftOut("opaque covers");
    for (SpriteRenderer* cover : covers) cover->sprite = corneredSprite;
    Frames(2);
    const std::vector<std::uint8_t> cornerClear = sdl->ReadPixels();
    ExpectNothingLeftOut("covers with a clear corner");
    // One renderer against itself: the two frames are the same but for a few pixels on the small
    // pictures' edges, which round apart between the frames; one small picture wrongly hidden is 60 or more.
    int differing = 0;
    size_t first = 0;
    for (size_t i = 0; i + 3 < opaque.size() && i + 3 < cornerClear.size(); i += 4)
        for (size_t k = 0; k < 3; ++k)
            if (std::abs(opaque[i + k] - cornerClear[i + k]) > 4) {
                if (differing++ == 0) first = i / 4;
                break;
            }
    if (differing > 40) {
        const std::string dir = testing_support::MakeTempDir("sdl-x");
        Png::Write(dir + "/opaque.png", 640, 360, opaque);
        Png::Write(dir + "/corner-clear.png", 640, 360, cornerClear);
        ADD_FAILURE() << differing << " pixels differ, the first at (" << first % 640 << ", " << first / 640
                      << "); pictures in " << dir;
    }
}

// Scaled pictures that stand still while their colour changes every frame (a fade, a flash): the
// software renderer tints its kept copy of each as it is drawn.
TEST_P(SdlWindowOnXTest, FadingScaledPicturesMatchTheHeadlessRenderer) {
    MainCamera();
    auto sprite = QuartersSprite();
    auto* fading = Picture(sprite, {-3, 0, 0}, 0, {1.7f, 1.7f, 1})->GetComponent<SpriteRenderer>();
    auto* flashing = Picture(sprite, {3.5f, 0.5f, 0}, 0, {-1.3f, 1.1f, 1})->GetComponent<SpriteRenderer>();
    for (int frame = 0; frame < 5; ++frame) {
        fading->color = Color(1, 0.8f, 0.6f, 1.0f - 0.2f * frame);
        flashing->color = Color(0.3f + 0.15f * frame, 1, 0.5f, 1);
        Frames(1);
        ExpectLikeTheHeadlessRenderer(("fade frame " + std::to_string(frame)).c_str());
    }
}

// Still pictures under one that moves each frame: the software renderer keeps what they drew and draws
// only the moving one over it. Each change to one of them, however small, must show in the next frame:
// stripes a texel wide moved by a pixel, a colour, a picture's pixels, a striped mask moved by a pixel.
TEST_P(SdlWindowOnXTest, StillPicturesUnderAMovingOneShowEachChangeToThem) {
    MainCamera();
    constexpr float kPixel = 1.0f / 36.0f;  // world units of one pixel at this camera
    auto striped = [](Color on, Color off) {
        auto t = Texture::Create(96, 96);
        t->filterMode = FilterMode::Point;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x) t->SetPixel(x, y, x % 2 ? on : off);
        t->MarkDirty();
        return Sprite::Create(t, {0.5f, 0.5f}, 36.0f, "stripes");
    };
    GameObject* stripes =
        Picture(striped(Color(0.05f, 0.05f, 0.1f), Color(0.95f, 0.95f, 0.9f)), {-6, 1.5f, 0}, 0, {1, 1, 1});
    auto* tinted = Picture(QuartersSprite(), {-2, 1.5f, 0}, 0, {1, 1, 1})->GetComponent<SpriteRenderer>();
    auto repainted = QuartersSprite();
    Picture(repainted, {2, 1.5f, 0}, 0, {1, 1, 1});
    SpriteMask* mask = GameObject::Create("mask")->AddComponent<SpriteMask>();
    mask->sprite = striped(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    mask->transform()->SetPosition({6, 1.5f, 0});
    auto plain = Sprite::Create(Texture::White(), Rect(0, 0, 1, 1), {0.5f, 0.5f}, 1.0f, {}, "white");
    Picture(plain, {6, 1.5f, 0}, 0, {3, 3, 1}, Color(0.95f, 0.5f, 0.1f))
        ->GetComponent<SpriteRenderer>()
        ->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    // Over a quarter of the window, so each frame draws much and the still ones are worth keeping.
    GameObject* mover = Picture(plain, {-3, -2.5f, 0}, 0, {10, 4.5f, 1}, Color(0.2f, 0.4f, 0.9f, 0.6f));
    mover->GetComponent<SpriteRenderer>()->sortingOrder = 100;
    int step = 0;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            mover->transform()->SetPosition({-3.0f + 0.25f * static_cast<float>(++step % 8), -2.5f, 0});
            Frames(1);
        }
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"the stripes moved by a pixel",
         [&] {
             stripes->transform()->SetPosition({-6 + kPixel, 1.5f, 0});
         }},
        {"a picture's colour changed", [&] { tinted->color = Color(0.3f, 0.3f, 0.3f); }},
        {"a picture's pixels changed",
         [&] {
             for (int y = 0; y < 96; ++y)
                 for (int x = 0; x < 96; ++x) repainted->texture()->SetPixel(x, y, Color(0.1f, 0.1f, 0.1f));
             repainted->texture()->MarkDirty();
         }},
        {"the mask moved by a pixel",
         [&] {
             mask->transform()->SetPosition({6 + kPixel, 1.5f, 0});
         }},
    };
    frames(3);
    ExpectLikeTheHeadlessRenderer("still pictures kept");
    const std::int64_t reusedBefore = sdl->stillReuses();
    for (const Change& change : changes) {
        change.apply();
        frames(1);
        ExpectLikeTheHeadlessRenderer(change.what);
        // Long enough for the window to keep all the still pictures again (it takes in more of them only
        // now and then).
        frames(40);
        ExpectLikeTheHeadlessRenderer((std::string(change.what) + ", then kept again").c_str());
    }
    if (GetParam() == RendererPreference::Software) {
        EXPECT_GT(sdl->stillReuses(), reusedBefore) << "the still pictures were kept between frames";
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, SdlWindowOnXTest,
                         ::testing::Values(RendererPreference::Software, RendererPreference::Gl),
                         [](const auto& info) { return std::string(RendererPreferenceName(info.param)); });

}  // namespace
}  // namespace platform
