// The background test: one load through the loader under it, then the right drawing dims at 0.5 s, the
// left at 1.5 s, the right comes back from 2.5 s and the left from 3.5 s, each over 0.8 s; without a
// loader it says so and does nothing.

#include <gtest/gtest.h>

#include <string>

#include "devscenes/BgCreateTest.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "shell/GameBg.h"
#include "shell/GameBgObject.h"
#include "support/TestEngine.h"

namespace {

// The template is registered under this name and the loader is given the same one; if they
// differed, the load would find nothing.
constexpr const char* kTestBackground = "BgCreateTestBackground";

// The sprite sits on a child of the drawing, where Alpha looks for it.
GameBgObject* Drawing(platform::Transform* parent, const char* name) {
    auto* go = platform::GameObject::Create(name, parent);
    auto* drawing = go->AddComponent<GameBgObject>();
    platform::GameObject::Create("Picture", go->transform())->AddComponent<platform::SpriteRenderer>();
    return drawing;
}

// Registered during static initialisation, before any test runs. The function builds a new tree
// for each load and hands the container its two drawings.
const platform::TemplateRegistrar kBackground(kTestBackground, [](platform::Transform* parent) {
    auto* root = platform::GameObject::Create(kTestBackground, parent);
    auto* container = root->AddComponent<GameBgContainer>();
    container->bgLeft = Drawing(root->transform(), "Left");
    container->bgRight = Drawing(root->transform(), "Right");
    return root;
});

// The search includes inactive children, so a hidden picture can still be read.
float Alpha(const platform::Ref<GameBgObject>& drawing) {
    return drawing->GetComponentInChildren<platform::SpriteRenderer>(true)->color.a;
}

TEST(BgCreateTestTest, TheDrawingsDimAndComeBackOneAfterTheOther) {
    testing_support::TestEngine engine;
    auto* root = platform::GameObject::Create("BgCreateTest");
    // The loader is placed under the root before the tested component is added, so it is there to
    // be found.
    auto* loader = platform::GameObject::Create("GameBg", root->transform())->AddComponent<GameBg>();
    // With one name in the list, the loader has no other background to pick.
    loader->availableBgs = {kTestBackground};
    root->AddComponent<BgCreateTest>();
    ASSERT_TRUE(engine.RunUntil([&] { return loader->loadCount == 1; }, 2.0f));
    ASSERT_TRUE(loader->leftObject && loader->rightObject);
    // Zero point for the times in the table below.
    const float loaded = platform::Time::time();
    // Samples sit 0.05 s clear of each change, so the frame length doesn't matter. The right
    // drawing fades from 0.5 to 1.3 s and is read at 0.45 and 1.35 s.
    const struct {
        float t;  // seconds after the load
        float right;
        float left;
    } points[] = {
        {0.45f, 1.0f, 1.0f},   {1.35f, 0.15f, 1.0f},  {1.45f, 0.15f, 1.0f},
        {2.35f, 0.15f, 0.15f}, {2.45f, 0.15f, 0.15f}, {3.35f, 1.0f, 0.15f},
        {3.45f, 1.0f, 0.15f},  {4.35f, 1.0f, 1.0f},   {6.0f, 1.0f, 1.0f},
    };
    // The times must rise, because the clock is only ever stepped forward.
    for (const auto& p : points) {
        while (platform::Time::time() < loaded + p.t) engine.Step();
        EXPECT_NEAR(Alpha(loader->rightObject), p.right, 1e-3f) << "right at " << p.t;
        EXPECT_NEAR(Alpha(loader->leftObject), p.left, 1e-3f) << "left at " << p.t;
    }
    EXPECT_EQ(loader->loadCount, 1) << "one load, nothing repeats it";
}

TEST(BgCreateTestTest, WithoutALoaderItSaysSoAndDoesNothing) {
    testing_support::TestEngine engine;
    platform::GameObject::Create("BgCreateTest")->AddComponent<BgCreateTest>();
    // Longer than the whole schedule, which would end at 3.5 + 0.8 = 4.3 s, so a late failure
    // would show as well.
    engine.Advance(5.0f);
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Warning, "finds no GameBg under it"));
    EXPECT_EQ(engine.log().CountAtLeast(platform::LogLevel::Error), 0);
}

}  // namespace
