// Every screen a family meets, looked at every half second as boxes on the screen: the home screen, the
// topics, every game kind of each topic played by its solver in one run (so every transition between two
// games and into the sticker book is seen), the book with a sticker picked and placed, and the grown-ups
// area; at the three screen shapes of the target tablets. A fault names the screen, the seconds since
// it came and the items (tests/support/ScreenLayout.h says what counts).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/InputManager.h"
#include "gamekit/FaceBackdrop.h"
#include "gamekit/Game.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "shell/GameController.h"
#include "shell/GameQueue.h"
#include "shell/GameSelectView.h"
#include "shell/HomeButton.h"
#include "shell/SettingsManager.h"
#include "shell/StickerBook.h"
#include "shell/StickerBookEntrance.h"
#include "shell/StickerBookGameView.h"
#include "shell/StickerOption.h"
#include "shell/TopicGameLists.h"
#include "support/GameSolver.h"
#include "support/PlayHarness.h"
#include "support/SanitizedBuild.h"
#include "support/ScreenAim.h"
#include "support/ScreenLayout.h"

namespace {

using Cat = Constants::GAME_CATEGORIES;
using testing_support::PlayHarness;

struct ScreenShape {
    int width;
    int height;
};

// What is on screen, as a report names it.
std::string ScreenName() {
    const std::string scene = PlayHarness::ActiveScene();
    if (scene != "SceneGame") return scene;
    platform::GameObject* screen = PlayHarness::CurrentScreen();
    if (!screen) return scene;
    if (dynamic_cast<GameSelectView*>(screen->GetComponent<kit::Game>())) return "topics";
    if (dynamic_cast<StickerBookGameView*>(screen->GetComponent<kit::Game>())) return "sticker book";
    if (screen->GetComponent<kit::Game>()) return ::ToString(PlayHarness::CurrentGameKind());
    return scene;
}

// Faces still drawn below 40 pixels at 1280x720, each with why it is not larger; any other small face
// fails. (Each is a text or picture of the named object; the size rule alone is waived for it, always, only
// for a text longer than one letter, only for a word (three letters or more), or only while the tile
// holding it is scaled below its own size.)
enum class Waived { Always, LongerThanALetter, AWord, WhileTileShrunk };
struct SmallFace {
    const char* object;
    const char* why;
    Waived when = Waived::Always;
};
constexpr SmallFace kSmallFacesLeft[] = {
    {"(Equation/Left/Text)", "the hover before the reveal shrinks the tile to 0.7 as its number fades",
     Waived::WhileTileShrunk},
    {"(Equation/Operator/Text)", "the hover before the reveal shrinks the tile to 0.7 as its sign fades",
     Waived::WhileTileShrunk},
    {"(Equation/Equals/Text)", "the hover before the reveal shrinks the tile to 0.7 as its sign fades",
     Waived::WhileTileShrunk},
    {"(Equation/Right/Text)", "the hover before the reveal shrinks the tile to 0.7 as its number fades",
     Waived::WhileTileShrunk},
    {"(Options/Option", "a word auto-sizes between 6 and 18 to its tile, three tiles to a row",
     Waived::LongerThanALetter},
    {"(Cloud/Goal/Text)", "a word (on a tile drawn at 0.85) shrinks to the goal tile in the thought bubble",
     Waived::AWord},
    {"(Cloud/Solution/Text)",
     "a word whose picture has not come auto-sizes between 6 and 18 on the goal tile", Waived::AWord},
    {"(Cloud/BlocksGoal/Text)",
     "the number the blocks make stands in the bubble at half a tile, as the game scales it"},
    {"(Targets/ParachuteTargetText/Text)",
     "a word shrinks to the card; on the smallest parachute it would need a card twice as wide",
     Waived::AWord},
    {"BubbleTargetSet/Inner/Picture",
     "a bubble's pictures stand at 0.7 of their size (0.56 for five or six) in its fixed grid"},
};

// The text an item or fault names: `text "our" (path)`.
std::string QuotedText(const std::string& named) {
    const size_t open = named.find("text \"");
    if (open == std::string::npos) return "";
    const size_t from = open + 6;
    const size_t close = named.find("\" (", from);
    return close == std::string::npos ? "" : named.substr(from, close - from);
}

// The text a fault of the size rule names: `... : text "our" (path) ...`.
std::string FaultText(const std::string& fault) {
    const size_t open = fault.find(": text \"");
    return open == std::string::npos ? "" : QuotedText(fault.substr(open));
}

// Whether the tile holding the face the fault names stands scaled below its own size.
bool TileShrunk(const std::string& fault, const testing_support::ScreenFrame& frame) {
    for (const testing_support::FaceLook& face : frame.faces) {
        if (fault.find(face.name + " ") == std::string::npos) continue;
        for (const testing_support::LayoutItem& item : frame.items) {
            if (item.id != face.id || !item.object) continue;
            const platform::Transform* tile = item.object->transform()->parent();
            return tile && tile->localScale().x < 0.99f;
        }
    }
    return false;
}

bool SmallFaceLeft(const std::string& fault, const testing_support::ScreenFrame& frame) {
    if (fault.rfind(testing_support::kSmallFaceRule, 0) != 0) return false;
    return std::any_of(std::begin(kSmallFacesLeft), std::end(kSmallFacesLeft), [&](const SmallFace& f) {
        if (fault.find(f.object) == std::string::npos) return false;
        switch (f.when) {
            case Waived::Always:
                return true;
            case Waived::LongerThanALetter:
                return FaultText(fault).size() > 1;
            case Waived::AWord:
                return FaultText(fault).size() > 2;
            case Waived::WhileTileShrunk:
                return TileShrunk(fault, frame);
        }
        return false;
    });
}

// Looks at a frame every half second of every screen (and at the frame before it, to tell a sliding
// item from one standing cut by the edge); keeps each fault once, with where and when it came first.
class LayoutWatch {
public:
    explicit LayoutWatch(PlayHarness& play, std::string shape) : play_(play), shape_(std::move(shape)) {
        play_.SetStepTimer([this](double) { OnStep(); });
    }
    ~LayoutWatch() { play_.SetStepTimer({}); }
    LayoutWatch(const LayoutWatch&) = delete;
    LayoutWatch& operator=(const LayoutWatch&) = delete;

    std::string Report() const {
        std::string out;
        for (const auto& [fault, seen] : faults_)
            out += "  " + seen.where +
                   (seen.count > 1 ? " (" + std::to_string(seen.count) + " frames)" : "") + "\n";
        return out;
    }
    size_t framesLooked() const { return looked_; }
    // Each screen's longest text a child reads (on a tile or in the thought bubble).
    const std::map<std::string, std::string>& longestFaces() const { return longestFaces_; }

private:
    struct Seen {
        std::string where;
        int count = 0;
    };

    void OnStep() {
        const double now = platform::Time::timeAsDouble();
        const std::string screen = ScreenName();
        if (screen != screen_) {
            from_ = screen_;
            screen_ = screen;
            screenStart_ = now;
            nextLook_ = now;
        }
        if (pending_) {
            pending_ = false;
            const testing_support::ScreenFrame frame = testing_support::CaptureScreenFrame();
            ++looked_;
            for (const testing_support::FaceLook& face : frame.faces) {
                const std::string text = QuotedText(face.name);
                std::string& longest = longestFaces_[screen_];
                if (text.size() > longest.size()) longest = text;
            }
            char when[32];
            std::snprintf(when, sizeof when, "%.1f s", now - screenStart_);
            std::set<std::string> blankNow;
            travel_.Look(frame, before_);
            for (const std::string& fault :
                 testing_support::LayoutFaults(frame, before_, lastLook_, travel_.travelling())) {
                if (SmallFaceLeft(fault, frame)) continue;
                // A tile fading out or turning is blank for a moment; one blank at two looks running
                // (half a second apart) stays blank.
                if (fault.rfind(kBlankRule, 0) == 0) {
                    const std::string tile = fault.substr(0, fault.find(" ["));
                    blankNow.insert(tile);
                    if (!blankBefore_.count(tile)) continue;
                }
                // The boxes change from frame to frame; the fault is the rule and the items.
                std::string key = screen_ + " | ";
                for (size_t i = 0; i < fault.size(); ++i) {
                    if (fault[i] == '[') {
                        while (i < fault.size() && fault[i] != ']') ++i;
                        continue;
                    }
                    key += fault[i];
                }
                Seen& seen = faults_[key];
                if (seen.count++ == 0) {
                    // The ended screen stays for a few seconds while the next one comes in.
                    const std::string after = now - screenStart_ < kTransitionSeconds && !from_.empty()
                                                  ? " (coming after " + from_ + ")"
                                                  : "";
                    seen.where = shape_ + " " + screen_ + after + " at " + when + ": " + fault;
                    // One picture per rule and screen is enough to see it.
                    const std::string shotKey = screen_ + fault.substr(0, fault.find(':'));
                    if (shots_ < kShots && shotsTaken_.insert(shotKey).second) {
                        const std::string path = std::string(GAME_BINARY_DIR) + "/screen_overlap/" + shape_ +
                                                 "_" + std::to_string(shots_++) + ".png";
                        play_.Screenshot(path);
                        seen.where += " (" + path + ")";
                    }
                }
            }
            blankBefore_ = std::move(blankNow);
            lastLook_ = frame;
        } else if (now >= nextLook_) {
            before_ = testing_support::CaptureScreenFrame(false);
            pending_ = true;
            nextLook_ += 0.5;
        }
    }

    static constexpr int kShots = 60;
    static constexpr const char* kBlankRule = "blank tile";
    static constexpr double kTransitionSeconds = 8.0;
    PlayHarness& play_;
    std::string shape_;
    std::string screen_;
    std::string from_;
    double screenStart_ = 0;
    double nextLook_ = 0;
    bool pending_ = false;
    testing_support::ScreenFrame before_;
    testing_support::ScreenFrame lastLook_;
    testing_support::TravelWatch travel_;
    std::map<std::string, Seen> faults_;
    std::map<std::string, std::string> longestFaces_;
    std::set<std::string> shotsTaken_;
    std::set<std::string> blankBefore_;
    size_t looked_ = 0;
    int shots_ = 0;
};

// Every built game kind with a solver, once, under the first topic that lists it.
std::map<Cat, std::vector<Constants::GAMES>> KindsByTopic() {
    std::map<Cat, std::vector<Constants::GAMES>> out;
    std::vector<Constants::GAMES> seen;
    for (Cat topic : {Cat::READING, Cat::MATH, Cat::MISC}) {
        for (const Game& entry : TopicGameList(topic)) {
            if (!platform::Templates::Has(GameController::GameTemplateKey(entry.gameType))) continue;
            if (!testing_support::SolverFor(entry.gameType)) continue;
            if (std::find(seen.begin(), seen.end(), entry.gameType) != seen.end()) continue;
            seen.push_back(entry.gameType);
            out[topic].push_back(entry.gameType);
        }
    }
    // The sanitizer build runs many times slower: two kinds a topic still show every screen and both
    // kinds of transition.
    if (GAME_TEST_SANITIZED)
        for (auto& [topic, kinds] : out)
            if (kinds.size() > 2) kinds.resize(2);
    return out;
}

std::string ShapeName(const ScreenShape& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

class ScreenOverlapTour : public ::testing::Test {
protected:
    // The closed book: tapped once it has landed; a sticker of the pick row, then that sticker pulled
    // out of the tray onto the page.
    void PickAndPlaceSticker(PlayHarness& play) {
        auto* step =
            dynamic_cast<StickerBookGameView*>(PlayHarness::CurrentScreen()->GetComponent<kit::Game>());
        ASSERT_NE(step, nullptr);
        platform::Ref<StickerBookEntrance> closed(step->book.get());
        ASSERT_TRUE(closed);
        ASSERT_TRUE(play.RunUntil([&] { return closed->isClickable; }, 15.0f))
            << "the closed book never landed";
        play.Advance(0.5f);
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
        play.Advance(1.0f);
        StickerOption* offer = option(book->stickerOptions.size() / 2);
        ASSERT_NE(offer, nullptr);
        const std::string id = offer->stickerID;
        ASSERT_TRUE(testing_support::TapOn(offer->gameObject()));
        ASSERT_TRUE(play.RunUntil([&] { return book->checkViewportCollisions; }, 6.0f));
        play.Advance(2.0f);
        StickerOption* entry = nullptr;
        for (const auto& t : book->carouselTransforms)
            if (auto* o = t ? t->gameObject()->GetComponent<StickerOption>() : nullptr)
                if (o->stickerID == id) entry = o;
        ASSERT_NE(entry, nullptr) << "the picked sticker is not in the tray";
        const auto from = testing_support::ScreenPointOf(entry->gameObject());
        ASSERT_TRUE(from.has_value());
        const platform::Vector3 to = platform::Camera::main()->WorldToScreenPoint({4.0f, 2.5f, 0.0f});
        platform::ScriptedInput::DragScreen({*from, {to.x, to.y}}, 20);
        ASSERT_TRUE(play.RunUntil([] { return !platform::ScriptedInput::Busy(); }, 3.0f));
        play.Advance(3.0f);
    }

    void BackToTopics(PlayHarness& play) {
        GameManager* hub = GameManager::instance();
        HomeButton* back = hub->backButton.get();
        ASSERT_NE(back, nullptr);
        platform::GameObject* shown = back->bookButton && back->bookButton->activeInHierarchy()
                                          ? back->bookButton.get()
                                          : back->simpleButton.get();
        ASSERT_TRUE(testing_support::TapOn(shown));
        ASSERT_TRUE(play.RunUntil(
            [] { return PlayHarness::Settled("SceneGame") && ScreenName() == "topics"; }, 15.0f))
            << "the back button did not bring the topics back";
    }

    void PlayTopic(PlayHarness& play, Cat topic, const std::vector<Constants::GAMES>& kinds) {
        PlayHarness::ForceFirstRun(topic, kinds);
        GameManager::instance()->GetGameQueue()->gameRunLength = static_cast<int>(kinds.size());
        ASSERT_TRUE(play.OpenTopic(topic)) << "the notebook of " << ::ToString(topic) << " never opened";
        const kit::Game* last = nullptr;
        for (size_t played = 0; played < kinds.size(); ++played) {
            kit::Game* game = play.WaitForGame(last, 90.0f);
            ASSERT_NE(game, nullptr) << "game " << played + 1 << " of " << ::ToString(topic) << " never came";
            last = game;
            const Constants::GAMES kind = PlayHarness::CurrentGameKind();
            ASSERT_TRUE(play.PlayGameOnScreen(*game)) << ::ToString(kind);
        }
        ASSERT_TRUE(play.RunUntil(
            [] {
                platform::GameObject* screen = PlayHarness::CurrentScreen();
                return screen && dynamic_cast<StickerBookGameView*>(screen->GetComponent<kit::Game>());
            },
            30.0f))
            << "the run of " << ::ToString(topic) << " never reached the sticker book";
        PickAndPlaceSticker(play);
        if (HasFatalFailure()) return;
        BackToTopics(play);
    }
    // The whole tour at `shape`: a new player, or with `level` above 0 a player whose every skill score
    // makes the games choose that level (the reading games then ask for words).
    void Tour(const ScreenShape& shape, int level,
              const std::map<Cat, std::vector<Constants::GAMES>>& kindsByTopic,
              std::map<std::string, std::string>* longestFaces = nullptr) {
        if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
        if (GAME_TEST_SANITIZED && shape.width != 1280)
            GTEST_SKIP() << "the sanitizer build looks at one screen shape";
        std::filesystem::create_directories(std::string(GAME_BINARY_DIR) + "/screen_overlap");
        testing_support::PlayOptions options;
        options.width = shape.width;
        options.height = shape.height;
        PlayHarness play(options);
        const std::string name = ShapeName(shape) + (level > 0 ? "_level" + std::to_string(level) : "");
        LayoutWatch watch(play, name);

        ASSERT_TRUE(play.Boot(20.0f));
        play.Advance(3.0f);
        play.StartAsDefaultPlayer();
        ASSERT_NE(play.WaitForNotebook(Cat::READING), nullptr) << "the topics never came";
        if (level > 0) PlayHarness::SetAllKnackScores(PlayHarness::ScoreForDifficulty(level));
        for (const auto& [topic, kinds] : kindsByTopic) {
            PlayTopic(play, topic, kinds);
            if (HasFatalFailure()) break;
        }
        if (!HasFatalFailure()) {
            ASSERT_TRUE(platform::SceneManager::LoadScene("SceneSettings"));
            play.Advance(2.0f);
            SettingsManager* settings = SettingsManager::instance();
            ASSERT_NE(settings, nullptr);
            settings->GoPlayerProgressView();
            play.Advance(3.0f);
        }
        if (longestFaces) *longestFaces = watch.longestFaces();
        EXPECT_GT(watch.framesLooked(), 100u);
        EXPECT_EQ(watch.Report(), "") << "faults at " << name;
    }
};

class ScreenOverlapTest : public ScreenOverlapTour, public ::testing::WithParamInterface<ScreenShape> {};

TEST_P(ScreenOverlapTest, NoTextOverlapsOrRunsOutAndNothingBlankTakesTouches) {
    Tour(GetParam(), 0, KindsByTopic());
}

// A new player meets letters; a skilled one meets the words of the reading games that ask for them (the
// balloons' word cards, the word goal in the thought bubble, the word search's longest list), the
// hardest numbers and the largest sets and layouts of every game kind.
class ScreenOverlapSkilledTest : public ScreenOverlapTour,
                                 public ::testing::WithParamInterface<ScreenShape> {};

TEST_P(ScreenOverlapSkilledTest, ASkilledPlayersWordsAndHardestNumbersFitToo) {
    using G = Constants::GAMES;
    std::map<Cat, std::vector<G>> kinds = KindsByTopic();
    // The finding games come once more with numbers, the hardest of them.
    if (!GAME_TEST_SANITIZED)
        for (G finding : {G::FIND_BALLOONS, G::FIND_STAMPEDE, G::FIND_PARACHUTE, G::FIND_HOLES,
                          G::FIND_GALLERY, G::SELECT_STATIC})
            if (std::find(kinds[Cat::MATH].begin(), kinds[Cat::MATH].end(), finding) ==
                kinds[Cat::MATH].end())
                kinds[Cat::MATH].push_back(finding);
    std::map<std::string, std::string> longest;
    Tour(GetParam(), 3, kinds, &longest);
    if (IsSkipped()) return;
    // The pass looked at what it came for, in the kinds it toured (the sanitizer build tours fewer).
    auto toured = [&](G g) {
        return std::any_of(kinds.begin(), kinds.end(), [&](const auto& topic) {
            return std::find(topic.second.begin(), topic.second.end(), g) != topic.second.end();
        });
    };
    for (G asking : {G::FIND_BALLOONS, G::SELECT_STATIC}) {
        if (!toured(asking)) continue;
        EXPECT_GE(longest[::ToString(asking)].size(), 3u) << ::ToString(asking) << " asked for no word";
    }
    if (toured(G::SPELLING_WORD_SEARCH)) {
        const std::string& list = longest[::ToString(G::SPELLING_WORD_SEARCH)];
        EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 4) << "the word search's list:\n" << list;
    }
}

// The check's own fixtures start on the sorting screen, two seconds into play, where tiles carry faces.
class ScreenOverlapCheck : public ::testing::Test {
protected:
    void SetUp() override {
        if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
        kit::Game* game = play.OpenGame(Cat::READING, {Constants::GAMES::SORT});
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(play.RunUntil([&] { return game->gameStarted; }, 20.0f));
        play.Advance(2.0f);
    }
    PlayHarness play;
};

// The check itself on a screen made wrong on purpose: sorting's letters in the colours they had before
// each tile was chosen to set its face off (orange on yellow) are named, with their colours; the same
// screen in its own colours shows none.
TEST_F(ScreenOverlapCheck, FindsFacesLowInContrastWithTheirTiles) {
    // Three looks as the tour takes them: one, then half a second later the frame before and the look.
    auto lowContrast = [&] {
        const testing_support::ScreenFrame earlier = testing_support::CaptureScreenFrame();
        play.Advance(0.5f);
        const testing_support::ScreenFrame before = testing_support::CaptureScreenFrame(false);
        play.Step();
        std::vector<std::string> found;
        for (const std::string& fault :
             testing_support::LayoutFaults(testing_support::CaptureScreenFrame(), before, earlier))
            if (fault.rfind("face in low contrast", 0) == 0) found.push_back(fault);
        return found;
    };
    EXPECT_EQ(lowContrast(), std::vector<std::string>{});

    std::vector<std::string> letters;
    for (kit::FaceBackdrop* backdrop : PlayHarness::FindAll<kit::FaceBackdrop>()) {
        if (!backdrop->face || !backdrop->tile || !backdrop->face->gameObject()->activeInHierarchy())
            continue;
        backdrop->SetEnabled(false);
        backdrop->tile->color = platform::Color::FromBytes(0xF2, 0xD0, 0x3A);
        backdrop->face->color = platform::Color::FromBytes(0xF5, 0x9A, 0x23);
        letters.push_back("text \"" + backdrop->face->text + "\"");
    }
    ASSERT_FALSE(letters.empty()) << "no lettered tile on the sorting screen";
    const std::vector<std::string> found = lowContrast();
    std::string all;
    for (const std::string& fault : found) all += fault + "\n";
    EXPECT_EQ(found.size(), letters.size()) << all;
    for (const std::string& letter : letters)
        EXPECT_NE(all.find(letter), std::string::npos) << letter << " in\n" << all;
}

// A tilted card's number fitted to its box (a hopping pony's "10") is inside that box; the same number
// held at a size too large for the box runs out of it and is named.
TEST_F(ScreenOverlapCheck, ATiltedTextFittedToItsBoxStaysInItAndAnOversizedOneIsNamed) {
    platform::TextMesh* number = nullptr;
    for (kit::FaceBackdrop* backdrop : PlayHarness::FindAll<kit::FaceBackdrop>())
        if (!number && backdrop->face && backdrop->face->gameObject()->activeInHierarchy() &&
            backdrop->face->enableAutoSizing)
            number = backdrop->face.get();
    ASSERT_NE(number, nullptr) << "no fitted face on the sorting screen";
    number->text = "10";
    number->transform()->SetLocalEulerAngles({0, 0, 12});
    auto outOfBox = [&] {
        play.Advance(0.5f);
        const testing_support::ScreenFrame before = testing_support::CaptureScreenFrame(false);
        play.Step();
        for (const std::string& fault :
             testing_support::LayoutFaults(testing_support::CaptureScreenFrame(), before, before))
            if (fault.rfind("text runs out of its box: text \"10\"", 0) == 0) return fault;
        return std::string();
    };
    EXPECT_EQ(outOfBox(), "");
    number->fontSizeMin = number->fontSizeMax = 2.0f * number->fontSizeMax;
    EXPECT_NE(outOfBox(), "");
}

const auto kTabletShapes =
    ::testing::Values(ScreenShape{1280, 720}, ScreenShape{1280, 800}, ScreenShape{1024, 768});
INSTANTIATE_TEST_SUITE_P(TabletShapes, ScreenOverlapTest, kTabletShapes,
                         [](const auto& info) { return ShapeName(info.param); });
INSTANTIATE_TEST_SUITE_P(TabletShapes, ScreenOverlapSkilledTest, kTabletShapes,
                         [](const auto& info) { return ShapeName(info.param); });

}  // namespace
