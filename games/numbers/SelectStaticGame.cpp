// Select-all-matching: the grid by topic (digits, letters or words), the taps, the end.

#include "games/numbers/SelectStaticGame.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

#include "characters/MonkeyController.h"
#include "core/Constants.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/RandomUtil.h"
#include "core/Touchable.h"
#include "core/UtilLayoutGroup.h"
#include "gamekit/BadWordList.h"
#include "gamekit/GameContext.h"
#include "gamekit/GameTile.h"
#include "gamekit/GameTileText.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitFind.h"
#include "gamekit/QuestionPromptArea.h"
#include "gamekit/WordManager.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace {

using Topic = Constants::GAME_CATEGORIES;
using Knack = Constants::KNACK_CATEGORIES;

// Shuffles tried on one set of letters before new letters are drawn. With the draw limit below, at
// most 50 * 20 = 1000 arrangements go through the word filter, so a start cannot hang on it.
constexpr int kCleanShuffleTries = 50;
constexpr int kCleanDrawTries = 20;
// Seconds the goal's picture may take to arrive; after that the written word stays in the bubble.
constexpr float kWordPictureWait = 5.0f;
constexpr float kWordFontMin = 6.0f, kWordFontMax = 18.0f;

using kit::ActiveTopic;
using kit::Hub;

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
char OtherCase(char c) { return std::islower(static_cast<unsigned char>(c)) ? Upper(c) : Lower(c); }

template <class T>
void ShuffleValues(std::vector<T>& values) {
    RandomUtil::ShuffleArray(values);
}

}  // namespace

void SelectStaticGame::Awake() {
    // The grid's skill follows the topic: letters and words in reading, digits elsewhere.
    controlTrackingType = ActiveTopic() == Topic::READING ? Knack::LETTER_RECOG : Knack::NUMBER_RECOG;
    // The skill is set before this call, so the base start-up already finds the one that fits the
    // topic.
    BaseGame::Awake();
}

// A negative row length or row count is taken as zero, so the result is never negative and can
// size a vector. Three per row in three rows gives 9.
int SelectStaticGame::CellCount() const { return std::max(0, itemsPerRow) * std::max(0, numRows); }

// The number of matching tiles, kept between 0 and the cell count, so `cells - matches` in the
// generators is never negative. The same value decides when the game ends, so the settings behind
// it must not change during play. With 9 cells, a numOptions of 12 gives 9 and -1 gives 0.
int SelectStaticGame::MatchCount() const {
    const int cells = CellCount();
    if (numOptions > cells) {
        platform::Log::Warning("SelectStaticGame: " + std::to_string(numOptions) +
                               " matching tiles do not fit " + std::to_string(cells) +
                               " cells; every cell matches");
        return cells;
    }
    return std::max(0, numOptions);
}

// ---- start ----

void SelectStaticGame::GameStart() {
    BaseGame::GameStart();
    // HandleTouch searches this list and compares the counter with MatchCount(), so both start
    // afresh before a generator adds tiles.
    answerTiles.clear();
    correctAnswersSelected = 0;
    const Topic topic = ActiveTopic();
    if (topic == Topic::READING) {
        // A score of exactly 10 still gets letters; words need more. The word path can also fall
        // back to letters when the bank cannot supply a word.
        if (controlKnackScore <= 10.0f) {
            GenerateLetterOptions();
        } else {
            GenerateWordOptions();
        }
    } else {
        if (topic != Topic::MATH && topic != Topic::MISC)
            platform::Log::Warning("SelectStaticGame: no topic is active; digits are asked");
        GenerateMathOptions();
    }
    // The bubble comes after the generators because they put the value into the goal tile it
    // shows.
    if (solution) {
        GameManager* hub = Hub();
        if (MonkeyController* monkey = hub ? hub->activeMonkey.get() : nullptr)
            monkey->ShowThoughtBubble(solution->gameObject(), 0.0f, false, nullptr);
    }
    // Subscribed once the grid is complete, so no tap is matched against a half-filled tile list.
    // GameEnd() takes the subscription away.
    if (EventManager* events = kit::Existing<EventManager>())
        events->ObjectTouched.Subscribe(this, &SelectStaticGame::HandleTouch);
    // The game flow closes the input for the slide between games; the grid is ready, so it opens again.
    SetInputEnabled(true);
}

// Instantiates one tile and records it in answerTiles, which later serves both taps and layout.
// The value is left to the caller, who must also skip a null result. Position 0 is named
// "Option1".
GameTile* SelectStaticGame::MakeTile(int tilePos) {
    platform::Transform* parent = optionsParent ? optionsParent->transform() : transform();
    platform::GameObject* go = platform::Templates::Instantiate(mathTilePrefab, parent);
    GameTile* tile = go ? go->GetComponentInChildren<GameTile>(true) : nullptr;
    if (!tile) {
        platform::Log::Error("SelectStaticGame: the tile template \"" + mathTilePrefab + "\" holds no tile");
        // Without this the useless object would stay under the options parent.
        if (go) platform::Destroy(go);
        return nullptr;
    }
    go->name = "Option" + std::to_string(tilePos + 1);
    answerTiles.emplace_back(tile);
    if (auto* touch = go->GetComponentInChildren<Touchable>(true)) touch->isTouchable = true;
    return tile;
}

// Draws `count` digits other than `t`, each at most `cap` times. Nine digits twice each cover 18
// cells; for a 19th the cap rises to 3 and all nine open up again.
std::vector<int> SelectStaticGame::DrawDistractorDigits(int t, int count) {
    std::array<int, 10> drawn{};
    std::vector<int> out;
    int cap = 2;
    for (int k = 0; k < count; ++k) {
        std::set<int> exclude{t};
        for (int d = 0; d < 10; ++d)
            if (drawn[static_cast<size_t>(d)] >= cap) exclude.insert(d);
        // Ten entries mean the target and all nine other digits are closed, which would leave the
        // draw nothing to choose from.
        if (exclude.size() >= 10) {
            platform::Log::Warning(
                "SelectStaticGame: more cells than two of every other digit; digits come again");
            cap += 1;
            // Takes back the loop's step, so the round that only raised the cap does not cost a
            // cell and exactly `count` digits come out.
            --k;
            continue;
        }
        // The result indexes `drawn`, so it has to stay below 10.
        const int d = RandomUtil::RandomIntInRangeExcluding(0, 10, exclude);
        drawn[static_cast<size_t>(d)] += 1;
        out.push_back(d);
    }
    return out;
}

// Like the digit draw, but with each case counted apart: 'b' goes to slot 1 and 'B' to slot 27. A
// letter closes in both cases once either count reaches the cap, so under a cap of 2 it can appear
// three times at most, such as b, B, b. The target is excluded by its alphabet position, so
// neither of its cases can slip in as a distractor.
std::vector<char> SelectStaticGame::DrawDistractorLetters(char l, int count) {
    std::array<int, 52> drawn{};  // lower case 0..25, upper case 26..51
    auto slot = [](char c) {
        const int position = Lower(c) - 'a';
        return std::isupper(static_cast<unsigned char>(c)) ? 26 + position : position;
    };
    std::vector<char> out;
    int cap = 2;
    const int target = Lower(l) - 'a';
    for (int k = 0; k < count; ++k) {
        std::set<int> exclude{target};
        for (int p = 0; p < 26; ++p)
            if (drawn[static_cast<size_t>(p)] >= cap || drawn[static_cast<size_t>(26 + p)] >= cap)
                exclude.insert(p);
        // Every alphabet position is closed, the target's included. Raising the cap reopens all
        // but the target, and the stepped-back counter repeats the same cell.
        if (exclude.size() >= 26) {
            platform::Log::Warning("SelectStaticGame: more cells than letters to draw; letters come again");
            cap += 1;
            --k;
            continue;
        }
        const char c = RandomUtil::RandomLetterExcluding(exclude, true);
        drawn[static_cast<size_t>(slot(c))] += 1;
        platform::Log::Info("SELECT STATIC DISTRACTOR " + std::string(1, c));
        out.push_back(c);
    }
    return out;
}

// Runs the filter over the whole sequence, then each row, then each column. With nine letters and
// three per row, the second row is indexes 3 to 5 and the first column is 0, 3, 6. The letters
// must be in the order in which the tiles are created, or the check covers a different grid from
// the one shown.
bool SelectStaticGame::GridReadsClean(const std::vector<char>& letters, int perRow) {
    const BadWordList& filter = BadWordList::Instance();
    const std::string all(letters.begin(), letters.end());
    if (!filter.checkString(all)) return false;
    // A row length of zero would keep the row loop below from advancing, so only the whole
    // sequence is checked.
    if (perRow < 1) return true;
    const int n = static_cast<int>(letters.size());
    for (int start = 0; start < n; start += perRow) {
        // substr stops at the end of the string, so a shorter last row is checked as it is.
        if (!filter.checkString(all.substr(static_cast<size_t>(start), static_cast<size_t>(perRow))))
            return false;
    }
    for (int col = 0; col < perRow; ++col) {
        std::string column;
        for (int i = col; i < n; i += perRow) column += all[static_cast<size_t>(i)];
        if (!filter.checkString(column)) return false;
    }
    return true;
}

// Builds the digit grid: the matches first, then distractors for the other cells, then a shuffle.
// Nine cells with three matches need six distractors.
void SelectStaticGame::GenerateMathOptions() {
    const int t = RandomUtil::RandomIntInRange(0, 10);
    target = std::to_string(t);
    if (solution) solution->SetValue(t, false);
    SetQuestionPrompt(std::vector<std::string>{target});

    const int cells = CellCount();
    const int matches = MatchCount();
    std::vector<int> values(static_cast<size_t>(matches), t);
    for (int d : DrawDistractorDigits(t, cells - matches)) values.push_back(d);
    ShuffleValues(values);
    for (int p = 0; p < static_cast<int>(values.size()); ++p) {
        GameTile* tile = MakeTile(p);
        if (!tile) continue;
        // Correctness is worked out from the value after the shuffle, so no separate list of
        // matching positions has to be kept in step.
        tile->SetValue(values[static_cast<size_t>(p)], values[static_cast<size_t>(p)] == t);
        SetTilePosition(tile->gameObject(), p);
    }
}

// Turns a running index into a cell: the remainder is the column, the quotient the row. With the
// template's start of (-2, -4.5) and steps of 5 and 4, index 5 at three per row is column 2, row
// 1, at (8, -0.5). Rows therefore fill from the bottom up. The guard also prevents a division by
// zero.
void SelectStaticGame::SetTilePosition(platform::GameObject* tile, int tilePos) {
    if (!tile || itemsPerRow < 1) return;
    // Every row length other than three uses the quarters step.
    const float dx = itemsPerRow == 3 ? rowXOffsetTriplets : rowXOffsetQuarters;
    tile->transform()->SetPosition({rowStartX + dx * static_cast<float>(tilePos % itemsPerRow),
                                    rowStartY + rowYOffset * static_cast<float>(tilePos / itemsPerRow),
                                    0.0f});
}

// Builds a letter grid that passes the word filter if one turns up within the limits. In mixed
// case a tile matches when its lower-case form equals `l`, so `l` itself has to be lower case
// there.
void SelectStaticGame::GenerateLetterOptions() {
    const char l = RandomUtil::RandomLetter();
    target = std::string(1, l);
    // In mixed case the bubble shows both forms, such as "Bb", because either one counts as a
    // match.
    if (solution) solution->SetValue(mixedCase ? std::string{Upper(l), l} : target, false);
    SetQuestionPrompt(std::vector<std::string>{target});

    const int cells = CellCount();
    const int matches = MatchCount();
    std::vector<char> letters;
    // The inner loop only rearranges the letters; this outer one replaces them, since some sets
    // may fail in every order tried. It has no condition of its own and leaves through one of the
    // two breaks.
    for (int tries = 0;; ++tries) {
        letters.assign(static_cast<size_t>(matches), l);
        if (mixedCase)
            for (char& c : letters)
                if (RandomUtil::RandomIntInRange(0, 2) == 0) c = OtherCase(c);
        for (char c : DrawDistractorLetters(l, cells - matches)) letters.push_back(c);
        bool clean = false;
        for (int s = 0; s < kCleanShuffleTries && !clean; ++s) {
            ShuffleValues(letters);
            clean = GridReadsClean(letters, itemsPerRow);
        }
        if (clean) break;
        // The last arrangement is kept, because a game without tiles could not be played.
        if (tries + 1 >= kCleanDrawTries) {
            platform::Log::Warning(
                "SelectStaticGame: no letter grid passed the word filter; the last one is used");
            break;
        }
    }
    // Tiles are made in the order that was just checked; changing it here would undo the filter's
    // work.
    for (int p = 0; p < static_cast<int>(letters.size()); ++p) {
        GameTile* tile = MakeTile(p);
        if (!tile) continue;
        const char c = letters[static_cast<size_t>(p)];
        tile->SetValue(c, mixedCase ? Lower(c) == l : c == l);
    }
    PlaceLaidOutTiles();
}

// Builds the word grid and asks the bank to send the word's picture to the goal's first sprite
// renderer. Both fallbacks leave before anything is set here, so the letter generator starts
// clean.
void SelectStaticGame::GenerateWordOptions() {
    WordManager* words = kit::Existing<WordManager>();
    if (!words) {
        platform::Log::Warning("SelectStaticGame: no word bank; letters are asked");
        GenerateLetterOptions();
        return;
    }
    auto* holder = solution ? solution->GetComponentInChildren<platform::SpriteRenderer>(true) : nullptr;
    WordPtr w = words->GetRandomWord(nullptr, WordManager::PictureTarget(holder));
    if (!w) {
        platform::Log::Warning("SelectStaticGame: the word bank gave no word; letters are asked");
        GenerateLetterOptions();
        return;
    }
    target = w->GetWord();
    if (auto* text = solution ? dynamic_cast<GameTileText*>(solution.get()) : nullptr) {
        // A picture that is already there replaces the word at once. Otherwise the word is shown
        // and a routine swaps it out if the picture comes later.
        if (holder && holder->sprite) {
            // Only the text's object is switched off; the tile has to stay on to show the picture.
            if (platform::TextMesh* mesh = text->text.get()) mesh->gameObject()->SetActive(false);
        } else {
            text->SetValue(target, false);
            if (platform::TextMesh* mesh = text->text.get()) {
                mesh->enableAutoSizing = true;
                mesh->fontSizeMin = kWordFontMin;
                mesh->fontSizeMax = kWordFontMax;
            }
            StartRoutine(ShowWordPictureCo());
        }
    }

    const int cells = CellCount();
    const int matches = MatchCount();
    std::vector<std::string> values(static_cast<size_t>(matches), target);
    const std::vector<WordPtr> others = words->GetRandomWords(cells - matches, {w}, 5, 2);
    for (int k = 0; k < cells - matches; ++k) {
        // A bank with too few other words fills the rest of the grid with them again.
        if (others.empty()) break;
        // The remainder wraps round a short list: four other words over six cells are taken as 0,
        // 1, 2, 3, 0, 1. The empty check above also keeps this from dividing by zero.
        values.push_back(others[static_cast<size_t>(k) % others.size()]->GetWord());
    }
    ShuffleValues(values);
    for (int p = 0; p < static_cast<int>(values.size()); ++p) {
        GameTile* tile = MakeTile(p);
        if (!tile) continue;
        tile->SetValue(values[static_cast<size_t>(p)], values[static_cast<size_t>(p)] == target);
        if (auto* text = dynamic_cast<GameTileText*>(tile); text && text->text) {
            // Words differ in length, so the text sizes itself within the same limits as the
            // goal's word.
            text->text->enableAutoSizing = true;
            text->text->fontSizeMin = kWordFontMin;
            text->text->fontSizeMax = kWordFontMax;
        }
    }
    PlaceLaidOutTiles();
}

// Hides the goal's word once its picture is there. The goal and its renderer are looked up on
// every check instead of being held, since the goal may disappear while the routine waits.
platform::Routine SelectStaticGame::ShowWordPictureCo() {
    const float since = platform::Time::time();
    co_await platform::Until([this, since] {
        auto* holder = solution ? solution->GetComponentInChildren<platform::SpriteRenderer>(true) : nullptr;
        return (holder && holder->sprite) || platform::Time::time() - since > kWordPictureWait;
    });
    auto* holder = solution ? solution->GetComponentInChildren<platform::SpriteRenderer>(true) : nullptr;
    auto* text = solution ? dynamic_cast<GameTileText*>(solution.get()) : nullptr;
    // The wait also ends on timeout, so the picture is tested again; without one the word stays
    // readable.
    if (holder && holder->sprite && text && text->text) text->text->gameObject()->SetActive(false);
}

void SelectStaticGame::PlaceLaidOutTiles() {
    if (!answerLayoutGroup) {
        // Without a layout the tiles take the digit grid's places.
        for (size_t p = 0; p < answerTiles.size(); ++p)
            if (answerTiles[p]) SetTilePosition(answerTiles[p]->gameObject(), static_cast<int>(p));
        return;
    }
    // The tiles became children after the layout was built, so it has to collect them before it
    // can place them.
    answerLayoutGroup->LoadChildren();
    answerLayoutGroup->LayoutObjects();
}

// ---- taps and end ----

void SelectStaticGame::HandleTouch(Touchable* t) {
    if (!t || gameEndTriggered) return;
    GameTile* tile = nullptr;
    for (const auto& candidate : answerTiles) {
        if (!candidate) continue;
        if (candidate->gameObject() == t->gameObject() || t->transform()->IsChildOf(candidate->transform()))
            tile = candidate.get();
    }
    // The active check keeps a tile that was already found from being counted twice.
    if (!tile || !tile->isCorrect || !tile->gameObject()->activeSelf()) return;
    correctAnswersSelected += 1;
    // Switched off rather than destroyed, so its entry in answerTiles stays valid; no layout
    // follows, so the other tiles keep their places.
    tile->gameObject()->SetActive(false);
    // With three matches, the third correct tap ends the game.
    if (correctAnswersSelected >= MatchCount()) GameEnd();
}

void SelectStaticGame::GameEnd() {
    BaseGame::GameEnd();
    if (EventManager* events = kit::Existing<EventManager>())
        events->ObjectTouched.Unsubscribe(this, &SelectStaticGame::HandleTouch);
}

// ---- the template ----
// The select-all-matching template: the tile template, the grid right of the character (the digit places
// and the layout box of letters and words give the same three by three cells), the bubble's tile with a
// place for a word's picture, and the question banner.

namespace {

constexpr float kTileScale = 1.3f;
constexpr float kColumnStep = 5.0f;
constexpr float kRowStep = 4.0f;
const platform::Vector3 kGridCentre{3.0f, -0.5f, 0.0f};  // columns at -2, 3, 8; rows at -4.5, -0.5, 3.5
// The goal in the thought bubble: a letter or digit stands 49 pixels high on the smallest screen.
constexpr float kSolutionScale = 0.8f;
constexpr float kWordPictureScale = 0.7f;

// The kit's text tile on a sunny card, which stands out on every topic's paper.
void SunnyCard(platform::GameObject* tile) {
    // Looks at direct children only, and recolours those named "Tile"; a template without one
    // keeps its colours.
    for (platform::Transform* child : tile->transform()->children()) {
        if (child->gameObject()->name != "Tile") continue;
        if (auto* card = child->gameObject()->GetComponent<platform::SpriteRenderer>())
            card->color = kit::kSun;
    }
}

platform::GameObject* BuildTile(platform::Transform* parent) {
    platform::GameObject* root = platform::Templates::Instantiate("GameTileText", parent);
    if (!root) return nullptr;
    SunnyCard(root);
    root->name = SelectStaticGame::kTileTemplate;
    root->transform()->SetLocalScale({kTileScale, kTileScale, 1.0f});
    // MakeTile() switches this on for each tile, and the touch event hands it to HandleTouch.
    root->AddComponent<Touchable>();
    return root;
}

platform::GameObject* BuildSelectStaticGame(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("SelectStaticGame", parent);
    auto* game = root->AddComponent<SelectStaticGame>();
    QuestionPrompt prompt;
    prompt.promptTextHead = "Find";
    for (auto topic : {Constants::GAME_CATEGORIES::READING, Constants::GAME_CATEGORIES::MATH,
                       Constants::GAME_CATEGORIES::MISC})
        game->promptsByCategory.Add(topic, prompt);

    platform::GameObject* content = platform::GameObject::Create("Content", root->transform());
    game->gameContent = content;

    // The digit grid starts one step left of and below the centre: 3 - 5 = -2 and -0.5 - 4 = -4.5.
    // This centres it only for three columns and three rows.
    game->rowStartX = kGridCentre.x - kColumnStep;
    game->rowStartY = kGridCentre.y - kRowStep;
    game->rowXOffsetTriplets = kColumnStep;
    game->rowYOffset = kRowStep;
    platform::GameObject* options = platform::GameObject::Create("Options", content->transform());
    options->transform()->SetLocalPosition(kGridCentre);
    auto* layout = options->AddComponent<UtilLayoutGroup>();
    // Must equal itemsPerRow: the word filter cuts its rows and columns by that number, and
    // another wrap would show lines it never checked.
    layout->wrap = game->itemsPerRow;
    layout->useBoxWidth = true;
    layout->useBoxHeight = true;
    // Extents are half sizes, so the box is 15 by 12 and divides into three by three cells of 5 by
    // 4, the digit grid's steps.
    layout->boxSize.extents = {1.5f * kColumnStep, 1.5f * kRowStep, 0.0f};
    game->optionsParent = options;
    game->answerLayoutGroup = layout;

    if (platform::GameObject* goal = platform::Templates::Instantiate("GameTileText", content->transform())) {
        goal->name = "Solution";
        SunnyCard(goal);
        goal->transform()->SetLocalScale({kSolutionScale, kSolutionScale, 1.0f});
        // The first picture under the tile: a word's picture is shown here in place of the word.
        platform::SpriteRenderer* picture =
            kit::PictureChild(goal->transform(), "Picture", "", {0.0f, 0.0f, -0.1f}, kWordPictureScale, 3);
        // The word generator takes the first sprite renderer it finds under the goal. Behind the
        // card in the child order, this one would be passed over and the card taken for the
        // picture.
        picture->transform()->SetAsFirstSibling();
        goal->SetActive(false);  // shown in the thought bubble
        game->solution = goal->GetComponent<GameTile>();
    }
    if (platform::GameObject* banner =
            platform::Templates::Instantiate("QuestionPromptArea", root->transform())) {
        game->questionPromptArea = banner->GetComponent<QuestionPromptArea>();
    }
    return root;
}

// These objects register the builders as they are constructed at program start, before a game asks
// for either template by name.
const platform::TemplateRegistrar kTileTemplate(SelectStaticGame::kTileTemplate, BuildTile);
const platform::TemplateRegistrar kSelectStaticTemplate(SelectStaticGame::kTemplate, BuildSelectStaticGame);

}  // namespace
