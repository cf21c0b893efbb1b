// The sticker book: the pick row, placing, moving and stacking stickers, rounding, full pages, page
// growth and the tray, on the default pack with the stepped clock.

#include <gtest/gtest.h>

#include "shell/BookRig.h"

namespace {

using book_test::BookRig;

class StickerBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!book_test::HavePack()) GTEST_SKIP() << "no pack at " << GAME_PACK_DIR;
        rig = std::make_unique<BookRig>();
    }
    std::unique_ptr<BookRig> rig;
};

TEST_F(StickerBookTest, OpensOnItsOwnAndShowsThePages) {
    rig->Player().stickerStash["sa"] = 2;
    rig->Player().stickerStash["sm1"] = 1;
    ASSERT_NE(rig->Open(false), nullptr);
    rig->Advance(1.5f);
    rig->Shoot("stickerbook_pages.png");
    EXPECT_EQ(rig->users->GetStickerPageCount(), 4);
}

TEST_F(StickerBookTest, PickRowAfterARun) {
    ASSERT_NE(rig->Open(true), nullptr);
    rig->Advance(0.5f);
    rig->Shoot("stickerbook_pick.png");
}

}  // namespace
