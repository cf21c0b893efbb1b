// The manager base: one registered instance per class, copies that remove themselves, lookups that
// search again once the registered object is gone, and survival across scene loads.

#include <gtest/gtest.h>

#include "core/Singleton.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/TestEngine.h"

namespace {

// Counts only the managers that got past SingletonAwake, which tells a set-up that ran from a copy
// that was turned away.
class CountingManager : public Singleton<CountingManager> {
public:
    static inline int setUps = 0;

protected:
    void Awake() override {
        // False means this object is a copy on its way out, so the class's own set-up has to stop
        // here.
        if (!SingletonAwake()) return;
        ++setUps;
    }
};

class Passenger : public platform::Component {};

// Awake runs inside AddComponent. When another manager is already registered, the new object is
// gone on return and the pointer must not be used.
CountingManager* MakeManager(const std::string& name) {
    return platform::GameObject::Create(name)->AddComponent<CountingManager>();
}

class SingletonTest : public ::testing::Test {
protected:
    // The counter is static and outlives the fixture, so it would carry over from one test to the
    // next without this.
    void SetUp() override { CountingManager::setUps = 0; }
    testing_support::TestEngine engine;
};

TEST_F(SingletonTest, CopyMadeWhileOneIsRegisteredDestroysItsWholeObject) {
    CountingManager* first = MakeManager("First");
    // This lookup is what registers the first manager; Awake alone does not. Without it the copy
    // below would survive, as in the next test.
    ASSERT_EQ(CountingManager::instance(), first);

    auto* copyObject = platform::GameObject::Create("Copy");
    // A Ref turns false once its object is destroyed, so it can be tested after the copy is gone,
    // where a raw pointer would dangle. The passenger shows that the whole object goes, not just
    // the manager component.
    platform::Ref<Passenger> passenger(copyObject->AddComponent<Passenger>());
    platform::Ref<platform::GameObject> copyRef(copyObject);
    copyObject->AddComponent<CountingManager>();

    EXPECT_TRUE(
        engine.log().Contains(platform::LogLevel::Info, "DESTROYING SINGLETON Copy (CountingManager)"));
    EXPECT_FALSE(copyRef);
    EXPECT_FALSE(passenger);
    EXPECT_EQ(CountingManager::instance(), first);
    EXPECT_EQ(CountingManager::setUps, 1);  // the copy's own set-up never ran
}

TEST_F(SingletonTest, CopiesMadeBeforeAnyLookupBothSurviveAndTheSearchPicksOne) {
    CountingManager* first = MakeManager("First");
    CountingManager* second = MakeManager("Second");
    EXPECT_EQ(CountingManager::setUps, 2);
    EXPECT_FALSE(engine.log().Contains("DESTROYING SINGLETON"));
    CountingManager* found = CountingManager::instance();
    // Either manager is a valid result, since the search order is not fixed. What counts is that
    // the next lookup returns the same one.
    EXPECT_TRUE(found == first || found == second);
    EXPECT_EQ(CountingManager::instance(), found);  // registered from now on
}

TEST_F(SingletonTest, DestroyedInstanceIsLookedUpAgain) {
    CountingManager* first = MakeManager("First");
    ASSERT_EQ(CountingManager::instance(), first);
    platform::DestroyImmediate(first->gameObject());

    EXPECT_EQ(CountingManager::instance(), nullptr);
    EXPECT_TRUE(
        engine.log().Contains(platform::LogLevel::Warning,
                              "An instance of CountingManager is needed in the scene, but there is none."));

    // A manager made after the loss is not a copy: nothing live is registered.
    CountingManager* replacement = MakeManager("Replacement");
    EXPECT_FALSE(engine.log().Contains("DESTROYING SINGLETON"));
    EXPECT_EQ(CountingManager::instance(), replacement);
}

TEST_F(SingletonTest, QuietLookupServesTheRegisteredInstanceAndSaysNothingWhenThereIsNone) {
    EXPECT_EQ(CountingManager::existing(), nullptr);
    EXPECT_FALSE(engine.log().Contains("is needed in the scene"));
    CountingManager* first = MakeManager("First");
    // The quiet lookup also searches and registers: it finds the manager with no earlier call of
    // instance(). It differs in giving no warning when it finds none.
    EXPECT_EQ(CountingManager::existing(), first);
    // Registered now: a second manager made later is a copy and goes, and the lookup still serves the first.
    MakeManager("Copy");
    EXPECT_EQ(CountingManager::existing(), first);
    EXPECT_EQ(CountingManager::instance(), first);
    platform::DestroyImmediate(first->gameObject());
    EXPECT_EQ(CountingManager::existing(), nullptr);
    EXPECT_FALSE(engine.log().Contains("is needed in the scene"));
}

TEST_F(SingletonTest, InactiveObjectsAreNotFound) {
    auto* hidden = platform::GameObject::Create("Hidden");
    hidden->AddComponent<CountingManager>();
    // The manager woke while its object was active, so it is complete; only the search passes it
    // over.
    hidden->SetActive(false);
    EXPECT_EQ(CountingManager::instance(), nullptr);
}

TEST_F(SingletonTest, ManagerSurvivesSceneLoads) {
    // The name may already be registered, for instance when the tests are repeated in one process.
    if (!platform::SceneManager::HasScene("SingletonTestScene")) {
        platform::SceneManager::RegisterScene("SingletonTestScene",
                                              [] { platform::GameObject::Create("Scenery"); });
    }
    CountingManager* manager = MakeManager("Managers");
    platform::Ref<CountingManager> kept(manager);
    // An ordinary object as a control: it must vanish with the load, or the manager's survival
    // would prove nothing.
    platform::Ref<platform::GameObject> other(platform::GameObject::Create("SceneObject"));
    ASSERT_TRUE(platform::SceneManager::LoadScene("SingletonTestScene"));
    engine.Step();
    EXPECT_FALSE(other);
    ASSERT_TRUE(kept);
    EXPECT_EQ(CountingManager::instance(), manager);
}

}  // namespace
