// Big and little letters: letters for the game, each question's tiles, the reveal, drops and the hint.

#include "games/words/CapitalLowercaseGame.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "characters/MonkeyController.h"
#include "core/AnimationUtil.h"
#include "core/ArrayUtil.h"
#include "core/Draggable.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/RandomUtil.h"
#include "core/SoundManager.h"
#include "core/TweenStateHelper.h"
#include "gamekit/AnimHopInPlace.h"
#include "gamekit/BadWordList.h"
#include "gamekit/GameAnswerArea.h"
#include "gamekit/GameContext.h"
#include "gamekit/GameTileText.h"
#include "gamekit/KitFind.h"
#include "gamekit/KitServices.h"
#include "gamekit/ParticlesGameTile.h"
#include "gamekit/QuestionPromptArea.h"
#include "gamekit/ThoughtBubble.h"
#include "platform/log/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Templates.h"
#include "platform/tween/TweenShortcuts.h"

namespace {

using platform::Vector3;

using kit::Monkey;

// Runs a matching game in which a target letter and a row of tiles show opposite cases, and the
// tile with the same letter belongs in the answer box. GameInit picks the letters and lays the
// first question, GameStart reveals it, OnDragRelease judges a drop, and DoCorrectCo ends the game
// or goes through ClearAnswers to the next question. The index lettersUsed ties target to choices:
// the target reads it without moving it on, so the first tile made gets the same letter. Input
// stays off from a judged drop until DoWrong or the next reveal turns it on.
float OrthographicSize() {
    platform::Camera* camera = platform::Camera::main();
    return camera ? camera->orthographicSize : 8.0f;
}

// The pitch is drawn anew within a tenth of normal, so a run of these sounds does not repeat
// exactly.
void Woosh(const char* key, float delay) {
    kit::services().playOneShot(key, 0.55f, nullptr, delay, platform::Random::Range(0.9f, 1.1f));
}

// Both ends are included: 'a' to 'j' gives ten one-letter strings, in lower case. Cased makes the
// capitals later.
std::vector<std::string> Letters(char first, char last) {
    std::vector<std::string> letters;
    for (char c = first; c <= last; ++c) letters.emplace_back(1, c);
    return letters;
}

// A null tile reads as an empty string, which matches no tile that shows a letter.
std::string TextOf(GameTile* tile) { return tile ? tile->GetStringValue() : std::string(); }

// Case is ignored because target and choice are in opposite cases: "B" and "b" are the same letter
// here. The casts keep a negative char out of tolower, where it would be undefined behaviour.
bool SameLetter(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

platform::Collider2D* ColliderOf(platform::GameObject* go) {
    return go ? go->GetComponent<platform::Collider2D>() : nullptr;
}

}  // namespace

// The three letter lists are nested, each starting at 'a'. The difficulty of 1 is a default that
// GameInit reads, so another level has to be set before GameInit runs.
CapitalLowercaseGame::CapitalLowercaseGame()
    : availableEasyLetters(Letters('a', 'j')),
      availableMediumLetters(Letters('a', 'p')),
      availableHardLetters(Letters('a', 'z')) {
    gameEndDelay = 0.5f;
    timeForIdle = 15.0f;
    wrongForTutorial = 3;
    delayBeforeGameReveal = 1.0f;
    difficulty = 1;
}

// ---- set-up ----

void CapitalLowercaseGame::GameInit() {
    BaseGame::GameInit();
    // Level 3 and up uses slots 0 to 4, hence five choices. The other levels keep the header's
    // range of 1 to 3, hence three choices, and anything below 2 gets the easy list.
    if (difficulty >= 3) {
        availableLetters = availableHardLetters;
        useHardSlots = true;
        targetsMin = 0;
        targetsMax = 4;
    } else if (difficulty == 2) {
        availableLetters = availableMediumLetters;
    } else {
        availableLetters = availableEasyLetters;
    }
    // Drawn once for the whole game, because the spoken question is set only at the first reveal
    // and must fit the later questions too.
    upperAnswers = RandomUtil::RandomFloatInRange(0.0f, 1.0f) > 0.9f;
    // The list must be chosen and shuffled before SetNextQuestion, which reads it from the front.
    // Three questions of three choices use 9 of the 10 easy letters, and three of five use 15 of
    // the 26 hard ones, so no letter comes twice.
    availableLetters = ArrayUtil::Shuffle(availableLetters);
    SetInputEnabled(false);
    SetNextQuestion(true);
}

const std::vector<platform::Ref<platform::Transform>>& CapitalLowercaseGame::ChoiceSlots() const {
    return useHardSlots ? answerSlotsHard : answerSlots;
}

std::string CapitalLowercaseGame::Cased(const std::string& letter, bool upper) const {
    std::string s = letter;
    for (char& c : s) {
        c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                    : std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

// Returns the letter at lettersUsed but does not advance it; SetNextQuestion does that once a tile
// has really been made. Two calls in a row therefore give the same letter.
std::string CapitalLowercaseGame::TakeLetter() {
    if (availableLetters.empty()) {
        platform::Log::Error("CapitalLowercaseGame: no letters to show; \"a\" stands in");
        return "a";
    }
    if (lettersUsed >= static_cast<int>(availableLetters.size())) {
        platform::Log::Warning("CapitalLowercaseGame: all " + std::to_string(availableLetters.size()) +
                               " letters are used; the list starts again");
        lettersUsed = 0;
    }
    return availableLetters[static_cast<size_t>(lettersUsed)];
}

// Builds the target and the choices off their final places and gives each choice a home slot;
// RevealPuzzle then brings them in. The first question's target is the exception, as it is already
// in view and hopping while the game waits to start.
void CapitalLowercaseGame::SetNextQuestion(bool firstSet) {
    platform::Transform* container = animationContainer ? animationContainer.get() : transform();
    // Later questions are built under a lowered container, so new tiles do not flash up in the row
    // before their reveal.
    if (!firstSet) container->SetLocalPosition(Vector3(0.0f, -10.0f, 0.0f));

    // ClearAnswers has normally destroyed these tiles already, which leaves empty references;
    // whatever is still alive goes here.
    for (const auto& old : activeAnswers) {
        if (old) platform::Destroy(old->gameObject());
    }
    activeAnswers.clear();
    answerSetObjects.clear();

    const float ortho = OrthographicSize();
    platform::GameObject* target = platform::Templates::Instantiate(solutionTilePrefab, container);
    solution = target ? target->GetComponent<GameTile>() : nullptr;
    // lettersUsed is not advanced after this read, so the first choice tile takes this letter too.
    // That is what guarantees a matching tile; advancing it here would leave the question without
    // an answer.
    const std::string targetLetter = TakeLetter();
    if (GameTile* tile = solution.get()) {
        platform::Transform* t = tile->transform();
        if (firstSet) {
            if (solutionAnimSlot) t->SetLocalPosition(solutionAnimSlot->localPosition());
        } else {
            const float x = solutionPositionSlot ? solutionPositionSlot->localPosition().x : 0.0f;
            // Twice the camera's half-height puts the target above the view: with a size of 8 it
            // waits at y = 16. The position is a world one, so the lowered container does not pull
            // it down.
            t->SetPosition(Vector3(x, 2.0f * ortho, 0.0f));
        }
        tile->SetValue(Cased(targetLetter, !upperAnswers), false, nullptr);
        if (auto* hop = tile->GetComponent<AnimHopInPlace>()) {
            if (firstSet) {
                GameManager* hub = kit::Existing<GameManager>();
                // The hop is held back by the hub's screen delay, or starts without an offset when
                // there is no hub.
                hop->initialDelayOffset = hub ? hub->nextScreenDelay : 0.0f;
                hop->StartHopDelayed();
            } else {
                hop->Stop();
            }
        }
    } else {
        platform::Log::Error("CapitalLowercaseGame: no target tile from the template \"" +
                             solutionTilePrefab + "\"");
    }

    const auto& slots = ChoiceSlots();
    std::vector<int> chosen;
    // Indexed by slot number, not by tile, so entries for slots that were skipped stay empty. The
    // max keeps a negative targetsMax from turning into a huge size.
    std::vector<std::string> labels(static_cast<size_t>(std::max(targetsMax + 1, 0)));
    for (int s = targetsMin; s <= targetsMax; ++s) {
        if (s < 0 || s >= static_cast<int>(slots.size()) || !slots[static_cast<size_t>(s)]) {
            platform::Log::Error("CapitalLowercaseGame: the template has no choice slot " +
                                 std::to_string(s));
            continue;
        }
        platform::GameObject* go = platform::Templates::Instantiate(letterTilesPrefab, container);
        auto* letter = go ? go->GetComponent<GameTileLetter>() : nullptr;
        if (!letter) {
            platform::Log::Error("CapitalLowercaseGame: no letter tile from the template \"" +
                                 letterTilesPrefab + "\"");
            if (go) platform::Destroy(go);
            continue;
        }
        // Taken only after the tile exists: a slot or template that fails uses up no letter, and
        // the target's letter passes to the next tile that works.
        const std::string value = TakeLetter();
        labels[static_cast<size_t>(s)] = value;
        if (s < static_cast<int>(animationPositions.size()) && animationPositions[static_cast<size_t>(s)])
            go->transform()->SetLocalPosition(animationPositions[static_cast<size_t>(s)]->localPosition());
        letter->SetValue(Cased(value, upperAnswers), false, nullptr);
        lettersUsed += 1;
        // These three lists grow together, so index k means the same tile in activeAnswers,
        // answerSetObjects and chosen.
        activeAnswers.emplace_back(letter);
        answerSetObjects.emplace_back(go);
        chosen.push_back(s);
    }

    // The letters are screened as the child reads them: left to right along the row of slots.
    auto readsClean = [&](const std::vector<int>& order) {
        // Tile k goes to slot order[k] and carries the label of chosen[k]. With tiles b, c, d in
        // chosen 1, 2, 3 and order 3, 1, 2, b moves to the right end and the row reads "cdb".
        std::vector<std::pair<float, std::string>> shown;
        for (size_t k = 0; k < order.size() && k < chosen.size(); ++k) {
            const float x = slots[static_cast<size_t>(order[k])]->localPosition().x;
            shown.emplace_back(x, labels[static_cast<size_t>(chosen[k])]);
        }
        std::stable_sort(shown.begin(), shown.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::string row;
        for (const auto& [x, l] : shown) row += l;
        return BadWordList::Instance().checkString(row);
    };
    std::vector<int> order = chosen;
    int tries = 0;
    // At least one shuffle has to run, because the matching letter is on the first tile made and
    // would otherwise stand in the first slot every time.
    do {
        order = ArrayUtil::Shuffle(order);
        ++tries;
    } while (!readsClean(order) && tries < kMaxOrderTries);
    if (!readsClean(order))
        platform::Log::Warning(
            "CapitalLowercaseGame: no order of the choices reads clean; the last one is kept");

    // The home is only recorded here, for the reveal to slide to. The helper gets the same home,
    // so both agree on where the tile rests.
    for (size_t k = 0; k < activeAnswers.size() && k < order.size(); ++k) {
        GameTileLetter* letter = activeAnswers[k].get();
        const Vector3 home = slots[static_cast<size_t>(order[k])]->localPosition();
        letter->homePosition = home;
        if (auto* state = letter->GetComponent<TweenStateHelper>()) state->homePosition = home;
        // The tile starts straight below its slot and out of view, so its entrance is a vertical
        // slide.
        letter->transform()->SetLocalPosition(Vector3(home.x, -2.0f * ortho, 0.0f));
        if (auto* hop = letter->GetComponent<AnimHopInPlace>()) hop->Stop();
    }

    // The first question waits for GameStart to reveal it; later ones have no such call and start
    // their own reveal.
    if (!firstSet) StartRoutine(RevealPuzzle(0.5f, false));
}

// ---- reveal ----

void CapitalLowercaseGame::GameStart() {
    BaseGame::GameStart();
    StartRoutine(RevealPuzzle(delayBeforeGameReveal, true));
}

// Brings the target and the choices to their places and then opens the game to input. The monkey's
// reaction, the spoken question, the box's entrance and the drag listeners belong to the first
// reveal only and last for the whole game.
platform::Routine CapitalLowercaseGame::RevealPuzzle(float dly, bool firstSet) {
    co_await platform::Wait(dly);
    if (firstSet) {
        if (MonkeyController* monkey = Monkey()) monkey->StartReactToGameReveal(0);
    }
    if (GameTile* target = solution.get()) {
        if (auto* hop = target->GetComponent<AnimHopInPlace>()) hop->Stop();
        platform::Transform* t = target->transform();
        const Vector3 slot = solutionPositionSlot ? solutionPositionSlot->position() : t->position();
        // References, not raw pointers, go into the callback, since target or slot may be gone
        // when the move ends.
        platform::Ref<platform::Transform> tRef(t);
        platform::Ref<platform::Transform> slotRef = solutionPositionSlot;
        // A scale of 2 shrinks to 1.5 while the target moves: for a slot at world (1.5, 4.6) it
        // comes to rest at (1.38, 2.2). It joins the slot only on arrival, keeping its world
        // position, so the new parent causes no jump.
        platform::DOScale(t, t->localScale() * 0.75f, 0.6f);
        platform::DOMove(t, Vector3(slot.x - 0.12f, slot.y - 2.4f, 0.0f), 0.6f).OnComplete([tRef, slotRef] {
            if (tRef && slotRef) tRef->SetParent(slotRef.get(), true);
        });
    }
    platform::Transform* content = gameContent ? gameContent->transform() : transform();
    for (size_t i = 0; i < activeAnswers.size(); ++i) {
        GameTileLetter* letter = activeAnswers[i].get();
        if (!letter) continue;
        if (auto* hop = letter->GetComponent<AnimHopInPlace>()) hop->Stop();
        // The homes are in the content's local space, so the tile must leave the lowered container
        // before the local move starts. Keeping the world position lets it slide from where it is.
        letter->transform()->SetParent(content, true);
        // Each tile starts 0.15 s after the one before: the third sets off at 0.3 s and arrives at
        // 0.8 s.
        platform::DOLocalMove(letter->transform(), letter->homePosition, 0.5f)
            .SetDelay(0.15f * static_cast<float>(i));
        Woosh("sliderubin", 0.0f);
    }
    co_await platform::Wait(0.7f);
    AnimateAnswerSet(0.0f);
    for (const auto& letter : activeAnswers) {
        if (!letter) continue;
        if (auto* state = letter->GetComponent<TweenStateHelper>())
            state->homePosition = letter->homePosition;
    }
    HandlePuzzlePop();
    if (firstSet) {
        if (MonkeyController* monkey = Monkey()) monkey->StopReactToGameReveal(0);
        SetQuestionPrompt(upperAnswers ? "Which big letter goes with this little letter?"
                                       : "Which little letter goes with this big letter?");
        AddQuestionPromptClip(kPromptClip, 0.0f, 0.0f);
        PlayQuestionPrompt();
        if (GameAnswerArea* area = answerArea.get()) area->DoEnterAnim();
        Listen(true);
    }
    // Input comes on last, so a tile cannot be dragged while the reveal is still placing it.
    SetInputEnabled(true);
}

// ---- drags ----

void CapitalLowercaseGame::Listen(bool on) {
    // The flag changes only when there is an event manager, so a call made without one can be
    // repeated later. It also keeps a second Listen(true) from subscribing twice, which would
    // handle each drop twice.
    EventManager* events = kit::Existing<EventManager>();
    if (!events || on == listening) return;
    listening = on;
    if (on) {
        events->DragRelease.Subscribe(this, &CapitalLowercaseGame::OnDragRelease);
        events->DragStart.Subscribe(this, &CapitalLowercaseGame::OnDragStart);
    } else {
        events->DragRelease.Unsubscribe(this, &CapitalLowercaseGame::OnDragRelease);
        events->DragStart.Unsubscribe(this, &CapitalLowercaseGame::OnDragStart);
    }
}

// The event reports a Draggable of whatever kind, so one without a GameTileLetter is ignored. The
// row's idle animation stops first, so it does not compete with the drag.
void CapitalLowercaseGame::OnDragStart(Draggable* tile) {
    auto* letter = tile ? tile->GetComponent<GameTileLetter>() : nullptr;
    if (!letter) return;
    StopAnimateAnswerSet();
    if (ParticlesGameTile* particles = letter->particles.get()) particles->PlayDrag();
    if (MonkeyController* monkey = Monkey()) monkey->DoSideSmile(0.6f);
    letter->PlayTileSound("");
}

// A drop outside the box sends the tile home and counts as neither right nor wrong. Only a tile
// touching the box goes on to be judged.
void CapitalLowercaseGame::OnDragRelease(Draggable* tile) {
    auto* letter = tile ? tile->GetComponent<GameTileLetter>() : nullptr;
    if (!letter) return;
    Woosh("sliderubout", 0.0f);
    if (ParticlesGameTile* particles = letter->particles.get()) particles->StopDrag();
    platform::Collider2D* areaCollider = answerArea ? ColliderOf(answerArea->gameObject()) : nullptr;
    platform::Collider2D* tileCollider = ColliderOf(letter->gameObject());
    // A missing box or collider is treated as a miss, so the tile still goes back instead of
    // staying where it was let go.
    if (!areaCollider || !tileCollider || !areaCollider->IsTouching(tileCollider)) {
        letter->DoResetPosition();
        return;
    }
    // Switched off before judging, so no second tile can be dropped while the first answer is
    // being played out.
    SetInputEnabled(false);
    const bool correct = SameLetter(TextOf(letter), TextOf(solution.get()));
    if (correct) {
        // The right tile is locked and its home moves to the box, so the reset in DoCorrectCo has
        // the box as its goal, not the old slot. Box and tile are both children of the content, so
        // the local position fits both.
        tile->allowDrag = false;
        letter->homePosition = answerArea->transform()->localPosition();
    }
    HandleResponse(correct, letter);
}

// ---- answers ----

void CapitalLowercaseGame::DoWrong(GameTile* tile) {
    // The tile's home is still its slot here, as only a right answer changes it. Input returns at
    // once, so the child can try again with the same question.
    if (tile) tile->DoResetPosition();
    SetInputEnabled(true);
    kit::services().playOneShot("incorrect", 0.7f, nullptr, 0.0f, 1.0f);
    if (MonkeyController* monkey = Monkey()) monkey->DoNoAnim(0);
    CheckForTutorialTrigger();
}

void CapitalLowercaseGame::DoCorrect(GameTile* tile) { StartRoutine(DoCorrectCo(tile)); }

// The tile is held by reference and tested again after each wait, because it may be destroyed
// while the routine sleeps. Target and tile bounce in turn, each with the letter's sound, before
// the monkey nods.
platform::Routine CapitalLowercaseGame::DoCorrectCo(platform::Ref<GameTile> tile) {
    currentStep += 1;
    if (GameAnswerArea* area = answerArea.get()) {
        if (area->particles) area->particles->PlayPlace();
        // The box is hidden while the right tile takes its place; ClearAnswers shows it again for
        // the next question.
        area->gameObject()->SetActive(false);
    }
    if (tile) tile->DoResetPosition();
    if (GameTile* target = solution.get()) AnimationUtil::SmallBounce(target->gameObject(), 0.4f, 1.1f, 0.9f);
    if (tile) tile->PlayTileSound("");
    co_await platform::Wait(0.65f);
    if (tile) {
        AnimationUtil::SmallBounce(tile->gameObject(), 0.4f, 1.1f, 0.9f);
        tile->PlayTileSound("");
    }
    co_await platform::Wait(0.65f);
    if (MonkeyController* monkey = Monkey()) monkey->DoYesAnim(0);
    // The step was counted at the top, so the third right answer makes it 3 and ends the game. The
    // tiles then stay on screen, as ClearAnswers is not started.
    if (currentStep >= kQuestionCount) {
        kit::services().playOneShot(kEndPraise, 1.0f, nullptr, 0.5f, 1.0f);
        co_await platform::Wait(0.5f);
        GameEnd();
        co_return;
    }
    if (SoundManager* sound = kit::Existing<SoundManager>()) sound->PlayVocalPraiseGeneric(0.5f);
    StartRoutine(ClearAnswers(tile));
}

// Removes the answered question in stages: the wrong tiles drop away one by one, then target and
// right tile fade, and the next question is laid when all are gone.
platform::Routine CapitalLowercaseGame::ClearAnswers(platform::Ref<GameTile> tile) {
    co_await platform::Wait(1.6f);
    if (MonkeyController* monkey = Monkey()) {
        if (ThoughtBubble* bubble = monkey->bubble.get()) bubble->RemoveThoughtBubble();
    }
    for (size_t i = 0; i < activeAnswers.size(); ++i) {
        GameTileLetter* letter = activeAnswers[i].get();
        // The right tile is skipped because it fades in the box instead. The index still counts
        // it, which leaves a short gap in the row's rhythm.
        if (!letter || letter == tile.get()) continue;
        const float delay = 0.25f * static_cast<float>(i);
        Woosh("sliderubout", delay);
        platform::Ref<platform::GameObject> go(letter->gameObject());
        platform::DOMoveY(letter->transform(), -10.0f, 0.4f)
            .SetEase(platform::Ease::InSine)
            .SetDelay(delay)
            .OnComplete([go] {
                if (go) platform::Destroy(go.get());
            });
    }
    auto fadeAndDestroy = [](GameTile* t, float seconds) {
        if (!t) return;
        platform::Ref<platform::GameObject> go(t->gameObject());
        AnimationUtil::FadeAllTextMesh(go.get(), seconds, 0.0f, 0.0f);
        platform::Destroy(go.get(), seconds);
    };
    // The target is not in activeAnswers, so SetNextQuestion would not destroy it; it has to go
    // here, before `solution` is overwritten.
    fadeAndDestroy(tile.get(), 0.4f);
    fadeAndDestroy(solution.get(), 0.5f);
    // Long enough for the slowest tile: with five choices the last starts after 1.0 s and falls
    // for 0.4 s, so it is gone at 1.4 s.
    co_await platform::Wait(1.5f);
    if (GameAnswerArea* area = answerArea.get()) area->gameObject()->SetActive(true);
    SetNextQuestion(false);
}

// ---- hint ----

GameTileLetter* CapitalLowercaseGame::MatchingChoice() const {
    // Compares what the tiles show, not stored indexes, so it holds whatever order the shuffle
    // gave. Without a target the text is empty and the result is null.
    GameTileLetter* found = nullptr;
    const std::string target = TextOf(solution.get());
    for (const auto& letter : activeAnswers) {
        if (letter && SameLetter(letter->GetStringValue(), target)) found = letter.get();
    }
    return found;
}

void CapitalLowercaseGame::HandleIdle() {
    BaseGame::HandleIdle();
    ShowTut();
}

// Shows a hand dragging the matching tile to the box. With no match or no box there is nothing to
// show, and the hint is closed at once; otherwise EndTut runs as the hand's callback.
void CapitalLowercaseGame::ShowTut() {
    BaseGame::ShowTut();
    GameTileLetter* match = MatchingChoice();
    if (!match || !answerArea) {
        EndTut();
        return;
    }
    TutorialHandDrag(match->transform()->position(), answerArea->transform()->position(), 0.0f, true,
                     platform::BoundTo(this, &CapitalLowercaseGame::EndTut));
}

// ---- end ----

void CapitalLowercaseGame::GameEnd() {
    BaseGame::GameEnd();
    ClearEventListeners();
}

// Reached from GameEnd as well as directly; a repeated call finds `listening` already false and
// does nothing.
void CapitalLowercaseGame::ClearEventListeners() {
    BaseGame::ClearEventListeners();
    Listen(false);
}

// Sorts by home, not by current position, so a tile that is being dragged or still sliding in
// counts at its slot. After a right drop its home is the box, and it is sorted by the box's x.
std::string CapitalLowercaseGame::ChoicesLeftToRight() const {
    std::vector<std::pair<float, std::string>> shown;
    for (const auto& letter : activeAnswers) {
        if (letter) shown.emplace_back(letter->homePosition.x, letter->GetStringValue());
    }
    std::stable_sort(shown.begin(), shown.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string row;
    for (const auto& [x, l] : shown) row += l;
    return row;
}

// ---- template: the letter high up, the box beside it, the row of choices below ----

namespace {

constexpr float kTargetScale = 2.0f;  // 1.5 once it has settled
constexpr float kChoiceScale = 1.3f;
constexpr float kChoiceRowY = -4.2f;
const platform::Color kTargetTint = platform::Color::FromBytes(0xFF, 0xD5, 0x4F);

// An empty object that only holds a position, so the game can read its places from the template.
platform::Transform* Marker(platform::Transform* parent, const std::string& name, Vector3 at) {
    platform::GameObject* go = platform::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    return go->transform();
}

// Only direct children named "Tile" are coloured, which leaves the letter itself in its own
// colour.
void Tint(platform::GameObject* tile, platform::Color color) {
    for (platform::Transform* child : tile->transform()->children()) {
        if (child->gameObject()->name != "Tile") continue;
        if (auto* renderer = child->GetComponent<platform::SpriteRenderer>()) renderer->color = color;
    }
}

// The hop is off by default because SetNextQuestion decides: it starts for the first target and is
// stopped for later ones. Without the base template the result is null, which SetNextQuestion
// reports.
platform::GameObject* BuildTarget(platform::Transform* parent) {
    platform::GameObject* root = platform::Templates::Instantiate("GameTileLetter", parent);
    if (!root) return nullptr;
    root->name = "CapitalLowercaseTarget";
    root->transform()->SetLocalScale(Vector3(kTargetScale, kTargetScale, 1.0f));
    Tint(root, kTargetTint);
    auto* hop = root->AddComponent<AnimHopInPlace>();
    hop->startDefault = false;
    hop->jumpHeightBase = 1.2f;
    root->AddComponent<TweenStateHelper>();
    return root;
}

platform::GameObject* BuildChoice(platform::Transform* parent) {
    platform::GameObject* root = platform::Templates::Instantiate("GameTileLetter", parent);
    if (!root) return nullptr;
    root->name = "CapitalLowercaseChoice";
    // The pieces grow, not the root: the answer set's bounce sets the root's height scale outright.
    for (platform::Transform* child : root->transform()->children())
        child->SetLocalScale(child->localScale() * kChoiceScale);
    // The root keeps its scale, so the collider does not grow with the pieces and must be enlarged
    // by the same 1.3 to cover the tile.
    if (auto* box = root->GetComponent<platform::BoxCollider2D>()) box->size = box->size * kChoiceScale;
    root->AddComponent<Draggable>();
    root->AddComponent<AnimHopInPlace>()->startDefault = false;
    return root;
}

// Places everything under Content, so the box, the slots and the revealed tiles share one local
// space. OnDragRelease and RevealPuzzle depend on that when they use local positions as homes.
platform::GameObject* BuildCapitalLowercaseGame(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("CapitalLowercaseGame", parent);
    auto* game = root->AddComponent<CapitalLowercaseGame>();
    game->controlTrackingType = Constants::KNACK_CATEGORIES::LETTER_RECOG;
    game->knackPositiveValue = 1;
    game->knackNegativeValue = -1;
    game->solutionTilePrefab = "CapitalLowercaseTarget";
    game->letterTilesPrefab = "CapitalLowercaseChoice";

    platform::GameObject* content = platform::GameObject::Create("Content", root->transform());
    game->gameContent = content;
    platform::Transform* c = content->transform();
    if (platform::GameObject* banner = platform::Templates::Instantiate("QuestionPromptArea", c))
        game->questionPromptArea = banner->GetComponent<QuestionPromptArea>();

    game->solutionAnimSlot = Marker(c, "SolutionAnimSlot", Vector3(4.5f, 0.5f, 0.0f));
    // The target settles 2.4 below this slot.
    game->solutionPositionSlot = Marker(c, "SolutionPositionSlot", Vector3(1.5f, 4.6f, 0.0f));
    if (platform::GameObject* area = platform::Templates::Instantiate("GameAnswerArea", c)) {
        area->transform()->SetLocalPosition(Vector3(6.8f, 2.2f, 0.0f));
        area->transform()->SetLocalScale(Vector3(1.4f, 1.4f, 1.0f));
        game->answerArea = area->GetComponent<GameAnswerArea>();
        area->SetActive(false);  // its entrance shows it
    }
    // Both rows centre on x = 4.5. Five choices stand 3 apart; three choices use entries 1 to 3 of
    // the second list, 0.5, 4.5 and 8.5, which are 4 apart.
    const float hardX[] = {-1.5f, 1.5f, 4.5f, 7.5f, 10.5f};
    const float easyX[] = {-1.5f, 0.5f, 4.5f, 8.5f};
    for (int i = 0; i < 5; ++i) {
        game->animationPositions.emplace_back(
            Marker(c, "Column" + std::to_string(i), Vector3(hardX[i], 0.0f, 0.0f)));
        game->answerSlotsHard.emplace_back(
            Marker(c, "SlotHard" + std::to_string(i), Vector3(hardX[i], kChoiceRowY, 0.0f)));
    }
    for (int i = 0; i < 4; ++i) {
        game->answerSlots.emplace_back(
            Marker(c, "Slot" + std::to_string(i), Vector3(easyX[i], kChoiceRowY, 0.0f)));
    }
    game->animationContainer = platform::GameObject::Create("Tiles", c)->transform();
    return root;
}

// The first two names must equal the strings the game builder stores in solutionTilePrefab and
// letterTilesPrefab, or SetNextQuestion finds no tiles to make.
const platform::TemplateRegistrar kTargetTemplate("CapitalLowercaseTarget", BuildTarget);
const platform::TemplateRegistrar kChoiceTemplate("CapitalLowercaseChoice", BuildChoice);
const platform::TemplateRegistrar kGameTemplate("UPPER_LOWERCASE", BuildCapitalLowercaseGame);

}  // namespace
