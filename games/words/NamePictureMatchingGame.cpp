// Word-to-picture matching: the puzzle and its whirl entrance, the drag listeners, right and wrong
// matches, the hint and the template.

#include "games/words/NamePictureMatchingGame.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "characters/MonkeyController.h"
#include "core/AnimationUtil.h"
#include "core/ArrayUtil.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/InputManager.h"
#include "gamekit/BaseClipArtController.h"
#include "gamekit/GameContext.h"
#include "gamekit/GameFrameBox.h"
#include "gamekit/GameTileText.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitFind.h"
#include "gamekit/KitServices.h"
#include "gamekit/ParticlesGameTile.h"
#include "gamekit/QuestionPromptArea.h"
#include "gamekit/WhirlwindAnim.h"
#include "gamekit/WordManager.h"
#include "games/words/DragConnectTile.h"
#include "platform/log/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/random/Random.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Shape.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Templates.h"
#include "platform/tween/TweenShortcuts.h"

namespace {

using platform::Vector3;

using kit::Monkey;

// A missing input manager counts as input off, so OnDragRelease drops the release instead of
// judging it.
bool InputOn() {
    InputManager* input = kit::Existing<InputManager>();
    return input && input->IsEnabled();
}

void PositivePop() { kit::services().playOneShot("correct_pop", 0.6f, nullptr, 0.0f, 1.0f); }

// Compares object identity, not content. The null test comes first, so a null tile can never match
// an empty reference left in the list.
bool Holds(const std::vector<platform::Ref<platform::GameObject>>& list, const platform::GameObject* go) {
    return go && std::any_of(list.begin(), list.end(), [go](const auto& r) { return r.get() == go; });
}

}  // namespace

// ---- set-up ----

void NamePictureMatchingGame::GameInit() {
    // The frame starts fully transparent and stays so until RevealCo fades it in, once the
    // pictures have reached their slots.
    if (GameFrameBox* frame = puzzleFrame.get()) frame->SetColor(platform::Color(0, 0, 0, 0));
    // The two routines run side by side on their own clocks: the puzzle is built after 0.5 s and
    // the whirl sound starts after 0.8 s.
    StartRoutine(BuildPuzzleCo());
    StartRoutine(WhirlSoundCo());
}

// Picks the words, puts one picture in each intro container and makes one word tile per picture.
// Only then are the word tiles shuffled and handed to their slots, so pictures keep the order of
// answerOptions while words do not. Nothing later may rely on words[k] belonging to clipArts[k];
// matches are judged by comparing the words themselves.
platform::Routine NamePictureMatchingGame::BuildPuzzleCo() {
    co_await platform::Wait(0.5f);
    WordManager* bank = kit::Existing<WordManager>();
    // The longest word allowed grows with the difficulty: 1 allows up to 3 letters, 3 allows up to
    // 5.
    const int maxLength = difficulty + 2;
    answerOptions = bank ? bank->GetPictureWords(kPairCount, maxLength) : std::vector<WordPtr>{};
    if (static_cast<int>(answerOptions.size()) < kPairCount) {
        platform::Log::Warning("NamePictureMatchingGame: only " + std::to_string(answerOptions.size()) +
                               " picture words of at most " + std::to_string(maxLength) +
                               " letters; the game plays with what there is");
    }
    // The smallest of the four lists sets the number of pairs, so index k is valid in each of them
    // below. With 2 words and 3 slots, 2 pairs are built and the last slots stay empty.
    const size_t pairs =
        std::min({answerOptions.size(), introContainers.size(), wordSlots.size(), imageSlots.size()});
    answerOptions.resize(pairs);
    platform::Transform* content = gameContent ? gameContent->transform() : transform();
    for (size_t k = 0; k < pairs; ++k) {
        const WordPtr& word = answerOptions[k];
        platform::GameObject* picture =
            platform::Templates::Instantiate(clipArtPrefab, introContainers[k].get());
        // The content node is only a temporary parent; the tile moves to its slot after the
        // shuffle.
        platform::GameObject* tile = platform::Templates::Instantiate(wordPrefab, content);
        if (!picture || !tile) {
            // If either half is missing, the other is destroyed and the pair is skipped. Keeping a
            // lone half would leave a tile that can never be matched.
            platform::Log::Error("NamePictureMatchingGame: the picture or word template is missing");
            if (picture) platform::Destroy(picture);
            if (tile) platform::Destroy(tile);
            continue;
        }
        clipArts.emplace_back(picture);
        words.emplace_back(tile);
        if (auto* text = tile->GetComponent<GameTileText>()) text->SetValue(word->word, false, nullptr);
        if (auto* art = picture->GetComponent<BaseClipArtController>()) {
            // The callback holds a reference and tests it before use, because the picture may be
            // gone by the time the sprite is ready.
            platform::Ref<platform::GameObject> ref(picture);
            art->SetSprite(
                word->GetImageFileName(),
                [ref] {
                    if (ref) ref->transform()->SetLocalScale(Vector3(1.0f, 1.0f, 1.0f));
                },
                word->word);
        }
    }
    // The shuffle must come before the parenting below, since a tile's place in this list decides
    // its slot.
    words = ArrayUtil::Shuffle(words);
    for (size_t k = 0; k < words.size(); ++k) {
        platform::Transform* t = words[k]->transform();
        t->SetParent(wordSlots[k].get(), false);
        t->SetLocalPosition(Vector3(0.0f, 0.0f, 0.0f));
        // Zero scale keeps the word unseen until RevealCo pops it in.
        t->SetLocalScale(Vector3(0.0f, 0.0f, 0.0f));
    }
}

platform::Routine NamePictureMatchingGame::WhirlSoundCo() {
    co_await platform::Wait(0.8f);
    // The test keeps a loop that is already playing from being replaced, which would lose the only
    // reference through which StopWhirl can end it.
    if (!whirlLoop) whirlLoop = kit::services().playLoop(kWhirlSound, 0.25f);
}

// Ends the entrance sound. It is called from the reveal, the exit button and OnDestroy, so it may
// run several times; clearing the reference makes the later calls do nothing.
void NamePictureMatchingGame::StopWhirl() {
    if (platform::AudioSource* loop = whirlLoop.get()) {
        loop->Stop();
        platform::Destroy(loop);
    }
    whirlLoop = nullptr;
}

// ---- reveal ----

void NamePictureMatchingGame::GameStart() {
    BaseGame::GameStart();
    StartRoutine(RevealCo());
}

// Plays the entrance in a fixed order: the whirl stops, pictures fly to their slots, the frame
// fades in, words pop in, and then each tile is made ready in turn. Dragging is not listened to
// until EntrancesComplete at the end, so a drag cannot cut into these tweens.
platform::Routine NamePictureMatchingGame::RevealCo() {
    co_await platform::Wait(delayBeforeGameReveal);
    // The limits handed to each tile's ShowReady lie 0.1 outside the two columns. With the
    // template's columns at 0.5 and 8.5 and the game at the origin, they come to 0.4 and 8.6.
    if (!imageSlots.empty() && imageSlots[0]) minX = imageSlots[0]->position().x - 0.1f;
    if (!wordSlots.empty() && wordSlots[0]) maxX = wordSlots[0]->position().x + 0.1f;
    StopWhirl();
    if (MonkeyController* monkey = Monkey()) monkey->StartReactToGameReveal(0);
    if (WhirlwindAnim* whirl = entranceAnim.get()) whirl->StopTween();

    for (size_t k = 0; k < clipArts.size(); ++k) {
        platform::GameObject* picture = clipArts[k].get();
        if (picture && k < imageSlots.size() && imageSlots[k]) {
            platform::Transform* t = picture->transform();
            // The world pose is kept while the parent changes, so the picture does not jump; the
            // tweens below then carry it from where the whirl left it to the slot's centre.
            t->SetParent(imageSlots[k].get(), true);
            // Move, turn and scale share one duration and ease, so the picture arrives upright and
            // at full size at the same moment.
            platform::DOLocalMove(t, Vector3(0.0f, 0.0f, 0.0f), 0.25f).SetEase(platform::Ease::InQuad);
            platform::DOLocalRotate(t, Vector3(0.0f, 0.0f, 0.0f), 0.25f).SetEase(platform::Ease::InQuad);
            platform::DOScale(t, Vector3(1.0f, 1.0f, 1.0f), 0.25f).SetEase(platform::Ease::InQuad);
        }
        kit::services().playOneShot("sliderubout", 0.55f, nullptr, 0.0f, platform::Random::Range(0.9f, 1.1f));
        // Starts the flights 0.1 s apart. Three pictures leave at 0, 0.1 and 0.2 s and the last
        // lands at 0.45 s, before the wait after the loop ends at 0.55 s.
        co_await platform::Wait(0.1f);
    }
    co_await platform::Wait(0.25f);
    HandlePuzzlePop();
    if (GameFrameBox* frame = puzzleFrame.get()) frame->FadeIn();
    co_await platform::Wait(0.35f);

    for (size_t k = 0; k < words.size(); ++k) {
        if (!words[k]) continue;
        // This loop does not wait between tiles; the growing k * 0.25 staggers them instead,
        // giving 0, 0.25 and 0.5 for three words.
        AnimationUtil::PopIn(words[k].get(), 0.4f, 1.1f, 0.9f, static_cast<float>(k) * 0.25f, 1.0f,
                             [] { kit::services().playOneShot("low_pop", 0.8f, nullptr, 0.0f, 1.0f); });
    }
    // Covers three steps of the stagger above. The figure is fixed, so it needs changing along
    // with the number of pairs or the 0.25 step.
    co_await platform::Wait(3 * 0.25f);

    // Pictures come first, then words, in one local copy, so the loop with its waits does not walk
    // the member lists. Six tiles at 0.125 s each take 0.75 s.
    std::vector<platform::Ref<platform::GameObject>> readyOrder = clipArts;
    readyOrder.insert(readyOrder.end(), words.begin(), words.end());
    for (const auto& tile : readyOrder) {
        if (DragConnectTile* connect = ConnectOf(tile.get())) connect->ShowReady(minX, maxX);
        co_await platform::Wait(0.125f);
    }
    if (MonkeyController* monkey = Monkey()) monkey->StopReactToGameReveal(0);
    EntrancesComplete();
}

// Hands the game over to the child. Tiles are initialised before the listeners and the input are
// switched on, so the first drag meets tiles that are already set up.
void NamePictureMatchingGame::EntrancesComplete() {
    SetQuestionPrompt(kPrompt);
    PlayQuestionPrompt();
    // Runs to the end of the longer list and checks each index separately, so lists of unequal
    // length are covered.
    for (size_t k = 0; k < words.size() || k < clipArts.size(); ++k) {
        if (k < words.size()) {
            if (DragConnectTile* connect = ConnectOf(words[k].get())) connect->Init();
        }
        if (k < clipArts.size()) {
            if (DragConnectTile* connect = ConnectOf(clipArts[k].get())) connect->Init();
        }
    }
    Listen(true);
    SetInputEnabled(true);
    if (clipArts.empty()) {
        // Nothing to match: the run goes on rather than wait for a drag that cannot come.
        platform::Log::Error("NamePictureMatchingGame: no pictures to match; the game ends");
        GameEnd();
    }
}

void NamePictureMatchingGame::Update() {
    BaseGame::Update();
    // Switches input back on if it is off while the game is waiting for a drag. Both tiles must be
    // empty: during an answer they are still set, which keeps this from undoing the input lock
    // made in OnDragRelease.
    if (checkForIdle && !activeTile && !collidedTile && !InputOn()) SetInputEnabled(true);
}

// ---- listeners ----

void NamePictureMatchingGame::Listen(bool on) {
    // Subscribes or unsubscribes the four drag handlers. The listening flag makes repeated calls
    // harmless: a second Listen(true) would otherwise deliver each event twice. Without an event
    // manager the flag stays unchanged, so it keeps telling what was really done.
    EventManager* events = kit::Existing<EventManager>();
    if (!events || on == listening) return;
    listening = on;
    if (on) {
        events->DragStart.Subscribe(this, &NamePictureMatchingGame::OnDragStart);
        events->DragUpdate.Subscribe(this, &NamePictureMatchingGame::OnDrag);
        events->DragRelease.Subscribe(this, &NamePictureMatchingGame::OnDragRelease);
        events->DragCollision.Subscribe(this, &NamePictureMatchingGame::OnDragCollide);
    } else {
        // Each handler subscribed above needs its counterpart here, or the event manager would go
        // on calling it after the game has ended.
        events->DragStart.Unsubscribe(this, &NamePictureMatchingGame::OnDragStart);
        events->DragUpdate.Unsubscribe(this, &NamePictureMatchingGame::OnDrag);
        events->DragRelease.Unsubscribe(this, &NamePictureMatchingGame::OnDragRelease);
        events->DragCollision.Unsubscribe(this, &NamePictureMatchingGame::OnDragCollide);
    }
}

bool NamePictureMatchingGame::IsPicture(const platform::GameObject* tile) const {
    return Holds(clipArts, tile);
}

bool NamePictureMatchingGame::IsWordTile(const platform::GameObject* tile) const {
    return Holds(words, tile);
}

// Gives the word a tile stands for, from the picture's art or from the tile's text, so the two
// kinds can be compared directly. A null tile, a tile of neither list or one without the needed
// component gives an empty string, which callers treat as no word.
std::string NamePictureMatchingGame::WordOf(const platform::GameObject* tile) const {
    if (!tile) return {};
    if (IsPicture(tile)) {
        auto* art = tile->GetComponent<BaseClipArtController>();
        return art ? art->clipArtWord : std::string();
    }
    if (IsWordTile(tile)) {
        auto* text = tile->GetComponent<GameTileText>();
        return text ? text->GetStringValue() : std::string();
    }
    return {};
}

DragConnectTile* NamePictureMatchingGame::ConnectOf(const platform::GameObject* tile) const {
    return tile ? tile->GetComponent<DragConnectTile>() : nullptr;
}

void NamePictureMatchingGame::SpeakTile(const platform::GameObject* tile) {
    const std::string word = WordOf(tile);
    if (word.empty()) return;
    kit::services().playOneShot(kit::services().voiceFileName(word), 1.0f, nullptr, 0.0f, 1.0f);
}

void NamePictureMatchingGame::OnDragStart(Draggable* tile) {
    platform::GameObject* go = tile ? tile->gameObject() : nullptr;
    // The drag events come through a shared manager, so tiles that are not in this game's lists
    // are ignored.
    if (!IsPicture(go) && !IsWordTile(go)) return;
    SpeakTile(go);
    // Stops Update from touching the input while the tile is held; OnDragRelease turns it on
    // again.
    checkForIdle = false;
    activeTile = go;
    ResetIdleTime();
}

void NamePictureMatchingGame::OnDrag(platform::Vector3 dragPos) {
    ParticlesGameTile* particles = dragParticles.get();
    if (!particles) return;
    // Updates arrive throughout the drag, so the effect is started only when it is not already
    // playing; after that it just follows the drag position.
    if (!particles->playing) particles->PlayDrag();
    particles->transform()->SetPosition(dragPos);
}

// Records the tile the drag has reached. The answer itself is judged only in OnDragRelease.
void NamePictureMatchingGame::OnDragCollide(Draggable* tile) {
    platform::GameObject* go = tile ? tile->gameObject() : nullptr;
    DragConnectTile* active = ConnectOf(activeTile.get());
    // Never cleared during the drag: the last tile passed over counts, even once the finger has left it.
    if (active && active->isDragging && go && go != activeTile.get()) collidedTile = go;
}

// Judges the drag. Without a second tile it simply ends; otherwise input is locked and the pair
// goes to HandleResponse as right or wrong. CorrectCo and WrongCo use activeTile and collidedTile
// afterwards, so these must stay set here.
void NamePictureMatchingGame::OnDragRelease(Draggable* tile) {
    // While an answer is playing, input is off and a further release is dropped, so it cannot
    // start a second response for the same pair.
    if (!InputOn()) return;
    platform::GameObject* go = tile ? tile->gameObject() : nullptr;
    if (!IsPicture(go) && !IsWordTile(go)) return;
    checkForIdle = true;
    if (ParticlesGameTile* particles = dragParticles.get()) particles->StopDrag();
    // Letting go without having met another tile is not an answer: nothing is counted as wrong and
    // input stays on.
    if (!activeTile || !collidedTile) {
        ClearTiles();
        return;
    }
    SetInputEnabled(false);
    platform::GameObject* a = activeTile.get();
    platform::GameObject* b = collidedTile.get();
    // Either direction counts, word to picture or picture to word. Two pictures or two words fail
    // this test and are handled as a wrong answer.
    const bool pictureAndWord = (IsPicture(a) && IsWordTile(b)) || (IsWordTile(a) && IsPicture(b));
    // The empty test matters because two tiles without a word would otherwise compare as equal and
    // pass as a match.
    const bool right = pictureAndWord && !WordOf(a).empty() && WordOf(a) == WordOf(b);
    HandleResponse(right, go->GetComponent<GameTile>());
}

void NamePictureMatchingGame::ClearTiles() {
    activeTile = nullptr;
    collidedTile = nullptr;
}

// ---- answers ----

void NamePictureMatchingGame::DoCorrect(GameTile* tile) {
    BaseGame::DoCorrect(tile);
    StartRoutine(CorrectCo());
}

void NamePictureMatchingGame::DoWrong(GameTile* tile) {
    BaseGame::DoWrong(tile);
    StartRoutine(WrongCo());
}

// Plays a right match in beats: the dragged tile pops and draws the line at once, the partner
// follows at 0.4 s, the word is spoken at 0.8 s and the match is counted at 1.5 s. The last match
// ends the game.
platform::Routine NamePictureMatchingGame::CorrectCo() {
    if (!collidedTile) {
        platform::Log::Warning("Correct coroutine called while collided tile is null");
        ClearTiles();
        co_return;
    }
    // Input comes back before the sequence ends, so a new drag may take over activeTile: this match
    // keeps its own pair.
    const platform::Ref<platform::GameObject> active = activeTile;
    const platform::Ref<platform::GameObject> collided = collidedTile;
    PositivePop();
    if (active) {
        AnimationUtil::SmallPop(active.get(), 1.1f, 0.95f, 0.0f);
        if (DragConnectTile* connect = ConnectOf(active.get())) {
            connect->DoCorrectParticles();
            // The dragged tile owns the one visible line, drawn to its partner.
            connect->SetLocked(ConnectOf(collided.get()), true);
        }
    }
    co_await platform::Wait(0.4f);
    PositivePop();
    // A missing partner or connect tile is logged and the sequence goes on. If the exception
    // escaped, the steps below would not run: input would stay locked and the match would not be
    // counted.
    try {
        if (!collided) throw std::runtime_error("the tile is gone");
        AnimationUtil::SmallPop(collided.get(), 1.1f, 0.95f, 0.0f);
        DragConnectTile* connect = ConnectOf(collided.get());
        if (!connect) throw std::runtime_error(collided->name + " has no connect tile");
        connect->DoCorrectParticles();
        // The partner is locked too, but without a line, as the pair already has one. Passing
        // itself as the target only fills the argument.
        connect->SetLocked(connect, false);
    } catch (const std::exception& e) {
        platform::Log::Info(std::string("error in connected tile effect: ") + e.what());
    }
    // Input returns here, about 1.1 s before the match is counted, so the child can begin the next
    // drag while the word is still being spoken.
    SetInputEnabled(true);
    co_await platform::Wait(0.4f);
    SpeakTile(active.get());
    co_await platform::Wait(0.7f);
    matchesCompleted += 1;
    if (MonkeyController* monkey = Monkey()) monkey->DoYesAnim(0);
    // The spoken praise comes after the first match only, half a second after the monkey's
    // reaction.
    if (matchesCompleted == 1) {
        co_await platform::Wait(0.5f);
        kit::services().playOneShot(kMatchPraise, 1.0f, nullptr, 0.0f, 1.0f);
    }
    if (matchesCompleted >= PairCount()) {
        // Cleared before the end so that Update does not switch the input on again.
        checkForIdle = false;
        GameEnd();
    }
    // Each reference is cleared only if it still names this match's tile. A drag begun since input
    // came back may have put a new tile there, and wiping it would make that drag's release count
    // for nothing.
    if (activeTile.get() == active.get()) activeTile = nullptr;
    if (collidedTile.get() == collided.get()) collidedTile = nullptr;
}

// Shakes the dragged tile at 0.1 s and the other at 0.2 s together with the sound, lets the monkey
// react at 0.4 s and gives the input back at 0.8 s. Input stays locked throughout, so no new drag
// can replace the pair meanwhile.
platform::Routine NamePictureMatchingGame::WrongCo() {
    if (!collidedTile) {
        platform::Log::Warning("Incorrect coroutine called while collided tile is null");
        ClearTiles();
        co_return;
    }
    const platform::Ref<platform::GameObject> active = activeTile;
    const platform::Ref<platform::GameObject> collided = collidedTile;
    co_await platform::Wait(0.1f);
    if (active) AnimationUtil::ShakeLeftRight(active.get(), 0.3f, 1.0f, 0.0f, 0.0f);
    co_await platform::Wait(0.1f);
    if (collided) AnimationUtil::ShakeLeftRight(collided.get(), 0.3f, 1.0f, 0.0f, 0.0f);
    kit::services().playOneShot("incorrect", 0.7f, nullptr, 0.0f, 1.0f);
    co_await platform::Wait(0.2f);
    if (MonkeyController* monkey = Monkey()) monkey->DoNoAnim(0);
    co_await platform::Wait(0.4f);
    // When the tutorial check returns true, input is not switched on at this point.
    if (!CheckForTutorialTrigger()) {
        checkForIdle = true;
        SetInputEnabled(true);
    }
    // Cleared last, because Update leaves the input alone for as long as either tile is set.
    ClearTiles();
}

// ---- hint ----

void NamePictureMatchingGame::HandleIdle() {
    BaseGame::HandleIdle();
    ShowTut();
}

// Shows the hand dragging from the first picture still unmatched to the word tile that belongs to
// it. Locked tiles are skipped on both sides, so the hint never points at a finished pair.
void NamePictureMatchingGame::ShowTut() {
    BaseGame::ShowTut();
    Vector3 start(0.0f, 0.0f, 0.0f);
    Vector3 end(0.0f, 0.0f, 0.0f);
    std::string word;
    for (const auto& picture : clipArts) {
        DragConnectTile* connect = ConnectOf(picture.get());
        if (!connect || connect->locked) continue;
        start = picture->transform()->position();
        word = WordOf(picture.get());
        break;
    }
    for (const auto& tile : words) {
        DragConnectTile* connect = ConnectOf(tile.get());
        // The words were shuffled, so the partner is found by its word rather than by its index.
        if (!connect || connect->locked || WordOf(tile.get()) != word) continue;
        end = tile->transform()->position();
        break;
    }
    TutorialHandDrag(start, end, 0.0f, true, platform::BoundTo(this, &NamePictureMatchingGame::EndTut));
}

// ---- end ----

void NamePictureMatchingGame::GameEnd() {
    BaseGame::GameEnd();
    // Without this, Update could switch the input back on after the game is over.
    checkForIdle = false;
    ClearEventListeners();
}

// Also reached from GameEnd; the flag in Listen turns a repeated call into nothing.
void NamePictureMatchingGame::ClearEventListeners() {
    BaseGame::ClearEventListeners();
    Listen(false);
}

void NamePictureMatchingGame::ExitGameFromButton() {
    BaseGame::ExitGameFromButton();
    StopWhirl();
}

void NamePictureMatchingGame::OnDestroy() {
    // The loop lives on the sound manager: a game gone before its reveal must not leave it playing.
    StopWhirl();
}

// ---- template: pictures on white cards on the left, word tiles on the right, a frame round both ----

namespace {

constexpr float kPictureColumnX = 0.5f;
constexpr float kWordColumnX = 8.5f;
// Rows stand 3.8 apart around -0.5. Touch boxes 2.9 high for pictures and 2.0 for words leave gaps
// of 0.9 and 1.8, so neighbours in a column do not overlap.
constexpr float kRowY[] = {3.3f, -0.5f, -4.3f};
constexpr float kLineWidth = 0.24f;
constexpr int kLineOrder = -1;  // behind the tiles, so it joins their edges
const platform::Color kLineColor = platform::Color::FromBytes(0xFF, 0x8A, 0x3D);

// Makes an empty object that serves only as a position and parent for tiles.
platform::Transform* Marker(platform::Transform* parent, const std::string& name, Vector3 at) {
    platform::GameObject* go = platform::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    return go->transform();
}

// The line, the start circle, the outlines and the particles every connect tile has.
DragConnectTile* AddConnectParts(platform::GameObject* root, float circleX, float outlineRadius) {
    auto* connect = root->AddComponent<DragConnectTile>();
    platform::GameObject* lineObject = platform::GameObject::Create("Connector", root->transform());
    auto* line = lineObject->AddComponent<platform::LineRenderer>();
    line->useWorldSpace = false;
    line->startWidth = kLineWidth;
    line->endWidth = kLineWidth;
    line->SetColors(kLineColor, kLineColor);
    line->sortingOrder = kLineOrder;
    // One point for the tile's own end and one for the finger or the partner.
    line->SetPositionCount(2);

    // Popped in by ShowReady; until then it is not seen.
    platform::SpriteRenderer* circle = kit::PictureChild(root->transform(), "ConnectCircle", "connect_dot",
                                                         Vector3(circleX, 0.0f, -0.1f), 0.0f, 4);
    connect->connectCircle = circle;

    // Both rings are built alike and differ only in the field that keeps them.
    for (const char* name : {"HintOutline", "OutlineActive"}) {
        platform::GameObject* go = platform::GameObject::Create(name, root->transform());
        auto* ring = go->AddComponent<platform::Shape>();
        ring->kind = platform::ShapeKind::Disc;
        ring->hollow = true;
        ring->thickness = 0.12f;
        ring->radius = outlineRadius;
        // Zero alpha keeps the ring invisible until the tile shows it.
        ring->color = platform::Color(1.0f, 0.84f, 0.3f, 0.0f);
        ring->sortingOrder = 3;
        // The name is turned into a string so that the text is compared; comparing the bare
        // pointers would test addresses.
        if (std::string(name) == "HintOutline") {
            connect->hintOutline = ring;
        } else {
            connect->outlineActive = ring;
        }
    }
    if (platform::GameObject* burst =
            platform::Templates::Instantiate("ParticlesGameTile", root->transform()))
        connect->particles = burst->GetComponent<ParticlesGameTile>();
    return connect;
}

// The touch box reaches over the gold dot at the tile's edge: the dot is the handle a child reaches for.
platform::BoxCollider2D* TouchBoxWithDot(platform::GameObject* root, float width, float height, float dotX) {
    constexpr float kDotRadius = 0.5f;
    auto* box = root->AddComponent<platform::BoxCollider2D>();
    // Takes the wider reach of tile and dot on each side. A picture 2.9 wide with its dot at 1.55
    // runs from -1.45 to 2.05; a word 3.8 wide with its dot at -2.0 runs from -2.5 to 1.9.
    const float left = std::min(-width / 2, dotX - kDotRadius);
    const float right = std::max(width / 2, dotX + kDotRadius);
    box->size = platform::Vector2(right - left, height);
    // The box is sized around its centre, so it is shifted to the middle of the two edges: 0.3 for
    // a picture, -0.3 for a word. Without the shift it would stick out on the side away from the
    // dot.
    box->offset = platform::Vector2((left + right) / 2, 0.0f);
    return box;
}

// The dots face each other across the gap: each sits 0.1 beyond its tile's inner edge, the
// picture's on the right and the word's on the left.
constexpr float kPictureDotX = 1.55f;
constexpr float kWordDotX = -2.0f;

platform::GameObject* BuildPicture(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("MatchPicture", parent);
    TouchBoxWithDot(root, 2.9f, 2.9f, kPictureDotX);
    platform::SpriteRenderer* card = kit::PictureChild(root->transform(), "Card", "tile_square", {}, 1.5f, 0);
    card->color = platform::Color::FromBytes(0xFF, 0xFD, 0xF6);
    auto* art = root->AddComponent<BaseClipArtController>();
    art->sprite = kit::PictureChild(root->transform(), "Picture", "", Vector3(0, 0, -0.05f), 1.8f, 1);
    AddConnectParts(root, kPictureDotX, 1.7f);
    return root;
}

platform::GameObject* BuildWord(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("MatchWord", parent);
    TouchBoxWithDot(root, 3.8f, 2.0f, kWordDotX);
    platform::SpriteRenderer* back = kit::PictureChild(root->transform(), "Tile", "tile_square", {}, 1.0f, 0);
    back->transform()->SetLocalScale(Vector3(2.0f, 1.05f, 1.0f));
    back->color = kit::kSky;
    // BuildPuzzleCo writes the word and WordOf reads it back through a GameTileText lookup on this
    // root, so whatever component stands here must be found by that lookup.
    auto* tile = root->AddComponent<GameTileLetter>();
    // A little over 16, so a short word's letters stand clear of 40 px at 1280x720 rather than on it; the
    // box is a line's full height at that size, so the fitting keeps it.
    constexpr float kWordSize = 16.6f;
    platform::TextMesh* label =
        kit::TextChild(root->transform(), "Text", kWordSize, kit::kInk, {3.4f, 2.3f}, 1);
    // Short words keep the full 16.6, while longer ones shrink to fit the 3.4 by 2.3 box, though
    // not below 5.
    label->enableAutoSizing = true;
    label->fontSizeMin = 5.0f;
    label->fontSizeMax = kWordSize;
    tile->text = label;
    DragConnectTile* connect = AddConnectParts(root, kWordDotX, 2.1f);
    // Both components share one particle burst instead of each having its own.
    tile->particles = connect->particles;
    return root;
}

// Assembles the game with its prompt banner, frame, whirl, slots and drag trail. Parts whose
// template cannot be made are left unset, and the game code tests for the frame and the trail
// before using them.
platform::GameObject* BuildNamePictureMatchingGame(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("NamePictureMatchingGame", parent);
    auto* game = root->AddComponent<NamePictureMatchingGame>();
    game->controlTrackingType = Constants::KNACK_CATEGORIES::READING;
    game->knackPositiveValue = 1;
    game->knackNegativeValue = -1;
    // These names must equal the ones registered at the end of the file, since BuildPuzzleCo
    // creates the tiles by name.
    game->clipArtPrefab = "MatchPicture";
    game->wordPrefab = "MatchWord";

    platform::GameObject* content = platform::GameObject::Create("Content", root->transform());
    game->gameContent = content;
    platform::Transform* c = content->transform();
    if (platform::GameObject* banner = platform::Templates::Instantiate("QuestionPromptArea", c))
        game->questionPromptArea = banner->GetComponent<QuestionPromptArea>();

    if (platform::GameObject* frame = platform::Templates::Instantiate("GameFrameBox", c)) {
        // The tiles' outer edges lie at 0.5 - 1.45 = -0.95 and 8.5 + 1.9 = 10.4. Their middle is
        // about 4.7, slightly right of the midpoint between the columns, and the frame is placed
        // to match.
        frame->transform()->SetLocalPosition(Vector3(4.75f, -0.5f, 0.5f));
        auto* box = frame->GetComponent<GameFrameBox>();
        box->SetSize(13.0f, 12.0f);
        game->puzzleFrame = box;
    }
    platform::GameObject* whirl = platform::GameObject::Create("Whirl", c);
    whirl->transform()->SetLocalPosition(Vector3(4.5f, -0.5f, 0.0f));
    game->entranceAnim = whirl->AddComponent<WhirlwindAnim>();
    const Vector3 introAt[] = {{-2.4f, 1.2f, 0.0f}, {0.0f, -1.6f, 0.0f}, {2.4f, 1.2f, 0.0f}};
    // Adds one intro place, one picture slot and one word slot per turn, so the three lists stay
    // equally long and slots with the same index share a row. A fourth pair would need another
    // entry in introAt and kRowY as well as a higher limit here.
    for (int k = 0; k < 3; ++k) {
        // The intro places are children of the whirl and move with it, carrying their pictures
        // until RevealCo gives those a new parent.
        game->introContainers.emplace_back(
            Marker(whirl->transform(), "Intro" + std::to_string(k), introAt[k]));
        game->imageSlots.emplace_back(
            Marker(c, "ImageSlot" + std::to_string(k), Vector3(kPictureColumnX, kRowY[k], 0.0f)));
        game->wordSlots.emplace_back(
            Marker(c, "WordSlot" + std::to_string(k), Vector3(kWordColumnX, kRowY[k], 0.0f)));
    }
    if (platform::GameObject* trail = platform::Templates::Instantiate("ParticlesGameTile", c))
        game->dragParticles = trail->GetComponent<ParticlesGameTile>();

    // The spoken prompt is the topic's prompt head, as an editor would set it on the template.
    platform::Ref<NamePictureMatchingGame> ref(game);
    kit::services().loadAudioClip(
        NamePictureMatchingGame::kPromptClip, [ref](std::shared_ptr<platform::AudioClip> clip) {
            // The clip may arrive after the game has been destroyed; the reference then tests
            // false and nothing is touched.
            if (!ref) return;
            if (!clip) {
                platform::Log::Warning(std::string("Audio Asset does not exist ") +
                                       NamePictureMatchingGame::kPromptClip);
                return;
            }
            // The same prompt is stored under all three topics, so it is found whichever of them
            // the game is played in.
            for (auto topic : {Constants::GAME_CATEGORIES::READING, Constants::GAME_CATEGORIES::MATH,
                               Constants::GAME_CATEGORIES::MISC}) {
                QuestionPrompt prompt;
                prompt.promptHead = clip;
                ref->promptsByCategory.Set(topic, prompt);
            }
        });
    return root;
}

// These constants register the builders as the program's static objects are set up, so the
// templates can be created by name without any further call.
const platform::TemplateRegistrar kPictureTemplate("MatchPicture", BuildPicture);
const platform::TemplateRegistrar kWordTemplate("MatchWord", BuildWord);
const platform::TemplateRegistrar kGameTemplate("WORD_PICTURE_MATCH", BuildNamePictureMatchingGame);

}  // namespace
