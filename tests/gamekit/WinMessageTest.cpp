// The win banner: praises and decoration sets taking turns through the stored indices, wrapping and
// bad stored values, the topic's colours with the shadow layer, missing parts, and the banner's end.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamekit/KitServices.h"
#include "gamekit/WinMessage.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/storage/Settings.h"
#include "support/ManagerRig.h"
#include "support/TestEngine.h"

namespace {

// The tests build win banners by hand, show them, and check what they display, play and store.
// Whose turn it is lives in platform::Settings and not in the banner, so a new banner carries on
// from the one before; SetUp deletes both indices so that each test begins at the first praise and
// set. Sounds go to a recorder that fills `played`, the rig's queue supplies the topic that picks
// the colours, and engine.Advance moves the timed parts along.
class WinMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit::ResetServices();
        kit::services().playOneShot = [this](const std::string& key, float, kit::Action, float, float) {
            played.push_back(key);
            return 0.35f;
        };
        platform::Settings::DeleteKey(WinMessage::kMessageIdxKey);
        platform::Settings::DeleteKey(WinMessage::kGraphicIdxKey);
    }
    // The sound recorder holds a pointer to this fixture, so it is dropped here while the
    // fixture's members still exist.
    void TearDown() override { kit::ResetServices(); }

    // A banner with `praises` praises and `sets` decoration sets, each sprite named for its place.
    WinMessage* MakeBanner(int praises, int sets) {
        platform::GameObject* go = platform::GameObject::Create("Banner");
        auto* banner = go->AddComponent<WinMessage>();
        // The order matters: layer 0 is the shadow and layer 1 the text in full colour, and the
        // colour tests read them by these indices.
        for (int layer = 0; layer < 2; ++layer) {
            auto* text = platform::GameObject::Create("Layer" + std::to_string(layer), go->transform())
                             ->AddComponent<platform::TextMesh>();
            banner->textLayers.emplace_back(text);
        }
        for (int i = 0; i < praises; ++i) banner->messages.push_back("praise " + std::to_string(i));
        auto sprite = [](const std::string& name) {
            return platform::Sprite::Create(platform::Texture::White(), {0.5f, 0.5f}, 1.0f, name);
        };
        // The three lists grow together, so one index picks a matching set: index 2 gives topbot2,
        // left2 and right2.
        for (int k = 0; k < sets; ++k) {
            banner->topbotGraphics.push_back(sprite("topbot" + std::to_string(k)));
            banner->leftGraphics.push_back(sprite("left" + std::to_string(k)));
            banner->rightGraphics.push_back(sprite("right" + std::to_string(k)));
        }
        for (const char* part : {"Left", "Right", "TopBottom"}) {
            auto* spr =
                platform::GameObject::Create(part, go->transform())->AddComponent<platform::SpriteRenderer>();
            if (std::string(part) == "Left") banner->leftSpr = spr;
            if (std::string(part) == "Right") banner->rightSpr = spr;
            if (std::string(part) == "TopBottom") banner->topbotSpr = spr;
        }
        return banner;
    }

    testing_support::TestEngine engine;
    testing_support::ManagerRig rig;
    std::vector<std::string> played;
};

TEST_F(WinMessageTest, PraisesAndDecorationSetsAdvanceEachOnItsOwnCount) {
    std::vector<int> praises, sets;
    // A new banner is made each round, so the turn can pass from one to the next only through the
    // stored indices. Seven rounds over 5 praises and 3 sets make both wrap, at different times.
    for (int i = 0; i < 7; ++i) {
        WinMessage* banner = MakeBanner(5, 3);
        banner->ShowMessage(0.0f);
        praises.push_back(banner->shownMessage());
        sets.push_back(banner->shownGraphic());
        EXPECT_EQ(banner->textLayers[1]->text, "praise " + std::to_string(praises.back()));
        EXPECT_EQ(banner->leftSpr->sprite->name(), "left" + std::to_string(sets.back()));
        EXPECT_EQ(banner->topbotSpr->sprite->name(), "topbot" + std::to_string(sets.back()));
    }
    EXPECT_EQ(praises, (std::vector<int>{0, 1, 2, 3, 4, 0, 1}));
    EXPECT_EQ(sets, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
    // The stored value is the index just shown, not the one to come: the seventh show is 6 % 5 = 1
    // for the praise and 6 % 3 = 0 for the set.
    EXPECT_EQ(platform::Settings::GetInt(WinMessage::kMessageIdxKey), 1);
    EXPECT_EQ(platform::Settings::GetInt(WinMessage::kGraphicIdxKey), 0);
}

TEST_F(WinMessageTest, StoredIndicesOutsideTheTablesStartAgainAtTheFirst) {
    struct Case {
        int stored;
        int shown;
    };
    // The largest and smallest ints were found by fuzzing the settings file: the next index must not
    // overflow.
    const Case cases[] = {{3, 0}, {2, 3}, {17, 0}, {-5, 0}, {-1, 0}, {2147483647, 0}, {-2147483647 - 1, 0}};
    // With four praises, a stored 2 leads to praise 3, and a stored 3 wraps to 0. A stored value
    // that is no valid index, such as 17 or -5, also leads to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case writes its own value, because the show in the case before has stored a new
        // one.
        platform::Settings::SetInt(WinMessage::kMessageIdxKey, c.stored);
        WinMessage* banner = MakeBanner(4, 3);
        banner->ShowMessage(0.0f);
        EXPECT_EQ(banner->shownMessage(), c.shown);
    }
}

TEST_F(WinMessageTest, TheTopicPicksTheColoursAndTheShadowIsTheColourDarkened) {
    const platform::Color orange = platform::Color::FromBytes(255, 153, 2);
    const platform::Color pink = platform::Color::FromBytes(255, 102, 153);
    struct Case {
        Constants::GAME_CATEGORIES topic;
        platform::Color expected;
    };
    const Case cases[] = {{Constants::GAME_CATEGORIES::MATH, orange},
                          {Constants::GAME_CATEGORIES::MISC, pink},
                          {Constants::GAME_CATEGORIES::DEMO, platform::Color::White()},
                          {Constants::GAME_CATEGORIES::NONE, platform::Color::White()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::ToString(c.topic));
        // The topic must be on the queue before ShowMessage, which chooses the colours.
        rig.queue->currentGameCategory = c.topic;
        WinMessage* banner = MakeBanner(2, 1);
        // One colour in each list leaves no doubt which colour a topic yields, however an entry is
        // picked from its list.
        banner->colorsQuenna = {orange};
        banner->colorsFerrick = {pink};
        banner->colorsTobble = {platform::Color::White()};
        banner->ShowMessage(0.0f);
        EXPECT_EQ(banner->textLayers[1]->color, c.expected);
        const platform::Color shadow = banner->textLayers[0]->color;
        EXPECT_NEAR(shadow.r, c.expected.r * 0.85f, 1e-5f);
        EXPECT_NEAR(shadow.g, c.expected.g * 0.85f, 1e-5f);
        EXPECT_NEAR(shadow.b, c.expected.b * 0.85f, 1e-5f);
        // Only red, green and blue are scaled by 0.85; the shadow stays fully opaque.
        EXPECT_FLOAT_EQ(shadow.a, 1.0f);
    }
    // Orange on the 0..255 scale: (216.75, 130.05, 1.7).
    rig.queue->currentGameCategory = Constants::GAME_CATEGORIES::MATH;
    // The loop above left 1 as the stored praise index, and this banner has a single praise, so
    // the turn wraps to 0.
    WinMessage* banner = MakeBanner(1, 1);
    banner->colorsQuenna = {orange};
    banner->ShowMessage(0.0f);
    EXPECT_NEAR(banner->textLayers[0]->color.r * 255.0f, 216.75f, 1e-3f);
    EXPECT_NEAR(banner->textLayers[0]->color.g * 255.0f, 130.05f, 1e-3f);
    EXPECT_NEAR(banner->textLayers[0]->color.b * 255.0f, 1.7f, 1e-3f);
}

TEST_F(WinMessageTest, TheBannerSoundsRisesAndRemovesItselfAtTheNinthTimeScale) {
    WinMessage* banner = MakeBanner(2, 2);
    // The banner destroys its own object, so the test watches it through a Ref, which turns false
    // once the object is gone; a plain pointer would dangle.
    platform::Ref<platform::GameObject> go(banner->gameObject());
    banner->ShowMessage(0.7f);
    // The banner is scaled to nothing as soon as ShowMessage returns, so it stays unseen during
    // the 0.7 s delay.
    EXPECT_EQ(go->transform()->localScale().x, 0.0f);
    engine.Advance(1.0f);
    EXPECT_EQ(played, (std::vector<std::string>{"priase_show"}));
    // 2.75 s of sequence time at 0.9: about 3.06 s.
    engine.Advance(1.95f);
    // This is 2.95 s after the show. At full speed the 2.75 s sequence would be over by now, so a
    // living banner shows that it runs slowed.
    EXPECT_TRUE(go);
    engine.Advance(0.2f);
    // At 3.15 s the slowed sequence, 2.75 / 0.9 = 3.06 s, has ended and the object is gone.
    EXPECT_FALSE(go);
}

TEST_F(WinMessageTest, MissingPartsAreSkipped) {
    platform::GameObject* go = platform::GameObject::Create("Bare");
    auto* banner = go->AddComponent<WinMessage>();
    banner->ShowMessage(0.0f);
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Warning, "WinMessage has no praise"));
    // The wait is longer than a complete banner takes, so the later steps also get their chance to
    // trip over a missing part.
    engine.Advance(3.5f);
    EXPECT_EQ(engine.log().CountAtLeast(platform::LogLevel::Error), 0);
}

TEST_F(WinMessageTest, TheTemplateHasItsPraisesAndTwoTextLayers) {
    platform::GameObject* go = platform::Templates::Instantiate("WinMessage");
    ASSERT_NE(go, nullptr);
    auto* banner = go->GetComponent<WinMessage>();
    EXPECT_EQ(banner->textLayers.size(), 2u);
    // Each praise needs an audio entry at its own index, so a praise added to the template needs
    // one as well.
    EXPECT_EQ(banner->messages.size(), banner->messagesAudio.size());
    EXPECT_EQ(banner->topbotGraphics.size(), banner->leftGraphics.size());
    banner->ShowMessage(0.0f);
    // SetUp deleted the stored index, so the first praise is due, and the shadow layer must carry
    // the text too.
    EXPECT_EQ(banner->textLayers[0]->text, banner->messages[0]);
}

}  // namespace
