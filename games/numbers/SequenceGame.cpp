// The pattern game: material by topic, a pattern per round, the reveal, the judged drop, the lift-out of
// the last repetition and three rounds to the end.

#include "games/numbers/SequenceGame.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "characters/MonkeyController.h"
#include "core/AnimationUtil.h"
#include "core/ArrayUtil.h"
#include "core/AssetManager.h"
#include "core/Draggable.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/RandomUtil.h"
#include "core/SoundManager.h"
#include "core/SoundTrigger.h"
#include "core/Touchable.h"
#include "core/TweenStateHelper.h"
#include "core/UtilLayoutGroup.h"
#include "gamekit/DraggableObject.h"
#include "gamekit/GameAnswerArea.h"
#include "gamekit/GameContext.h"
#include "gamekit/GameTile.h"
#include "gamekit/GameTileSet.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitFind.h"
#include "gamekit/KitServices.h"
#include "gamekit/KitTweens.h"
#include "gamekit/ParticlesGameTile.h"
#include "gamekit/PathAnimation.h"
#include "gamekit/PromptHead.h"
#include "gamekit/QuestionPromptArea.h"
#include "platform/log/Log.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"
#include "platform/storage/Settings.h"
#include "platform/tween/TweenShortcuts.h"

namespace {

using Goal = SequenceGame::SEQUENCE_TYPE;
using Knack = Constants::KNACK_CATEGORIES;
using Topic = Constants::GAME_CATEGORIES;
using platform::Vector3;

// Seconds between two row tiles in the reveal. A tile takes 0.5 s to land, so the next one sets
// off while the last is still moving.
constexpr float kRevealStep = 0.3f;
constexpr float kCountAlongStep = 0.75f;
constexpr float kRiseStep = 0.2f;
// Must stay longer than one lift in CountOff, 0.4 s of flight plus three scale steps of 0.08 s, or
// 0.64 s in all, so that a tile has settled and spoken before the next one leaves the row.
constexpr float kLiftStep = 0.85f;
constexpr float kLabelDrop = 2.8f;
constexpr float kRowScale = 0.9f;
constexpr float kLiftScale = 1.4f;

using kit::ActiveTopic;
using kit::Hub;
using kit::Lower;
using kit::Monkey;
using kit::Sound;

using kit::AssetIndexReady;

// The slot list may be shorter than the row, so callers can pass null here; they get null back and
// skip the tint.
platform::SpriteRenderer* MarkerSprite(platform::GameObject* marker) {
    return marker ? marker->GetComponentInChildren<platform::SpriteRenderer>(true) : nullptr;
}

// Takes null because the row keeps an empty entry where a tile could not be made, and the reveal
// loop calls this for each entry.
void StopDragParticles(GameTile* tile) {
    if (tile && tile->particles) tile->particles->StopDrag();
}

void StartDragParticles(GameTile* tile) {
    if (tile && tile->particles) tile->particles->PlayDrag();
}

// The text of a text tile, else its first sprite: what fades when a row tile is cleared away.
platform::TextMesh* TextOf(GameTile* tile) {
    return tile ? tile->GetComponentInChildren<platform::TextMesh>(true) : nullptr;
}

}  // namespace

// Names the goal for the log lines. The return after the switch catches a value cast from outside
// the enum.
std::string ToString(SequenceGame::SEQUENCE_TYPE goal) {
    switch (goal) {
        case Goal::NOT_SET:
            return "NOT_SET";
        case Goal::LETTERS:
            return "LETTERS";
        case Goal::NUMBERS:
            return "NUMBERS";
        case Goal::SHAPES:
            return "SHAPES";
        case Goal::SETS:
            return "SETS";
    }
    return "NOT_SET";
}

// ---- tables ----

std::vector<std::string> SequenceGame::MaterialFor(SEQUENCE_TYPE goal) {
    // The whole stock of tile values for one goal; PickNextSequence removes repeats, shuffles it
    // and deals from the front. NOT_SET yields an empty list, which leads to blank row tiles
    // rather than a crash.
    switch (goal) {
        case Goal::NUMBERS:
            return Constants::NUMBERS();
        case Goal::LETTERS:
            return Constants::ALPHABET_NOVOWELS();
        // Walks the enum by number, so the shape values have to run from 0 without gaps.
        case Goal::SHAPES: {
            std::vector<std::string> names;
            for (int k = 0; k < EnumCount<Constants::SHAPES>(); ++k)
                names.push_back(::ToString(static_cast<Constants::SHAPES>(k)));
            return names;
        }
        case Goal::SETS:
            return Constants::COUNT_IMAGES();
        case Goal::NOT_SET:
            break;
    }
    return {};
}

// Level 1 is the easy table and level 2 the middle one; any other level, 0 included, plays the
// hard table.
const std::vector<std::vector<int>>& SequenceGame::PatternsFor(int level) const {
    if (level == 2) return seqMed;
    if (level == 1) return seqEasy;
    return seqHard;
}

// Repeats the pattern until the row is full; each pattern entry is an index into the items.
// Pattern {0, 1} over A, B, C gives A B A B A B, and {0, 0, 1} gives A A B A A B. An empty
// pattern, or an index with no item behind it, leaves blanks, so the result has the full length in
// either case.
std::vector<std::string> SequenceGame::BuildSequence(const std::vector<int>& pattern,
                                                     const std::vector<std::string>& items) {
    std::vector<std::string> sequence(kSequenceLength);
    if (pattern.empty()) return sequence;
    for (int i = 0; i < kSequenceLength; ++i) {
        const int item = pattern[static_cast<size_t>(i) % pattern.size()];
        if (item >= 0 && item < static_cast<int>(items.size()))
            sequence[static_cast<size_t>(i)] = items[item];
    }
    return sequence;
}

// Keeps the first of each value and the order they came in: insert reports true only for a value
// not seen before, so cat, dog, cat becomes cat, dog.
std::vector<std::string> SequenceGame::WithoutRepeats(const std::vector<std::string>& material) {
    std::vector<std::string> unique;
    std::set<std::string> seen;
    for (const std::string& value : material) {
        if (seen.insert(value).second) unique.push_back(value);
    }
    return unique;
}

// ---- set-up ----

void SequenceGame::GameInit() {
    // Returns before any tile exists: the tiles are made in CompleteInit, which waits for the
    // asset index. Code that needs them has to wait for initComplete, as RevealPuzzle does.
    BaseGame::GameInit();
    StartRoutine(CompleteInit());
}

// Sets three things that go together: the goal, which picks the values, the secondary tracking
// type, and the tile template that can show those values. It has to run before CompleteInit makes
// tiles, as activeTilePrefab is read there.
void SequenceGame::ChooseMaterial() {
    const Topic topic = ActiveTopic();
    if (topic == Topic::MATH) {
        activeGoal = Goal::NUMBERS;
        secondaryTrackingType = Knack::NUMBER_RECOG;
        activeTilePrefab = tilePrefabChar;
    } else if (topic == Topic::READING) {
        activeGoal = Goal::LETTERS;
        secondaryTrackingType = Knack::LETTER_RECOG;
        activeTilePrefab = tilePrefabChar;
    } else {
        if (topic != Topic::MISC) {
            platform::Log::Warning("SequenceGame: no topic is active (" + ::ToString(topic) +
                                   "); shapes or pictures are played");
        }
        // Nothing stored reads as 0, so a first game can go either way. Difficulty 1 gets shapes
        // whatever is stored; at other levels a stored 1 rules shapes out, and otherwise a draw
        // below 50 picks them. The choice is written back for the next game.
        const int last = platform::Settings::GetInt(kLastMiscKey, 0);
        const bool shapes = difficulty == 1 || (RandomUtil::RandomIntInRange(0, 100) < 50 && last != 1);
        if (shapes) {
            activeGoal = Goal::SHAPES;
            secondaryTrackingType = Knack::SHAPES;
            activeTilePrefab = tilePrefabShape;
            platform::Settings::SetInt(kLastMiscKey, kLastMiscShapes);
        } else {
            activeGoal = Goal::SETS;
            secondaryTrackingType = Knack::CLASSIFICATION;
            activeTilePrefab = tilePrefabSet;
            platform::Settings::SetInt(kLastMiscKey, kLastMiscPictures);
        }
    }
    platform::Log::Info("SEQUENCE GOAL " + ::ToString(activeGoal) + " DIFF: " + std::to_string(difficulty));
}

// Builds the game over several frames, in a fixed order: material, answer tiles, row tiles,
// layout, first pattern. Each step reads what the one before left behind, and initComplete is
// raised last to let a waiting reveal go on.
platform::Routine SequenceGame::CompleteInit() {
    while (!AssetIndexReady()) co_await platform::NextFrame();
    for (const auto& label : resolveLabels) {
        if (label) label->gameObject()->SetActive(false);
    }
    // Only levels 1 and 2 force three answer tiles; other levels keep the count the game already
    // had.
    if (difficulty == 1 || difficulty == 2) answerTileCount = 3;
    ChooseMaterial();

    platform::Transform* layout = answerTileLayoutObject ? answerTileLayoutObject->transform() : transform();
    for (int i = 0; i < answerTileCount; ++i) {
        platform::GameObject* go = platform::Templates::Instantiate(activeTilePrefab, layout);
        GameTile* tile = go ? go->GetComponent<GameTile>() : nullptr;
        if (!tile) {
            platform::Log::Error("SequenceGame: the tile template \"" + activeTilePrefab + "\" made no tile");
            if (go) platform::Destroy(go);
            continue;
        }
        go->name = "AnswerTile" + std::to_string(i);
        if (!go->GetComponent<Draggable>()) go->AddComponent<DraggableObject>();
        answerTiles.emplace_back(tile);
    }
    // Tiles that could not be made were skipped, so the count is taken again from the list.
    // PickNextSequence draws the place of the right answer from this number, and it must not point
    // past the end.
    answerTileCount = static_cast<int>(answerTiles.size());

    // Each row tile is made beside its marker, under the same parent, so the marker's local
    // position can serve as the tile's. With no marker the tile goes under the game itself, spaced
    // 2.6 apart.
    for (int i = 0; i < kSequenceLength; ++i) {
        platform::GameObject* marker = i < static_cast<int>(sequenceSlots.size())
                                           ? sequenceSlots[static_cast<size_t>(i)].get()
                                           : nullptr;
        platform::Transform* parent = marker ? marker->transform()->parent() : transform();
        platform::GameObject* go = platform::Templates::Instantiate(activeTilePrefab, parent);
        GameTile* tile = go ? go->GetComponent<GameTile>() : nullptr;
        if (!tile) {
            platform::Log::Error("SequenceGame: no row tile from \"" + activeTilePrefab + "\"");
            if (go) platform::Destroy(go);
            // An empty entry keeps the indices lined up with the slots. Without it a later tile
            // would slip into the wrong place and index 5 would no longer be the answer's
            // position.
            sequenceTiles.emplace_back();
            continue;
        }
        go->name = "RowTile" + std::to_string(i);
        if (!go->GetComponent<SoundTrigger>()) go->AddComponent<SoundTrigger>();
        const Vector3 m = marker ? marker->transform()->localPosition() : Vector3(2.6f * i, 0, 0);
        const Vector3 home(m.x, m.y + kRowTileLift, -1.0f);
        go->transform()->SetLocalPosition(home);
        // The resting place in the row. The reveal moves the tile away and brings it back here,
        // and the drop box is placed from it.
        tile->homePosition = home;
        if (marker) marker->SetActive(false);
        sequenceTiles.emplace_back(tile);
    }

    // Has to come before PickNextSequence, which in the first round stores where the answer tiles
    // stand as their homes.
    if (UtilLayoutGroup* group = answerTileLayoutObject.get()) {
        group->wrap = answerTileCount;
        group->LoadChildren();
        group->LayoutObjects();
        group->ReparentChildrenToParent();
    }
    PickNextSequence();
    co_await platform::NextFrame();
    StartRoutine(startWhirlLoop());
    initComplete = true;
}

platform::Routine SequenceGame::startWhirlLoop() {
    // The sound of the intro while the first three tiles hover. RevealPuzzle and
    // ExitGameFromButton stop it.
    co_await platform::Wait(0.8f);
    if (!whirlLoop || !whirlLoop->isPlaying()) whirlLoop = kit::services().playLoop("whirl 02", 0.25f);
}

// Deals one round: a pattern, fresh material, the row's values, one right answer and the
// distractors. In round 0 it leaves three tiles hovering and GameStart begins the reveal; in later
// rounds it starts the reveal itself.
void SequenceGame::PickNextSequence() {
    // The gap is the last of six places. The reveal compares with this field, while DoCorrect and
    // the box placement below use index 5 directly, so they have to change together.
    answerLocation = 5;
    const auto& table = PatternsFor(difficulty);
    // An empty table falls back to a plain two-item alternation. The index relies on the random
    // draw leaving out its upper bound.
    activePattern =
        table.empty()
            ? std::vector<int>{0, 1}
            : table[static_cast<size_t>(RandomUtil::RandomIntInRange(0, static_cast<int>(table.size())))];
    // The picture list holds some keys twice; a repeat among the distractors would show the answer.
    shuffledMaterial = ArrayUtil::Shuffle(WithoutRepeats(MaterialFor(activeGoal)));
    // Play goes on after the log line; items the pattern asks for but the list lacks come out as
    // blank tiles.
    if (shuffledMaterial.size() < 3) {
        platform::Log::Error("SequenceGame: the material of " + ::ToString(activeGoal) +
                             " has fewer than three items");
    }
    activeSequence = BuildSequence(activePattern, shuffledMaterial);
    for (int i = 0; i < kSequenceLength && i < static_cast<int>(sequenceTiles.size()); ++i) {
        if (GameTile* tile = sequenceTiles[static_cast<size_t>(i)].get()) {
            tile->SetValue(activeSequence[static_cast<size_t>(i)], false, nullptr);
            tile->isCorrect = false;
        }
    }

    // The max keeps the range from being empty when no answer tile could be made.
    const int k = RandomUtil::RandomIntInRange(0, std::max(1, answerTileCount));
    correctAnswerTile.Reset();
    for (int i = 0; i < static_cast<int>(answerTiles.size()); ++i) {
        GameTile* tile = answerTiles[static_cast<size_t>(i)].get();
        if (!tile) continue;
        if (i == k) {
            tile->SetValue(activeSequence[static_cast<size_t>(answerLocation)], true, nullptr);
            tile->isCorrect = true;
            correctAnswerTile = tile->gameObject();
            solution = tile;
            continue;
        }
        tile->isCorrect = false;
        // The first three items are left to the pattern, so distractors start at the fourth and
        // can't match a row built from items 0 to 2. With three tiles and k = 1, tile 0 takes item
        // 3, tile 1 the answer and tile 2 item 5; item 4 goes unused.
        const size_t distractor = static_cast<size_t>(i) + 3;
        if (distractor < shuffledMaterial.size()) {
            tile->SetValue(shuffledMaterial[distractor], false, nullptr);
            tile->isCorrect = false;
        } else {
            platform::Log::Warning("SequenceGame: no distractor for answer tile " + std::to_string(i));
        }
    }

    // The sixth tile already carries the answer but stays hidden until DoCorrect shows it. Its
    // local home fits the drop box too, since the template puts both under the row.
    GameTile* last = sequenceTiles.size() > 5 ? sequenceTiles[5].get() : nullptr;
    if (answerArea && last) answerArea->transform()->SetLocalPosition(last->homePosition);
    if (last) last->gameObject()->SetActive(false);
    if (answerArea) answerArea->gameObject()->SetActive(false);
    for (const auto& tile : answerTiles) {
        if (tile) tile->gameObject()->SetActive(false);
    }

    if (currentRound == 0) {
        // Taken once, while the tiles stand where the layout put them. Later in the game CountOff
        // drops them far below, so a second reading would store the wrong places.
        if (!homesRecorded) {
            for (const auto& tile : answerTiles) {
                if (tile) tile->homePosition = tile->transform()->localPosition();
            }
            homesRecorded = true;
        }
        for (int i = 3; i < static_cast<int>(sequenceTiles.size()); ++i) {
            if (GameTile* tile = sequenceTiles[static_cast<size_t>(i)].get())
                tile->gameObject()->SetActive(false);
        }
        // The three hovering tiles stay visible with their values set. The endless loop runs until
        // RevealPuzzle kills it and flies them to the row.
        for (int i = 0; i < 3 && i < static_cast<int>(sequenceTiles.size()); ++i) {
            GameTile* tile = sequenceTiles[static_cast<size_t>(i)].get();
            PathAnimation* path =
                i < static_cast<int>(idlepath.size()) ? idlepath[static_cast<size_t>(i)].get() : nullptr;
            if (tile) DoIdle(tile->gameObject(), path);
        }
        return;
    }
    for (const auto& ref : sequenceTiles) {
        GameTile* tile = ref.get();
        if (!tile) continue;
        tile->gameObject()->SetActive(false);
        // LoadNextRound faded the tiles to 0.3, so they are brought back to full strength before
        // they drop in again.
        SetRowTileAlpha(tile, 1.0f, 0.01f, 0.0f);
    }
    StartRoutine(RevealPuzzle());
}

// Fades the tile's text if it has one, otherwise its first sprite. The running fade is killed
// first because two can overlap: the sixth tile's fade in LoadNextRound ends after 0.25 + 0.7 =
// 0.95 s, but the next round is dealt after 0.8 s.
void SequenceGame::SetRowTileAlpha(GameTile* tile, float alpha, float duration, float delay) {
    if (platform::TextMesh* text = TextOf(tile)) {
        platform::Tweens::Kill(text);
        kit::TweenAlpha(text, alpha, duration).SetDelay(delay);
        return;
    }
    auto* sprite = tile ? tile->GetComponentInChildren<platform::SpriteRenderer>(true) : nullptr;
    if (!sprite) return;
    platform::Tweens::Kill(sprite);
    kit::TweenAlpha(sprite, alpha, duration).SetDelay(delay);
}

void SequenceGame::DoIdle(platform::GameObject* seqTile, PathAnimation* path) {
    if (!seqTile) return;
    if (!path || path->waypoints.empty()) {
        platform::Log::Warning("SequenceGame: no hover path for " + seqTile->name + "; it waits in place");
        return;
    }
    // The path's points are places in the row's space, so the tile hovers where the path was drawn.
    platform::DOLocalPath(seqTile->transform(), path->waypoints, 2.0f, path->pathType)
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopType::Restart);
}

// ---- play ----

void SequenceGame::GameStart() {
    BaseGame::GameStart();
    ListenForAnswers(true);
    StartRoutine(RevealPuzzle());
}

// Unsubscribes before subscribing, so a second call with true does not make one drop count twice.
// With false it only removes, and repeating that does no harm; GameEnd and ClearEventListeners can
// both lead here.
void SequenceGame::ListenForAnswers(bool on) {
    EventManager* events = kit::Existing<EventManager>();
    if (!events) return;
    events->DragStart.Unsubscribe(this, &SequenceGame::OnDragStart);
    events->DragRelease.Unsubscribe(this, &SequenceGame::OnDragRelease);
    events->ObjectTouched.Unsubscribe(this, &SequenceGame::OnTouch);
    if (!on) return;
    events->DragStart.Subscribe(this, &SequenceGame::OnDragStart);
    events->DragRelease.Subscribe(this, &SequenceGame::OnDragRelease);
    events->ObjectTouched.Subscribe(this, &SequenceGame::OnTouch);
}

// Shows the round with input off: head prompt, row tiles one by one, a count along the five
// visible ones, then the answer tiles and the tail prompt. With six row tiles and three answers
// that takes about 1 + 1.8 + 3.75 + 1.35 = 7.9 s before the child can drag.
platform::Routine SequenceGame::RevealPuzzle() {
    // A start that comes before the material is ready waits for it.
    while (!initComplete) co_await platform::NextFrame();
    SetInputEnabled(false);
    HandlePuzzlePop();
    SetQuestionPrompt(std::vector<std::string>{});
    if (whirlLoop) whirlLoop->Stop();
    QuestionPrompt prompt;
    const bool hasPrompt = promptsByCategory.TryGetValue(ActiveTopic(), prompt);
    if (hasPrompt && prompt.promptHead) kit::services().playClip(prompt.promptHead, 1.0f);

    // Lifts the tiles above their homes so they can fall in. The first three of round 0 are left
    // out because they fly in from their hover loops.
    for (int i = 0; i < static_cast<int>(sequenceTiles.size()); ++i) {
        GameTile* tile = sequenceTiles[static_cast<size_t>(i)].get();
        if (!tile || (currentRound == 0 && i < 3)) continue;
        const Vector3 home = tile->homePosition;
        tile->transform()->SetLocalPosition(Vector3(home.x, home.y + kDropHeight, home.z - 1.0f));
    }

    co_await platform::Wait(1.0f);
    if (MonkeyController* monkey = Monkey()) {
        if (currentRound == 0) {
            monkey->StartReactToGameReveal(0);
        } else {
            monkey->DoSideSmile(0);
        }
    }

    for (int i = 0; i < static_cast<int>(sequenceTiles.size()); ++i) {
        GameTile* tile = sequenceTiles[static_cast<size_t>(i)].get();
        platform::GameObject* marker = i < static_cast<int>(sequenceSlots.size())
                                           ? sequenceSlots[static_cast<size_t>(i)].get()
                                           : nullptr;
        if (tile) {
            tile->gameObject()->SetActive(true);
            platform::Transform* t = tile->transform();
            // The marker is held by a reference and checked again in the callback, because it runs
            // when the tile lands, half a second after this step.
            platform::Ref<platform::GameObject> markerRef(marker);
            auto showMarker = [markerRef](bool stretch) {
                if (!markerRef) return;
                markerRef->SetActive(true);
                if (stretch) platform::DOScaleY(markerRef->transform(), 1.0f, 0.05f);
                if (platform::SpriteRenderer* sprite = MarkerSprite(markerRef.get()))
                    kit::TweenColor(sprite, platform::Color::White(), 0.25f);
            };
            if (i <= 2 && currentRound == 0) {
                // The hover loop has no end of its own; left running it would pull against the
                // move to the row.
                platform::Tweens::Kill(t);
                if (SoundManager* sound = Sound()) sound->PlayFastWooshIn(0);
                platform::DOLocalMove(t, tile->homePosition, 0.5f)
                    .SetEase(platform::Ease::OutSine)
                    .OnComplete([showMarker] {
                        if (SoundManager* sound = Sound()) sound->PlaySnapIn(0);
                        showMarker(false);
                    });
                platform::DOScale(t, kRowScale, 0.5f);
            } else if (i == answerLocation) {
                // The answer's tile goes to its home unseen, ready for DoCorrect to switch on, and
                // the drop box opens in its place from zero height.
                tile->gameObject()->SetActive(false);
                t->SetLocalPosition(tile->homePosition);
                if (GameAnswerArea* area = answerArea.get()) {
                    area->transform()->SetLocalScale(Vector3(1, 0, 1));
                    area->gameObject()->SetActive(true);
                    if (SoundManager* sound = Sound()) sound->PlayAnswerBoxAppear(0);
                    AnimationUtil::ScaleToWithVerticalSquash(area->gameObject(), 1.0f, 0.3f, 1.0f, 0.0f);
                }
            } else {
                StartDragParticles(tile);
                if (SoundManager* sound = Sound()) sound->PlayLittleSparkleIn(0);
                platform::DOLocalMove(t, tile->homePosition, 0.5f)
                    .SetEase(platform::Ease::InCubic)
                    .OnComplete([showMarker] {
                        if (SoundManager* sound = Sound()) sound->PlaySnapIn(0);
                        showMarker(true);
                    });
                AnimationUtil::ScaleToWithVerticalStretch(tile->gameObject(), kRowScale, 0.3f, 1.0f, 0.0f);
            }
        }
        co_await platform::Wait(kRevealStep);
        StopDragParticles(tile);
    }

    // Count along the five visible positions.
    for (int i = 0; i < 5 && i < static_cast<int>(sequenceTiles.size()); ++i) {
        if (GameTile* tile = sequenceTiles[static_cast<size_t>(i)].get()) {
            AnimationUtil::SmallPop(tile->gameObject(), 1.1f, 0.95f, 0.0f);
            tile->PlayTileSound("");
        }
        co_await platform::Wait(kCountAlongStep);
    }

    // Rebuilt every round; without the clear the same tiles would be entered again each time.
    answerSetObjects.clear();
    for (const auto& ref : answerTiles) {
        GameTile* tile = ref.get();
        if (!tile) continue;
        platform::Transform* t = tile->transform();
        platform::Tweens::Kill(t);
        const Vector3 home = tile->homePosition;
        // Answer tiles come up from below, unlike the row, which drops from above. Position and
        // scale are set afresh because the last round may have left the tile fallen away.
        t->SetLocalPosition(Vector3(home.x, home.y - kDropHeight, home.z));
        t->SetLocalScale(Vector3(1, 1, 1));
        StartDragParticles(tile);
        tile->gameObject()->SetActive(true);
        platform::DOLocalMove(t, home, 0.65f).SetEase(platform::Ease::InCirc);
        auto squash = platform::Sequence::Create();
        squash.SetTarget(t);
        squash.AppendInterval(0.6f);
        squash.Append(platform::DOScale(t, Vector3(0.95f, 1.1f, 1), 0.1f));
        squash.Append(platform::DOScale(t, Vector3(1.1f, 0.9f, 1), 0.1f));
        squash.Append(platform::DOScale(t, Vector3(1, 1.05f, 1), 0.1f));
        squash.Append(platform::DOScale(t, Vector3(1, 1, 1), 0.1f));
        if (SoundManager* sound = Sound()) sound->PlayLittleSparkleIn(0);
        answerSetObjects.emplace_back(tile->gameObject());
        co_await platform::Wait(kRiseStep);
    }
    // The last tile's rise takes 0.65 s and 0.2 s of it went by in the loop, so it is home when
    // this wait ends and the particles stop.
    co_await platform::Wait(0.45f);
    for (const auto& tile : answerTiles) StopDragParticles(tile.get());
    // With three tiles this is 0.3 s, which brings the last one 0.95 s into a squash that runs to
    // 1.0 s. That is why the rest state is written out below instead of being taken from where the
    // tile is.
    co_await platform::Wait(static_cast<float>(answerTileCount) * 0.1f);

    AnimateAnswerSet(1.0f);
    for (const auto& ref : answerTiles) {
        GameTile* tile = ref.get();
        if (!tile) continue;
        // The rise may still be settling: the rest state is the home, at full size.
        if (auto* state = tile->GetComponent<TweenStateHelper>()) {
            state->homePosition = tile->homePosition;
            state->homeScale = Vector3(1, 1, 1);
        }
    }
    if (MonkeyController* monkey = Monkey()) {
        if (currentRound == 0) {
            monkey->StopReactToGameReveal(0);
        } else {
            monkey->DoIdle(0);
        }
    }
    if (hasPrompt && prompt.promptTail) kit::services().playClip(prompt.promptTail, 1.0f);
    SetInputEnabled(true);
    // Idle time counts only from here, when the tiles can be moved and a hint makes sense.
    checkForIdle = true;
}

// Touch events come from the shared event manager, so the game has to sort out its own tiles. Row
// tiles count here as well as answers: both speak when touched.
bool SequenceGame::IsOwnTile(platform::GameObject* go) const {
    if (!go) return false;
    for (const auto& tile : answerTiles)
        if (tile && tile->gameObject() == go) return true;
    for (const auto& tile : sequenceTiles)
        if (tile && tile->gameObject() == go) return true;
    return false;
}

// Narrower than IsOwnTile: row tiles give null, so the drag handlers ignore them.
GameTile* SequenceGame::AnswerTileOf(platform::GameObject* go) const {
    if (!go) return nullptr;
    for (const auto& tile : answerTiles)
        if (tile && tile->gameObject() == go) return tile.get();
    return nullptr;
}

void SequenceGame::OnTouch(Touchable* touched) {
    if (!touched || !IsOwnTile(touched->gameObject())) return;
    if (GameTile* tile = touched->GetComponent<GameTile>()) tile->PlayTileSound("");
}

// Stops the answer tiles' animation so it can't move the tile under the finger, and holds back the
// idle hint until the tile is home again.
void SequenceGame::OnDragStart(Draggable* dragged) {
    GameTile* tile = dragged ? AnswerTileOf(dragged->gameObject()) : nullptr;
    if (!tile) return;
    StopAnimateAnswerSet();
    checkForIdle = false;
    ResetIdleTime();
    kit::services().playDragPickUp();
    StartDragParticles(tile);
}

// A drop counts when the tile's collider touches the box's, not when it is centred on it. With no
// box, or a collider missing on either, the tile simply goes home.
void SequenceGame::OnDragRelease(Draggable* dragged) {
    GameTile* tile = dragged ? AnswerTileOf(dragged->gameObject()) : nullptr;
    if (!tile) return;
    StopDragParticles(tile);
    auto* own = tile->GetComponent<platform::Collider2D>();
    auto* box = answerArea ? answerArea->GetComponent<platform::Collider2D>() : nullptr;
    if (own && box && own->IsTouching(box)) {
        if (SoundManager* sound = Sound()) sound->PlayDragRelease();
        const Vector3 at = answerArea->transform()->position();
        const Vector3 here = tile->transform()->position();
        // Snaps to the middle of the box but keeps the tile's own depth, so its drawing order does
        // not change.
        tile->transform()->SetPosition(Vector3(at.x, at.y, here.z));
        // Off before the answer is judged, so a second drop can't come in meanwhile. DoWrong turns
        // it on again after the shake; after a right answer the next reveal does.
        SetInputEnabled(false);
        HandleResponse(tile->isCorrect, tile);
        return;
    }
    ReturnHome(tile);
}

void SequenceGame::ReturnHome(GameTile* tile) {
    // Both things OnDragStart stopped are taken up again in the callback, once the tile has
    // arrived.
    tile->DoResetPosition(platform::BoundTo(this, [this] {
        checkForIdle = true;
        AnimateAnswerSet(0.8f);
    }));
}

// Swaps the dropped tile for the hidden sixth row tile, which got the same value in
// PickNextSequence. From then on the row is complete and CountOff can treat its tiles alike.
void SequenceGame::DoCorrect(GameTile* tile) {
    StopAnimateAnswerSet();
    if (answerArea) answerArea->gameObject()->SetActive(false);
    if (MonkeyController* monkey = Monkey()) monkey->DoYesAnim(0);
    if (SoundManager* sound = Sound()) sound->PlayAnswerPositivePop(0);
    if (sequenceTiles.size() > 5 && sequenceTiles[5]) sequenceTiles[5]->gameObject()->SetActive(true);
    if (tile) tile->gameObject()->SetActive(false);
    StartRoutine(CountOff());
}

// Ends a solved round: clears the markers and answer tiles, lifts one repetition out of the row,
// then goes on to the next round or, after the third, to the end.
platform::Routine SequenceGame::CountOff() {
    for (const auto& marker : sequenceSlots) {
        if (platform::SpriteRenderer* sprite = MarkerSprite(marker.get()))
            kit::TweenColor(sprite, platform::Color(1, 1, 1, 0), 0.25f);
    }
    platform::Camera* camera = platform::Camera::main();
    // A world height of twice the camera's size below zero, for example -16 for a size of 8, which
    // is also the value used when there is no camera.
    const float fallTo = -2.0f * (camera ? camera->orthographicSize : 8.0f);
    for (int i = 0; i < static_cast<int>(answerTiles.size()); ++i) {
        if (GameTile* tile = answerTiles[static_cast<size_t>(i)].get()) {
            platform::DOMoveY(tile->transform(), fallTo, 1.0f)
                .SetEase(platform::Ease::InCubic)
                .SetDelay(static_cast<float>(i) * 0.15f);
        }
    }

    // The lifted repetition stands in the middle of the game, under the row.
    const bool threeItems = activePattern.size() >= 3;
    // The last repetition of a three-step pattern is tiles 3, 4 and 5; of a two-step one, tiles 4
    // and 5. The places list matches that count: tile 5 takes places[2] in the first case and
    // places[1] in the second. A longer row would need more places.
    const int firstLifted = threeItems ? 3 : 4;
    const std::vector<Vector3> places = threeItems ? std::vector<Vector3>{{-3, 0, 0}, {2, 0, 0}, {7, 0, 0}}
                                                   : std::vector<Vector3>{{-2, 0, 0}, {4, 0, 0}};
    co_await platform::Wait(0.2f);
    size_t labelIndex = 0;
    for (int i = 0; i < static_cast<int>(sequenceTiles.size()); ++i) {
        GameTile* tile = sequenceTiles[static_cast<size_t>(i)].get();
        if (!tile) continue;
        if (i < firstLifted) {
            tile->gameObject()->SetActive(false);
            continue;
        }
        // The places are in the game's own space, while the move below works in world space.
        const Vector3 place = transform()->TransformPoint(places[static_cast<size_t>(i - firstLifted)]);
        platform::Transform* t = tile->transform();
        // The callback runs after the flight, so tile and caption are held by reference and looked
        // up again there.
        platform::Ref<GameTile> tileRef(tile);
        platform::Ref<platform::TextMesh> label;
        if (activeGoal == Goal::SETS && labelIndex < resolveLabels.size())
            label = resolveLabels[labelIndex++];
        auto lift = platform::Sequence::Create();
        lift.SetTarget(t);
        lift.Append(platform::DOMove(t, place, 0.4f).SetEase(platform::Ease::InQuad));
        lift.Join(platform::DOScale(t, kLiftScale, 0.4f).SetEase(platform::Ease::InQuad));
        lift.AppendCallback([tileRef, label] {
            GameTile* lifted = tileRef.get();
            if (!lifted) return;
            lifted->PlayTileSound("");
            auto* picture = dynamic_cast<GameTileSet*>(lifted);
            if (!picture || !label) return;
            label->text = Lower(picture->GetLabel());
            const Vector3 p = lifted->transform()->position();
            label->transform()->SetPosition(Vector3(p.x, p.y - kLabelDrop, p.z));
            label->gameObject()->SetActive(true);
            // Made clear before the fade so the caption does not flash at full strength.
            label->color.a = 0.0f;
            kit::TweenAlpha(label.get(), 1.0f, 0.4f);
        });
        lift.Append(platform::DOScale(t, 1.25f, 0.08f));
        lift.Append(platform::DOScale(t, 1.38f, 0.08f));
        lift.Append(platform::DOScale(t, 1.35f, 0.08f));
        co_await platform::Wait(kLiftStep);
    }

    co_await platform::Wait(0.4f);
    // Counted up before the next round is dealt: PickNextSequence takes round 0 for the intro and
    // would wait for a GameStart that does not come again.
    currentRound += 1;
    if (currentRound >= 3) {
        StartRoutine(GameEndDelayed(0.3f));
        co_return;
    }
    if (currentRound == 1) {
        kit::services().playOneShot("v_praise_thatsthepattern", 1.0f, nullptr, 0.0f, 1.0f);
    } else if (SoundManager* sound = Sound()) {
        sound->PlayVocalPraiseGeneric(0);
    }
    co_await platform::Wait(0.7f);
    StartRoutine(LoadNextRound(0.3f));
}

// Clears the solved row and deals the next round. Tiles leave 0.05 s apart, sinking and fading.
platform::Routine SequenceGame::LoadNextRound(float delay) {
    co_await platform::Wait(delay);
    for (const auto& label : resolveLabels) {
        if (label) label->gameObject()->SetActive(false);
    }
    for (int i = 0; i < static_cast<int>(sequenceTiles.size()); ++i) {
        GameTile* tile = sequenceTiles[static_cast<size_t>(i)].get();
        if (!tile) continue;
        const float start = static_cast<float>(i) * 0.05f;
        platform::DOMoveY(tile->transform(), -10.0f, 0.8f).SetEase(platform::Ease::InSine).SetDelay(start);
        SetRowTileAlpha(tile, 0.3f, 0.7f, start);
    }
    co_await platform::Wait(0.8f);
    for (const auto& tile : sequenceTiles) {
        // The lifted tiles were left at 1.35, and the reveal scales from whatever size it finds.
        if (tile) tile->transform()->SetLocalScale(Vector3(1, 1, 1));
    }
    PickNextSequence();
}

// Shakes the tile in the box, then gives input back and sends the tile home. Without a tile there
// is no shake to wait for, so input returns at once; otherwise the game would stay locked.
void SequenceGame::DoWrong(GameTile* tile) {
    if (MonkeyController* monkey = Monkey()) monkey->DoNoAnim(0);
    if (SoundManager* sound = Sound()) sound->PlayAnswerNegative(0);
    if (!tile) {
        SetInputEnabled(true);
        return;
    }
    platform::Ref<GameTile> tileRef(tile);
    AnimationUtil::ShakeLeftRight(tile->gameObject(), 0.4f, 1.0f, 0.0f, 0.0f,
                                  platform::BoundTo(this, [this, tileRef] {
                                      // If the game ended during the shake, input must stay off
                                      // and the tile stays where it is.
                                      if (gameEndTriggered) return;
                                      SetInputEnabled(true);
                                      checkForIdle = true;
                                      if (!tileRef) return;
                                      tileRef->DoResetPosition(platform::BoundTo(this, [this] {
                                          AnimateAnswerSet(0.8f);
                                          CheckForTutorialTrigger();
                                      }));
                                  }));
}

// ---- hints and the end ----

void SequenceGame::HandleIdle() {
    BaseGame::HandleIdle();
    ShowTut();
}

// Shows the hand dragging the right tile to the box, in world positions. If either is missing the
// tutorial is ended at once, as no hand movement will come to end it through the callback.
void SequenceGame::ShowTut() {
    BaseGame::ShowTut();
    if (!correctAnswerTile || !answerArea) {
        EndTut();
        return;
    }
    TutorialHandDrag(correctAnswerTile->transform()->position(), answerArea->transform()->position(), 0.0f,
                     true, platform::BoundTo(this, &SequenceGame::EndTut));
}

platform::Routine SequenceGame::GameEndDelayed(float delay) {
    co_await platform::Wait(delay);
    GameEnd();
}

void SequenceGame::GameEnd() {
    BaseGame::GameEnd();
    ClearEventListeners();
}

// Adds the game's three drag and touch handlers to what the base class removes.
void SequenceGame::ClearEventListeners() {
    BaseGame::ClearEventListeners();
    ListenForAnswers(false);
}

void SequenceGame::ExitGameFromButton() {
    BaseGame::ExitGameFromButton();
    // Leaving before the reveal would otherwise let the intro loop play on.
    if (whirlLoop) whirlLoop->Stop();
}

// ---- the template ----
// The pattern game's template: the row of six markers, the drop box over the sixth, the answer tiles'
// layout below, the picture captions, the hover paths of the intro and the questions per topic.

namespace {

using Topic = Constants::GAME_CATEGORIES;
using platform::Vector3;

// The row sits right of the character: six places 2.55 apart, centred a little right of the middle.
constexpr float kFirstSlotX = -3.8f;
// Gives slots at -3.8, -1.25, 1.3, 3.85, 6.4 and 8.95, with the middle at 2.575.
constexpr float kSlotSpacing = 2.55f;
constexpr float kSlotY = 0.9f;
constexpr float kAnswerRowY = -4.7f;
constexpr float kAnswerCell = 2.9f;
constexpr float kLabelSize = 9.0f;

// One topic's written question and the voice line that closes the reveal.
struct TopicQuestion {
    Topic topic;
    const char* text;
    const char* tailVoice;
};

const TopicQuestion kQuestions[] = {
    {Topic::READING, "Which letter comes next?", "v_inst_which_letter_comes_next"},
    {Topic::MATH, "Which number comes next?", "v_inst_which_number_comes_next"},
    {Topic::MISC, "What comes next?", "v_inst_what_comes_next"},
};
// The opening voice line is the same for each topic; only the closing question differs.
constexpr const char* kHeadVoice = "v_inst_look_at_the_pattern";

// A closed loop around `centre`, ending where it starts, so a restarted lap has no jump.
std::vector<Vector3> HoverLoop(Vector3 centre, float rx, float ry) {
    std::vector<Vector3> points;
    constexpr int kSteps = 8;
    // The point passed as centre is the lowest of the loop and comes last. With centre (-2.6,
    // -1.6), rx 0.9 and ry 0.7, step 2 is (-1.7, -0.9), step 4 the top at (-2.6, -0.2) and step 8
    // the centre again.
    for (int k = 1; k <= kSteps; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / kSteps;
        points.emplace_back(centre.x + rx * std::sin(a), centre.y + ry * (1.0f - std::cos(a)), centre.z);
    }
    return points;
}

// Builds the object tree and hands the game its parts. No tiles are made here, since their
// template depends on the topic; CompleteInit makes them from one of the three names set below.
platform::GameObject* BuildSequenceGame(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("SequenceGame", parent);
    auto* game = root->AddComponent<SequenceGame>();
    game->controlTrackingType = Constants::KNACK_CATEGORIES::PATTERNS;
    game->knackPositiveValue = 1;
    game->knackNegativeValue = -1;
    game->tilePrefabChar = "GameTileText";
    game->tilePrefabShape = "GameTileShape";
    game->tilePrefabSet = "GameTileSet";

    platform::GameObject* content = platform::GameObject::Create("Content", root->transform());
    game->gameContent = content;
    platform::Transform* row = platform::GameObject::Create("Row", content->transform())->transform();
    for (int i = 0; i < SequenceGame::kSequenceLength; ++i) {
        platform::GameObject* marker = platform::GameObject::Create("Slot" + std::to_string(i), row);
        marker->transform()->SetLocalPosition(Vector3(kFirstSlotX + kSlotSpacing * i, kSlotY, 0));
        platform::SpriteRenderer* bar = kit::PictureChild(marker->transform(), "Bar", "seq_slot_marker");
        bar->color = platform::Color(1, 1, 1, 0);  // tinted in as the tile lands
        game->sequenceSlots.emplace_back(marker);
    }
    // Placed under the row so that a row tile's local home can be used as the box's position.
    if (platform::GameObject* box = platform::Templates::Instantiate("GameAnswerArea", row)) {
        game->answerArea = box->GetComponent<GameAnswerArea>();
    }

    // Three captions are enough because CountOff lifts at most three tiles. They start visible and
    // CompleteInit hides them.
    for (int i = 0; i < 3; ++i) {
        platform::TextMesh* label = kit::TextChild(content->transform(), "Label" + std::to_string(i),
                                                   kLabelSize, kit::kInk, {4.0f, 1.2f}, 3);
        game->resolveLabels.emplace_back(label);
    }

    // Before the reveal the first three tiles drift in loose loops over the row.
    const Vector3 hoverCentres[] = {{-2.6f, -1.6f, -1}, {1.6f, -0.8f, -1}, {5.8f, -1.6f, -1}};
    // One path for each hovering tile, by index; the loops widen from 0.9 to 1.1 to 1.3 so the
    // tiles don't move alike.
    for (int i = 0; i < 3; ++i) {
        platform::GameObject* holder = platform::GameObject::Create("HoverPath" + std::to_string(i), row);
        auto* path = holder->AddComponent<PathAnimation>();
        path->waypoints = HoverLoop(hoverCentres[i], 0.9f + 0.2f * i, 0.7f);
        game->idlepath.emplace_back(path);
    }

    platform::GameObject* layoutObject = platform::GameObject::Create("AnswerTiles", content->transform());
    // Two and a half steps from the first slot is the middle of six, x = 2.575, so the answers sit
    // centred under the row.
    layoutObject->transform()->SetLocalPosition(Vector3(kFirstSlotX + 2.5f * kSlotSpacing, kAnswerRowY, -1));
    auto* layout = layoutObject->AddComponent<UtilLayoutGroup>();
    // Cells of equal width whatever the tiles draw while their pictures still load.
    layout->useBoxWidth = true;
    layout->boxSize.extents = Vector3(2.0f * kAnswerCell, 1.0f, 0.0f);
    game->answerTileLayoutObject = layout;

    if (platform::GameObject* banner =
            platform::Templates::Instantiate("QuestionPromptArea", content->transform())) {
        game->questionPromptArea = banner->GetComponent<QuestionPromptArea>();
    }
    for (const TopicQuestion& q : kQuestions) {
        QuestionPrompt prompt;
        prompt.promptTextHead = q.text;
        // The entry is set before the clips for the same topic are requested, so storing the text
        // can't replace an entry that already holds them.
        game->promptsByCategory.Set(q.topic, prompt);
        kit::LoadPromptClip(*game, q.topic, kHeadVoice, true);
        kit::LoadPromptClip(*game, q.topic, q.tailVoice, false);
    }
    return root;
}

// Constructing this constant at program start registers the builder under its name, so the game
// can be made by name without a direct call.
const platform::TemplateRegistrar kSequenceTemplate("SEQUENCES", BuildSequenceGame);

}  // namespace
