// The waits a routine awaits besides time: each one ends when its thing happens, after its time limit,
// never when the routine's owner is destroyed or the routine stopped meanwhile (and then lets go).

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetTypes.h"
#include "platform/scene/Event.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/time/Await.h"
#include "platform/time/Routine.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "support/TestEngine.h"

using namespace platform;

namespace {

// Records how a member routine's wait ended.
class Waiter : public Component {
public:
    // Holds "waiting" once the routine has begun and a second entry once the wait has ended, so a
    // trace left at one entry means the wait is still open or was dropped.
    std::vector<std::string> trace;

    Routine AwaitCo(Until wait) {
        trace.push_back("waiting");
        // The result is true when the thing happened and false when the time limit came first. A
        // dropped wait never gets past this line, so it adds neither entry.
        const bool happened = co_await std::move(wait);
        trace.push_back(happened ? "happened" : "timed out");
    }
    // `key` is taken by value because a coroutine keeps its parameters in its own frame; a
    // reference to the caller's string could dangle once the routine is suspended.
    Routine AwaitBuildCo(std::string key, float limit) {
        GameObject* built = co_await Templates::InstantiateAsync(key).Within(limit);
        trace.push_back(built ? built->name : "nothing");
    }
    // The event is held by pointer across the wait, so it has to outlive the routine. The result
    // tests false when no raise came within 5 seconds, which is why it is checked before its tuple
    // is read; a raise of 2 and "first" is traced as "2 first".
    Routine AwaitRaiseCo(Event<int, std::string>* event) {
        auto args = co_await event->NextRaise().Within(5.0f);
        trace.push_back(args ? std::to_string(std::get<0>(*args)) + " " + std::get<1>(*args) : "none");
    }
    // The result is the position in `waits` of the wait that happened, counted from 0, or -1 when
    // `limit` passes first.
    Routine AwaitAnyCo(std::vector<Until> waits, float limit) {
        const int first = co_await WhenAny(std::move(waits)).Within(limit);
        trace.push_back("first " + std::to_string(first));
    }
};

// Puts each waiter on a GameObject of its own, so destroying one leaves the others' routines
// alone.
Waiter* MakeWaiter() { return GameObject::Create("Waiter")->AddComponent<Waiter>(); }

// Notes its first Start.
class StartNote : public Component {
public:
    // Still false while the object has been built but its first Start has not run, which is the
    // moment BuildCo looks for.
    bool started = false;

protected:
    void Start() override { started = true; }
};

// Routines that note where they went on after a build or a callback.
class WhereWaiter : public Component {
public:
    std::vector<std::string> trace;

    // Awaits the build itself, without a limit. A failed build would be traced as "after its
    // start" too, so the entry "before its start" proves both that an object arrived and that its
    // Start was still to come.
    Routine BuildCo(std::string key) {
        auto build = Templates::InstantiateAsync(key);
        GameObject* built = co_await build;
        auto* note = built ? built->GetComponent<StartNote>() : nullptr;
        trace.push_back(note && !note->started ? "before its start" : "after its start");
    }
    // `start` receives the function that ends the first wait and may call it at once, later or too
    // late. The frame number in each entry shows on which frame the routine went on.
    Routine CalledBackCo(std::function<void(std::function<void()>)> start, float limit) {
        auto called = WhenCalledBack(start).Within(limit);
        const bool happened = co_await called;
        trace.push_back((happened ? "called on frame " : "timed out on frame ") +
                        std::to_string(Time::frameCount()));
        // A second, unrelated wait, there to be disturbed: if a late callback resumed the routine
        // while it stands here, the trace would get its second entry too early.
        co_await Until([this] { return next; });
        trace.push_back("next on frame " + std::to_string(Time::frameCount()));
    }
    // Opens the second wait of CalledBackCo. While it is false, the routine stays suspended there
    // until it is stopped.
    bool next = false;
};

// Besides a pending wait, this is also the expected trace of a wait that was dropped with its
// owner or by a stop.
const std::vector<std::string> kWaiting{"waiting"};
const std::vector<std::string> kHappened{"waiting", "happened"};
const std::vector<std::string> kTimedOut{"waiting", "timed out"};

// One kind of wait: `make` starts it (the thing has not happened yet), `happen` makes it happen,
// `held` tells whether the thing still holds an interest of the wait (only for kinds that hold one).
struct WaitKindCase {
    std::string name;
    // A function rather than a ready wait, so nothing starts before the test's engine and waiter
    // exist. It must run before `happen`: the tween, load and callback kinds fill in here what
    // `happen` then uses.
    std::function<Until()> make;
    std::function<void()> happen;
    // Empty for kinds that hold nothing, and calling an empty std::function throws, so the tests
    // check it first.
    std::function<bool()> held;
};

// The returned functions refer to the arguments instead of copying them, so the arguments must
// outlive the cases.
std::vector<WaitKindCase> Cases(bool& flag, Tween& tween, Event<>& event,
                                std::shared_ptr<AssetHandle<int>::State>& load,
                                std::function<void()>& callback) {
    // The tests below index this list with a fixed bound of 7; a kind added here is not tested
    // until those loops are widened.
    return {
        {"until", [&] { return Until([&flag] { return flag; }); }, [&] { flag = true; }, nullptr},
        {"tween",
         [&] {
             // Ten seconds is far longer than the half second these tests let pass before
             // `happen`, so the tween cannot finish by itself and pass for a wait that ended
             // correctly.
             tween = Tween::Value(0.0f, 1.0f, 10.0f, [](float) {});
             return tween.WaitForCompletion();
         },
         [&] { tween.Complete(); }, nullptr},
        {"event", [&] { return Until(event.NextRaise()); }, [&] { event.Raise(); },
         [&] { return event.WaiterCount() > 0; }},
        {"asset load",
         [&] {
             // The handle and the fixture share this state, so writing its fields from outside
             // completes the load without a real loader.
             load = std::make_shared<AssetHandle<int>::State>();
             return Until(AssetHandle<int>(load).WaitForLoad());
         },
         [&] {
             load->status = AssetStatus::Succeeded;
             load->result = 7;
         },
         nullptr},
        {"callback",
         [&] {
             return Until(WhenCalledBack([&](std::function<void()> done) { callback = std::move(done); }));
         },
         [&] { callback(); }, nullptr},
        {"all of several", [&] { return WhenAll(Until([&flag] { return flag; }), event.NextRaise()); },
         [&] {
             // Both parts happen between two frames, and the wait must end on the very next one.
             // Until then neither has happened, so an end after one part alone would show as an
             // early trace entry.
             event.Raise();
             flag = true;
         },
         [&] { return event.WaiterCount() > 0; }},
        {"any of several", [&] { return Until(WhenAny(Until([] { return false; }), event.NextRaise())); },
         [&] { event.Raise(); }, [&] { return event.WaiterCount() > 0; }},
    };
}

// Owns what the cases refer to. Make() hands out functions bound to this very object, so it must
// stay in place, and alive, for as long as a case is used.
struct WaitFixture {
    bool flag = false;
    Tween tween;
    Event<> event;
    std::shared_ptr<AssetHandle<int>::State> load;
    std::function<void()> callback;
    std::vector<WaitKindCase> Make() { return Cases(flag, tween, event, load, callback); }
};

}  // namespace

TEST(Await, EachWaitResumesOnTheFrameAfterItHappened) {
    for (int i = 0; i < 7; ++i) {
        testing_support::TestEngine t;
        WaitFixture f;
        WaitKindCase c = f.Make()[static_cast<size_t>(i)];
        SCOPED_TRACE(c.name);
        Waiter* w = MakeWaiter();
        w->StartRoutine(w->AwaitCo(c.make()));
        // Thirty frames are half a second at 60 frames per second: long enough to show that the
        // wait does not end by itself.
        for (int n = 0; n < 30; ++n) t.Step();
        EXPECT_EQ(w->trace, kWaiting);
        c.happen();
        t.Step();
        EXPECT_EQ(w->trace, kHappened);
        EXPECT_EQ(RunningRoutineCount(), 0);
    }
}

TEST(Await, EachWaitEndsAfterItsTimeLimitInGameTime) {
    for (int i = 0; i < 7; ++i) {
        testing_support::TestEngine t;
        WaitFixture f;
        WaitKindCase c = f.Make()[static_cast<size_t>(i)];
        SCOPED_TRACE(c.name);
        // At half speed, the limit of 0.5 s in game time takes one real second, or 60 frames. The
        // wait is therefore still open after 59 steps and ends on the 60th; a limit in real time
        // would have ended it after 30.
        Time::SetTimeScale(0.5f);
        Waiter* w = MakeWaiter();
        w->StartRoutine(w->AwaitCo(c.make().Within(0.5f)));
        for (int n = 0; n < 59; ++n) t.Step();
        EXPECT_EQ(w->trace, kWaiting);
        t.Step();
        EXPECT_EQ(w->trace, kTimedOut);
        // An event must not keep a waiter whose routine has already gone on, or the next raise
        // would reach a wait that is over.
        if (c.held) {
            EXPECT_FALSE(c.held()) << "the ended wait still holds on";
        }
        c.happen();  // too late: nothing more happens
        t.Step();
        EXPECT_EQ(w->trace, kTimedOut);
        Time::SetTimeScale(1.0f);
    }
}

TEST(Await, AWaitEndsWithoutResumingWhenItsOwnerDiesOrItIsStopped) {
    for (bool stop : {false, true}) {
        for (int i = 0; i < 7; ++i) {
            testing_support::TestEngine t;
            WaitFixture f;
            WaitKindCase c = f.Make()[static_cast<size_t>(i)];
            SCOPED_TRACE(c.name + (stop ? ", stopped" : ", owner destroyed"));
            Waiter* w = MakeWaiter();
            // In the destroy case `w` dangles after the next frame, so the trace is read through
            // this reference, which then tests false.
            Ref<Waiter> alive(w);
            // Hosted by the engine, so only the routine's binding to its object ends it.
            RoutineHandle h = StartRoutine(nullptr, w->AwaitCo(c.make()));
            t.Step();
            if (stop) {
                StopRoutine(h);
            } else {
                Destroy(w->gameObject());  // at the end of the next frame
            }
            t.Step();
            // Destruction waits for the end of a frame, so this second step gives the engine one
            // whole frame in which the owner is already gone.
            t.Step();
            EXPECT_FALSE(IsRoutineRunning(h));
            EXPECT_EQ(RunningRoutineCount(), 0);
            if (c.held) {
                EXPECT_FALSE(c.held()) << "the dropped wait still holds on";
            }
            // The thing happens after its wait was dropped. For the callback kind this calls a
            // function whose routine no longer exists, which must do nothing.
            c.happen();
            t.Step();
            if (alive) {
                EXPECT_EQ(alive->trace, kWaiting);
            }
        }
    }
}

TEST(Await, TemplateBuildArrivesOrIsDroppedWithItsWait) {
    int builds = 0;
    // Counts the builds, so a build that was dropped can be told from one whose result merely
    // never arrived. The registration comes before the first engine below and is still in force
    // inside it.
    Templates::Register("AWAIT_TEST_BUILD", [&builds](Transform* parent) {
        ++builds;
        return GameObject::Create("built", parent);
    });
    {
        testing_support::TestEngine t;
        Waiter* w = MakeWaiter();
        w->StartRoutine(w->AwaitBuildCo("AWAIT_TEST_BUILD", 1.0f));
        EXPECT_EQ(builds, 0);  // on a later frame, never inside the call
        t.Step();
        EXPECT_EQ(w->trace, std::vector<std::string>{"built"});
        EXPECT_EQ(builds, 1);
    }
    {
        testing_support::TestEngine t;
        t.log().Clear();
        Waiter* w = MakeWaiter();
        // An unknown template ends the wait with null on the next frame instead of leaving the
        // routine to sit out its one-second limit.
        w->StartRoutine(w->AwaitBuildCo("AWAIT_TEST_NO_SUCH_TEMPLATE", 1.0f));
        t.Step();
        EXPECT_EQ(w->trace, std::vector<std::string>{"nothing"});
        EXPECT_TRUE(t.log().Contains("Template 'AWAIT_TEST_NO_SUCH_TEMPLATE' does not exist"));
    }
    for (bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stopped" : "owner destroyed");
        testing_support::TestEngine t;
        // The first block left the count at 1.
        builds = 0;
        Waiter* w = MakeWaiter();
        RoutineHandle h = StartRoutine(nullptr, w->AwaitBuildCo("AWAIT_TEST_BUILD", 1.0f));
        if (stop) {
            StopRoutine(h);
        } else {
            DestroyImmediate(w->gameObject());
        }
        // The first block had its build after a single frame, so two frames would have shown one
        // here.
        t.Step();
        t.Step();
        EXPECT_EQ(builds, 0) << "a build nobody waits for is not made";
        EXPECT_EQ(RunningRoutineCount(), 0);
    }
}

TEST(Await, NextRaiseHandsBackTheArgumentsOfTheRaiseAfterTheWaitBegan) {
    testing_support::TestEngine t;
    Event<int, std::string> event;
    // Raised before anyone waits, and not remembered: were it kept, the trace would read "1
    // before".
    event.Raise(1, "before");
    Waiter* w = MakeWaiter();
    w->StartRoutine(w->AwaitRaiseCo(&event));
    t.Step();
    event.Raise(2, "first");
    // Comes before the routine has resumed. The wait is already settled by the raise before it, so
    // these arguments must not replace the first ones.
    event.Raise(3, "second");
    t.Step();
    EXPECT_EQ(w->trace, std::vector<std::string>{"2 first"});
    EXPECT_EQ(event.WaiterCount(), 0);
}

TEST(Await, WhenAnyNamesTheFirstToHappenAndDropsTheOthers) {
    testing_support::TestEngine t;
    Event<> never;
    bool flag = false;
    Waiter* w = MakeWaiter();
    w->StartRoutine(
        w->AwaitAnyCo({never.NextRaise(), Until([&flag] { return flag; }), never.NextRaise()}, 5.0f));
    t.Step();
    // The two NextRaise parts each hold an interest in the event. Both have to be gone once the
    // flag has won, though the event was never raised.
    EXPECT_EQ(never.WaiterCount(), 2);
    flag = true;
    t.Step();
    // The flag's wait is the second of three, so its index is 1.
    EXPECT_EQ(w->trace, std::vector<std::string>{"first 1"});
    EXPECT_EQ(never.WaiterCount(), 0);

    Waiter* late = MakeWaiter();
    late->StartRoutine(late->AwaitAnyCo({never.NextRaise()}, 0.25f));
    // No part happens, so the limit of 0.25 s ends the wait, and the index is -1 rather than a
    // valid position.
    t.Advance(0.25f);
    EXPECT_EQ(late->trace, std::vector<std::string>{"first -1"});
}

TEST(Await, WhenAllKeepsAPartThatHappenedEvenIfItsConditionLaterReadsFalse) {
    testing_support::TestEngine t;
    bool first = false;
    bool second = false;
    Waiter* w = MakeWaiter();
    w->StartRoutine(w->AwaitCo(WhenAll(Until([&] { return first; }), Until([&] { return second; }))));
    first = true;
    t.Step();
    // The two conditions are never true on the same frame: the frames see true and false, then
    // false and true. A wait that tested both afresh each time would never end.
    first = false;
    second = true;
    t.Step();
    EXPECT_EQ(w->trace, kHappened);
}

// A build and a callback, awaited directly, resume their routine where a callback would run: the built
// object is handed over before its first Start, the step after a tween's end callback runs on that frame
// (tweens move after the routines' tick), a call made before the wait does not wait at all, and a call
// after the time limit does not resume whatever the routine waits for next.
TEST(Await, ABuildOrACallbackResumesItsRoutineWhereItHappens) {
    Templates::Register("AWAIT_TEST_NOTED", [](Transform* parent) {
        GameObject* go = GameObject::Create("noted", parent);
        go->AddComponent<StartNote>();
        return go;
    });
    testing_support::TestEngine t;
    auto* w = GameObject::Create("WhereWaiter")->AddComponent<WhereWaiter>();
    w->StartRoutine(w->BuildCo("AWAIT_TEST_NOTED"));
    t.Step();
    EXPECT_EQ(w->trace, std::vector<std::string>{"before its start"});

    w->trace.clear();
    // Stays -1 unless the tween completes, so the assertion below catches a callback that never
    // ran before its frame is compared.
    int64_t endedOn = -1;
    w->StartRoutine(w->CalledBackCo(
        [&](std::function<void()> done) {
            // `done` is copied into the callback because the parameter is gone by the time the
            // tween ends.
            Tween::Value(0.0f, 1.0f, 0.25f, [](float) {}).OnComplete([&endedOn, done] {
                endedOn = Time::frameCount();
                done();
            });
        },
        5.0f));
    t.Advance(0.5f);
    ASSERT_GE(endedOn, 0);
    EXPECT_EQ(w->trace.front(), "called on frame " + std::to_string(endedOn));

    w->trace.clear();
    // The previous routine still stands in its second wait. Without this stop, setting `next`
    // would let it write into the trace that was just cleared.
    w->StopAllRoutines();
    w->next = true;
    // `done` is called straight away, so the first entry is there when StartRoutine returns, with
    // no step in between. The second wait is not passed yet although `next` is true, since an
    // Until is first tested on the next frame.
    w->StartRoutine(w->CalledBackCo([](std::function<void()> done) { done(); }, 5.0f));
    EXPECT_EQ(w->trace, std::vector<std::string>{"called on frame " + std::to_string(Time::frameCount())});

    w->trace.clear();
    w->StopAllRoutines();
    w->next = false;
    std::function<void()> late;
    w->StartRoutine(w->CalledBackCo([&](std::function<void()> done) { late = std::move(done); }, 0.1f));
    t.Advance(0.2f);
    ASSERT_EQ(w->trace.size(), 1u);
    // True when the entry begins with "timed out"; the frame number after it is left open.
    EXPECT_EQ(w->trace[0].rfind("timed out", 0), 0u);
    // Set before the late call, so the second wait is ready to end and nothing but the missing
    // frame holds it back. The step after the call then ends it in the regular way.
    w->next = true;
    late();
    EXPECT_EQ(w->trace.size(), 1u) << "the late call resumed the next wait";
    t.Step();
    EXPECT_EQ(w->trace.size(), 2u);
}
