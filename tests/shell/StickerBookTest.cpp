// The sticker book: the pick row, placing, moving and stacking stickers, rounding, full pages, page
// growth and the tray, on the default pack with the stepped clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "shell/BookRig.h"
#include "shell/StickerDrag.h"
#include "shell/StickerOptionDrag.h"

namespace {

using book_test::BookRig;
using platform::Vector3;

// ---- rules on their own

TEST(StickerBookRules, PickRowPassesOverTheStickerAwardedLast) {
    const std::vector<std::string> shuffled{"sa", "sb", "sc", "sd1", "sd2"};
    struct Case {
        std::string last;
        std::vector<std::string> row;
    };
    // The row takes the first three ids in shuffled order and passes over the last award. Skipping
    // "sa" lets "sd1" move up into the row, while "sd2" lies beyond the first three and changes
    // nothing. An empty id matches no entry.
    const Case cases[] = {
        {"", {"sa", "sb", "sc"}},    {"sa", {"sb", "sc", "sd1"}}, {"sb", {"sa", "sc", "sd1"}},
        {"sc", {"sa", "sb", "sd1"}}, {"sd2", {"sa", "sb", "sc"}},
    };
    for (const Case& c : cases) EXPECT_EQ(StickerBook::PickRowIds(shuffled, c.last, 3), c.row) << c.last;
    // With too few ids the row comes out shorter. It is not filled up with the sticker that was
    // passed over.
    EXPECT_EQ(StickerBook::PickRowIds({"sa", "sb"}, "sa", 3), std::vector<std::string>{"sb"});
}

TEST(StickerBookRules, PositionsRoundToHundredthsHalvesToEven) {
    struct Case {
        float in, out;
    };
    // Eighths are exact in binary, so these are true ties: 0.125 is 12.5 hundredths and goes to
    // 12, 0.375 is 37.5 and goes to 38. Negative values mirror this, -387.5 going to -388. 1.2345
    // is no tie and goes to the nearest hundredth.
    const Case cases[] = {{0.125f, 0.12f},   {0.375f, 0.38f},  {-0.125f, -0.12f}, {2.625f, 2.62f},
                          {-3.875f, -3.88f}, {1.2345f, 1.23f}, {0.0f, 0.0f},      {5.0f, 5.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(StickerBook::RoundToHundredths(c.in), c.out) << c.in;
}

TEST(StickerBookRules, RoomCountsEveryStickerButTheOneMovedWithinThePage) {
    std::vector<StickerData> page;
    // The two integers after the id are the sticker's number and its stacking order; the last one
    // is its page.
    for (int i = 1; i <= 29; ++i) page.emplace_back(platform::Vector2{}, "sa", i, i, 0);
    EXPECT_TRUE(StickerBook::PageHasRoom(page, 30));
    page.emplace_back(platform::Vector2{}, "sa", 30, 30, 0);
    EXPECT_FALSE(StickerBook::PageHasRoom(page, 30));
    // The third argument is the number of the sticker being moved. Leaving number 12 out brings
    // the count to 29, under the limit of 30. Number 99 is not on the page, so the count stays at
    // 30 and the page is full.
    EXPECT_TRUE(StickerBook::PageHasRoom(page, 30, 12)) << "moved within the full page";
    EXPECT_FALSE(StickerBook::PageHasRoom(page, 30, 99)) << "a sticker from elsewhere";
}

TEST(StickerBookRules, NewAndMovedStickersGoAboveTheHighestOrder) {
    const std::vector<StickerData> gapped{{{}, "sa", 1, 1, 0}, {{}, "sb", 2, 3, 0}};
    EXPECT_EQ(StickerBook::NextStackOrder(gapped), 4) << "not the record count plus one, which ties";
    // Without number 2 the highest order left is 1, so the moved sticker gets 2. Counting its own
    // order 3 would have given 4.
    EXPECT_EQ(StickerBook::NextStackOrder(gapped, 2), 2) << "the moved sticker does not count";
    EXPECT_EQ(StickerBook::NextStackOrder({}), 1);
}

TEST(StickerBookRules, StalePageOfTheLastMovedStickerIsClamped) {
    EXPECT_EQ(StickerBook::ClampPage(2, 4), 2);
    EXPECT_EQ(StickerBook::ClampPage(9, 4), 3);
    EXPECT_EQ(StickerBook::ClampPage(-1, 4), 0);
    // With no pages the highest valid index would be -1, so the result is held at 0.
    EXPECT_EQ(StickerBook::ClampPage(3, 0), 0);
}

// ---- the book on screen

class StickerBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!book_test::HavePack()) GTEST_SKIP() << "no pack at " << GAME_PACK_DIR;
        rig = std::make_unique<BookRig>();
    }
    const std::vector<StickerData>& Page(int p) { return rig->users->GetStickerPage(p); }
    // Looks a sticker up by its number and returns a copy, so a result kept in a variable still
    // shows the values of that moment after the page changes. It is empty when the page has no
    // such number.
    std::optional<StickerData> Record(int page, int sNum) {
        for (const StickerData& d : Page(page))
            if (d.sNum == sNum) return d;
        return std::nullopt;
    }
    std::unique_ptr<BookRig> rig;
};

TEST_F(StickerBookTest, FirstTimePlayerOpensAtPageZeroWithFourEmptyPages) {
    // No pages are seeded here, so the four counted below come from opening the book itself.
    ASSERT_NE(rig->Open(false), nullptr);
    EXPECT_EQ(rig->users->GetStickerPageCount(), 4);
    EXPECT_EQ(rig->book->currentPage, 0);
    EXPECT_TRUE(rig->engine.log().Contains("NUM PAGES:4"));
    EXPECT_TRUE(rig->book->checkForIdle) << "the page opened first is empty";
}

TEST_F(StickerBookTest, OpensWithoutANewStickerWithTheTrayAndInputOn) {
    rig->Player().stickerStash["sa"] = 2;
    rig->Player().stickerStash["sm1"] = 1;
    // Input is switched off beforehand, so finding it on after Open shows that the book turned it
    // on.
    rig->input->SetEnabled(false, rig->managers, false);  // as the last game of a run leaves it
    ASSERT_NE(rig->Open(false), nullptr);
    rig->Advance(0.5f);
    EXPECT_NE(rig->TrayEntry("sa"), nullptr);
    EXPECT_NE(rig->TrayEntry("sm1"), nullptr);
    EXPECT_TRUE(rig->book->trayShown);
    EXPECT_TRUE(rig->input->IsEnabled());
    EXPECT_FALSE(rig->raycaster->enabled()) << "the UI takes the taps while the book is open";
    rig->Shoot("stickerbook_pages.png");
    // Immediate destruction runs the book's teardown within the call, so the raycaster can be
    // checked without stepping a frame.
    platform::DestroyImmediate(rig->book->gameObject());
    EXPECT_TRUE(rig->raycaster->enabled()) << "world taps work again after the book";
}

TEST_F(StickerBookTest, ChoosingFromThePickRowAwardsAndFliesIntoTheMiddleOfTheTray) {
    rig->Player().stickerStash = {{"sa", 1}, {"sb", 1}, {"sc", 1}, {"sd1", 1}};
    rig->Player().lastStickerAwarded.sID = "sm1";
    ASSERT_NE(rig->Open(true), nullptr);
    std::vector<std::string> offered;
    for (int i = 0; i < 3; ++i) offered.push_back(rig->PickOption(i)->stickerID);
    // The order is shuffled, so the expected row is worked out from the book's own shuffled list
    // instead of being written down. The separate count of "sm1" checks the skipped award without
    // relying on PickRowIds.
    EXPECT_EQ(offered, StickerBook::PickRowIds(rig->book->shuffledStickerIds, "sm1", 3));
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "sm1"), 0);
    EXPECT_FALSE(rig->hub->newSticker) << "the flag is consumed by the book";
    rig->Shoot("stickerbook_pick.png");

    StickerOption* chosen = rig->PickOption(1);
    // The id is copied now because the chosen option is gone by the time the tray is checked.
    const std::string id = chosen->stickerID;
    // Asking count first matters: operator[] on a missing id would insert an entry of zero and
    // change the stash under test.
    const int before = rig->Player().stickerStash.count(id) ? rig->Player().stickerStash[id] : 0;
    rig->FingerDown(rig->ScreenOf(chosen->transform()));
    rig->FingerUp(rig->ScreenOf(chosen->transform()));
    EXPECT_EQ(rig->Player().stickerStash[id], before + 1);
    EXPECT_EQ(rig->Player().lastStickerAwarded.sID, id);
    ASSERT_TRUE(rig->Run([&] { return rig->book->checkViewportCollisions; }, 4.0f));
    rig->Advance(1.5f);
    const auto& tray = rig->book->carouselTransforms;
    // With an even number of entries the lower of the two middle ones is meant: five entries give
    // index 2, four give 3 / 2 = 1. For an empty tray the result is 0, and the ASSERT below stops
    // the test before the tray is indexed.
    const int middle = static_cast<int>(tray.size() - 1) / 2;
    ASSERT_LT(middle, static_cast<int>(tray.size()));
    EXPECT_EQ(tray[static_cast<size_t>(middle)]->gameObject()->GetComponent<StickerOption>()->stickerID, id);
    EXPECT_EQ(rig->book->trayShown, true);
    EXPECT_TRUE(rig->input->IsEnabled());
    int alive = 0;
    // The slots read as null once their options are destroyed, so the sum counts the offers still
    // alive.
    for (int i = 0; i < 3; ++i) alive += rig->book->stickerOptions[static_cast<size_t>(i)] ? 1 : 0;
    EXPECT_EQ(alive, 0) << "the other offers faded away and the flying one landed";
    rig->Shoot("stickerbook_chosen.png");
}

TEST_F(StickerBookTest, ChoosingAStickerAlreadyOwnedMovesItsEntryInsteadOfAddingOne) {
    ASSERT_NE(rig->Open(true), nullptr);
    const std::string id = rig->PickOption(0)->stickerID;
    rig->book->StickerChosen(rig->PickOption(0));
    rig->book->AddStickerToCarousel("sxq2");  // stand-ins for stickers owned before this run
    // The size is taken with an entry for this id already in the tray. A second award should raise
    // its stash count from 1 to 2 and leave the size alone.
    const size_t entries = rig->book->carouselTransforms.size();
    EXPECT_EQ(rig->Player().stickerStash[id], 1);
    // A second book, the same id chosen again.
    platform::DestroyImmediate(rig->book->gameObject());
    ASSERT_NE(rig->Open(true), nullptr);
    StickerOption* again = rig->PickOption(0);
    // The pick row passes over the sticker awarded last, so the second book does not offer this id
    // by itself. Overwriting an offer's id is how the repeat award is brought about.
    again->stickerID = id;
    rig->book->StickerChosen(again);
    EXPECT_EQ(rig->book->carouselTransforms.size(), entries);
    EXPECT_EQ(rig->Player().stickerStash[id], 2);
}

TEST_F(StickerBookTest, NewStickerPlacedOnAPageIsSavedRoundedAndStackedOnTop) {
    rig->SeedPages(4);
    rig->SeedPage(0, {1, 3});  // a gap, as a removal leaves
    rig->Player().stickerStash["sa"] = 2;
    ASSERT_NE(rig->Open(false), nullptr);
    Sticker* s = rig->PullOut("sa");
    ASSERT_NE(s, nullptr);
    rig->Release(s, {0.125f, 0.375f, -5.0f});
    // The two seeded stickers have numbers 1 and 2, so the new one is looked up as number 3. Its
    // number and its order differ because of the gap in the orders.
    const auto rec = Record(0, 3);
    ASSERT_TRUE(rec.has_value());
    EXPECT_FLOAT_EQ(rec->sPP.x, 0.12f);
    EXPECT_FLOAT_EQ(rec->sPP.y, 0.38f);
    EXPECT_EQ(rec->ord, 4) << "above the highest order, not the record count plus one";
    EXPECT_EQ(s->order, 4);
    EXPECT_EQ(s->mainSprite->sortingOrder, 4);
    // The depth follows the order: order 4 lies four hundredths past -5, so depth and sorting
    // order agree on which sticker is on top.
    EXPECT_FLOAT_EQ(s->transform()->localPosition().z, -5.04f);
    EXPECT_EQ(s->transform()->parent(), rig->book->activePageContainer.get());
    EXPECT_EQ(rig->Player().stickerStash["sa"], 1) << "count 2 leaves the entry with count 1";
    EXPECT_NE(rig->TrayEntry("sa"), nullptr);
    // The whole record is compared, page included, because the next opening takes its page from
    // lastStickerMoved.
    EXPECT_EQ(rig->Player().lastStickerMoved, *rec);
    const std::string file = rig->save->GetSaveFileText();
    // The save text is searched as well, to show that the rounded value was written out and not
    // just held in memory.
    EXPECT_NE(file.find("\"sPP\":{\"x\":0.12"), std::string::npos) << file;
}

TEST_F(StickerBookTest, LastCopyPlacedLeavesTheTrayAndItsEntryShrinksAway) {
    rig->Player().stickerStash["sb"] = 1;
    ASSERT_NE(rig->Open(false), nullptr);
    StickerOption* entry = rig->TrayEntry("sb");
    // The entry is destroyed during the test, so a raw pointer could not be asked about it later.
    // The Ref turns false when the object goes.
    platform::Ref<StickerOption> ref(entry);
    rig->Release(rig->PullOut("sb"), {1.0f, 1.0f, -5.0f});
    EXPECT_EQ(rig->Player().stickerStash.count("sb"), 0u);
    // The entry leaves the tray's lookup at once, while its object lives on until the shrinking
    // ends. The two checks stand on either side of that wait.
    EXPECT_EQ(rig->TrayEntry("sb"), nullptr);
    rig->Advance(0.5f);
    EXPECT_FALSE(ref) << "the entry is destroyed once it has shrunk";
}

TEST_F(StickerBookTest, MovingWithinAPageRestacksSavedAndDrawnAlike) {
    rig->SeedPages(4);
    rig->SeedPage(0, {1, 2, 3});
    ASSERT_NE(rig->Open(false), nullptr);
    Sticker* moved = rig->Placed(0, 2);
    ASSERT_NE(moved, nullptr);
    rig->PickUp(moved);
    EXPECT_TRUE(moved->isUp);
    rig->Release(moved, {2.0f, -1.0f, -5.0f});
    // Lifting number 2 out leaves orders 1 and 3. Closing the gap takes number 3 down to order 2,
    // and the moved sticker goes on top with order 3, so the orders stay 1 to 3 without gaps.
    const int expected[] = {1, 3, 2};  // by number: the moved one on top, the one above it down
    for (int n = 1; n <= 3; ++n) {
        // Record, sticker and depth are held to the same expected order. If one of them were
        // restacked without the others, the page would look different after the book is reopened.
        EXPECT_EQ(Record(0, n)->ord, expected[n - 1]) << n;
        EXPECT_EQ(rig->Placed(0, n)->order, expected[n - 1]) << n;
        EXPECT_FLOAT_EQ(rig->Placed(0, n)->transform()->localPosition().z,
                        Sticker::StackDepth(expected[n - 1]));
    }
    EXPECT_FLOAT_EQ(Record(0, 2)->sPP.x, 2.0f);
    EXPECT_FALSE(moved->isUp);
}

TEST_F(StickerBookTest, MovingToAnotherPageStacksItOnTopThere) {
    rig->SeedPages(4);
    rig->SeedPage(0, {1});
    rig->SeedPage(1, {1, 4});
    ASSERT_NE(rig->Open(false), nullptr);
    Sticker* moved = rig->Placed(0, 1);
    const float w = rig->ScreenWidth();
    rig->PickUp(moved);
    rig->Release(moved, {w + 0.5f, 0.0f, -5.0f});  // page 1 stands one screen to the right
    EXPECT_TRUE(Page(0).empty());
    // The moved sticker is found on page 1 under its old number, 1: the number travels with it.
    // Its order is new, the highest there plus one, 4 + 1 = 5.
    ASSERT_TRUE(Record(1, 1).has_value());
    EXPECT_EQ(Record(1, 1)->ord, 5);
    EXPECT_EQ(moved->order, 5);
    EXPECT_EQ(moved->currentPage, 1);
    // These count the sticker objects, apart from the records: page 0 loses its one, and page 1
    // goes from two to three.
    EXPECT_EQ(rig->StickersOnPage(0).size(), 0u);
    EXPECT_EQ(rig->StickersOnPage(1).size(), 3u);
}

TEST_F(StickerBookTest, MoveToAnotherPageWithoutARecordBehindItAddsNoSecondRecord) {
    rig->SeedPages(4);
    rig->SeedPage(0, {1});
    ASSERT_NE(rig->Open(false), nullptr);
    Sticker* moved = rig->Placed(0, 1);
    // Only the record is removed; the sticker object stays on the page and can still be dragged.
    // The move then has nothing to carry over, and it logs this instead of making up a record on
    // page 1.
    rig->Player().stickers[0].clear();  // the record went elsewhere (another screen emptied the book)
    rig->PickUp(moved);
    rig->Release(moved, {rig->ScreenWidth(), 0.0f, -5.0f});
    EXPECT_TRUE(Page(1).empty());
    EXPECT_TRUE(rig->engine.log().Contains("has no record on page 0"));
}

TEST_F(StickerBookTest, PageOfTwentyNineTakesOneMoreAndThirtyRefusesEveryFurtherSticker) {
    rig->SeedPages(4);
    std::vector<int> orders(29);
    for (int i = 0; i < 29; ++i) orders[static_cast<size_t>(i)] = i + 1;
    rig->SeedPage(0, orders);
    rig->Player().stickerStash["sc"] = 3;
    ASSERT_NE(rig->Open(false), nullptr);
    rig->Release(rig->PullOut("sc"), {0.0f, 0.0f, -5.0f});
    EXPECT_EQ(Page(0).size(), 30u);
    EXPECT_EQ(rig->Player().stickerStash["sc"], 2);

    // The whole save text is kept, so a change to any saved field during the refused drop would
    // show up.
    const std::string savedBefore = rig->save->GetSaveFileText();
    Sticker* refused = rig->PullOut("sc");
    platform::Ref<Sticker> refusedRef(refused);
    rig->Release(refused, {0.0f, 0.0f, -5.0f});
    // The refused sticker is destroyed with the frame, so one step has to pass before the Ref is
    // asked.
    rig->engine.Step();
    EXPECT_FALSE(refusedRef) << "a new sticker refused goes away";
    EXPECT_EQ(Page(0).size(), 30u);
    EXPECT_EQ(rig->Player().stickerStash["sc"], 2);
    EXPECT_EQ(rig->save->GetSaveFileText(), savedBefore) << "nothing is saved";
    EXPECT_FALSE(rig->input->IsEnabled()) << "the hint runs with input off";
    // Waiting for the input matters for the steps below too: the hint has to finish before another
    // sticker is picked up.
    ASSERT_TRUE(rig->Run([&] { return rig->input->IsEnabled(); }, 8.0f)) << "the quarter scroll opens it";

    // Moving a sticker about within the full page is allowed: it does not count itself.
    Sticker* inside = rig->Placed(0, 5);
    rig->PickUp(inside);
    rig->Release(inside, {-3.0f, 2.0f, -5.0f});
    // Records hold positions relative to the page, while Release takes a world point, and the
    // strip may have moved, so the container's x is subtracted. Rounding to hundredths shifts the
    // value by at most 0.005, within the tolerance.
    EXPECT_NEAR(Record(0, 5)->sPP.x, -3.0f - rig->book->activePageContainer->position().x, 0.01f);
}

TEST_F(StickerBookTest, TwentiethStickerOnTheLastPageAddsAPageTheStripLearnsOf) {
    rig->SeedPages(4);
    std::vector<int> orders(19);
    for (int i = 0; i < 19; ++i) orders[static_cast<size_t>(i)] = i + 1;
    rig->SeedPage(3, orders);
    // Page 3 has to be the page in view, because the drops below land at world x 0, the middle of
    // the screen.
    rig->Player().lastStickerMoved.sPg = 3;
    rig->Player().stickerStash["sd1"] = 2;
    ASSERT_NE(rig->Open(false), nullptr);
    EXPECT_EQ(rig->book->currentPage, 3);
    rig->Release(rig->PullOut("sd1"), {0.0f, 0.0f, -5.0f});
    EXPECT_EQ(Page(3).size(), 20u);
    EXPECT_EQ(rig->users->GetStickerPageCount(), 5);
    // The book keeps its own page count beside the saved one, and both have to grow. Otherwise the
    // strip would still treat page 3 as the last page.
    EXPECT_EQ(rig->book->numPages, 5);
    EXPECT_EQ(rig->book->prevPage, 3) << "the target page was set in view";
    // After the first drop page 4 is the last page and page 3 is not, so one more sticker on page
    // 3 leaves the count at five.
    rig->Release(rig->PullOut("sd1"), {0.0f, 0.0f, -5.0f});
    EXPECT_EQ(rig->users->GetStickerPageCount(), 5) << "the 21st adds none";
}

TEST_F(StickerBookTest, ReleaseOverNoPageReturnsTheSticker) {
    rig->SeedPages(4);
    rig->SeedPage(0, {1});
    rig->Player().stickerStash["sa"] = 1;
    ASSERT_NE(rig->Open(false), nullptr);
    const float above = 12.0f;  // over the top of every page
    const std::string savedBefore = rig->save->GetSaveFileText();

    Sticker* placed = rig->Placed(0, 1);
    // The resting place is copied before the pick up, so the comparison does not depend on what
    // the drag does to the sticker's own field.
    const Vector3 home = placed->stuckPos;
    rig->PickUp(placed);
    rig->Release(placed, {0.0f, above, -5.0f});
    // The way back takes 0.05 seconds a unit, so a distance of about 12 units needs roughly 0.6
    // seconds and is well over by then.
    rig->Advance(2.0f);
    EXPECT_NEAR(placed->transform()->localPosition().x, home.x, 1e-4f) << "back where it stood";
    EXPECT_EQ(Record(0, 1)->sPP.x, home.x);

    Sticker* fresh = rig->PullOut("sa");
    platform::Ref<Sticker> freshRef(fresh);
    rig->Release(fresh, {0.0f, above, -5.0f});
    rig->engine.Step();
    EXPECT_FALSE(freshRef);
    EXPECT_EQ(rig->Player().stickerStash["sa"], 1) << "back in the tray";
    EXPECT_EQ(rig->TrayEntry("sa")->mainImage->color().a, 1.0f) << "its entry shows again";
    // The text was taken before both drops, so this one comparison covers the placed sticker's
    // return and the new sticker's.
    EXPECT_EQ(rig->save->GetSaveFileText(), savedBefore);
}

TEST_F(StickerBookTest, WherePagesOverlapTheNearestPageCentreTakesTheSticker) {
    rig->SeedPages(4);
    rig->Player().stickerStash["sa"] = 2;
    ASSERT_NE(rig->Open(false), nullptr);
    const float w = rig->ScreenWidth();
    // Page triggers are 0.9 w wide one w apart; the first page's is a full w, so near the seam both
    // pages hold a sticker. Just right of the middle the page on the right is nearer.
    rig->Release(rig->PullOut("sa"), {0.5f * w + 0.3f, 0.0f, -5.0f});
    // The drop point is 0.5 w - 0.3 from the centre of page 1 and 0.5 w + 0.3 from that of page 0,
    // so page 1 wins. The second drop, 0.3 left of the middle, swaps the two distances.
    EXPECT_EQ(Page(1).size(), 1u);
    EXPECT_TRUE(Page(0).empty());
    rig->Release(rig->PullOut("sa"), {0.5f * w - 0.3f, 0.0f, -5.0f});
    EXPECT_EQ(Page(0).size(), 1u);
}

TEST_F(StickerBookTest, DropsOnTheTray) {
    rig->SeedPages(4);
    rig->SeedPage(0, {1});
    rig->Player().stickerStash["sb"] = 1;
    ASSERT_NE(rig->Open(false), nullptr);
    const platform::Vector3 trayPoint = rig->book->trayCollider->bounds().center;

    // A sticker pulled out and dropped back disappears; nothing is saved.
    const std::string savedBefore = rig->save->GetSaveFileText();
    rig->Release(rig->PullOut("sb"), trayPoint);
    // The count is still 1 after the pull and the drop back, so a trip out of the tray and back
    // costs no copy.
    EXPECT_EQ(rig->Player().stickerStash["sb"], 1);
    EXPECT_EQ(rig->save->GetSaveFileText(), savedBefore);

    // A placed sticker dropped on the tray loses its record and joins the stash.
    Sticker* placed = rig->Placed(0, 1);
    rig->PickUp(placed);
    rig->Release(placed, trayPoint);
    EXPECT_TRUE(Page(0).empty());
    // Seeded stickers carry the id "sa", which was not in the stash before, so the drop creates
    // its entry with a count of 1.
    EXPECT_EQ(rig->Player().stickerStash["sa"], 1);
    EXPECT_NE(rig->TrayEntry("sa"), nullptr);
    // The match needs "sa" to be the first key of the saved stash, ahead of the "sb" that is still
    // there.
    EXPECT_NE(rig->save->GetSaveFileText().find("\"stickerStash\":{\"sa\":1"), std::string::npos);
}

// The finger on a tray entry shuts the input gate; pulling the sticker out opens it again without one
// hold crossing another, and the pulled sticker's drag is the one the gate records until it is let go.
TEST_F(StickerBookTest, PullingOutUnderTheFingerHandsTheGateAndTheDragOverCleanly) {
    rig->SeedPages(4);
    rig->Player().stickerStash["sa"] = 1;
    ASSERT_NE(rig->Open(false), nullptr);
    StickerOption* entry = rig->TrayEntry("sa");
    ASSERT_NE(entry, nullptr);
    auto* trayDrag = entry->GetComponent<StickerOptionDrag>();
    ASSERT_NE(trayDrag, nullptr);
    // The log is checked from this point on, so lines written while the book opened do not count
    // against the hand-over.
    const size_t logStart = rig->engine.log().lines().size();
    platform::ui::PointerEventData down;
    trayDrag->OnPointerDown(down);
    ASSERT_FALSE(rig->input->IsEnabled());

    Sticker* s = rig->PullOut("sa");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(rig->input->IsEnabled());
    // The tray entry has to give up its hold at the pull. The lift that follows then finds nothing
    // to release and cannot upset the gate during the new sticker's drag.
    EXPECT_FALSE(trayDrag->HoldsInputGate());
    EXPECT_TRUE(rig->input->DragIsActive()) << "the pulled sticker's drag is recorded";
    trayDrag->OnPointerUp(down);  // the finger's own lift comes after the hand-over
    rig->Release(s, {0.5f, 0.5f, -5.0f});
    EXPECT_FALSE(rig->input->DragIsActive());
    EXPECT_EQ(Page(0).size(), 1u);
    // A hold released twice or taken across another would be reported as a warning or worse, so
    // each line since the press has to be below that level.
    for (size_t i = logStart; i < rig->engine.log().lines().size(); ++i) {
        const auto& line = rig->engine.log().lines()[i];
        EXPECT_LT(line.level, platform::LogLevel::Warning) << line.text;
    }
}

TEST_F(StickerBookTest, StaleLastMovedPageOpensTheNearestPage) {
    rig->SeedPages(4);
    rig->Player().lastStickerMoved.sPg = 9;
    ASSERT_NE(rig->Open(false), nullptr);
    EXPECT_EQ(rig->book->currentPage, 3);
    // The page number and the container have to agree after clamping: stickers dropped on the open
    // page are parented to this container.
    EXPECT_EQ(rig->book->LoadedPage(3)->transform()->parent(), rig->book->activePageContainer.get());
}

TEST_F(StickerBookTest, BackHintPlaysOnceAfterFifteenIdleSeconds) {
    ASSERT_NE(rig->Open(false), nullptr);
    ASSERT_TRUE(rig->book->checkForIdle);
    // Opening the book may already have used up idle time. Starting from zero puts the checks at
    // 14.5 and 15.5 seconds, on either side of the limit.
    rig->book->currentTimeIdle = 0.0f;
    rig->Advance(14.5f);
    EXPECT_FALSE(rig->book->backTutorialShown);
    rig->Advance(1.0f);
    EXPECT_TRUE(rig->book->backTutorialShown);
    EXPECT_FALSE(rig->book->checkForIdle);
    rig->book->checkForIdle = true;  // as the next release switches it on
    rig->Advance(20.0f);
    // The hint clears checkForIdle when it plays, as seen above. The flag still being set after 20
    // more seconds therefore means that it did not play again.
    EXPECT_TRUE(rig->book->checkForIdle) << "at most once per book";
}

}  // namespace
