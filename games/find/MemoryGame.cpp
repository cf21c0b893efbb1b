// The memory game: material by topic, the preview and the deal, turning cards, judging a try, the hint;
// the game's template.

#include "games/find/MemoryGame.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "characters/MonkeyController.h"
#include "core/AnimationUtil.h"
#include "core/ArrayUtil.h"
#include "core/AssetManager.h"
#include "core/CollectionExtensions.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/RandomUtil.h"
#include "core/Touchable.h"
#include "gamekit/GameContext.h"
#include "gamekit/GameTileSet.h"
#include "gamekit/KitFind.h"
#include "gamekit/KitServices.h"
#include "gamekit/QuestionPromptArea.h"
#include "gamekit/WordManager.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenShortcuts.h"

namespace {

using Topic = Constants::GAME_CATEGORIES;
using Knack = Constants::KNACK_CATEGORIES;
using Shape = Constants::SHAPES;
using platform::Vector2;
using platform::Vector3;

// The deal turns distance into time with this factor, so near and far cards travel at the same
// average speed and arrive one after another.
constexpr float kSecondsPerUnitOfDeal = 0.13f;
constexpr float kPictureFit = 1.3f;  // the longer side of a picture, in the card content's units

using kit::ActiveTopic;
using kit::Hub;
using kit::Monkey;

using kit::AssetIndexReady;

void PlayPositivePop() { kit::services().playOneShot("correct_pop", 0.6f, nullptr, 0.0f, 1.0f); }

void PlayFlip(float pitch) { kit::services().playOneShot("tile_flip", 0.55f, nullptr, 0.0f, pitch); }

// Both ends are included, so 0 to 11 gives twelve texts; a start above the end gives an empty
// list.
std::vector<std::string> NumberTexts(int from, int to) {
    std::vector<std::string> out;
    for (int n = from; n <= to; ++n) out.push_back(std::to_string(n));
    return out;
}

}  // namespace

// The medium list has six shapes and the hard one nine, which covers the largest deal of six
// pairs.
MemoryGame::MemoryGame()
    : availShapesMedium{Shape::SQUARE,    Shape::CIRCLE,  Shape::TRIANGLE,
                        Shape::RECTANGLE, Shape::DIAMOND, Shape::OVAL},
      availShapesHard{Shape::SQUARE, Shape::CIRCLE,   Shape::TRIANGLE, Shape::RECTANGLE, Shape::DIAMOND,
                      Shape::OVAL,   Shape::PENTAGON, Shape::HEXAGON,  Shape::OCTAGON} {}

// Each table holds two spots per pair, for example 4 columns by 3 rows for 6 pairs. Five pairs
// also take that table and leave two of its twelve spots free. A count above 6 falls back to the
// last table, so the result never exceeds twelve spots.
std::vector<Vector2> MemoryGame::GridPositions(int pairs) {
    struct Table {
        int pairs;
        std::vector<float> xs, ys;
    };
    static const Table tables[] = {
        {3, {-2.0f, 2.7f, 7.4f}, {1.0f, -3.7f}},
        {4, {-3.6f, 0.9f, 5.4f, 9.9f}, {1.0f, -3.5f}},
        {6, {-4.2f, -0.1f, 4.0f, 8.1f}, {2.9f, -1.2f, -5.3f}},
    };
    const Table* chosen = &tables[std::size(tables) - 1];
    for (const Table& t : tables) {
        if (t.pairs >= pairs) {
            chosen = &t;
            break;
        }
    }
    std::vector<Vector2> out;
    for (float y : chosen->ys)
        for (float x : chosen->xs) out.emplace_back(x, y);
    return out;
}

// The pointers are a snapshot of this moment. CheckTilesAnswer calls this again after each try,
// and an empty result is what ends the game.
std::vector<FlippableTile*> MemoryGame::CardsWithContent() const {
    std::vector<FlippableTile*> out;
    for (const auto& card : gameTiles)
        if (card && card->hasContent) out.push_back(card.get());
    return out;
}

// The test is by identity, because preview cards are of the same type and must not count as
// playable. A null card has to be ruled out by the caller, since it would equal an empty reference
// in the list.
bool MemoryGame::IsPlayingCard(const FlippableTile* card) const {
    return std::any_of(gameTiles.begin(), gameTiles.end(),
                       [card](const platform::Ref<FlippableTile>& c) { return c.get() == card; });
}

// ---- set-up ----

void MemoryGame::GameInit() {
    BaseGame::GameInit();
    // Cards left over from an earlier round would otherwise count toward the first try, and
    // OnTouch refuses a third card.
    activeTiles.clear();
    StartRoutine(GameInitCo());
}

// Preparation runs as a routine because the material can only be chosen once the asset index is
// ready. RevealPuzzle may already be running by then and waits for the flag set at the end.
platform::Routine MemoryGame::GameInitCo() {
    while (!AssetIndexReady()) co_await platform::NextFrame();
    for (const auto& card : gameTiles)
        if (card) card->gameObject()->SetActive(false);
    // Difficulty 1 or lower gives 3 pairs, 2 gives 4 and anything higher gives 6, the sizes
    // GridPositions has tables for. LoadMaterial may still lower the number.
    pairCount = difficulty <= 1 ? 3 : difficulty == 2 ? 4 : 6;
    LoadMaterial();
    for (size_t i = 0; i < introTiles.size(); ++i) {
        // With a stagger of 0.6, the three previews begin at 0, 0.6 and 1.2 seconds. A preview
        // without a value was switched off by LoadMaterial and is passed over.
        if (FlippableTile* card = introTiles[i].get(); card && card->hasContent)
            card->DoIdle(static_cast<float>(i) * kPreviewStagger);
    }
    // Set last, since RevealPuzzle takes it to mean that the cards hold their values and pairCount
    // is final.
    loaded_ = true;
}

// Exactly one of the three lists below is filled, and the later steps tell the kind of material by
// which list is not empty. The lists are put in random order or drawn from the word bank first, so
// taking the leading pairCount entries gives a varied game without repeating an index.
void MemoryGame::LoadMaterial() {
    Topic topic = ActiveTopic();
    if (topic != Topic::MATH && topic != Topic::READING && topic != Topic::MISC) {
        platform::Log::Warning("MemoryGame: no topic is active (" + ::ToString(topic) +
                               "); the letters are matched");
        topic = Topic::READING;
    }
    std::vector<std::string> texts;
    std::vector<Shape> shapes;
    std::vector<WordPtr> words;
    std::string banner;
    if (topic == Topic::MATH) {
        secondaryTrackingType = Knack::NUMBER_RECOG;
        question_prompt_audio = "v_find_the_matching_numbers";
        banner = "Find the matching numbers.";
        // The ranges offer 8, 12 and 20 numbers for 3, 4 and 6 pairs, so there are always more
        // values than needed. Zero appears only from difficulty 2 on.
        texts = difficulty <= 1   ? NumberTexts(1, 8)
                : difficulty == 2 ? NumberTexts(0, 11)
                                  : NumberTexts(0, 19);
        CollectionExtensions::Shuffle(texts);
    } else if (topic == Topic::READING) {
        secondaryTrackingType = Knack::LETTER_RECOG;
        question_prompt_audio = "v_find_the_matching_letters";
        banner = "Find the matching letters.";
        for (const std::string& letter : ArrayUtil::Shuffle(Constants::ALPHABET())) {
            std::string cased = letter;
            // The case is drawn once per letter, before the pairs are made. Both cards of a pair
            // later load the same text, so a capital is never paired with its small form.
            const bool lower = RandomUtil::RandomIntInRange(0, 100) < 50;
            // Taking the character as unsigned keeps the case functions from receiving a negative
            // value, for which their behaviour is undefined.
            std::transform(cased.begin(), cased.end(), cased.begin(), [lower](unsigned char c) {
                return static_cast<char>(lower ? std::tolower(c) : std::toupper(c));
            });
            texts.push_back(cased);
        }
    } else {
        bool useShapes = RandomUtil::RandomIntInRange(0, 100) < 40;
        if (!useShapes) {
            WordManager* bank = kit::Existing<WordManager>();
            // A missing word bank is treated like an empty one, and both lead to shapes below.
            words = bank ? bank->GetPictureWords(pairCount, 6) : std::vector<WordPtr>{};
            // Empty entries go before the list is counted, because each remaining word is taken as
            // a usable value for one pair.
            words.erase(std::remove(words.begin(), words.end(), nullptr), words.end());
            // Only a completely empty list switches to shapes. A list that is merely short is
            // kept, and the pair count is lowered to fit it.
            if (words.empty()) {
                platform::Log::Warning("MemoryGame: the word bank gave no picture words; shapes are matched");
                useShapes = true;
            }
        }
        if (useShapes) {
            secondaryTrackingType = Knack::SHAPES;
            question_prompt_audio = "v_find_the_matching_shapes";
            banner = "Find the matching shapes.";
            shapes = ArrayUtil::Shuffle(difficulty <= 2 ? availShapesMedium : availShapesHard);
        } else {
            secondaryTrackingType = Knack::CLASSIFICATION;
            question_prompt_audio = "v_find_the_matching_pictures";
            banner = "Find the matching pictures.";
        }
    }

    const int available = static_cast<int>(!words.empty()    ? words.size()
                                           : !shapes.empty() ? shapes.size()
                                                             : texts.size());
    // Whole pairs only: 12 cards give 6, and an odd card at the end would stay unused.
    const int cardPairs = static_cast<int>(gameTiles.size()) / 2;
    if (available < pairCount || cardPairs < pairCount) {
        // A short list deals fewer pairs rather than pairs without a value.
        const int pairs = std::min(available, cardPairs);
        platform::Log::Warning("MemoryGame: " + std::to_string(pairs) + " pairs instead of " +
                               std::to_string(pairCount) + " (" + std::to_string(available) + " values, " +
                               std::to_string(cardPairs) + " card pairs)");
        // From here on pairCount is at most the number of values and of card pairs, which keeps
        // every index below in range. With 4 pictures for 6 pairs and 12 cards, 4 pairs are dealt
        // and the grid for 4 is used.
        pairCount = pairs;
    }

    // The value is an index into whichever list is filled, while pairId is what CheckTilesAnswer
    // compares. The two are separate so that a preview can show a value without belonging to a
    // pair.
    auto load = [&](FlippableTile* card, int value, int pairId) {
        if (!card) return;
        const auto i = static_cast<size_t>(value);
        if (!words.empty()) {
            card->LoadTileImage(words[i], pairId);
            // The pack's pictures come in many sizes: each is fitted to the card's face as it arrives.
            if (auto* picture = dynamic_cast<GameTileSet*>(card->gameTile.get()))
                picture->pictureFit = kPictureFit;
        } else if (!shapes.empty()) {
            card->LoadTileShape(shapes[i], pairId);
        } else {
            card->LoadTileText(texts[i], pairId);
        }
    };
    for (size_t i = 0; i < introTiles.size(); ++i) {
        FlippableTile* card = introTiles[i].get();
        if (!card) continue;
        if (static_cast<int>(i) < pairCount) {
            // Previews show the first values of this very game. Their id of -1 lies outside the
            // playing pairs, which are numbered from 0.
            load(card, static_cast<int>(i), -1);
        } else {
            card->gameObject()->SetActive(false);  // no value of this game left to preview
        }
    }
    for (int k = 0; k < pairCount; ++k) {
        // Pair k takes cards 2k and 2k+1, so pair 2 sits on cards 4 and 5. ShowTutCo relies on
        // this neighbourhood to find a match, and the shuffled spots of the deal are what
        // separates the two on screen.
        load(gameTiles[static_cast<size_t>(2 * k)].get(), k, k);
        load(gameTiles[static_cast<size_t>(2 * k + 1)].get(), k, k);
    }
    SetQuestionPrompt(banner);
}

// ---- the reveal ----

void MemoryGame::GameStart() {
    BaseGame::GameStart();
    StartRoutine(RevealPuzzle());
}

// The steps overlap by timed waits: previews turn down and gather, the deck replaces them, three
// cards are shown shuffling, then all are dealt. Touches are subscribed to and input is enabled
// only near the end.
platform::Routine MemoryGame::RevealPuzzle() {
    // The previews play during this delay. If loading takes longer than that, the loop after it
    // holds the reveal back until the cards have their values.
    co_await platform::Wait(delayBeforeGameReveal);
    while (!loaded_) co_await platform::NextFrame();
    if (MonkeyController* monkey = Monkey()) monkey->StartReactToGameReveal(0);
    std::vector<platform::Ref<FlippableTile>> preview;
    for (const auto& card : introTiles) {
        if (!card || !card->hasContent) continue;
        card->StopIdle();
        preview.push_back(card);
    }

    // Gathering into a stack.
    for (size_t i = 0; i < preview.size(); ++i) {
        // The list keeps references rather than plain pointers because the routine sleeps between
        // uses; each card is tested again after a wait.
        const platform::Ref<FlippableTile>& card = preview[i];
        while (card && card->currentState != FlippableTile::STATE::FACING_DOWN)
            co_await platform::NextFrame();
        // The depths 5, 4 and 3 keep the stacked cards from sharing one plane.
        if (card)
            platform::DOLocalMove(card->transform(), Vector3(1.0f, 0.0f, 5.0f - static_cast<float>(i)), 0.3f);
    }
    // This equals the length of the move, so the last card has arrived before the stack is swapped
    // for the deck.
    co_await platform::Wait(0.3f);

    // The deck takes the stack's place.
    Vector3 stack(1.0f, 0.0f, 0.0f);
    // Only x and y are used, so the deck appears exactly where the stack lies. Without any preview
    // it starts at the default point.
    if (!preview.empty() && preview.front()) stack = preview.front()->transform()->localPosition();
    for (const auto& card : preview)
        if (card) card->gameObject()->SetActive(false);
    const std::vector<FlippableTile*> cards = CardsWithContent();
    for (size_t index = 0; index < gameTiles.size(); ++index) {
        FlippableTile* card = gameTiles[index].get();
        if (!card || !card->hasContent) continue;
        // Depths run down from 50 in steps of one, so twelve cards lie between 50 and 39 without
        // sharing a plane.
        card->transform()->SetLocalPosition(Vector3(stack.x, stack.y, 50.0f - static_cast<float>(index)));
        card->gameObject()->SetActive(true);
    }

    // The shuffle show: three cards lift out and slide back in.
    for (size_t index = 0; index < 3 && index < gameTiles.size(); ++index) {
        FlippableTile* card = gameTiles[index].get();
        if (card && card->hasContent) {
            platform::Transform* t = card->transform();
            // The place is kept before the move so that the card returns to its own depth in the
            // deck.
            const Vector3 home = t->localPosition();
            auto seq = platform::Sequence::Create().SetTarget(t);
            seq.Append(platform::DOLocalMoveY(t, home.y + 3.5f, 0.25f));
            seq.AppendCallback([] {
                kit::services().playOneShot("sliderubin", 0.3f, nullptr, 0.0f,
                                            platform::Random::Range(0.9f, 1.1f));
            });
            // Depth changes while the card is clear of the deck. The values 30, 29 and 28 lie
            // outside the deck's range of 39 to 50, so the card slides back on the other side of
            // it.
            seq.Append(platform::DOLocalMoveZ(t, 30.0f - static_cast<float>(index), 0.01f));
            seq.AppendCallback([] {
                kit::services().playOneShot("sliderubout", 0.3f, nullptr, 0.0f,
                                            platform::Random::Range(0.9f, 1.1f));
            });
            seq.Append(platform::DOLocalMove(t, home, 0.25f));
        }
        // The three moves take 0.25, 0.01 and 0.25 seconds, 0.51 together, so one card is home
        // before the next lifts out.
        co_await platform::Wait(0.55f);
    }

    // The deal.
    const std::vector<Vector2> spots = ArrayUtil::Shuffle(GridPositions(pairCount));
    for (size_t j = 0; j < cards.size() && j < spots.size(); ++j) {
        platform::Transform* t = cards[j]->transform();
        const Vector3 from = t->localPosition();
        // From the stack at (1, 0) to the spot (7.4, -3.7) the distance is about 7.39, which gives
        // 0.96 seconds.
        const float d = kSecondsPerUnitOfDeal * std::hypot(spots[j].x - from.x, spots[j].y - from.y);
        platform::DOLocalMove(t, Vector3(spots[j].x, spots[j].y, 0.0f), d)
            .SetEase(platform::Ease::InSine)
            .OnComplete([] {
                kit::services().playOneShot("small_click_in", 0.45f, nullptr, 0.0f,
                                            platform::Random::Range(0.7f, 1.1f));
            });
    }
    // Far cards take longer than this pause and are still gliding when input opens; the frame test
    // in OnTouch covers touches on overlapping cards.
    co_await platform::Wait(0.5f);

    if (MonkeyController* monkey = Monkey()) monkey->StopReactToGameReveal(0);
    PlayQuestionPrompt();
    HandlePuzzlePop();
    SetInputEnabled(true);
    if (EventManager* events = kit::Existing<EventManager>()) {
        // Removing the handler first keeps a repeated reveal from subscribing it twice, which
        // would deliver each touch two times.
        events->ObjectTouched.Unsubscribe(this, &MemoryGame::OnTouch);
        events->ObjectTouched.Subscribe(this, &MemoryGame::OnTouch);
    }
    playing_ = true;
    // Play begins: the idle hint may come from now on.
    BaseGame::GameEntrancesComplete();
}

void MemoryGame::PlayQuestionPrompt() {
    if (!question_prompt_audio.empty())
        kit::services().playOneShot(question_prompt_audio, 1.0f, nullptr, 0.0f, 1.0f);
}

// ---- play ----

void MemoryGame::OnTouch(Touchable* tile) {
    FlippableTile* card = tile ? tile->GetComponent<FlippableTile>() : nullptr;
    // The event reports touches on other objects too, and previews or cards without a value cannot
    // start a try.
    if (!card || !IsPlayingCard(card) || !card->hasContent) return;
    if (card->currentState != FlippableTile::STATE::FACING_DOWN) return;
    // A try is two cards; a third touch before the check has switched input off changes nothing.
    if (checking_ || activeTiles.size() >= 2) return;
    // Cards still gliding to their places overlap, and each hears the same finger: the first takes it.
    if (lastTouchFrame_ == platform::Time::frameCount()) return;
    // The frame is noted only once a card is accepted, so a refused touch does not block another
    // card in the same frame.
    lastTouchFrame_ = platform::Time::frameCount();
    activeTiles.emplace_back(card);
    // The callback runs later, when the card may be gone; the captured reference lets it find that
    // out and stay silent.
    platform::Ref<FlippableTile> ref(card);
    card->FlipUp(true, true, [ref] {
        if (ref && ref->gameTile) ref->gameTile->PlayTileSound("");
    });
    kit::services().playOneShot("tile_flip", 0.55f, nullptr, 0.0f, 1.0f);
    if (activeTiles.size() == 2) {
        // Input and the checking flag change together. The flag also tells HandleIdle to hold back
        // the hint until the try is judged.
        SetInputEnabled(false);
        checking_ = true;
        StartRoutine(CheckTilesAnswer());
    }
}

platform::Routine MemoryGame::CheckTilesAnswer() {
    // The two cards are copied out of the list so that the routine keeps its own references across
    // the waits.
    platform::Ref<FlippableTile> first = activeTiles.size() > 0 ? activeTiles[0] : nullptr;
    platform::Ref<FlippableTile> second = activeTiles.size() > 1 ? activeTiles[1] : nullptr;
    while (second && second->currentState != FlippableTile::STATE::FACING_UP) co_await platform::NextFrame();
    co_await platform::Wait(0.5f);

    // Pair numbers are compared, not the faces. If either card has vanished, the try counts as a
    // miss.
    const bool match = first && second && first->pair == second->pair;
    MonkeyController* monkey = Monkey();
    if (match) {
        PlayPositivePop();
        if (first) first->DoPop();
        PlayPositivePop();
        co_await platform::Wait(0.25f);
        if (second) second->DoPop();
        PlayPositivePop();
        co_await platform::Wait(0.25f);
        // The character is looked up again because half a second has passed since the first
        // lookup.
        if ((monkey = Monkey())) monkey->DoYesAnim(0);
        wrongAnswerSinceLastCorrect = 0;
    } else {
        // Counted from here, the first card shakes at 0 seconds and the second at 0.2; the first
        // turns back at 0.41 and the second at 0.62. No wait follows, so play may go on while the
        // last card is still turning, and OnTouch accepts it only once it faces down.
        if (monkey) monkey->DoNoAnim(0);
        if (first) AnimationUtil::ShakeLeftRight(first->gameObject(), 0.3f, 0.5f);
        co_await platform::Wait(0.2f);
        if (second) AnimationUtil::ShakeLeftRight(second->gameObject(), 0.3f, 0.5f);
        co_await platform::Wait(0.21f);
        if (first) first->FlipDown(true, true);
        PlayFlip(0.9f);
        co_await platform::Wait(0.21f);
        if (second) second->FlipDown(true, true);
        PlayFlip(0.9f);
        wrongAnswerSinceLastCorrect += 1;
    }
    HandleKnackResponse(match);
    // Cleared before the end or the hint is started, since the try is judged by now.
    checking_ = false;
    if (CardsWithContent().empty()) {
        GameEnd();
        co_return;
    }
    // OnTouch refuses every card while two are listed, so the next try depends on this.
    activeTiles.clear();
    // A match resets the count, so the hint comes after four misses in a row. Input is not enabled
    // on this path, because the hint is about to run.
    if (wrongAnswerSinceLastCorrect == kTriesBeforeHint) {
        wrongAnswerSinceLastCorrect = 0;
        ShowTut();
    } else {
        SetInputEnabled(true);
    }
}

// ---- the hint and the end ----

void MemoryGame::HandleIdle() {
    // A hint in the middle of a try would give input back before the two cards are judged.
    if (checking_) {
        platform::Log::Info("MemoryGame: idle during a check; the hint waits");
        // Idle checking is armed again and its clock restarted, so the hint gets another chance
        // after the try.
        checkForIdle = true;
        ResetIdleTime();
        return;
    }
    BaseGame::HandleIdle();
    ShowTut();
}

void MemoryGame::ShowTut() {
    BaseGame::ShowTut();
    // A hint caused by idling also clears the misses, which gives the child four new tries before
    // the next one.
    wrongAnswerSinceLastCorrect = 0;
    checkForIdle = false;
    StartRoutine(ShowTutCo());
}

platform::Routine MemoryGame::ShowTutCo() {
    co_await platform::NextFrame();
    const std::vector<FlippableTile*> cards = CardsWithContent();
    if (cards.size() < 2) {
        // Even with no pair to point at, the hint must be closed, because ShowTut has already
        // opened it.
        EndTut();
        co_return;
    }
    // Pairs sit side by side in the list and pop together, so the first two always match.
    // Each pause counts from the hand's arrival, so the first tap is over before the hand moves on.
    platform::Ref<FlippableTile> a(cards[0]), b(cards[1]);
    const float toFirst = TutorialHandTap(a->transform()->position(), 0.0f, false, false);
    co_await platform::Wait(toFirst + 1.5f);
    // The second card is tested again after the pause and may be gone; the hint then ends after
    // 0.2 seconds.
    const float toSecond =
        b ? TutorialHandTap(b->transform()->position(), 0.0f, true, false, nullptr, true) : 0.0f;
    co_await platform::Wait(toSecond + 0.2f);
    EndTut();
}

void MemoryGame::GameEnd() {
    // Touches are cut off first, so no card can start a try while the base class ends the game.
    ClearEventListeners();
    playing_ = false;
    BaseGame::GameEnd();
}

void MemoryGame::ClearEventListeners() {
    BaseGame::ClearEventListeners();
    if (EventManager* events = kit::Existing<EventManager>())
        events->ObjectTouched.Unsubscribe(this, &MemoryGame::OnTouch);
}

// ---- template ----

namespace {

// Right of the character: the grids of the table are laid out around this point.
constexpr Vector3 kCardsPlace{1.2f, 0.3f, 0.0f};
constexpr float kCardScale = 1.5f;
// Enough for the largest deal, six pairs; smaller games leave the rest without a value and hidden.
constexpr int kPlayingCards = 12;
constexpr float kPreviewXs[] = {-3.0f, 1.0f, 5.0f};

// Returns null if the template cannot be made or carries no card component. The callers add only
// real cards, so a failed one shortens the list and LoadMaterial lowers the pair count to suit.
FlippableTile* MakeCard(const std::string& name, platform::Transform* parent, Vector3 at) {
    platform::GameObject* go = platform::Templates::Instantiate(FlippableTile::kCardTemplate, parent);
    if (!go) return nullptr;
    go->name = name;
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(Vector3(kCardScale, kCardScale, kCardScale));
    return go->GetComponent<FlippableTile>();
}

// Builds the object tree and fills the lists that the game later reads. Values are not loaded
// here; that waits for GameInit.
platform::GameObject* BuildMemoryGame(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("MemoryGame", parent);
    auto* game = root->AddComponent<MemoryGame>();
    // Holding the cards in mind is the skill; the material gives the second one.
    game->controlTrackingType = Knack::EXEC_FUNCTION;
    game->knackPositiveValue = 1;
    game->knackNegativeValue = -1;

    platform::GameObject* content = platform::GameObject::Create("Content", root->transform());
    game->gameContent = content;
    platform::GameObject* cards = platform::GameObject::Create("Cards", content->transform());
    // Grid spots, the stack and the previews are all local to this parent, so moving it shifts the
    // whole layout together.
    cards->transform()->SetLocalPosition(kCardsPlace);
    for (size_t i = 0; i < std::size(kPreviewXs); ++i) {
        if (FlippableTile* card = MakeCard("Preview" + std::to_string(i), cards->transform(),
                                           Vector3(kPreviewXs[i], 0.0f, 0.0f)))
            game->introTiles.emplace_back(card);
    }
    for (int i = 0; i < kPlayingCards; ++i) {
        if (FlippableTile* card =
                MakeCard("Card" + std::to_string(i), cards->transform(), Vector3(1.0f, 0.0f, 0.0f)))
            game->gameTiles.emplace_back(card);
    }
    if (platform::GameObject* banner =
            platform::Templates::Instantiate("QuestionPromptArea", content->transform()))
        game->questionPromptArea = banner->GetComponent<QuestionPromptArea>();
    return root;
}

// Constructing this object during static initialization registers the builder under the name
// MEMORY.
const platform::TemplateRegistrar kMemoryTemplate("MEMORY", BuildMemoryGame);

}  // namespace
