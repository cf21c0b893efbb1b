// The start-up loader on the stepped clock: one second at least, seven at most, each "initialized" line
// once, and the home screen loaded one check after the last check was marked done.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "core/AssetManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"
#include "platform/time/Time.h"
#include "shell/GameLoader.h"
#include "shell/SaveManager.h"
#include "support/TestEngine.h"

namespace {

constexpr const char* kTarget = "LoaderTestHome";

// Notes the clock when the loader's scene is replaced by the target.
std::optional<float> loadedAt;

class GameLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        loadedAt.reset();
        platform::SceneManager::RegisterScene(kTarget, [] { loadedAt = platform::Time::time(); });
    }

    // The loader scene: an asset index that never starts reading (its object stays off, so the test says
    // when it is ready), the save manager on the test's data folder, and the loader.
    void Build(bool unreadableSave) {
        if (unreadableSave) {
            std::filesystem::create_directory(
                platform::Storage::PathInDataFolder(SaveManager::kSaveFileName));
        }
        platform::BuildBatch batch;
        platform::GameObject* index = platform::GameObject::Create("AssetManager");
        index->SetActive(false);
        assets = index->AddComponent<AssetManager>();
        save = platform::GameObject::Create("SaveManager")->AddComponent<SaveManager>();
        loader = platform::GameObject::Create("GameLoader")->AddComponent<GameLoader>();
        loader->nextScene = kTarget;
        startedAt = platform::Time::time();
    }

    // Runs until the target scene was loaded or the cap ran out; the load time since the start.
    std::optional<float> RunToLoad(float cap, std::optional<float> assetsReadyAt) {
        while (!loadedAt && platform::Time::time() - startedAt < cap) {
            if (assetsReadyAt && platform::Time::time() - startedAt >= *assetsReadyAt && assets) {
                assets->initComplete = true;
            }
            engine.Step();
        }
        if (!loadedAt) return std::nullopt;
        return *loadedAt - startedAt;
    }

    testing_support::TestEngine engine;
    AssetManager* assets = nullptr;
    SaveManager* save = nullptr;
    GameLoader* loader = nullptr;
    float startedAt = 0.0f;
};

TEST_F(GameLoaderTest, EverythingReadyLoadsOnTheFirstCheckAfterOneSecond) {
    Build(false);
    const auto at = RunToLoad(5.0f, 0.0f);
    ASSERT_TRUE(at.has_value());
    EXPECT_GE(*at, 1.0f);
    EXPECT_LE(*at, 1.12f);
    EXPECT_EQ(engine.log().Count("STARTING GAME LOADER"), 1);
    EXPECT_EQ(engine.log().Count("asset manager initialized"), 1);
    EXPECT_EQ(engine.log().Count("save manager initialized"), 1);
    EXPECT_FALSE(engine.log().Contains("Ran out of time"));
}

TEST_F(GameLoaderTest, LateAssetIndexLoadsOneCheckAfterItIsMarked) {
    Build(false);
    const auto at = RunToLoad(8.0f, 3.0f);
    ASSERT_TRUE(at.has_value());
    // Marked on the first check at or after 3 s, loaded on the next one.
    EXPECT_GE(*at, 3.1f);
    EXPECT_LE(*at, 3.3f);
    EXPECT_EQ(engine.log().Count("asset manager initialized"), 1);
    EXPECT_EQ(engine.log().Count("save manager initialized"), 1);
}

TEST_F(GameLoaderTest, UnreadableSaveWaitsForTheTotalLimit) {
    Build(true);
    const auto at = RunToLoad(10.0f, 0.0f);
    ASSERT_TRUE(at.has_value());
    EXPECT_FALSE(save->loadComplete);
    EXPECT_GT(*at, 7.1f);
    EXPECT_LE(*at, 7.3f);
    EXPECT_EQ(engine.log().Count("Ran out of time waiting for checks, loading anyway"), 1);
    // The time limit marked the save check done, so its line never came.
    EXPECT_EQ(engine.log().Count("save manager initialized"), 0);
    EXPECT_EQ(engine.log().Count("asset manager initialized"), 1);
}

TEST_F(GameLoaderTest, NothingReadyStillLeavesAfterSevenSeconds) {
    Build(true);
    const auto at = RunToLoad(10.0f, std::nullopt);
    ASSERT_TRUE(at.has_value());
    EXPECT_GT(*at, 7.1f);
    EXPECT_LE(*at, 7.3f);
    EXPECT_EQ(engine.log().Count("asset manager initialized"), 0);
    EXPECT_EQ(engine.log().Count("save manager initialized"), 0);
}

}  // namespace
