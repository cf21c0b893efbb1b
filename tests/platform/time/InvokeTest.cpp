/*
 * Registers functions under names on a component, queues calls by name and moves a stepped clock
 * to see when they arrive. Counters on the component show how often each function ran, and the
 * engine's log shows what was reported. Names must be registered before their call falls due.
 */
#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

using namespace platform;

namespace {
class Invoker : public Component {
public:
    int stops = 0;
    int ticks = 0;
    Invoker() {
        RegisterInvokable("StopAll", [this] { StopAll(); });
        RegisterInvokable("Tick", [this] { ++ticks; });
    }
    // The default adds 1 and an explicit false adds 100, so a count of exactly 1 proves one call
    // made with the default argument.
    void StopAll(bool fromTimer = true) { stops += fromTimer ? 1 : 100; }
};
}  // namespace

TEST(Invoke, CallsByNameAfterTheDelayWithDefaults) {
    testing_support::TestEngine t;
    auto* inv = GameObject::Create("I")->AddComponent<Invoker>();
    inv->Invoke("StopAll", 1.5f);
    EXPECT_TRUE(inv->IsInvoking("StopAll"));
    t.Advance(1.4f);
    EXPECT_EQ(inv->stops, 0);
    t.Advance(0.1f);
    EXPECT_EQ(inv->stops, 1);
    EXPECT_FALSE(inv->IsInvoking("StopAll"));
}

TEST(Invoke, CancelRepeatAndUnknownNames) {
    testing_support::TestEngine t;
    auto* inv = GameObject::Create("I")->AddComponent<Invoker>();
    inv->Invoke("StopAll", 0.5f);
    inv->CancelInvoke("StopAll");
    inv->InvokeRepeating("Tick", 0.0f, 0.25f);
    // A name nobody registered costs a warning and nothing else; the repeating call goes on.
    inv->Invoke("NotRegistered", 0.1f);
    t.Advance(1.0f);
    EXPECT_EQ(inv->stops, 0);
    EXPECT_EQ(inv->ticks, 5);  // at 0, 0.25, 0.5, 0.75, 1.0
    EXPECT_TRUE(t.log().Contains(LogLevel::Warning, "NotRegistered"));
    inv->CancelInvoke();
    EXPECT_FALSE(inv->IsInvoking());
}

TEST(Invoke, DestroyedHostIsNeverCalled) {
    testing_support::TestEngine t;
    auto* inv = GameObject::Create("I")->AddComponent<Invoker>();
    inv->Invoke("StopAll", 0.2f);
    Destroy(inv->gameObject());
    t.Advance(0.5f);
    // A call whose host is gone is dropped silently, without even a warning.
    EXPECT_EQ(t.log().CountAtLeast(LogLevel::Warning), 0);
}
