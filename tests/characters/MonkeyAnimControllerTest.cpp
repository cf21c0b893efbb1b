// The dressing pass: it always finishes, also when items are missing from the pack, and a newer pass
// replaces an older one; clothing layers are left to it by the frame display.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FigureFixture.h"
#include "characters/MonkeyAnimController.h"
#include "characters/MonkeyClosetController.h"
#include "platform/assets/AssetCatalogue.h"

namespace {

class MonkeyAnimControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        pack = engine.dataDir() + "/pack";
        std::filesystem::create_directories(pack);
        std::ofstream(pack + "/catalogue.json") << R"({"version": 1, "entries": []})";
        bool ready = false;
        platform::AssetCatalogue::Main().InitializeAsync(pack, [&](bool) { ready = true; });
        ASSERT_TRUE(Pump([&] { return ready; }));

        fig = chartest::Figure::Make<MonkeyAnimController>();
        player = static_cast<MonkeyAnimController*>(fig.player);
        fig.lib->AddAnim("idlePose", 0);
        fig.lib->AddLayer(1, "hat_ol", true, true, "hat");
        fig.lib->AddFrame(0, "idlePose", 1, "hat ol 10000", 0, 0, 1, 1, 0);
        monkey = fig.root->AddComponent<Monkey>();
        player->monkey = monkey;
        closet = fig.root->AddComponent<MonkeyClosetController>();
        engine.Step();
        player->SetAnimStartFrame("idlePose");
    }
    // Steps frames, letting the catalogue's worker finish each time, until `done` holds.
    bool Pump(const std::function<bool()>& done) {
        for (int i = 0; i < 120 && !done(); ++i) {
            platform::AssetCatalogue::Main().WaitForWorker();
            engine.Step();
        }
        return done();
    }
    testing_support::TestEngine engine;
    std::string pack;
    chartest::Figure fig;
    MonkeyAnimController* player = nullptr;
    Monkey* monkey = nullptr;
    MonkeyClosetController* closet = nullptr;
};

TEST_F(MonkeyAnimControllerTest, APassWithMissingItemsStillFinishesAndOnlyTheLatestPassApplies) {
    closet->SetHat("cap");
    closet->SetShirt("tee");  // a second tap before the first pass's loads are in
    closet->SetHatTexture("stripes");
    ASSERT_TRUE(
        Pump([&] { return engine.log().Contains("Couldn't find sprite with key cap hat ol 10000"); }));
    engine.Advance(0.5f);
    EXPECT_EQ(engine.log().Count("Couldn't find sprite with key cap"), 1);
    EXPECT_TRUE(monkey->activeHatSprites.empty());
    EXPECT_EQ(platform::RunningRoutineCount(), 0);
}

TEST_F(MonkeyAnimControllerTest, OutlineLayersKeepTheSpriteTheDressingPassGave) {
    // The frame display never sets an outline layer's sprite from the library.
    fig.lib->sprites["hat ol 10000"] =
        platform::Sprite::Create(platform::Texture::White(), {0.5f, 0.5f}, 100, "hat ol 10000");
    player->SetAnimStartFrame("idlePose");
    EXPECT_EQ(fig.layer->sprite, nullptr);
    EXPECT_TRUE(fig.layer->gameObject()->activeSelf());
}

}  // namespace
