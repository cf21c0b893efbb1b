// Adding and subtracting: the equations and their chain, the answer tiles, the reveal, the spoken
// solution, the carry of the result into the next equation and the end after three.

#include "games/numbers/ArithmeticGame.h"

#include <set>
#include <string>
#include <vector>

#include "characters/MonkeyController.h"
#include "core/AnimationUtil.h"
#include "core/Draggable.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/MusicManager.h"
#include "core/RandomUtil.h"
#include "core/SoundManager.h"
#include "core/TextColorSetter.h"
#include "core/Touchable.h"
#include "gamekit/DraggableObject.h"
#include "gamekit/DrawnLine.h"
#include "gamekit/FaceBackdrop.h"
#include "gamekit/GameAnswerArea.h"
#include "gamekit/GameContext.h"
#include "gamekit/GameTileText.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitFind.h"
#include "gamekit/KitServices.h"
#include "gamekit/ParticlesGameTile.h"
#include "gamekit/PathAnimation.h"
#include "gamekit/QuestionPromptArea.h"
#include "gamekit/TileMoverAnimPath.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenShortcuts.h"

namespace {

using platform::Vector3;

constexpr float kRowStep = 3.0f;  // the equation's places stand this far apart, left of the result

using kit::Hub;
using kit::Monkey;
using kit::Sound;

// The upper bound b is left out of the draw: SetUpAnswerTiles indexes n tiles with R(0, n), and
// R(0, 100) <= 49 is an even chance.
int R(int a, int b) { return RandomUtil::RandomIntInRange(a, b); }

platform::TextMesh* TextOf(GameTile* tile) {
    return tile ? tile->GetComponentInChildren<platform::TextMesh>(true) : nullptr;
}

void FadeText(GameTile* tile, float alpha, float duration) {
    if (platform::TextMesh* text = TextOf(tile)) platform::DOFade(text, alpha, duration);
}

// The child is bounced instead of the tile, so the attention bounce does not touch the root
// position that dragging and ReturnHome work with.
platform::GameObject* BounceChild(GameTile* tile) {
    if (!tile || tile->transform()->childCount() == 0) return nullptr;
    return tile->transform()->GetChild(0)->gameObject();
}

std::string NumberVoice(int n) { return kit::services().voiceFileNameOfNumber(n); }

}  // namespace

// ---- set-up ----

void ArithmeticGame::GameInit() {
    BaseGame::GameInit();
    // Every tile but the correct one shows its own digit other than the result: ten tiles at most.
    if (answerTiles.size() > 10) {
        platform::Log::Error("ArithmeticGame has " + std::to_string(answerTiles.size()) +
                             " answer tiles; the first ten are used");
        for (size_t k = 10; k < answerTiles.size(); ++k) {
            if (answerTiles[k]) answerTiles[k]->gameObject()->SetActive(false);
        }
        answerTiles.resize(10);
    }
    if (carryOverTile) carryOverTile->gameObject()->SetActive(false);
    // Homes are recorded before play moves anything. RevealPuzzle puts the tiles back here for
    // later equations, because a dropped tile may have been left at the answer box.
    for (const auto& tile : answerTiles) {
        if (tile) tile->homePosition = tile->transform()->localPosition();
    }
    // A negative value asks for a free choice by difficulty. Zero cannot serve as that mark, since
    // 0 is a possible result to carry over.
    PickNextEquation(-1);

    // The row is laid out leftwards from the result's place. With the template's x of 8.5 the left
    // number, sign, right number and equals sign get -3.5, -0.5, 2.5 and 5.5.
    const Vector3 r = equationResult ? equationResult->transform()->localPosition() : Vector3(0, 0, 0);
    GameTile* row[] = {equationLeft.get(), operatorTile.get(), equationRight.get(), equalsTile.get()};
    for (int k = 0; k < 4; ++k) {
        if (row[k])
            AddIdleAnim(row[k]->gameObject(), Vector3(r.x - kRowStep * static_cast<float>(4 - k), r.y, r.z));
    }

    if (answerArea) {
        answerArea->transform()->SetLocalPosition(r);
        // Zero height keeps the drop box out of sight until RevealPuzzle pops it in.
        answerArea->transform()->SetLocalScale(Vector3(1, 0, 1));
    }
    // Input stays off until RevealPuzzle has laid out the whole puzzle and turns it on at its end.
    SetInputEnabled(false);
    // The result tile lends its place and holds the value, but showing it would give the answer
    // away.
    if (equationResult) equationResult->gameObject()->SetActive(false);
    StartRoutine(startIntroLoop());
}

platform::Routine ArithmeticGame::startIntroLoop() {
    co_await platform::Wait(1.0f);
    if (MusicManager* music = kit::Existing<MusicManager>()) music->silenceMusic();
    introLoop = kit::services().playLoop("intro puzzle loop", 0.35f);
}

// homePos is the tile's place in the equation row, not where it drifts. The mover is given it now,
// and RevealPuzzle later calls SnapToStartPosition on the same mover. A tile without a mover gets
// one here, while a missing hover path is merely reported.
void ArithmeticGame::AddIdleAnim(platform::GameObject* tile, Vector3 homePos) {
    if (!tile) return;
    TileMoverAnimPath* mover = tile->GetComponent<TileMoverAnimPath>();
    if (!mover) mover = tile->AddComponent<TileMoverAnimPath>();
    if (!tile->GetComponent<PathAnimation>()) {
        platform::Log::Warning("ArithmeticGame: " + tile->name + " has no hover path; it waits in place");
    }
    mover->AnimateOnPath(homePos);
}

// Chooses the three numbers and the sign, then writes them to the tiles, the prompt and the answer
// tiles. In each branch left plus or minus right equals the result, and no number is negative.
// Call it before RevealPuzzle, which speaks leftValue and rightValue and reads the sign from the
// operator tile.
void ArithmeticGame::PickNextEquation(int useValue) {
    operatorValue = 1;
    if (useValue < 0) {
        if (difficulty == 1) {
            // Results run from 2 to 5 and the left number stops short of the result, so both
            // addends are at least 1.
            resultValue = R(2, 6);
            leftValue = R(1, resultValue);
        } else if (difficulty == 2) {
            resultValue = R(3, 13);
            leftValue = R(0, resultValue);
        } else if (R(0, 100) <= 49) {
            operatorValue = -1;
            resultValue = R(0, 6);
            // Subtraction is built backwards so it cannot go below zero: result 2 and right 4 make
            // the left number 6, shown as 6 - 4. Both draws stop at 5, so the left number is 10 at
            // most.
            rightValue = R(resultValue, 6);
            leftValue = resultValue + rightValue;
        } else {
            resultValue = R(3, 20);
            leftValue = R(0, resultValue);
        }
        // The subtraction branch has already set its right number; the three adding branches get
        // theirs here.
        if (operatorValue > 0) rightValue = resultValue - leftValue;
    } else {
        // From the second equation on the result carried over decides, whatever the first difficulty.
        leftValue = useValue;
        difficulty = 3;
        // Below 6 the next equation adds, from 15 up it subtracts, and between them it is an even
        // chance. This keeps a chain from sticking near zero or climbing past 20.
        const bool subtract = leftValue >= 15 || (leftValue >= 6 && R(0, 100) <= 49);
        if (subtract) {
            operatorValue = -1;
            // The right number stays below the left one, so a carried 15 leaves a result from 1 to
            // 15 and never 0.
            rightValue = R(0, leftValue);
            resultValue = leftValue - rightValue;
        } else {
            // Holds sums to 20. A carried 11 gives bound 21 and results from 11 to 20; a carried
            // 12 would give 22, so the bound drops to 20 and results run from 12 to 19. The right
            // number may be 0.
            const int bound = leftValue + 10 < 22 ? leftValue + 10 : 20;
            resultValue = R(leftValue, bound);
            rightValue = resultValue - leftValue;
        }
    }

    const bool adding = operatorValue > 0;
    if (operatorTile) operatorTile->SetValue(adding ? "+" : "-", false, nullptr);
    if (equationLeft) equationLeft->SetValue(leftValue, false);
    if (equationRight) equationRight->SetValue(rightValue, false);
    if (equationResult) equationResult->SetValue(resultValue, false);
    SetQuestionPrompt(
        adding ? "Add the numbers " + std::to_string(leftValue) + " and " + std::to_string(rightValue)
               : "Subtract the number " + std::to_string(rightValue) + " from " + std::to_string(leftValue));
    SetUpAnswerTiles();
}

// Deals the result to one random tile and different wrong digits to the others. It runs for each
// equation, so isCorrect is written both ways: the tile that was right last time must not stay
// right.
void ArithmeticGame::SetUpAnswerTiles() {
    const int n = static_cast<int>(answerTiles.size());
    if (n == 0) {
        platform::Log::Error("ArithmeticGame has no answer tiles");
        return;
    }
    correctTile = answerTiles[static_cast<size_t>(R(0, n))];
    std::set<int> excluded{resultValue};
    for (const auto& ref : answerTiles) {
        GameTileNumber* tile = ref.get();
        if (!tile) continue;
        if (tile == correctTile.get()) {
            tile->SetValue(resultValue, true);
            tile->correctAnswerArea = answerArea;
            tile->isCorrect = true;
        } else {
            // Each digit drawn joins the excluded set, so no two wrong tiles match. With result 7
            // and ten tiles, the nine wrong ones use up 0 to 6, 8 and 9, which is why GameInit
            // allows no more. A result such as 14 takes no digit away.
            const int digit = RandomUtil::RandomIntInRangeExcluding(0, 10, excluded);
            excluded.insert(digit);
            tile->SetValue(digit, false);
            tile->isCorrect = false;
        }
        // Shrunk to nothing while its value changes; RevealPuzzle pops it in.
        tile->transform()->SetLocalScale(Vector3(0, 0, 1));
    }
    solution = correctTile.get();
}

// ---- play ----

void ArithmeticGame::GameStart() {
    BaseGame::GameStart();
    StartRoutine(RevealPuzzle());
}

platform::Tween ArithmeticGame::DoSlideIn(platform::Vector2 pos, platform::Vector2 direction, float duration,
                                          float delay) {
    return BaseGame::DoSlideIn(pos, direction, duration, delay);
}

platform::Tween ArithmeticGame::DoSlideOut(platform::Vector2 pos, platform::Vector2 direction, float duration,
                                           float delay) {
    return BaseGame::DoSlideOut(pos, direction, duration, delay);
}

// Shows one equation, from the spoken question to the moment the child may drag. The first time
// the drifting tiles snap into the row. Later they already stand there with their text faded out
// by LoadNextRound, so they fade in and pop instead. Input and listeners come last, so nothing can
// be dragged while the puzzle is still appearing.
platform::Routine ArithmeticGame::RevealPuzzle() {
    co_await platform::Wait(0.1f);
    SetInputEnabled(false);
    if (introLoop) introLoop->Stop();
    kit::services().setMusicVolume(MusicManager::MUSIC_VOL_BED);
    // The flag is cleared at once but its old value is kept in a local, because the branches
    // further down, after several waits, still need it.
    const bool first = firstReveal;
    firstReveal = false;
    if (first) kit::services().playOneShot("intro puzzle resolve", 0.3f, nullptr, 0.0f, 1.0f);

    const bool adding = operatorTile && operatorTile->GetStringValue() == "+";
    // Without this the clips of the last equation would still be queued before the new ones. The
    // clips stop after "equals", which leaves the result for the child to find.
    ClearQuestionPromptClips();
    AddQuestionPromptClip(NumberVoice(leftValue), 0, 0);
    AddQuestionPromptClip(adding ? "v_plus" : "v_minus", 0, 0);
    AddQuestionPromptClip(NumberVoice(rightValue), 0, 0);
    AddQuestionPromptClip("v_equals", 0, 0);
    PlayQuestionPrompt();

    co_await platform::Wait(delayBeforeGameReveal);
    if (MonkeyController* monkey = Monkey()) monkey->StartReactToGameReveal(0);
    co_await platform::Wait(first ? 0.3f : 0.5f);

    GameTile* row[] = {equationLeft.get(), operatorTile.get(), equationRight.get(), equalsTile.get()};
    // These arrays run in the order of row: left, sign, right, equals. The signs get the smaller
    // snap factor, and the waits in after add up to 2.6 seconds for the row.
    const float snapFactor[] = {0.9f, 0.5f, 0.9f, 0.5f};
    const float pitch[] = {0.8f, 0.9f, 1.0f, 1.1f};
    const float after[] = {0.7f, 0.7f, 0.7f, 0.5f};
    for (int k = 0; k < 4; ++k) {
        GameTile* tile = row[k];
        if (tile) {
            if (first) {
                if (auto* mover = tile->GetComponent<TileMoverAnimPath>())
                    mover->SnapToStartPosition(snapFactor[k]);
                if (auto* path = tile->GetComponent<PathAnimation>()) path->DOKill();
                // The drift stops wherever its fade was; the snapped tile reads at full strength.
                FadeText(tile, 1.0f, 0.2f);
                if (k < 3) {
                    if (SoundManager* sound = Sound()) {
                        sound->PlayFastWooshIn(0);
                        sound->PlaySnapIn(0.4f);
                    }
                }
            } else {
                if (SoundManager* sound = Sound()) sound->PlaySmallTileAppear(0, pitch[k]);
                FadeText(tile, 1.0f, 0.2f);
                AnimationUtil::SmallPop(tile->gameObject(), 1.1f, 0.95f, 0.0f);
            }
        }
        co_await platform::Wait(after[k]);
    }

    if (SoundManager* sound = Sound()) sound->PlayAnswerBoxAppear(0);
    if (answerArea) AnimationUtil::PopIn(answerArea->gameObject(), 0.4f, 1.1f, 0.9f, 0.0f, 1.0f);
    co_await platform::Wait(0.4f);
    if (equationDivider) equationDivider->DoDrawIn(0.0f);
    HandlePuzzlePop();

    for (int k = 0; k < static_cast<int>(answerTiles.size()); ++k) {
        GameTileNumber* tile = answerTiles[static_cast<size_t>(k)].get();
        if (!tile) continue;
        if (!first) {
            if (SoundManager* sound = Sound())
                sound->PlaySmallTileAppear(0, 0.8f + 0.1f * static_cast<float>(k));
            // The last right tile was moved to the answer box by DoCorrect, so it has to go home
            // before it is popped in. Its text was faded out there too, hence the fade back.
            tile->transform()->SetLocalPosition(tile->homePosition);
            FadeText(tile, 1.0f, 0.3f);
        }
        AnimationUtil::PopIn(tile->gameObject(), 0.3f, 1.1f, 0.9f, 0.0f, 1.0f);
        co_await platform::Wait(0.3f);
    }

    // Comes on top of the 0.3 seconds spent on each tile: four tiles add one more second before
    // play opens.
    co_await platform::Wait(static_cast<float>(answerTiles.size()) * 0.25f);
    if (MonkeyController* monkey = Monkey()) monkey->StopReactToGameReveal(0);
    checkForIdle = true;
    SetInputEnabled(true);
    Listen(true);
    // The list is rebuilt before the bounce starts, so that AnimateAnswerSet has the current
    // tiles' bodies to work with.
    BuildAnswerSet();
    AnimateAnswerSet(1.0f);
}

void ArithmeticGame::BuildAnswerSet() {
    answerSetObjects.clear();
    for (const auto& tile : answerTiles) {
        if (platform::GameObject* child = BounceChild(tile.get())) answerSetObjects.emplace_back(child);
    }
}

// Turns the three touch and drag handlers on or off together. It unsubscribes first even when
// turning on, so calling Listen(true) twice does not make a handler run twice for one event.
void ArithmeticGame::Listen(bool on) {
    EventManager* events = kit::Existing<EventManager>();
    listening = on;
    if (!events) return;
    events->DragStart.Unsubscribe(this, &ArithmeticGame::OnDragStart);
    events->DragRelease.Unsubscribe(this, &ArithmeticGame::OnDragRelease);
    events->ObjectTouched.Unsubscribe(this, &ArithmeticGame::OnTouch);
    if (!on) return;
    events->DragStart.Subscribe(this, &ArithmeticGame::OnDragStart);
    events->DragRelease.Subscribe(this, &ArithmeticGame::OnDragRelease);
    events->ObjectTouched.Subscribe(this, &ArithmeticGame::OnTouch);
}

// The events report whatever was touched or dragged. Comparing with the answer tiles lets the
// three handlers ignore other objects, for which this returns null.
GameTileNumber* ArithmeticGame::AnswerTileOf(platform::GameObject* go) const {
    if (!go) return nullptr;
    for (const auto& tile : answerTiles)
        if (tile && tile->gameObject() == go) return tile.get();
    return nullptr;
}

void ArithmeticGame::OnTouch(Touchable* touched) {
    GameTileNumber* tile = touched ? AnswerTileOf(touched->gameObject()) : nullptr;
    if (tile) tile->PlayTileSound("");
}

void ArithmeticGame::OnDragStart(Draggable* dragged) {
    GameTileNumber* tile = dragged ? AnswerTileOf(dragged->gameObject()) : nullptr;
    if (!tile) return;
    ResetIdleTime();
    // The idle hint must not start in the middle of a drag. ReturnHome allows it again once the
    // tile is back, and after a right answer the next reveal does.
    checkForIdle = false;
    kit::services().playDragPickUp();
    StopAnimateAnswerSet();
    tile->PlayTileSound("");
    if (tile->particles) tile->particles->PlayDrag();
}

void ArithmeticGame::OnDragRelease(Draggable* dragged) {
    GameTileNumber* tile = dragged ? AnswerTileOf(dragged->gameObject()) : nullptr;
    if (!tile) return;
    if (SoundManager* sound = Sound()) sound->PlayDragRelease();
    if (tile->particles) tile->particles->StopDrag();
    auto* own = tile->GetComponent<platform::Collider2D>();
    auto* box = answerArea ? answerArea->GetComponent<platform::Collider2D>() : nullptr;
    // Contact of the two colliders is enough; the tile need not be centred on the box. A drop
    // elsewhere, or a missing collider, sends the tile home without counting as an answer.
    if (own && box && own->IsTouching(box)) {
        // Closed before judging, so a second drop cannot be judged for the same equation. DoWrong
        // opens it again after the shake; after a right answer it stays closed until the next
        // reveal.
        Listen(false);
        const Vector3 at = answerArea->transform()->position();
        // Centres the tile on the box but keeps its own depth, so it stays in front as it was
        // while dragged.
        tile->transform()->SetPosition(Vector3(at.x, at.y, tile->transform()->position().z));
        HandleResponse(tile->isCorrect, tile);
        return;
    }
    ReturnHome(tile);
}

void ArithmeticGame::ReturnHome(GameTile* tile) {
    // The bounce and the idle check wait until the tile has arrived, so they do not begin while it
    // is still on its way.
    tile->DoResetPosition(platform::BoundTo(this, [this] {
        AnimateAnswerSet(0.8f);
        checkForIdle = true;
    }));
}

// Starts a voice when the pop ends. The key is captured by value because the caller's string may
// be gone by then. An empty key leaves the pop silent, as for the last step in DoCorrect.
void ArithmeticGame::SpeakAfter(platform::Sequence& pop, const std::string& voiceKey) {
    if (voiceKey.empty()) return;
    pop.OnComplete([voiceKey] { kit::services().playOneShot(voiceKey, 1.0f, nullptr, 0.0f, 1.0f); });
}

void ArithmeticGame::DoCorrect(GameTile* /*tile*/) {
    StopAnimateAnswerSet();
    if (SoundManager* sound = Sound()) sound->PlayAnswerPositivePop(0);
    GameTileNumber* right = correctTile.get();
    const int result = right ? right->GetValueInt() : resultValue;
    // Copying local positions works because the template puts the answer tiles, the box and the
    // carry-over tile under the same parent.
    if (right && answerArea) right->transform()->SetLocalPosition(answerArea->transform()->localPosition());
    if (answerArea) answerArea->gameObject()->SetActive(false);
    // The carry-over tile takes the right tile's place and value in the same call that hides it,
    // so the number seems to stay in the box. From here on it is the copy that pops and travels,
    // while the answer tiles fade for the next deal.
    if (GameTileNumber* carry = carryOverTile.get()) {
        carry->SetValue(result, false);
        if (carry->particles) carry->particles->PlayPlace();
        if (right) carry->transform()->SetLocalPosition(right->transform()->localPosition());
        carry->gameObject()->SetActive(true);
    }
    if (right) right->gameObject()->SetActive(false);
    // A tile without its number would look like a blank one to drag; the next reveal pops it in again.
    for (const auto& tile : answerTiles) {
        if (platform::TextMesh* text = TextOf(tile.get())) {
            // A Ref is captured and tested because the tile may be gone when the fade ends.
            platform::Ref<GameTileNumber> ref(tile.get());
            platform::DOFade(text, 0.0f, 0.3f).OnComplete([ref] {
                if (ref) ref->gameObject()->SetActive(false);
            });
        }
    }
    // The returned L is used as the length of the first spoken number in seconds, and the later
    // steps are timed from it. With L = 0.5 the pops start at 0.8, 1.4, 2.0, 2.6 and 3.2, the
    // chime comes at 3.7, and T is 4.2.
    const float L = kit::services().playOneShot(NumberVoice(leftValue), 1.0f, nullptr, 0.0f, 1.0f);

    const bool adding = operatorTile && operatorTile->GetStringValue() == "+";
    struct Step {
        GameTile* tile;
        float delay;
        std::string voice;
    };
    // Each voice belongs to the tile after the one that pops, since it is spoken when the pop
    // ends: the left number's pop leads into "plus", the sign's pop into the right number. The
    // left number itself was spoken just above.
    const Step steps[] = {
        {equationLeft.get(), L + 0.3f, kit::services().voiceFileName(adding ? "plus" : "minus")},
        {operatorTile.get(), L + 0.9f, NumberVoice(rightValue)},
        {equationRight.get(), L + 1.5f, kit::services().voiceFileName("equals")},
        {equalsTile.get(), L + 2.1f, NumberVoice(result)},
        {carryOverTile.get(), L + 2.7f, ""},
    };
    for (const Step& s : steps) {
        if (!s.tile) continue;
        platform::Sequence pop = AnimationUtil::SmallPop(s.tile->gameObject(), 1.1f, 0.95f, s.delay);
        SpeakAfter(pop, s.voice);
    }
    if (SoundManager* sound = Sound()) sound->PlayAnswerPositivePop(L + 3.2f);
    const float T = L + 3.7f;
    roundNumber += 1;
    MonkeyController* monkey = Monkey();
    // Tested after counting this equation and before the praise, so the last one leads to the end
    // and no further equation is prepared.
    if (roundNumber >= kEquations) {
        if (monkey) monkey->DoYesAnim(T);
        StartRoutine(GameEndDelayed(T + 0.3f));
        return;
    }
    // operatorValue still describes the equation just solved; PickNextEquation changes it only in
    // LoadNextRound. Subtraction gets its own praise because the other two speak of adding.
    const std::string praise = operatorValue < 0  ? "praise_nice"
                               : roundNumber == 2 ? "praise_that_adds_up_1"
                                                  : "praise_great_adding_2";
    const std::string praiseKey = kit::services().voiceFileName(praise);
    if (!praiseKey.empty()) kit::services().playOneShot(praiseKey, 1.0f, nullptr, T, 1.0f);
    if (monkey) monkey->DoYesAnim(T);
    StartRoutine(LoadNextRound(T + 0.8f));
}

// Moves the result to the left place and starts the next equation from it. The order matters: fade
// the row, let the copy land, give the left tile the same number, and only then pick and reveal.
// The sign and the right number therefore change while their text is faded out.
platform::Routine ArithmeticGame::LoadNextRound(float delay) {
    co_await platform::Wait(delay);
    GameTile* row[] = {equationLeft.get(), equationRight.get(), operatorTile.get(), equalsTile.get()};
    for (GameTile* tile : row) FadeText(tile, 0.0f, 0.35f);

    GameTileNumber* carry = carryOverTile.get();
    const int carried = carry ? carry->GetValueInt() : resultValue;
    if (carry && equationLeft) {
        if (carry->particles) carry->particles->PlayDrag();
        if (SoundManager* sound = Sound()) sound->PlayLittleSparkleIn(0);
        platform::Transform* t = carry->transform();
        auto jump = platform::Sequence::Create();
        jump.SetTarget(t);
        jump.Append(platform::DOLocalJump(t, equationLeft->transform()->localPosition(), 3.5f, 1, 0.35f));
        if (platform::TextMesh* text = TextOf(carry)) {
            platform::Transform* tt = text->transform();
            jump.Append(platform::DOScaleY(tt, 0.9f, 0.1f));
            jump.Append(platform::DOScaleY(tt, 1.1f, 0.1f));
            jump.Append(platform::DOScaleY(tt, 1.0f, 0.1f));
        }
    }
    // Long enough for the 0.35 second jump and the first two stretches of its text, and for the
    // row's 0.35 second fade to finish. A fade still running would undo the colour set below.
    co_await platform::Wait(0.55f);
    if (carry) {
        if (carry->particles) carry->particles->StopDrag();
        carry->gameObject()->SetActive(false);
    }
    if (GameTileNumber* left = equationLeft.get()) {
        // The fade left this text transparent. White brings back full opacity before the setter
        // puts in the colour for the new value.
        if (platform::TextMesh* text = TextOf(left)) text->color = platform::Color::White();
        left->SetValue(carried, false);
        TextColorSetter* setter = left->GetComponentInChildren<TextColorSetter>();
        if (setter) setter->SetColor(1.0f);
        co_await platform::NextFrame();
        // The colour is set once more a frame later. equationLeft is tested again because the
        // tile, and the setter with it, may have gone during the wait.
        if (setter && equationLeft) setter->SetColor(1.0f);
    }
    PickNextEquation(carried);
    StartRoutine(RevealPuzzle());
}

// OnDragRelease has already stopped listening, and this also turns input off for the length of the
// shake. afterShake undoes both, then sends the tile home for another try at the same equation.
void ArithmeticGame::DoWrong(GameTile* tile) {
    if (MonkeyController* monkey = Monkey()) monkey->DoNoAnim(0.2f);
    if (SoundManager* sound = Sound()) sound->PlayAnswerNegative(0);
    // Nothing is judged while the tile shakes, so no other tile may be picked up and left lying.
    SetInputEnabled(false);
    platform::Ref<GameTile> tileRef(tile);
    auto afterShake = platform::BoundTo(this, [this, tileRef] {
        // The game may have ended during the shake; turning input back on then would let the child
        // play on.
        if (gameEndTriggered) return;
        SetInputEnabled(true);
        CheckForTutorialTrigger();
        Listen(true);
        if (tileRef) {
            ReturnHome(tileRef.get());
        } else {
            // With no tile to send home, the bounce and the idle check that ReturnHome would
            // restart are restarted here.
            AnimateAnswerSet(0.8f);
            checkForIdle = true;
        }
    });
    if (!tile) {
        // No tile means no shake to wait for, so play is opened again at once instead of staying
        // locked.
        afterShake();
        return;
    }
    AnimationUtil::ShakeLeftRight(tile->gameObject(), 0.5f, 1.1f, 0.5f, 0.3f, afterShake);
}

// ---- hints and the end ----

void ArithmeticGame::HandleIdle() {
    BaseGame::HandleIdle();
    ShowTut();
}

void ArithmeticGame::ShowTut() {
    BaseGame::ShowTut();
    // Without both ends there is no path for the hand to show, so the hint is closed straight
    // away.
    if (!correctTile || !answerArea) {
        EndTut();
        return;
    }
    TutorialHandDrag(correctTile->transform()->position(), answerArea->transform()->position(), 0.0f, true,
                     platform::BoundTo(this, &ArithmeticGame::EndTut));
}

platform::Routine ArithmeticGame::GameEndDelayed(float delay) {
    co_await platform::Wait(delay);
    GameEnd();
}

void ArithmeticGame::GameEnd() {
    BaseGame::GameEnd();
    ClearEventListeners();
}

void ArithmeticGame::ClearEventListeners() {
    BaseGame::ClearEventListeners();
    Listen(false);
}

// The intro loop is otherwise stopped by RevealPuzzle, so leaving before the reveal has to stop it
// here.
void ArithmeticGame::ExitGameFromButton() {
    BaseGame::ExitGameFromButton();
    if (introLoop) introLoop->Stop();
}

// ---- the template ----
// The adding game's template: the equation's four drifting tiles and the hidden result place, the drop
// box, four answer tiles below, the carry-over tile, the divider drawn under the equation and the banner.

namespace {

using platform::Vector3;

constexpr const char* kAnswerTile = "ArithmeticNumberTile";
// The layout hangs on this point: the equation row in GameInit, the divider and the answer tiles
// are placed from it, so moving it moves them together.
const Vector3 kResultPlace{8.5f, 1.8f, 0.0f};
constexpr float kAnswerRowY = -4.6f;
constexpr float kAnswerSpacing = 3.0f;
constexpr int kAnswerTileCount = 4;
constexpr float kTextSize = 14.0f;
constexpr float kDividerLength = 15.0f;  // the divider picture's length at its pixels per unit

// Where each equation tile drifts before the reveal, a loose group in the middle of the play space.
const Vector3 kDriftPlaces[] = {{-2.0f, -1.2f, 0}, {1.2f, 0.6f, 0}, {4.4f, -1.4f, 0}, {7.4f, 0.4f, 0}};

// Numbers take the colour of their first digit; the signs stay in ink, where they read best.
template <class T>
T* EquationTile(platform::Transform* parent, const std::string& name, platform::Color card, bool coloured) {
    platform::GameObject* root = kit::MakeTileBody(name, parent, card);
    auto* tile = root->AddComponent<T>();
    platform::TextMesh* text = kit::TextChild(root->transform(), "Text", kTextSize, kit::kInk, {1.7f, 1.7f});
    if (coloured) {
        // LoadNextRound looks for this setter on the left tile to colour the carried number. The
        // signs have none, so their text keeps the ink colour.
        text->gameObject()->AddComponent<TextColorSetter>();
        kit::AddFaceBackdrop(root, text, card);
    }
    tile->text = text;
    tile->particles = root->GetComponentInChildren<ParticlesGameTile>(true);
    return tile;
}

void AddDriftPath(platform::GameObject* tile, Vector3 place, int k) {
    tile->transform()->SetLocalPosition(place);
    auto* path = tile->AddComponent<PathAnimation>();
    // Neighbours drift opposite ways, even tiles above their place and odd ones below. For the
    // first tile at (-2, -1.2) the waypoints are (-1.2, -0.6), (-1.8, -0.1) and (-2.7, -0.8).
    const float s = k % 2 == 0 ? 1.0f : -1.0f;
    path->waypoints = {{place.x + 0.8f, place.y + 0.6f * s, 0},
                       {place.x + 0.2f, place.y + 1.1f * s, 0},
                       {place.x - 0.7f, place.y + 0.4f * s, 0}};
}

// Made on first use; each engine makes its own.
std::shared_ptr<platform::Sprite> leftPivotWhite;
const platform::EngineReset kLeftPivotWhiteReset("left-pivot white", [] { leftPivotWhite.reset(); });

std::shared_ptr<platform::Sprite> LeftPivotWhite() {
    if (!leftPivotWhite) {
        const auto& white = platform::Texture::White();
        // With the pivot on the left edge and the texture's width as pixels per unit, the sprite
        // is one unit wide. The mask's x scale is then its width in the line's units, stretching
        // to the right from a fixed end.
        leftPivotWhite = platform::Sprite::Create(white, platform::Vector2(0.0f, 0.5f),
                                                  static_cast<float>(white->width()), "white_left");
    }
    return leftPivotWhite;
}

DrawnLine* BuildDivider(platform::Transform* parent) {
    platform::SpriteRenderer* line = kit::PictureChild(
        parent, "Divider", "arith_divider", Vector3(kResultPlace.x - 13.7f, kResultPlace.y - 1.45f, 0.1f));
    // The line shows where the mask does not cover it. The mask is 15.5 wide against a line of 15,
    // so it has half a unit to spare.
    line->maskInteraction = platform::SpriteMaskInteraction::VisibleOutsideMask;
    platform::GameObject* maskObject = platform::GameObject::Create("Mask", line->transform());
    maskObject->transform()->SetLocalPosition(Vector3(DrawnLine::kMaskRestX, 0, 0));
    maskObject->transform()->SetLocalScale(Vector3(kDividerLength + 0.5f, 2.0f, 1));
    maskObject->AddComponent<platform::SpriteMask>()->sprite = LeftPivotWhite();
    return line->gameObject()->AddComponent<DrawnLine>();
}

platform::GameObject* BuildArithmeticGame(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("ArithmeticGame", parent);
    auto* game = root->AddComponent<ArithmeticGame>();
    game->controlTrackingType = Constants::KNACK_CATEGORIES::MATH;
    game->secondaryTrackingType = Constants::KNACK_CATEGORIES::NUMBER_RECOG;
    game->knackPositiveValue = 1;
    game->knackNegativeValue = -1;

    platform::GameObject* content = platform::GameObject::Create("Content", root->transform());
    game->gameContent = content;
    // One parent holds the equation, the box, the answer tiles and the carry-over tile. GameInit,
    // DoCorrect and LoadNextRound copy local positions between them, so moving one under another
    // parent would misplace it.
    platform::Transform* equation =
        platform::GameObject::Create("Equation", content->transform())->transform();
    const platform::Color card = platform::Color::White();
    game->equationLeft = EquationTile<GameTileNumber>(equation, "Left", card, true);
    game->operatorTile = EquationTile<GameTileText>(equation, "Operator", card, false);
    game->equationRight = EquationTile<GameTileNumber>(equation, "Right", card, true);
    game->equalsTile = EquationTile<GameTileText>(equation, "Equals", card, false);
    // The equals sign is written once here; the plus is a starting value that PickNextEquation
    // replaces for each equation.
    game->equalsTile->SetValue("=", false, nullptr);
    game->operatorTile->SetValue("+", false, nullptr);
    GameTile* row[] = {game->equationLeft.get(), game->operatorTile.get(), game->equationRight.get(),
                       game->equalsTile.get()};
    for (int k = 0; k < 4; ++k) AddDriftPath(row[k]->gameObject(), kDriftPlaces[k], k);

    game->equationResult = EquationTile<GameTileNumber>(equation, "Result", card, true);
    game->equationResult->transform()->SetLocalPosition(kResultPlace);
    if (platform::GameObject* box = platform::Templates::Instantiate("GameAnswerArea", equation)) {
        game->answerArea = box->GetComponent<GameAnswerArea>();
    }
    game->carryOverTile = EquationTile<GameTileNumber>(equation, "CarryOver", card, true);
    game->equationDivider = BuildDivider(equation);

    for (int k = 0; k < kAnswerTileCount; ++k) {
        platform::GameObject* go = platform::Templates::Instantiate(kAnswerTile, equation);
        if (!go) continue;
        go->name = "Answer" + std::to_string(k);
        // Four tiles stand at x = -1, 2, 5 and 8. Their depth of -1 differs from the equation's 0,
        // and OnDragRelease keeps it when a tile is dropped.
        const float x = kResultPlace.x - 9.5f + kAnswerSpacing * static_cast<float>(k);
        go->transform()->SetLocalPosition(Vector3(x, kAnswerRowY, -1.0f));
        game->answerTiles.emplace_back(go->GetComponent<GameTileNumber>());
    }

    if (platform::GameObject* banner =
            platform::Templates::Instantiate("QuestionPromptArea", content->transform())) {
        game->questionPromptArea = banner->GetComponent<QuestionPromptArea>();
    }
    return root;
}

// A number tile whose first child holds everything it shows, so the attention bounce moves it whole.
platform::GameObject* BuildAnswerTile(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create(kAnswerTile, parent);
    root->AddComponent<platform::BoxCollider2D>()->size = platform::Vector2(1.9f, 1.9f);
    auto* tile = root->AddComponent<GameTileNumber>();
    root->AddComponent<DraggableObject>();
    // Body has to be the first child, because BounceChild takes child 0. The particles are added
    // after it and so stay out of the bounce.
    platform::Transform* body = platform::GameObject::Create("Body", root->transform())->transform();
    kit::PictureChild(body, "Tile", "tile_square")->color = kit::kSun;
    tile->text = kit::TextChild(body, "Text", kTextSize, kit::kInk, {1.7f, 1.7f});
    platform::Templates::Instantiate("ParticlesGameTile", root->transform());
    tile->particles = root->GetComponentInChildren<ParticlesGameTile>(true);
    return root;
}

const platform::TemplateRegistrar kArithmeticTemplate("ARITHMETIC", BuildArithmeticGame);
const platform::TemplateRegistrar kAnswerTileTemplate(kAnswerTile, BuildAnswerTile);

}  // namespace
