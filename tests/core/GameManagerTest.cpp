// The game hub: screen-shape offsets, knack queries, and every scene change against the real wipe:
// the steps before it, cover, load, uncover and the scene-ready event, in order; navigation while a
// wipe runs; a scene that cannot be loaded.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "shell/AgeChecker.h"
#include "shell/GameController.h"
#include "shell/StickerBook.h"
#include "support/ManagerRig.h"
#include "support/StandInScenes.h"
#include "support/TestEngine.h"

namespace {

using Cat = Constants::GAME_CATEGORIES;

// Kept beside the managers; notes what the game flow's events carry and what stood at that moment.
class FlowObserver : public platform::Component {
public:
    // One timeline with two writers: the event handlers here and PlayWipe in the fixture. Sharing
    // the list is what lets a test compare the order of events with the stages of the wipe.
    std::vector<std::string> steps;
    std::function<void()> onQuit;
    std::function<void()> beforeReady;  // notes what the frame did before the event
    void OnQuit() {
        steps.push_back("quit");
        // Runs while HandleGameQuit is still being raised, so a test can look at the state in the
        // middle of a navigation step, which is gone once the call returns.
        if (onQuit) onQuit();
    }
    void OnSceneReady() {
        // Must come before the push: if the uncover happens in the same frame as the event, it is
        // then written ahead of "ready".
        if (beforeReady) beforeReady();
        steps.push_back("ready");
    }

    // Counts scene loads, whatever builds the scenes: each load takes the scene's sentinel with it.
    int sceneLoads = 0;

protected:
    // The sentinel has no parent, so it goes away with its scene and the reference then reads as
    // empty. The first Update places it without counting. After that, each Update that finds it
    // gone adds one load and places a new one. Two loads between two Updates would count as one.
    void Update() override {
        if (sentinel) return;
        if (sentinelPlaced) ++sceneLoads;
        sentinel = platform::GameObject::Create("Sentinel");
        sentinelPlaced = true;
    }

private:
    platform::Ref<platform::GameObject> sentinel;
    // Tells "not placed yet" from "placed and lost", since the reference is empty in both cases.
    bool sentinelPlaced = false;
};

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        observer =
            platform::GameObject::Create("Observer", rig.managers->transform())->AddComponent<FlowObserver>();
        rig.events->HandleGameQuit.Subscribe(observer, &FlowObserver::OnQuit);
        rig.events->GameSceneReady.Subscribe(observer, &FlowObserver::OnSceneReady);
        auto* gateObject = platform::GameObject::Create("AgeGate", rig.managers->transform());
        gate = gateObject->AddComponent<AgeChecker>();
        // Starts closed, so a gate found open later was opened by the hub.
        gateObject->SetActive(false);
        rig.hub->ageChecker = gate;
    }

    // Steps until the wipe is over, noting cover, load and uncover as they happen.
    void PlayWipe(float maxSeconds = 3.0f) {
        // A load is noticed by the active scene's name changing from this one. A wipe that ends in
        // the scene it began in therefore adds no "loaded" line.
        const std::string startScene = platform::SceneManager::ActiveSceneName();
        const float start = platform::Time::time();
        bool covered = false, loaded = false, uncovered = false;
        // Called from two places, once per frame check and once just before the ready event. The
        // three flags make sure that each stage is still written only once.
        auto note = [&] {
            const float t = platform::Time::time() - start;
            if (!covered && rig.wipe->GroupAlpha() >= 1.0f) {
                covered = true;
                observer->steps.push_back("covered");
                coverTime = t;
            }
            // Does not wait for the cover, so a load that came too early would appear ahead of
            // "covered" and fail the order check.
            if (!loaded && platform::SceneManager::ActiveSceneName() != startScene) {
                loaded = true;
                observer->steps.push_back("loaded " + platform::SceneManager::ActiveSceneName());
                loadTime = t;
            }
            // The alpha is also 0 before the fade begins, so this counts only after a cover has
            // been seen. The wiper object must be switched off as well.
            if (covered && !uncovered && rig.wipe->GroupAlpha() <= 0.0f && !rig.wiper->activeSelf()) {
                uncovered = true;
                observer->steps.push_back("uncovered");
                uncoverTime = t;
            }
        };
        observer->beforeReady = note;
        // The result of RunUntil is not checked here. If time runs out, the test sees it as
        // missing steps or as times left at -1.
        engine.RunUntil(
            [&] {
                note();
                // Waits for the hub as well as the picture, so the caller can start the next
                // navigation straight away.
                return uncovered && !rig.hub->IsWiping();
            },
            maxSeconds);
        // The stored function refers to local variables of this method, so it has to be dropped
        // before they go out of scope.
        observer->beforeReady = nullptr;
    }

    testing_support::StandInScenes scenes{{"SceneGame", "SceneSplash", "SceneSettings", "SceneStickerBook"}};
    testing_support::TestEngine engine;
    testing_support::ManagerRig rig;
    FlowObserver* observer = nullptr;
    AgeChecker* gate = nullptr;
    // A value of -1 means the stage was not seen, which fails the time checks in the navigation
    // test.
    float coverTime = -1, loadTime = -1, uncoverTime = -1;
};

TEST(GameManagerAspect, ContentOffsetFollowsTheScreenShape) {
    struct Case {
        float aspect;
        float offset;
        bool narrow;
    };
    // The rows walk down across the limits: 2.2 gives 1.75, 2.06 gives 1.6, 1.81 gives 1.0, and
    // 1.8f and below give 0. Of the rows without an offset, just 4:3 counts as narrow, and it
    // changes the camera size and content scale instead.
    const Case cases[] = {
        {2.2f, 1.75f, false},        {2.1f, 1.6f, false},   // 2.1f lies just below the double 2.1
        {2.06f, 1.6f, false},        {2.05f, 1.0f, false},  // likewise 2.05f
        {1.9f, 1.0f, false},         {1.81f, 1.0f, false}, {1.8f, 0.0f, false},  // and 1.8f
        {16.0f / 9.0f, 0.0f, false}, {1.7f, 0.0f, false},  {4.0f / 3.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        // Built anew for each row, because the narrow row changes the camera and the hub and would
        // spoil a row that came after it.
        testing_support::TestEngine engine;
        testing_support::ManagerRig rig({.cameraAspect = c.aspect});
        // Known starting values, so the checks can tell "left alone" (5 and 1) from "set for a
        // narrow screen" (11 and 0.65).
        rig.camera->orthographicSize = 5.0f;
        rig.hub->gameContentScale = 1.0f;
        EXPECT_FLOAT_EQ(rig.hub->RefreshContentScale(), c.offset) << c.aspect;
        EXPECT_FLOAT_EQ(rig.camera->orthographicSize, c.narrow ? 11.0f : 5.0f) << c.aspect;
        EXPECT_FLOAT_EQ(rig.hub->gameContentScale, c.narrow ? 0.65f : 1.0f) << c.aspect;
    }
}

TEST(GameManagerAspect, CreationMovesTheCharacterLeftOnWideScreens) {
    testing_support::TestEngine engine;
    auto* cameraObject = platform::GameObject::Create("Main Camera");
    cameraObject->AddComponent<platform::Camera>()->SetAspect(2.2f);
    auto* hubObject = platform::GameObject::Create("Managers");
    // Kept inactive while the parts and the start position are put in place. Switching it on then
    // wakes the hub with the camera, the knack manager and the position already there.
    hubObject->SetActive(false);
    auto* hub = hubObject->AddComponent<GameManager>();
    auto* knack = hubObject->AddComponent<KnackManager>();
    hub->monkeyStartPos = platform::Vector3(-6.0f, -2.0f, 0.0f);
    hubObject->SetActive(true);
    // An aspect of 2.2 gives an offset of 1.75, and -6.0 - 1.75 = -7.75.
    EXPECT_FLOAT_EQ(hub->monkeyStartPos.x, -7.75f);
    EXPECT_EQ(hub->knackManager.get(), knack);
}

TEST_F(GameManagerTest, KnackQueriesGoThroughTheHubsKnackManager) {
    rig.users->activeUser = std::make_shared<UserData>("Ada", "icon_lemon");
    // The value goes in through the event and comes out through the hub, so both ends of the path
    // are covered.
    rig.events->TriggerUpdateKnackValue(Constants::KNACK_CATEGORIES::COUNTING, 12.0f);
    EXPECT_FLOAT_EQ(rig.hub->GetSingleKnackScore(Constants::KNACK_CATEGORIES::COUNTING), 12.0f);
    EXPECT_FLOAT_EQ(rig.hub->GetAggregateKnackScore({Constants::KNACK_CATEGORIES::COUNTING}), 12.0f);
    // With the reference emptied, the query must answer 0 instead of failing, even though 12 was
    // reported before.
    rig.hub->knackManager.Reset();
    EXPECT_FLOAT_EQ(rig.hub->GetSingleKnackScore(Constants::KNACK_CATEGORIES::COUNTING), 0.0f);
}

struct NavigationCase {
    const char* name;
    // Null in the grown-ups row, where the gate's callback starts the navigation instead.
    std::function<void(GameManager&)> run;
    std::string backTarget;  // for the back-button press
    std::string scene;
    bool quits;           // clears the game flow, raises HandleGameQuit, kills the tweens
    bool clearsCategory;  // the topics: the active topic goes back to none
    bool closesGate;      // the grown-ups menu: the gate closes once the screen is covered
    bool showsBackButton;
};

// GoogleTest finds this by its name and argument types and uses it in messages; without it, a
// failing case would be printed as raw bytes.
void PrintTo(const NavigationCase& c, std::ostream* os) { *os << c.name; }

class GameManagerNavigation : public GameManagerTest, public ::testing::WithParamInterface<NavigationCase> {};

// Sets up something to lose, starts one navigation, and checks three moments: the quit event, the
// return of the call, and the end of the wipe. The flags in the row say which effects must appear,
// and the same checks make sure that they stay away in the other rows.
TEST_P(GameManagerNavigation, StepsRunInOrderAroundTheWipe) {
    const NavigationCase& c = GetParam();
    // Something of the game flow to clear: a controller (registered and listening from its creation;
    // kept from its first frame, which would start a topic screen) and a sticker book.
    auto* controller = platform::GameObject::Create("Controller")->AddComponent<GameController>();
    controller->gameObject()->SetActive(false);
    auto* bookObject = platform::GameObject::Create("Book");
    bookObject->SetActive(false);
    rig.hub->activeBook = bookObject->AddComponent<StickerBook>();
    rig.queue->currentGameCategory = Cat::MATH;
    rig.hub->backTarget = c.backTarget;
    if (c.closesGate) rig.hub->ShowParentMenu();
    engine.Step();
    ASSERT_EQ(rig.hub->activeController.get(), controller);
    // Without this, "controller cleared" at the quit event could pass simply because nothing had
    // ever been subscribed.
    ASSERT_GT(rig.events->PrepNextTopic.Count(), 0);

    // Lasts 10 s, far beyond the 3 s limit of PlayWipe, so finding it inactive means it was killed
    // and had not just finished.
    auto probe = platform::Tween::Value(0.0f, 1.0f, 10.0f, [](float) {});
    std::map<std::string, bool> atQuit;
    observer->onQuit = [&] {
        atQuit["controllerCleared"] = rig.events->PrepNextTopic.Count() == 0;
        atQuit["categoryCleared"] = rig.hub->GetActiveCategory() == Cat::NONE;
        atQuit["tweensAlive"] = probe.IsActive();
        atQuit["loggedTopics"] = engine.log().Contains("GO TO TOPICS");
    };

    if (c.closesGate) {
        ASSERT_TRUE(gate->gameObject()->activeSelf());
        ASSERT_EQ(gate->instructLabel, "You must be 18+ to access accounts.");
        // Stands in for the answer at the gate, so the wipe starts from the callback and not from
        // ShowParentMenu.
        gate->currentCallback();  // the grown-up passes the gate
    } else {
        c.run(*rig.hub);
    }
    ASSERT_TRUE(rig.hub->IsWiping());
    // Together with "tweensAlive" noted at the quit event, this places the kill after the event
    // and before the call returns.
    EXPECT_EQ(probe.IsActive(), !c.quits);  // every tween is killed before the wipe starts
    PlayWipe();

    std::vector<std::string> expected;
    if (c.quits) expected.push_back("quit");
    expected.insert(expected.end(), {"covered", "loaded " + c.scene, "uncovered"});
    if (c.scene == "SceneGame") expected.push_back("ready");
    EXPECT_EQ(observer->steps, expected);

    // The map is filled only if the quit event was raised. Reading a missing key gives false, so
    // the first two checks also fail if the event never came.
    if (c.quits) {
        EXPECT_TRUE(atQuit["controllerCleared"]);
        EXPECT_TRUE(atQuit["tweensAlive"]);
        // For the topics the category is reset and the line is logged before the event goes out.
        // For the splash neither happens, and the category stays at MATH.
        EXPECT_EQ(atQuit["categoryCleared"], c.clearsCategory);
        EXPECT_EQ(atQuit["loggedTopics"], c.clearsCategory);
    }
    EXPECT_EQ(rig.hub->GetActiveCategory(), c.clearsCategory ? Cat::NONE : Cat::MATH);
    // Covered after the 0.5 s fade, loaded on the frames after the 0.5 s wait, uncovered 0.5 s later.
    EXPECT_NEAR(coverTime, 0.5f, 0.05f);
    EXPECT_GE(loadTime, 0.5f);
    EXPECT_LT(loadTime, 0.6f);
    EXPECT_NEAR(uncoverTime - loadTime, 0.5f, 0.05f);
    EXPECT_EQ(observer->sceneLoads, 1);
    if (c.closesGate) {
        EXPECT_TRUE(engine.log().Contains("CLOSING"));
        EXPECT_FALSE(gate->gameObject()->activeSelf());
    }
    EXPECT_EQ(rig.backButton->gameObject()->activeSelf(), c.showsBackButton);
    EXPECT_FLOAT_EQ(rig.backButton->PictureAlpha(), c.showsBackButton ? 1.0f : 0.0f);
    EXPECT_EQ(engine.log().CountAtLeast(platform::LogLevel::Error), 0);
}

// The two back-button rows make the same call and differ in backTarget alone: "SceneSplash" leads
// home and keeps the category, while "SceneGame" gives the same result as the Topics row. The row
// names become test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    AllOperations, GameManagerNavigation,
    ::testing::Values(NavigationCase{"Games", [](GameManager& h) { h.StartGoToGames(); }, "SceneSplash",
                                     "SceneGame", false, false, false, true},
                      NavigationCase{"Stickers", [](GameManager& h) { h.StartGoToStickers(); }, "SceneSplash",
                                     "SceneStickerBook", false, false, false, true},
                      NavigationCase{"Splash", [](GameManager& h) { h.StartReturnToSplash(); }, "SceneSplash",
                                     "SceneSplash", true, false, false, false},
                      NavigationCase{"Topics", [](GameManager& h) { h.StartGoToTopics(); }, "SceneSplash",
                                     "SceneGame", true, true, false, true},
                      NavigationCase{"ParentMenu", nullptr, "SceneSplash", "SceneSettings", false, false,
                                     true, false},
                      NavigationCase{"BackOnTopicScreen", [](GameManager& h) { h.StartHomeButtonClicked(); },
                                     "SceneSplash", "SceneSplash", true, false, false, false},
                      NavigationCase{"BackInGame", [](GameManager& h) { h.StartHomeButtonClicked(); },
                                     "SceneGame", "SceneGame", true, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, BackButtonOnTheTopicScreenHidesBothLooks) {
    rig.hub->backTarget = "SceneSplash";
    rig.hub->ShowBackButton();
    // Switched on first, so the check at the end shows that the press ends the hint mode too.
    rig.hub->inTutorialMode = true;
    rig.hub->StartHomeButtonClicked();
    EXPECT_FALSE(rig.backButton->simpleButton->activeSelf());
    EXPECT_FALSE(rig.backButton->bookButton->activeSelf());
    EXPECT_FALSE(rig.hub->inTutorialMode);
}

// The first wipe fades for 0.5 s. The calls at 0.3 s fall inside the fade and the one at 0.7 s
// after it, and each must be refused with one log line. PlayWipe joins late here, so the test
// relies on the scene name and the load count, not on its cover and load times.
TEST_F(GameManagerTest, NavigationDuringAWipeIsIgnored) {
    rig.hub->StartGoToTopics();
    engine.Advance(0.3f);
    rig.hub->StartReturnToSplash();  // mid-cover
    rig.hub->StartGoToGames();
    engine.Advance(0.4f);
    rig.hub->StartGoToStickers();  // while the load runs
    PlayWipe();
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "SceneGame");
    EXPECT_EQ(observer->sceneLoads, 1);
    // A refused return to the splash must stop before its own steps. If it raised the quit event
    // first, the count would be 2.
    EXPECT_EQ(std::count(observer->steps.begin(), observer->steps.end(), "quit"), 1);
    EXPECT_EQ(engine.log().Count("ignored: a scene change is already running"), 3);

    // Once uncovered, the next navigation runs.
    rig.hub->StartGoToStickers();
    PlayWipe();
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "SceneStickerBook");
}

TEST_F(GameManagerTest, SceneThatCannotBeLoadedUncoversTheCurrentOne) {
    rig.hub->StartGoToGames();
    PlayWipe();
    ASSERT_EQ(platform::SceneManager::ActiveSceneName(), "SceneGame");
    // Leaves only the steps of the failing wipe to compare below.
    observer->steps.clear();

    rig.hub->StartBasicWipe("SceneNobodyBuilt", nullptr, "#77ff77");
    PlayWipe();
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "SceneGame");
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Error, "Scene change to SceneNobodyBuilt failed"));
    // Uncovered without announcing the scene again, back button as the game scene has it.
    EXPECT_EQ(observer->steps, (std::vector<std::string>{"covered", "uncovered"}));
    EXPECT_FALSE(rig.wiper->activeSelf());
    EXPECT_TRUE(rig.backButton->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(rig.backButton->PictureAlpha(), 1.0f);
    EXPECT_FALSE(rig.hub->IsWiping());

    // A failed load must not leave the hub locked, so an ordinary navigation has to work right
    // after it.
    rig.hub->StartGoToStickers();
    PlayWipe();
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "SceneStickerBook");
}

TEST_F(GameManagerTest, SetActiveCategoryDuringADemoStartsTheDemoRun) {
    rig.queue->currentGameCategory = Cat::DEMO;
    rig.hub->SetActiveCategory(Cat::MISC);
    const Cat chosen = rig.hub->GetActiveCategory();
    // The category passed in is not necessarily the one used during a demo, so each of the three
    // playable ones is accepted.
    EXPECT_TRUE(chosen == Cat::READING || chosen == Cat::MATH || chosen == Cat::MISC);
    ASSERT_TRUE(rig.hub->IsWiping());
    PlayWipe();
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "SceneGame");

    // The category is no longer DEMO, so the same call now just stores its argument and starts no
    // wipe.
    rig.hub->SetActiveCategory(Cat::MISC);
    EXPECT_EQ(rig.hub->GetActiveCategory(), Cat::MISC);
    EXPECT_FALSE(rig.hub->IsWiping());
}

TEST_F(GameManagerTest, ControllerCleanupWithoutAGameStillDropsItsHandlers) {
    auto* controller = platform::GameObject::Create("Controller")->AddComponent<GameController>();
    controller->gameObject()->SetActive(false);  // no first frame: nothing of the scene starts
    // The case under test: cleanup has to reach the event handlers even with no game to clean up.
    ASSERT_FALSE(controller->currentGame);
    controller->CleanupEventListeners();
    EXPECT_EQ(rig.events->PrepNextTopic.Count(), 0);
    EXPECT_EQ(rig.events->HandleNextTopic.Count(), 0);
    EXPECT_EQ(rig.events->GameEnd.Count(), 0);
    // The first cleanup finds every handler still in place, so it stays quiet; the warnings belong
    // to the repeated call below.
    EXPECT_EQ(engine.log().CountAtLeast(platform::LogLevel::Warning), 0);

    controller->CleanupEventListeners();  // a second time: each removal warns and the next is still tried
    for (const char* line :
         {"GameSceneReady event listener already removed", "HandleGameEnd event listener already removed",
          "HandleNextTopic event listener already removed",
          "HandlePrepNextTopic event listener already removed"}) {
        EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Warning, line)) << line;
    }
}

}  // namespace
