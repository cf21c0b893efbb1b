// The shape-matching game: the rounds by difficulty, the intro morph, the reveal, drops judged against
// the outlines, the feedback of right and wrong drops, the round ends, the hint; its template.

#include "games/shapes/ShapePlaceGame.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "characters/MonkeyController.h"
#include "core/AnimationUtil.h"
#include "core/ArrayUtil.h"
#include "core/Draggable.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/RandomUtil.h"
#include "gamekit/GameContext.h"
#include "gamekit/KitFind.h"
#include "gamekit/KitServices.h"
#include "gamekit/KitTweens.h"
#include "gamekit/ParticlesGameTile.h"
#include "gamekit/PromptHead.h"
#include "gamekit/QuestionPromptArea.h"
#include "games/shapes/ShapePlaceTile.h"
#include "games/shapes/ShapeTarget.h"
#include "platform/log/Log.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Templates.h"
#include "platform/tween/TweenShortcuts.h"

using platform::Vector3;
using Shape = Constants::SHAPES;
using SIZES = ShapePlaceGame::SIZES;

namespace {

using kit::Lower;
using kit::Monkey;

// Looks the colour up under the decimal text of the index, so pair 3 asks for the key "3". An
// index with no entry in the table gives white.
platform::Color TileColor(int i) {
    const auto& colors = Constants::COLORS();
    auto it = colors.find(std::to_string(i));
    return it != colors.end() ? it->second : platform::Color::White();
}

// Brings a difficulty outside 1 to 3 to the nearest end, so the pair and duplicate tables below
// can be indexed with the result minus one: 0 reads the first row and 7 the third.
int Clamp3(int difficulty) { return std::clamp(difficulty, 1, 3); }

}  // namespace

std::string ToString(ShapePlaceGame::SIZES size) { return size == SIZES::SMALL ? "SMALL" : "LARGE"; }

// ---- tables ----

const std::map<Shape, float>& ShapePlaceGameView::shapeTextOffsets() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference. A shape missing from this table has no offset and needs an entry here.
    static const std::map<Shape, float> offsets = {
        {Shape::SQUARE, 0.1f},    {Shape::TRIANGLE, 0.2f}, {Shape::CIRCLE, 0.44f},
        {Shape::RECTANGLE, 0.2f}, {Shape::OVAL, 0.28f},    {Shape::DIAMOND, 0.63f},
        {Shape::PENTAGON, 0.35f}, {Shape::HEXAGON, 0.35f}, {Shape::OCTAGON, 0.35f},
    };
    return offsets;
}

const std::map<SIZES, float>& ShapePlaceGameView::shapeSizes() {
    // The small size is three quarters of the large one (1.05 against 1.4). Size is part of the
    // answer when a drop is judged, so the two must stay easy to tell apart.
    static const std::map<SIZES, float> sizes = {{SIZES::SMALL, 1.05f}, {SIZES::LARGE, 1.4f}};
    return sizes;
}

// Each pool holds at least as many shapes as the difficulty's largest round has pairs: 3 for 3, 5
// for 4 and 9 for 5. That keeps the shapes of non-duplicate pairs different within a round;
// raising a number in PairsIn may need a larger pool.
std::vector<Shape> ShapePlaceGame::ShapePool(int difficulty) {
    switch (Clamp3(difficulty)) {
        case 1:
            return {Shape::CIRCLE, Shape::TRIANGLE, Shape::SQUARE};
        case 2:
            return {Shape::CIRCLE, Shape::TRIANGLE, Shape::SQUARE, Shape::OVAL, Shape::DIAMOND};
        default:
            return {Shape::CIRCLE,    Shape::TRIANGLE, Shape::SQUARE,   Shape::OVAL,   Shape::DIAMOND,
                    Shape::RECTANGLE, Shape::HEXAGON,  Shape::PENTAGON, Shape::OCTAGON};
    }
}

// The easiest level has one size, which fits its row of zeros in DuplicatesIn. A duplicate differs
// from its neighbour by size alone, so a level with duplicates needs both sizes here.
std::vector<SIZES> ShapePlaceGame::SizePool(int difficulty) {
    if (Clamp3(difficulty) == 1) return {SIZES::LARGE};
    return {SIZES::SMALL, SIZES::LARGE};
}

// Rows are difficulties and columns are rounds counted from 0; a round past the third uses the
// last column. The numbers must stay within 2 to 5, because the template builds layouts for just
// those counts.
int ShapePlaceGame::PairsIn(int difficulty, int round) {
    static const int pairs[3][3] = {{2, 2, 3}, {3, 4, 4}, {4, 5, 5}};
    return pairs[Clamp3(difficulty) - 1][std::clamp(round, 0, 2)];
}

// How many pairs repeat the shape of the pair before them. PickQuestion places duplicates at pairs
// 1 and 3, so two duplicates need a round of at least four pairs; the cells holding 2 here belong
// to rounds of five.
int ShapePlaceGame::DuplicatesIn(int difficulty, int round) {
    static const int duplicates[3][3] = {{0, 0, 0}, {0, 1, 1}, {1, 2, 2}};
    return duplicates[Clamp3(difficulty) - 1][std::clamp(round, 0, 2)];
}

// ---- a round ----

void ShapePlaceGame::GameInit() {
    BaseGame::GameInit();
    PickQuestion();
    // The first round is already dealt when the intro begins. The intro runs until GameStartDelay
    // clears idleRunning, and then calls StartReveal through the bound action.
    StartRoutine(DoIdleCycle(platform::BoundTo(this, &ShapePlaceGame::StartReveal)));
}

// Deals a round from difficulty and roundCounter: picks the layout, shuffles its tiles and
// outlines separately, then gives both halves of each pair the same shape, size and colour. It
// runs before the first reveal and again between rounds, so it must reset what the last round left
// on the tiles.
void ShapePlaceGame::PickQuestion() {
    answerCount = PairsIn(difficulty, roundCounter);
    const int duplicates = DuplicatesIn(difficulty, roundCounter);
    // Layouts are stored by pair count starting at two, so three pairs use index 1. An index
    // outside the list or an empty slot ends in the error branch, with both answer lists cleared
    // so that no tiles of an earlier round remain in play.
    const int layout = answerCount - 2;
    if (layout < 0 || layout >= static_cast<int>(answerSets.size()) ||
        !answerSets[static_cast<size_t>(layout)]) {
        platform::Log::Error("ShapePlaceGame has no layout for " + std::to_string(answerCount) + " pairs");
        answerTiles.clear();
        answerTargets.clear();
        return;
    }
    // Switches the chosen layout on and the others off, so outlines and tiles of another pair
    // count are not left on stage.
    for (size_t k = 0; k < answerSets.size(); ++k) {
        if (answerSets[k]) answerSets[k]->SetActive(static_cast<int>(k) == layout);
    }
    platform::GameObject* set = answerSets[static_cast<size_t>(layout)].get();
    std::vector<platform::Ref<ShapePlaceTile>> tiles;
    for (ShapePlaceTile* tile : set->GetComponentsInChildren<ShapePlaceTile>(true)) tiles.emplace_back(tile);
    std::vector<platform::Ref<ShapeTarget>> targets;
    for (ShapeTarget* outline : set->GetComponentsInChildren<ShapeTarget>(true))
        targets.emplace_back(outline);

    // Shapes are drawn from the shuffled pool by pair index, without repeats as long as the pool
    // is no smaller than the round.
    const std::vector<Shape> shapes = ArrayUtil::Shuffle(ShapePool(difficulty));
    const std::vector<SIZES> sizes = ArrayUtil::Shuffle(SizePool(difficulty));
    // Tiles and outlines are shuffled independently, so pair i joins two objects from unrelated
    // columns and a tile's outline need not be the one straight above it.
    answerTiles = ArrayUtil::Shuffle(tiles);
    answerTargets = ArrayUtil::Shuffle(targets);
    // A layout holding fewer tiles or outlines than planned still gives a playable round with the
    // pairs it has, after an error in the log. The smallest of the three counts keeps the loop
    // inside both lists.
    const int pairs =
        std::min({answerCount, static_cast<int>(answerTiles.size()), static_cast<int>(answerTargets.size())});
    if (pairs < answerCount) {
        platform::Log::Error("ShapePlaceGame's layout for " + std::to_string(answerCount) + " pairs holds " +
                             std::to_string(answerTiles.size()) + " tiles and " +
                             std::to_string(answerTargets.size()) + " outlines");
    }
    for (int i = 0; i < pairs; ++i) {
        ShapePlaceTile* tile = answerTiles[static_cast<size_t>(i)].get();
        ShapeTarget* outline = answerTargets[static_cast<size_t>(i)].get();
        // With two duplicates in five pairs, pair 1 copies the shape of pair 0 and pair 3 that of
        // pair 2. The shapes then run A, A, B, B, C and the sizes large, small, large, small,
        // large.
        const bool duplicate = (duplicates >= 1 && i == 1) || (duplicates >= 2 && i == 3);
        Shape shape = shapes[static_cast<size_t>(i) % shapes.size()];
        SIZES size = SIZES::LARGE;
        if (duplicate) {
            // The pair before has been given its shape and size earlier in this loop, so the pairs
            // must be dealt in rising order. A duplicate's index is at least 1, so there is a pair
            // before it.
            const ShapePlaceTile* before = answerTiles[static_cast<size_t>(i - 1)].get();
            shape = before->shape;
            // Takes the pool's size that differs from the neighbour's. Without that difference two
            // outlines would accept the same tile, and the duplicate would test nothing.
            for (SIZES s : sizes)
                if (s != before->size) size = s;
        }
        tile->solved = false;
        tile->SetShape(shape);
        tile->SetColor(TileColor(i));
        tile->SetSize(size);
        tile->MoveOffStage();
        outline->SetShape(shape);
        outline->SetSize(size);
        // The outline takes the colour from its tile, so the halves of a pair match, while two
        // pairs of the same shape look theirs up under different indices.
        outline->SetColor(tile->color);
        // The intended partner, which ShowTut uses as the end of the hint's drag. A right drop
        // overwrites it with the outline that was hit.
        tile->target = outline;
    }
    SetQuestionPrompt(std::vector<std::string>{kPromptTarget});
}

// ---- the intro and the reveal ----

platform::Routine ShapePlaceGame::DoIdleCycle(Action onStop) {
    idleRunning = true;
    ShapePlaceTile* intro = introTile.get();
    if (intro) {
        intro->SetPleased();
        intro->SetShape(Shape::CIRCLE);
        intro->transform()->SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
    }
    co_await platform::Wait(0.5f);
    // The flag is read only with the tile back at the circle, every three seconds.
    while (idleRunning) {
        for (Shape next : {Shape::SQUARE, Shape::TRIANGLE, Shape::CIRCLE}) {
            // The reference is read anew after each wait, because the tile may be destroyed while
            // the routine is suspended.
            if (ShapePlaceTile* tile = introTile.get()) tile->TransformTo(next);
            co_await platform::Wait(1.0f);
        }
    }
    if (ShapePlaceTile* tile = introTile.get()) {
        platform::DOScale(tile->transform(), tile->transform()->localScale() * 1.1f, 0.1f)
            .SetTarget(tile->transform());
    }
    // The reveal is started before the intro tile disappears, so the answer tiles can jump out
    // from where it stands.
    if (onStop) onStop();
    co_await platform::Wait(0.1f);
    if (ShapePlaceTile* tile = introTile.get()) tile->TransformDisappear();
}

void ShapePlaceGame::GameStart() {
    BaseGame::GameStart();
    StartRoutine(GameStartDelay());
}

// Ends the intro indirectly: it clears the flag and lets DoIdleCycle finish its pass. If the flag
// falls 1.2 seconds into a pass, the reveal follows about 1.8 seconds later, when the tile is a
// circle again.
platform::Routine ShapePlaceGame::GameStartDelay() {
    co_await platform::Wait(delayBeforeGameReveal);
    idleRunning = false;
}

void ShapePlaceGame::StartReveal() { StartRoutine(DoRevealCo()); }

// Brings tiles and outlines on stage, plays the prompt and, half a second later, opens the game to
// drags. Input is enabled last, after the drag handlers are in place, so that an early drag does
// not go unnoticed.
platform::Routine ShapePlaceGame::DoRevealCo() {
    if (MonkeyController* monkey = Monkey()) monkey->StartReactToGameReveal(0);
    // Without an intro tile the answer tiles start from the game object's own position.
    const Vector3 from = introTile ? introTile->transform()->position() : transform()->position();
    for (const auto& tile : answerTiles)
        if (tile) tile->DoJumpIn(from);
    for (const auto& outline : answerTargets)
        if (outline) outline->PopIn(0.5f);
    HandlePuzzlePop();
    PlayQuestionPrompt();
    co_await platform::Wait(0.5f);
    if (MonkeyController* monkey = Monkey()) monkey->StopReactToGameReveal(0);
    // The listening_ flag keeps a second reveal from subscribing twice, which would judge one drop
    // two times. It is set just when an event manager exists, so ClearEventListeners knows whether
    // there is something to undo.
    if (EventManager* events = kit::Existing<EventManager>(); events && !listening_) {
        events->DragStart.Subscribe(this, &ShapePlaceGame::OnDragStart);
        events->DragRelease.Subscribe(this, &ShapePlaceGame::OnDragRelease);
        listening_ = true;
    }
    SetInputEnabled(true);
    checkForIdle = true;
}

// ---- drags and drops ----

void ShapePlaceGame::OnDragStart(Draggable* d) {
    ShapePlaceTile* tile = d ? d->GetComponent<ShapePlaceTile>() : nullptr;
    activeDragTile = tile;
    checkForIdle = false;
    ResetIdleTime();
    if (!tile) return;
    if (ParticlesGameTile* particles = tile->particles.get()) particles->PlayDrag();
    tile->PlayTouchSound();
}

void ShapePlaceGame::OnDragRelease(Draggable* d) {
    if (!d) return;
    // The drag particles stop for whatever game tile is released, before the checks below can
    // return early and leave them running.
    if (auto* gameTile = d->GetComponent<GameTile>()) {
        if (ParticlesGameTile* particles = gameTile->particles.get()) particles->StopDrag();
    }
    ShapePlaceTile* tile = activeDragTile.get();
    // Only a drop of the tile whose drag began here is an answer.
    if (!tile || tile->gameObject() != d->gameObject()) {
        activeDragTile = nullptr;
        return;
    }
    const platform::Collider2D* dropped = d->GetComponent<platform::Collider2D>();
    // Looks for an unsolved outline whose collider touches the tile's. If the tile touches
    // several, the later one in answerTargets is kept.
    ShapeTarget* candidate = nullptr;
    for (const auto& ref : answerTargets) {
        ShapeTarget* outline = ref.get();
        if (!outline || outline->solved || !dropped) continue;
        const auto* box = outline->GetComponent<platform::Collider2D>();
        if (box && box->IsTouching(dropped)) candidate = outline;
    }
    // A drop that touches no open outline is not a wrong answer: the tile goes home, input stays
    // on and the idle check resumes.
    if (!candidate) {
        tile->ReturnToHome();
        checkForIdle = true;
        activeDragTile = nullptr;
        return;
    }
    // Input stays off while the answer is played out, so no second tile can be dropped meanwhile.
    // CorrectCo and WrongCo turn it on again.
    SetInputEnabled(false);
    const Vector3 at = candidate->transform()->position();
    // Snaps the tile onto the outline in x and y, with a z one less than the outline's so that the
    // two do not share a depth.
    tile->transform()->SetPosition(Vector3(at.x, at.y, at.z - 1.0f));
    // Judged by shape and size, not by the stored partner. A small circle on the large circle's
    // outline is therefore wrong, even though the shape fits.
    const bool correct = candidate->shape == tile->shape && candidate->size == tile->size;
    if (correct) {
        // CorrectCo marks the tile's target as solved, so it has to be the outline that was
        // actually hit.
        tile->target = candidate;
        kit::services().smallPop(tile->gameObject(), 1.1f, 0.95f, 0.0f);
        kit::services().smallPop(candidate->gameObject(), 1.1f, 0.95f, 0.0f);
    }
    HandleResponse(correct, tile);
    activeDragTile = nullptr;
}

void ShapePlaceGame::HandleResponse(bool isCorrect, GameTile* tile) {
    BaseGame::HandleResponse(isCorrect, tile);
}

// ---- a right drop and the round's end ----

void ShapePlaceGame::DoCorrect(GameTile* tile) {
    if (!tile) return;
    if (ParticlesGameTile* particles = tile->particles.get()) particles->PlayPlace();
    StartRoutine(CorrectCo(platform::Ref<ShapePlaceTile>(tile->GetComponent<ShapePlaceTile>())));
}

// Plays a right answer: the tile smiles and its name pops up, then after 1.3 seconds of waits the
// pair is marked solved. If outlines remain open, input returns; otherwise the solved pairs are
// cleared away and the next round is dealt or the game ends. The tile is held by reference and
// checked after waits, since it may be gone by then.
platform::Routine ShapePlaceGame::CorrectCo(platform::Ref<ShapePlaceTile> tileRef) {
    auto& s = kit::services();
    if (ShapePlaceTile* tile = tileRef.get()) tile->SetSmiling();
    s.playOneShot("small_click_in", 0.9f, nullptr, 0.0f, 1.0f);
    co_await platform::Wait(0.1f);

    if (ShapePlaceTile* tile = tileRef.get(); tile && tile->label) {
        platform::TextMesh* text = tile->label.get();
        text->gameObject()->SetActive(true);
        text->text = Lower(::ToString(tile->shape));
        text->color = platform::Color(1, 1, 1, 0);
        platform::Transform* t = text->transform();
        // The label's own scale is read first so that the pop ends where it began. A scale of 0.5
        // starts at 0.7, falls to 0.475, rises to 0.525 and settles at 0.5, in 0.43 seconds
        // altogether.
        const float scale = t->localScale().x;
        t->SetLocalScale(Vector3(1.4f * scale, 1.4f * scale, 1.0f));
        auto seq = platform::Sequence::Create();
        seq.SetTarget(t);
        seq.Append(platform::DOScale(t, Vector3(0.95f * scale, 0.95f * scale, 1.0f), 0.25f));
        seq.Join(kit::TweenColor(text, platform::Color(1, 1, 1, 1), 0.25f));
        // The tile's sound comes when the name has faded in fully, a quarter of a second into the
        // sequence.
        seq.AppendCallback([tileRef] {
            if (ShapePlaceTile* tl = tileRef.get()) tl->PlayTileSound();
        });
        seq.Append(platform::DOScale(t, Vector3(1.05f * scale, 1.05f * scale, 1.0f), 0.1f));
        seq.Append(platform::DOScale(t, Vector3(scale, scale, 1.0f), 0.08f));
    }
    s.playOneShot("correct_pop", 0.6f, nullptr, 0.0f, 1.0f);
    co_await platform::Wait(0.6f);
    if (MonkeyController* monkey = Monkey()) monkey->DoYesAnim(0);
    co_await platform::Wait(0.6f);

    if (ShapePlaceTile* tile = tileRef.get()) {
        // A placed tile must stay on its outline, so dragging is turned off until the next round
        // is dealt.
        if (auto* drag = tile->GetComponent<Draggable>()) drag->allowDrag = false;
        // Both halves are marked: the tile's flag keeps it out of the hint, and the outline's flag
        // closes it to further drops and counts towards the end of the round.
        tile->solved = true;
        if (ShapeTarget* outline = tile->target.get()) outline->solved = true;
        if (tile->label) kit::TweenAlpha(tile->label.get(), 0.0f, 0.15f);
        tilesToFade.push_back(tileRef);
        tile->SetPleased();
    }
    // An outline that no longer exists counts as solved, so a lost object cannot keep the round
    // from ending.
    const bool roundDone = std::all_of(answerTargets.begin(), answerTargets.end(),
                                       [](const platform::Ref<ShapeTarget>& o) { return !o || o->solved; });
    if (!roundDone) {
        co_await platform::Wait(0.2f);
        SetInputEnabled(true);
        co_return;
    }
    co_await platform::Wait(0.25f);

    // Starts one sequence per solved tile, in the order they were solved and a tenth of a second
    // apart. With five tiles the last FadeOut comes at 0.4 + 0.1 + 0.2 + 0.2 + 0.4 = 1.3 seconds,
    // before PickQuestion reuses the stage 1.7 seconds after this loop. Longer steps here need a
    // longer wait there.
    for (size_t k = 0; k < tilesToFade.size(); ++k) {
        platform::Ref<ShapePlaceTile> faded = tilesToFade[k];
        ShapePlaceTile* tile = faded.get();
        if (!tile) continue;
        platform::Ref<ShapeTarget> outline = tile->target;
        platform::Transform* t = tile->transform();
        auto seq = platform::Sequence::Create();
        seq.SetTarget(t);
        seq.AppendInterval(static_cast<float>(k) * 0.1f);
        seq.AppendCallback([faded] {
            if (faded) faded->SetSmiling();
        });
        seq.AppendInterval(0.1f);
        if (outline) seq.Append(platform::DOScale(outline->transform(), Vector3(0, 0, 0), 0.2f));
        seq.AppendCallback([] {
            kit::services().playOneShot("little_bounce", 0.5f, nullptr, 0.0f,
                                        RandomUtil::RandomFloatInRange(0.6f, 0.8f));
        });
        seq.Append(platform::DOPunchScale(t, Vector3(1.05f, 1.05f, 0.0f), 0.2f, 2, 0.4f));
        seq.AppendInterval(0.4f);
        seq.AppendCallback([faded] {
            if (faded) faded->FadeOut();
        });
    }
    // The sequences hold their own references, so the list can be emptied at once for the next
    // round.
    tilesToFade.clear();
    co_await platform::Wait(0.1f);

    // Counted up before PickQuestion, which reads it to choose the number of pairs and duplicates.
    roundCounter += 1;
    if (roundCounter > kRounds - 1) {
        s.playOneShot("v_praise_you_matched_them_all", 1.0f, nullptr, 0.0f, 1.0f);
        SetInputEnabled(false);
        co_await platform::Wait(1.0f);
        GameEnd();
        co_return;
    }
    // The counter already includes the round just finished, so 1 means the first round has ended.
    s.playOneShot(roundCounter == 1 ? "v_praise_thats_a_match" : "v_praise_thats_a_match_2", 1.0f, nullptr,
                  0.0f, 1.0f);
    co_await platform::Wait(1.6f);

    PickQuestion();
    // Outlines and tiles get start values rising by 0.2 per index, and the tiles 0.4 on top: the
    // third outline gets 0.4 and the third tile 0.8.
    for (size_t i = 0; i < answerTargets.size(); ++i) {
        if (ShapeTarget* outline = answerTargets[i].get()) outline->PopIn(static_cast<float>(i) * 0.2f);
    }
    for (size_t i = 0; i < answerTiles.size(); ++i) {
        ShapePlaceTile* tile = answerTiles[i].get();
        if (!tile) continue;
        tile->FlyIn(static_cast<float>(i) * 0.2f + 0.4f);
        // Undoes the lock set when the tile was placed. Two rounds with the same pair count reuse
        // the same tile objects, which could otherwise not be dragged again.
        if (auto* drag = tile->GetComponent<Draggable>()) drag->allowDrag = true;
    }
    co_await platform::Wait(0.3f);
    PlayQuestionPrompt();
    checkForIdle = true;
    SetInputEnabled(true);
}

// ---- a wrong drop ----

void ShapePlaceGame::DoWrong(GameTile* tile) {
    if (!tile) return;
    StartRoutine(WrongCo(platform::Ref<ShapePlaceTile>(tile->GetComponent<ShapePlaceTile>())));
}

// Plays a wrong answer: the dropped tile looks disappointed and shakes, the others glance around,
// and the tile goes home after 1.3 seconds. Another 0.4 seconds leave it time to travel before the
// faces are reset and input returns.
platform::Routine ShapePlaceGame::WrongCo(platform::Ref<ShapePlaceTile> tileRef) {
    for (const auto& other : answerTiles) {
        if (other && other.get() != tileRef.get()) other->DoQuickLookAround();
    }
    if (ShapePlaceTile* tile = tileRef.get()) tile->StartDoDisappointed(0.0f);
    co_await platform::Wait(0.1f);
    if (ShapePlaceTile* tile = tileRef.get()) {
        AnimationUtil::ShakeLeftRight(tile->gameObject(), 0.3f, 1.0f);
        tile->PlayTileSound();
    }
    co_await platform::Wait(0.8f);
    kit::services().playOneShot("incorrect", 0.7f, nullptr, 0.0f, 1.0f);
    co_await platform::Wait(0.2f);
    if (MonkeyController* monkey = Monkey()) monkey->DoNoAnim(0);
    co_await platform::Wait(0.2f);
    if (ShapePlaceTile* tile = tileRef.get()) tile->ReturnToHome();
    co_await platform::Wait(0.4f);
    for (const auto& tile : answerTiles)
        if (tile) tile->SetPleased();
    checkForIdle = true;
    SetInputEnabled(true);
    CheckForTutorialTrigger();
}

// ---- the hint ----

void ShapePlaceGame::HandleIdle() {
    BaseGame::HandleIdle();
    ShowTut();
}

// Shows one drag from an unsolved tile to its outline. Input is off during the demonstration, and
// HintShowCallback must run afterwards on either path, or the game would stay locked.
void ShapePlaceGame::ShowTut() {
    kit::services().playVocalHint(0.0f);
    SetInputEnabled(false);
    ShapePlaceTile* hinted = nullptr;
    // The search does not stop at the first match, so the last open tile in answerTiles is shown.
    // Solved tiles and tiles without a partner are passed over.
    for (const auto& ref : answerTiles) {
        ShapePlaceTile* tile = ref.get();
        if (tile && tile->isActiveAndEnabled() && !tile->solved && tile->target) hinted = tile;
    }
    if (!hinted) {
        // Nothing left to show: the game goes on as it was.
        HintShowCallback();
        return;
    }
    TutorialHandDrag(hinted->transform()->position(), hinted->target->transform()->position(), 0.0f, true,
                     platform::BoundTo(this, &ShapePlaceGame::HintShowCallback));
}

// Gives control back after a hint and restarts the idle time from zero, so the next hint does not
// follow immediately.
void ShapePlaceGame::HintShowCallback() {
    SetInputEnabled(true);
    ResetIdleTime();
    checkForIdle = true;
}

// ---- the end and leaving ----

void ShapePlaceGame::GameEnd() {
    BaseGame::GameEnd();
    ClearEventListeners();
}

// May be called repeatedly: once listening_ is false, just the base part runs. The flag is cleared
// even if the event manager is already gone, since there is then nothing to unsubscribe from.
void ShapePlaceGame::ClearEventListeners() {
    BaseGame::ClearEventListeners();
    if (!listening_) return;
    listening_ = false;
    if (EventManager* events = kit::Existing<EventManager>()) {
        events->DragStart.Unsubscribe(this, &ShapePlaceGame::OnDragStart);
        events->DragRelease.Unsubscribe(this, &ShapePlaceGame::OnDragRelease);
    }
}

// ---- template: four layouts, the intro tile and the banner ----

namespace {

// The play area right of the character: outlines in a row above, their tiles in a row below.
constexpr float kOutlineRow = 1.6f;
constexpr float kTileRow = -5.0f;
// Left enough that the name under the last tile of five stays on screen.
constexpr float kMiddle = 3.2f;
constexpr float kSpacing = 3.9f;
// Horizontally centred on the columns and standing between the outline row and the tile row.
const Vector3 kIntroPlace{kMiddle, -1.6f, 0.0f};
constexpr const char* kPromptClip = "v_inst_match_the_shapes";

platform::GameObject* BuildLayout(platform::Transform* parent, int pairs) {
    platform::GameObject* set = platform::GameObject::Create("Pairs" + std::to_string(pairs), parent);
    for (int i = 0; i < pairs; ++i) {
        // Centres the columns on kMiddle for whatever count is built. Two pairs stand at 1.25 and
        // 5.15; five run from -4.6 to 11.0 in steps of 3.9.
        const float x = kMiddle + (static_cast<float>(i) - static_cast<float>(pairs - 1) * 0.5f) * kSpacing;
        if (platform::GameObject* outline =
                platform::Templates::Instantiate(ShapeTarget::kTemplate, set->transform()))
            outline->transform()->SetLocalPosition({x, kOutlineRow, 0.5f});
        if (platform::GameObject* tile =
                platform::Templates::Instantiate(ShapePlaceTile::kTemplate, set->transform()))
            tile->transform()->SetLocalPosition({x, kTileRow, 0.0f});
    }
    // Layouts start hidden; PickQuestion activates the one a round needs.
    set->SetActive(false);
    return set;
}

// Assembles the game object by code. The layouts and the intro tile go under the content object,
// while the prompt banner hangs directly from the root, outside gameContent.
platform::GameObject* BuildShapePlaceGame(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("ShapePlaceGame", parent);
    auto* game = root->AddComponent<ShapePlaceGame>();
    game->controlTrackingType = Constants::KNACK_CATEGORIES::SHAPES;
    game->secondaryTrackingType = Constants::KNACK_CATEGORIES::NONE;
    game->knackPositiveValue = 1;
    game->knackNegativeValue = -1;
    QuestionPrompt prompt;
    game->promptsByCategory.Set(Constants::GAME_CATEGORIES::MISC, prompt);
    kit::LoadPromptClip(*game, Constants::GAME_CATEGORIES::MISC, kPromptClip);

    platform::GameObject* content = platform::GameObject::Create("Content", root->transform());
    game->gameContent = content;
    // The order matters: PickQuestion finds a layout at its pair count minus two, so the list must
    // begin with two pairs and leave no count out.
    for (int pairs = 2; pairs <= 5; ++pairs)
        game->answerSets.emplace_back(BuildLayout(content->transform(), pairs));
    if (platform::GameObject* intro =
            platform::Templates::Instantiate(ShapePlaceTile::kTemplate, content->transform())) {
        intro->name = "IntroTile";
        intro->transform()->SetLocalPosition(kIntroPlace);
        // The intro tile is made from the same template as the answers but is for show, so it
        // cannot be dragged. It lies outside the layouts, which keeps PickQuestion from collecting
        // it as an answer.
        if (auto* drag = intro->GetComponent<Draggable>()) drag->allowDrag = false;
        auto* tile = intro->GetComponent<ShapePlaceTile>();
        // Unlike TileColor this lookup has no fallback, so the colour table must contain "circle".
        tile->SetColor(Constants::COLORS().at("circle"));
        game->introTile = tile;
    }
    if (platform::GameObject* banner =
            platform::Templates::Instantiate("QuestionPromptArea", root->transform()))
        game->questionPromptArea = banner->GetComponent<QuestionPromptArea>();
    return root;
}

// Constructed during static initialisation, which ties the name "SHAPE_PLACE" to the builder
// before the game is asked for.
const platform::TemplateRegistrar kShapePlaceGameTemplate("SHAPE_PLACE", BuildShapePlaceGame);

}  // namespace
