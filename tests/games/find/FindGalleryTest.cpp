// The gallery: the rows alternate from the first rail's height, each card's slide and flip times (also at
// twice the travel time), taps on a card that is not face up change nothing, flip sounds of two cards
// together sound once, and a wrong tap stops the slides but not the flips.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Touchable.h"
#include "games/find/FindGallery.h"
#include "games/find/FindTestRig.h"
#include "games/find/GalleryTarget.h"

namespace {

using namespace findtest;

FindGallery* MakeGallery(FindTestRig& t) {
    t.Score(Knack::NUMBER_RECOG, 12.0f);
    return t.Make<FindGallery>(kGallery, Topic::MATH);
}

bool FaceUp(platform::GameObject* target) { return target->GetComponent<Touchable>()->isTouchable; }

int Count(const FindTestRig& t, const std::string& key) { return static_cast<int>(t.SoundTimes(key).size()); }

TEST(GalleryTest, TheRowsAlternateStartingWithTheFirstRail) {
    FindTestRig t;
    FindGallery* game = MakeGallery(t);
    ASSERT_NE(game, nullptr);
    const platform::Vector3 a = game->galleryLine1->transform()->localPosition();
    const platform::Vector3 b = game->galleryLine2->transform()->localPosition();
    ASSERT_LT(a.x, b.x);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        game->AddAndAnimTarget(false, 1);
        platform::Transform* card = game->newTarget->transform();
        const bool firstRow = i % 2 == 0;
        EXPECT_FLOAT_EQ(card->localPosition().x, firstRow ? a.x + 2.0f : b.x - 2.0f);
        EXPECT_FLOAT_EQ(card->localPosition().y, firstRow ? a.y : b.y);
    }
    t.engine.Advance(1.0f);
    // Each row heads for the other rail's end.
    EXPECT_GT(game->activeItems[0]->transform()->localPosition().x, a.x + 2.0f);
    EXPECT_LT(game->activeItems[1]->transform()->localPosition().x, b.x - 2.0f);
}

TEST(GalleryTest, ACardIsFaceUpFromAQuarterToThreeQuartersOfItsTravel) {
    for (float speed : {1.0f, 2.0f}) {
        SCOPED_TRACE(speed);
        FindTestRig t;
        FindGallery* game = MakeGallery(t);
        game->moveSpeedMultiplier = speed;
        game->AddAndAnimTarget(false, 1);
        platform::Ref<platform::GameObject> card = game->newTarget;
        const float travel = FindGallery::kTravelSeconds * speed;
        const float flip = GalleryTarget::kFlipSeconds;
        t.engine.Advance(travel * 0.25f - 0.05f);
        EXPECT_FALSE(FaceUp(card.get()));
        EXPECT_FLOAT_EQ(card->GetComponent<GalleryTarget>()->revealObject->transform()->localScale().x, 0.0f);
        t.engine.Advance(flip + 0.1f);
        EXPECT_TRUE(FaceUp(card.get()));
        t.engine.Advance(travel * 0.5f - flip - 0.1f);
        EXPECT_TRUE(FaceUp(card.get())) << "still up while it flips down";
        t.engine.Advance(flip + 0.1f);
        EXPECT_FALSE(FaceUp(card.get()));
        ASSERT_TRUE(card);
        t.engine.Advance(travel * 0.25f - flip);
        EXPECT_FALSE(card) << "gone at the end of its travel";
        EXPECT_TRUE(game->activeItems.empty());
    }
}

TEST(GalleryTest, ATapOnACardThatIsNotFaceUpChangesNothing) {
    FindTestRig t;
    FindGallery* game = MakeGallery(t);
    ASSERT_TRUE(t.StartAndWaitForTargets(game));
    platform::Ref<platform::GameObject> card = game->activeItems.front();
    // Face down, then half way through its flip up.
    for (float wait :
         {0.5f, FindGallery::kTravelSeconds * 0.25f - 0.5f + GalleryTarget::kFlipSeconds * 0.5f}) {
        t.engine.Advance(wait);
        ASSERT_TRUE(card);
        ASSERT_FALSE(FaceUp(card.get()));
        const int knack = t.KnackEvents();
        const int pops = Count(t, "correct_pop");
        game->HandleTouch(card->GetComponent<Touchable>());
        t.engine.Step();
        EXPECT_EQ(t.KnackEvents(), knack);
        EXPECT_FALSE(game->loopPaused);
        EXPECT_EQ(Count(t, "correct_pop"), pops);
        EXPECT_FALSE(t.engine.log().Contains("upause"));
    }
}

TEST(GalleryTest, TwoCardsFlippingTogetherSoundOnce) {
    FindTestRig t;
    FindGallery* game = MakeGallery(t);
    game->AddAndAnimTarget(false, 1);
    t.engine.Advance(0.2f);
    game->AddAndAnimTarget(false, 1);
    t.engine.Advance(FindGallery::kTravelSeconds * 0.25f + 0.1f);
    EXPECT_EQ(Count(t, "small servo 01"), 1);
    EXPECT_EQ(Count(t, "switch_2"), 1);
    game->AddAndAnimTarget(false, 1);
    t.engine.Advance(FindGallery::kTravelSeconds * 0.25f + 0.1f);
    EXPECT_EQ(Count(t, "small servo 01"), 2) << "a card well after them sounds again";
}

TEST(GalleryTest, AWrongTapStopsTheSlidesButNotTheFlips) {
    FindTestRig t;
    FindGallery* game = MakeGallery(t);
    ASSERT_TRUE(t.StartAndWaitForTargets(game));
    game->loopPaused = true;  // no more cards: the test watches these
    platform::Ref<platform::GameObject> card = game->activeItems.front();
    // A second card that does not show the answer, face up, to tap wrongly.
    platform::Ref<platform::GameObject> wrong;
    for (int i = 0; i < 20 && !wrong; ++i) {
        game->AddAndAnimTarget(false, 1);
        if (game->nextNumOption != game->mathOptions.front()) wrong = game->newTarget;
    }
    ASSERT_TRUE(wrong);
    t.engine.Advance(FindGallery::kTravelSeconds * 0.25f + 0.3f);
    ASSERT_TRUE(FaceUp(wrong.get()));
    const float cardX = card->transform()->localPosition().x;
    game->HandleTouch(wrong->GetComponent<Touchable>());
    ASSERT_TRUE(game->loopPaused);
    t.engine.Advance(0.4f);
    EXPECT_FLOAT_EQ(card->transform()->localPosition().x, cardX) << "the slide stands";
    // The wrong card still flips down at its own time, pause or not.
    t.engine.Advance(FindGallery::kTravelSeconds * 0.5f - 0.4f);
    EXPECT_FALSE(FaceUp(wrong.get()));
}

}  // namespace
