// Headless runs from the first scene: the home screen, the topic screen, a tap on the letters notebook,
// four stand-in games with their transitions, and the end of the run. Pictures of the topic screen and
// of a transition are written to the build folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "shell/GameController.h"
#include "shell/GameQueue.h"
#include "shell/GameSelectView.h"
#include "shell/MonkeyButton.h"
#include "support/GameSolver.h"
#include "support/PlayHarness.h"
#include "support/StubGameView.h"

namespace {

using Cat = Constants::GAME_CATEGORIES;
using G = Constants::GAMES;
using testing_support::PlayHarness;
using testing_support::StubGameView;

// Notes the game flow's events with the frame they came on; kept across scene changes.
class FlowRecorder : public platform::Component {
public:
    struct Entry {
        std::string name;
        int64_t frame;
    };
    std::vector<Entry> entries;

    void Listen(EventManager* events) {
        events->MonkeyButtonClicked.Subscribe(this, &FlowRecorder::OnClicked);
        events->PrepNextTopic.Subscribe(this, &FlowRecorder::OnPrep);
        events->TopicTransitionComplete.Subscribe(this, &FlowRecorder::OnOpened);
        events->HandleNextTopic.Subscribe(this, &FlowRecorder::OnNextTopic);
        events->GameStart.Subscribe(this, &FlowRecorder::OnGameStart);
        events->GameEnd.Subscribe(this, &FlowRecorder::OnGameEnd);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Entry& e : entries) names.push_back(e.name);
        return names;
    }
    int64_t FrameOf(const std::string& name) const {
        for (const Entry& e : entries)
            if (e.name == name) return e.frame;
        return -1;
    }

private:
    void Note(std::string name) { entries.push_back({std::move(name), platform::Time::frameCount()}); }
    void OnClicked(Cat category, MonkeyButton*) { Note("MonkeyButtonClicked " + ::ToString(category)); }
    void OnPrep() { Note("PrepNextTopic"); }
    void OnOpened() { Note("TopicTransitionComplete"); }
    void OnNextTopic(platform::GameObject*) { Note("HandleNextTopic"); }
    void OnGameStart() { Note("GameStart"); }
    void OnGameEnd(platform::GameObject* game, bool) {
        Note("GameEnd " + (game ? game->name : std::string("?")));
    }
};

class TopicRunPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
        StubGameView::Starts().clear();
        for (const char* key : {"StubGame1", "StubGame2", "StubGame3", "StubGame4"}) {
            testing_support::RegisterStubGame(key, 1.0f);
        }
        ASSERT_TRUE(play.Boot());
        platform::GameObject* keep = platform::GameObject::Create("FlowRecorder");
        platform::DontDestroyOnLoad(keep);
        recorder = keep->AddComponent<FlowRecorder>();
        recorder->Listen(EventManager::instance());
    }

    // Into the game scene as the default player, with the stand-in games in place of the real ones.
    const GameSelectView* OpenTopicScreen() {
        play.StartAsDefaultPlayer();
        EXPECT_TRUE(play.RunUntil([] { return PlayHarness::ActiveScene() == "SceneGame"; }, 5.0f));
        GameManager* hub = GameManager::instance();
        GameController* controller = hub ? hub->activeController.get() : nullptr;
        EXPECT_NE(controller, nullptr);
        if (!controller) return nullptr;
        controller->gamePrefabs = {};
        const G firstRun[] = {G::UPPER_LOWERCASE, G::FIND_BALLOONS, G::WORD_PICTURE_MATCH, G::MEMORY};
        for (int i = 0; i < 4; ++i) {
            controller->gamePrefabs.Add(firstRun[i], "StubGame" + std::to_string(i + 1));
        }
        return PlayHarness::TopicScreen();
    }

    // The topic screen's notebooks once all three have landed and can be tapped.
    std::vector<MonkeyButton*> WaitForNotebooks(const GameSelectView* select) {
        std::vector<MonkeyButton*> books;
        EXPECT_TRUE(play.RunUntil(
            [&] {
                books.clear();
                for (auto& ref : select->activeButtons)
                    if (ref && ref->isClickable) books.push_back(ref.get());
                return books.size() == 3;
            },
            15.0f));
        return books;
    }

    static MonkeyButton* NotebookOf(const std::vector<MonkeyButton*>& books, Cat topic) {
        for (MonkeyButton* b : books)
            if (b->category == topic) return b;
        return nullptr;
    }

    PlayHarness play;
    FlowRecorder* recorder = nullptr;
};

TEST_F(TopicRunPlayTest, LettersRunPlaysFourGamesThenEndsTheRun) {
    const GameSelectView* select = OpenTopicScreen();
    ASSERT_NE(select, nullptr);
    std::vector<MonkeyButton*> books = WaitForNotebooks(select);
    ASSERT_EQ(books.size(), 3u);
    play.Advance(0.5f);
    EXPECT_TRUE(play.Screenshot(std::string(GAME_BINARY_DIR) + "/play_topic_screen.png"));

    MonkeyButton* letters = NotebookOf(books, Cat::READING);
    ASSERT_NE(letters, nullptr);
    play.TapObject(letters->gameObject());
    ASSERT_TRUE(play.RunUntil([&] { return recorder->FrameOf("PrepNextTopic") >= 0; }, 5.0f));
    play.Advance(0.45f);
    EXPECT_TRUE(play.Screenshot(std::string(GAME_BINARY_DIR) + "/play_notebook_opening.png"));

    // The first game arrives with the character and starts from the drop-in.
    ASSERT_TRUE(play.RunUntil([] { return !StubGameView::Starts().empty(); }, 12.0f));
    GameManager* hub = GameManager::instance();
    EXPECT_EQ(hub->GetActiveCategory(), Cat::READING);
    EXPECT_EQ(hub->backTarget, "SceneGame");

    // Mid-transition from the first game to the second: a picture of both on screen.
    ASSERT_TRUE(play.RunUntil([&] { return recorder->FrameOf("GameEnd StubGame1") >= 0; }, 5.0f));
    play.Advance(2.3f);
    EXPECT_TRUE(play.Screenshot(std::string(GAME_BINARY_DIR) + "/play_transition.png"));

    // The run ends after the fourth game; without a sticker-book step the child is back at the topics.
    ASSERT_TRUE(play.RunUntil([&] { return recorder->FrameOf("GameEnd StubGame4") >= 0; }, 40.0f));
    EXPECT_TRUE(hub->newSticker);
    EXPECT_FLOAT_EQ(hub->nextScreenDelay, 0.0f);
    // The sticker-book step comes in place of a fifth game; a build without it goes back to the topics.
    platform::Ref<kit::Game> firstVisit(PlayHarness::TopicScreenGame());
    GameController* controller = hub->activeController.get();
    const bool withBook = platform::Templates::Has(hub->stickerBookEntrance);
    ASSERT_TRUE(play.RunUntil(
        [&] {
            if (!withBook) return !firstVisit && PlayHarness::TopicScreen() != nullptr;
            platform::GameObject* screen = controller ? controller->currentGame.get() : nullptr;
            kit::Game* game = screen ? screen->GetComponent<kit::Game>() : nullptr;
            return game && !testing_support::ViewOf<StubGameView>(*game);
        },
        10.0f));
    if (withBook) {
        play.Advance(5.0f);  // the celebration, the 3 s wait and the book's drop
        EXPECT_TRUE(play.Screenshot(std::string(GAME_BINARY_DIR) + "/play_sticker_book.png"));
    }

    EXPECT_EQ(StubGameView::Starts(), (std::vector<std::string>{"StubGame1 drop-in", "StubGame2 start",
                                                                "StubGame3 start", "StubGame4 start"}));
    const std::vector<std::string> names = recorder->Names();
    std::vector<std::string> flow;
    std::copy_if(names.begin(), names.end(), std::back_inserter(flow),
                 [](const std::string& n) { return n.rfind("GameStart", 0) != 0; });
    EXPECT_EQ(flow,
              (std::vector<std::string>{"MonkeyButtonClicked READING", "PrepNextTopic",
                                        "TopicTransitionComplete", "HandleNextTopic", "GameEnd StubGame1",
                                        "GameEnd StubGame2", "GameEnd StubGame3", "GameEnd StubGame4"}));
    EXPECT_EQ(recorder->FrameOf("HandleNextTopic"), recorder->FrameOf("TopicTransitionComplete") + 1);
    EXPECT_TRUE(play.log().Contains("Calling Transition Play"));
    EXPECT_EQ(play.log().CountAtLeast(platform::LogLevel::Error), 0) << [&] {
        std::string all;
        for (const auto& t : play.log().TextsAtLeast(platform::LogLevel::Error)) all += t + "\n";
        return all;
    }();
}

}  // namespace
