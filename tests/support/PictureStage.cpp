/*
 * Loads the asset pack, steps the engine and turns a rendered frame into a PNG and a measure of
 * how much was drawn. SetUp relies on Pump to drive the asynchronous load; a test then adds a
 * camera, shoots the frame and may pass the returned picture to DrawnShare.
 */
#include "support/PictureStage.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/assets/AssetCatalogue.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"

namespace testing_support {

void PictureStage::SetUp() {
    if (!std::filesystem::exists(std::string(GAME_PACK_DIR) + "/catalogue.json"))
        GTEST_SKIP() << "no pack at " << GAME_PACK_DIR;
    bool ready = false;
    platform::AssetCatalogue::Main().InitializeAsync(GAME_PACK_DIR, [&](bool ok) { ready = ok; });
    ASSERT_TRUE(Pump([&] { return ready; }));
}

bool PictureStage::Pump(const std::function<bool()>& done, int frames) {
    // `done` is asked before each frame and once more after the last, so a condition met by the
    // final step still counts.
    for (int i = 0; i < frames && !done(); ++i) {
        platform::AssetCatalogue::Main().WaitForWorker();
        engine.Step();
    }
    return done();
}

platform::Camera* PictureStage::AddCamera(float orthographicSize, platform::Color background,
                                          platform::Vector3 position) {
    platform::GameObject* cam = platform::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<platform::Camera>();
    camera->orthographicSize = orthographicSize;
    camera->backgroundColor = background;
    cam->transform()->SetPosition(position);
    return camera;
}

const platform::SoftwareRenderer& PictureStage::Shoot(platform::HeadlessWindow& window,
                                                      const std::string& file) {
    engine.Step();
    window.Present(platform::RenderSystem::CurrentFrame());
    const platform::SoftwareRenderer& r = window.RenderLastFrame();
    r.SavePng(std::string(GAME_BINARY_DIR) + "/" + file);
    return r;
}

// Colour differences are summed over red, green and blue, and a sum above 0.1 counts as drawn. A
// 100 by 50 picture gives 50 * 25 = 1250 samples, so 125 differing ones return 0.1.
float PictureStage::DrawnShare(const platform::SoftwareRenderer& picture) {
    const platform::Color bg = picture.GetPixel(0, 0);
    int drawn = 0;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2) {
            const platform::Color c = picture.GetPixel(x, y);
            drawn += std::fabs(c.r - bg.r) + std::fabs(c.g - bg.g) + std::fabs(c.b - bg.b) > 0.1f;
        }
    return static_cast<float>(drawn) / static_cast<float>((picture.width() / 2) * (picture.height() / 2));
}

}  // namespace testing_support
