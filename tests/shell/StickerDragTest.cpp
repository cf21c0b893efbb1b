// Stickers and options under a finger: the pull out of the tray at 101 pixels, the input gate a
// tray entry holds, the finger claim refused while the strip scrolls, and the sticker's own looks.

#include <gtest/gtest.h>

#include <cmath>

#include "shell/BookRig.h"
#include "shell/StickerDrag.h"
#include "shell/StickerOptionDrag.h"

namespace {

using book_test::BookRig;
using platform::Vector2;

class StickerDragTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!book_test::HavePack()) GTEST_SKIP() << "no pack at " << GAME_PACK_DIR;
        rig = std::make_unique<BookRig>();
    }
    int LooseStickers() const {
        int n = 0;
        // Placed stickers have a page container as parent, so a sticker without one is taken as
        // being under the finger.
        for (Sticker* s : platform::FindObjectsOfType<Sticker>()) n += s->transform()->parent() ? 0 : 1;
        return n;
    }
    std::unique_ptr<BookRig> rig;
};

TEST_F(StickerDragTest, PullOutNeedsMoreThanAHundredPixelsUpward) {
    rig->Player().stickerStash["sa"] = 1;
    ASSERT_NE(rig->Open(false), nullptr);
    rig->Advance(0.5f);  // the tray has slid up
    // Whole pixels, as a screen reports them.
    const Vector2 centre = rig->ScreenOf(rig->TrayEntry("sa")->transform());
    // Rounding keeps the distances below exact. With a fractional start, the step between 100 and
    // 101 pixels could fall on the wrong side of the limit.
    const Vector2 at{std::round(centre.x), std::round(centre.y)};
    rig->FingerDown(at);
    EXPECT_FALSE(rig->input->IsEnabled()) << "a finger on the tray closes the world input";
    rig->FingerMove({at.x, at.y + 20.0f});  // the drag begins here
    // The distance counts from where the drag began, 20 pixels above the press: 120 - 20 = 100 is
    // not enough, and 121 - 20 = 101 is.
    rig->FingerMove({at.x, at.y + 120.0f});
    EXPECT_EQ(LooseStickers(), 0) << "exactly 100 pixels up stays in the tray";
    rig->FingerMove({at.x, at.y + 121.0f});
    EXPECT_EQ(LooseStickers(), 1) << "101 pixels pull the sticker out";
    EXPECT_TRUE(rig->input->IsEnabled()) << "the book opens the gate for the new sticker's drag";
    rig->FingerMove({at.x, 400.0f});
    rig->FingerUp({at.x, 400.0f});
    rig->Advance(0.3f);
    EXPECT_EQ(rig->users->GetStickerPage(0).size(), 1u);
    EXPECT_TRUE(rig->input->IsEnabled());
}

TEST_F(StickerDragTest, EntryHoldingTheGateOpensItWhenItGoesAway) {
    rig->SeedPages(4);
    rig->SeedPage(0, {1});
    rig->Player().stickerStash["sa"] = 1;
    ASSERT_NE(rig->Open(false), nullptr);
    rig->Advance(0.5f);
    StickerOption* entry = rig->TrayEntry("sa");
    rig->FingerDown(rig->ScreenOf(entry->transform()));
    ASSERT_TRUE(entry->GetComponent<StickerOptionDrag>()->HoldsInputGate());
    ASSERT_FALSE(rig->input->IsEnabled());

    // Meanwhile a page sticker under a second finger is not picked up.
    Sticker* placed = rig->Placed(0, 1);
    // Finger 3 is a different finger from the one on the tray entry. The sticker stays down
    // because the entry holds the gate shut for the whole world input, not just for its own
    // finger.
    platform::ScriptedInput::TapWorld(placed->transform()->position(), 3);
    rig->Advance(0.1f);
    EXPECT_FALSE(placed->isUp);

    // The entry goes without its finger ever lifting, so no pointer up can open the gate. Its
    // teardown has to do that, and immediate destruction lets the next line check it.
    platform::DestroyImmediate(entry->gameObject());
    EXPECT_TRUE(rig->input->IsEnabled()) << "the gate must not stay closed behind a vanished entry";
}

TEST_F(StickerDragTest, PlacedStickerClaimsNoFingerWhileTheStripScrolls) {
    rig->SeedPages(4);
    rig->SeedPage(0, {1});
    ASSERT_NE(rig->Open(false), nullptr);
    Sticker* placed = rig->Placed(0, 1);
    const Vector2 at = rig->ScreenOfWorld(placed->transform()->position());

    // Holding an arrow sets this flag in normal use; setting it by hand leaves the strip still, so
    // the sticker remains under the same screen point for both presses.
    rig->hub->newStickerDragDisabled = true;
    rig->FingerDown(at);
    // -1 stands for no claimed finger, while 0 below is the id of the finger that took the
    // sticker.
    EXPECT_EQ(rig->hub->GetActiveFinger(), -1);
    EXPECT_FALSE(placed->isUp);
    rig->FingerUp(at);

    rig->hub->newStickerDragDisabled = false;
    rig->FingerDown(at);
    EXPECT_EQ(rig->hub->GetActiveFinger(), 0);
    EXPECT_TRUE(placed->isUp);
    EXPECT_EQ(placed->mainSprite->sortingLayerName(), "UI");
    // While lifted, the sticker is drawn in another layer with a fixed order, so its place in the
    // page's stack does not matter. The drop has to put the layer back, which the last check
    // confirms.
    EXPECT_EQ(placed->mainSprite->sortingOrder, Sticker::kLiftedOrder);
    rig->FingerMove({at.x + 40.0f, at.y});
    rig->FingerUp({at.x + 40.0f, at.y});
    rig->Advance(0.3f);
    EXPECT_FALSE(placed->isUp);
    EXPECT_EQ(placed->mainSprite->sortingLayerName(), "Sticker");
}

TEST_F(StickerDragTest, VisibleShadowIsFixedWhileAFadeEndsAtTheTemplatesShadow) {
    platform::GameObject* a = platform::Templates::Instantiate(StickerBook::kStickerTemplate);
    platform::GameObject* b = platform::Templates::Instantiate(StickerBook::kStickerTemplate);
    Sticker* shown = a->GetComponent<Sticker>();
    Sticker* faded = b->GetComponent<Sticker>();
    EXPECT_EQ(shown->shadowSprite->color.a, 0.0f) << "nothing shows before a reveal";
    shown->SetVisible();
    faded->FadeIn();
    // Read before a frame has run, so this is the fade's starting value. The 0.6 seconds that
    // follow take it to its end.
    EXPECT_EQ(faded->mainSprite->color.a, 0.0f);
    rig->Advance(0.6f);
    EXPECT_FLOAT_EQ(shown->shadowSprite->color.a, Sticker::kVisibleShadowAlpha);
    EXPECT_FLOAT_EQ(faded->shadowSprite->color.a, faded->shadowAlpha);
    // If the two shadow values were equal, the checks above could not tell SetVisible from FadeIn.
    EXPECT_NE(faded->shadowAlpha, Sticker::kVisibleShadowAlpha);
    EXPECT_FLOAT_EQ(faded->mainSprite->color.a, 1.0f);
    EXPECT_EQ(shown->transform()->localScale(), (platform::Vector3{2.0f, 2.0f, 1.0f}));
}

TEST_F(StickerDragTest, RefusedStickerReturnsAtFiveHundredthsOfASecondPerUnit) {
    platform::GameObject* go = platform::Templates::Instantiate(StickerBook::kStickerTemplate);
    Sticker* s = go->GetComponent<Sticker>();
    s->stuckPos = {1.0f, 1.0f, -5.0f};
    go->transform()->SetLocalPosition(s->stuckPos);
    s->ToggleUp(true, 0);
    s->ReturnToInitialStuck();
    // With no distance to cover the return lasts zero seconds, so a single frame is enough to
    // lower the sticker.
    rig->engine.Step();
    EXPECT_FALSE(s->isUp) << "zero distance: lowered at once";

    go->transform()->SetLocalPosition({5.0f, 1.0f, -5.0f});  // 4 units away: 0.2 s
    // The first return lowered the sticker, so it is lifted again. At 4 * 0.05 = 0.2 seconds the
    // checks fall at 0.15, still up, and 0.25, down and back at x 1.
    s->ToggleUp(true, 0);
    s->ReturnToInitialStuck();
    rig->Advance(0.15f);
    EXPECT_TRUE(s->isUp);
    rig->Advance(0.1f);
    EXPECT_FALSE(s->isUp);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 1.0f);
}

}  // namespace
