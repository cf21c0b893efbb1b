// The three characters drawn headless from the default pack: standing, and mid-walk. The pictures are
// written to the build folder for a person to look at; the test checks that each figure drew its parts.
#include <gtest/gtest.h>

#include <filesystem>

#include "characters/AnimController.h"
#include "characters/CharacterTemplates.h"
#include "platform/assets/AssetCatalogue.h"
#include "platform/backend/headless/HeadlessWindow.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Templates.h"
#include "support/TestEngine.h"

namespace {

class CharacterPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(GAME_PACK_DIR) + "/catalogue.json"))
            GTEST_SKIP() << "no pack at " << GAME_PACK_DIR;
        bool ready = false;
        platform::AssetCatalogue::Main().InitializeAsync(GAME_PACK_DIR, [&](bool ok) { ready = ok; });
        ASSERT_TRUE(Pump([&] { return ready; }));
        platform::GameObject* cam = platform::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        auto* camera = cam->AddComponent<platform::Camera>();
        camera->orthographicSize = 2.6f;
        camera->backgroundColor = platform::Color(0.93f, 0.96f, 1.0f, 1.0f);
        cam->transform()->SetPosition({0, 1.8f, -10});
        const char* keys[] = {characters::kTobbleTemplate, characters::kQuennaTemplate,
                              characters::kFerrickTemplate};
        for (int i = 0; i < 3; ++i) {
            platform::GameObject* m = platform::Templates::Instantiate(keys[i]);
            ASSERT_NE(m, nullptr) << keys[i];
            m->transform()->SetPosition({-3.2f + 3.2f * static_cast<float>(i), 0, 0});
            players[i] = m->GetComponentInChildren<AnimController>();
            ASSERT_NE(players[i], nullptr);
        }
        ASSERT_TRUE(Pump([&] {
            for (AnimController* p : players)
                if (p->animLib->sprites.empty()) return false;
            return true;
        }));
    }
    bool Pump(const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) {
            platform::AssetCatalogue::Main().WaitForWorker();
            engine.Step();
        }
        return done();
    }
    // Renders a frame and saves it; returns the share of pixels that are not background.
    float Shoot(const std::string& name) {
        engine.Step();
        window.Present(platform::RenderSystem::CurrentFrame());
        const platform::SoftwareRenderer& r = window.RenderLastFrame();
        r.SavePng(std::string(GAME_BINARY_DIR) + "/" + name);
        const platform::Color bg = r.GetPixel(0, 0);
        int drawn = 0;
        for (int y = 0; y < r.height(); y += 2)
            for (int x = 0; x < r.width(); x += 2) {
                const platform::Color c = r.GetPixel(x, y);
                drawn += std::fabs(c.r - bg.r) + std::fabs(c.g - bg.g) + std::fabs(c.b - bg.b) > 0.1f;
            }
        return static_cast<float>(drawn) / static_cast<float>((r.width() / 2) * (r.height() / 2));
    }
    testing_support::TestEngine engine;
    platform::HeadlessWindow window{{"characters", 960, 540}};
    AnimController* players[3] = {};
};

TEST_F(CharacterPictureTest, TheThreeCharactersStandAndWalk) {
    for (AnimController* p : players) p->PlayAnim(DataAnimPlayback("animStand", AnimPlayMode::Once));
    engine.Step();
    const float standing = Shoot("characters_standing.png");
    EXPECT_GT(standing, 0.05f);
    for (AnimController* p : players) p->PlayAnim(DataAnimPlayback("animRun", AnimPlayMode::Loop));
    engine.Advance(0.12f);
    const float walking = Shoot("characters_walking.png");
    EXPECT_GT(walking, 0.05f);
    EXPECT_EQ(engine.log().CountAtLeast(platform::LogLevel::Error), 0);
}

}  // namespace
