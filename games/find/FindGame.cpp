// The find engine: goal and options by topic, the goal tile, the target loop, taps, stars, pausing.

#include "games/find/FindGame.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "characters/MonkeyController.h"
#include "core/ArrayUtil.h"
#include "core/AssetManager.h"
#include "core/CollectionExtensions.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/RandomUtil.h"
#include "core/SoundManager.h"
#include "core/Touchable.h"
#include "gamekit/GameContext.h"
#include "gamekit/GameTile.h"
#include "gamekit/GameTileColor.h"
#include "gamekit/GameTileSet.h"
#include "gamekit/GameTileShape.h"
#include "gamekit/GameTileText.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitServices.h"
#include "gamekit/ParticlesGameTile.h"
#include "gamekit/QuestionPromptArea.h"
#include "gamekit/ScoreBoard.h"
#include "gamekit/WordManager.h"
#include "games/find/BannerPlate.h"
#include "games/find/FindTemplateParts.h"
#include "platform/log/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Bound.h"
#include "platform/scene/SubtreePause.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"
#include "platform/storage/Settings.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

namespace {

using Goal = FindGame::FIND_GOALS;
using Knack = Constants::KNACK_CATEGORIES;
using Topic = Constants::GAME_CATEGORIES;
using Shape = Constants::SHAPES;

// The share of the screen's width on the left that belongs to the character and its thought bubble.
constexpr float kCharacterShare = 0.3f;
// Share of the width kept free at the right edge. FitTargetArea subtracts it from the right limit,
// so at 0 the play box may reach the edge of the view.
constexpr float kRightMargin = 0.0f;

using kit::ActiveTopic;
using kit::Hub;
using kit::Lower;
using kit::Monkey;
using kit::Upper;

using kit::AssetIndexReady;

// A Ref can still hold an object whose destruction is already queued. Both tests are needed, or
// pausing and taps would act on a target that is on its way out.
bool Alive(const platform::Ref<platform::GameObject>& go) { return go && !go->IsPendingDestroy(); }

// Letters and words never depend on case.
bool JudgeText(const FindGame& game, GameTile* tile) {
    // Option 0 is the answer in all the option lists of this engine, so judging means comparing
    // with front(). The empty check has to come first, because front() on an empty vector is
    // undefined.
    return tile && !game.literacyOptions.empty() &&
           Lower(tile->GetStringValue()) == Lower(game.literacyOptions.front());
}

GameTile* TileOf(platform::GameObject* target) {
    if (!target) return nullptr;
    if (auto* tile = target->GetComponent<GameTile>()) return tile;
    return target->GetComponentInChildren<GameTile>(true);
}

template <class T>
T* TileAs(platform::GameObject* target) {
    // dynamic_cast passes null through, so a null target, a target without a tile and a tile of
    // another kind all give null. Callers need just one check.
    return dynamic_cast<T*>(TileOf(target));
}

}  // namespace

// The name comes from the goal table, so a goal without a row of its own prints as NOT_SET.
std::string ToString(FindGame::FIND_GOALS goal) { return FindGame::RowOf(goal).name; }

// ---- the goal table ----

const FindGame::GoalRow& FindGame::RowOf(Goal goal) {
    using G = const FindGame&;
    // One row per goal holds all that differs between goals: the name, the member naming the
    // target template, and functions that count options, give option text, pick an option, dress a
    // new target, judge a tapped tile and give the answer's voice name and text. They take the
    // game as an argument, so one table, built on the first call, serves every instance. A new
    // goal needs a row here, and its pick must store what its show reads.
    static const GoalRow kRows[] = {
        {Goal::NOT_SET, "NOT_SET", nullptr, [](G) -> size_t { return 0; },
         [](G, size_t) { return std::string(); }, [](FindGame&, size_t) {},
         [](FindGame&, platform::GameObject*) {}, [](G, GameTile*) { return false; },
         [](G) { return std::string(); }, [](G) { return std::string(); }},
        {Goal::LETTERS, "LETTERS", &FindGame::animTargetText, [](G g) { return g.literacyOptions.size(); },
         [](G g, size_t i) { return g.literacyOptions[i]; },
         [](FindGame& g, size_t i) { g.nextStringOption = g.literacyOptions[i]; },
         [](FindGame& g, platform::GameObject* target) {
             // The hardest letters game mixes the cases even when the goal is asked in one of them.
             if (g.difficulty == 3 && RandomUtil::RandomIntInRange(0, 100) < 50) {
                 // Letters are only ever pushed to upper case, so a round already asked in
                 // capitals looks the same. Changing the case cannot turn a right card into a
                 // wrong one, because JudgeText lowers both sides.
                 g.nextStringOption = Upper(g.nextStringOption);
             }
             // Letters, words and numbers share GameTileNumber as their card. Letters and words go
             // through the string form of SetValue, numbers through the integer form.
             if (auto* tile = TileAs<GameTileNumber>(target))
                 tile->SetValue(g.nextStringOption, false, nullptr);
         },
         [](G g, GameTile* tile) { return JudgeText(g, tile); },
         [](G g) {
             return g.literacyOptions.empty() ? std::string()
                                              : kit::services().voiceFileName(g.literacyOptions[0]);
         },
         [](G g) { return g.literacyOptions.empty() ? std::string() : g.literacyOptions[0]; }},
        {Goal::WORDS, "WORDS", &FindGame::animTargetText, [](G g) { return g.literacyOptions.size(); },
         [](G g, size_t i) { return g.literacyOptions[i]; },
         [](FindGame& g, size_t i) { g.nextStringOption = g.literacyOptions[i]; },
         [](FindGame& g, platform::GameObject* target) {
             if (auto* tile = TileAs<GameTileNumber>(target))
                 tile->SetValue(g.nextStringOption, false, nullptr);
         },
         [](G g, GameTile* tile) { return JudgeText(g, tile); },
         [](G g) { return g.literacyOptions.empty() ? std::string() : "v_" + g.literacyOptions[0]; },
         [](G g) { return g.literacyOptions.empty() ? std::string() : g.literacyOptions[0]; }},
        {Goal::SHAPES, "SHAPES", &FindGame::animTargetShape, [](G g) { return g.shapeOptions.size(); },
         [](G g, size_t i) { return ::ToString(g.shapeOptions[i]); },
         [](FindGame& g, size_t i) { g.nextStringOption = ::ToString(g.shapeOptions[i]); },
         [](FindGame& g, platform::GameObject* target) {
             if (auto* tile = TileAs<GameTileShape>(target))
                 tile->SetValue(g.nextStringOption, false, nullptr);
         },
         [](G g, GameTile* tile) {
             auto* shape = dynamic_cast<GameTileShape*>(tile);
             // Compares the shape value the tile holds, not its text, so neither letter case nor
             // the wording of the name matters here.
             return shape && !g.shapeOptions.empty() && shape->shape == g.shapeOptions.front();
         },
         [](G g) {
             // The voice names the plural: an answer called Circle gives "v_circles".
             return g.shapeOptions.empty() ? std::string()
                                           : "v_" + Lower(::ToString(g.shapeOptions[0])) + "s";
         },
         [](G g) { return g.shapeOptions.empty() ? std::string() : Lower(::ToString(g.shapeOptions[0])); }},
        {Goal::COLORS, "COLORS", &FindGame::animTargetColor, [](G g) { return g.setOptions.size(); },
         [](G g, size_t i) { return g.setOptions[i]; },
         [](FindGame& g, size_t i) { g.nextStringOption = g.setOptions[i]; },
         [](FindGame& g, platform::GameObject* target) {
             if (auto* tile = TileAs<GameTileColor>(target)) {
                 tile->SetValue(g.nextStringOption, false, nullptr);
                 // The shape is picked after the colour is set and plays no part in judging, which
                 // looks at colorName alone. Targets of one colour may therefore differ in shape
                 // and still all be right.
                 tile->PickShape(g.difficulty);
             }
         },
         [](G g, GameTile* tile) {
             auto* color = dynamic_cast<GameTileColor*>(tile);
             // An exact, case-sensitive comparison. It holds because the name given to SetValue
             // and the answer come from the same list.
             return color && !g.setOptions.empty() && color->colorName == g.setOptions.front();
         },
         [](G g) { return g.setOptions.empty() ? std::string() : "v_" + Lower(g.setOptions[0]); },
         [](G g) { return g.setOptions.empty() ? std::string() : Lower(g.setOptions[0]); }},
        {Goal::SETS, "SETS", &FindGame::animTargetSet, [](G g) { return g.setOptions.size(); },
         [](G g, size_t i) { return g.setOptions[i]; },
         [](FindGame& g, size_t i) { g.nextStringOption = g.setOptions[i]; },
         [](FindGame& g, platform::GameObject* target) {
             if (auto* tile = TileAs<GameTileSet>(target)) tile->SetValue(g.nextStringOption, false, nullptr);
         },
         [](G g, GameTile* tile) {
             auto* set = dynamic_cast<GameTileSet*>(tile);
             return set && !g.setOptions.empty() && set->setObjName == g.setOptions.front();
         },
         [](G) { return std::string(); }, [](G) { return std::string(); }},
        {Goal::NUMBERS, "NUMBERS", &FindGame::animTargetText, [](G g) { return g.mathOptions.size(); },
         [](G g, size_t i) { return std::to_string(g.mathOptions[i]); },
         [](FindGame& g, size_t i) { g.nextNumOption = g.mathOptions[i]; },
         [](FindGame& g, platform::GameObject* target) {
             // Reads nextNumOption, which this row's pick has just set. The other goals pass their
             // choice through nextStringOption.
             if (auto* tile = TileAs<GameTileNumber>(target)) tile->SetValue(g.nextNumOption, false);
         },
         [](G g, GameTile* tile) {
             auto* number = dynamic_cast<GameTileNumber*>(tile);
             if (!number || g.mathOptions.empty()) return false;
             const std::string text = number->GetStringValue();
             int value = 0;
             auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
             // The tile counts only if its whole text is one integer. "12" matches an answer of
             // 12, while "12a" stops before the end, and an empty text or one too large for int
             // reports an error; those are judged wrong.
             return ec == std::errc() && ptr == text.data() + text.size() && value == g.mathOptions.front();
         },
         [](G g) {
             return g.mathOptions.empty() ? std::string()
                                          : kit::services().voiceFileNameOfNumber(g.mathOptions[0]);
         },
         [](G g) { return g.mathOptions.empty() ? std::string() : std::to_string(g.mathOptions[0]); }},
    };
    for (const GoalRow& row : kRows) {
        if (row.goal == goal) return row;
    }
    // The fallback is the NOT_SET row, so that row must stay first. It has no template and no
    // options, which makes AddAndAnimTarget log a warning and create nothing.
    return kRows[0];
}

// The shape tables grow by three per level, 3, 6 and 9 shapes, and each repeats the easier one, so
// a child keeps meeting known shapes as the difficulty rises.
FindGame::FindGame()
    : availShapesEasy{Shape::SQUARE, Shape::CIRCLE, Shape::TRIANGLE},
      availShapesMedium{Shape::SQUARE,    Shape::CIRCLE,  Shape::TRIANGLE,
                        Shape::RECTANGLE, Shape::DIAMOND, Shape::OVAL},
      availShapesHard{Shape::SQUARE, Shape::CIRCLE,   Shape::TRIANGLE, Shape::RECTANGLE, Shape::DIAMOND,
                      Shape::OVAL,   Shape::PENTAGON, Shape::HEXAGON,  Shape::OCTAGON} {
    // Fourteen groups of three matching pictures; there is no group 10, and the last two count from 1.
    for (int group : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13}) {
        const std::string base = "set" + std::to_string(group) + "_";
        // Group 7, for example, becomes set7_0, set7_1 and set7_2. These strings serve both as the
        // value given to a picture tile and as the text a tap is judged by.
        SetGroups.push_back({base + "0", base + "1", base + "2"});
    }
    for (int group : {14, 15}) {
        const std::string base = "set" + std::to_string(group) + "_";
        SetGroups.push_back({base + "1", base + "2", base + "3"});
    }
}

void FindGame::Awake() {
    BaseGame::Awake();
    // HandleTouch schedules the resume by this name through Invoke, so the two strings must stay
    // identical or play would remain paused after a wrong tap.
    RegisterInvokable("UnpauseAnims", [this] { UnpauseAnims(); });
}

// Targets go under the target area, which FitTargetArea scales and moves. A game without one falls
// back to its content and then to its own transform, so the result can be used without a null
// check.
platform::Transform* FindGame::TargetParent() const {
    if (targetArea) return targetArea->transform();
    if (gameContent) return gameContent->transform();
    return transform();
}

// ---- goal choice ----

void FindGame::GameInit() {
    BaseGame::GameInit();
    // The generators append their clips, so the list is emptied before ChooseGoal; otherwise clips
    // already in it would play ahead of the new question.
    ClearQuestionPromptClips();
    ChooseGoal();
    platform::Log::Info("FIND GOAL " + ::ToString(activeGoal) + " with " + std::to_string(OptionCount()) +
                        " options");
}

// Maps a skill score to level 1, 2 or 3. The limits are inclusive upwards: a score exactly at
// kDifficulty2Score already gives 2. Without a GameManager the score counts as 0.
int FindGame::DifficultyFromKnack(Knack category) const {
    GameManager* hub = Hub();
    const float score = hub ? hub->GetSingleKnackScore(category) : 0.0f;
    if (score < kDifficulty2Score) return 1;
    if (score < kDifficulty3Score) return 2;
    return 3;
}

// Picks the goal and the skill the answers are credited to. forceSetsOnly is tested first and so
// overrides the topic. The generators set activeGoal, fill the option list with the answer at
// index 0 and prepare the prompt and the goal tile.
void FindGame::ChooseGoal() {
    const Topic topic = ActiveTopic();
    if (forceSetsOnly) {
        GenerateSetOptions();
        // A game forced to sets credits counting and maths, although GenerateSetOptions takes its
        // difficulty from the classification score.
        controlTrackingType = Knack::COUNTING;
        secondaryTrackingType = Knack::MATH;
    } else if (topic == Topic::MATH) {
        GenerateMathOptions();
        controlTrackingType = Knack::NUMBER_RECOG;
    } else if (topic == Topic::READING) {
        // The difficulty read here is the one held before any generator has run.
        // GenerateLetterOptions then replaces it with a level from the letters score, while the
        // word path keeps it.
        if (gameSupportsWordAnswers && difficulty >= 2) {
            controlTrackingType = Knack::READING;
            GenerateWordOptions();
        } else {
            controlTrackingType = Knack::LETTER_RECOG;
            GenerateLetterOptions();
        }
    } else if (topic == Topic::MISC) {
        ChooseMiscGoal();
    } else {
        // A game made outside a run (a developer scene): letters still give the child something to find.
        platform::Log::Warning("FindGame: no topic is active (" + ::ToString(topic) +
                               "); the letters are asked");
        controlTrackingType = Knack::LETTER_RECOG;
        GenerateLetterOptions();
    }
}

// Kind 1 is shapes, 2 is colours and 3 is picture sets. The last kind is kept in the settings and
// left out of the draw, so the same kind is not drawn twice running. At difficulty 1 with last = 1
// the list is just {2}; with nothing stored it is {1, 2}.
void FindGame::ChooseMiscGoal() {
    const int last = platform::Settings::GetInt(kLastMiscTypeKey, -1);
    std::vector<int> kinds;
    if (last != 1) kinds.push_back(1);
    if (last != 2) kinds.push_back(2);
    if (difficulty >= 2 && last != 3) kinds.push_back(3);
    CollectionExtensions::Shuffle(kinds);
    const int kind = kinds.front();  // never empty: the last kind cannot be both 1 and 2
    platform::Settings::SetInt(kLastMiscTypeKey, kind);
    // Kind 2 in a game that does not allow colours falls through to the last branch and asks for
    // shapes.
    if (kind == 2 && allowColors) {
        controlTrackingType = Knack::COLORS;
        GenerateColorOptions();
    } else if (kind == 3) {
        controlTrackingType = Knack::CLASSIFICATION;
        GenerateSetOptions();
    } else {
        controlTrackingType = Knack::SHAPES;
        GenerateShapeOptions();
    }
}

// ---- option generators ----

void FindGame::GenerateMathOptions() {
    activeGoal = Goal::NUMBERS;
    difficulty = DifficultyFromKnack(Knack::NUMBER_RECOG);
    const auto& table = difficulty == 1   ? availNumbersEasy
                        : difficulty == 2 ? availNumbersMedium
                                          : availNumbersHard;
    const std::vector<int> shuffled = ArrayUtil::Shuffle(table);
    // Leaving here keeps the goal set but the option list without additions. With an empty list
    // AddAndAnimTarget makes no targets and logs a warning on each beat.
    if (shuffled.empty()) {
        platform::Log::Error("FindGame: the number table of difficulty " + std::to_string(difficulty) +
                             " is empty");
        return;
    }
    // The first entry after the shuffle is the answer. It goes to the goal tile and the prompt,
    // and the same order is appended to the options below, which is what makes option 0 the
    // answer.
    const int n = shuffled.front();
    if (GameTile* goal = solution.get()) goal->SetValue(n, false);
    dynamicQuestionPromptText = "Find the number " + std::to_string(n);
    AddQuestionPromptClip("v_inst_find_the_number_1", 0, 0);
    const std::string voice = kit::services().voiceFileName(std::to_string(n));
    // A number without a recording leaves the clip out; the general "find the number" clip still
    // plays and the written prompt still names it.
    if (!voice.empty()) AddQuestionPromptClip(voice, 0, 0);
    // The whole table is appended, answer included. The judging rule holds as long as the list is
    // empty when the round is set up, since front() must be this round's answer.
    mathOptions.insert(mathOptions.end(), shuffled.begin(), shuffled.end());
}

void FindGame::GenerateLetterOptions() {
    activeGoal = Goal::LETTERS;
    difficulty = DifficultyFromKnack(Knack::LETTER_RECOG);
    const std::string& table = difficulty == 1   ? availLettersEasy
                               : difficulty == 2 ? availLettersMedium
                                                 : availLettersHard;
    const std::vector<char> shuffled = ArrayUtil::Shuffle(std::vector<char>(table.begin(), table.end()));
    if (shuffled.empty()) {
        platform::Log::Error("FindGame: the letter table of difficulty " + std::to_string(difficulty) +
                             " is empty");
        return;
    }
    // One draw decides the case for the whole round, so the goal and all options start out alike.
    // Only the show step of the letters row departs from it, at difficulty 3.
    const bool upper = RandomUtil::RandomFloatInRange(0.0f, 100.0f) < 50.0f;
    auto cased = [upper](char c) { return upper ? Upper(std::string(1, c)) : Lower(std::string(1, c)); };
    const std::string answer = cased(shuffled.front());
    if (GameTile* goal = solution.get()) goal->SetValue(answer, false, nullptr);
    dynamicQuestionPromptText = "Find the letter " + answer;
    AddQuestionPromptClip("v_inst_find_the_letter_1", 0, 0);
    // The recording is looked up in lower case whatever case is displayed, so both forms of a
    // letter share one voice file.
    const std::string voice = kit::services().voiceFileName(Lower(std::string(1, shuffled.front())));
    if (!voice.empty()) AddQuestionPromptClip(voice, 0, 0);
    for (char c : shuffled) literacyOptions.push_back(cased(c));
}

void FindGame::GenerateWordOptions() {
    WordManager* words = kit::Existing<WordManager>();
    // A missing word bank and a bank without a suitable word both end in a null answer, so a
    // single test below covers the two.
    WordPtr answer = words ? words->GetWordAtLength(3) : nullptr;
    if (!answer) {
        // Nothing to ask for: the letters are a goal every game can show.
        platform::Log::Warning(
            "FindGame: no three-letter word from the word bank; the letters are asked instead");
        // ChooseGoal has already set the reading skill, so it must be put back to letters here;
        // otherwise letter answers would be credited to reading.
        controlTrackingType = Knack::LETTER_RECOG;
        GenerateLetterOptions();
        return;
    }
    activeGoal = Goal::WORDS;
    // One word fewer than the limit is requested because the answer takes the first place itself:
    // a limit of 5 asks for 4 others.
    const std::vector<WordPtr> others = words->GetRandomWords(numWordsLimit - 1, {answer}, 3, 2);
    if (GameTile* goal = solution.get()) {
        goal->SetValue(answer->word, false, nullptr);
        platform::Transform* t = goal->transform();
        // Multiplies the scale the tile already has. The goal tile BuildGameParts makes at 1.2
        // ends up at 1.02 in x and y, which leaves more room for a whole word.
        t->SetLocalScale(t->localScale() * 0.85f);
    }
    dynamicQuestionPromptText = "Find the word " + answer->word;
    AddQuestionPromptClip("v_inst_find_the_word_2", 0, 0);
    const std::string voice = kit::services().voiceFileName(answer->word);
    if (!voice.empty()) AddQuestionPromptClip(voice, 0, 0);
    literacyOptions.push_back(answer->word);
    for (const WordPtr& w : others) {
        // Null entries are skipped, so a round can hold fewer words than the limit. The answer is
        // already in place at index 0 by then.
        if (w) literacyOptions.push_back(w->word);
    }
}

void FindGame::GenerateShapeOptions() {
    activeGoal = Goal::SHAPES;
    difficulty = DifficultyFromKnack(Knack::SHAPES);
    const auto& table = difficulty == 1   ? availShapesEasy
                        : difficulty == 2 ? availShapesMedium
                                          : availShapesHard;
    const std::vector<Shape> shuffled = ArrayUtil::Shuffle(table);
    if (shuffled.empty()) {
        platform::Log::Error("FindGame: the shape table of difficulty " + std::to_string(difficulty) +
                             " is empty");
        return;
    }
    const Shape answer = shuffled.front();
    const std::string name = ::ToString(answer);
    if (GameTile* goal = solution.get()) goal->SetValue(name, false, nullptr);
    // The name is lowered and made plural, so an answer called Circle reads "Find the circles".
    dynamicQuestionPromptText = "Find the " + Lower(name) + "s";
    AddQuestionPromptClip("v_inst_find_all_the_1", 0, 0);
    const std::string voice = kit::services().voiceFileName(name + "s");
    if (!voice.empty()) AddQuestionPromptClip(voice, 0, 0);
    shapeOptions.insert(shapeOptions.end(), shuffled.begin(), shuffled.end());

    // This target is never meant to be tapped. It exists so that the goal tile can borrow its
    // picture, and it may be null when the template is unknown; the lines below and
    // ShapeGoalTileCo cope with that.
    platform::GameObject* instance = MakeHiddenTarget(animTargetShape);
    if (auto* shapeTile = TileAs<GameTileShape>(instance)) shapeTile->SetShape(answer);
    HideGoalText();  // the shape's name is no part of what a child looks for
    StartRoutine(ShapeGoalTileCo(instance, answer));
}

void FindGame::GenerateColorOptions() {
    activeGoal = Goal::COLORS;
    difficulty = DifficultyFromKnack(Knack::COLORS);
    // Colours have two tables only, so difficulties 2 and 3 draw from the same full list. The
    // level still matters, because it is passed to PickShape for each target.
    const auto& table = difficulty == 1 ? availColorsEasy : availColorsFull;
    const std::vector<std::string> shuffled = ArrayUtil::Shuffle(table);
    if (shuffled.empty()) {
        platform::Log::Error("FindGame: the colour table is empty");
        return;
    }
    // A reference into shuffled, valid to the end of the method because shuffled is const and
    // outlives its uses here.
    const std::string& answer = shuffled.front();
    if (GameTile* goal = solution.get()) goal->SetValue(answer, false, nullptr);
    dynamicQuestionPromptText = "Find the " + Lower(answer) + " shapes.";
    AddQuestionPromptClip("v_inst_find_all_the_1", 0, 0);
    AddQuestionPromptClip("v_" + answer, 0, 0);
    AddQuestionPromptClip("v_shapes", 0, 0);
    setOptions.insert(setOptions.end(), shuffled.begin(), shuffled.end());
    // Started after setOptions is filled, because the routine looks up the answer's colour through
    // setOptions.front().
    StartRoutine(ColorSwatchCo());
}

void FindGame::GenerateSetOptions() {
    activeGoal = Goal::SETS;
    difficulty = DifficultyFromKnack(Knack::CLASSIFICATION);
    if (SetGroups.empty()) {
        platform::Log::Error("FindGame: there are no picture groups to match");
        return;
    }
    // The upper bound is exclusive: with the fourteen groups of the constructor this draws 0 to
    // 13. The cap by size keeps the index inside SetGroups if the list is shorter.
    const int group = RandomUtil::RandomIntInRange(0, std::min<int>(14, static_cast<int>(SetGroups.size())));
    setOptions = SetGroups[static_cast<size_t>(group)];
    // Shuffling within the group lets any of its three pictures become the answer; without it the
    // first of each group would be asked for every time.
    CollectionExtensions::Shuffle(setOptions);
    if (setOptions.empty()) return;
    if (GameTile* goal = solution.get()) {
        goal->SetValue(setOptions.front(), false, nullptr);
        if (goal->transform()->childCount() > 0) {
            if (auto* first = goal->transform()->GetChild(0)->GetComponent<platform::SpriteRenderer>()) {
                // The tile's own picture is made transparent until SetPictureCo has the right one.
                // SetGoalSprite later sets the colour to white, which makes it visible again.
                first->color = platform::Color(0, 0, 0, 0);
            }
        }
        if (auto* text = dynamic_cast<GameTileText*>(goal)) {
            // The value of a set tile is an asset name such as set3_1, which would otherwise stand
            // on the goal tile as text.
            if (text->text) text->text->text.clear();
        }
    }
    dynamicQuestionPromptText = "Find the matching picture";
    AddQuestionPromptClip("v_inst_find_pictures_that_match_1", 0, 0);
    StartRoutine(SetPictureCo());
}

// ---- the goal tile's picture ----

platform::GameObject* FindGame::MakeHiddenTarget(const std::string& key) {
    // Makes a target to borrow a picture from. It is switched off at once and not added to
    // activeItems, so LiveTargetOf cannot find it and pausing passes it by. Returns null for an
    // empty or unknown template name.
    platform::GameObject* instance =
        key.empty() ? nullptr : platform::Templates::Instantiate(key, TargetParent());
    if (!instance) {
        platform::Log::Warning("FindGame: no target from the template \"" + key +
                               "\" to dress the goal tile");
        return nullptr;
    }
    instance->SetActive(false);
    return instance;
}

// Puts a picture on the goal tile's first child, so the sprite to replace must be child 0. Without
// a source, or when the source has no sprite, the present picture stays and just scale and colour
// change; ColorSwatchCo and SetPictureCo rely on that when loading fails.
void FindGame::SetGoalSprite(platform::GameObject* source, float scale, platform::Color color) {
    GameTile* goal = solution.get();
    if (!goal || goal->transform()->childCount() == 0) return;
    platform::Transform* first = goal->transform()->GetChild(0);
    auto* renderer = first->GetComponent<platform::SpriteRenderer>();
    if (!renderer) {
        platform::Log::Warning("FindGame: the goal tile's first child draws no sprite");
        return;
    }
    auto* from = source ? source->GetComponent<platform::SpriteRenderer>() : nullptr;
    // The scale is meant for a picture as big as the tile's own; larger pictures are brought to that.
    float fit = 1.0f;
    if (from && from->sprite) {
        const platform::Vector2 size = from->sprite->size();
        const float largest = std::max(size.x, size.y);
        // Pictures are only ever shrunk. If the limit were 2, a picture 4 units wide would get a
        // fit of 0.5, and a scale of 0.9 would end as 0.45; one of 1.5 units keeps a fit of 1.
        if (largest > kGoalPictureSize) fit = kGoalPictureSize / largest;
        renderer->sprite = from->sprite;
    }
    const float s = scale * fit;
    // Sets the scale outright instead of multiplying, so a second call does not shrink the picture
    // further.
    first->SetLocalScale(platform::Vector3(s, s, s));
    renderer->color = color;
}

void FindGame::HideGoalText() {
    GameTile* goal = solution.get();
    if (!goal) return;
    auto* text = dynamic_cast<GameTileText*>(goal);
    // Prefers the text the tile itself names and searches the children only when the tile has
    // none.
    platform::TextMesh* mesh =
        text && text->text ? text->text.get() : goal->GetComponentInChildren<platform::TextMesh>(true);
    if (mesh) mesh->gameObject()->SetActive(false);
}

namespace {
// A shape tile counts as drawn when it exists, has its renderer and that renderer has received a
// sprite. Each test guards the one after it.
bool ShapeDrawn(const platform::Ref<GameTileShape>& tile) {
    return tile && tile->activeShapeSprite && tile->activeShapeSprite->sprite;
}

// The waits of the goal pictures: each ends when its tile is gone, so a lost tile is seen at once. Made
// outside the routines, which then hold no closure of their own (g++ 12 destroys a closure that holds a
// Ref twice when it is a temporary in a routine).
platform::Until ShapeArrives(platform::Ref<GameTileShape> tile, float seconds) {
    // The wait can end in three ways: the picture is there, the tile is gone, or the time is up.
    // It does not say which, so the caller has to test ShapeDrawn again.
    return platform::Until([tile] { return !tile || ShapeDrawn(tile); }).Within(seconds);
}

// The same kind of wait for tiles that report their state through loadComplete, used for colour
// and picture-set tiles. Here too the caller must check afterwards what ended it.
template <class Tile>
platform::Until LoadEnds(platform::Ref<Tile> tile, float seconds) {
    return platform::Until([tile] { return !tile || tile->loadComplete; }).Within(seconds);
}
}  // namespace

// Waits for the shape picture and copies it to the goal tile. The instance is passed as a Ref by
// value, so the routine owns its handle across the wait and can notice that the object has gone.
platform::Routine FindGame::ShapeGoalTileCo(platform::Ref<platform::GameObject> instance, Shape shape) {
    // The shape pictures arrive a frame or more after the tile is made.
    platform::Ref<GameTileShape> shapeTile(instance ? TileAs<GameTileShape>(instance.get()) : nullptr);
    // A tile without a renderer is not waited for, since no sprite could appear on it; it goes
    // straight to the error below.
    if (shapeTile && shapeTile->activeShapeSprite && !ShapeDrawn(shapeTile)) {
        co_await ShapeArrives(shapeTile, kLoadWaitSeconds);
    }
    if (!ShapeDrawn(shapeTile)) {
        platform::Log::Error("Load failed");
        co_return;
    }
    // The shape was already set once when the tile was made, possibly before its pictures had
    // arrived. It is set again now so that the renderer shows the right one before it is copied.
    shapeTile->SetShape(shape);
    SetGoalSprite(shapeTile->activeShapeSprite->gameObject(), 1.15f, shapeTile->GetShapeColor());
}

platform::Routine FindGame::ColorSwatchCo() {
    platform::Ref<platform::GameObject> instance(MakeHiddenTarget(animTargetColor));
    // One limit bounds both waits together.
    const float giveUpAt = platform::Time::time() + kLoadWaitSeconds;
    if (!AssetIndexReady()) co_await platform::Until(AssetIndexReady).Within(kLoadWaitSeconds);
    platform::Ref<GameTileColor> swatch(instance ? TileAs<GameTileColor>(instance.get()) : nullptr);
    if (swatch) swatch->LoadSwatch();
    if (swatch && !swatch->loadComplete) {
        // Only what is left of the common limit is used. If the limit were 10 seconds and the
        // index took 4, the swatch gets 6; the max stops a late index from giving a negative wait.
        co_await LoadEnds(swatch, std::max(0.0f, giveUpAt - platform::Time::time()));
    }
    // A failed load is logged but does not end the routine. The goal tile still gets the answer's
    // colour, on the picture it already has.
    if (!swatch || !swatch->loadComplete) platform::Log::Error("Load failed");
    platform::Color color = platform::Color::White();
    const auto& byName = Constants::COLORS_BY_NAME();
    if (!setOptions.empty()) {
        // The colour comes from the table by name, not from the loaded swatch. A name that is not
        // in the table leaves it white.
        if (auto it = byName.find(setOptions.front()); it != byName.end()) color = it->second;
    }
    SetGoalSprite(swatch && swatch->activeShapeSprite ? swatch->activeShapeSprite->gameObject() : nullptr,
                  1.2f, color);
    if (instance) instance->SetActive(false);
    HideGoalText();
}

platform::Routine FindGame::SetPictureCo() {
    platform::Ref<platform::GameObject> instance(MakeHiddenTarget(animTargetSet));
    platform::Ref<GameTileSet> picture(instance ? TileAs<GameTileSet>(instance.get()) : nullptr);
    // Setting the value comes before the loadComplete test, because the answer's name tells the
    // tile which picture is wanted.
    if (picture && !setOptions.empty()) picture->SetValue(setOptions.front(), false, nullptr);
    if (picture && !picture->loadComplete) co_await LoadEnds(picture, kLoadWaitSeconds);
    if (!picture || !picture->loadComplete) platform::Log::Error("Load failed");
    // White shows the picture in its own colours and also undoes the transparent colour from
    // GenerateSetOptions. With no picture the source is null and the tile's own sprite becomes
    // visible again.
    SetGoalSprite(picture && picture->activeSprite ? picture->activeSprite->gameObject() : nullptr, 0.9f,
                  platform::Color::White());
    if (instance) instance->SetActive(false);
    HideGoalText();
}

// ---- life cycle ----

void FindGame::GameStart() {
    BaseGame::GameStart();
    activeItems.clear();
    // A prewarmed game starts sending targets now, before the score board has come in. Otherwise
    // the loop waits for GameEntrancesComplete.
    if (prewarm_animations) StartFindLoop();
    StartRoutine(ScoreboardRevealCo(delayBeforeGameReveal));
    // Runs side by side with the score board's reveal and gets the same delay. Neither waits for
    // the other, so an override that needs the delay has to await it itself.
    StartRoutine(GameRevealCo(delayBeforeGameReveal));
    if (GameManager* hub = Hub()) hub->HideBackButton();
}

platform::Routine FindGame::ScoreboardRevealCo(float dly) {
    co_await platform::Wait(dly);
    if (MonkeyController* monkey = Monkey()) monkey->StartReactToGameReveal(0);
    if (QuestionPromptArea* banner = questionPromptArea.get()) banner->StartRoutine(banner->AnimateBasic());
    if (ScoreBoard* board = scoreboard.get()) {
        // The board reports back when its entrance is over, and that call is what starts the
        // target loop in a game that is not prewarmed.
        board->AnimateToStart(platform::BoundTo(this, &FindGame::GameEntrancesComplete));
    } else {
        platform::Log::Warning("FindGame " + ToString() + " has no score board; play starts at once");
        // Without a board nobody would report the end of the entrance, and a game that is not
        // prewarmed would never start its loop, so the step is called directly.
        GameEntrancesComplete();
    }
    SetQuestionPrompt(dynamicQuestionPromptText);
    if (EventManager* events = kit::Existing<EventManager>()) {
        // Removing the handler before adding it keeps one subscription even if the reveal runs
        // again; two would handle each tap twice.
        events->ObjectTouched.Unsubscribe(this, &FindGame::HandleTouch);
        events->ObjectTouched.Subscribe(this, &FindGame::HandleTouch);
    }
    SetInputEnabled(true);
    co_await platform::Wait(2.7f);
    if (MonkeyController* monkey = Monkey()) monkey->StopReactToGameReveal(0);
}

// The base game has no reveal of its own and just lets one frame pass. Games that bring in scenery
// override this, as the gallery does.
platform::Routine FindGame::GameRevealCo(float /*dly*/) { co_await platform::NextFrame(); }

void FindGame::GameEntrancesComplete() {
    BaseGame::GameEntrancesComplete();
    if (!prewarm_animations) StartFindLoop();
}

void FindGame::StartFindLoop() {
    // GameStart and GameEntrancesComplete can both lead here. The flag lets the first call through
    // and turns later ones away, so two loops never double the rate of targets.
    if (findLoopStarted) return;
    findLoopStarted = true;
    findLoop = StartRoutine(RunFindLoop());
}

void FindGame::GameEnd() {
    BaseGame::GameEnd();
    if (GameManager* hub = Hub()) hub->ShowBackButton();
    // This flag ends the target loop at its next check, makes AcceptsTouch refuse taps and turns a
    // delayed UnpauseAnims into a no-op.
    gameEnded = true;
    ClearEventListeners();
}

void FindGame::ClearEventListeners() {
    BaseGame::ClearEventListeners();
    if (EventManager* events = kit::Existing<EventManager>())
        events->ObjectTouched.Unsubscribe(this, &FindGame::HandleTouch);
}

void FindGame::ExitGameFromButton() {
    BaseGame::ExitGameFromButton();
    if (ScoreBoard* board = scoreboard.get()) board->StopAllForButtonExit();
}

// The base game has no closing animation and ends at once. DoStarFill starts this routine but does
// not call GameEnd itself, so an override takes over the duty of ending the game when its
// animation is done.
platform::Routine FindGame::GameEndAnims() {
    GameEnd();
    co_return;
}

// ---- the target loop ----

platform::Routine FindGame::RunFindLoop() {
    // Makes one target per beat. The end flags are looked at once per beat, so the loop can sleep
    // through one more wait after the game is over, but it makes no further target.
    while (!gameEnded && !endAnimStarted) {
        // While paused the loop keeps its rhythm and just skips the beat. After a resume the next
        // target therefore comes within one wait.
        if (!loopPaused) {
            SetInputEnabled(true);
            AddAndAnimTarget(false, 1);
        }
        // The random part is only added, so findTargetDelay is the shortest gap. With a delay of
        // 1.5 and an offset of 0.5 the gaps lie between 1.5 and 2 seconds.
        co_await platform::Wait(findTargetDelay + RandomUtil::RandomFloatInRange(0.0f, delayMaxRandOffset));
    }
}

int FindGame::OptionCount() const { return static_cast<int>(ActiveGoalRow().optionCount(*this)); }

// Makes numToAdd targets, each with an option chosen by PickOptionIndex and shown through the
// goal's table row. This version does not read forceCorrect; how soon the answer appears is left
// to PickOptionIndex. It places and moves nothing, which is the job of the overriding games.
void FindGame::AddAndAnimTarget(bool /*forceCorrect*/, int numToAdd) {
    newTargets.clear();
    const GoalRow& row = ActiveGoalRow();
    const int count = OptionCount();
    const std::string key = row.targetTemplate ? this->*row.targetTemplate : std::string();
    if (count == 0 || key.empty()) {
        platform::Log::Warning("FindGame: nothing to show for the goal " + ::ToString(activeGoal) +
                               "; no target made");
        return;
    }
    for (int k = 0; k < numToAdd; ++k) {
        platform::GameObject* go = platform::Templates::Instantiate(key, TargetParent());
        if (!go) return;  // the registry has logged the unknown key
        newTarget = go;

        // Compares by text, not by index, so a repeated value counts as the answer too. With the
        // options 3, 5, 3 both index 0 and index 2 reset the count of wrong targets.
        const int index = PickOptionIndex(count, [&](int i) {
            return row.optionText(*this, static_cast<size_t>(i)) == row.optionText(*this, 0);
        });
        // pick stores the chosen value in the game and show reads it back, so this order must not
        // be swapped: the target would otherwise show the previous choice.
        row.pick(*this, static_cast<size_t>(index));
        // Numbers leave nextOptionIndex as it was; their choice is held in nextNumOption.
        if (activeGoal != Goal::NUMBERS) nextOptionIndex = index;

        activeItems.emplace_back(go);
        row.show(*this, go);
        // A single target is handed over through newTarget alone. The list is filled only for a
        // batch, so code reading newTargets finds it empty after a call with numToAdd of 1.
        if (numToAdd != 1) newTargets.emplace_back(go);
    }
}

// Draws an option but limits the run of wrong ones. With a maximum of 3, three wrong targets in a
// row bring the count to 3 and the next call returns 0, the answer, without drawing. Any right
// target sets the count back to 0.
int FindGame::PickOptionIndex(int count, const std::function<bool(int)>& isAnswer) {
    if (count <= 0) return 0;
    if (targetsSinceCorrect >= maxTargetsBeforeCorrect) {
        targetsSinceCorrect = 0;
        return 0;
    }
    // baseRandSelection is the lowest index in the draw. At 0 the answer can come up by chance; at
    // 1 index 0 is left out and comes only through the rule above. The clamp keeps the range from
    // being empty: a single option gives index 0 whatever the setting.
    const int index = RandomUtil::RandomIntInRange(std::clamp(baseRandSelection, 0, count - 1), count);
    if (isAnswer(index)) {
        targetsSinceCorrect = 0;
    } else {
        targetsSinceCorrect += 1;
    }
    return index;
}

// Takes the target out of the list before it is destroyed, and clears entries that have already
// lost their object at the same time. A target that leaves play should go through here.
void FindGame::RemoveTarget(platform::GameObject* target) {
    if (!target) return;
    activeItems.erase(std::remove_if(activeItems.begin(), activeItems.end(),
                                     [target](const platform::Ref<platform::GameObject>& r) {
                                         return !r || r.get() == target;
                                     }),
                      activeItems.end());
    platform::Destroy(target);
}

// ---- taps ----

platform::GameObject* FindGame::LiveTargetOf(platform::GameObject* go) const {
    // The finger may land on a child of the target, so the search climbs from the touched object
    // through its parents until one is in activeItems. A null start skips the loop and gives null.
    for (platform::Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (const auto& item : activeItems) {
            if (Alive(item) && item.get() == t->gameObject()) return item.get();
        }
    }
    return nullptr;
}

// Checks without changing anything. The frame is recorded only by HandleTouch after acceptance, so
// a tap that misses the targets does not use up the frame for one that hits.
bool FindGame::AcceptsTouch(Touchable* tile) const {
    if (!tile || endAnimStarted || gameEnded) return false;
    // Targets that overlap each hear the same finger; the first one takes the tap.
    if (lastTouchFrame == platform::Time::frameCount()) return false;
    if (!LiveTargetOf(tile->gameObject())) {
        platform::Log::Info("FindGame: a tap on " + tile->gameObject()->name +
                            " is not on a target; ignored");
        return false;
    }
    return true;
}

bool FindGame::TileShowsGoal(GameTile* tile) const { return tile && ActiveGoalRow().judge(*this, tile); }

void FindGame::HandleTouch(Touchable* touched) {
    if (!AcceptsTouch(touched)) return;
    lastTouchFrame = platform::Time::frameCount();
    // Not null here, because AcceptsTouch has just found the same target. The tile may still be
    // null, and that counts as a wrong answer.
    platform::GameObject* target = LiveTargetOf(touched->gameObject());
    GameTile* tile = TileOf(target);
    lastTouchCorrect = false;
    ResetIdleTime();
    lastTouchCorrect = TileShowsGoal(tile);
    SoundManager* sound = kit::Existing<SoundManager>();

    if (lastTouchCorrect) {
        kit::services().playOneShot("correct_pop", 0.7f, nullptr, 0.1f, 1.0f);
        // The count is read before this tap's star is filled, so the praise replaces the spoken
        // value on the fourth right tap.
        if (scoreboard && scoreboard->StarFillCount() == 3) {
            PlayEncourage();
        } else if (platform::Time::time() - lastTileSoundTimeStamp > kTileSoundGap) {
            // The matching pictures have no word to say; asking for one only reports a missing voice.
            if (sound && activeGoal != Goal::SETS) sound->PlayGameTileValue(tile, 0.6f, nullptr);
            // The time is noted even when nothing was spoken, so right taps in quick succession do
            // not pile voices on top of one another.
            lastTileSoundTimeStamp = platform::Time::time();
        }
        const platform::Vector3 at = target->transform()->position();
        DoStarFill(at);
        if (!particlePrefab.empty()) {
            if (platform::GameObject* burst = platform::Templates::Instantiate(particlePrefab, at)) {
                if (auto* particles = burst->GetComponent<ParticlesGameTile>()) particles->PlayPlace();
                // The burst lives on its own for one second, independent of the target, so it can
                // play out even if the target is gone by then.
                platform::Destroy(burst, 1.0f);
            }
        }
        HandleResponse(true, tile);
        if (MonkeyController* monkey = Monkey()) monkey->DoYesAnim(0);
    } else {
        // A wrong tap freezes the targets and the loop while the character reacts. Every path from
        // here needs something to resume play: the timed call below, or the tutorial if one was
        // triggered.
        PauseAnims();
        if (sound) sound->PlayAnswerNegative(0);
        if (MonkeyController* monkey = Monkey()) monkey->DoNoAnim(0);
        HandleResponse(false, tile);
        // When a tutorial starts, no resume is scheduled here, since a timed one could set the
        // targets moving in the middle of it.
        if (!CheckForTutorialTrigger()) {
            platform::Log::Info("upause");
            Invoke("UnpauseAnims", kUnpauseDelay);
        }
    }
    HandleKnackResponse(lastTouchCorrect);
}

void FindGame::PlayEncourage() {
    kit::services().playOneShot("v_praise_you_found_it_2", 1.0f, nullptr, 0.6f, 1.0f);
}

// ---- stars and the end ----

void FindGame::DoStarFill(platform::Vector3 startPos) {
    float flight = -1.0f;
    if (ScoreBoard* board = scoreboard.get()) {
        // Without a board the count is kept here: the first four right taps leave the flight at
        // -1, and the fifth gives it the minimum flight time and so ends the game.
        flight = board->FillNextStar(startPos);
    } else if (++correctWithoutBoard >= ScoreBoard::kStarCount) {
        // Without a board the five right taps still end the game.
        flight = ScoreBoard::kMinFlightSeconds;
    }
    if (flight <= 0.0f) return;
    // One second longer than the flight, so the last star has landed before whatever uses this
    // delay goes on.
    gameEndDelay = flight + 1.0f;
    // Set before the ending starts, so that from this moment the loop makes no new targets and
    // further taps are refused while the ending plays.
    endAnimStarted = true;
    StartRoutine(GameEndAnims());
}

// ---- pausing ----

void FindGame::PauseAnims() {
    // Holds back new targets in any case. Input is switched off only if a target was really
    // paused, matching UnpauseAnims, which switches it on only if it resumed one.
    loopPaused = true;
    if (PauseTargets()) SetInputEnabled(false);
}

void FindGame::UnpauseAnims() {
    // The delayed call can arrive after the end of the game; it must then neither set targets
    // moving nor switch input on again.
    if (gameEnded) return;
    loopPaused = false;
    if (ResumeTargets()) SetInputEnabled(true);
}

bool FindGame::PauseTargets() {
    bool any = false;
    for (const auto& item : activeItems) {
        if (!Alive(item)) continue;
        // Pauses the target with everything beneath it, leaving the rest of the scene running.
        // ResumeTargets goes through the same list, so targets removed in between are simply not
        // there.
        platform::PauseSubtree(item.get());
        any = true;
    }
    return any;
}

bool FindGame::ResumeTargets() {
    bool any = false;
    for (const auto& item : activeItems) {
        if (!Alive(item)) continue;
        platform::ResumeSubtree(item.get());
        any = true;
    }
    return any;
}

// ---- layout ----

float FindGame::FitTargetArea(float minX, float maxX) {
    platform::Camera* camera = platform::Camera::main();
    if (!camera || !targetArea || maxX <= minX) {
        platform::Log::Warning(
            "FindGame: no camera or target area to fit the play box to; it keeps its scale");
        return 0.0f;
    }
    const float h = camera->orthographicSize;
    // orthographicSize is half the view's height, so w is half its width. With h = 5 and an aspect
    // of 1.6, w is 8, the left limit is -8 + 16 * 0.3 = -3.2 and the right limit is 8.
    const float w = h * camera->aspect();
    const float left = -w + 2.0f * w * kCharacterShare;
    const float right = w - 2.0f * w * kRightMargin;
    // On the game's own screen the box fits as it is; a smaller view shrinks it and moves it over.
    const float k = std::min(1.0f, (right - left) / (maxX - minX));
    float shift = 0.0f;
    // After scaling, the box is no wider than the free space, so it can stick out on one side at
    // most and one shift is enough. With limits -3.2 and 8, a box from -4 to 8 gets k = 11.2 / 12,
    // about 0.933; its left edge falls at -3.73, and a shift of 0.53 puts both edges on the
    // limits.
    if (k * minX < left) {
        shift = left - k * minX;
    } else if (k * maxX > right) {
        shift = right - k * maxX;
    }
    platform::Transform* t = targetArea->transform();
    t->SetLocalScale(platform::Vector3(k, k, 1.0f));
    t->SetLocalPosition(platform::Vector3(shift, 0.0f, 0.0f));
    // Divided by k because the area's children are placed in scaled units: with h = 5 and k =
    // 0.933 the edge of the view lies at about 5.36.
    return h / k;
}

// ---- the template ----
// Find-game template parts: the game's frame and the target bodies.

namespace findparts {

namespace {
constexpr float kGoalTileScale = 1.2f;
const platform::Vector3 kBoardPlace{0.0f, -1.0f, 0.0f};
// Soft white: the value stands out on it whatever the colour of the balloon or canopy above.
constexpr platform::Color kCard = platform::Color::FromBytes(0xFF, 0xFD, 0xF6);

// Maths gives numbers and every other topic gives letters. This is just a starting value, which
// ChooseGoal replaces.
Constants::KNACK_CATEGORIES TopicKnack(Constants::GAME_CATEGORIES topic) {
    return topic == Constants::GAME_CATEGORIES::MATH ? Constants::KNACK_CATEGORIES::NUMBER_RECOG
                                                     : Constants::KNACK_CATEGORIES::LETTER_RECOG;
}
}  // namespace

// Builds the frame shared by the find games and stores its parts in the game: content, target
// area, score board, goal tile and banner. A part whose template is missing is left out, and the
// engine's null checks let play go on without it.
void BuildGameParts(FindGame* game, platform::GameObject* root) {
    // Until the goal is chosen at the start, a numbers game is made with the numbers skill, never the
    // letters one. The reading topic asks words once the letters score is high; the shapes topic's
    // pictures goal waits for the same score.
    game->controlTrackingType = TopicKnack(kit::ActiveTopic());
    game->knackPositiveValue = 1;
    game->knackNegativeValue = -1;

    platform::GameObject* content = platform::GameObject::Create("Content", root->transform());
    game->gameContent = content;
    game->targetArea = platform::GameObject::Create("Targets", content->transform());

    platform::GameObject* boardObject = platform::Templates::Instantiate("ScoreBoard", content->transform());
    ScoreBoard* board = boardObject ? boardObject->GetComponent<ScoreBoard>() : nullptr;
    if (board) {
        boardObject->transform()->SetLocalPosition(kBoardPlace);
        game->scoreboard = board;
    }
    // The goal tile hangs on the board and so moves in with it. Without a board it goes under the
    // content, where a child can still see what to look for.
    platform::Transform* goalParent = boardObject ? boardObject->transform() : content->transform();
    if (platform::GameObject* goalObject = platform::Templates::Instantiate("GameTileNumber", goalParent)) {
        goalObject->name = "Goal";
        goalObject->transform()->SetLocalScale(platform::Vector3(kGoalTileScale, kGoalTileScale, 1.0f));
        GameTile* goal = goalObject->GetComponent<GameTile>();
        game->solution = goal;
        // The board and the game point to the same tile, so a value the generators set through
        // solution is also what the board shows.
        if (board) board->solutionTile = goal;
    }
    if (platform::GameObject* banner =
            platform::Templates::Instantiate("QuestionPromptArea", content->transform())) {
        game->questionPromptArea = banner->GetComponent<QuestionPromptArea>();
        if (QuestionPromptArea* area = game->questionPromptArea.get())
            BannerPlate::AddTo(banner, area->textArea.get());
    }
}

// Makes a tappable target from a tile template and makes sure it has a card named "Tile", which
// WidenTextCard looks for by that name too. Returns null if the template is unknown; the caller
// adds whatever carries the card.
platform::GameObject* MakeTargetBody(const std::string& name, const std::string& tileTemplate,
                                     platform::Transform* parent) {
    platform::GameObject* root = platform::Templates::Instantiate(tileTemplate, parent);
    if (!root) return nullptr;
    root->name = name;
    root->AddComponent<Touchable>()->isTouchable = true;
    // Text and picture tiles bring their card; shapes and colours get one behind them.
    platform::GameObject* card = nullptr;
    for (platform::Transform* child : root->transform()->children()) {
        if (child->gameObject()->name == "Tile") card = child->gameObject();
    }
    if (!card) {
        card = kit::PictureChild(root->transform(), "Tile", "tile_square")->gameObject();
        // The new card goes before the tile's own children in the order of siblings, so it is
        // placed as their background and not on top of them. It also becomes child 0.
        card->transform()->SetAsFirstSibling();
    }
    if (auto* renderer = card->GetComponent<platform::SpriteRenderer>()) renderer->color = kCard;
    return root;
}

namespace {
// Ties together the suffix of a target template's name, the tile it is built on and the FindGame
// member that receives the full name.
struct TargetKind {
    const char* suffix;
    const char* tileTemplate;
    std::string FindGame::*key;
};
// Registration and assignment both read this table, so the names cannot drift apart. The prefix
// "Gallery" gives GalleryText, GalleryShape, GallerySet and GalleryColor.
const TargetKind kTargetKinds[] = {
    {"Text", "GameTileNumber", &FindGame::animTargetText},
    {"Shape", "GameTileShape", &FindGame::animTargetShape},
    {"Set", "GameTileSet", &FindGame::animTargetSet},
    {"Color", "GameTileColor", &FindGame::animTargetColor},
};
}  // namespace

TargetTemplates::TargetTemplates(const std::string& prefix, const TargetBuilder& build) {
    for (const TargetKind& kind : kTargetKinds) {
        const std::string name = prefix + kind.suffix;
        const char* tile = kind.tileTemplate;
        // The builder is kept and run later, once per target, so it captures by value. The name
        // and build would be gone after the constructor, while tile points to a string literal,
        // which lasts as long as the program.
        platform::Templates::Register(name, [name, tile, build](platform::Transform* parent) {
            return build(name.c_str(), tile, parent);
        });
    }
}

// Points the game at the four templates of a prefix. The same prefix must have been registered
// through TargetTemplates, or AddAndAnimTarget finds no template under the name.
void UseTargetTemplates(FindGame* game, const std::string& prefix) {
    if (!game) return;
    for (const TargetKind& kind : kTargetKinds) game->*kind.key = prefix + kind.suffix;
}

void WidenTextCard(platform::GameObject* root, float width) {
    if (!root) return;
    auto* tile = root->GetComponent<GameTileText>();
    if (!tile || !tile->text) return;
    // The text area is 0.1 narrower than the card, which leaves a small margin so that long words
    // do not touch its edge.
    tile->text->rectSize.x = width - 0.1f;
    for (platform::Transform* child : root->transform()->children()) {
        if (child->gameObject()->name != "Tile") continue;
        const platform::Vector3 s = child->localScale();
        // An unscaled card is 2 * kTileHalfSize wide, so dividing by that gives the factor for the
        // wanted width; asking for exactly that width gives 1. Height and depth keep their scale.
        child->SetLocalScale(platform::Vector3(width / (2.0f * kTileHalfSize), s.y, s.z));
    }
}

// Gives all sprites and texts of a target one sorting order, so it lies in front of or behind
// other things as a unit. The order then no longer separates its own parts from one another.
void FlattenSorting(platform::GameObject* root, int order) {
    if (!root) return;
    for (auto* sprite : root->GetComponentsInChildren<platform::SpriteRenderer>(true))
        sprite->sortingOrder = order;
    for (auto* text : root->GetComponentsInChildren<platform::TextMesh>(true)) text->sortingOrder = order;
}

// Cuts a part out of a sprite, given in fractions of its rectangle, such as one half of a picture
// that is to split. It shares the texture and the pixels per unit, so a piece is drawn as large as
// it was in the whole. Returns null for a missing sprite or an empty part.
std::shared_ptr<platform::Sprite> SpritePiece(const std::shared_ptr<platform::Sprite>& sprite,
                                              platform::Rect fraction) {
    if (!sprite || fraction.width <= 0 || fraction.height <= 0) return nullptr;
    const platform::Rect whole = sprite->rect();
    // Whole pixels, so the pieces meet without a seam and never reach past the texture.
    const float x0 = whole.x + std::round(fraction.x * whole.width);
    const float y0 = whole.y + std::round(fraction.y * whole.height);
    // The far edge is rounded as a position, not as a width, so neighbours share the same edge. In
    // a sprite 101 pixels wide the left half ends at round(50.5) = 51, and the right half starts
    // at 51.
    const float x1 = whole.x + std::round(std::min(1.0f, fraction.x + fraction.width) * whole.width);
    const float y1 = whole.y + std::round(std::min(1.0f, fraction.y + fraction.height) * whole.height);
    // A very thin part can round away: 0.04 of 10 pixels gives 0. Stopping here also prevents a
    // division by zero in the pivot below.
    if (x1 <= x0 || y1 <= y0) return nullptr;
    const platform::Rect piece(x0, y0, x1 - x0, y1 - y0);
    // The whole sprite's pivot, in the piece's fractions, keeps the piece where it belongs.
    const platform::Vector2 pivot = sprite->pivotPixels();
    // For a sprite 100 pixels wide with its pivot at 50, the left half gets 50 / 50 = 1 and the
    // right half 0. Both pieces can then stand at the same position and still join up. The result
    // may lie outside 0 to 1 when the pivot is not within the piece.
    const platform::Vector2 piecePivot((whole.x + pivot.x - piece.x) / piece.width,
                                       (whole.y + pivot.y - piece.y) / piece.height);
    return platform::Sprite::Create(sprite->texture(), piece, piecePivot, sprite->pixelsPerUnit(), {},
                                    sprite->name() + "_piece");
}

}  // namespace findparts
