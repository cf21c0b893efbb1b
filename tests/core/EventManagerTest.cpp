// The event hub: every raiser reaches its own event and no other; list rules during a raise.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace {

// Raises events through the hub's Trigger methods and compares what listener components wrote down
// with the expected text. Each handler appends one string to this shared list, made of its tag,
// the event's name and, for some events, part of the payload, so a single comparison covers which
// handlers ran, how often and in what order. The list outlives the tests, so SetUp empties it, and
// the table test empties it again before each raise.
std::vector<std::string> heard;

// Has a handler for each event under test, with parameters that match what the event passes. The
// table test connects them all through SubscribeAll, while the other tests subscribe single
// handlers to control order and duplicates.
class Listener : public platform::Component {
public:
    std::string tag;
    void OnSceneReady() { heard.push_back(tag + "GameSceneReady"); }
    void OnInit() { heard.push_back(tag + "GameInit"); }
    void OnStart() { heard.push_back(tag + "GameStart"); }
    void OnBg(platform::GameObject*) { heard.push_back(tag + "GameBGLoaded"); }
    void OnEnd(platform::GameObject* g, bool c) {
        // A null game is written as "null" instead of being read. A game named Piece that ends
        // with false gives "GameEnd:Piece:false".
        heard.push_back(tag + "GameEnd:" + (g ? g->name : "null") + (c ? ":true" : ":false"));
    }
    // The pointer is never read here or in the other drag, touch and sticker handlers, which is
    // why the tests can raise those events with nullptr.
    void OnDragStart(Draggable*) { heard.push_back(tag + "DragStart"); }
    void OnDragMove(Draggable*) { heard.push_back(tag + "DragMove"); }
    void OnDragUpdate(platform::Vector3 p) {
        // Keeps x alone, cut to a whole number, so {7, 2, 1} is written as "DragUpdate:7".
        heard.push_back(tag + "DragUpdate:" + std::to_string(int(p.x)));
    }
    void OnDragCollision(Draggable*) { heard.push_back(tag + "DragCollision"); }
    void OnDragRelease(Draggable*) { heard.push_back(tag + "DragRelease"); }
    void OnTouched(Touchable*) { heard.push_back(tag + "ObjectTouched"); }
    void OnKnack(Constants::KNACK_CATEGORIES k, float v) {
        // std::to_string prints a float with six decimals, so 2.5f becomes "2.500000" and the
        // expected text must spell that out.
        heard.push_back(tag + "UpdateKnackValue:" + ::ToString(k) + ":" + std::to_string(v));
    }
    void OnSliced(const std::vector<platform::GameObject*>& pieces) {
        // Records the length of the list, not its contents, so the same piece given twice counts
        // as 2.
        heard.push_back(tag + "ShapeSliced:" + std::to_string(pieces.size()));
    }
    void OnMonkeyButton(Constants::GAME_CATEGORIES c, MonkeyButton*) {
        heard.push_back(tag + "MonkeyButtonClicked:" + ::ToString(c));
    }
    void OnTopicDone() { heard.push_back(tag + "TopicTransitionComplete"); }
    void OnPrep() { heard.push_back(tag + "PrepNextTopic"); }
    void OnNextTopic(platform::GameObject*) { heard.push_back(tag + "HandleNextTopic"); }
    void OnPopIn() { heard.push_back(tag + "HandleGamePopIn"); }
    void OnChosen(StickerOption*) { heard.push_back(tag + "HandleStickerChosen"); }
    void OnStickerDrag(StickerOption*) { heard.push_back(tag + "HandleStickerDragStarted"); }
    void OnQuit() { heard.push_back(tag + "HandleGameQuit"); }

    // Pairs each event with the handler that writes that event's name, so a raiser wired to the
    // wrong event shows up as the wrong text. Call it once per listener: a repeated subscription
    // is kept as a second entry and would double the lines.
    void SubscribeAll(EventManager& e) {
        e.GameSceneReady.Subscribe(this, &Listener::OnSceneReady);
        e.GameInit.Subscribe(this, &Listener::OnInit);
        e.GameStart.Subscribe(this, &Listener::OnStart);
        e.GameBGLoaded.Subscribe(this, &Listener::OnBg);
        e.GameEnd.Subscribe(this, &Listener::OnEnd);
        e.DragStart.Subscribe(this, &Listener::OnDragStart);
        e.DragMove.Subscribe(this, &Listener::OnDragMove);
        e.DragUpdate.Subscribe(this, &Listener::OnDragUpdate);
        e.DragCollision.Subscribe(this, &Listener::OnDragCollision);
        e.DragRelease.Subscribe(this, &Listener::OnDragRelease);
        e.ObjectTouched.Subscribe(this, &Listener::OnTouched);
        e.UpdateKnackValue.Subscribe(this, &Listener::OnKnack);
        e.ShapeSliced.Subscribe(this, &Listener::OnSliced);
        e.MonkeyButtonClicked.Subscribe(this, &Listener::OnMonkeyButton);
        e.TopicTransitionComplete.Subscribe(this, &Listener::OnTopicDone);
        e.PrepNextTopic.Subscribe(this, &Listener::OnPrep);
        e.HandleNextTopic.Subscribe(this, &Listener::OnNextTopic);
        e.HandleGamePopIn.Subscribe(this, &Listener::OnPopIn);
        e.HandleStickerChosen.Subscribe(this, &Listener::OnChosen);
        e.HandleStickerDragStarted.Subscribe(this, &Listener::OnStickerDrag);
        e.HandleGameQuit.Subscribe(this, &Listener::OnQuit);
    }

    // Leaves the topic event inside its own handler, as the topic screen does.
    void OnTopicDoneOnce() {
        heard.push_back(tag + "once");
        // Uses the global instance, not a hub handed in, so it works only while the hub under test
        // is that instance. The object and method must be the same pair that was subscribed, or
        // nothing is removed.
        EventManager::instance()->TopicTransitionComplete.Unsubscribe(this, &Listener::OnTopicDoneOnce);
    }
};

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        heard.clear();
        // A new hub for each test, so no subscription carries over from the one before.
        hub = platform::GameObject::Create("Hub")->AddComponent<EventManager>();
    }
    // The tag serves as the object's name and as the prefix of each line it writes, which tells
    // two listeners of the same event apart.
    Listener* MakeListener(const std::string& tag) {
        auto* l = platform::GameObject::Create(tag)->AddComponent<Listener>();
        l->tag = tag;
        return l;
    }
    testing_support::TestEngine engine;
    EventManager* hub = nullptr;
};

TEST_F(EventManagerTest, EachRaiserReachesItsOwnEventOnly) {
    // The empty tag leaves the bare event text, so the table below needs no prefix.
    MakeListener("")->SubscribeAll(*hub);
    auto* piece = platform::GameObject::Create("Piece");
    std::vector<platform::GameObject*> pieces{piece, piece};
    // Pairs a call with the one line it must produce. The lambdas capture by reference, so piece
    // and pieces have to outlive the loop that runs them.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { hub->TriggerGameSceneReady(); }, "GameSceneReady"},
        {[&] { hub->TriggerGameInit(); }, "GameInit"},
        {[&] { hub->TriggerGameStart(); }, "GameStart"},
        {[&] { hub->TriggerBGLoaded(piece); }, "GameBGLoaded"},
        {[&] { hub->TriggerGameEnd(piece, false); }, "GameEnd:Piece:false"},
        {[&] { hub->TriggerDragStart(nullptr); }, "DragStart"},
        {[&] { hub->TriggerDragMove(nullptr); }, "DragMove"},
        {[&] {
             hub->TriggerDragUpdate({7, 2, 1});
         },
         "DragUpdate:7"},
        {[&] { hub->TriggerDragCollision(nullptr); }, "DragCollision"},
        {[&] { hub->TriggerDragRelease(nullptr); }, "DragRelease"},
        {[&] { hub->TriggerTouch(nullptr); }, "ObjectTouched"},
        {[&] { hub->TriggerUpdateKnackValue(Constants::KNACK_CATEGORIES::COUNTING, 2.5f); },
         "UpdateKnackValue:COUNTING:2.500000"},
        {[&] { hub->TriggerShapeSliced(pieces); }, "ShapeSliced:2"},
        {[&] { hub->TriggerMonkeyButtonClick(Constants::GAME_CATEGORIES::MISC, nullptr); },
         "MonkeyButtonClicked:MISC"},
        {[&] { hub->TriggerTopicTransitionComplete(); }, "TopicTransitionComplete"},
        {[&] { hub->TriggerPrepNextTopic(); }, "PrepNextTopic"},
        {[&] { hub->TriggerHandleNextTopic(piece); }, "HandleNextTopic"},
        {[&] { hub->TriggerHandleGamePopin(); }, "HandleGamePopIn"},
        {[&] { hub->TriggerHandleStickerChosen(nullptr); }, "HandleStickerChosen"},
        {[&] { hub->TriggerHandleStickerDragStarted(nullptr); }, "HandleStickerDragStarted"},
        {[&] { hub->TriggerHandleGameQuit(); }, "HandleGameQuit"},
    };
    for (const auto& [raise, expected] : cases) {
        heard.clear();
        raise();
        // Compares the whole list with a single entry, so a missing call, a repeated call and an
        // extra event all fail, not just a wrong name.
        EXPECT_EQ(heard, std::vector<std::string>{expected}) << expected;
    }
}

TEST_F(EventManagerTest, GameEndReachesListenersInSubscriptionOrder) {
    Listener* controller = MakeListener("controller:");
    Listener* background = MakeListener("background:");
    hub->GameEnd.Subscribe(controller, &Listener::OnEnd);
    hub->GameEnd.Subscribe(background, &Listener::OnEnd);
    hub->TriggerGameEnd(platform::GameObject::Create("Balloons"), false);
    EXPECT_EQ(heard, (std::vector<std::string>{"controller:GameEnd:Balloons:false",
                                               "background:GameEnd:Balloons:false"}));
}

TEST_F(EventManagerTest, HandlerThatLeavesDuringARaiseIsNotCalledAgain) {
    Listener* screen = MakeListener("screen:");
    // The handler that leaves is subscribed first on purpose. Its removal shortens the list while
    // the raise is still walking it, and the handler behind it must not be skipped. The first
    // raise gives two lines and the second gives one, three in all.
    hub->TopicTransitionComplete.Subscribe(screen, &Listener::OnTopicDoneOnce);
    hub->TopicTransitionComplete.Subscribe(screen, &Listener::OnTopicDone);
    hub->TriggerTopicTransitionComplete();
    hub->TriggerTopicTransitionComplete();
    EXPECT_EQ(heard, (std::vector<std::string>{"screen:once", "screen:TopicTransitionComplete",
                                               "screen:TopicTransitionComplete"}));
}

TEST_F(EventManagerTest, UnsubscribeRemovesOneEntryAndIgnoresStrangers) {
    Listener* a = MakeListener("a:");
    Listener* stranger = MakeListener("s:");
    hub->HandleGameQuit.Subscribe(a, &Listener::OnQuit);
    // The same pair is subscribed twice and both entries are kept. One Unsubscribe takes away one
    // of them, so the raise below still reaches the listener exactly once.
    hub->HandleGameQuit.Subscribe(a, &Listener::OnQuit);
    // The method matches but the object does not, so nothing is removed and the result is false.
    EXPECT_FALSE(hub->HandleGameQuit.Unsubscribe(stranger, &Listener::OnQuit));
    EXPECT_TRUE(hub->HandleGameQuit.Unsubscribe(a, &Listener::OnQuit));
    hub->TriggerHandleGameQuit();
    EXPECT_EQ(heard, std::vector<std::string>{"a:HandleGameQuit"});
}

TEST_F(EventManagerTest, RaisesWithNobodyListeningDoNothing) {
    hub->TriggerDragMove(nullptr);
    hub->TriggerGameInit();
    hub->TriggerShapeSliced({});
    hub->TriggerHandleStickerDragStarted(nullptr);
    EXPECT_TRUE(heard.empty());
    // Having no listeners is a normal state for the hub, so it must not log a warning either.
    EXPECT_EQ(engine.log().CountAtLeast(platform::LogLevel::Warning), 0);
}

}  // namespace
