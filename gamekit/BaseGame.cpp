// The game base: life cycle, difficulty, answers and the knack step, idleness, the end; the question,
// the answer-set bounce, hints and the slides between games.

#include "gamekit/BaseGame.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <memory>
#include <string>

#include "characters/MonkeyController.h"
#include "core/AudioFile.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/InputManager.h"
#include "core/MusicManager.h"
#include "gamekit/GameContext.h"
#include "gamekit/KitScreen.h"
#include "gamekit/KitServices.h"
#include "gamekit/KitShell.h"
#include "gamekit/PromptHead.h"
#include "gamekit/QuestionPromptArea.h"
#include "gamekit/TutorialHand.h"
#include "platform/log/Log.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenShortcuts.h"

namespace {
constexpr float kHopHeight = 0.65f;
constexpr float kHopRest = 5.1f;
// Seconds between the first hops of neighbouring answers.
constexpr float kAnswerSetStagger = 0.4f;

// Gives the shortest text that reads back as the same float: 0.1f becomes "0.1", where
// std::to_string would give "0.100000".
std::string ShortestFloat(float v) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(v);
}

// Depth is left out, so a target on another z layer does not lengthen the hand's move.
float FlatDistance(platform::Vector3 a, platform::Vector3 b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Null both without a hub and without a monkey in it, so callers need only one test.
MonkeyController* ActiveMonkey() {
    GameManager* hub = kit::Existing<GameManager>();
    return hub ? hub->activeMonkey.get() : nullptr;
}

void FadeBackgroundDrawings(const platform::Ref<platform::GameObject>& bg, bool fadeIn) {
    const auto& fade = kit::shellCalls().fadeBackgroundDrawings;
    if (fade) fade(bg.get(), fadeIn);
}

Constants::GAME_CATEGORIES ActiveCategory() {
    GameManager* hub = kit::Existing<GameManager>();
    return hub ? hub->GetActiveCategory() : Constants::GAME_CATEGORIES::NONE;
}

// Seconds a hand move of this length takes.
float HandMoveSeconds(const TutorialHand* hand, platform::Vector3 from, platform::Vector3 to) {
    // The value divides the distance, so it acts as units per second: 6 units at 4 take 1.5 s.
    // Zero or less would give an endless or negative duration.
    float speed = hand ? hand->speedDivider : 4.0f;
    if (speed <= 0.0f) {
        platform::Log::Warning("Hint hand speed " + ShortestFloat(speed) + " is not above 0; 4 is used");
        speed = 4.0f;
    }
    return FlatDistance(from, to) / speed;
}

// The hand, made first when there is none; null (with a warning) when it cannot be made.
TutorialHand* EnsureHand(BaseGame& game) {
    // LoadTutorial reports success only through the field, so it is read again afterwards.
    if (!game.tutorialHand) game.LoadTutorial();
    return game.tutorialHand.get();
}
}  // namespace

// State that only this source file uses, held by pointer so the class's header need not know its
// types.
struct BaseGame::Bookkeeping {
    float gameStartTime = 0.0f;                   // engine clock at GameStart
    std::vector<AudioFilePtr> promptTargetClips;  // spoken between the prompt's head and tail
    std::vector<platform::Sequence> answerSetSequences;

    void HopStart(const BaseGame& game, platform::Ref<platform::GameObject> target,
                  std::shared_ptr<int> counter);
};

BaseGame::BaseGame() : book_(std::make_unique<Bookkeeping>()) {}
// Defined here because unique_ptr needs the complete Bookkeeping type to delete it.
BaseGame::~BaseGame() = default;

// ---- engine steps ----

void BaseGame::Update() {
    // Idle time gathers only while the flag is on; with it off the clock keeps its value.
    if (!checkForIdle) return;
    currentTimeIdle += platform::Time::deltaTime();
    if (currentTimeIdle >= timeForIdle) {
        currentTimeIdle = 0.0f;
        // Cleared before the handler runs, so a handler that turns the check on again is not
        // overruled. Otherwise idleness fires once, until EndTut or GameEntrancesComplete turns it
        // back on.
        checkForIdle = false;
        HandleIdle();
    }
}

void BaseGame::Awake() {
    if (GameManager* hub = kit::Existing<GameManager>()) {
        hub->activeGame = this;
    } else {
        platform::Log::Error("Active Game Manager Required");
    }
    // Done in Awake so that GameInit, which Start calls, can already build its content for the
    // right level.
    CalcAndSetDifficulty();
    platform::Log::Info("KNACK TYPES ARE " + ::ToString(controlTrackingType) + " " +
                        ::ToString(secondaryTrackingType));
    platform::Log::Info("CONTROL KNACK :: " + ShortestFloat(controlKnackScore) +
                        " DIFF: " + std::to_string(difficulty));
    book_->promptTargetClips.clear();
    // Every prompt operation then finds an entry for the topic of the run.
    const auto category = ActiveCategory();
    if (!promptsByCategory.ContainsKey(category)) promptsByCategory.Add(category, QuestionPrompt{});
}

void BaseGame::Start() {
    // Subscribed before GameInit, so a background that finishes loading during it is still heard.
    if (EventManager* events = kit::Existing<EventManager>()) {
        events->GameBGLoaded.Subscribe(this, &BaseGame::SetGameBG);
    }
    GameInit();
}

// ---- life cycle ----

void BaseGame::CalcAndSetDifficulty() {
    // Without a hub there is no player to read: the easiest level.
    GameManager* hub = kit::Existing<GameManager>();
    controlKnackScore = hub ? hub->GetSingleKnackScore(controlTrackingType) : 0.0f;
    // A score exactly on a threshold belongs to the higher level: kDifficulty2Score gives 2 and
    // kDifficulty3Score gives 3.
    if (controlKnackScore < kDifficulty2Score) {
        difficulty = 1;
    } else if (controlKnackScore < kDifficulty3Score) {
        difficulty = 2;
    } else {
        difficulty = 3;
    }
}

// The base listens for one background only and leaves the event at the first one.
void BaseGame::SetGameBG(platform::GameObject* /*g*/) {
    if (EventManager* events = kit::Existing<EventManager>()) {
        events->GameBGLoaded.Unsubscribe(this, &BaseGame::SetGameBG);
    }
}

void BaseGame::HandleIdle() { platform::Log::Info("Idle Detected, Unhandled by " + ToString()); }

// Needed for a game that closes before its background has loaded, when SetGameBG never ran to end
// the subscription.
void BaseGame::ClearEventListeners() {
    if (EventManager* events = kit::Existing<EventManager>()) {
        events->GameBGLoaded.Unsubscribe(this, &BaseGame::SetGameBG);
    }
}

void BaseGame::GameInit() {
    if (GameManager* hub = kit::Existing<GameManager>()) hub->ShowBackButton();
    if (EventManager* events = kit::Existing<EventManager>()) events->TriggerGameInit();
}

void BaseGame::GameStartFromDropIn() {
    // Both fields are set before the call because a derived GameStart runs here and may read them.
    monkeyArrivedViaDropIn = true;
    delayBeforeGameReveal = 0.5f;
    GameStart();
}

void BaseGame::GameStart() {
    if (MonkeyController* monkey = ActiveMonkey()) monkey->DoSideIdle(0);
    kit::services().setMusicVolume(MusicManager::MUSIC_VOL_BED);
    gameStarted = true;
    if (EventManager* events = kit::Existing<EventManager>()) events->TriggerGameStart();
    // GameEnd measures the play time from this moment, so time spent in GameInit is not counted.
    book_->gameStartTime = platform::Time::time();
}

void BaseGame::HandlePuzzlePop() {
    try {
        FadeBackgroundDrawings(activeBG, false);
    } catch (const std::exception&) {
        // The drawings only decorate; the puzzle goes on without their fade.
    }
}

// Idleness counts only from here, so a long entrance is not taken for a child who does nothing.
void BaseGame::GameEntrancesComplete() { checkForIdle = true; }

void BaseGame::SetInputEnabled(bool enabled) {
    if (InputManager* input = kit::Existing<InputManager>()) input->SetEnabled(enabled, gameObject(), false);
}

void BaseGame::GameEnd() {
    // The flag is set below and not cleared here, so a repeated call neither counts the play time
    // twice nor sends a second end event.
    if (gameEndTriggered) return;
    // Whole seconds, halves to the even neighbour.
    const float played = platform::Time::time() - book_->gameStartTime;
    // 12.5 s count as 12 and 13.5 s as 14 in the default rounding mode.
    const int seconds = static_cast<int>(std::nearbyint(played));
    const kit::ShellCalls& shell = kit::shellCalls();
    // A shell call that is not installed and one that finds no player end in the same warning; the
    // game still ends.
    if (!shell.addPlayTime ||
        !shell.addPlayTime(ActiveCategory(), controlTrackingType, secondaryTrackingType, seconds)) {
        platform::Log::Warning("No active player: " + std::to_string(seconds) + " s of play in " +
                               ToString() + " are not counted");
    }
    SetInputEnabled(false);
    checkForIdle = false;
    gameStarted = false;
    gameEndTriggered = true;
    // Saving comes after the play time is added, so that time is part of what is saved.
    if (!shell.save || !shell.save()) {
        platform::Log::Warning("No save manager: the end of " + ToString() + " is not saved");
    }
    StartRoutine(GameEndDelayed());
}

platform::Routine BaseGame::GameEndDelayed() {
    // Input is already off during this wait. The end event goes out only after it, which leaves
    // time for closing animations.
    co_await platform::Wait(gameEndDelay);
    if (EventManager* events = kit::Existing<EventManager>()) events->TriggerGameEnd(gameObject(), false);
}

// This also stops a waiting GameEndDelayed, so a game left by the button sends no end event later.
void BaseGame::ExitGameFromButton() { StopAllRoutines(); }

// ---- answers ----

void BaseGame::HandleResponse(bool isCorrect, GameTile* tile) {
    currentTimeIdle = 0.0f;
    // The score moves before the handler, so DoCorrect and DoWrong run with the knack event
    // already sent.
    UpdateKnackValues(isCorrect);
    if (isCorrect) {
        wrongAnswerSinceLastCorrect = 0;
        DoCorrect(tile);
    } else {
        // Counted after the handler: a streak check made inside DoWrong does not see this answer yet.
        DoWrong(tile);
        wrongAnswerSinceLastCorrect += 1;
    }
}

bool BaseGame::CheckForTutorialTrigger() {
    // Called from DoWrong with wrongForTutorial at 3, this first passes on the fourth wrong answer
    // in a row, since HandleResponse counts each one afterwards.
    if (wrongAnswerSinceLastCorrect < wrongForTutorial) return false;
    checkForIdle = false;
    // The idle hint doubles as the help after a streak, with the idle check turned off first just
    // as Update does.
    HandleIdle();
    currentTimeIdle = 0.0f;
    // When this runs inside DoWrong, HandleResponse still adds its one afterwards, so the next
    // streak starts from 1.
    wrongAnswerSinceLastCorrect = 0;
    return true;
}

// For answers a game judges itself: it moves the score and the idle clock, but calls no handler
// and leaves the streak as it was.
void BaseGame::HandleKnackResponse(bool isCorrect) {
    currentTimeIdle = 0.0f;
    UpdateKnackValues(isCorrect);
}

void BaseGame::UpdateKnackValues(bool positive) {
    // Wrong signs are only logged and the step is still sent. Zero counts as invalid on both
    // sides.
    if (knackNegativeValue >= 0) {
        platform::Log::Error("Knack Negative Value is invalid " + std::to_string(knackNegativeValue));
    }
    if (knackPositiveValue <= 0) {
        platform::Log::Error("Knack Positive Value is invalid " + std::to_string(knackPositiveValue));
    }
    int step = knackPositiveValue;
    if (!positive) {
        // Counted before the event manager is looked up, so the total is right even when no score
        // can be sent.
        wrongAnswerTotal += 1;
        step = knackNegativeValue;
    }
    EventManager* events = kit::Existing<EventManager>();
    if (!events) return;
    events->TriggerUpdateKnackValue(controlTrackingType, static_cast<float>(step));
    if (secondaryTrackingType != Constants::KNACK_CATEGORIES::NONE) {
        // The secondary knack moves by half: a step of -1 sends -1 and -0.5. Converting to float
        // first keeps that half.
        events->TriggerUpdateKnackValue(secondaryTrackingType, static_cast<float>(step) * 0.5f);
    }
}

// ---- question ----

void BaseGame::SetQuestionPrompt(const std::string& promptSingleString) {
    SetQuestionPrompt(std::vector<std::string>{promptSingleString});
}

void BaseGame::SetQuestionPrompt(const std::vector<std::string>& questionTargets) {
    QuestionPromptArea* banner = questionPromptArea.get();
    if (!banner) {
        platform::Log::Warning("No question prompt found : " + ToString() + " has no question banner");
        return;
    }
    std::string text;
    const QuestionPrompt* prompt = nullptr;
    QuestionPrompt found;
    if (promptsByCategory.Count() > 0 && promptsByCategory.TryGetValue(ActiveCategory(), found)) {
        // Points at the local copy, so it holds only within this call; null means the topic has no
        // prompt and the targets stand alone.
        prompt = &found;
        text = found.promptTextHead;
    }
    // Each target brings a space before it but the tail does not: "Find" with "a" and "b" and the
    // tail "!" gives "Find a b!". A tail that needs a space must hold it.
    for (const std::string& target : questionTargets) text += " " + target;
    if (prompt) text += prompt->promptTextTail;
    banner->SetText(text);
    kit::services().popIn(banner->gameObject(), 0.4f, 1.1f, 0.9f, 0.0f, 1.0f, nullptr, nullptr);
}

void BaseGame::HideQuestionPrompt() {
    if (QuestionPromptArea* banner = questionPromptArea.get()) banner->FadeOut();
}

void BaseGame::ClearQuestionPromptClips() { book_->promptTargetClips.clear(); }

void BaseGame::AddQuestionPromptClip(const std::string& name, float delayBefore, float delayAfter) {
    // A name that gives no audio file is left out, and the question is spoken without it.
    if (AudioFilePtr file = kit::services().makeAudioFile(name, delayBefore, delayAfter)) {
        book_->promptTargetClips.push_back(std::move(file));
    }
}

void BaseGame::PlayQuestionPrompt() {
    auto& s = kit::services();
    // Cleared first, so asking again in the middle of a question restarts it and does not queue a
    // second copy behind the first.
    s.stopSpeechQueue();
    QuestionPrompt prompt;
    const bool hasPrompt =
        promptsByCategory.Count() > 0 && promptsByCategory.TryGetValue(ActiveCategory(), prompt);
    if (hasPrompt && prompt.promptHead) s.queueSpeechClip(prompt.promptHead);
    // Clips are spoken in the order they were added. They stay in the list, so the question can be
    // repeated until ClearQuestionPromptClips.
    for (const AudioFilePtr& file : book_->promptTargetClips) {
        if (file) s.queueSpeechFile(file);
    }
    if (hasPrompt && prompt.promptTail) s.queueSpeechClip(prompt.promptTail);
    s.playSpeechQueue();
}

// ---- answer-set bounce ----

void BaseGame::LoadAnswerSet(const std::vector<platform::GameObject*>& answers) {
    // Replaces the former set. The answers are held as Refs, and the loops over them skip any
    // destroyed since.
    answerSetObjects.assign(answers.begin(), answers.end());
}

void BaseGame::AnimateAnswerSet(float initialDelay) {
    // Runs before new tween states are added, so those are taken from answers already put back and
    // not from one in mid-hop.
    StopAnimateAnswerSet();
    InputManager* input = kit::Existing<InputManager>();
    // During a drag no new bounce starts, though the old one has already been stopped.
    if (input && input->DragIsActive()) return;
    book_->answerSetSequences.clear();
    // One counter for the whole set: the hop sound reads it later, when it has reached the set's size.
    auto counter = std::make_shared<int>(0);
    for (const auto& target : answerSetObjects) {
        platform::GameObject* go = target.get();
        // A lost answer does not raise the counter, so it leaves no gap in the stagger.
        if (!go) continue;
        kit::services().addTweenState(go);
        auto wait = platform::Sequence::Create();
        wait.SetTarget(this);
        // With an initial delay of 1 s the answers start at 1.0, 1.4 and 1.8 s.
        wait.AppendInterval(static_cast<float>(*counter) * kAnswerSetStagger + initialDelay);
        // The hop is built only when the wait ends, so it starts from where the answer stands by
        // then.
        wait.AppendCallback(
            platform::BoundTo(this, [this, target, counter] { book_->HopStart(*this, target, counter); }));
        book_->answerSetSequences.push_back(wait);
        *counter += 1;
    }
}

void BaseGame::Bookkeeping::HopStart(const BaseGame& game, platform::Ref<platform::GameObject> target,
                                     std::shared_ptr<int> counter) {
    platform::GameObject* go = target.get();
    if (!go) return;
    platform::Transform* t = go->transform();
    auto hop = platform::Sequence::Create();
    hop.SetTarget(t);
    hop.SetLoops(-1, platform::LoopType::Restart);
    hop.AppendCallback([counter] {
        // The last value depends on the size of the set: three answers give 0.8 + 0.3 = 1.1 for
        // all of their hops.
        kit::services().playOneShot("little_bounce", 0.25f, nullptr, 0.0f,
                                    0.8f + 0.1f * static_cast<float>(*counter));
    });
    const platform::Vector3 p = t->localPosition();
    hop.Append(platform::DOLocalMove(t, platform::Vector3(p.x, p.y + kHopHeight, p.z), 0.18f)
                   .SetEase(platform::Ease::OutQuad));
    // Returning to the position read before the hop makes each loop end where it began, so the
    // hops do not drift.
    hop.Append(platform::DOLocalMove(t, p, 0.12f).SetEase(platform::Ease::InQuad));
    // Unlike the position, the squash uses absolute values and ends at a y scale of 1, whatever
    // the answer had before.
    hop.Append(platform::DOScaleY(t, 0.96f, 0.08f));
    hop.Append(platform::DOScaleY(t, 1.04f, 0.08f));
    hop.Append(platform::DOScaleY(t, 1.0f, 0.08f));
    hop.AppendInterval(game.touchAnimRepeatDelay + kHopRest);
    // Kept in the same list as the waits, so StopAnimateAnswerSet ends answers that wait and
    // answers that hop alike.
    answerSetSequences.push_back(hop);
    // A drag that began during the wait: the loop is made but waits.
    InputManager* input = kit::Existing<InputManager>();
    if (input && input->DragIsActive()) hop.Pause();
}

// True from the first wait on, before anything moves, until StopAnimateAnswerSet empties the list.
bool BaseGame::AnswerSetBouncing() const { return !book_->answerSetSequences.empty(); }

void BaseGame::StopAnimateAnswerSet() {
    // Killed before the reset below, or a running hop would move its answer away again.
    for (auto& seq : book_->answerSetSequences) seq.Kill();
    book_->answerSetSequences.clear();
    auto& s = kit::services();
    for (const auto& target : answerSetObjects) {
        platform::GameObject* go = target.get();
        if (!go) continue;
        // Answers loaded but not yet animated have no stored state, so they are not reset to one.
        if (s.hasTweenState(go)) s.resetTweenState(go);
        s.resetTextEffects(go);
    }
}

// ---- hints ----

void BaseGame::ResetIdleTime() { currentTimeIdle = 0.0f; }

void BaseGame::ResetTutorialAll() {
    ResetIdleTime();
    wrongAnswerSinceLastCorrect = 0;
}

// Turns off input and the idle check and does not restore them. A game that shows a hint must come
// to EndTut, or the child can touch nothing.
void BaseGame::ShowTut() {
    ResetTutorialAll();
    checkForIdle = false;
    SetInputEnabled(false);
    if (MonkeyController* monkey = ActiveMonkey()) monkey->DoSideIdle(0);
    kit::services().playVocalHint(0.0f);
    if (!tutorialHand) LoadTutorial();
}

void BaseGame::EndTut() {
    ResetTutorialAll();
    // Turned on after the idle clock was reset, so the child gets the full idle time before the
    // next hint.
    checkForIdle = true;
    if (MonkeyController* monkey = ActiveMonkey()) monkey->DoIdle(0);
    SetInputEnabled(true);
}

void BaseGame::LoadTutorial() {
    platform::GameObject* handObject =
        tutorialHandPrefab.empty() ? nullptr : platform::Templates::Instantiate(tutorialHandPrefab);
    TutorialHand* hand = handObject ? handObject->GetComponent<TutorialHand>() : nullptr;
    if (!hand) {
        platform::Log::Warning("No hint hand for " + ToString() + " from the template \"" +
                               tutorialHandPrefab + "\"");
        // A template without a TutorialHand would leave a useless object in the scene. The field
        // stays empty, so the next hint tries again.
        if (handObject) platform::Destroy(handObject);
        return;
    }
    tutorialHand = hand;
    // Under the content, so the hand moves with the game.
    platform::Transform* parent = gameContent ? gameContent->transform() : transform();
    handObject->transform()->SetParent(parent, true);
}

platform::Vector3 BaseGame::HandStartPoint() {
    platform::Vector3 p = kit::ViewportToWorld(platform::Vector2(0.5f, 0.0f));
    // One unit below the bottom middle of the screen, so the hand comes in from outside: a lower
    // edge at y -5 gives -6.
    return platform::Vector3(p.x, p.y - 1.0f, 0.0f);
}

float BaseGame::TutorialHandTap(platform::Vector3 targetLocation, float delay, bool hideAfter, bool stayDown,
                                Callback callback, bool dontResetPos) {
    TutorialHand* hand = EnsureHand(*this);
    if (!hand) {
        // The hint still ends, or the game would wait for it with input off.
        if (callback)
            platform::Sequence::Create().SetTarget(this).AppendInterval(delay).AppendCallback(callback);
        return 0.0f;
    }
    platform::Transform* t = hand->transform();
    // Keeping the position lets a second tap go on from the first. It is settled before the
    // duration is computed, since that is measured from where the hand stands.
    if (!dontResetPos) t->SetPosition(HandStartPoint());
    const float d = HandMoveSeconds(hand, t->position(), targetLocation);
    platform::Ref<TutorialHand> handRef(hand);
    auto seq = platform::Sequence::Create();
    seq.SetTarget(hand);
    seq.AppendInterval(delay);
    seq.AppendCallback([handRef] {
        if (handRef) handRef->ShowUp();
    });
    seq.Append(platform::DOMove(t, targetLocation, d));
    seq.AppendCallback([handRef, stayDown] {
        if (handRef) handRef->DoTap(0.0f, 1, stayDown);
    });
    if (hideAfter) {
        // Leaves the tap in view for half a second before the hand fades.
        seq.AppendInterval(0.5f);
        seq.AppendCallback([handRef] {
            if (handRef) handRef->FadeOut(0.0f, true);
        });
    }
    // Comes last, so with hideAfter it runs as the fade begins and not at the tap.
    if (callback) seq.AppendCallback(callback);
    return d;
}

void BaseGame::TutorialHandDrag(platform::Vector3 targetLocation1, platform::Vector3 targetLocation2,
                                float delay, bool enableInteractionAfter, Callback callback) {
    TutorialHand* hand = EnsureHand(*this);
    if (!hand) {
        // Input returns at once when there is no hand, while the callback still waits for the
        // delay.
        if (enableInteractionAfter) SetInputEnabled(true);
        if (callback)
            platform::Sequence::Create().SetTarget(this).AppendInterval(delay).AppendCallback(callback);
        return;
    }
    platform::Transform* t = hand->transform();
    const platform::Vector3 start = HandStartPoint();
    t->SetPosition(start);
    platform::Ref<TutorialHand> handRef(hand);
    // The sequence is tied to the hand and not to the game, so the game needs its own check when
    // the last step runs.
    platform::Ref<BaseGame> self(this);
    auto seq = platform::Sequence::Create();
    seq.SetTarget(hand);
    seq.AppendInterval(delay);
    seq.AppendCallback([handRef] {
        if (handRef) handRef->ShowUp();
    });
    // Both durations are computed now, while the hand is still at the start, so each is given its
    // own end points and not the hand's current position.
    seq.Append(platform::DOMove(t, targetLocation1, HandMoveSeconds(hand, start, targetLocation1)));
    seq.AppendCallback([handRef] {
        // Stays pressed, so the hand looks as if it holds the piece until ShowUp after the second
        // move.
        if (handRef) handRef->DoTap(0.0f, 1, true);
    });
    seq.AppendInterval(0.3f);
    seq.Append(platform::DOMove(t, targetLocation2, HandMoveSeconds(hand, targetLocation1, targetLocation2)));
    seq.AppendInterval(0.3f);
    seq.AppendCallback([handRef] {
        kit::services().playOneShot("hint_tap", 0.35f, nullptr, 0.0f, 0.85f);
        if (handRef) handRef->ShowUp();
    });
    seq.AppendInterval(0.3f);
    // With moves of 1.5 s and 1 s this runs 3.4 s after the delay: the moves and three pauses of
    // 0.3 s.
    seq.AppendCallback([handRef, self, enableInteractionAfter, callback] {
        if (handRef) handRef->FadeOut(0.0f, true);
        if (enableInteractionAfter && self) self->SetInputEnabled(true);
        if (callback) callback();
    });
}

float BaseGame::TutorialHandBasicEntrance(platform::Vector3 targetLocation1, float delay) {
    TutorialHand* hand = EnsureHand(*this);
    if (!hand) return 0.0f;
    platform::Transform* t = hand->transform();
    // The hand is moved to the start at once and only its travel waits for the delay. It ends
    // pressed on the target, ready for TutorialHandMove from there.
    t->SetPosition(HandStartPoint());
    const float d = HandMoveSeconds(hand, t->position(), targetLocation1);
    platform::Ref<TutorialHand> handRef(hand);
    platform::DOMove(t, targetLocation1, d)
        .SetEase(platform::Ease::Linear)
        .SetDelay(delay)
        .OnComplete([handRef] {
            if (handRef) handRef->ShowDown();
        });
    return d;
}

float BaseGame::TutorialHandMove(platform::Vector3 targetLocation1, platform::Vector3 targetLocation2,
                                 float delay, Callback onStart) {
    TutorialHand* hand = EnsureHand(*this);
    // Without a hand onStart is not called either, so a game must not rely on it alone to go on.
    if (!hand) return 0.0f;
    // The length is measured from targetLocation1 but the hand is not put there; it must already
    // stand on that point for the speed to be right.
    const float d = HandMoveSeconds(hand, targetLocation1, targetLocation2);
    platform::Ref<TutorialHand> handRef(hand);
    platform::DOMove(hand->transform(), targetLocation2, d)
        .SetEase(platform::Ease::Linear)
        .SetDelay(delay)
        .OnStart([handRef, onStart] {
            // Set before onStart, so code called from there already sees the hand as dragging. It
            // is cleared when the move completes.
            if (handRef) handRef->dragging = true;
            if (onStart) onStart();
        })
        .OnComplete([handRef] {
            if (handRef) handRef->dragging = false;
        });
    return d;
}

// ---- slides and fades ----

platform::Tween BaseGame::DoSlideIn(platform::Vector2 pos, platform::Vector2 /*direction*/, float duration,
                                    float delay) {
    return kit::services().doSlide(pos, gameObject(), duration, delay);
}

// The content shifts by `direction` while the game's own object goes to the absolute `pos`, with
// equal duration and delay. Only the second tween is returned, so that is the one a caller can
// wait for.
platform::Tween BaseGame::DoSlideOut(platform::Vector2 pos, platform::Vector2 direction, float duration,
                                     float delay) {
    FadeBackgroundDrawings(activeBG, true);
    if (gameContent) {
        platform::DOLocalMoveBy(gameContent->transform(), platform::Vector3(direction.x, direction.y, 0),
                                duration)
            .SetDelay(delay);
    }
    return platform::DOLocalMove(transform(), platform::Vector3(pos.x, pos.y, 0), duration)
        .SetEase(platform::Ease::Linear)
        .SetDelay(delay);
}

platform::Tween BaseGame::DoFadeOut(float duration) {
    return kit::services().fadeAndScaleOut(gameContent.get(), duration);
}

void BaseGame::HideContent() {
    if (gameContent) gameContent->SetActive(false);
}

// ---- the spoken parts of a question, loaded for the templates (declared in PromptHead.h) ----

namespace kit {

void LoadPromptClip(BaseGame& game, Constants::GAME_CATEGORIES topic, const std::string& key, bool head) {
    // A missing clip is passed over quietly here, while LoadSharedPromptHead warns about one.
    if (!services().assetExists(key)) return;
    BaseGame* owner = &game;
    services().loadAudioClip(
        key, platform::BoundTo(owner, [owner, topic, head](std::shared_ptr<platform::AudioClip> clip) {
            if (!clip) return;
            QuestionPrompt prompt;
            // The stored prompt is read, one part replaced and the whole written back, so head and
            // tail may arrive in either order without erasing each other or the texts.
            owner->promptsByCategory.TryGetValue(topic, prompt);
            (head ? prompt.promptHead : prompt.promptTail) = std::move(clip);
            owner->promptsByCategory.Set(topic, prompt);
        }));
}

void LoadSharedPromptHead(BaseGame& game, const char* key) {
    if (!services().assetExists(key)) {
        platform::Log::Warning(std::string("Audio Asset does not exist ") + key);
        return;
    }
    BaseGame* owner = &game;
    services().loadAudioClip(key,
                             platform::BoundTo(owner, [owner](std::shared_ptr<platform::AudioClip> clip) {
                                 // A failed load leaves the heads already stored as they are.
                                 if (!clip) return;
                                 using Topic = Constants::GAME_CATEGORIES;
                                 for (Topic topic : {Topic::READING, Topic::MATH, Topic::MISC}) {
                                     QuestionPrompt prompt;
                                     owner->promptsByCategory.TryGetValue(topic, prompt);
                                     // Copied and not moved, because all three topics share the
                                     // one clip. It replaces any head stored for them earlier.
                                     prompt.promptHead = clip;
                                     owner->promptsByCategory.Set(topic, prompt);
                                 }
                             }));
}

}  // namespace kit
