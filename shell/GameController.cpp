// The game scene's controller: topic screen, run of games, transitions, sticker-book step.

#include "shell/GameController.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "characters/MonkeyController.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/InputManager.h"
#include "core/MusicManager.h"
#include "core/RandomUtil.h"
#include "core/SoundManager.h"
#include "gamekit/Game.h"
#include "gamekit/GameContext.h"
#include "gamekit/KitScreen.h"
#include "gamekit/WinMessage.h"
#include "platform/log/Log.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Templates.h"
#include "platform/time/Await.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenShortcuts.h"
#include "shell/GameQueue.h"
#include "shell/GameSelectView.h"
#include "shell/HomeButton.h"

// The sticker-book step is built separately; until it is part of the build the run ends without it.
#if __has_include("shell/StickerBookGameView.h")
#include "shell/StickerBookGameView.h"
// Defined as 0 or 1 rather than left undefined, so StickerBookStepCo can test it in an ordinary if
// while the helpers below use it in #if.
#define GAME_HAS_STICKER_BOOK_GAME 1
#else
#define GAME_HAS_STICKER_BOOK_GAME 0
#endif

namespace {

using Cat = Constants::GAME_CATEGORIES;

constexpr const char* kTransitionWarning =
    "An error occured while transitioning, likely from quitting during a transition";
// Longest wait for the praise banner to leave (it takes about 3.1 s; a stuck banner never holds the run).
constexpr float kBannerGoneWithin = 5.0f;

using kit::Hub;
using kit::PlaySound;

// The sticker-book step's game on an object, or none.
kit::Game* StickerBookStepOf(platform::GameObject* go) {
#if GAME_HAS_STICKER_BOOK_GAME
    // The lookup goes by the base type and the cast then decides, so an object whose game is of
    // another kind gives null, just as a null object does. Without the step in the build the
    // answer is null for every object, and callers take their route without a book.
    kit::Game* game = go ? go->GetComponent<kit::Game>() : nullptr;
    return dynamic_cast<StickerBookGameView*>(game) ? game : nullptr;
#else
    (void)go;
    return nullptr;
#endif
}

// Null is sorted out before the object is asked for. In a build without the step the lookup gives
// null, which cannot equal a non-null game, so the result is false.
bool IsStickerBookStep(kit::Game* game) { return game && StickerBookStepOf(game->gameObject()) == game; }

// A null argument leaves the matching field of the step as it was, so the pieces can be handed
// over at different times: StartGameTransition gives the paper before the fade,
// TransitionStepTwoStickerBook gives the ended game and the drop after the banner. A game of
// another kind is ignored.
void HandStickerBookStep(kit::Game* book, platform::GameObject* nextBG, platform::GameObject* prevGame,
                         bool drop) {
#if GAME_HAS_STICKER_BOOK_GAME
    auto* step = dynamic_cast<StickerBookGameView*>(book);
    if (!step) return;
    if (nextBG) step->nextBGColor = nextBG;
    if (prevGame) step->prevGame = prevGame;
    if (drop) step->TriggerBookDrop(0);
#else
    (void)book;
    (void)nextBG;
    (void)prevGame;
    (void)drop;
#endif
}

// The end of a tween a screen handed back; for a screen that made none, the planned time from now.
platform::Until EndOf(const platform::Tween& tween, float plannedSeconds) {
    if (tween.IsActive()) return tween.WaitForCompletion();
    // The end is fixed when this function is called, not when the result is awaited. Called at
    // 10.0 s with 0.8 s planned, the wait is over from 10.8 s on; the small tolerance keeps a
    // rounding error from costing one more frame.
    const double end = platform::Time::timeAsDouble() + plannedSeconds;
    return platform::Until([end] { return platform::Time::timeAsDouble() + 1e-5 >= end; });
}

// A wait without a predicate counts as over. SlideStep uses this to go on in the same frame
// instead of awaiting something that has already ended.
bool Over(const platform::Until& wait) { return !wait.predicate || wait.predicate(); }

}  // namespace

std::string GameController::GameTemplateKey(Constants::GAMES id) { return ::ToString(id); }

// ---- creation and start ----

void GameController::Awake() {
    // Events are subscribed to here, ahead of the work in Start. GameSceneReady removes its own
    // subscription when it fires; the other three stay until CleanupEventListeners, except that
    // HandleComplete can drop GameEnd earlier.
    if (GameManager* hub = Hub()) hub->activeController = this;
    if (EventManager* events = kit::Existing<EventManager>()) {
        events->GameSceneReady.Subscribe(this, &GameController::GameSceneReady);
        events->PrepNextTopic.Subscribe(this, &GameController::HandlePrepNextTopic);
        events->HandleNextTopic.Subscribe(this, &GameController::HandleNextTopic);
        events->GameEnd.Subscribe(this, &GameController::HandleGameEnd);
    }
}

void GameController::Start() {
    GameManager* hub = Hub();
    if (hub) {
        hub->DisabledTutorialMode();
        monkeyStartPos = hub->monkeyStartPos;
        activeQueue = hub->GetGameQueue();
    }
    // Every background made by SetGameBG gets the address of this one list, so it has to be
    // emptied before the first of them is requested further down.
    usedBGs.clear();
    if (platform::SpriteRenderer* overlay = gameOverlay.get()) {
        const Cat topic = ActiveTopic();
        // The tile is shown just for a developer start with a tile for its topic. In other cases
        // the sprite is emptied but the object is still switched on; the topic screen route in
        // SetFirstGame switches it off again.
        const bool show = hub && hub->testingQueue && hub->overlayTile.ContainsKey(topic);
        overlay->sprite = show ? hub->overlayTile.Get(topic) : nullptr;
        overlay->gameObject()->SetActive(true);
    }
    // The scene with this name gets neither the music nor a first game from here; its paper is
    // still coloured below.
    if (platform::SceneManager::ActiveSceneName() != "SceneGameSelect") {
        if (MusicManager* music = kit::Existing<MusicManager>()) {
            if (!music->IsMusicPlaying()) {
                music->PlayMusic(MusicManager::MUSIC_TRACKS::MAIN_THEME, MusicManager::MUSIC_VOL_BED);
            }
        }
        SetFirstGame();
    }
    // This comes after SetFirstGame because that can clear the active category, and the colour
    // must follow the topic that is active afterwards.
    ApplyPaperRule(gameBG.get());
}

Cat GameController::ActiveTopic() const {
    GameManager* hub = Hub();
    return hub ? hub->GetActiveCategory() : Cat::NONE;
}

// Measured between the left and right edges of the view in world units, so it follows the screen's
// shape. A view from -8 to 8 gives 16.
float GameController::ScreenWidth() const {
    return kit::ViewportToWorld({1.0f, 0.0f}).x - kit::ViewportToWorld({0.0f, 0.0f}).x;
}

void GameController::ApplyPaperRule(platform::SpriteRenderer* paper) const {
    if (!paper) return;
    const Cat topic = ActiveTopic();
    paper->color = Constants::categoryColors().Get(topic);
    // If the chosen sprite is not set, the paper keeps the one it has and just the colour changes.
    const auto& sprite = topic == Cat::MISC ? texturePaperSprite : standardPaperSprite;
    if (sprite) paper->sprite = sprite;
}

void GameController::ApplyPaperSize(platform::SpriteRenderer* paper) const {
    if (!paper) return;
    const platform::Vector3 corner = kit::ViewportToWorld({1.0f, 1.0f});
    // The corner is half the view when the camera is centred on the origin, so the result is half
    // of view plus bleed: a corner at x = 8 with a bleed of 1 gives (16 + 1) * 0.5 = 8.5. The
    // width is replaced on each call, while the height below can grow but not shrink: with a
    // corner at y = 5 the view asks for 5.5, and a paper already 6 high stays 6.
    const float width = (2.0f * corner.x + watercolorEdgeBleed) * 0.5f;
    // The height follows the view too: a narrow screen's camera shows more height than 16:9 does, and
    // the paper must reach its top and bottom as it reaches its sides.
    const float height = std::max(paper->size.y, (2.0f * corner.y + watercolorEdgeBleed) * 0.5f);
    paper->size = {width, height};
}

void GameController::SetFirstGame() {
    // A random start for the background sequence. SetGameBG passes the number to each background
    // and then raises it by one, so a run continues from here rather than drawing lots each time.
    bgInSequence = RandomUtil::RandomIntInRange(0, 10);
    GameManager* hub = Hub();
    if (hub && hub->testingQueue) {
        // Developer start: straight into the active topic's run, without the topic screen.
        const Cat topic = ActiveTopic();
        if (hub->monkeyPrefabs.ContainsKey(topic)) {
            platform::Templates::InstantiateAsync(hub->monkeyPrefabs.Get(topic), nullptr,
                                                  platform::BoundTo(this, [this](platform::GameObject* go) {
                                                      if (!go) return;
                                                      monkeyAnimator = go->GetComponent<MonkeyController>();
                                                      go->transform()->SetLocalPosition(monkeyStartPos);
                                                  }));
        }
        // This takes a game off the queue, so it must be called once per game wanted. An empty key
        // means that nothing is left to play, and no first screen is made.
        const std::string key = SetNextGame();
        if (key.empty()) return;
        platform::Templates::InstantiateAsync(
            key, nullptr, platform::BoundTo(this, [this](platform::GameObject* go) {
                if (!go) return;
                // Must be set before SetGameBG at the end of this callback, which hangs the
                // background under currentGame and does no more than report an error without one.
                currentGame = go;
                GameManager* h = Hub();
                const Cat t = ActiveTopic();
                if (platform::SpriteRenderer* overlay = gameOverlay.get()) {
                    overlay->transform()->SetParent(go->transform(), true);
                    if (h && h->overlayTilePositions.ContainsKey(t)) {
                        const platform::Vector2 p = h->overlayTilePositions.Get(t);
                        overlay->transform()->SetLocalPosition({p.x, p.y, 0.0f});
                    }
                    if (h && h->overlayTileScales.ContainsKey(t)) {
                        const platform::Vector2 s = h->overlayTileScales.Get(t);
                        overlay->transform()->SetLocalScale({s.x, s.y, 1.0f});
                    }
                }
                if (platform::SpriteRenderer* paper = gameBG.get()) {
                    paper->transform()->SetParent(go->transform(), true);
                    ApplyPaperSize(paper);
                }
                // The overlay and paper are already children at this point and move along with the
                // game. The paper is then centred on it again, since it was attached with its
                // world position kept.
                go->transform()->SetPosition({0.0f, 0.0f, 0.0f});
                if (platform::SpriteRenderer* paper = gameBG.get())
                    paper->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
                SetGameBG(nullptr, false);
            }));
        return;
    }

    // On this route the player has yet to choose a topic. The clearing comes before ActiveTopic is
    // read below, so tile position, scale and paper colour do not come from an earlier choice.
    if (hub) hub->ClearActiveCategory();
    platform::GameObject* screen = currentGame.get();
    if (!screen) {
        platform::Log::Error("The game scene has no topic screen to start");
        return;
    }
    screen->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    if (gameOverlay) gameOverlay->transform()->SetParent(screen->transform(), true);
    if (gameBG) gameBG->transform()->SetParent(screen->transform(), true);
    auto* select = dynamic_cast<GameSelectView*>(screen->GetComponent<kit::Game>());
    // The topic screen gets the number before it is raised at the end of this method: handed 4, it
    // keeps 4 while the controller goes on to 5.
    if (select) select->bgInSequence = bgInSequence;

    const Cat topic = ActiveTopic();
    if (platform::SpriteRenderer* overlay = gameOverlay.get()) {
        if (hub && hub->overlayTilePositions.ContainsKey(topic)) {
            const platform::Vector2 p = hub->overlayTilePositions.Get(topic);
            // Unlike the developer start, which sets z to 0 and the z scale to 1, this route keeps
            // the overlay's own z values.
            overlay->transform()->SetLocalPosition({p.x, p.y, overlay->transform()->localPosition().z});
        }
        if (hub && hub->overlayTileScales.ContainsKey(topic)) {
            const platform::Vector2 s = hub->overlayTileScales.Get(topic);
            overlay->transform()->SetLocalScale({s.x, s.y, overlay->transform()->localScale().z});
        }
        overlay->gameObject()->SetActive(false);
    }
    if (platform::SpriteRenderer* paper = gameBG.get()) {
        paper->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        ApplyPaperSize(paper);
    }
    if (select) {
        ApplyPaperRule(gameBG.get());
        // The topic screen gets references to the shared paper and overlay. SetGameAfterTransition
        // later takes the overlay back from it, so a replacement made by the topic screen is
        // carried into the first game.
        select->currWatercolorBG = gameBG;
        select->destroyBG = selectBG;
        select->overlay = gameOverlay;
    }
    SetGameBG(nullptr, false);
    bgInSequence += 1;
}

// ---- scene ready ----

void GameController::GameSceneReady() {
    if (EventManager* events = kit::Existing<EventManager>()) {
        // Removed at the first call, so a repeated event cannot start the screen twice. The flag
        // below tells CleanupEventListeners that the subscription is absent for this reason.
        events->GameSceneReady.Unsubscribe(this, &GameController::GameSceneReady);
    }
    gameSceneReady = true;
    HandleGameSceneReady();
}

void GameController::HandleGameSceneReady() { StartRoutine(GameSceneReadyCo()); }

platform::Routine GameController::GameSceneReadyCo() {
    co_await platform::Wait(initialStartDelay);
    // The screen is read after the wait, so one that was made or replaced during the delay is the
    // one that gets started. If there is none, gameSceneStarted stays false.
    platform::GameObject* screen = currentGame.get();
    if (!screen) co_return;
    if (auto* game = screen->GetComponent<kit::Game>()) game->GameStart();
    gameSceneStarted = true;
}

// ---- opening a topic ----

void GameController::HandlePrepNextTopic() { StartRoutine(HandlePrepNextTopicDelay()); }

platform::Routine GameController::HandlePrepNextTopicDelay() {
    co_await platform::Wait(kPrepDelay);
    monkeyAnimator = Hub() ? Hub()->activeMonkey : nullptr;
    // Kept before currentGame is overwritten below, as the topic screen is still needed for its
    // background and overlay when the first game takes over.
    prevGameTmp = currentGame;
    const std::string key = SetNextGame();
    if (key.empty()) {
        // Nothing of this run can be played: the character still arrives, then the run ends.
        if (MonkeyController* monkey = monkeyAnimator.get()) {
            auto landed = DropIn(monkey);
            co_await landed;
        }
        co_await StickerBookStepCo();
        co_return;
    }

    // The first game is made just off the right edge.
    auto build = platform::Templates::InstantiateAsync(key);
    platform::GameObject* game = co_await build;
    auto* first = game ? game->GetComponent<kit::Game>() : nullptr;
    // Covers both a failed load and a template without a game on it. The object is destroyed so
    // that it does not linger, and currentGame has not been changed yet, so StickerBookStepCo
    // still finds the topic screen as the screen to end.
    if (!first) {
        platform::Log::Error("The first game of the run could not be made");
        if (game) platform::Destroy(game);
        co_await StickerBookStepCo();
        co_return;
    }
    currentGame = game;
    // A view 16 wide with a bleed of 1 puts the game at x = 17, so the paper's overhanging edge
    // stays out of sight too.
    game->transform()->SetPosition({ScreenWidth() + watercolorEdgeBleed, 0.0f, 0.0f});
    if (GameManager* hub = Hub()) {
        hub->RefreshContentScale();
        hub->ShowBackButton();
    }
    // References rather than plain pointers, because the drop-in and the prefade lie between here
    // and their use and either screen may be destroyed meanwhile. A null previous screen is
    // accepted later on; a null next one stops the change.
    platform::Ref<kit::Game> prev = prevGameTmp ? prevGameTmp->GetComponent<kit::Game>() : nullptr;
    platform::Ref<kit::Game> next(first);

    // The character drops in; the game starts a second after it has landed.
    if (MonkeyController* monkey = monkeyAnimator.get()) {
        auto landed = DropIn(monkey);
        co_await landed;
    } else {
        // No character to wait for: the game comes in when the character would have landed.
        platform::Log::Warning("No character for the first game; it starts without the drop-in");
        co_await platform::Wait(kDropInDelay + kDropInDuration);
    }
    co_await callSetGameAndPrefade(prev, next);
}

// Turns a callback into something a routine can await: the character's movement runs as a routine
// of its own, and its landing callback resumes the waiting caller. The character must not be null;
// both callers check that first.
platform::Awaiting<bool> GameController::DropIn(MonkeyController* monkey) {
    return platform::WhenCalledBack([this, monkey](std::function<void()> landed) {
        StartRoutine(monkey->MonkeyDropInTransition({monkeyStartPos.x, monkeyStartPos.y, 0.0f},
                                                    kDropInDuration, kDropInDelay, std::move(landed)));
    });
}

// Dims the old screen's drawings, gives them time to fade, then swaps the screens. The next game
// is tested after the wait, since SetGameAfterTransition uses it without a check.
platform::Routine GameController::callSetGameAndPrefade(platform::Ref<kit::Game> prev,
                                                        platform::Ref<kit::Game> next) {
    if (kit::Game* p = prev.get()) {
        if (p->activeBG) {
            if (auto* bg = p->activeBG->GetComponent<GameBg>()) bg->FadeDrawings();
        }
    }
    co_await platform::Wait(kPrefadeSeconds);
    if (!next) {
        platform::Log::Warning(kTransitionWarning);
        co_return;
    }
    SetGameAfterTransition(prev.get(), next.get());
}

// Swaps the screens in place, without the slide that later games get. Background, paper and
// overlay must move to the next screen before the previous one is switched off, because children
// of an inactive object disappear with it. The previous screen is switched off here, not
// destroyed. It may be null; next may not.
void GameController::SetGameAfterTransition(kit::Game* prev, kit::Game* next) {
    next->GameStartFromDropIn();
    auto* select = dynamic_cast<GameSelectView*>(prev);
    // Casting a null screen gives null, so without a topic screen the controller's own overlay is
    // carried over.
    platform::Ref<platform::SpriteRenderer> carried = select ? select->overlay : gameOverlay;
    ApplyPaperRule(gameBG.get());
    platform::Transform* nextT = next->transform();
    if (prev) {
        next->activeBG = prev->activeBG;
        if (next->activeBG) next->activeBG->transform()->SetParent(nextT, true);
    }
    if (gameBG) {
        gameBG->transform()->SetParent(nextT, true);
        ApplyPaperSize(gameBG.get());
    }
    gameOverlay = carried;
    if (gameOverlay) gameOverlay->transform()->SetParent(nextT, true);
    if (auto* nextSelect = dynamic_cast<GameSelectView*>(next)) nextSelect->overlay = gameOverlay;
    if (prev) prev->gameObject()->SetActive(false);
    // Ends with the overlay active whatever its state was; SetFirstGame had switched it off for
    // the topic screen. Switching off first means that it is enabled afresh even if it was already
    // on.
    if (gameOverlay) {
        gameOverlay->gameObject()->SetActive(false);
        gameOverlay->gameObject()->SetActive(true);
    }
    nextT->SetPosition({0.0f, nextT->position().y, 0.0f});
}

void GameController::HandleNextTopic(platform::GameObject* /*selectGameScreen*/) {
    // The duration is so short that this amounts to a jump to x = 0; the screen's y and z are left
    // alone. It acts on currentGame, not on the screen passed with the event.
    if (platform::GameObject* screen = currentGame.get())
        platform::DOMoveX(screen->transform(), 0.0f, 0.0001f);
}

// ---- choosing and ending games ----

std::string GameController::SetNextGame() {
    // The queue is normally found in Start. If it was not there then, it is fetched now and kept
    // for later calls.
    GameQueue* queue = activeQueue.get();
    if (!queue) {
        GameManager* hub = Hub();
        queue = hub ? hub->GetGameQueue() : nullptr;
        activeQueue = queue;
    }
    if (!queue) {
        platform::Log::Warning("The controller has no game queue; the run is over");
        return {};
    }
    // Skips games that cannot be made instead of ending the run. If the queue gives A without a
    // template and then B with one, A is logged and B's key is returned. The loop ends at the
    // first playable game or at FINISHED, so the queue has to reach FINISHED at some point.
    for (;;) {
        const Constants::GAMES id = queue->GetNextGame();
        if (id == Constants::GAMES::FINISHED) return {};
        if (!gamePrefabs.ContainsKey(id) || !platform::Templates::Has(gamePrefabs.Get(id))) {
            platform::Log::Error("INVALID GAME: " + ::ToString(id));
            continue;
        }
        return gamePrefabs.Get(id);
    }
}

void GameController::HandleGameEnd(platform::GameObject* endedGame, bool doCategoryHandoff) {
    // The ended game shut the input gate; the run keeps it shut through the transition without the
    // ended game's hold, so the next game shuts it in its own name without crossing another's.
    if (InputManager* input = endedGame ? kit::Existing<InputManager>() : nullptr)
        input->SetEnabled(false, endedGame, true);
    GameManager* hub = Hub();
    // Fetched again for each ended game, so the celebration and the walk use the character that is
    // active now.
    monkeyAnimator = hub ? hub->activeMonkey : nullptr;
    std::string key = SetNextGame();
    // Kept in a field because it is read much later: CelebrationStep then leaves out sounds,
    // banner and jump, and SlideStep leaves out the start delay.
    doingCategoryHandoff = doCategoryHandoff;
    // The key is tested before the chosen branch moves it. NextGameCo takes it by value, so the
    // routine owns its text while it is suspended and this method has long returned.
    StartRoutine(key.empty() ? StickerBookStepCo() : NextGameCo(std::move(key)));
}

platform::Routine GameController::NextGameCo(std::string key) {
    if (GameManager* hub = Hub()) hub->nextScreenDelay = transitionAnimDurationHorizontal;
    auto build = platform::Templates::InstantiateAsync(key);
    platform::GameObject* game = co_await build;
    // The ended screen is looked up after the load, because the player may have left while it was
    // running and a pointer taken earlier could be stale.
    platform::GameObject* endedObject = currentGame.get();
    kit::Game* ended = endedObject ? endedObject->GetComponent<kit::Game>() : nullptr;
    auto* next = game ? game->GetComponent<kit::Game>() : nullptr;
    if (!next || !ended) {
        platform::Log::Warning(kTransitionWarning);
        if (game && !next) platform::Destroy(game);
        co_return;
    }
    GameManager* hub = Hub();
    const float contentShift = hub ? hub->RefreshContentScale() : 0.0f;
    // The character's stopping point moves left by the amount the content was shifted: a shift of
    // 1 ends the walk 1 unit short of kWalkTargetX. The height stays that of its start position.
    const platform::Vector2 monkeyTarget{kWalkTargetX - contentShift, monkeyStartPos.y};
    const float duration = transitionAnimDurationHorizontal;
    // Switched before the transition begins, because SetGameBG puts the new background under
    // currentGame. The ended screen is passed on separately from here.
    currentGame = game;
    game->transform()->SetPosition({kLaterGameX + watercolorEdgeBleed, 0.0f, 0.0f});
    if (hub) hub->nextScreenDelay = duration;
    co_await StartGameTransition(ended, next, {1.0f, 0.0f}, monkeyTarget, Constants::MONKEY_ANIMATIONS::WALK,
                                 duration, false);
}

// Ends the run, either with the sticker book or with the way back to the topics. It is reached
// when no playable game is left, and also when the first game of a topic could not be made.
platform::Routine GameController::StickerBookStepCo() {
    GameManager* hub = Hub();
    platform::GameObject* endedObject = currentGame.get();
    kit::Game* ended = endedObject ? endedObject->GetComponent<kit::Game>() : nullptr;
    if (ended) ended->HideQuestionPrompt();
    if (hub) {
        hub->newSticker = true;
        hub->nextScreenDelay = 0.0f;
    }
    const std::string key = hub ? hub->stickerBookEntrance : std::string();
    // Three cases lead here: the step is not in the build, no entrance is named (which includes
    // having no game manager), or no template exists for it.
    if (!GAME_HAS_STICKER_BOOK_GAME || key.empty() || !platform::Templates::Has(key)) {
        // The celebration still plays; the book's place is taken by the way back to the topics.
        platform::Log::Info("No sticker book step in this build; the run ends at the topic screen");
        if (!ended) {
            LeaveForTopicsWithoutBook();
            co_return;
        }
        // With a null next screen the transition fades the old one and celebrates as usual;
        // TransitionStepTwoStickerBook then finds no book and goes to the topics.
        co_await StartGameTransition(ended, nullptr, {1.0f, 0.0f}, {kWalkTargetX, monkeyStartPos.y},
                                     Constants::MONKEY_ANIMATIONS::WALK, transitionAnimDurationHorizontal,
                                     true);
        co_return;
    }
    const float x = ScreenWidth() + watercolorEdgeBleed;
    auto build = platform::Templates::InstantiateAsync(key);
    platform::GameObject* entrance = co_await build;
    // Parked beyond the right edge until it is known to be usable. It is moved to the centre
    // below, since the book is dropped in rather than slid in.
    if (entrance) entrance->transform()->SetPosition({x, 0.0f, 0.0f});
    // Read again after the load: the pointers from the top of the routine may no longer be valid
    // once it has been suspended.
    endedObject = currentGame.get();
    ended = endedObject ? endedObject->GetComponent<kit::Game>() : nullptr;
    kit::Game* book = StickerBookStepOf(entrance);
    if (!book || !ended) {
        platform::Log::Warning(kTransitionWarning);
        if (entrance) platform::Destroy(entrance);
        LeaveForTopicsWithoutBook();
        co_return;
    }
    bgInSequence = RandomUtil::RandomIntInRange(0, 10);
    currentGame = entrance;
    entrance->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    co_await StartGameTransition(ended, book, {1.0f, 0.0f}, {kWalkTargetX, monkeyStartPos.y},
                                 Constants::MONKEY_ANIMATIONS::WALK, transitionAnimDurationHorizontal, true);
}

void GameController::LeaveForTopicsWithoutBook() {
    platform::Log::Warning(kTransitionWarning);
    if (GameManager* hub = Hub()) hub->StartGoToTopics();
}

// From here on a game that ends no longer brings on another one. The remaining subscriptions are
// left to CleanupEventListeners.
void GameController::HandleComplete() {
    if (EventManager* events = kit::Existing<EventManager>()) {
        events->GameEnd.Unsubscribe(this, &GameController::HandleGameEnd);
    }
}

// ---- leaving ----

void GameController::CleanupEventListeners() {
    if (platform::GameObject* screen = currentGame.get()) {
        if (auto* game = screen->GetComponent<kit::Game>()) game->ClearEventListeners();
    }
    EventManager* events = EventManager::instance();
    if (!events) return;
    // Once the scene was ready its handler has removed itself: no fault then.
    if (!events->GameSceneReady.Unsubscribe(this, &GameController::GameSceneReady) && !gameSceneReady) {
        platform::Log::Warning("GameSceneReady event listener already removed");
    }
    if (!events->GameEnd.Unsubscribe(this, &GameController::HandleGameEnd)) {
        platform::Log::Warning("HandleGameEnd event listener already removed");
    }
    if (!events->HandleNextTopic.Unsubscribe(this, &GameController::HandleNextTopic)) {
        platform::Log::Warning("HandleNextTopic event listener already removed");
    }
    if (!events->PrepNextTopic.Unsubscribe(this, &GameController::HandlePrepNextTopic)) {
        platform::Log::Warning("HandlePrepNextTopic event listener already removed");
    }
}

// ---- the transition ----

platform::GameObject* GameController::CopyPaper(platform::Transform* parent) const {
    // The copy comes from a template, not from the paper on screen, so sprite, colour, size, draw
    // mode, sorting and scale are carried over one by one. The position is left to the caller. The
    // result is null without a game manager, a template or a paper; a copy without a sprite
    // renderer is returned as it was made.
    GameManager* hub = Hub();
    platform::SpriteRenderer* paper = gameBG.get();
    if (!hub || hub->paperBG.empty() || !paper) return nullptr;
    platform::GameObject* copy = platform::Templates::Instantiate(hub->paperBG, parent);
    auto* renderer = copy ? copy->GetComponent<platform::SpriteRenderer>() : nullptr;
    if (!renderer) return copy;
    renderer->sprite = paper->sprite;
    renderer->color = paper->color;
    renderer->size = paper->size;
    renderer->drawMode = paper->drawMode;
    renderer->SetSortingLayerName(paper->sortingLayerName());
    renderer->sortingOrder = paper->sortingOrder;
    copy->transform()->SetLocalScale(paper->transform()->localScale());
    return copy;
}

platform::GameObject* GameController::MakeOverlay(platform::Transform* parent) const {
    // Having no overlay template is a valid setup; the next screen then goes without an overlay of
    // its own.
    if (overlayPrefab.empty()) return nullptr;
    return platform::Templates::Instantiate(overlayPrefab, parent);
}

// Prepares the next screen's overlay and paper, fades the old content, celebrates, and then hands
// over to one of two endings: slide in the next game, or drop the book. prev must not be null.
// next may be null, which means that the run ends without a book.
platform::Routine GameController::StartGameTransition(kit::Game* prev, kit::Game* next,
                                                      platform::Vector2 nextDirection,
                                                      platform::Vector2 monkeyTarget,
                                                      Constants::MONKEY_ANIMATIONS monkeyAnim,
                                                      float transitionAnimDuration, bool doingSelect) {
    Transition t;
    t.prev = prev;
    t.next = next;
    t.nextDirection = nextDirection;
    t.monkeyTarget = monkeyTarget;
    t.monkeyAnim = monkeyAnim;
    t.duration = transitionAnimDuration;
    // Also true without a next screen, so a run without a book takes the sticker-book ending,
    // which knows how to leave for the topics, and not the slide, which needs two screens.
    t.toStickerBook = doingSelect && (!next || IsStickerBookStep(next));
    // Noted now because StartNextScreen points gameOverlay at the new overlay, while the old one
    // must still be found to be moved out of the ended screen and destroyed.
    t.currentOverlay = gameOverlay ? gameOverlay->gameObject() : nullptr;

    if (next) {
        if (platform::GameObject* overlay = MakeOverlay(next->transform())) {
            t.nextOverlay = overlay;
            if (platform::SpriteRenderer* current = gameOverlay.get()) {
                const platform::Bounds b = current->bounds();
                const platform::Vector3 at = current->transform()->position();
                overlay->transform()->SetPosition(
                    {at.x + b.size().x * nextDirection.x, at.y + b.size().y * nextDirection.y, 0.0f});
                overlay->transform()->SetLocalScale(current->transform()->localScale());
                if (auto* renderer = overlay->GetComponent<platform::SpriteRenderer>())
                    renderer->sprite = current->sprite;
            }
        }
        // Must come before CopyPaper, which takes sprite and colour from this paper; otherwise the
        // next screen would show those of the earlier topic.
        ApplyPaperRule(gameBG.get());
        if (platform::GameObject* paper = CopyPaper(next->transform())) {
            t.nextBG = paper;
            paper->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        }
        if (t.toStickerBook) HandStickerBookStep(next, t.nextBG.get(), nullptr, false);
        if (platform::GameObject* overlay = t.nextOverlay.get()) {
            GameManager* hub = Hub();
            const Cat topic = ActiveTopic();
            // The position is local to the next screen, so the overlay travels in with it. A topic
            // without an entry gets the screen's centre.
            platform::Vector2 p{0.0f, 0.0f};
            if (hub && hub->overlayTilePositions.ContainsKey(topic)) p = hub->overlayTilePositions.Get(topic);
            overlay->transform()->SetLocalPosition({p.x, p.y, 0.0f});
        }
    }

    // A screen without content (the topic screen) has nothing to shrink; the celebration keeps its time.
    platform::Tween fade = prev->gameContent ? prev->DoFadeOut(kFadeOutSeconds) : platform::Tween{};
    platform::Until faded = EndOf(fade, kFadeOutSeconds);
    co_await faded;
    if (!CelebrationStep(t)) co_return;
    if (t.toStickerBook) {
        co_await TransitionStepTwoStickerBook(kStickerBookWait, t);
    } else {
        co_await TransitionStepTwo(kNextGameWait, t);
    }
}

// Returns false when the ended screen has vanished during the fade, which stops the transition. On
// a category handoff the content is hidden and nothing else is played, but the result is still
// true so that the run goes on.
bool GameController::CelebrationStep(const Transition& t) {
    kit::Game* prev = t.prev.get();
    if (!prev) {
        platform::Log::Warning(kTransitionWarning);
        return false;
    }
    prev->HideContent();
    if (!doingCategoryHandoff) {
        platform::Log::Info("Calling Transition Play");
        const Cat topic = ActiveTopic();
        if (SoundManager* sound = kit::Existing<SoundManager>()) sound->PlayMonkeyChatter(topic, 0.0f);
        // Topics other than these three still get the chatter, the banner and the jump.
        switch (topic) {
            case Cat::READING:
                PlaySound("celebrate steel drums", 0.6f, 0.3f);
                PlaySound("Vibrant_Game_Cartoon_Musical_Bling_1", 0.6f, 0.45f);
                break;
            case Cat::MATH:
                PlaySound("Vibrant_Game_Cartoon_Musical_Bling_1", 0.6f, 0.4f);
                PlaySound("dotpop", 0.6f, 0.45f);
                break;
            case Cat::MISC:
                PlaySound("Positive Celebration", 0.6f, 0.1f);
                break;
            default:
                break;
        }
        ShowWinMessage(prev->transform(), kWinMessageDelay);
        if (MonkeyController* monkey = monkeyAnimator.get()) monkey->DoJump(0);
    }
    return true;
}

void GameController::ShowWinMessage(platform::Transform* /*parentTransform*/, float delay) {
    // Comes before the template check, so the thought bubble goes away even when there is no
    // banner to show.
    if (MonkeyController* monkey = monkeyAnimator.get()) monkey->HideThoughtBubble();
    if (winMessagePrefab.empty()) return;
    // The banner is placed beside the controller, not under the ended screen that is passed in.
    platform::GameObject* banner = platform::Templates::Instantiate(winMessagePrefab, transform()->parent());
    if (!banner) return;
    banner->transform()->SetPosition({0.5f, 2.0f, 0.0f});
    // Both second steps wait for this reference to become empty. If no banner was made it is empty
    // already and that wait ends at once.
    shownBanner = banner;
    if (auto* message = banner->GetComponent<WinMessage>()) message->ShowMessage(delay);
}

// Takes the transition by value: the caller's copy may not last as long as this routine, which
// sleeps several times. The background is loaded before the slide begins, so the next screen does
// not come in without it.
platform::Routine GameController::TransitionStepTwo(float delay, Transition t) {
    co_await platform::Wait(delay);
    // The next screen's background first (with no active topic nothing calls back: the run stays here).
    auto loaded =
        platform::WhenCalledBack([this](std::function<void()> done) { SetGameBG(std::move(done), false); });
    co_await loaded;
    co_await platform::Until([this] { return !shownBanner; }).Within(kBannerGoneWithin);
    co_await SlideStep(std::move(t));
}

// Makes a background for the active topic under the current screen. Apart from the case without a
// topic, each failure still runs the callback, because TransitionStepTwo is suspended until it is
// called. On success the callback is passed on to SetBGs.
void GameController::SetGameBG(Callback callback, bool /*doingSelect*/) {
    const Cat topic = ActiveTopic();
    if (topic == Cat::NONE) return;
    GameManager* hub = Hub();
    platform::GameObject* screen = currentGame.get();
    const std::string key =
        (hub && hub->gameBgs.ContainsKey(topic)) ? hub->gameBgs.Get(topic) : std::string();
    if (key.empty() || !screen) {
        // The screen goes on without a drawn background rather than waiting for one that never comes.
        platform::Log::Error("No background to load for " + ::ToString(topic));
        if (callback) callback();
        return;
    }
    // Remembers the screen that asked. The load takes time, and the background must go to that
    // screen even if currentGame has changed by then.
    platform::Ref<platform::GameObject> screenRef(screen);
    platform::Templates::InstantiateAsync(
        key, screen->transform(),
        platform::BoundTo(this, [this, screenRef, callback, key](platform::GameObject* go) {
            GameBg* bg = go ? go->GetComponent<GameBg>() : nullptr;
            if (!bg) {
                platform::Log::Error("Background " + key + " could not be made");
                if (go) platform::Destroy(go);
                if (callback) callback();
                return;
            }
            // The screen holds its background before the load can call back.
            if (screenRef) {
                if (auto* game = screenRef->GetComponent<kit::Game>()) game->activeBG = go;
            }
            bg->SetBGs(&usedBGs, callback, false, bgInSequence);
            // Raised after a background has really been made, so a failed load does not use up a
            // place in the sequence.
            bgInSequence += 1;
            if (auto* container = go->GetComponent<GameBgContainer>()) {
                // Twice the right edge is the full width of a view centred on the origin: an edge
                // at 8 gives 16.
                container->SetOverlaySizing(2.0f * kit::ViewportToWorld({1.0f, 1.0f}).x, watercolorEdgeBleed,
                                            ActiveTopic());
            }
        }));
}

platform::Routine GameController::SlideStep(Transition t) {
    // Waits and flag are declared outside the try, so the block guards just the setting up of the
    // movements and the awaiting happens after it. If setting up fails, the flag stays false and
    // the routine ends without touching either screen further.
    platform::Until slidOut{nullptr};
    platform::Until slidIn{nullptr};
    bool sliding = false;
    try {
        kit::Game* prev = t.prev.get();
        kit::Game* next = t.next.get();
        if (!prev || !next) throw std::runtime_error("a screen of the transition is gone");
        const float startDelay = doingCategoryHandoff ? 0.0f : gameTransitionStartDelay;
        if (MonkeyController* monkey = monkeyAnimator.get()) {
            StartRoutine(monkey->StartTransitionAnimation(
                t.monkeyAnim, {t.monkeyTarget.x, t.monkeyTarget.y, 0.0f},
                t.duration + monkeyTransitionAnimOffset + newScreenAnimExtraDuration, kWalkSplit,
                startDelay));
        }
        const platform::Vector3 nextAt = next->transform()->position();
        const float slideDelay = startDelay + monkeyTransitionAnimOffset;
        // The old screen leaves by as much as the new one has to come in: with the next screen
        // waiting at x = 20, it goes to x = -20.
        platform::Tween out =
            prev->DoSlideOut({-nextAt.x, -nextAt.y}, t.nextDirection, t.duration, slideDelay);
        // For a screen that made no tween the planned time includes the delay, so the wait still
        // covers the whole slide.
        slidOut = EndOf(out, t.duration + slideDelay);
        if (next->activeBG) {
            if (auto* container = next->activeBG->GetComponentInChildren<GameBgContainer>()) {
                container->SetOverlaySizing(2.0f * kit::ViewportToWorld({1.0f, 1.0f}).x, watercolorEdgeBleed,
                                            ActiveTopic());
            }
        }
        const float inSeconds = t.duration + newScreenAnimExtraDuration;
        platform::Tween in = next->DoSlideIn({0.0f, 0.0f}, t.nextDirection, inSeconds, slideDelay);
        slidIn = EndOf(in, inSeconds + slideDelay);
        sliding = true;
    } catch (const std::exception&) {
        platform::Log::Warning(kTransitionWarning);
    }
    if (!sliding) co_return;
    co_await slidOut;
    RemoveEndedScreen(t);
    // The new screen's slide is never shorter; both usually end on one frame, and it starts on that one.
    if (!Over(slidIn)) co_await slidIn;
    StartNextScreen(t);
}

// Does nothing if the ended screen is already gone. Destroying an object takes its children along,
// so the overlay has to be moved out before the last line.
void GameController::RemoveEndedScreen(const Transition& t) {
    kit::Game* prev = t.prev.get();
    if (!prev) return;
    prev->gameObject()->SetActive(false);
    // The overlay on screen is a child of the ended screen: it must outlive it until the new one starts.
    if (platform::GameObject* overlay = t.currentOverlay.get()) {
        overlay->transform()->SetParent(prev->transform()->parent(), true);
    }
    platform::Destroy(prev->gameObject());
}

void GameController::StartNextScreen(const Transition& t) {
    kit::Game* next = t.next.get();
    if (!next) {
        platform::Log::Warning(kTransitionWarning);
        return;
    }
    next->GameStart();
    ApplyPaperRule(gameBG.get());
    if (platform::GameObject* paper = t.nextBG.get()) {
        // The copy made for this screen becomes the controller's paper, since the old one goes
        // with the ended screen it belonged to. Without a copy gameBG is left as it is.
        gameBG = paper->GetComponent<platform::SpriteRenderer>();
        ApplyPaperSize(gameBG.get());
    }
    // The old overlay has covered the time until the new screen started; it is removed now that
    // the new one takes its place as gameOverlay.
    if (platform::GameObject* overlay = t.currentOverlay.get()) platform::Destroy(overlay);
    if (platform::GameObject* overlay = t.nextOverlay.get()) {
        gameOverlay = overlay->GetComponent<platform::SpriteRenderer>();
    }
    if (auto* select = dynamic_cast<GameSelectView*>(next)) select->overlay = gameOverlay;
    if (t.toStickerBook) HandStickerBookStep(next, nullptr, nullptr, true);
}

// The ending for the sticker book: no background is loaded and nothing slides.
platform::Routine GameController::TransitionStepTwoStickerBook(float delay, Transition t) {
    co_await platform::Wait(delay);
    co_await platform::Until([this] { return !shownBanner; }).Within(kBannerGoneWithin);
    // Null both when the run ends without a book and when the book's screen was destroyed during
    // the waits; either way the topics come next.
    kit::Game* book = t.next.get();
    if (!book) {
        LeaveForTopicsWithoutBook();
        co_return;
    }
    // The ended screen is handed to the book here instead of being destroyed by the controller.
    // The paper was given in StartGameTransition, so null leaves it in place.
    HandStickerBookStep(book, nullptr, t.prev ? t.prev->gameObject() : nullptr, true);
}
