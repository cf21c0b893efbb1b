// Pausing a subtree: its tweens (by target or by id), particles and routines stand still for as long as
// it is paused and go on from where they stood; what was paused before stays paused; what lies outside
// the subtree moves on.

#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SubtreePause.h"
#include "platform/scene/Transform.h"
#include "platform/time/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"
#include "support/TestEngine.h"

using namespace platform;

namespace {

class Waiter : public Component {
public:
    bool done = false;
    Routine WaitCo(float seconds) {
        co_await Wait(seconds);
        done = true;
    }
};

struct Tree {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->transform());
    GameObject* grandchild = GameObject::Create("Grandchild", child->transform());
    GameObject* outside = GameObject::Create("Outside");
};

}  // namespace

TEST(SubtreePauseTest, EverythingUnderTheObjectStandsUntilResumed) {
    testing_support::TestEngine t;
    Tree tree;
    // A move of the root, one of a grandchild, a float tween that only carries the child's transform
    // as its id, and a move of an object outside.
    DOLocalMoveX(tree.root->transform(), 10.0f, 1.0f).SetEase(Ease::Linear);
    DOLocalMoveX(tree.grandchild->transform(), 10.0f, 1.0f).SetEase(Ease::Linear);
    float value = 0.0f;
    Tween::Value(0.0f, 10.0f, 1.0f, [&](float v) { value = v; })
        .SetEase(Ease::Linear)
        .SetId(tree.child->transform());
    DOLocalMoveX(tree.outside->transform(), 10.0f, 1.0f).SetEase(Ease::Linear);
    auto* particles = tree.child->AddComponent<ParticleSystem>();
    particles->Play();
    auto* waiter = tree.grandchild->AddComponent<Waiter>();
    waiter->StartRoutine(waiter->WaitCo(0.5f));

    t.Advance(0.25f);
    PauseSubtree(tree.root);
    EXPECT_TRUE(IsSubtreePaused(tree.root));
    EXPECT_FALSE(IsSubtreePaused(tree.child));
    const float rootX = tree.root->transform()->localPosition().x;
    const float grandX = tree.grandchild->transform()->localPosition().x;
    const float held = value;
    EXPECT_TRUE(particles->isPaused());

    t.Advance(1.0f);
    EXPECT_FLOAT_EQ(tree.root->transform()->localPosition().x, rootX);
    EXPECT_FLOAT_EQ(tree.grandchild->transform()->localPosition().x, grandX);
    EXPECT_FLOAT_EQ(value, held);
    EXPECT_FALSE(waiter->done) << "the wait stands while paused";
    EXPECT_FLOAT_EQ(tree.outside->transform()->localPosition().x, 10.0f);

    ResumeSubtree(tree.root);
    EXPECT_FALSE(IsSubtreePaused(tree.root));
    EXPECT_TRUE(particles->isPlaying());
    t.Advance(0.2f);
    EXPECT_GT(tree.root->transform()->localPosition().x, rootX);
    EXPECT_GT(value, held);
    EXPECT_FALSE(waiter->done) << "a quarter second of the wait was left when it was paused";
    t.Advance(0.1f);
    EXPECT_TRUE(waiter->done);
    t.Advance(0.5f);
    EXPECT_FLOAT_EQ(tree.grandchild->transform()->localPosition().x, 10.0f);
}

TEST(SubtreePauseTest, AResumeUndoesOnlyWhatThePauseDid) {
    testing_support::TestEngine t;
    Tree tree;
    Tween heldBefore = DOLocalMoveX(tree.root->transform(), 10.0f, 1.0f);
    heldBefore.Pause();
    auto* stillParticles = tree.child->AddComponent<ParticleSystem>();
    stillParticles->Play();
    stillParticles->Pause();
    auto* waiter = tree.child->AddComponent<Waiter>();
    RoutineHandle heldRoutine = waiter->StartRoutine(waiter->WaitCo(0.1f));
    PauseRoutine(heldRoutine);

    PauseSubtree(tree.root);
    // Made while the subtree stands: not part of the pause.
    Tween madeDuring = DOLocalMoveX(tree.child->transform(), 10.0f, 1.0f);
    PauseSubtree(tree.root);  // a second pause takes in what moves now
    EXPECT_FALSE(madeDuring.IsPlaying());
    ResumeSubtree(tree.root);

    EXPECT_FALSE(heldBefore.IsPlaying());
    EXPECT_TRUE(stillParticles->isPaused());
    EXPECT_TRUE(IsRoutinePaused(heldRoutine));
    EXPECT_TRUE(madeDuring.IsPlaying());
    ResumeSubtree(tree.root);  // not paused any more: nothing happens
    EXPECT_FALSE(heldBefore.IsPlaying());
}

TEST(SubtreePauseTest, AnObjectDestroyedWhilePausedLeavesNothingBehind) {
    testing_support::TestEngine t;
    Tree tree;
    Tween move = DOLocalMoveX(tree.child->transform(), 10.0f, 1.0f);
    PauseSubtree(tree.root);
    DestroyImmediate(tree.root);
    EXPECT_FALSE(IsSubtreePaused(tree.root));
    ResumeSubtree(tree.root);
    PauseSubtree(nullptr);
    ResumeSubtree(nullptr);
    t.Advance(0.1f);
    EXPECT_FALSE(move.IsActive());
}
