// The asset index: keys by kind from a small pack, exact key matching, the template extension
// rule, queries before the index is ready, and a pack that fails to load.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/AssetManager.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each test writes a small pack to disk, points a catalogue at it, creates the manager and then
// asks it about keys. The index is filled while the engine runs, so a test calls WritePack or
// writes its own catalogue.json, then MakeManager, then WaitReady, before it trusts an answer. The
// one exception queries early on purpose. The catalogue belongs to the fixture and the manager
// holds only its address.
class AssetManagerTest : public ::testing::Test {
protected:
    void SetUp() override { pack = fs::path(engine.dataDir()) / "pack"; }

    void WritePack(const json& entries) {
        fs::create_directories(pack / "files");
        // A listed file gets one byte of content, so these tests rely on its presence and never on
        // decoding it. Its path must lie under files/, the one folder created here; entries
        // without a file, such as templates, are skipped.
        for (const auto& e : entries)
            if (e.contains("file")) std::ofstream(pack / e["file"].get<std::string>()) << "x";
        std::ofstream(pack / "catalogue.json") << json{{"version", 1}, {"entries", entries}}.dump();
    }

    // The manager starts its catalogue at creation, so it is made inactive and pointed at ours first.
    AssetManager* MakeManager() {
        catalogue.SetPackDir(pack);
        auto* go = platform::GameObject::Create("Managers");
        go->SetActive(false);
        auto* manager = go->AddComponent<AssetManager>();
        manager->catalogue = &catalogue;
        go->SetActive(true);
        return manager;
    }

    // Waits for the worker before reading the flag, then lets the engine step, up to two seconds
    // of engine time. False means the index never completed.
    bool WaitReady(AssetManager* manager) {
        return engine.RunUntil(
            [&] {
                catalogue.WaitForWorker();
                return manager->initComplete;
            },
            2.0f);
    }

    testing_support::TestEngine engine;
    platform::AssetCatalogue catalogue;
    fs::path pack;
};

TEST_F(AssetManagerTest, KeysAreIndexedByKindAndMatchedExactly) {
    WritePack(json::array({
        {{"key", "correct_pop"}, {"type", "sound"}, {"file", "files/correct_pop.wav"}},
        {{"key", "correct_pop"}, {"type", "picture"}, {"file", "files/correct_pop.png"}},
        {{"key", "img_apple"}, {"type", "picture"}, {"file", "files/apple.png"}},
        {{"key", "v_n3_1"}, {"type", "sound"}, {"file", "files/v_n3_1.wav"}},
        {{"key", "GameBalloon"}, {"type", "template"}},
        {{"key", "count_apples"}, {"type", "spritelist"}, {"sprites", json::array()}},
    }));
    AssetManager* manager = MakeManager();
    ASSERT_TRUE(WaitReady(manager));
    engine.log().Clear();

    struct Case {
        const char* key;
        bool audio, sprite, prefab;
    };
    // The first key exists under two kinds at once, the second differs from it only in case, and
    // count_apples is in the pack but is none of the three kinds, so even AssetExists denies it.
    const Case cases[] = {
        {"correct_pop", true, true, false},  {"Correct_Pop", false, false, false},
        {"img_apple", false, true, false},   {"v_n3_1", true, false, false},
        {"GameBalloon", false, false, true}, {"count_apples", false, false, false},
        {"", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(manager->AssetExistsAudio(c.key), c.audio) << c.key;
        EXPECT_EQ(manager->AssetExistsSprite(c.key), c.sprite) << c.key;
        EXPECT_EQ(manager->AssetExistsPrefab(c.key), c.prefab) << c.key;
        EXPECT_EQ(manager->AssetExists(c.key), c.audio || c.sprite || c.prefab) << c.key;
    }
    EXPECT_EQ(engine.log().CountAtLeast(platform::LogLevel::Warning), 0);
}

TEST_F(AssetManagerTest, QueriesBeforeTheIndexIsReadyWarnAndAnswerFalse) {
    WritePack(json::array({{{"key", "correct_pop"}, {"type", "sound"}, {"file", "files/correct_pop.wav"}}}));
    AssetManager* manager = MakeManager();
    ASSERT_FALSE(manager->initComplete);
    EXPECT_FALSE(manager->AssetExists("correct_pop"));
    // The count is exact: a single AssetExists call reports the early use four times, so changing
    // how many readiness checks it passes through changes this number.
    EXPECT_EQ(engine.log().Count("ASSET MANAGER CALLED BEFORE IT WAS INITIALIZED"), 4);
    ASSERT_TRUE(WaitReady(manager));
    EXPECT_TRUE(manager->AssetExists("correct_pop"));
}

TEST_F(AssetManagerTest, RequiredExtensionIsMatchedFromTheLastDotWithCase) {
    WritePack(json::array({
        {{"key", "Foo.tpl"}, {"type", "template"}},
        {{"key", "Bar"}, {"type", "template"}},
        {{"key", "Baz.TPL"}, {"type", "template"}},
        {{"key", "Old.tpl.bak"}, {"type", "template"}},
        {{"key", "Sound.tpl"}, {"type", "sound"}, {"file", "files/s.wav"}},
    }));
    AssetManager* manager = MakeManager();
    ASSERT_TRUE(WaitReady(manager));
    std::vector<std::string> found;
    manager->CheckForLocationsAndAddToList(platform::AssetType::Template, found, ".tpl");
    // Bar has no dot, Baz.TPL differs in case, Old.tpl.bak ends in .bak, and Sound.tpl has the
    // right ending but the wrong kind.
    EXPECT_EQ(found, std::vector<std::string>{"Foo.tpl"});
}

TEST_F(AssetManagerTest, BrokenPackStillCompletesWithAnEmptyIndex) {
    fs::create_directories(pack);
    std::ofstream(pack / "catalogue.json") << "{ not json";
    AssetManager* manager = MakeManager();
    // A parse failure must still set initComplete, or whoever waits on that flag would wait
    // forever.
    ASSERT_TRUE(WaitReady(manager));
    EXPECT_TRUE(manager->assetsAudioClips.empty());
    EXPECT_TRUE(manager->assetsSprites.empty());
    EXPECT_FALSE(manager->AssetExists("correct_pop"));
}

}  // namespace
