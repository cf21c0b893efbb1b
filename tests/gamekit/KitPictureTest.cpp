// The kit's templates drawn headless from the default pack: every tile kind with a value, a drop area,
// the hand, the score board's stars, the thought bubble and the win banner. The picture is written to
// the build folder for a person to look at; the test checks that each piece drew its picture.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gamekit/GameTileColor.h"
#include "gamekit/GameTileEquation.h"
#include "gamekit/GameTileSet.h"
#include "gamekit/GameTileShape.h"
#include "gamekit/GameTileText.h"
#include "gamekit/ThoughtBubble.h"
#include "gamekit/TutorialHand.h"
#include "gamekit/WinMessage.h"
#include "platform/assets/AssetCatalogue.h"
#include "platform/backend/headless/HeadlessWindow.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Templates.h"
#include "support/PictureStage.h"

namespace {

class KitPictureTest : public testing_support::PictureStage {
protected:
    void SetUp() override {
        PictureStage::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AddCamera(5.0f, platform::Color(0.93f, 0.96f, 1.0f, 1.0f), {0, 0, -10});
    }
    platform::GameObject* Place(const std::string& key, platform::Vector3 at) {
        platform::GameObject* go = platform::Templates::Instantiate(key);
        EXPECT_NE(go, nullptr) << key;
        if (go) go->transform()->SetPosition(at);
        return go;
    }
    platform::HeadlessWindow window{{"kit", 1280, 720}};
};

TEST_F(KitPictureTest, EveryPieceDrawsItsPictures) {
    Place("GameTileLetter", {-7.5f, 3.0f, 0})->GetComponent<GameTileLetter>()->SetValue("a", true);
    Place("GameTileNumber", {-5.0f, 3.0f, 0})->GetComponent<GameTileNumber>()->SetValue(7, true);
    Place("GameTileText", {-2.5f, 3.0f, 0})->GetComponent<GameTileText>()->SetValue("+", true);
    Place("GameTileShape", {0.0f, 3.0f, 0})->GetComponent<GameTileShape>()->SetValue("triangle", true);
    auto* colour = Place("GameTileColor", {2.5f, 3.0f, 0})->GetComponent<GameTileColor>();
    colour->SetValue("purple", true);
    colour->PickShape(1);
    Place("GameTileSet", {5.0f, 3.0f, 0})->GetComponent<GameTileSet>()->SetValue("img_apple", true);
    Place("GameTileEquation", {-5.5f, 0.2f, 0})->GetComponent<GameTileEquation>()->SetValue(3, 4, '+', true);
    Place("GameAnswerArea", {-1.5f, 0.2f, 0});
    Place("ScoreBoard", {2.0f, -6.5f, 0});
    platform::GameObject* bubbleObject = Place("ThoughtBubble", {2.8f, -3.6f, 0});
    auto* bubble = bubbleObject->GetComponent<ThoughtBubble>();
    platform::GameObject* target = Place("GameTileLetter", {0, 0, 0});
    target->GetComponent<GameTileLetter>()->SetValue("b", true);
    bubble->PlaceOnBubble(target);
    bubble->AnimateBubbles(nullptr);
    auto* hand = Place("TutorialHand", {-1.5f, 0.2f, 0})->GetComponent<TutorialHand>();
    hand->ShowUp();
    auto* banner = Place("WinMessage", {-4.5f, -3.2f, 0})->GetComponent<WinMessage>();
    banner->ShowMessage(0.0f);

    // Pictures arrive over a few frames; by 0.9 s every pop has settled and the banner stands.
    ASSERT_TRUE(Pump([&] { return platform::AssetCatalogue::Main().pendingCount() == 0; }));
    engine.Advance(0.9f);
    int empty = 0;
    for (platform::SpriteRenderer* r : platform::FindObjectsOfType<platform::SpriteRenderer>()) {
        // Parts without a picture of their own: pictures that a game gives later.
        const std::string& name = r->gameObject()->name;
        if (name == "GrowMain" || name == "GrowSub" || name == "BottomBorder") continue;
        if (!r->sprite) {
            ADD_FAILURE() << "no picture on " << r->gameObject()->ToString();
            ++empty;
        }
    }
    EXPECT_EQ(empty, 0);

    EXPECT_GT(DrawnShare(Shoot(window, "kit_pieces.png")), 0.15f);
}

// Every praise stands on the ribbon's middle, clear of the stars painted at a fifth of its width from each
// end (each a thirtieth of the width across): a long praise is made smaller rather than run over them.
TEST_F(KitPictureTest, EveryPraiseFitsBetweenTheRibbonsStars) {
    constexpr float kBetweenStars = 0.8f - 0.2f - 2.0f * 30.0f / 900.0f;
    platform::GameObject* go = Place("WinMessage", {0.0f, 0.0f, 0});
    ASSERT_NE(go, nullptr);
    auto* banner = go->GetComponent<WinMessage>();
    banner->ShowMessage(0.0f);
    ASSERT_TRUE(banner->topbotSpr);
    ASSERT_TRUE(Pump([&] { return banner->topbotSpr->sprite != nullptr; }));
    ASSERT_GE(banner->textLayers.size(), 2u);
    for (size_t i = 0; i < banner->messages.size(); ++i) {
        platform::TextMesh* face = banner->textLayers[1].get();
        face->text = banner->messages[i];
        face->ForceMeshUpdate();
        const float ribbon = banner->topbotSpr->localBounds().size().x;
        const platform::Bounds ink = face->textBounds();
        EXPECT_LE(ink.size().x, kBetweenStars * ribbon) << banner->messages[i];
        EXPECT_LE(std::abs(ink.center.x), 0.01f * ribbon) << banner->messages[i];
    }
}

}  // namespace
