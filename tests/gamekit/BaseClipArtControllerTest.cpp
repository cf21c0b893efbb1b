// Clip-art holders: invisible until the picture arrives, pictures at hand, missing keys, late loads.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gamekit/BaseClipArtController.h"
#include "gamekit/KitServices.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace {

using platform::Vector3;
using SpritePtr = std::shared_ptr<platform::Sprite>;

// The asset index knows `known`; loads wait until the test delivers them.
class BaseClipArtControllerTest : public ::testing::Test {
protected:
    // Both services are replaced before a holder exists. The existence check reads `known` at the
    // time of the call, so a test can still add a key later, as the late-load test does.
    void SetUp() override {
        kit::services().assetExists = [this](const std::string& key) { return known.count(key) > 0; };
        // Both vectors grow together, so pending[i] is the callback for requested[i]. A load
        // finishes only when the test calls it.
        kit::services().loadSprite = [this](const std::string& key, std::function<void(SpritePtr)> done) {
            requested.push_back(key);
            pending.push_back(std::move(done));
        };
        platform::GameObject* go = platform::GameObject::Create("ClipArt");
        holder = go->AddComponent<BaseClipArtController>();
        // The renderer sits on a child object, so the scale of the holder decides whether the
        // picture can be seen.
        holder->sprite =
            platform::GameObject::Create("Sprite", go->transform())->AddComponent<platform::SpriteRenderer>();
    }
    // The installed lambdas capture the fixture, so they must be gone before it is.
    void TearDown() override { kit::ResetServices(); }

    // The pictures differ only in name, which is enough because the holder takes its name and word
    // from there.
    static SpritePtr Picture(const std::string& name) {
        return platform::Sprite::Create(platform::Texture::White(), {0.5f, 0.5f}, 100.0f, name);
    }
    Vector3 Scale() const { return holder->transform()->localScale(); }

    testing_support::TestEngine engine;
    std::set<std::string> known{"img_fox"};
    std::vector<std::string> requested;
    std::vector<std::function<void(SpritePtr)>> pending;
    BaseClipArtController* holder = nullptr;
};

// This overload gets the picture itself, so nothing is loaded and loadComplete stays false. The
// word is the part of the name after the prefix: img_fox gives fox, while img gives an empty word.
// The scale stays 0 until something else, such as the entrance, shows the holder.
TEST_F(BaseClipArtControllerTest, PictureAtHandKeepsTheHolderHidden) {
    EXPECT_EQ(Scale(), Vector3(0, 0, 1));
    SpritePtr fox = Picture("img_fox");
    holder->SetSprite(fox, Constants::CLIP_ART_CATEGORIES::ANIMAL);
    EXPECT_EQ(holder->clipArtName, "img_fox");
    EXPECT_EQ(holder->clipArtWord, "fox");
    EXPECT_EQ(holder->category, Constants::CLIP_ART_CATEGORIES::ANIMAL);
    EXPECT_EQ(holder->sprite->sprite, fox);
    EXPECT_EQ(Scale(), Vector3(0, 0, 1));
    EXPECT_FALSE(holder->loadComplete);

    holder->SetSprite(Picture("img"), Constants::CLIP_ART_CATEGORIES::FOOD);  // too short for a word
    EXPECT_EQ(holder->clipArtWord, "");
}

TEST_F(BaseClipArtControllerTest, PictureByKeyShowsWhenItArrives) {
    int calls = 0;
    holder->SetSprite(
        "img_fox", [&] { ++calls; }, "fox");
    EXPECT_EQ(holder->clipArtName, "img_fox");
    EXPECT_EQ(holder->clipArtWord, "fox");
    ASSERT_EQ(requested, (std::vector<std::string>{"img_fox"}));
    // A frame passes without a delivery, which shows that the arrival and not time reveals the
    // holder.
    engine.Step();
    EXPECT_EQ(Scale(), Vector3(0, 0, 1));  // invisible until the picture arrives
    EXPECT_EQ(calls, 0);

    SpritePtr fox = Picture("img_fox");
    // The checks follow with no engine step between, so the reveal and the callback must happen
    // inside the delivery itself.
    pending[0](fox);
    EXPECT_EQ(Scale(), Vector3(1, 1, 1));
    EXPECT_EQ(holder->sprite->sprite, fox);
    EXPECT_TRUE(holder->loadComplete);
    EXPECT_EQ(calls, 1);
}

TEST_F(BaseClipArtControllerTest, FailedLoadStillShowsTheHolderAndCallsBack) {
    int calls = 0;
    holder->SetSprite(
        "img_fox", [&] { ++calls; }, "fox");
    // A null picture stands for a failed load. It still has to finish the request, or a game
    // waiting for the callback would hang.
    pending[0](nullptr);
    EXPECT_EQ(Scale(), Vector3(1, 1, 1));
    EXPECT_EQ(holder->sprite->sprite, nullptr);
    EXPECT_TRUE(holder->loadComplete);
    EXPECT_EQ(calls, 1);
}

TEST_F(BaseClipArtControllerTest, MissingKeyWarnsAndNeverCallsBack) {
    platform::LogCapture log;
    int calls = 0;
    // The key is not in `known`, so no load is requested. The name is set all the same, but a
    // caller must not wait for the callback.
    holder->SetSprite(
        "img_zzz", [&] { ++calls; }, "zzz");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Asset does not exist img_zzz"));
    EXPECT_TRUE(requested.empty());
    EXPECT_EQ(holder->clipArtName, "img_zzz");
    EXPECT_EQ(Scale(), Vector3(0, 0, 1));
    EXPECT_FALSE(holder->loadComplete);
    EXPECT_EQ(calls, 0);
}

TEST_F(BaseClipArtControllerTest, LateLoadsAreDropped) {
    known.insert("img_cat");
    int calls = 0;
    holder->SetSprite(
        "img_fox", [&] { ++calls; }, "fox");
    holder->SetSprite(
        "img_cat", [&] { ++calls; }, "cat");
    // The holder now wants img_cat, so this delivery must change neither the renderer nor the
    // count, although its callback is a valid one.
    pending[0](Picture("img_fox"));  // asked for before the holder changed its picture
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(holder->sprite->sprite, nullptr);
    pending[1](Picture("img_cat"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(holder->sprite->sprite->name(), "img_cat");

    // A holder destroyed while its picture loads is left alone.
    holder->SetSprite(
        "img_fox", [&] { ++calls; }, "fox");
    // The holder pointer dangles from here on, so the checks below use only the test's own counter
    // and the log. The count stays at the 1 left by img_cat.
    platform::DestroyImmediate(holder->gameObject());
    pending[2](Picture("img_fox"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine.log().CountAtLeast(platform::LogLevel::Error), 0);
}

TEST_F(BaseClipArtControllerTest, SizedByItsPictureWidthAndEntrance) {
    holder->SetSprite(Picture("img_fox"), Constants::CLIP_ART_CATEGORIES::ANIMAL);
    platform::LogCapture log;
    // Dividing by a width of 0 would give no usable scale, so the call warns once and leaves the
    // scale as it was.
    holder->ScaleToSpriteWidth(2.0f);  // at scale 0 the picture has no width to size by
    EXPECT_EQ(log.CountAtLeast(platform::LogLevel::Warning), 1);
    EXPECT_EQ(Scale(), Vector3(0, 0, 1));

    holder->DoEntranceResolve(0.2f);
    // Twelve frames use up the delay, so the holder has hardly begun to grow. Eight more make
    // about 0.33 s in all, by when it must be at full size.
    for (int i = 0; i < 12; ++i) engine.Step();  // 0.2 s
    EXPECT_LT(Scale().x, 0.2f);
    for (int i = 0; i < 8; ++i) engine.Step();
    EXPECT_EQ(Scale(), Vector3(1, 1, 1));

    // A 1-pixel picture at 100 pixels per unit is 0.005 units from its centre to each side.
    holder->ScaleToSpriteWidth(2.0f);
    // The requested width is divided by the distance from centre to side: 2.0 / 0.005 = 400. The
    // full width of 0.01 would have given 200.
    EXPECT_NEAR(holder->baseScale, 400.0f, 1e-2f);
    EXPECT_NEAR(Scale().x, 400.0f, 1e-2f);
    EXPECT_EQ(Scale().z, 1.0f);
}

}  // namespace
