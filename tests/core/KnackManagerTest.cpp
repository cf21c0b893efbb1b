// Knack scores: changes heard through the event hub, clamped to [-10, 30]; queries without a player.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/EventManager.h"
#include "core/KnackManager.h"
#include "platform/scene/GameObject.h"
#include "shell/UserManager.h"
#include "support/TestEngine.h"

namespace {

using K = Constants::KNACK_CATEGORIES;

class KnackManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* managers = platform::GameObject::Create("Managers");
        events = managers->AddComponent<EventManager>();
        users = managers->AddComponent<UserManager>();
        // The tests never hand a change to this component directly; updates reach it through the
        // event manager, which is created before it.
        knack = platform::GameObject::Create("Hub")->AddComponent<KnackManager>();
    }
    // Kept out of SetUp so that a test can run without a player. The active user and the saved
    // entry are the same object.
    void Activate() {
        users->activeUser = std::make_shared<UserData>("Ada", "icon_lemon");
        users->savedUsers.push_back(users->activeUser);
    }
    testing_support::TestEngine engine;
    EventManager* events = nullptr;
    UserManager* users = nullptr;
    KnackManager* knack = nullptr;
};

TEST_F(KnackManagerTest, ChangesAreClampedToTheBounds) {
    struct Case {
        // Empty means that the category has no entry at all, which is not the same as a stored 0.
        std::optional<float> before;
        float change;
        float after;
    };
    // The sum is clamped, not the change: 29 + 5 = 34 becomes 30 and -9 - 5 = -14 becomes -10. A
    // missing score counts as 0, and even a change of 0 creates the entry.
    const Case cases[] = {
        {std::nullopt, -3.0f, -3.0f}, {29.0f, 5.0f, 30.0f},           {-9.0f, -5.0f, -10.0f},
        {std::nullopt, 45.0f, 30.0f}, {std::nullopt, 0.0f, 0.0f},     {10.0f, 2.5f, 12.5f},
        {30.0f, 0.5f, 30.0f},         {std::nullopt, -11.0f, -10.0f},
    };
    Activate();
    auto& scores = users->activeUser->knackScores;
    for (const Case& c : cases) {
        scores.clear();
        if (c.before) scores[static_cast<int32_t>(K::LETTER_RECOG)] = *c.before;
        events->TriggerUpdateKnackValue(K::LETTER_RECOG, c.change);
        // Must come before the read below, because operator[] would insert a missing entry as 0
        // and hide that the update never stored one.
        ASSERT_EQ(scores.count(static_cast<int32_t>(K::LETTER_RECOG)), 1u);
        EXPECT_FLOAT_EQ(scores[static_cast<int32_t>(K::LETTER_RECOG)], c.after)
            << "before " << c.before.value_or(-999) << " change " << c.change;
        EXPECT_EQ(scores.size(), 1u);  // no other category touched
    }
}

TEST_F(KnackManagerTest, QueriesReadMissingScoresAsZero) {
    Activate();
    users->activeUser->knackScores[static_cast<int32_t>(K::COUNTING)] = 12.0f;
    users->activeUser->knackScores[static_cast<int32_t>(K::MATH)] = -4.0f;
    EXPECT_FLOAT_EQ(knack->GetIndividualCategoryScore(K::COUNTING), 12.0f);
    EXPECT_FLOAT_EQ(knack->GetIndividualCategoryScore(K::SHAPES), 0.0f);
    // 12 - 4 + 0 = 8: negative scores lower the sum and the missing SHAPES adds nothing.
    EXPECT_FLOAT_EQ(knack->GetAggregateCategoryScore({K::COUNTING, K::MATH, K::SHAPES}), 8.0f);
    EXPECT_FLOAT_EQ(knack->GetAggregateCategoryScore({}), 0.0f);
    // A missing score is an ordinary case and logs no warning, unlike a query without a player.
    EXPECT_EQ(engine.log().CountAtLeast(platform::LogLevel::Warning), 0);
}

TEST_F(KnackManagerTest, WithoutAPlayerQueriesLogAndUpdatesAreIgnored) {
    events->TriggerUpdateKnackValue(K::COUNTING, 3.0f);
    EXPECT_FLOAT_EQ(knack->GetIndividualCategoryScore(K::LETTER_RECOG), 0.0f);
    EXPECT_TRUE(
        engine.log().Contains(platform::LogLevel::Error,
                              "Something went wrong while trying to fetch the knack score for LETTER_RECOG"));
    EXPECT_FLOAT_EQ(knack->GetAggregateCategoryScore({K::COUNTING}), 0.0f);

    Activate();  // the ignored update left nothing behind
    EXPECT_TRUE(users->activeUser->knackScores.empty());
}

TEST_F(KnackManagerTest, SwitchingThePlayerSwitchesTheTable) {
    Activate();
    // Holding the first user keeps that score table readable after the active user is replaced.
    auto first = users->activeUser;
    events->TriggerUpdateKnackValue(K::SHAPES, 5.0f);
    users->activeUser = std::make_shared<UserData>("Bo", "icon_lemon");
    events->TriggerUpdateKnackValue(K::SHAPES, -2.0f);
    // The first table keeps its 5 while the new player starts from 0 and reaches -2. A table
    // shared between them would hold 5 - 2 = 3.
    EXPECT_FLOAT_EQ(first->knackScores[static_cast<int32_t>(K::SHAPES)], 5.0f);
    EXPECT_FLOAT_EQ(knack->GetIndividualCategoryScore(K::SHAPES), -2.0f);
}

}  // namespace
