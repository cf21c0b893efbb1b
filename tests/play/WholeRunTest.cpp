// The app played end to end, headless, on the default pack, by taps only: from the first scene a player
// is added on the home screen's add-player screen and tapped; then each of the three notebooks is opened
// in turn, its whole run played (games without a template are skipped as the queue says), the sticker
// picked from the pick row and pulled out of the tray onto a page, and the back button taken to the
// topics. After every run the save file is read back: the topic's play, the knack scores and play times
// the games moved, and the sticker where it was put. No error may be logged and no asset the game asked
// for may be missing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/InputManager.h"
#include "gamekit/BaseGame.h"
#include "games/find/FindGame.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Templates.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "shell/AddChildScreen.h"
#include "shell/ChildButton.h"
#include "shell/GameController.h"
#include "shell/GameQueue.h"
#include "shell/GameSelect.h"
#include "shell/GameSplash.h"
#include "shell/HomeButton.h"
#include "shell/MonkeyButton.h"
#include "shell/ProgressPieChart.h"
#include "shell/SettingsManager.h"
#include "shell/SettingsViewProgress.h"
#include "shell/Sticker.h"
#include "shell/StickerBook.h"
#include "shell/StickerBookEntrance.h"
#include "shell/StickerBookGame.h"
#include "shell/StickerBookNavButton.h"
#include "shell/StickerBookPage.h"
#include "shell/StickerOption.h"
#include "shell/TopicGameLists.h"
#include "shell/UserManager.h"
#include "support/GameSolver.h"
#include "support/LogAudit.h"
#include "support/PlayHarness.h"
#include "support/SanitizedBuild.h"
#include "support/SaveFileProbe.h"
#include "support/ScreenAim.h"
#include "support/TestGame.h"

namespace {

using Cat = Constants::GAME_CATEGORIES;
using G = Constants::GAMES;
using testing_support::LogAudit;
using testing_support::PlayHarness;
using testing_support::SavedPlayers;

constexpr const char* kPlayer = "Robin";
constexpr const char* kIcon = "icon_cherry";

// What one run did, as the test saw it.
struct RunSeen {
    std::vector<std::string> gamesPlayed;                 // template keys, in order
    std::set<Constants::KNACK_CATEGORIES> trainedKnacks;  // the played games' main skills
    // Per game: its main skill, the player's score in it when the game was made, the level it chose.
    struct Level {
        std::string game;
        Constants::KNACK_CATEGORIES knack;
        float score;           // the main skill's score
        float secondaryScore;  // the second skill's, which some games go by
        float decidedOn;       // the score the game took at its creation
        float numberScore;     // number recognition, which the bubbles go by while training counting
        int difficulty;
    };
    std::vector<Level> levels;
    std::string stickerId;
    platform::Vector2 stickerWorld;  // where the finger let go of it
    bool reachedBook = false;
    bool picked = false;
    bool placed = false;
};

int Key(Cat c) { return static_cast<int>(c); }
int Key(Constants::KNACK_CATEGORIES k) { return static_cast<int>(k); }

template <class M>
auto ValueOr(const M& map, int key, typename M::mapped_type fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

float GroupAlpha(platform::GameObject* go) {
    auto* g = go ? go->GetComponent<platform::ui::CanvasGroup>() : nullptr;
    return g ? g->alpha() : -1.0f;
}

// A stand-in for a game that is no find game, under an id no topic plays: three right answers end it.
constexpr G kStandIn = G::PUZZLE;
const platform::TemplateRegistrar kStandInTemplate(GameController::GameTemplateKey(kStandIn),
                                                   [](platform::Transform* parent) {
                                                       platform::GameObject* go =
                                                           testing_support::BuildTestGame(parent);
                                                       auto* game =
                                                           go->GetComponent<testing_support::TestGame>();
                                                       game->endAfterCorrect = 3;
                                                       game->openInputOnStart = true;
                                                       return go;
                                                   });
bool SolveStandIn(kit::Game& base, testing_support::GameDriver& driver, std::string& why) {
    auto* game = dynamic_cast<testing_support::TestGame*>(&base);
    if (!game) {
        why = "not the stand-in game";
        return false;
    }
    if (!driver.RunUntil([game] { return game->gameStarted; }, 30.0f)) {
        why = "the stand-in never started";
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        driver.Advance(0.5f);
        game->Answer(true);
    }
    return game->gameEndTriggered;
}
const testing_support::SolverRegistration kStandInSolver{kStandIn, SolveStandIn};

class WholeRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
        ASSERT_TRUE(play.Boot(15.0f)) << "the first scene did not reach the home screen";
    }

    // A tap on an element, then a few frames for it to take effect.
    void Tap(platform::GameObject* target, const std::string& what) {
        ASSERT_NE(target, nullptr) << what << " is not there";
        ASSERT_TRUE(testing_support::TapOn(target)) << what << " cannot be tapped (inactive or off screen)";
        play.Advance(0.1f);
    }
    void Type(const std::string& text) {
        testing_support::TypeText(text);
        play.Advance(0.1f);
    }
    static bool Settled(const char* scene) { return PlayHarness::Settled(scene); }

    // The home screen's add-player screen: the big button, a name, a fruit, play.
    void AddPlayer(const std::string& name, const std::string& icon) {
        GameSplash* splash = nullptr;
        ASSERT_TRUE(play.RunUntil(
            [&] { return Settled("SceneSplash") && (splash = PlayHarness::Find<GameSplash>()); }, 10.0f));
        play.Advance(0.5f);
        Tap(splash->addPlayerBig->activeInHierarchy() ? splash->addPlayerBig.get()
                                                      : splash->addPlayerSmall.get(),
            "the add-player button");
        ASSERT_TRUE(play.RunUntil([&] { return GroupAlpha(splash->addChildMenu.get()) == 1.0f; }, 3.0f));
        play.Advance(0.6f);
        Tap(splash->addChildScreen->childNameInput->gameObject(), "the name field");
        Type(name);
        Tap(PlayHarness::FindObject(icon), icon);
        play.Advance(0.6f);
        Tap(PlayHarness::FindObject("Play"), "the play button");
        ASSERT_TRUE(play.RunUntil([&] { return !splash->addChildMenu->activeSelf(); }, 3.0f));
        play.Advance(0.5f);
    }

    // Taps the player's button on the home screen and waits for the topic screen's three notebooks.
    void EnterAs(const std::string& name) {
        ChildButton* button = nullptr;
        ASSERT_TRUE(play.RunUntil(
            [&] {
                for (ChildButton* b : PlayHarness::FindAll<ChildButton>())
                    if (b->uName == name) button = b;
                return button != nullptr;
            },
            5.0f))
            << "no button for " << name;
        Tap(button->gameObject(), "the player's button");
        ASSERT_TRUE(play.RunUntil([&] { return Settled("SceneGame"); }, 10.0f));
        ASSERT_NE(UserManager::instance()->activeUser, nullptr);
        EXPECT_EQ(UserManager::instance()->activeUser->uName, name);
    }

    MonkeyButton* Notebook(Cat topic) {
        MonkeyButton* found = play.WaitForNotebook(topic);
        play.Advance(0.5f);
        return found;
    }

    static platform::GameObject* CurrentScreen() { return PlayHarness::CurrentScreen(); }

    // Plays every game of the run with its kind's solver until the sticker-book step is on screen.
    void PlayGamesUntilTheBook(RunSeen& seen) {
        const BaseGame* last = nullptr;
        for (int played = 0; played < 8; ++played) {
            auto* game = dynamic_cast<BaseGame*>(play.WaitForGame(last, 90.0f));
            if (!game) break;
            last = game;
            // The id the queue handed out last is the one on screen: skips happen only at game ends.
            seen.gamesPlayed.push_back(GameController::GameTemplateKey(PlayHarness::CurrentGameKind()));
            seen.trainedKnacks.insert(game->controlTrackingType);
            if (game->controlTrackingType != Constants::KNACK_CATEGORIES::NONE) {
                const auto& scores = UserManager::instance()->activeUser->knackScores;
                seen.levels.push_back({seen.gamesPlayed.back(), game->controlTrackingType,
                                       ValueOr(scores, Key(game->controlTrackingType), 0.0f),
                                       ValueOr(scores, Key(game->secondaryTrackingType), 0.0f),
                                       game->controlKnackScore,
                                       ValueOr(scores, Key(Constants::KNACK_CATEGORIES::NUMBER_RECOG), 0.0f),
                                       game->GetDifficulty()});
            }
            const ::testing::AssertionResult ok = play.PlayGameOnScreen(*game);
            EXPECT_TRUE(ok) << "game " << played + 1 << " of the run";
            if (!ok) PrintLogTail(80);
            if (HasFailure()) return;
        }
        platform::GameObject* screen = nullptr;
        seen.reachedBook = play.RunUntil(
            [&] { return (screen = CurrentScreen()) && screen->GetComponent<StickerBookGame>(); }, 30.0f);
        if (!seen.reachedBook) PrintLogTail(60);
    }

    // The last lines of the log, for a failure that needs what led to it.
    void PrintLogTail(size_t count) {
        const auto& lines = play.log().lines();
        for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
            std::cerr << "LOG " << lines[i].text << "\n";
    }

    // The number of the page whose middle is nearest the middle of the screen; -1 with none.
    static int PageInView(const StickerBook& book) {
        int best = -1;
        float bestDistance = 0.0f;
        for (const auto& [number, ref] : book.loadedBookPages) {
            const StickerBookPage* page = ref.get();
            if (!page || !page->gameObject()->activeInHierarchy()) continue;
            const float d = std::abs(page->transform()->position().x);
            if (best < 0 || d < bestDistance) {
                best = number;
                bestDistance = d;
            }
        }
        return best;
    }

    // The closed book: one tap once it has landed; then a sticker of the pick row, then that sticker
    // pulled out of the tray onto the page at `dropWorld`.
    void PickAndPlaceSticker(RunSeen& seen, platform::Vector3 dropWorld) {
        auto* step = CurrentScreen()->GetComponent<StickerBookGame>();
        ASSERT_NE(step, nullptr);
        platform::Ref<StickerBookEntrance> closed(step->book.get());
        ASSERT_TRUE(closed);
        ASSERT_TRUE(play.RunUntil([&] { return closed->isClickable; }, 15.0f))
            << "the closed book never landed";
        play.Advance(0.3f);
        play.TapObject(closed->gameObject());
        GameManager* hub = GameManager::instance();
        StickerBook* book = nullptr;
        auto option = [&](size_t i) -> StickerOption* {
            if (!book || i >= book->stickerOptions.size() || !book->stickerOptions[i]) return nullptr;
            return book->stickerOptions[i]->GetComponent<StickerOption>();
        };
        ASSERT_TRUE(play.RunUntil(
            [&] {
                book = hub->activeBook.get();
                return option(0) && option(0)->isTouchable && !closed;
            },
            10.0f))
            << "the book did not open to its pick row";
        play.Advance(0.3f);
        StickerOption* offer = option(book->stickerOptions.size() / 2);
        ASSERT_NE(offer, nullptr);
        seen.stickerId = offer->stickerID;
        ASSERT_FALSE(seen.stickerId.empty());
        Tap(offer->gameObject(), "a sticker of the pick row");
        ASSERT_TRUE(play.RunUntil([&] { return book->checkViewportCollisions; }, 6.0f));
        play.Advance(2.0f);  // the tray is up and the stickers have settled
        seen.picked = true;

        auto dragOut = [&] {
            StickerOption* entry = nullptr;
            for (const auto& t : book->carouselTransforms)
                if (auto* o = t ? t->gameObject()->GetComponent<StickerOption>() : nullptr)
                    if (o->stickerID == seen.stickerId) entry = o;
            ASSERT_NE(entry, nullptr) << "the picked sticker is not in the tray";
            const auto from = testing_support::ScreenPointOf(entry->gameObject());
            ASSERT_TRUE(from.has_value());
            const platform::Vector3 to3 = platform::Camera::main()->WorldToScreenPoint(dropWorld);
            platform::ScriptedInput::DragScreen({*from, {to3.x, to3.y}}, 20);
            ASSERT_TRUE(play.RunUntil([] { return !platform::ScriptedInput::Busy(); }, 3.0f));
            play.Advance(0.6f);
        };
        UserManager* users = UserManager::instance();
        const int pageBefore = book->currentPage;
        const int perPage = hub->maxStickersPerPage;
        const bool pageFull = static_cast<int>(users->GetStickerPage(pageBefore).size()) >= perPage;
        dragOut();
        if (HasFatalFailure()) return;
        if (pageFull) {
            // A full page sends the sticker back to the tray, and a hand shows the next arrow; once the
            // touches are open again the child holds the arrow until the next page is in view and drags
            // the sticker again there.
            ASSERT_EQ(static_cast<int>(users->GetStickerPage(pageBefore).size()), perPage);
            ASSERT_TRUE(play.RunUntil([] { return InputManager::instance()->IsEnabled(); }, 15.0f));
            ASSERT_NE(book->nextArrow.get(), nullptr);
            for (int hold = 0; hold < 20 && PageInView(*book) <= pageBefore; ++hold) {
                play.TapObject(book->nextArrow->gameObject(), 20);
                ASSERT_TRUE(play.RunUntil([] { return !platform::ScriptedInput::Busy(); }, 3.0f));
                play.Advance(0.3f);
            }
            ASSERT_GT(PageInView(*book), pageBefore) << "holding the next arrow did not turn the full page";
            play.Advance(1.0f);
            dragOut();
            if (HasFatalFailure()) return;
        }
        seen.stickerWorld = {dropWorld.x, dropWorld.y};
        // The sticker now lies on the page, lowered, near where the finger let go.
        Sticker* onPage = nullptr;
        for (Sticker* s : PlayHarness::FindAll<Sticker>())
            if (s->stickerID == seen.stickerId && s->previouslyPlaced &&
                s->stickerNum == UserManager::instance()->activeUser->stickersPlaced)
                onPage = s;
        ASSERT_NE(onPage, nullptr) << "no placed sticker " << seen.stickerId << " on the page";
        EXPECT_FALSE(onPage->isUp);
        EXPECT_NEAR(onPage->transform()->position().x, dropWorld.x, 1.0f);
        EXPECT_NEAR(onPage->transform()->position().y, dropWorld.y, 1.5f);
        seen.placed = true;
        play.Screenshot(std::string(GAME_BINARY_DIR) + "/whole_run_sticker_" +
                        std::to_string(book->currentPage) + "_" + seen.stickerId + ".png");
    }

    // The back button's book form, then the topics again.
    void BackToTopics() {
        GameManager* hub = GameManager::instance();
        HomeButton* back = hub->backButton.get();
        ASSERT_NE(back, nullptr);
        platform::GameObject* shown = back->bookButton && back->bookButton->activeInHierarchy()
                                          ? back->bookButton.get()
                                          : back->simpleButton.get();
        platform::Ref<GameController> before(hub->activeController.get());
        Tap(shown, "the back button");
        ASSERT_TRUE(play.RunUntil([&] { return !before && Settled("SceneGame"); }, 10.0f))
            << "the back button did not bring the topics back";
    }

    RunSeen PlayRun(Cat topic, platform::Vector3 dropWorld) {
        RunSeen seen;
        MonkeyButton* notebook = Notebook(topic);
        EXPECT_NE(notebook, nullptr) << "the notebook of " << ::ToString(topic) << " never became tappable";
        if (!notebook) return seen;
        play.TapObject(notebook->gameObject());
        PlayGamesUntilTheBook(seen);
        EXPECT_TRUE(seen.reachedBook)
            << "the run of " << ::ToString(topic) << " never reached the sticker book after "
            << ::testing::PrintToString(seen.gamesPlayed);
        if (!seen.reachedBook) return seen;
        PickAndPlaceSticker(seen, dropWorld);
        if (::testing::Test::HasFatalFailure()) return seen;
        BackToTopics();
        return seen;
    }

    // The first-play list's ids that have no template: the run skips each with one error.
    static std::vector<std::string> UnbuiltIds(Cat topic) {
        std::vector<std::string> out;
        GameQueue* queue = GameManager::instance()->GetGameQueue();
        for (const Game& g : queue->FirstPlayList(topic)) {
            if (!platform::Templates::Has(GameController::GameTemplateKey(g.gameType)))
                out.push_back(::ToString(g.gameType));
        }
        return out;
    }
    static std::vector<std::string> BuiltKeys(Cat topic) {
        std::vector<std::string> out;
        GameQueue* queue = GameManager::instance()->GetGameQueue();
        for (const Game& g : queue->FirstPlayList(topic)) {
            const std::string key = GameController::GameTemplateKey(g.gameType);
            if (platform::Templates::Has(key)) out.push_back(key);
        }
        return out;
    }

    PlayHarness play;
};

TEST_F(WholeRunTest, ANewPlayerPlaysAllThreeTopicsAndKeepsAStickerFromEach) {
    AddPlayer(kPlayer, kIcon);
    {
        SavedPlayers saved = testing_support::ReadSaveFile(play.engine().dataDir());
        ASSERT_TRUE(saved.parsed) << saved.error;
        ASSERT_NE(saved.Find(kPlayer), nullptr);
        EXPECT_EQ(saved.Find(kPlayer)->uIcon, kIcon);
    }
    EnterAs(kPlayer);
    ASSERT_FALSE(HasFatalFailure());

    UserData previous = *testing_support::ReadSaveFile(play.engine().dataDir()).Find(kPlayer);
    const Cat topics[] = {Cat::READING, Cat::MATH, Cat::MISC};
    const platform::Vector3 drops[] = {{4.0f, 2.5f, 0.0f}, {0.0f, 2.0f, 0.0f}, {-4.0f, 2.5f, 0.0f}};
    std::map<std::string, int> invalidExpected;
    for (int run = 0; run < 3; ++run) {
        const Cat topic = topics[run];
        SCOPED_TRACE("run " + std::to_string(run + 1) + ": " + ::ToString(topic));
        const size_t logStart = play.log().lines().size();
        const std::vector<std::string> unbuilt = UnbuiltIds(topic);
        const RunSeen seen = PlayRun(topic, drops[run]);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(seen.placed);

        // The queue's first-play run, minus the games that are not built yet, each skipped once.
        EXPECT_EQ(seen.gamesPlayed, BuiltKeys(topic));
        LogAudit audit(play.log());
        audit.From(logStart);
        std::vector<std::string> skipped;
        for (const std::string& line : audit.Matching("INVALID GAME: ")) skipped.push_back(line.substr(14));
        EXPECT_EQ(skipped, unbuilt);

        // The save file after the run.
        const SavedPlayers saved = testing_support::ReadSaveFile(play.engine().dataDir());
        ASSERT_TRUE(saved.parsed) << saved.error;
        ASSERT_EQ(saved.users.size(), 1u);
        const UserData& now = *saved.users.front();
        EXPECT_EQ(now.uName, kPlayer);
        EXPECT_EQ(now.uIcon, kIcon);
        for (Cat t : topics) {
            const int plays = ValueOr(now.categoryPlays, Key(t), 0);
            EXPECT_EQ(plays, run >= (t == Cat::READING ? 0
                                     : t == Cat::MATH  ? 1
                                                       : 2)
                                 ? 1
                                 : 0)
                << "plays of " << ::ToString(t);
        }
        int32_t UserData::*topicTime = topic == Cat::READING ? &UserData::tobbleTimeSpent
                                       : topic == Cat::MATH  ? &UserData::quennaTimeSpent
                                                             : &UserData::ferrickTimeSpent;
        if (seen.gamesPlayed.empty()) {
            EXPECT_EQ(now.*topicTime, previous.*topicTime) << "a run without games adds no play time";
            EXPECT_EQ(now.knackScores, previous.knackScores) << "a run without games moves no score";
        } else {
            EXPECT_GT(now.*topicTime, previous.*topicTime) << "the topic's play time";
            for (Constants::KNACK_CATEGORIES k : seen.trainedKnacks) {
                EXPECT_GT(ValueOr(now.knackScores, Key(k), 0.0f), ValueOr(previous.knackScores, Key(k), 0.0f))
                    << "score of " << ::ToString(k) << " after right answers only";
                EXPECT_GT(ValueOr(now.knackTimeSpent, Key(k), 0), ValueOr(previous.knackTimeSpent, Key(k), 0))
                    << "time spent on " << ::ToString(k);
            }
        }
        for (auto [key, score] : now.knackScores) {
            EXPECT_GE(score, -10.0f);
            EXPECT_LE(score, 30.0f);
        }

        // The sticker: awarded, taken out of the stash, on a page near where it was let go.
        EXPECT_EQ(now.lastStickerAwarded.sID, seen.stickerId);
        EXPECT_EQ(now.stickersPlaced, run + 1);
        EXPECT_EQ(now.stickerStash.count(seen.stickerId), 0u) << "the placed sticker is still in the tray";
        const StickerData& moved = now.lastStickerMoved;
        EXPECT_EQ(moved.sID, seen.stickerId);
        EXPECT_EQ(moved.sNum, run + 1);
        int onPages = 0;
        bool found = false;
        for (const auto& [page, list] : now.stickers) {
            onPages += static_cast<int>(list.size());
            for (const StickerData& s : list) found |= s == moved && s.sPg == page;
        }
        EXPECT_TRUE(found) << "the last moved sticker is not on its page";
        EXPECT_EQ(onPages, run + 1);

        // Nothing went wrong on the way.
        audit.Allow("INVALID GAME: ");
        EXPECT_EQ(LogAudit::Join(audit.Errors()), "");
        EXPECT_EQ(LogAudit::Join(audit.MissingAssets()), "");
        previous = now;
    }
    // Back at the topics, the three notebooks land again.
    EXPECT_NE(Notebook(Cat::READING), nullptr);
    EXPECT_TRUE(play.Screenshot(std::string(GAME_BINARY_DIR) + "/whole_run_topics_after.png"));
    // The grown-ups' progress view of the player who has now played every topic: each friend's slice.
    ASSERT_TRUE(platform::SceneManager::LoadScene("SceneSettings"));
    play.Advance(0.5f);
    SettingsManager* settings = SettingsManager::instance();
    ASSERT_NE(settings, nullptr);
    settings->GoPlayerProgressView();
    play.Advance(3.0f);
    ProgressPieChart* pie = settings->viewPlayerProgress->GetComponent<SettingsViewProgress>()->timePie.get();
    ASSERT_NE(pie, nullptr);
    for (platform::ui::Text* slice :
         {pie->quennaLabel.get(), pie->tobbleLabel.get(), pie->ferrickLabel.get()})
        EXPECT_TRUE(slice->isActiveAndEnabled() && !slice->text.empty()) << slice->gameObject()->name;
    EXPECT_TRUE(play.Screenshot(std::string(GAME_BINARY_DIR) + "/whole_run_progress.png"));
    // The whole session, the start-up included.
    LogAudit all(play.log());
    all.Allow("INVALID GAME: ");
    EXPECT_EQ(LogAudit::Join(all.Errors()), "");
    EXPECT_EQ(LogAudit::Join(all.Warnings()), "");
}

// A run of a find game and a game of another kind: each is played by its own solver, then the book comes.
TEST_F(WholeRunTest, ARunOfAFindGameAndAnotherKindPlaysEachWithItsSolver) {
    AddPlayer(kPlayer, kIcon);
    EnterAs(kPlayer);
    ASSERT_FALSE(HasFatalFailure());
    PlayHarness::ForceFirstRun(Cat::READING, {G::FIND_BALLOONS, kStandIn});
    const RunSeen seen = PlayRun(Cat::READING, {4.0f, 2.5f, 0.0f});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(seen.gamesPlayed, (std::vector<std::string>{"FIND_BALLOONS", "PUZZLE"}));
    EXPECT_TRUE(seen.placed);
    LogAudit audit(play.log());
    EXPECT_EQ(LogAudit::Join(audit.Errors()), "");
    EXPECT_EQ(LogAudit::Join(audit.MissingAssets()), "");
}

// A fresh install, a new player and one topic's whole run, the sticker and the way back: a normal run
// logs no warning and no error, start-up included.
class FreshInstallRunTest : public WholeRunTest, public ::testing::WithParamInterface<Cat> {};

TEST_P(FreshInstallRunTest, AWholeRunLogsNoWarningAndNoError) {
    AddPlayer(kPlayer, kIcon);
    EnterAs(kPlayer);
    ASSERT_FALSE(HasFatalFailure());
    const RunSeen seen = PlayRun(GetParam(), {0.0f, 2.0f, 0.0f});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(seen.gamesPlayed.empty());
    EXPECT_TRUE(seen.placed);
    const LogAudit audit(play.log());
    EXPECT_EQ(LogAudit::Join(audit.Errors()), "");
    EXPECT_EQ(LogAudit::Join(audit.Warnings()), "");
}

// A growing player: run after run of one topic from the home screen to a placed sticker, every game at
// the level its skill's score gives, the scores rising with right answers until the games get harder,
// every game kind of the topic met, and the save file holding it all after each run. Twenty runs (three
// in a sanitizer build), and up to forty more while a game kind has not come.
class ManyRunsTest : public WholeRunTest, public ::testing::WithParamInterface<Cat> {};

int RunsPerTopic() { return GAME_TEST_SANITIZED ? 3 : 20; }

int LevelFor(float score) {
    return score < BaseGame::kDifficulty2Score ? 1 : score < BaseGame::kDifficulty3Score ? 2 : 3;
}

TEST_P(ManyRunsTest, AGrowingPlayerMeetsEveryGameAndHarderLevels) {
    const Cat topic = GetParam();
    AddPlayer(kPlayer, kIcon);
    EnterAs(kPlayer);
    ASSERT_FALSE(HasFatalFailure());
    const platform::Vector3 drops[] = {{4.0f, 2.5f, 0.0f},
                                       {0.0f, 2.0f, 0.0f},
                                       {-4.0f, 2.5f, 0.0f},
                                       {2.0f, -1.0f, 0.0f},
                                       {-2.0f, -1.0f, 0.0f}};
    std::set<std::string> kindsMet;
    std::map<std::string, int> highestLevel;
    // Games are drawn by weight, and a low-weight kind can only take a block's last place, so it can miss
    // twenty runs (or thirty) by chance: after the twenty, more runs are played while a kind is still to
    // come.
    std::vector<std::string> builtKinds;
    for (const Game& entry : TopicGameList(topic)) {
        const std::string key = GameController::GameTemplateKey(entry.gameType);
        if (platform::Templates::Has(key)) builtKinds.push_back(key);
    }
    auto allMet = [&] {
        return std::all_of(builtKinds.begin(), builtKinds.end(),
                           [&](const std::string& key) { return kindsMet.count(key) == 1; });
    };
    const int runs = RunsPerTopic();
    const int mostRuns = runs < 20 ? runs : runs + 40;
    for (int run = 0; run < mostRuns && (run < runs || !allMet()); ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1) + " of " + ::ToString(topic));
        const size_t logStart = play.log().lines().size();
        const RunSeen seen = PlayRun(topic, drops[run % 5]);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(seen.placed);
        ASSERT_FALSE(seen.gamesPlayed.empty());
        kindsMet.insert(seen.gamesPlayed.begin(), seen.gamesPlayed.end());
        for (const RunSeen::Level& level : seen.levels) {
            // The level follows the score of a skill the game trains (some go by their second skill, or
            // by the skill their topic gives them after creation).
            EXPECT_TRUE(level.difficulty == LevelFor(level.score) ||
                        level.difficulty == LevelFor(level.secondaryScore) ||
                        level.difficulty == LevelFor(level.decidedOn) ||
                        (level.game == "FIND_BUBBLES" && level.difficulty == LevelFor(level.numberScore)))
                << level.game << " at level " << level.difficulty << ": " << ::ToString(level.knack)
                << " at score " << level.score << ", second skill at " << level.secondaryScore
                << ", decided on " << level.decidedOn;
            // A game's one wrong answer costs less than its right answers bring: its level never falls.
            int& highest = highestLevel[level.game];
            EXPECT_GE(level.difficulty, highest) << level.game;
            highest = std::max(highest, level.difficulty);
        }

        const SavedPlayers saved = testing_support::ReadSaveFile(play.engine().dataDir());
        ASSERT_TRUE(saved.parsed) << saved.error;
        ASSERT_EQ(saved.users.size(), 1u);
        const UserData& now = *saved.users.front();
        EXPECT_EQ(now.uName, kPlayer);
        EXPECT_EQ(ValueOr(now.categoryPlays, Key(topic), 0), run + 1);
        EXPECT_EQ(now.stickersPlaced, run + 1);
        EXPECT_EQ(now.lastStickerAwarded.sID, seen.stickerId);
        int onPages = 0;
        for (const auto& [page, list] : now.stickers) onPages += static_cast<int>(list.size());
        EXPECT_EQ(onPages, run + 1);
        for (auto [key, score] : now.knackScores) {
            EXPECT_GE(score, -10.0f);
            EXPECT_LE(score, 30.0f);
        }

        LogAudit audit(play.log());
        audit.From(logStart);
        EXPECT_EQ(LogAudit::Join(audit.Errors()), "");
        EXPECT_EQ(LogAudit::Join(audit.MissingAssets()), "");
    }
    if (runs < 20) return;  // too few runs to meet them all
    for (const std::string& key : builtKinds) EXPECT_EQ(kindsMet.count(key), 1u) << key << " never came";
    int hardest = 0;
    for (auto [knack, level] : highestLevel) hardest = std::max(hardest, level);
    EXPECT_EQ(hardest, 3) << "no skill's games got harder over " << runs << " runs";
}

INSTANTIATE_TEST_SUITE_P(EachTopic, ManyRunsTest, ::testing::Values(Cat::READING, Cat::MATH, Cat::MISC),
                         [](const ::testing::TestParamInfo<Cat>& info) { return ::ToString(info.param); });

INSTANTIATE_TEST_SUITE_P(EachTopic, FreshInstallRunTest,
                         ::testing::Values(Cat::READING, Cat::MATH, Cat::MISC),
                         [](const ::testing::TestParamInfo<Cat>& info) { return ::ToString(info.param); });

}  // namespace
