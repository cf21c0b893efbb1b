// The spelling game: word and scramble, boxes and tiles, the picture's flight into the bubble, the tiles'
// jumps home, drops judged on the open box, hints, and the wrap-up that spells the word; its template.

#include "games/words/SpellingGame.h"

#include <algorithm>
#include <cmath>

#include "characters/MonkeyController.h"
#include "core/AnimationUtil.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "gamekit/BounceAnim.h"
#include "gamekit/EditorHomePositionUtil.h"
#include "gamekit/GameContext.h"
#include "gamekit/GameTileSet.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitFind.h"
#include "gamekit/KitServices.h"
#include "gamekit/ParticlesGameTile.h"
#include "gamekit/PromptHead.h"
#include "gamekit/QuestionPromptArea.h"
#include "gamekit/ThoughtBubble.h"
#include "games/words/SpellingScramble.h"
#include "platform/log/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/random/Random.h"
#include "platform/scene/Bound.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenShortcuts.h"

namespace {

using Knack = Constants::KNACK_CATEGORIES;
using Topic = Constants::GAME_CATEGORIES;
using State = SpellingGameAnswerAreaLetter::BoxStates;

// The voice line that Awake loads as the prompt head; the word itself is added as a clip later, in
// RevealPuzzle, because it isn't known until GameInit picks it.
constexpr const char* kPromptHead = "v_inst_spell_the_word";
// Both rows use this width, so a four-letter row is 4 * 2.6 = 10.4 units long.
constexpr float kCell = 2.6f;  // one box or tile place, with its gap
// The big bubble's own pop scale; the picture lands at the size its copy shows on it.
constexpr float kBubbleScale = 1.3f;
// Used by the template for both the flying picture and the solution tile's sprite, and by
// RevealPuzzle for the landing size. All three must agree, or the picture jumps in size when the
// bubble's copy replaces it.
constexpr float kPictureScale = 3.0f;

using kit::Hub;
using kit::Monkey;

// Drops z, so the tutorial hand moves in the z = 0 plane although tiles and boxes sit at different
// depths.
platform::Vector3 Flat(platform::Vector3 p) { return {p.x, p.y, 0.0f}; }

// An empty key is ignored, so callers can pass the result of a voice lookup without testing it
// first.
void Play(const std::string& key, float volume, float delay = 0.0f, float pitch = 1.0f) {
    if (!key.empty()) kit::services().playOneShot(key, volume, nullptr, delay, pitch);
}

std::string Speech(const std::string& text) { return kit::services().voiceFileName(text); }

}  // namespace

// The bounce delay comes from the hub, so the letters' bounces start in step with the screen
// change; without a hub they start at once.
void SpellingGame::Awake() {
    BaseGame::Awake();
    const float delay = Hub() ? Hub()->nextScreenDelay : 0.0f;
    for (auto* bounce : GetComponentsInChildren<BounceAnim>(true)) bounce->delay = delay;
    kit::LoadSharedPromptHead(*this, kPromptHead);
}

// Returns null for an index outside the row as well as for an empty reference, so callers can ask
// for the box after the last one, and each must test the result.
SpellingGameAnswerAreaLetter* SpellingGame::Box(int i) const {
    if (i < 0 || i >= static_cast<int>(answerArea.size())) return nullptr;
    return answerArea[static_cast<size_t>(i)].get();
}

void SpellingGame::LayOutRow(UtilLayoutGroup* group, int count, float cell) {
    if (!group) return;
    // Equal cells from the row's length: the pictures inside may still be loading.
    group->LoadChildren();
    // The wrap count equals the number of cells, which keeps them in one row; max guards against a
    // wrap of zero when count is zero.
    group->wrap = std::max(1, count);
    group->useBoxWidth = true;
    // Extents are half sizes: three cells of 2.6 give 3.9 by 1.3, a box 7.8 wide and 2.6 high.
    group->boxSize.extents = platform::Vector3(cell * static_cast<float>(count) / 2.0f, cell / 2.0f, 0.0f);
    group->LayoutObjects();
    group->ReparentChildrenToParent();
}

// ---- set-up ----

void SpellingGame::GameInit() {
    BaseGame::GameInit();
    GameManager* hub = Hub();
    const float score = hub ? hub->GetSingleKnackScore(Knack::READING) : 0.0f;
    int letters = 3;
    // The score picks one of three levels. The lowest gets three letters with hints on from the
    // start; the other two start without hints and earn them through ShowTut.
    if (score < kDifficulty2Score) {
        difficulty = 1;
        showHints = true;
    } else if (score < kDifficulty3Score) {
        difficulty = 2;
        letters = 4;
    } else {
        difficulty = 3;
        letters = platform::Random::Range(5, 7);
    }

    targetWord = spelling::PickPictureWord(letters, 1);
    // Leaving here keeps targetWord null, which GameStart tests before it starts the reveal.
    if (!targetWord) {
        // Nothing to spell: the run moves on.
        GameEnd();
        return;
    }
    const std::string& word = targetWord->word;
    // The template builds kMostLetters boxes, markers and tiles, so a longer word can't be given
    // more places than that.
    const int n = std::min(targetWord->GetLength(), kMostLetters);
    if (GameTileSet* picture = dynamic_cast<GameTileSet*>(solution.get())) {
        // The old sprite must go before the load starts: InitWaitForLoad takes any non-null sprite
        // as the sign that the picture has arrived.
        if (picture->activeSprite) picture->activeSprite->sprite = nullptr;
        kit::LoadPicture(picture->activeSprite.get(), targetWord->GetImageFileName());
    }

    for (int i = 0; i < static_cast<int>(answerArea.size()); ++i) {
        if (SpellingGameAnswerAreaLetter* box = Box(i)) {
            box->index = i;
            // Boxes within the word stay Off until RevealPuzzle shows them one by one; the rest
            // are Disabled for the whole run.
            box->CompleteStateChange(i < n ? State::Off : State::Disabled);
        }
    }
    LayOutRow(answerLayoutGroup.get(), n, kCell);

    // Collects the markers kept for this word. With no gaps in letterHomePositions, used[i] is the
    // marker of letter i, which the text, the layout and the tiles' home positions below all rely
    // on.
    std::vector<platform::Ref<platform::Transform>> used;
    for (int i = 0; i < static_cast<int>(letterTiles.size()); ++i) {
        platform::Transform* marker = i < static_cast<int>(letterHomePositions.size())
                                          ? letterHomePositions[static_cast<size_t>(i)].get()
                                          : nullptr;
        if (i < n) {
            if (marker) {
                marker->gameObject()->SetActive(true);
                used.emplace_back(marker);
            }
        } else {
            if (GameTileLetter* tile = letterTiles[static_cast<size_t>(i)].get())
                tile->gameObject()->SetActive(false);
            if (marker) {
                // Detached before it is destroyed, so the letters' row no longer has the surplus
                // marker as a child when it is laid out, whenever the destruction takes effect.
                marker->SetParent(nullptr, true);
                platform::Destroy(marker->gameObject());
            }
        }
    }

    // Marker i carries letter i; the row shows them in the scramble's order.
    std::vector<std::string> scrambles = spelling::PickScrambles(word, 1);
    // With no scramble on offer the word's own order is used, so the row is still laid out.
    const std::string scramble = scrambles.empty() ? word : scrambles.front();
    for (int i = 0; i < static_cast<int>(used.size()); ++i) {
        if (auto* text =
                used[static_cast<size_t>(i)]->gameObject()->GetComponentInChildren<platform::TextMesh>(true))
            text->text = std::string(1, word[static_cast<size_t>(i)]);
    }
    if (UtilLayoutGroup* layout = letterLayoutGroup.get()) {
        // Marks markers already placed, so a doubled letter gets two different ones. For "ball"
        // scrambled as "lbla", the first l takes marker 2, b takes 0, the second l skips 2 and
        // takes 3, and a takes 1: the row order is 2, 0, 3, 1.
        std::vector<bool> taken(used.size(), false);
        layout->objs.clear();
        for (char c : scramble) {
            for (size_t i = 0; i < used.size(); ++i) {
                if (taken[i] || word[i] != c) continue;
                taken[i] = true;
                layout->objs.emplace_back(used[i]->gameObject());
                break;
            }
        }
        // The same sizing as LayOutRow, but without its LoadChildren call, so that the scrambled
        // order just put in objs is the one laid out.
        layout->wrap = std::max(1, n);
        layout->useBoxWidth = true;
        layout->boxSize.extents = platform::Vector3(kCell * static_cast<float>(n) / 2.0f, kCell / 2.0f, 0.0f);
        layout->LayoutObjects();
        layout->ReparentChildrenToParent();
    }
    // The markers have done their work once the row is laid out. Their positions stay readable
    // while they are inactive, and the tiles' home positions are taken from them below.
    for (const auto& marker : used) {
        if (marker) marker->gameObject()->SetActive(false);
    }

    answerSetObjects.clear();
    // Tile i, box i and marker i all belong to letter i of the word. Only the marker's place on
    // screen is scrambled, so activeLetterIndex can walk boxes and tiles in spelling order.
    for (int i = 0; i < n && i < static_cast<int>(letterTiles.size()); ++i) {
        GameTileLetter* tile = letterTiles[static_cast<size_t>(i)].get();
        SpellingGameAnswerAreaLetter* box = Box(i);
        const std::string letter(1, word[static_cast<size_t>(i)]);
        if (box) box->SetCorrectLetter(letter);
        if (!tile) continue;
        tile->SetValue(letter, false);
        tile->correctAnswerArea = box;
        // Has to come after the layout, which gives the marker its place. RevealPuzzle uses the
        // value as a local jump target, so it is meaningful only while marker and tile share a
        // parent space.
        if (i < static_cast<int>(used.size()) && used[static_cast<size_t>(i)])
            tile->homePosition = used[static_cast<size_t>(i)]->localPosition();
        answerSetObjects.emplace_back(tile->gameObject());
    }
    // The list was filled in spelling order; sorting by home x puts it in the left-to-right order
    // the child sees after the scramble.
    std::sort(answerSetObjects.begin(), answerSetObjects.end(), [](const auto& a, const auto& b) {
        const GameTile* ta = a ? a->template GetComponent<GameTile>() : nullptr;
        const GameTile* tb = b ? b->template GetComponent<GameTile>() : nullptr;
        return (ta ? ta->homePosition.x : 0.0f) < (tb ? tb->homePosition.x : 0.0f);
    });

    // Both pictures start hidden. InitWaitForLoad shows the intro one once it has a sprite, and
    // the solution is handed to the thought bubble in RevealPuzzle.
    if (solution) solution->gameObject()->SetActive(false);
    if (introWordPicture) introWordPicture->gameObject()->SetActive(false);
    StartRoutine(InitWaitForLoad());
}

// Polls once a frame until the picture has loaded, for at most kPictureWait seconds. If it hasn't
// arrived by then the intro picture stays hidden and the game goes on without it. The reference is
// tested again each frame because the object may be destroyed during the wait.
platform::Routine SpellingGame::InitWaitForLoad() {
    GameTileSet* picture = dynamic_cast<GameTileSet*>(solution.get());
    platform::Ref<platform::SpriteRenderer> target(picture ? picture->activeSprite.get() : nullptr);
    const float start = platform::Time::time();
    while (target && !target->sprite && platform::Time::time() - start < kPictureWait)
        co_await platform::NextFrame();
    if (target && target->sprite && introWordPicture) {
        introWordPicture->sprite = target->sprite;
        introWordPicture->gameObject()->SetActive(true);
    }
}

// ---- reveal ----

void SpellingGame::GameStart() {
    BaseGame::GameStart();
    if (targetWord) StartRoutine(RevealPuzzle());
}

// Runs the opening in a fixed order: the picture flies to the bubble, the letters finish bouncing
// and jump to their scrambled homes, the boxes appear, and only then does the first box open and
// dragging begin. Nothing the child does can be judged before the last step.
platform::Routine SpellingGame::RevealPuzzle() {
    co_await platform::Wait(delayBeforeGameReveal);

    MonkeyController* monkey = Monkey();
    ThoughtBubble* bubble = nullptr;
    if (monkey) {
        monkey->StartReactToGameReveal(0);
        if (solution) {
            monkey->ShowThoughtBubble(solution->gameObject(), 0, false, nullptr);
            bubble = monkey->bubble.get();
            // The picture's flight takes the place of the bubble content's own pop; the copy is
            // switched on when the flight lands.
            if (bubble) bubble->SkipTargetPopAnim();
        }
    }
    // Earlier clips are removed first, so the word is the only clip added for this prompt.
    ClearQuestionPromptClips();
    AddQuestionPromptClip(Speech(targetWord->word), 0.0f, 0.0f);
    SetQuestionPrompt(std::vector<std::string>{});
    PlayQuestionPrompt();
    Play("sliderubout", 0.55f, 0.0f, platform::Random::Range(0.9f, 1.1f));

    platform::Ref<platform::GameObject> target(bubble ? bubble->targetTile.get() : nullptr);
    if (platform::SpriteRenderer* picture = introWordPicture.get()) {
        platform::Transform* t = picture->transform();
        platform::Ref<platform::GameObject> pictureObject(picture->gameObject());
        // Without a bubble the picture has nowhere to fly, so it only changes size where it is and
        // is then hidden.
        const platform::Vector3 to = target ? target->transform()->position() : t->position();
        // 0.5 is the local scale the bubble's copy gets on landing, so the flying picture ends at
        // 0.5 * 1.3 * 3.0 = 1.95, the size at which the copy appears.
        const float scale = 0.5f * kBubbleScale * kPictureScale;
        platform::DOMove(t, to, 0.4f).SetEase(platform::Ease::OutSine);
        platform::DOScale(t, platform::Vector3(scale, scale, 1.0f), 0.4f)
            .SetEase(platform::Ease::OutSine)
            .OnComplete([pictureObject, target] {
                // Both objects are held by reference and tested, since either may be gone when the
                // 0.4 s flight ends.
                if (pictureObject) pictureObject->SetActive(false);
                if (!target) return;
                target->SetActive(true);
                target->transform()->SetLocalScale(platform::Vector3(0.5f, 0.5f, 1.0f));
            });
    }
    // Shorter than the flight, so the letters begin to settle while the picture is still moving.
    co_await platform::Wait(0.2f);

    const int n = WordLength();
    // Each bounce ends at its next rest point, where its sequence is killed; the letters are then still.
    std::vector<platform::Ref<BounceAnim>> bounces;
    for (int i = 0; i < n && i < static_cast<int>(letterTiles.size()); ++i) {
        GameTileLetter* tile = letterTiles[static_cast<size_t>(i)].get();
        BounceAnim* bounce = tile ? tile->GetComponent<BounceAnim>() : nullptr;
        if (!bounce) continue;
        bounce->EndBounce();
        bounces.emplace_back(bounce);
    }
    // Named: g++ 12 mishandles an awaited temporary that owns memory (the wait's captured list was freed
    // twice), so the awaitable is built first and awaited as a plain variable.
    platform::Until bouncesEnded = platform::Until([bounces] {
                                       for (const auto& b : bounces)
                                           if (b && b->seq.IsActive()) return false;
                                       return true;
                                   }).Within(5.0f);
    co_await bouncesEnded;

    // Tracks when the last tile lands, counted from now, so the boxes can appear during the jumps
    // and the routine can still wait for the slowest tile.
    float remaining = 0.0f;
    for (int k = 0; k < n && k < static_cast<int>(letterTiles.size()); ++k) {
        GameTileLetter* tile = letterTiles[static_cast<size_t>(k)].get();
        if (!tile) continue;
        platform::Transform* t = tile->transform();
        const platform::Vector3 p = t->localPosition();
        const float d = std::hypot(tile->homePosition.x - p.x, tile->homePosition.y - p.y);
        // Longer trips get more hops and more time. A distance of 1 gives one hop in 0.3 s (the
        // floor, as 0.25 is less), 2 gives two hops in 0.5 s, and 5 gives three hops in 1.25 s.
        const int hops = d < 1.5f ? 1 : d < 3.0f ? 2 : 3;
        const float duration = std::max(0.3f, d * 0.25f);
        // Staggers the starts by 0.2 s: tile 0 leaves after 0.2 s, tile 1 after 0.4 s, and so on
        // in spelling order.
        const float interval = 0.2f + 0.2f * static_cast<float>(k);
        // Read before the tweens start, so the landing pop (1.1, 0.95, then 1 times this) returns
        // the tile to the size it had.
        const float sx = t->localScale().x;
        auto seq = platform::Sequence::Create();
        seq.SetTarget(t);
        seq.AppendInterval(interval);
        seq.AppendCallback([hops] {
            Play("little_bounce", platform::Random::Range(0.3f, 0.5f), static_cast<float>(hops) * 0.1f,
                 platform::Random::Range(0.8f, 1.2f));
        });
        seq.Append(platform::DOLocalJump(t, tile->homePosition, 4.0f, hops, duration)
                       .SetEase(platform::Ease::Linear));
        seq.Join(platform::DOLocalRotate(t, platform::Vector3(0, 0, 0), duration));
        seq.Append(platform::DOScale(t, platform::Vector3(1.1f * sx, 1.1f * sx, 1.0f), 0.1f));
        seq.Append(platform::DOScale(t, platform::Vector3(0.95f * sx, 0.95f * sx, 1.0f), 0.1f));
        seq.Append(platform::DOScale(t, platform::Vector3(sx, sx, 1.0f), 0.1f));
        remaining = std::max(remaining, interval + duration);
    }

    // The boxes appear from left to right. hintEnabled is set here, before box 0 turns Active
    // below, in the same order DoCorrect uses for later boxes.
    for (int i = 0; i < n; ++i) {
        if (SpellingGameAnswerAreaLetter* box = Box(i)) {
            box->CompleteStateChange(State::Inactive);
            box->hintEnabled = showHints;
        }
        co_await platform::Wait(0.2f);
        remaining -= 0.1f;
    }
    HandlePuzzlePop();
    if (remaining + 0.2f > 0.0f) co_await platform::Wait(remaining + 0.2f);

    // The open box is set up before input is enabled and the drag events are connected, because
    // OnDragRelease judges a drop only against a box in the Active state.
    activeLetterIndex = 0;
    if (SpellingGameAnswerAreaLetter* first = Box(0)) first->CompleteStateChange(State::Active);
    AnimateAnswerSet(0);
    if (MonkeyController* m = Monkey()) m->StopReactToGameReveal(0);
    SetInputEnabled(true);
    Listen(true);
    checkForIdle = true;
}

// ---- drags ----

void SpellingGame::Listen(bool on) {
    EventManager* events = kit::Existing<EventManager>();
    if (!events) return;
    // Removes both handlers before adding them, so calling this twice with true doesn't leave a
    // drag handled twice, and calling it with false is the plain disconnect.
    events->DragStart.Unsubscribe(this, &SpellingGame::OnDragStart);
    events->DragRelease.Unsubscribe(this, &SpellingGame::OnDragRelease);
    if (!on) return;
    events->DragRelease.Subscribe(this, &SpellingGame::OnDragRelease);
    events->DragStart.Subscribe(this, &SpellingGame::OnDragStart);
}

// The events report a Draggable, not a letter tile, so the match is made on the game object. A
// drag of anything else gives null, and both handlers ignore it.
GameTileLetter* SpellingGame::TileOf(Draggable* d) const {
    if (!d) return nullptr;
    for (const auto& tile : letterTiles) {
        if (tile && tile->gameObject() == d->gameObject()) return tile.get();
    }
    return nullptr;
}

void SpellingGame::OnDragStart(Draggable* d) {
    GameTileLetter* tile = TileOf(d);
    if (!tile) return;
    // Idle help is held off while a tile is in the child's hand; a missed drop, DoCorrect (unless
    // the word is done) and DoWrong's follow-up switch it on again.
    checkForIdle = false;
    ResetIdleTime();
    if (tile->particles) tile->particles->PlayDrag();
    if (MonkeyController* monkey = Monkey()) monkey->DoSideSmile(0.5f);
    Play(Speech(tile->GetStringValue()), 1.0f);
    StopAnimateAnswerSet();
}

// Decides by collider contact at the moment of release. A tile touching only answered or not yet
// opened boxes counts as a miss: it goes home and no answer is recorded.
void SpellingGame::OnDragRelease(Draggable* d) {
    GameTileLetter* tile = TileOf(d);
    if (!tile) return;
    if (tile->particles) tile->particles->StopDrag();
    auto* tileCollider = tile->GetComponent<platform::BoxCollider2D>();
    bool counted = false;
    bool match = false;
    for (const auto& ref : answerArea) {
        SpellingGameAnswerAreaLetter* box = ref.get();
        if (!box || box->currentState != State::Active) continue;
        auto* boxCollider = box->GetComponent<platform::BoxCollider2D>();
        if (!boxCollider || !tileCollider || !boxCollider->IsTouching(tileCollider)) continue;
        counted = true;
        // Compares letters, not the tile's own box, so either of two equal letters is right for a
        // doubled letter.
        if (box->GetCorrectLetter() == tile->GetStringValue()) {
            match = true;
            break;
        }
    }
    if (!counted) {
        // Dropped anywhere but on the open box: home again, no answer.
        if (MonkeyController* monkey = Monkey()) monkey->DoIdle(0.5f);
        tile->DoResetPosition();
        checkForIdle = true;
        return;
    }
    // Locked before the answer is handled, so a second tile can't be dropped while the response
    // plays. DoCorrect unlocks it when a letter is left, DoWrong after the shake.
    SetInputEnabled(false);
    HandleResponse(match, tile);
}

// Stricter than Box(activeLetterIndex): null too while that box is not yet Active or has already
// been answered.
SpellingGameAnswerAreaLetter* SpellingGame::OpenBox() const {
    SpellingGameAnswerAreaLetter* box = Box(activeLetterIndex);
    return box && box->currentState == State::Active ? box : nullptr;
}

GameTileLetter* SpellingGame::TileForOpenBox() const {
    SpellingGameAnswerAreaLetter* box = Box(activeLetterIndex);
    if (!box) return nullptr;
    // The tile of the box's own letter, unless a doubled letter's twin already filled an earlier box.
    GameTileLetter* own = activeLetterIndex < static_cast<int>(letterTiles.size())
                              ? letterTiles[static_cast<size_t>(activeLetterIndex)].get()
                              : nullptr;
    // For "ball", if tile 3 was used for box 2, then at box 3 its own tile is inactive and the
    // search below finds tile 2, the other l. This relies on DoCorrect deactivating each tile it
    // uses.
    if (own && own->gameObject()->activeSelf() && own->GetStringValue() == box->GetCorrectLetter())
        return own;
    for (const auto& tile : letterTiles) {
        if (tile && tile->gameObject()->activeSelf() && tile->GetStringValue() == box->GetCorrectLetter())
            return tile.get();
    }
    return nullptr;
}

void SpellingGame::DoCorrect(GameTile* tile) {
    // The box shows the letter from now on. An inactive tile also counts as used in
    // TileForOpenBox.
    if (tile) tile->gameObject()->SetActive(false);
    SpellingGameAnswerAreaLetter* box = Box(activeLetterIndex);
    if (box) {
        box->CompleteStateChange(State::Answered);
        if (box->particles) box->particles->PlayPlace();
    }
    Play("correct_pop", 0.6f);
    // Tested before the praise below, so a three-letter word goes straight to the wrap-up at index
    // 2, while a four-letter word hears the spoken praise there and continues.
    if (!box || box->index + 1 >= WordLength()) {
        StartRoutine(GameWrapUpCo());
        return;
    }
    MonkeyController* monkey = Monkey();
    if (box->index == kPraiseAfterBox) {
        Play("v_praise_great_spelling", 1.0f);
        if (monkey) monkey->DoYesAnim(0.8f);
    } else if (monkey) {
        monkey->DoYesAnim(0.3f);
    }
    activeLetterIndex += 1;
    if (SpellingGameAnswerAreaLetter* next = Box(activeLetterIndex)) {
        // Set before the box opens, so a change ShowTut made to showHints since the reveal reaches
        // this box too.
        next->hintEnabled = showHints;
        next->CompleteStateChange(State::Active);
    }
    SetInputEnabled(true);
    checkForIdle = true;
    AnimateAnswerSet(0);
}

// Centres the tile on the open box, shakes it there and then sends it home. Input returns when the
// shake ends, before the tile is home; the letters' animation restarts only after it has arrived.
void SpellingGame::DoWrong(GameTile* tile) {
    if (!tile) return;
    if (SpellingGameAnswerAreaLetter* box = Box(activeLetterIndex)) {
        const platform::Vector3 at = box->transform()->position();
        const platform::Vector3 p = tile->transform()->position();
        // Only x and y come from the box; the tile keeps its own z so its depth doesn't change.
        tile->transform()->SetPosition(platform::Vector3(at.x, at.y, p.z));
    }
    if (MonkeyController* monkey = Monkey()) monkey->DoNoAnim(0.2f);
    Play("incorrect", 0.7f);
    platform::Ref<GameTile> tileRef(tile);
    AnimationUtil::ShakeLeftRight(
        tile->gameObject(), 0.4f, 1.0f, 0.0f, 0.0f, platform::BoundTo(this, [this, tileRef] {
            // When the check reports a tutorial, idle checking and input are left as they are
            // here, so the child can't drag across the demonstration. The tile goes home either
            // way.
            if (!CheckForTutorialTrigger()) {
                checkForIdle = true;
                SetInputEnabled(true);
            }
            if (GameTile* t = tileRef.get()) {
                t->DoResetPosition(platform::BoundTo(this, [this] { AnimateAnswerSet(0); }));
            }
        }));
}

// ---- hints ----

void SpellingGame::HandleIdle() { ShowTut(); }

void SpellingGame::ShowTut() {
    BaseGame::ShowTut();
    platform::Sequence::Create().SetTarget(this).AppendInterval(1.0f).AppendCallback(
        platform::BoundTo(this, [this] { PlayQuestionPrompt(); }));
    const int hint = helpCount + 1;
    // Hints switch on at the second help on level 2 and at the third otherwise; level 1 already
    // has them. Nothing here switches them off again, so they stay for the rest of the word.
    if ((difficulty == 2 && hint == 2) || hint >= 3) showHints = true;
    helpCount += 1;
    GameTileLetter* tile = TileForOpenBox();
    SpellingGameAnswerAreaLetter* box = Box(activeLetterIndex);
    auto end = platform::BoundTo(this, &SpellingGame::EndTut);
    // With nothing to demonstrate the tutorial is ended directly, since no hand animation will run
    // to call the end step.
    if (!tile || !box) {
        end();
        return;
    }
    TutorialHandDrag(Flat(tile->transform()->position()), Flat(box->transform()->position()), 0, true, end);
}

void SpellingGame::EndTut() {
    BaseGame::EndTut();
    if (!showHints) return;
    // Goes through OpenBox, so no hint is shown on a box that isn't open when the tutorial ends.
    if (SpellingGameAnswerAreaLetter* box = OpenBox()) box->ShowHint(0.0f);
}

// ---- wrap-up ----

platform::Routine SpellingGame::GameWrapUpCo() {
    // Disconnected first, so no late release can be judged while the boxes move and the word is
    // spoken.
    Listen(false);
    SetInputEnabled(false);
    co_await platform::Wait(0.5f);

    const int n = WordLength();
    for (int i = 0; i < n; ++i) {
        if (SpellingGameAnswerAreaLetter* box = Box(i)) {
            // Spreads the boxes evenly around the centre. With four letters the offsets are -1.5,
            // -0.5, 0.5 and 1.5 spacings, giving x = -0.375, 1.775, 3.925 and 6.075, tighter than
            // the 2.6 cells used during play.
            const float x =
                kWrapUpCentreX + (static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f) * kWrapUpSpacing;
            platform::DOMoveX(box->transform(), x, 0.3f);
        }
    }
    co_await platform::Wait(0.3f);
    for (int i = 0; i < n; ++i) {
        if (SpellingGameAnswerAreaLetter* box = Box(i)) {
            kit::services().smallPop(box->gameObject(), 1.1f, 0.95f, 0.0f);
            Play(Speech(box->GetCorrectLetter()), 1.0f);
        }
        // Outside the test for a box, so the rhythm stays even if one is missing; it also leaves a
        // gap between the last letter and the whole word.
        co_await platform::Wait(kLetterGap);
    }
    Play(Speech(targetWord->word), 1.0f);
    for (int i = 0; i < n; ++i) {
        if (SpellingGameAnswerAreaLetter* box = Box(i)) {
            if (box->particles) box->particles->PlayPlace();
            kit::services().smallPop(box->gameObject(), 1.1f, 0.95f, 0.0f);
        }
    }
    co_await platform::Wait(0.6f);
    GameEnd();
}

// Also covers leaving in the middle of a word, when the wrap-up hasn't disconnected the drags.
// After a finished word the handlers are simply removed a second time.
void SpellingGame::ClearEventListeners() {
    BaseGame::ClearEventListeners();
    Listen(false);
}

// ---- template: the boxes' row above, the letters' row below, the picture between ----

namespace {

// Shares its x with the letters' row and kWrapUpCentreX, so the boxes close up around the same
// centre they were laid out on.
const platform::Vector3 kBoxRow{2.85f, 1.4f, 0.0f};
const platform::Vector3 kLetterRow{2.85f, -4.3f, 0.0f};
const platform::Vector3 kPicturePlace{2.85f, 1.4f, -2.0f};
constexpr float kFirstTileX = 0.2f;
constexpr float kTileStep = 2.35f;
constexpr float kBouncePeak = 1.6f;

// Builds for the longest word; GameInit then disables or removes what the chosen word doesn't
// need. The order of the loops matters, as boxes, markers and tiles are later paired by index.
platform::GameObject* BuildSpellingGame(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create(SpellingGame::kTemplate, parent);
    auto* game = root->AddComponent<SpellingGame>();
    game->controlTrackingType = Knack::READING;
    game->secondaryTrackingType = Knack::LETTER_RECOG;
    game->knackPositiveValue = 1;
    game->knackNegativeValue = -1;
    QuestionPrompt prompt;
    prompt.promptTextHead = "Spell the word";
    // All three categories get the same prompt, so the banner reads the same whichever one the
    // game is started under.
    for (Topic topic : {Topic::READING, Topic::MATH, Topic::MISC}) game->promptsByCategory.Set(topic, prompt);

    platform::GameObject* content = platform::GameObject::Create("Content", root->transform());
    game->gameContent = content;
    platform::Transform* c = content->transform();

    platform::GameObject* boxes = platform::GameObject::Create("Boxes", c);
    boxes->transform()->SetLocalPosition(kBoxRow);
    game->answerLayoutGroup = boxes->AddComponent<UtilLayoutGroup>();
    for (int i = 0; i < SpellingGame::kMostLetters; ++i) {
        platform::GameObject* box =
            platform::Templates::Instantiate(SpellingGameAnswerAreaLetter::kTemplate, boxes->transform());
        if (box) game->answerArea.emplace_back(box->GetComponent<SpellingGameAnswerAreaLetter>());
    }

    platform::GameObject* homes = platform::GameObject::Create("LetterHomes", c);
    homes->transform()->SetLocalPosition(kLetterRow);
    game->letterLayoutGroup = homes->AddComponent<UtilLayoutGroup>();
    for (int i = 0; i < SpellingGame::kMostLetters; ++i) {
        platform::GameObject* marker =
            platform::GameObject::Create("Home" + std::to_string(i), homes->transform());
        marker->AddComponent<EditorHomePositionUtil>();
        kit::TextChild(marker->transform(), "Text", 14.0f, kit::kInk, {1.7f, 1.7f});
        game->letterHomePositions.emplace_back(marker->transform());
    }

    for (int i = 0; i < SpellingGame::kMostLetters; ++i) {
        platform::GameObject* tile = platform::Templates::Instantiate("GameTileLetter", c);
        if (!tile) continue;
        tile->name = "Letter" + std::to_string(i);
        // Places follow tile order, which is also spelling order: a three-letter word starts at x
        // = 0.2, 2.55 and 4.9, and the jumps in RevealPuzzle then carry the letters to their
        // scrambled homes.
        tile->transform()->SetLocalPosition(
            {kFirstTileX + kTileStep * static_cast<float>(i), kLetterRow.y, -1.0f});
        // Added here because the game depends on both: the drag events arrive through the
        // Draggable, and RevealPuzzle waits for the BounceAnim to come to rest before the jumps.
        tile->AddComponent<Draggable>();
        tile->AddComponent<BounceAnim>()->peakHeight = kBouncePeak;
        game->letterTiles.emplace_back(tile->GetComponent<GameTileLetter>());
    }

    platform::SpriteRenderer* picture =
        kit::PictureChild(c, "WordPicture", "", kPicturePlace, kPictureScale, 5);
    game->introWordPicture = picture;

    if (platform::GameObject* solution = platform::Templates::Instantiate("GameTileSet", c)) {
        solution->name = "WordPictureTile";
        if (auto* tile = solution->GetComponent<GameTileSet>()) {
            if (tile->activeSprite)
                tile->activeSprite->transform()->SetLocalScale({kPictureScale, kPictureScale, 1.0f});
            game->solution = tile;
        }
        for (platform::Transform* child : solution->transform()->children()) {
            if (child->gameObject()->name == "Tile") child->SetLocalScale({2.0f, 2.0f, 1.0f});
        }
    }
    if (platform::GameObject* banner = platform::Templates::Instantiate("QuestionPromptArea", c))
        game->questionPromptArea = banner->GetComponent<QuestionPromptArea>();
    return root;
}

// Registers the builder during static initialisation, so the game can be created by its template
// name without other code calling BuildSpellingGame.
const platform::TemplateRegistrar kSpellingTemplate(SpellingGame::kTemplate, BuildSpellingGame);

}  // namespace
