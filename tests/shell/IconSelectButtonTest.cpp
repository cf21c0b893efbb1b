// The add-player screen's large icon shows the picture asked for last, whatever order the loads land in.

#include <gtest/gtest.h>

#include "core/CoreTestPack.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/IconSelectButton.h"

namespace {

TEST(IconSelectButtonTest, AnOlderPictureLandingLateNeverCoversTheLatestChoice) {
    core_test::PackRig rig;
    rig.pack.SlowPicture("icon_lemon").Picture("icon_kiwi", 40, 40);
    rig.Start<>();
    // The kiwi is already in memory, so its load lands on the next frame; the lemon's file is held back.
    std::shared_ptr<platform::Sprite> kiwi;
    rig.catalogue.LoadSprite("icon_kiwi", [&](std::shared_ptr<platform::Sprite> s) { kiwi = std::move(s); });
    rig.catalogue.WaitForWorker();  // nothing slow asked yet
    ASSERT_TRUE(rig.RunUntil([&] { return kiwi != nullptr; }, 2.0f));

    auto* go = platform::GameObject::CreateWithTransform<platform::ui::RectTransform>("SelectedIcon");
    auto* image = go->AddComponent<platform::ui::Image>();
    image->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    auto* button = go->AddComponent<IconSelectButton>();
    button->icon = image;
    button->LoadIcon("icon_lemon");  // the screen's first picture
    button->LoadIcon("icon_kiwi");   // the child's choice, a moment later
    ASSERT_TRUE(rig.RunUntil([&] { return image->sprite != nullptr; }, 2.0f));
    EXPECT_EQ(image->sprite, kiwi);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);

    rig.pack.ReleasePicture("icon_lemon");
    rig.Advance(1.0f);
    EXPECT_EQ(image->sprite, kiwi) << "the first picture, landing late, covered the choice";
}

}  // namespace
