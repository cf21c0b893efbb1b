// From a player's tap to the first game on the stepped clock: the notebooks' pictures are made on the home
// screen and the topics' openings are decoded while the notebooks drop in, so no screen after a tap waits
// on a load: the notebooks have their pictures the frame they are made, they take a tap when their drops
// have ended, and the first game starts when the opening's and the drop-in's waits have run. What was
// decoded ahead is let go once it is on screen. The first game's build finds its pictures decoded: they
// are asked for at the notebook's tap and decode while the notebook opens.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/InputManager.h"
#include "gamekit/Game.h"
#include "platform/assets/AssetCatalogue.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "shell/GameController.h"
#include "shell/GameSelectView.h"
#include "shell/MonkeyButton.h"
#include "shell/NotebookArt.h"
#include "shell/ShellTemplates.h"
#include "support/PlayHarness.h"

namespace {

using Cat = Constants::GAME_CATEGORIES;
using testing_support::PlayHarness;
using Asked = platform::AssetCatalogue::Asked;

constexpr Cat kTopics[] = {Cat::READING, Cat::MATH, Cat::MISC};
constexpr float kFrame = 1.0f / 60.0f;
// The screens' own waits. The wipe: 0.5 s covering (the scene loads after it), 0.5 s uncovering; the
// controller starts the topic screen 0.6 s later; the third notebook's title comes at 5.9 s, its drop
// waits 0.75 s and falls for 0.77 s. The topic's opening: 0.1 s before the controller hears of it, 0.4 s
// before it makes the first game, the character's drop-in of 5.061 s and 1 s before the game starts.
constexpr float kTapToNotebooks = 0.5f + 0.5f + 0.6f + 5.9f + 0.75f + 0.77f;
constexpr float kNotebookToGame = 0.1f + 0.4f + 5.061f + 1.0f;

// The character's parts, the background's picture and its floating pieces.
constexpr int kOpeningAssets = 3;

class TopicPreloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
        ASSERT_TRUE(play.Boot());
        ASSERT_TRUE(play.RunUntil([] { return PlayHarness::Settled("SceneSplash"); }, 10.0f));
    }

    bool InputOn() const { return InputManager::instance()->IsEnabled(); }

    PlayHarness play;
};

TEST_F(TopicPreloadTest, NotebooksComeMadeAndTakeATapWhenTheirDropsEnd) {
    // Made within the home screen's first frames, while its wipe uncovers it.
    EXPECT_TRUE(play.RunUntil(
        [] {
            for (Cat topic : kTopics)
                if (!notebookart::Prepared(shelltemplates::NotebookCoverKey(topic))) return false;
            return true;
        },
        0.5f))
        << "the notebooks' pictures were not made on the home screen";
    play.StartAsDefaultPlayer();
    const float tapped = platform::Time::time();
    const GameSelectView* select = nullptr;
    ASSERT_TRUE(play.RunUntil(
        [&] {
            select = PlayHarness::TopicScreen();
            return select && select->activeButtons[0];
        },
        3.0f));
    // The frame the notebooks are made: each already shows its cover and holds its flip-book.
    for (auto& ref : select->activeButtons) {
        ASSERT_TRUE(ref);
        SCOPED_TRACE(::ToString(ref->category));
        EXPECT_TRUE(ref->mainSprite && ref->downSprite);
        EXPECT_EQ(ref->sprites.size(), static_cast<size_t>(notebookart::kFlipFrames) + 1);
        EXPECT_FALSE(notebookart::Prepared(shelltemplates::NotebookCoverKey(ref->category)))
            << "the made pictures are the notebook's alone now";
    }
    ASSERT_TRUE(play.RunUntil([&] { return select->droppedCount == 3 && InputOn(); }, 15.0f));
    // Every wait of the screens, and no more than a frame each for the tap and the scene's load.
    const float toNotebooks = platform::Time::time() - tapped;
    EXPECT_GE(toNotebooks, kTapToNotebooks - 1e-3f);
    EXPECT_LE(toNotebooks, kTapToNotebooks + 3 * kFrame);
    for (Cat topic : kTopics) {
        SCOPED_TRACE(::ToString(topic));
        EXPECT_EQ(select->PreloadedFor(topic), kOpeningAssets)
            << "the topic's opening was not decoded while the notebooks dropped";
    }
}

TEST_F(TopicPreloadTest, FirstGameStartsWhenTheOpeningsWaitsHaveRunAndWhatWasDecodedAheadIsLetGo) {
    play.StartAsDefaultPlayer();
    MonkeyButton* letters = play.WaitForNotebook(Cat::READING);
    ASSERT_NE(letters, nullptr);
    platform::Ref<kit::Game> screen(PlayHarness::TopicScreenGame());
    ASSERT_TRUE(screen);
    const GameSelectView* select = PlayHarness::TopicScreen();
    play.Advance(0.5f);
    const float tapped = platform::Time::time();
    play.TapObject(letters->gameObject());
    GameManager* hub = GameManager::instance();
    ASSERT_TRUE(play.RunUntil([&] { return hub->GetActiveCategory() == Cat::READING; }, 1.0f));
    // The tap lets the other topics' openings go and keeps the chosen one's until the notebook has opened.
    EXPECT_EQ(select->PreloadedFor(Cat::READING), kOpeningAssets);
    EXPECT_EQ(select->PreloadedFor(Cat::MATH), 0);
    EXPECT_EQ(select->PreloadedFor(Cat::MISC), 0);
    // What was let go is no longer kept decoded either (asked for again, it would be read anew).
    {
        platform::AssetCatalogue& catalogue = platform::AssetCatalogue::Main();
        std::vector<Asked> asked;
        catalogue.NoteRequests(&asked);
        for (Cat topic : kTopics) catalogue.LoadSprite(shelltemplates::BackgroundPictureKey(topic));
        catalogue.NoteRequests(nullptr);
        ASSERT_EQ(asked.size(), 3u);
        for (size_t i = 0; i < asked.size(); ++i) {
            SCOPED_TRACE(::ToString(kTopics[i]));
            EXPECT_EQ(asked[i].decoded, kTopics[i] == Cat::READING);
        }
    }

    kit::Game* game = play.WaitForGame(nullptr, 15.0f);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(play.RunUntil([&] { return game->gameStarted; }, 10.0f));
    // Every wait of the opening and the drop-in, and no more than a frame for each step that hands over on
    // a later frame: the tap, the character and the background made, the background's picture set, the
    // first game made, the drop-in and the hand-over routines started.
    const float toGame = platform::Time::time() - tapped;
    EXPECT_GE(toGame, kNotebookToGame - 1e-3f);
    EXPECT_LE(toGame, kNotebookToGame + 7 * kFrame);
    // The character and the background on screen hold their own pictures now.
    ASSERT_TRUE(screen);
    EXPECT_EQ(select->PreloadedFor(Cat::READING), 0);
}

// The pictures and atlases a template's build asks for, built where nothing of it wakes.
std::set<std::string> PicturesOfBuild(const std::string& templateKey) {
    platform::AssetCatalogue& catalogue = platform::AssetCatalogue::Main();
    std::vector<Asked> asked;
    platform::GameObject* holder = platform::GameObject::Create("Holder");
    holder->SetActive(false);
    catalogue.NoteRequests(&asked);
    platform::Templates::Instantiate(templateKey, holder->transform());
    catalogue.NoteRequests(nullptr);
    platform::DestroyImmediate(holder);
    std::set<std::string> keys;
    for (const Asked& a : asked)
        if (a.type == platform::AssetType::Picture || a.type == platform::AssetType::Atlas)
            keys.insert(a.key);
    return keys;
}

// A child's first visit: each topic's first game.
struct FirstGame {
    Cat topic;
    Constants::GAMES game;
};

void PrintTo(const FirstGame& c, std::ostream* os) {
    *os << ::ToString(c.topic) << " " << ::ToString(c.game);
}

class FirstGamePicturesTest : public TopicPreloadTest, public ::testing::WithParamInterface<FirstGame> {};

TEST_P(FirstGamePicturesTest, AreDecodedWhileTheNotebookOpensAndTheWaitsStayTheScreens) {
    const FirstGame c = GetParam();
    platform::AssetCatalogue& catalogue = platform::AssetCatalogue::Main();
    play.StartAsDefaultPlayer();
    MonkeyButton* notebook = play.WaitForNotebook(c.topic);
    ASSERT_NE(notebook, nullptr);
    play.Advance(0.5f);
    const float tapped = platform::Time::time();
    play.TapObject(notebook->gameObject());
    GameManager* hub = GameManager::instance();
    ASSERT_TRUE(play.RunUntil([&] { return hub->GetActiveCategory() == c.topic; }, 1.0f));

    // From the frame after the tap (the preload's own asks are on the tap's frame) to the first touch.
    std::vector<Asked> asked;
    catalogue.NoteRequests(&asked);
    kit::Game* game = play.WaitForGame(nullptr, 15.0f);
    const bool started = game && play.RunUntil([&] { return game->gameStarted; }, 10.0f);
    const float toGame = platform::Time::time() - tapped;
    const bool touchable = started && play.RunUntil([&] { return InputOn(); }, 10.0f);
    catalogue.NoteRequests(nullptr);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(started && touchable);
    ASSERT_EQ(PlayHarness::CurrentGameKind(), c.game);
    // The opening's and the drop-in's waits, and a frame for each step that hands over on a later frame.
    EXPECT_GE(toGame, kNotebookToGame - 1e-3f);
    EXPECT_LE(toGame, kNotebookToGame + 7 * kFrame);

    const std::set<std::string> pictures = PicturesOfBuild(GameController::GameTemplateKey(c.game));
    ASSERT_FALSE(pictures.empty()) << "the game's build asks for no picture: nothing here is checked";
    for (const std::string& key : pictures) {
        auto first = std::find_if(asked.begin(), asked.end(), [&](const Asked& a) { return a.key == key; });
        ASSERT_NE(first, asked.end()) << key << ": the game did not ask for it";
        EXPECT_TRUE(first->decoded) << key << " was decoded while the child waited for the game";
    }
}

INSTANTIATE_TEST_SUITE_P(EachTopic, FirstGamePicturesTest,
                         ::testing::Values(FirstGame{Cat::READING, Constants::GAMES::UPPER_LOWERCASE},
                                           FirstGame{Cat::MATH, Constants::GAMES::NUMBER_BLOCKS},
                                           FirstGame{Cat::MISC, Constants::GAMES::CATEGORY}),
                         [](const auto& info) { return ::ToString(info.param.topic); });

}  // namespace
