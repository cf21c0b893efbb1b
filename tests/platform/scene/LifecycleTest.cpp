/*
 * Drives objects through creation, activation, frames and destruction, and compares the journal
 * their components write with the exact order of steps expected. The journal is file-wide, so the
 * table test empties it for each case after starting a new engine. Hooks let a case act from
 * inside Awake or Update, and a build batch holds Awake back until the hook is in place. The later
 * tests look at scene loading, references to destroyed objects, delayed destruction, searches in
 * the hierarchy and reparenting, mostly through return values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/TestEngine.h"

using namespace platform;

namespace {
std::vector<std::string> journal;

// Writes every engine step it receives into the journal as "<object>:<step>".
class Recorder : public Component {
public:
    // Both hooks run after their step is noted, so whatever a hook causes stands behind that step
    // in the journal. An empty hook is skipped.
    std::function<void(Recorder*)> onAwake;
    std::function<void(Recorder*)> onUpdate;

protected:
    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake(this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* step) { journal.push_back(name() + ":" + step); }
};

// Empties the journal as it reads it, so a case can drop the steps of its own setup and keep only
// what follows.
std::vector<std::string> Take() {
    auto out = journal;
    journal.clear();
    return out;
}

using Steps = std::vector<std::string>;

struct LifecycleCase {
    const char* what;
    std::function<void(testing_support::TestEngine&)> act;
    // Must match the whole journal as act leaves it. It is read while the engine still lives, so
    // steps from the engine's shutdown do not count.
    Steps expected;
};

GameObject* MakeRecorded(const std::string& name, std::function<void(Recorder*)> onAwake = {}) {
    GameObject* go = GameObject::Create(name);
    // The batch ends when this function returns, so the caller gets an object whose Awake and
    // OnEnable have already run.
    BuildBatch batch;  // lets the test set hooks before Awake runs
    auto* r = go->AddComponent<Recorder>();
    r->onAwake = std::move(onAwake);
    return go;
}
}  // namespace

TEST(Lifecycle, StepsRunInEngineOrder) {
    const std::vector<LifecycleCase> cases = {
        {"created at run time, then two frames",
         [](auto& t) {
             MakeRecorded("A");
             t.Step();
             t.Step();
         },
         {"A:Awake", "A:OnEnable", "A:Start", "A:Update", "A:LateUpdate", "A:Update", "A:LateUpdate"}},
        {"deactivated and activated again: Start runs once",
         [](auto& t) {
             GameObject* go = MakeRecorded("A");
             t.Step();
             go->SetActive(false);
             // This frame adds nothing to the journal, as the object is inactive. Activating it
             // again brings OnEnable, but no second Awake or Start.
             t.Step();
             go->SetActive(true);
             t.Step();
         },
         {"A:Awake", "A:OnEnable", "A:Start", "A:Update", "A:LateUpdate", "A:OnDisable", "A:OnEnable",
          "A:Update", "A:LateUpdate"}},
        {"created inactive: Awake waits for activation",
         [](auto& t) {
             GameObject* go = GameObject::Create("A");
             go->SetActive(false);
             go->AddComponent<Recorder>();
             t.Step();
             // The marker splits the journal: nothing stands before it, so neither adding the
             // component nor a whole frame woke the inactive object.
             journal.push_back("--");
             go->SetActive(true);
             t.Step();
         },
         {"--", "A:Awake", "A:OnEnable", "A:Start", "A:Update", "A:LateUpdate"}},
        {"destroyed during its own creation step: no Start, no Update",
         [](auto& t) {
             // Destroy only marks the object here, so OnEnable still follows Awake. The removal
             // then adds OnDisable and OnDestroy, and the second frame adds nothing.
             MakeRecorded("A", [](Recorder* r) { Destroy(r->gameObject()); });
             t.Step();
             t.Step();
         },
         {"A:Awake", "A:OnEnable", "A:OnDisable", "A:OnDestroy"}},
        {"created during another object's Update: Start waits for the next frame",
         [](auto& t) {
             GameObject* host = GameObject::Create("H");
             auto* r = host->AddComponent<Recorder>();
             bool made = false;
             // The flag keeps the second frame from making another B. In the first frame B gets
             // Awake and OnEnable at once, between H's Update and LateUpdate, but no LateUpdate of
             // its own.
             r->onUpdate = [&made](Recorder*) {
                 if (!made) {
                     made = true;
                     MakeRecorded("B");
                 }
             };
             t.Step();
             t.Step();
         },
         {"H:Awake", "H:OnEnable", "H:Start", "H:Update", "B:Awake", "B:OnEnable", "H:LateUpdate", "B:Start",
          "H:Update", "B:Update", "H:LateUpdate", "B:LateUpdate"}},
        {"destroying a parent takes the children: disables first, then destroys",
         [](auto& t) {
             GameObject* p = MakeRecorded("P");
             GameObject* c = GameObject::Create("C", p->transform());
             c->AddComponent<Recorder>();
             // Drops the creation steps of P and C, so only the destruction is compared.
             // DestroyImmediate needs no frame, which is why the engine is not stepped.
             Take();
             DestroyImmediate(p);
             (void)t;
         },
         {"P:OnDisable", "C:OnDisable", "P:OnDestroy", "C:OnDestroy"}},
        {"a disabled component still wakes but gets no OnEnable or Update",
         [](auto& t) {
             GameObject* go = GameObject::Create("A");
             {
                 // The inner scope must close before the frame: Awake runs at its end, when the
                 // component is already disabled. Without the batch, OnEnable would run inside
                 // AddComponent, before SetEnabled(false) is reached.
                 BuildBatch batch;
                 go->AddComponent<Recorder>()->SetEnabled(false);
             }
             t.Step();
             // Start was held back along with OnEnable, so it comes in the frame after this call,
             // ahead of the first Update.
             go->GetComponent<Recorder>()->SetEnabled(true);
             t.Step();
         },
         {"A:Awake", "A:OnEnable", "A:Start", "A:Update", "A:LateUpdate"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestEngine t;
        // Comes after the engine is made, so that steps noted while the previous case's engine
        // shut down are gone too.
        journal.clear();
        c.act(t);
        EXPECT_EQ(Take(), c.expected);
    }
}

TEST(Lifecycle, SceneBuildsEveryObjectBeforeAnyAwake) {
    testing_support::TestEngine t;
    bool sawSecond = false;
    SceneManager::RegisterScene("LifecycleScene", [&] {
        GameObject* a = GameObject::Create("A");
        // The hook is set after AddComponent without a batch, which works because the scene holds
        // Awake back until the builder has returned. A wakes first, yet its search already finds
        // B.
        a->AddComponent<Recorder>()->onAwake = [&](Recorder*) { sawSecond = FindGameObject("B") != nullptr; };
        GameObject::Create("B")->AddComponent<Recorder>();
    });
    journal.clear();
    ASSERT_TRUE(SceneManager::LoadScene("LifecycleScene"));
    t.Step();
    EXPECT_TRUE(sawSecond);
    // One frame after the load there is no Start yet. Each object gets its Awake and OnEnable
    // together before the next one wakes.
    EXPECT_EQ(Take(), (Steps{"A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable"}));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "LifecycleScene");
}

TEST(Lifecycle, RefReadsEmptyOnceDestroyed) {
    testing_support::TestEngine t;
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    Ref<GameObject> objRef(go);
    Ref<Recorder> compRef(r);
    // A reference to the base class made from one to the derived class follows the same component,
    // so it reads empty at the same moment.
    Ref<Component> baseRef = compRef;
    Destroy(go);
    EXPECT_TRUE(objRef) << "Destroy waits for the end of the frame";
    EXPECT_TRUE(go->IsPendingDestroy());
    t.Step();
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(baseRef);
    EXPECT_TRUE(compRef.IsDestroyed());
    EXPECT_EQ(compRef.get(), nullptr);
    // A reference that was never set is empty but not destroyed; IsDestroyed tells the two kinds
    // of empty apart.
    EXPECT_FALSE(Ref<GameObject>().IsDestroyed());
}

TEST(Lifecycle, DestroyWithDelayAndComponentDestroy) {
    testing_support::TestEngine t;
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    Ref<GameObject> obj(go);
    // Destroys the component alone. At 0.4 s it is still there, at 0.6 s the delay of 0.5 s has
    // passed, and the object itself lives on.
    Destroy(r, 0.5f);
    t.Advance(0.4f);
    EXPECT_TRUE(ref);
    t.Advance(0.2f);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(obj);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
}

TEST(Lifecycle, HierarchyQueriesAndText) {
    testing_support::TestEngine t;
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid", root->transform());
    GameObject* leaf = GameObject::Create("Leaf", mid->transform());
    leaf->AddComponent<Recorder>();
    // Leaf keeps its own active flag but counts as inactive through its parent. Searches skip it
    // unless they are passed true, while Find by path still reaches it.
    mid->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_TRUE(leaf->activeSelf());
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    ASSERT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 1u);
    EXPECT_EQ(leaf->GetComponent<Recorder>()->ToString(), "Leaf (Recorder)");
    EXPECT_EQ(root->transform()->Find("Mid/Leaf"), leaf->transform());
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    mid->SetActive(true);
    EXPECT_NE(FindObjectOfType<Recorder>(), nullptr);
}

TEST(Lifecycle, ReparentKeepsOrDropsWorldPlacement) {
    testing_support::TestEngine t;
    GameObject* a = GameObject::Create("A");
    a->transform()->SetPosition({10, 0, 0});
    a->transform()->SetLocalScale({2, 2, 1});
    a->transform()->SetLocalEulerAngles({0, 0, 90});
    GameObject* b = GameObject::Create("B");
    b->transform()->SetPosition({11, 1, 0});
    // Passing true keeps the world position, so the local one is solved backwards: the offset from
    // A is (1, 1), turning it back by 90 degrees gives (1, -1), and dividing by the scale of 2
    // gives (0.5, -0.5).
    b->transform()->SetParent(a->transform(), true);
    Vector3 p = b->transform()->position();
    EXPECT_NEAR(p.x, 11, 1e-4);
    EXPECT_NEAR(p.y, 1, 1e-4);
    Vector3 lp = b->transform()->localPosition();
    EXPECT_NEAR(lp.x, 0.5f, 1e-4);  // (1,1) rotated by -90 and halved
    EXPECT_NEAR(lp.y, -0.5f, 1e-4);
    GameObject* c = GameObject::Create("C");
    c->transform()->SetLocalPosition({1, 0, 0});
    // Passing false keeps the local position, so the world one changes: (1, 0) doubles to (2, 0),
    // turns by 90 degrees to (0, 2), and A's position makes it (10, 2).
    c->transform()->SetParent(a->transform(), false);
    EXPECT_NEAR(c->transform()->position().x, 10, 1e-4);
    EXPECT_NEAR(c->transform()->position().y, 2, 1e-4);
    EXPECT_EQ(a->transform()->childCount(), 2);
    // A new child goes to the end of the list, so c stands after b until it is moved to the front.
    EXPECT_EQ(c->transform()->GetSiblingIndex(), 1);
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(a->transform()->GetChild(0), c->transform());
    // An index past the last child gives null.
    EXPECT_EQ(a->transform()->GetChild(5), nullptr);
}
