/*
 * Subscribes component methods to one shared event and compares the strings they append with the
 * exact calls expected. The event and the call log are file-wide and outlive each test's engine,
 * so every test clears both before it subscribes and clears the event again at its end. Flags on a
 * listener let a callback change the subscription list while a raise is still walking it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Event.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

using namespace platform;

namespace {
std::vector<std::string> calls;
Event<int> hub;

class Listener : public Component {
public:
    std::string tag;
    bool unsubscribeSelf = false;
    Listener* removeOther = nullptr;
    // Logs first and unsubscribes afterwards, so the call that removes the listener is itself on
    // record.
    void OnValue(int v) {
        calls.push_back(tag + std::to_string(v));
        if (unsubscribeSelf) hub.Unsubscribe(this, &Listener::OnValue);
        if (removeOther) hub.Unsubscribe(removeOther, &Listener::OnValue);
    }
    void OnOther(int v) { calls.push_back(tag + "other" + std::to_string(v)); }
    void Throw(int) { throw std::runtime_error("listener failed"); }
};

Listener* Make(const std::string& tag) {
    auto* l = GameObject::Create(tag)->AddComponent<Listener>();
    l->tag = tag;
    return l;
}
}  // namespace

TEST(Event, SubscriptionOrderAndMostRecentRemoval) {
    testing_support::TestEngine t;
    hub.Clear();
    calls.clear();
    Listener* a = Make("a");
    Listener* b = Make("b");
    hub.Subscribe(a, &Listener::OnValue);
    hub.Subscribe(b, &Listener::OnValue);
    hub.Subscribe(a, &Listener::OnOther);
    hub.Subscribe(a, &Listener::OnValue);  // twice: called twice
    hub.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "aother1", "a1"}));
    calls.clear();
    // The list is a, b, a's OnOther, a again. Taking the fourth entry leaves a2, b2, aother2;
    // taking the first would have given b2, aother2, a2.
    EXPECT_TRUE(hub.Unsubscribe(a, &Listener::OnValue));  // the last one goes
    hub.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b2", "aother2"}));
    EXPECT_TRUE(hub.Unsubscribe(a, &Listener::OnValue));
    // The call before took the entry at the front, so there is no match left and the result is
    // false.
    EXPECT_FALSE(hub.Unsubscribe(a, &Listener::OnValue));
    hub.Clear();
}

TEST(Event, RaiseWalksTheListAsItStoodAtTheStart) {
    testing_support::TestEngine t;
    hub.Clear();
    calls.clear();
    Listener* a = Make("a");
    Listener* b = Make("b");
    Listener* c = Make("c");
    a->unsubscribeSelf = true;
    a->removeOther = b;
    hub.Subscribe(a, &Listener::OnValue);
    hub.Subscribe(b, &Listener::OnValue);
    hub.Subscribe(c, &Listener::OnValue);
    hub.Raise(1);
    // The first callback removes both a and b, yet b1 still arrives. The removals show only in the
    // next raise, where c stands alone.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1"}));
    calls.clear();
    hub.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"c2"}));
    hub.Clear();
}

TEST(Event, DestroyedOwnersAreSkippedAndThrowsAreLogged) {
    testing_support::TestEngine t;
    hub.Clear();
    calls.clear();
    Listener* a = Make("a");
    Listener* b = Make("b");
    Listener* c = Make("c");
    hub.Subscribe(a, &Listener::Throw);
    hub.Subscribe(b, &Listener::OnValue);
    hub.Subscribe(c, &Listener::OnValue);
    DestroyImmediate(b->gameObject());
    hub.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"c3"}));
    EXPECT_TRUE(t.log().Contains(LogLevel::Exception, "listener failed"));
    // Throwing does not cost a its subscription, so a and c are counted; the destroyed b is not,
    // though nobody unsubscribed it.
    EXPECT_EQ(hub.Count(), 2);
    Event<> empty;
    empty.Raise();  // no listener: nothing happens
    hub.Clear();
}
