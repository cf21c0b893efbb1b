// Screens a family meets, looked at as drawn at 1280x720: the sticker book with a long name keeps its
// name tag clear of the back button, and its stars twinkle; the add-player screen's Play button stands
// clear of every fruit.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "characters/StarsGroup.h"
#include "core/GameManager.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "shell/GameSplash.h"
#include "shell/HomeButton.h"
#include "shell/IconSelectButton.h"
#include "shell/StickerBook.h"
#include "shell/UserManager.h"
#include "support/LogAudit.h"
#include "support/PlayHarness.h"

namespace {

using testing_support::LogAudit;
using testing_support::PlayHarness;

// Boots the game, brings one screen up and checks its layout by reducing what is drawn to upright
// boxes in screen pixels. World sprites pass through the camera, while canvas rects already
// measure in pixels, so the two kinds can be compared directly. A box starts inside out, so the
// first point added sets all four sides and a box with no points overlaps nothing. Frames must run
// before a box is taken, because it holds the position of that moment and does not follow later
// movement.
struct ScreenBox {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    void Add(platform::Vector3 p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Strict comparisons let boxes share an edge: one ending at x = 100 and another starting at x
    // = 100 do not overlap.
    bool Overlaps(const ScreenBox& o) const {
        return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY;
    }
};

// A rect on a screen canvas, whose world units are screen pixels.
ScreenBox OfRect(platform::Transform* t) {
    ScreenBox box;
    platform::Vector3 corners[4];
    // The cast is unchecked, so callers must pass the transform of a canvas element.
    static_cast<platform::ui::RectTransform*>(t)->GetWorldCorners(corners);
    for (const auto& c : corners) box.Add(c);
    return box;
}

// Two opposite corners are enough only while the camera faces the sprite squarely; a tilted view
// would need the others too.
ScreenBox OfSprite(platform::SpriteRenderer* r, platform::Camera* camera) {
    ScreenBox box;
    const platform::Bounds b = r->bounds();
    box.Add(camera->WorldToScreenPoint(b.min()));
    box.Add(camera->WorldToScreenPoint(b.max()));
    return box;
}

TEST(ScreensLayoutTest, TheStickerBookKeepsALongNameClearOfTheBackButtonAndTwinkles) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
    PlayHarness play;
    ASSERT_TRUE(play.Boot());
    UserManager* users = UserManager::instance();
    ASSERT_NE(users, nullptr);
    // Fourteen letters, sixteen characters on the tag once "'s" is added.
    const std::string longName = "Maximiliananna";
    users->AddUserStub(longName);
    users->LoadUser(longName);
    auto* hub = PlayHarness::Find<GameManager>();
    ASSERT_NE(hub, nullptr);
    hub->StartGoToStickers();
    // The book appears some frames after the request, and its name tag is read below, so both are
    // awaited.
    ASSERT_TRUE(play.RunUntil([&] { return hub->activeBook && hub->activeBook->nameTag; }, 10.0f));
    play.Advance(2.0f);
    StickerBook* book = hub->activeBook.get();
    ASSERT_TRUE(hub->backButton);
    hub->backButton->ShowBookButton();  // the look the book's entrance gives it after a run
    play.Advance(0.2f);
    EXPECT_TRUE(play.Screenshot(std::string(GAME_BINARY_DIR) + "/stickerbook_long_name.png"));

    platform::Camera* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    auto* plate = book->nameTag->GetComponentInChildren<platform::SpriteRenderer>();
    ASSERT_NE(plate, nullptr);
    // Asked again because frames have run since the first check.
    ASSERT_TRUE(hub->backButton);
    EXPECT_FALSE(OfSprite(plate, camera).Overlaps(OfRect(hub->backButton->transform())));
    ASSERT_TRUE(book->name);
    EXPECT_EQ(book->name->text, longName + "'s");

    // The stars glint by themselves.
    auto* stars = book->GetComponentInChildren<StarsGroup>();
    ASSERT_NE(stars, nullptr);
    EXPECT_GE(stars->stars.size(), 3u);
    bool glinted = false;
    // Looks after every step so a brief glint is not missed; one star shining within 300 steps is
    // enough.
    for (int i = 0; i < 300 && !glinted; ++i) {
        play.Step();
        for (const auto& star : stars->stars)
            if (star && star->shine && star->shine->gameObject()->activeSelf()) glinted = true;
    }
    EXPECT_TRUE(glinted);
    EXPECT_EQ(LogAudit::Join(LogAudit(play.log()).Errors()), "");
}

TEST(ScreensLayoutTest, TheAddPlayerScreensPlayButtonCoversNoFruit) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
    PlayHarness play;
    ASSERT_TRUE(play.Boot());
    auto* splash = PlayHarness::Find<GameSplash>();
    ASSERT_NE(splash, nullptr);
    splash->StartAddChild();
    play.Advance(1.5f);
    EXPECT_TRUE(play.Screenshot(std::string(GAME_BINARY_DIR) + "/add_player.png"));
    platform::GameObject* button = PlayHarness::FindObject("Play");
    ASSERT_NE(button, nullptr);
    // No frame runs between here and the loop, so this one box stays valid for every icon.
    const ScreenBox playBox = OfRect(button->transform());
    int icons = 0;
    for (IconSelectButton* icon : PlayHarness::FindAll<IconSelectButton>()) {
        // Hidden buttons and those without an id are neither compared nor counted.
        if (!icon->gameObject()->activeInHierarchy() || icon->iconID.empty()) continue;
        ++icons;
        EXPECT_FALSE(playBox.Overlaps(OfRect(icon->transform()))) << icon->iconID;
    }
    // Requires at least nine compared icons, since a loop that found none would pass without
    // testing anything.
    EXPECT_GT(icons, 8);
}

}  // namespace
