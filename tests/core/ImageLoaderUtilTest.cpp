// Pictures by key with their fallbacks (the "sxq1" sticker, callbacks with nothing), and the clip-art
// loader's holders with pictures not handed out before.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/ClipArtLoader.h"
#include "core/CoreTestPack.h"
#include "core/ImageLoaderUtil.h"
#include "core/RandomUtil.h"
#include "gamekit/BaseClipArtController.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Templates.h"

namespace {

using platform::Sprite;
using SpritePtr = std::shared_ptr<Sprite>;

// Records what a load handed back, and how often.
struct Received {
    int calls = 0;
    // Stays null both before any call and after a call with nothing; only the call count tells the
    // two apart.
    SpritePtr picture;
    // The returned callback captures this object's address, so a Received must stay alive and in
    // place until its load has finished.
    ImageLoaderUtil::LoadedCallback Callback() {
        return [this](SpritePtr s) {
            ++calls;
            picture = std::move(s);
        };
    }
};

class ImageLoaderUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.pack.Picture("img_apple", 20, 10)
            .Picture("sxq1", 30, 30)
            .Picture("icon_lemon")
            .BrokenPicture("img_broken");
        rig.Start<>();
        // Entries logged during start-up are dropped, so they can neither satisfy a Contains check
        // nor raise the count of warnings.
        rig.engine.log().Clear();
    }
    core_test::PackRig rig;
};

TEST_F(ImageLoaderUtilTest, ClipartLoadsImgPlusTheWordAndEveryFailureCallsBackWithNothing) {
    Received apple, empty, doubled, broken;
    ImageLoaderUtil::LoadClipart("apple", apple.Callback());
    EXPECT_EQ(apple.calls, 0);  // never within the call
    // An empty name fails inside the call, so the callback has already run on the next line,
    // unlike the load of apple above.
    ImageLoaderUtil::LoadClipart("", empty.Callback());
    EXPECT_EQ(empty.calls, 1);
    EXPECT_FALSE(empty.picture);
    EXPECT_TRUE(rig.engine.log().Contains(platform::LogLevel::Info, "Trying to load clipart with no name"));
    // The prefix is put in front of whatever is passed, so this asks for img_img_apple, which the
    // pack does not have. The log names the word as it was passed.
    ImageLoaderUtil::LoadClipart("img_apple", doubled.Callback());
    EXPECT_EQ(doubled.calls, 1);
    EXPECT_TRUE(
        rig.engine.log().Contains(platform::LogLevel::Error, "Image asset does not exist: img_apple"));
    ImageLoaderUtil::LoadClipart("broken", broken.Callback());

    ASSERT_TRUE(rig.RunUntil([&] { return apple.calls > 0 && broken.calls > 0; }, 1.0f));
    // The extra time gives a wrongly repeated callback the chance to arrive before the counts are
    // checked again.
    rig.Advance(0.2f);
    EXPECT_EQ(apple.calls, 1);
    ASSERT_TRUE(apple.picture);
    // 20 pixels come out as 0.2 units, that is 100 pixels per unit. The sticker tests use the same
    // scale to recognise a picture by its width.
    EXPECT_FLOAT_EQ(apple.picture->size().x, 0.2f);
    EXPECT_EQ(broken.calls, 1);
    EXPECT_FALSE(broken.picture);
    EXPECT_EQ(doubled.calls, 1);
    EXPECT_EQ(empty.calls, 1);
}

TEST_F(ImageLoaderUtilTest, StickersFallBackToTheQuestionMarkSticker) {
    Received unknown, icon, none;
    ImageLoaderUtil::LoadSticker("zz_not_a_sticker", unknown.Callback());
    ImageLoaderUtil::LoadSticker("icon_lemon", icon.Callback());
    // Unlike LoadClipart, an empty sticker name gets no callback at all, so the wait below leaves
    // this one out and its count must stay 0.
    ImageLoaderUtil::LoadSticker("", none.Callback());
    EXPECT_TRUE(rig.engine.log().Contains(platform::LogLevel::Info, "Trying to load sticker with no name"));
    ASSERT_TRUE(rig.RunUntil([&] { return unknown.calls > 0 && icon.calls > 0; }, 1.0f));
    rig.Advance(0.2f);
    ASSERT_TRUE(unknown.picture);
    EXPECT_FLOAT_EQ(unknown.picture->size().x, 0.3f);  // the 30-pixel "sxq1"
    ASSERT_TRUE(icon.picture);
    EXPECT_FLOAT_EQ(icon.picture->size().x, 1.0f);
    EXPECT_EQ(unknown.calls, 1);
    EXPECT_EQ(none.calls, 0);
    // Only the picture that truly does not exist is reported.
    EXPECT_TRUE(rig.engine.log().Contains(platform::LogLevel::Warning,
                                          "Sticker picture does not exist: zz_not_a_sticker"));
    // Counts warnings and errors together. The empty name is logged only at Info and the fallback
    // itself adds nothing, so one entry is left.
    EXPECT_EQ(rig.engine.log().CountAtLeast(platform::LogLevel::Warning), 1);
}

// A screen built while the catalogue is still being read (a player's button at start-up) asks for its
// picture before the index can answer: the picture waits for the index instead of turning into the
// fallback sticker.
TEST(ImageLoaderUtilEarlyTest, AStickerAskedBeforeTheIndexIsReadWaitsForIt) {
    // The set-up is done by hand instead of through rig.Start, so that the test can ask for
    // stickers before the index has been read.
    core_test::PackRig rig;
    rig.pack.Picture("sxq1", 30, 30).Picture("icon_strawberry", 50, 50);
    rig.pack.Write();
    rig.catalogue.SetPackDir(rig.pack.dir());
    rig.managers = platform::GameObject::Create("Managers");
    // The object stays inactive while the component is added and given its catalogue, and is
    // activated only once that pointer is set.
    rig.managers->SetActive(false);
    rig.assets = rig.managers->AddComponent<AssetManager>();
    rig.assets->catalogue = &rig.catalogue;
    rig.managers->SetActive(true);
    // Guards the point of the test: with the index already read, the requests below would never
    // have to wait.
    ASSERT_FALSE(rig.assets->initComplete);

    Received icon, missing;
    ImageLoaderUtil::LoadSticker("icon_strawberry", icon.Callback());
    // This name is in no pack. Both requests look alike until the index is read; after that one
    // gets its own picture and the other the fallback.
    ImageLoaderUtil::LoadSticker("icon_dragonfruit", missing.Callback());
    ASSERT_TRUE(rig.RunUntil([&] { return icon.calls > 0 && missing.calls > 0; }, 2.0f));
    ASSERT_TRUE(icon.picture);
    EXPECT_FLOAT_EQ(icon.picture->size().x, 0.5f);  // the player's own 50-pixel picture
    ASSERT_TRUE(missing.picture);
    EXPECT_FLOAT_EQ(missing.picture->size().x, 0.3f);  // "sxq1"
    EXPECT_FALSE(rig.engine.log().Contains("ASSET MANAGER CALLED BEFORE IT WAS INITIALIZED"));
    // The wait must not be reported as a missing picture; only the name that is truly absent may
    // produce that warning.
    EXPECT_FALSE(rig.engine.log().Contains("does not exist: icon_strawberry"));
    EXPECT_TRUE(rig.engine.log().Contains(platform::LogLevel::Warning,
                                          "Sticker picture does not exist: icon_dragonfruit"));
}

// A holder template as a counting game's would be: a renderer and the controller that shows on it.
const platform::TemplateRegistrar kHolder("TestClipArtHolder", [](platform::Transform* parent) {
    auto* go = platform::GameObject::Create("Holder", parent);
    auto* controller = go->AddComponent<BaseClipArtController>();
    // The link to the renderer has to be set here, because the tests read the shown picture
    // through holder->sprite->sprite.
    controller->sprite = go->AddComponent<platform::SpriteRenderer>();
    return go;
});

// All these pictures have the same size, so the tests tell them apart by name. The name needs its
// four-character "img_" prefix, because the expected word is what follows it.
SpritePtr Named(const std::string& name) {
    return Sprite::Create(platform::Texture::Create(4, 4), {0.5f, 0.5f}, 100.0f, name);
}

class ClipArtLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes the picks repeatable. The checks still accept any order, since they
        // compare sets and counts.
        RandomUtil::InitRandom(3);
        auto* go = platform::GameObject::Create("Counting");
        loader = go->AddComponent<ClipArtLoader>();
        // Has to be the name under which the holder template above is registered.
        loader->clipArtPrefab = "TestClipArtHolder";
        loader->categoryList.Add(Constants::CLIP_ART_CATEGORIES::NONE,
                                 {Named("img_apple"), Named("img_fox"), Named("img_cup")});
        area = platform::GameObject::Create("Area")->transform();
    }
    // Constructed as a member, so it exists before SetUp creates the first game object.
    testing_support::TestEngine engine;
    ClipArtLoader* loader = nullptr;
    platform::Transform* area = nullptr;
};

TEST_F(ClipArtLoaderTest, EachCallShowsAPictureNotHandedOutBefore) {
    std::set<std::string> shown;
    // Three calls match the three pictures of the family, so this loop uses up each of them
    // exactly once.
    for (int call = 0; call < 3; ++call) {
        const auto holders = loader->InstantiateMultiple(2, area);
        ASSERT_EQ(holders.size(), 2u);
        EXPECT_EQ(holders[0]->sprite->sprite, holders[1]->sprite->sprite);  // one picture per call
        EXPECT_EQ(holders[0]->category, Constants::CLIP_ART_CATEGORIES::NONE);
        // Dropping the four characters of "img_" gives the word: img_fox becomes fox.
        EXPECT_EQ(holders[0]->clipArtWord, holders[0]->clipArtName.substr(4));
        EXPECT_EQ(holders[0]->transform()->localScale().x, 0.0f);  // invisible until its game sizes it
        EXPECT_EQ(holders[0]->transform()->parent(), area);
        shown.insert(holders[0]->clipArtName);
    }
    EXPECT_EQ(shown, (std::set<std::string>{"img_apple", "img_fox", "img_cup"}));
    // Three calls with two holders each leave six children under the area.
    EXPECT_EQ(area->childCount(), 6);

    // The family is used up: it starts over rather than failing.
    engine.log().Clear();
    // The fourth call finds no unused picture. The record of used ones is emptied before the new
    // pick is added, hence the size of 1 below instead of 4.
    const auto again = loader->InstantiateMultiple(1, area);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(again[0]->sprite->sprite);
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Warning, "starting it over"));
    EXPECT_EQ(loader->usedSprites[Constants::CLIP_ART_CATEGORIES::NONE].size(), 1u);

    // Zero holders still uses up a picture.
    EXPECT_TRUE(loader->InstantiateMultiple(0, area).empty());
    EXPECT_EQ(loader->usedSprites[Constants::CLIP_ART_CATEGORIES::NONE].size(), 2u);
}

TEST_F(ClipArtLoaderTest, CopiesShowWhatTheOriginalShowsAndSingleMakesNothing) {
    auto first = loader->InstantiateMultiple(1, area, Constants::CLIP_ART_CATEGORIES::NONE);
    ASSERT_EQ(first.size(), 1u);
    // Changing the category after creation shows that the copy reads the original holder. FOOD has
    // no pictures in this loader, so a fresh pick could not give the same result.
    first[0]->category = Constants::CLIP_ART_CATEGORIES::FOOD;
    BaseClipArtController* copy = loader->InstantiateSingleCopy(area, first[0]);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->sprite->sprite, first[0]->sprite->sprite);
    EXPECT_EQ(copy->category, Constants::CLIP_ART_CATEGORIES::FOOD);
    EXPECT_EQ(copy->clipArtWord, first[0]->clipArtWord);

    // Taken after the original and its copy were made, so any child added by InstantiateSingle
    // would show.
    const int children = area->childCount();
    EXPECT_EQ(loader->InstantiateSingle(area), nullptr);
    EXPECT_EQ(area->childCount(), children);
    EXPECT_EQ(loader->InstantiateSingleCopy(area, nullptr), nullptr);

    // A family without pictures: a warning, and holders that show nothing.
    engine.log().Clear();
    // SetUp registers pictures for NONE only, so ANIMAL is unknown to the loader. The loop below
    // does not fix how many holders come back, only that none shows a picture.
    const auto empty = loader->InstantiateMultiple(1, area, Constants::CLIP_ART_CATEGORIES::ANIMAL);
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Warning, "no pictures of the family ANIMAL"));
    for (auto* holder : empty) EXPECT_FALSE(holder->sprite->sprite);
}

}  // namespace
