/*
 * Drives coroutine routines frame by frame on a stepped engine and checks when they start, wait,
 * end and are dropped. A routine runs inside the start call up to its first wait; after that each
 * step of the engine resumes those whose wait is over. The routines write to a trace on their
 * component, and the tests compare that trace and the count of running routines. A member routine
 * depends on both the component that hosts it and the object it belongs to, and losing either one
 * ends it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Routine.h"
#include "platform/time/Time.h"
#include "support/TestEngine.h"

using namespace platform;

namespace {
class Host : public Component {
public:
    std::vector<std::string> trace;
    // Filled from the result of StartRoutine, so it is still empty while the first step runs.
    // StopSelfCo therefore waits a frame before using it.
    RoutineHandle self;

    Routine WaitCo(float seconds) {
        trace.push_back("begin");
        co_await Wait(seconds);
        trace.push_back("after wait");
    }
    Routine RealtimeCo(float seconds) {
        co_await WaitRealtime(seconds);
        trace.push_back("after realtime");
    }
    Routine ChildCo() {
        trace.push_back("child begin");
        co_await NextFrame();
        trace.push_back("child end");
    }
    Routine ParentCo() {
        trace.push_back("parent begin");
        // The child starts inside this expression, without waiting for a frame, and the parent
        // stays suspended until the child has ended.
        co_await ChildCo();
        trace.push_back("parent end");
    }
    Routine StopSelfCo() {
        trace.push_back("one");
        co_await NextFrame();
        // Stopping the running routine does not cut it off here: the code goes on to the next
        // co_await and is not resumed after it.
        StopRoutine(self);
        trace.push_back("runs to the next suspension");
        co_await NextFrame();
        trace.push_back("never");
    }
    Routine ThrowCo() {
        // Moves the throw out of the start call and into the engine's frame, where it could
        // disturb other routines.
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    // The flag is read through the pointer at each test, so it must outlive the routine.
    Routine UntilCo(const bool* flag) {
        co_await Until([flag] { return *flag; });
        trace.push_back("until");
    }
};

// Gives back both the object, for tests that destroy or deactivate it, and the component whose
// routines they start.
GameObject* MakeHost(Host** host) {
    GameObject* go = GameObject::Create("Host");
    *host = go->AddComponent<Host>();
    return go;
}
}  // namespace

TEST(Routine, FirstStepRunsInsideTheStartCall) {
    testing_support::TestEngine t;
    Host* h;
    MakeHost(&h);
    h->StartRoutine(h->WaitCo(1.0f));
    EXPECT_EQ(h->trace, std::vector<std::string>{"begin"});
}

TEST(Routine, WaitsInGameTimeFollowTheTimeScale) {
    struct Case {
        float scale;
        float seconds;
        int framesBefore;  // frames after which the wait is still pending
        int framesDone;    // frames after which it has ended
    };
    // Steps are 1/60 s. At scale 0.5, one second of game time takes two real seconds, so 120
    // frames; at scale 2 it takes 30. A wait of 0 seconds still costs one frame rather than ending
    // inside the start call.
    const Case cases[] = {
        {1.0f, 1.0f, 59, 60}, {0.5f, 1.0f, 119, 120}, {2.0f, 1.0f, 29, 30}, {1.0f, 0.0f, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " seconds " << c.seconds);
        testing_support::TestEngine t;
        Time::SetTimeScale(c.scale);
        Host* h;
        MakeHost(&h);
        h->StartRoutine(h->WaitCo(c.seconds));
        for (int i = 0; i < c.framesBefore; ++i) t.Step();
        EXPECT_EQ(h->trace.size(), 1u);
        for (int i = c.framesBefore; i < c.framesDone; ++i) t.Step();
        EXPECT_EQ(h->trace.size(), 2u);
        Time::SetTimeScale(1.0f);
    }
}

TEST(Routine, RealtimeWaitIgnoresTheTimeScale) {
    testing_support::TestEngine t;
    // Game time stands still, so a wait that followed it would never end.
    Time::SetTimeScale(0.0f);
    Host* h;
    MakeHost(&h);
    h->StartRoutine(h->RealtimeCo(0.5f));
    t.Advance(0.0f);
    // Half a real second is 30 frames: still waiting after 29, over on the next.
    for (int i = 0; i < 29; ++i) t.Step();
    EXPECT_TRUE(h->trace.empty());
    t.Step();
    EXPECT_EQ(h->trace, std::vector<std::string>{"after realtime"});
    Time::SetTimeScale(1.0f);
}

TEST(Routine, NestedRoutineRunsInlineThenResumesTheParent) {
    testing_support::TestEngine t;
    Host* h;
    MakeHost(&h);
    h->StartRoutine(h->ParentCo());
    EXPECT_EQ(h->trace, (std::vector<std::string>{"parent begin", "child begin"}));
    // One step finishes both routines: the parent resumes on the frame its child ends, not one
    // frame later.
    t.Step();
    EXPECT_EQ(h->trace, (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end"}));
    EXPECT_EQ(RunningRoutineCount(), 0);
}

TEST(Routine, StopFromInsideEndsAtTheNextSuspension) {
    testing_support::TestEngine t;
    Host* h;
    MakeHost(&h);
    h->self = h->StartRoutine(h->StopSelfCo());
    t.Step();
    // By this second step the last wait would be over, so a routine that was still alive would now
    // write "never".
    t.Step();
    EXPECT_EQ(h->trace, (std::vector<std::string>{"one", "runs to the next suspension"}));
    EXPECT_FALSE(IsRoutineRunning(h->self));
}

TEST(Routine, HostDestroyedOrDeactivatedMidWaitEndsIt) {
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        testing_support::TestEngine t;
        Host* h;
        GameObject* go = MakeHost(&h);
        RoutineHandle r = h->StartRoutine(h->ParentCo());
        if (destroy)
            DestroyImmediate(go);
        else
            go->SetActive(false);
        // Checked before any step: both ways end the routine at once, even though it is the nested
        // child that is waiting.
        EXPECT_FALSE(IsRoutineRunning(r));
        t.Step();
        EXPECT_EQ(RunningRoutineCount(), 0);
        // After the destruction `h` dangles, so the trace is read in the other case alone. It
        // holds the two "begin" entries of parent and child.
        if (!destroy) {
            EXPECT_EQ(h->trace.size(), 2u);
        }
    }
}

// A member routine hosted by another component (or by nobody) still ends with its own object: the
// steps after the wait would touch freed memory, which the sanitizer run would catch.
TEST(Routine, MemberRoutineWhoseObjectIsDestroyedMidWaitNeverRunsAgain) {
    enum class Kill { Destroy, DestroyImmediate, DestroyComponent };
    for (Kill kill : {Kill::Destroy, Kill::DestroyImmediate, Kill::DestroyComponent}) {
        for (bool hostedElsewhere : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "kill " << static_cast<int>(kill) << " elsewhere " << hostedElsewhere);
            testing_support::TestEngine t;
            Host* owner;
            MakeHost(&owner);
            Host* other;
            MakeHost(&other);
            Ref<Host> ownerRef(owner);
            // In both cases the host survives, so nothing but the routine's tie to `owner` can end
            // it.
            RoutineHandle h = hostedElsewhere ? other->StartRoutine(owner->WaitCo(0.5f))
                                              : StartRoutine(nullptr, owner->WaitCo(0.5f));
            t.Step();
            if (kill == Kill::Destroy) Destroy(owner->gameObject());
            if (kill == Kill::DestroyImmediate) DestroyImmediate(owner->gameObject());
            // Removes the component and leaves its GameObject in place, so it is not enough for a
            // routine to watch the GameObject.
            if (kill == Kill::DestroyComponent) DestroyImmediate(owner);
            // Destroy takes effect at the end of a frame, so this step is needed before the owner
            // can be expected gone.
            t.Step();
            EXPECT_FALSE(ownerRef);
            EXPECT_FALSE(IsRoutineRunning(h));
            // Runs well past the 0.5 s wait, when a surviving routine would have resumed.
            t.Advance(1.0f);
            EXPECT_EQ(RunningRoutineCount(), 0);
            EXPECT_TRUE(other->trace.empty());
        }
    }
}

namespace {
// A routine of one object that awaits a routine of another.
class Awaiter : public Component {
public:
    std::vector<std::string> trace;
    Routine AwaitOtherCo(Host* other) {
        trace.push_back("begin");
        // The awaited routine writes to the other component's trace, so this one shows the
        // awaiter's own steps and nothing else.
        co_await other->WaitCo(1.0f);
        trace.push_back("went on");
    }
};
}  // namespace

TEST(Routine, AwaitedRoutineOfADestroyedObjectIsDroppedAndTheAwaiterGoesOn) {
    testing_support::TestEngine t;
    Host* other;
    MakeHost(&other);
    auto* awaiter = GameObject::Create("Awaiter")->AddComponent<Awaiter>();
    awaiter->StartRoutine(awaiter->AwaitOtherCo(other));
    t.Step();
    DestroyImmediate(other->gameObject());
    // Two frames have passed out of the 60 the wait asked for, so the awaiter goes on because the
    // awaited routine was dropped, not because its time was up.
    t.Step();
    EXPECT_EQ(awaiter->trace, (std::vector<std::string>{"begin", "went on"}));
    EXPECT_EQ(RunningRoutineCount(), 0);
}

TEST(Routine, MemberRoutineOfAnAlreadyDestroyedObjectDoesNotStart) {
    testing_support::TestEngine t;
    Host* owner;
    MakeHost(&owner);
    // Calling the member creates the coroutine and already ties it to `owner`, though its body has
    // not begun. The start then finds the owner gone and returns an empty handle.
    Routine made = owner->WaitCo(1.0f);  // nothing of it has run yet
    DestroyImmediate(owner->gameObject());
    EXPECT_FALSE(StartRoutine(nullptr, std::move(made)));
    EXPECT_EQ(RunningRoutineCount(), 0);
}

TEST(Routine, ExceptionIsLoggedAndTheFrameGoesOn) {
    testing_support::TestEngine t;
    Host* h;
    MakeHost(&h);
    h->StartRoutine(h->ThrowCo());
    // Started after the throwing routine and due on the same frame, so its "after wait" entry
    // shows that the exception did not stop the rest of the tick.
    h->StartRoutine(h->WaitCo(0.0f));
    t.Step();
    EXPECT_TRUE(t.log().Contains(LogLevel::Exception, "std::exception: boom"));
    EXPECT_EQ(h->trace.back(), "after wait");
    EXPECT_EQ(RunningRoutineCount(), 0);
}

TEST(Routine, UntilIsTestedOncePerFrame) {
    testing_support::TestEngine t;
    Host* h;
    MakeHost(&h);
    bool flag = true;
    h->StartRoutine(h->UntilCo(&flag));
    EXPECT_TRUE(h->trace.empty()) << "an already-true predicate still waits for the next frame";
    // The predicate was true at the start but is false when first tested. Had the earlier value
    // been remembered, the routine would end on this step.
    flag = false;
    t.Step();
    EXPECT_TRUE(h->trace.empty());
    flag = true;
    t.Step();
    EXPECT_EQ(h->trace, std::vector<std::string>{"until"});
}

TEST(Routine, KeptHostCarriesItsRoutineAcrossASceneChange) {
    testing_support::TestEngine t;
    SceneManager::RegisterScene("RoutineSceneA", [] { GameObject::Create("InA"); });
    SceneManager::RegisterScene("RoutineSceneB", [] { GameObject::Create("InB"); });
    SceneManager::LoadScene("RoutineSceneA");
    // The scene asked for above becomes active during this step, so the hosts made afterwards
    // belong to it.
    t.Step();
    Host* kept;
    GameObject* keptGo = MakeHost(&kept);
    DontDestroyOnLoad(keptGo);
    Host* local;
    MakeHost(&local);
    kept->StartRoutine(kept->WaitCo(1.0f));
    local->StartRoutine(local->WaitCo(1.0f));
    // The local host goes down with its scene, so it is watched through a reference that tests
    // false once it is gone.
    Ref<Host> localRef(local);
    auto op = SceneManager::LoadSceneAsync("RoutineSceneB");
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(t.RunUntil([&] { return op->isDone(); }, 1.0f));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "RoutineSceneB");
    EXPECT_FALSE(localRef);
    EXPECT_EQ(FindGameObject("InA"), nullptr);
    EXPECT_NE(FindGameObject("InB"), nullptr);
    // Together with the frames spent on loading this is more than the one-second wait, so the kept
    // routine must have finished in the new scene.
    t.Advance(1.0f);
    EXPECT_EQ(kept->trace, (std::vector<std::string>{"begin", "after wait"}));
}

TEST(Routine, UnknownSceneLogsAndKeepsTheCurrentOne) {
    testing_support::TestEngine t;
    SceneManager::RegisterScene("RoutineSceneA", [] { GameObject::Create("InA"); });
    SceneManager::LoadScene("RoutineSceneA");
    t.Step();
    EXPECT_FALSE(SceneManager::LoadScene("NoSuchScene"));
    EXPECT_EQ(SceneManager::LoadSceneAsync("NoSuchScene"), nullptr);
    t.Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "RoutineSceneA");
    EXPECT_NE(FindGameObject("InA"), nullptr);
    // One message from each of the two refused loads.
    EXPECT_EQ(t.log().Count("NoSuchScene"), 2);
}

TEST(Routine, APausedRoutineWaitsOnByTheTimeItStood) {
    testing_support::TestEngine t;
    Host* h;
    MakeHost(&h);
    RoutineHandle r = h->StartRoutine(h->WaitCo(1.0f));
    // Half of the one-second wait has run when the routine is paused. The two seconds that follow
    // must not count, which leaves 0.5 s after the resume: 0.45 s is too short, and another 0.1 s
    // is enough.
    t.Advance(0.5f);
    EXPECT_TRUE(PauseRoutine(r));
    EXPECT_FALSE(PauseRoutine(r)) << "already paused";
    EXPECT_TRUE(IsRoutinePaused(r));
    t.Advance(2.0f);
    EXPECT_EQ(h->trace.size(), 1u);
    EXPECT_TRUE(ResumeRoutine(r));
    EXPECT_FALSE(ResumeRoutine(r)) << "not paused any more";
    t.Advance(0.45f);
    EXPECT_EQ(h->trace.size(), 1u);
    t.Advance(0.1f);
    EXPECT_EQ(h->trace, (std::vector<std::string>{"begin", "after wait"}));
    EXPECT_FALSE(PauseRoutine(r)) << "ended";
}

TEST(Routine, APausedRoutineStillEndsWithItsHostOrAStop) {
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "host destroyed" : "stopped");
        testing_support::TestEngine t;
        Host* h;
        GameObject* go = MakeHost(&h);
        RoutineHandle r = h->StartRoutine(h->WaitCo(0.1f));
        ASSERT_EQ(RoutinesOf(h), std::vector<RoutineHandle>{r});
        PauseRoutine(r);
        if (destroy)
            DestroyImmediate(go);
        else
            StopRoutine(r);
        // A routine that has ended while paused is neither running nor paused, so its handle can
        // no longer be resumed.
        t.Step();
        EXPECT_FALSE(IsRoutineRunning(r));
        EXPECT_FALSE(IsRoutinePaused(r));
        EXPECT_FALSE(ResumeRoutine(r));
        EXPECT_EQ(RunningRoutineCount(), 0);
    }
}
