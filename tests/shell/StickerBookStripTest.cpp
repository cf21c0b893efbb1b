// The sticker book's page strip: where pages stand for the books of one to four pages, the wrap round
// an endless book, the fixed row of a small book, and the arrows' speeds.

#include <gtest/gtest.h>

#include "platform/time/Time.h"
#include "shell/BookRig.h"
#include "shell/StickerBookNavButton.h"

namespace {

using book_test::BookRig;

// The step is 12 units a second times the multiplier times the frame time, with the frame time
// held between 0 and 1 second. Forward is negative because the strip slides left to bring the next
// page in, so multiplier 3 over one second gives -36.
TEST(StickerBookStripRules, ScrollStepSpeedAndFrameClamp) {
    EXPECT_FLOAT_EQ(StickerBook::ScrollStep(true, 1.0f, 0.5f), -6.0f);
    EXPECT_FLOAT_EQ(StickerBook::ScrollStep(false, 1.0f, 0.5f), 6.0f);
    EXPECT_FLOAT_EQ(StickerBook::ScrollStep(true, 3.0f, 1.0f), -36.0f);
    EXPECT_FLOAT_EQ(StickerBook::ScrollStep(true, 1.0f, 2.5f), -12.0f) << "at most one second a frame";
    // A negative frame time counts as zero, so it cannot push the strip the opposite way.
    EXPECT_FLOAT_EQ(StickerBook::ScrollStep(true, 1.0f, -1.0f), 0.0f);
}

TEST(StickerBookStripRules, ArrowMultiplierGrowsTowardsTheScreenEdge) {
    // The second triple is the half size, which is why a value of 1 makes the box two units wide.
    const platform::Bounds box{{10.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}};  // x from 9 to 11
    struct Case {
        float x;
        bool forward;
        float m;
    };
    // The multiplier runs linearly from 1 at the inner edge to 3 at the outer edge and stays at 3
    // beyond it, as x = 12 shows. The back arrow is mirrored: at 10.5 the finger is a quarter of
    // the width in from the right edge, so 1 + 2 * 0.25 = 1.5.
    const Case cases[] = {{9.0f, true, 1.0f},   {11.0f, true, 3.0f}, {10.0f, true, 2.0f}, {12.0f, true, 3.0f},
                          {11.0f, false, 1.0f}, {9.0f, false, 3.0f}, {10.5f, false, 1.5f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(StickerBookNavButton::AccelerationMultiplier(box, c.x, c.forward), c.m) << c.x;
}

class StickerBookStripTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and the test body is not run, so no test meets the null
        // rig.
        if (!book_test::HavePack()) GTEST_SKIP() << "no pack at " << GAME_PACK_DIR;
        rig = std::make_unique<BookRig>();
    }
    // A book of `pages` pages opened at `page`.
    StickerBook* OpenAt(int pages, int page) {
        // The pages and the last moved sticker's page have to be in the player data before Open,
        // which picks the opening page from them.
        rig->SeedPages(pages);
        rig->Player().lastStickerMoved.sPg = page;
        StickerBook* book = rig->Open(false);
        if (book) w = book->screenWidth;
        return book;
    }
    // The world x of a page relative to the page in view.
    float X(int page, int from) const {
        StickerBookPage* a = rig->book->LoadedPage(page);
        StickerBookPage* b = rig->book->LoadedPage(from);
        // A page that is not loaded yields a distance no multiple of the screen width comes near,
        // so the comparison fails instead of a null pointer being followed.
        if (!a || !b) return 1e9f;
        // Both positions come from the pages' parents, which carry the places in the strip. Taking
        // the difference cancels whatever the strip has scrolled.
        return a->transform()->parent()->position().x - b->transform()->parent()->position().x;
    }
    bool Active(int page) const {
        StickerBookPage* p = rig->book->LoadedPage(page);
        return p && p->gameObject()->activeInHierarchy();
    }
    // Holds a finger on a world point for `frames` frames and returns how far the strip moved.
    float Hold(platform::Vector3 at, int frames, float dt = testing_support::TestEngine::kFrame) {
        platform::InputEvent down;
        down.type = platform::InputEvent::Type::FingerDown;
        down.finger = 3;
        down.position = rig->ScreenOfWorld(at);
        platform::Input::Feed(down);
        rig->engine.Step();  // the press arrives
        // The starting point is read after the press has been delivered, so the result covers
        // exactly the frames stepped in the loop.
        const float pressed = rig->book->bookPages->position().x;
        for (int i = 0; i < frames; ++i) rig->engine.Step(dt);
        // Measured before the finger lifts, so nothing the strip does on release gets into the
        // result.
        const float moved = rig->book->bookPages->position().x - pressed;
        // Copying the press keeps the same finger id and position, so the release belongs to the
        // finger that is holding.
        platform::InputEvent up = down;
        up.type = platform::InputEvent::Type::FingerUp;
        platform::Input::Feed(up);
        rig->engine.Step();
        return moved;
    }
    // Until both arrows have slid out, squashed and settled.
    bool WaitForArrows() {
        // False means the forward arrow did not become touchable within three seconds. Callers
        // read the arrow's bounds straight afterwards, so the extra 0.3 seconds matter: bounds
        // taken from a moving arrow would put the finger in the wrong place.
        const bool ready = rig->Run([&] { return rig->book->nextArrow->isTouchable; }, 3.0f);
        rig->Advance(0.3f);
        return ready;
    }
    std::unique_ptr<BookRig> rig;
    float w = 0.0f;
};

TEST_F(StickerBookStripTest, FourPagesAtPageZero) {
    ASSERT_NE(OpenAt(4, 0), nullptr);
    EXPECT_FLOAT_EQ(X(3, 0), -w);
    EXPECT_FLOAT_EQ(X(1, 0), w);
    EXPECT_EQ(rig->book->LoadedPage(2), nullptr) << "built only when its neighbour comes into view";
    // Bringing page 1 into view builds page 2 on its far side. After the return to page 0, page 2
    // is still loaded two widths to the right, and page 3 is still the left neighbour.
    rig->book->SetPageInView(1);
    ASSERT_NE(rig->book->LoadedPage(2), nullptr);
    EXPECT_FLOAT_EQ(X(2, 1), w);
    rig->book->SetPageInView(0);
    EXPECT_FLOAT_EQ(X(3, 0), -w);
    EXPECT_FLOAT_EQ(X(1, 0), w);
    EXPECT_FLOAT_EQ(X(2, 0), 2.0f * w);
    EXPECT_TRUE(Active(2));
}

TEST_F(StickerBookStripTest, ScrollingForwardFromTheLastPageWrapsToPageZeroAndBuildsPageOne) {
    ASSERT_NE(OpenAt(4, 3), nullptr);
    EXPECT_FLOAT_EQ(X(2, 3), -w);
    EXPECT_FLOAT_EQ(X(0, 3), w);
    EXPECT_EQ(rig->book->LoadedPage(1), nullptr);
    rig->book->SetPageInView(3);  // the queued first page
    rig->book->SetPageInView(0);
    ASSERT_NE(rig->book->LoadedPage(1), nullptr);
    EXPECT_FLOAT_EQ(X(1, 0), w);
    // Despite its name, prevPage holds the page last set in view, here page 0.
    EXPECT_EQ(rig->book->prevPage, 0);
}

TEST_F(StickerBookStripTest, HoldingTheForwardArrowScrollsIntoTheNextPage) {
    ASSERT_NE(OpenAt(5, 0), nullptr);
    ASSERT_TRUE(WaitForArrows());
    const platform::Bounds arrow = rig->book->nextArrow->bcol->bounds();
    const float moved = Hold({arrow.center.x, arrow.center.y, 0.0f}, 30);
    // At the arrow's centre the multiplier is 2, or 24 units a second, so 30 frames should move
    // the strip about 12 units left. The bound asks for less than half of that.
    EXPECT_LT(moved, -5.0f);
    EXPECT_FALSE(rig->hub->newStickerDragDisabled) << "the hold ended with the finger";
    rig->Advance(0.2f);
    ASSERT_NE(rig->book->LoadedPage(2), nullptr) << "page 1 came into view and its neighbour was built";
    EXPECT_EQ(rig->book->prevPage, 1);
    EXPECT_FLOAT_EQ(X(2, 1), w);
}

TEST_F(StickerBookStripTest, SmallBookOfThreeOpenedAtItsLastPageScrollsBetweenItsEnds) {
    ASSERT_NE(OpenAt(3, 2), nullptr);
    EXPECT_TRUE(rig->book->smallBook);
    EXPECT_FLOAT_EQ(X(0, 2), -2.0f * w);
    EXPECT_FLOAT_EQ(X(1, 2), -w);
    ASSERT_TRUE(WaitForArrows());
    const platform::Bounds back = rig->book->prevArrow->bcol->bounds();
    // Four seconds outlast the run across two page widths, so a page 0 resting at world x 0 shows
    // that the strip stops at its end instead of running on or wrapping.
    Hold(back.center, 240);
    EXPECT_NEAR(rig->book->LoadedPage(0)->transform()->parent()->position().x, 0.0f, 1e-3f)
        << "page 0 centred";
    const platform::Bounds on = rig->book->nextArrow->bcol->bounds();
    Hold(on.center, 240);
    EXPECT_NEAR(rig->book->LoadedPage(2)->transform()->parent()->position().x, 0.0f, 1e-3f)
        << "page 2 centred";
    rig->book->SetPageInView(1);
    EXPECT_FLOAT_EQ(X(1, 2), -w) << "a small book never moves its pages";
}

TEST_F(StickerBookStripTest, TwoPageBookOnlyLogsAndKeepsTheOtherPageBeside) {
    ASSERT_NE(OpenAt(2, 1), nullptr);
    EXPECT_TRUE(rig->engine.log().Contains(platform::LogLevel::Error, "PAGE: 0"));
    EXPECT_FLOAT_EQ(X(0, 1), -w);
    // Emptying the log makes the next check see just what SetPageInView writes, not lines left
    // from opening the book.
    rig->engine.log().Clear();
    rig->book->SetPageInView(0);
    EXPECT_TRUE(rig->engine.log().Contains("Page in view single count: 0"));
    EXPECT_FLOAT_EQ(X(0, 1), -w);
}

TEST_F(StickerBookStripTest, OnePageBookHasNoArrowsButTheirPlaces) {
    ASSERT_NE(OpenAt(1, 0), nullptr);
    rig->Advance(1.5f);
    EXPECT_FALSE(rig->book->nextArrow->gameObject()->activeSelf());
    EXPECT_FALSE(rig->book->prevArrow->gameObject()->activeSelf());
    // Each arrow's place is one unit inside its screen edge: with a width of 20 they would stand
    // at 9 and -9. They are positioned even though their objects are inactive.
    EXPECT_NEAR(rig->book->nextArrow->transform()->position().x, 0.5f * w - 1.0f, 1e-3f);
    EXPECT_NEAR(rig->book->prevArrow->transform()->position().x, -0.5f * w + 1.0f, 1e-3f);
    // A drag's arrow fades find nothing to fade and leave the way free for the next one.
    rig->book->FadeOutArrows();
    rig->book->FadeInArrows();
    rig->Advance(0.6f);
    EXPECT_FALSE(rig->book->arrowsFading);
}

TEST_F(StickerBookStripTest, OuterEdgeOfTheArrowScrollsThreeTimesAsFastAsItsInnerEdge) {
    ASSERT_NE(OpenAt(4, 0), nullptr);
    ASSERT_TRUE(WaitForArrows());
    const platform::Bounds arrow = rig->book->nextArrow->bcol->bounds();
    // A thousandth inside the edge keeps the finger on the collider. The tolerances below absorb
    // the tiny change this makes to the multiplier.
    const float inner = Hold({arrow.min().x + 0.001f, arrow.center.y, 0.0f}, 30);
    const float outer = Hold({arrow.max().x - 0.001f, arrow.center.y, 0.0f}, 30);
    // Thirty frames make half a second, so the edges give 12 * 0.5 = 6 and 36 * 0.5 = 18 units,
    // both to the left.
    EXPECT_NEAR(inner, -12.0f * 0.5f, 0.05f);
    EXPECT_NEAR(outer, -36.0f * 0.5f, 0.1f);
}

TEST_F(StickerBookStripTest, LongFrameMovesTheStripByOneSecondAtMost) {
    ASSERT_NE(OpenAt(4, 0), nullptr);
    ASSERT_TRUE(WaitForArrows());
    const float oldMax = platform::Time::maximumDeltaTime();
    // The clock's own limit on a frame has to be raised above 2.5 seconds, or it could shorten the
    // frame first and the strip's one second limit would not be what is measured.
    platform::Time::SetMaximumDeltaTime(5.0f);
    const platform::Bounds arrow = rig->book->nextArrow->bcol->bounds();
    const float moved = Hold({arrow.min().x + 0.001f, arrow.center.y, 0.0f}, 1, 2.5f);
    // The limit is global to the clock, so it is put back before the check. An ASSERT placed
    // between the two calls could return early and leave it changed for later tests.
    platform::Time::SetMaximumDeltaTime(oldMax);
    EXPECT_NEAR(moved, -12.0f, 0.05f);
}

}  // namespace
