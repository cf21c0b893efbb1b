// A callback bound to its owner runs while the owner lives and does nothing once it is destroyed.

#include <gtest/gtest.h>

#include <functional>

#include "platform/scene/Bound.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

using namespace platform;

namespace {
class Counter : public Component {
public:
    int calls = 0;
    int sum = 0;
    void Bump() { ++calls; }
    void Add(int n) { sum += n; }
};
}  // namespace

TEST(BoundTo, CallsOnlyWhileTheOwnerLives) {
    testing_support::TestEngine t;
    auto* counter = GameObject::Create("Counter")->AddComponent<Counter>();
    std::function<void()> bump = BoundTo(counter, &Counter::Bump);
    std::function<void(int)> add = BoundTo(counter, &Counter::Add);
    std::function<void()> lambda = BoundTo(counter, [counter] { counter->calls += 10; });
    bump();
    add(3);
    lambda();
    EXPECT_EQ(counter->calls, 11);
    EXPECT_EQ(counter->sum, 3);
    DestroyImmediate(counter->gameObject());
    t.Step();  // the memory goes now: a call reaching it would be a use after free
    bump();
    add(4);
    lambda();
}
