// Particle systems on the stepped clock: counts over time, bursts, play states, spaces and shapes.
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "support/TestEngine.h"

namespace platform {
namespace {

// Fixture that drives particle systems by stepping the engine, without waiting for real time.
struct ParticleSystemTest : ::testing::Test {
    testing_support::TestEngine engine;
    ParticleSystem* Make(const std::string& name = "fx") {
        auto* ps = GameObject::Create(name)->AddComponent<ParticleSystem>();
        // A fixed seed makes the random values the same in each run, so checks on their spread do
        // not fail by chance.
        ps->SetRandomSeed(7);
        return ps;
    }
};

// The count levels off at rate times lifetime, 30 * 1 = 30, once particles die as fast as new ones
// are born. At 0.5 seconds about 15 exist and none has died.
TEST_F(ParticleSystemTest, RateOverTimeReachesASteadyCount) {
    ParticleSystem* ps = Make();
    ps->rateOverTime = 30;
    ps->startLifetime = 1.0f;
    engine.Step();  // Start: plays on awake
    EXPECT_TRUE(ps->isPlaying());
    struct Sample {
        float atSeconds;
        int lo, hi;
    };
    const Sample samples[] = {{0.5f, 13, 16}, {1.0f, 28, 31}, {2.0f, 28, 31}, {4.0f, 28, 31}};
    // The step above has already used one frame, so the first sample advances by that much less.
    float elapsed = engine.kFrame;
    for (const auto& s : samples) {
        engine.Advance(s.atSeconds - elapsed);
        elapsed = s.atSeconds;
        EXPECT_GE(ps->particleCount(), s.lo) << "at " << s.atSeconds;
        EXPECT_LE(ps->particleCount(), s.hi) << "at " << s.atSeconds;
    }
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleAndANonLoopingSystemEnds) {
    ParticleSystem* ps = Make();
    ps->rateOverTime = 0;
    ps->looping = false;
    ps->duration = 1.0f;
    ps->startLifetime = 0.5f;
    // The fields are time, count, cycles and interval: 12 particles once at the start, then 5 at
    // 0.25 and 5 more at 0.35 seconds.
    ps->bursts = {{0.0f, 12, 1, 0.01f}, {0.25f, 5, 2, 0.1f}};
    ps->playOnAwake = false;
    ps->Play();
    engine.Step();
    EXPECT_EQ(ps->particleCount(), 12);
    // The clock is now at about 0.32 seconds, between the two cycles of the second burst.
    engine.Advance(0.3f);  // past 0.25: the second burst's first cycle
    EXPECT_EQ(ps->particleCount(), 12 + 5);
    engine.Advance(0.1f);  // its second cycle
    // At about 0.42 seconds the first burst has not reached its lifetime of 0.5, so all 12 + 5 + 5
    // are counted.
    EXPECT_EQ(ps->particleCount(), 22);
    EXPECT_TRUE(ps->isEmitting());
    engine.Advance(0.7f);  // duration over, first burst dead
    EXPECT_FALSE(ps->isEmitting());
    // With the duration over and the last particle dead, the system counts as stopped without a
    // call to Stop.
    engine.Advance(0.5f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, LoopingRepeatsBursts) {
    ParticleSystem* ps = Make();
    ps->rateOverTime = 0;
    ps->duration = 0.5f;
    // Longer than the whole test, so no particle dies and the count is the total emitted.
    ps->startLifetime = 10.0f;
    ps->bursts = {{0.1f, 3}};
    engine.Step();
    // The bursts fall at 0.1, 0.6, 1.1 and 1.6 seconds. The step before brings the clock just past
    // the fourth, which gives 4 * 3 = 12.
    engine.Advance(1.6f);  // cycles start at 0, 0.5, 1.0, 1.5
    EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(ParticleSystemTest, PauseFreezesStopLetsParticlesDieClearEmpties) {
    ParticleSystem* ps = Make();
    ps->rateOverTime = 20;
    ps->startLifetime = 1.0f;
    engine.Step();
    engine.Advance(0.5f);
    // Both the count and a position are kept, since a pause has to stop movement and ageing as
    // well as emission.
    const int before = ps->particleCount();
    const Vector3 firstPos = ps->particles().front().position;
    ps->Pause();
    // As long as a full lifetime, so the particles would have died or been replaced if the pause
    // had let them age.
    engine.Advance(1.0f);
    EXPECT_EQ(ps->particleCount(), before);
    EXPECT_EQ(ps->particles().front().position, firstPos);
    ps->Play();
    EXPECT_TRUE(ps->isEmitting());
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    engine.Advance(0.2f);
    EXPECT_GT(ps->particleCount(), 0);  // still alive after stop
    // Together with the 0.2 before, this is more than the lifetime of 1 second, so even the
    // youngest particle is gone.
    engine.Advance(1.0f);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    engine.Advance(0.3f);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildren) {
    ParticleSystem* parent = Make("parent");
    auto* child = GameObject::Create("child", parent->transform())->AddComponent<ParticleSystem>();
    // Neither system may start by itself, so the child's state can only come from calls on the
    // parent.
    parent->playOnAwake = child->playOnAwake = false;
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    // Passing false stops the parent alone. The plain Stop further down includes the children.
    parent->Stop(false);
    EXPECT_TRUE(child->isPlaying());
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleSystemTest, StopAndDestroyLaterWaitsForTheLastParticle) {
    ParticleSystem* ps = Make();
    ps->startLifetime = 0.5f;
    // Turns false when the object is destroyed, so it can be tested after ps itself is no longer
    // valid.
    Ref<GameObject> go = ps->gameObject();
    engine.Step();
    engine.Advance(0.3f);
    ps->StopAndDestroyLater();
    // The particles born just before the stop still have most of their 0.5 seconds left, so the
    // object must survive this step. The 0.6 seconds that follow outlast them.
    engine.Step();
    EXPECT_TRUE(go);
    engine.Advance(0.6f);
    EXPECT_FALSE(go);
}

// Ten moves of 0.1 make 1 unit, which at 10 particles per unit gives 10. With the multiplier at 2
// the next unit adds 20, for a total of 30. The tolerance of 1 allows for rounding of the
// distance.
TEST_F(ParticleSystemTest, RateOverDistanceFollowsTheEmitterAndItsMultiplier) {
    ParticleSystem* ps = Make();
    ps->rateOverTime = 0;
    ps->rateOverDistance = 10;
    // Long enough that nothing dies, so the count is the total emitted.
    ps->startLifetime = 100;
    engine.Step();
    for (int i = 0; i < 10; ++i) {
        ps->transform()->Translate({0.1f, 0, 0});
        engine.Step();
    }
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    ps->rateOverDistanceMultiplier = 2;
    for (int i = 0; i < 10; ++i) {
        ps->transform()->Translate({0.1f, 0, 0});
        engine.Step();
    }
    EXPECT_NEAR(ps->particleCount(), 30, 1);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindLocalOnesMoveAlong) {
    ParticleSystem* world = Make("world");
    ParticleSystem* local = Make("local");
    for (ParticleSystem* ps : {world, local}) {
        ps->playOnAwake = false;
        // Without speed or radius a particle stays exactly where it is born, so the centre of the
        // bounds gives its position.
        ps->startSpeed = 0.0f;
        ps->shapeRadius = 0;
        ps->Emit(1);
    }
    world->simulationSpace = ParticleSystemSimulationSpace::World;
    // Removes the particle emitted before the space was changed, so that the bounds cover only the
    // one born in world space.
    world->Clear();
    world->Emit(1);  // born at the origin in world space
    world->transform()->SetPosition({5, 0, 0});
    local->transform()->SetPosition({5, 0, 0});
    RenderSystem::BuildFrame();
    EXPECT_NEAR(world->bounds().center.x, 0, 1e-4f);
    EXPECT_NEAR(local->bounds().center.x, 5, 1e-4f);
}

TEST_F(ParticleSystemTest, SpriteShapeEmitsOnTheOpaquePart) {
    // 10x10 sprite whose right half is opaque, 10 px per unit: opaque x in [0, 0.5].
    std::vector<std::uint8_t> px(10 * 10 * 4, 0);
    // Sets only the alpha byte, the fourth of each pixel, in columns 5 to 9. The left half stays
    // fully transparent.
    for (int y = 0; y < 10; ++y)
        for (int x = 5; x < 10; ++x) px[static_cast<size_t>(y * 10 + x) * 4 + 3] = 255;
    ParticleSystem* ps = Make();
    ps->playOnAwake = false;
    ps->shapeType = ParticleSystemShapeType::Sprite;
    // The pivot is the centre and 10 pixels make 1 unit, so the sprite spans -0.5 to 0.5 and
    // column 5 begins at x = 0.
    ps->shapeSprite = Sprite::Create(Texture::Create(10, 10, px), {0.5f, 0.5f}, 10.0f);
    // With 200 particles, emission over the whole sprite would almost surely put some at a
    // negative x.
    ps->Emit(200);
    for (const Particle& p : ps->particles()) {
        EXPECT_GE(p.position.x, 0.0f);
        EXPECT_LE(p.position.x, 0.5f);
        EXPECT_LE(std::fabs(p.position.y), 0.5f);
    }
}

TEST_F(ParticleSystemTest, StartColourLiesBetweenTheTwoColoursAndFadesOverLife) {
    ParticleSystem* ps = Make();
    ps->playOnAwake = false;
    // The two colours differ in red only, so red shows the random mix and green has to stay 0.
    ps->startColorMin = Color(0, 0, 0, 1);
    ps->startColorMax = Color(1, 0, 0, 1);
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetime = Gradient::Between(Color::White(), Color(1, 1, 1, 0));
    ps->startLifetime = 1.0f;
    ps->Emit(50);
    float lo = 1, hi = 0;
    // The colour stored in a particle is its start colour. The fade is checked on the drawn
    // vertices further down.
    for (const Particle& p : ps->particles()) {
        lo = std::min(lo, p.color.r);
        hi = std::max(hi, p.color.r);
        EXPECT_EQ(p.color.g, 0.0f);
    }
    // Fifty particles should spread over most of the range; a single shared colour could not pass
    // both limits.
    EXPECT_LT(lo, 0.2f);
    EXPECT_GT(hi, 0.8f);
    // Half of the 1 second lifetime, where the gradient from alpha 1 to 0 has reached 0.5.
    ps->Simulate(0.5f);
    RenderSystem::BuildFrame();
    const auto& list = RenderSystem::worldList();
    // All the particles of the system are drawn as a single item.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NEAR(list.vertices()[0].color.a, 0.5f, 1e-3f);
}

}  // namespace
}  // namespace platform
