// The sorting game: goals by topic and skill, the jar's wait and reveal, the judged drops, the hint and
// the end once every tile is sorted.

#include "games/shapes/SortBucketGame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "characters/MonkeyController.h"
#include "core/AnimationUtil.h"
#include "core/ArrayUtil.h"
#include "core/Draggable.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/RandomUtil.h"
#include "core/SoundManager.h"
#include "gamekit/DraggableObject.h"
#include "gamekit/GameContext.h"
#include "gamekit/GameTile.h"
#include "gamekit/GameTileShape.h"
#include "gamekit/GameTileText.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitFind.h"
#include "gamekit/KitServices.h"
#include "gamekit/ParticlesGameTile.h"
#include "gamekit/QuestionPromptArea.h"
#include "games/shapes/SortBucket.h"
#include "platform/log/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/Material.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenShortcuts.h"

namespace {

using Knack = Constants::KNACK_CATEGORIES;
using Shape = Constants::SHAPES;
using Topic = Constants::GAME_CATEGORIES;
using platform::Vector3;

using kit::ActiveTopic;
using kit::Hub;
using kit::Monkey;
using kit::Sound;

// Runs a round in which tiles thrown out of a jar are dragged into the bucket with the matching
// goal. GameInit draws two goals and hides the buckets; GameStart leads to DoRevealCo, which deals
// the tiles, shows the goals and only then subscribes to drags and enables input. OnDragRelease
// judges a drop and hands it to CorrectCo or WrongCo, which give input back when done. answerTiles
// holds the unsorted tiles: CorrectCo takes each sorted one out and ends the game when none is
// left. The last part builds the objects and registers them as a template.
float KnackScore(Knack category) {
    GameManager* hub = Hub();
    return hub ? hub->GetSingleKnackScore(category) : 0.0f;
}

// Plays the sound once at full volume with the same remaining settings each time.
void OneShot(const std::string& key) { kit::services().playOneShot(key, 1.0f, nullptr, 0.0f, 1.0f); }

// Positive Euler angles, as the tiles keep their home turn.
Vector3 PositiveEuler(Vector3 e) {
    // fmod keeps the sign of its input, so a negative rest needs one more full turn: -8 becomes
    // 352 and -370 becomes 350.
    auto wrap = [](float a) {
        a = std::fmod(a, 360.0f);
        return a < 0.0f ? a + 360.0f : a;
    };
    return {wrap(e.x), wrap(e.y), wrap(e.z)};
}

// Both ends are included, so 'a' to 'f' gives six one-letter strings. A start beyond the end gives
// an empty list.
std::vector<std::string> Letters(char from, char to) {
    std::vector<std::string> out;
    for (char c = from; c <= to; ++c) out.emplace_back(1, c);
    return out;
}

// Returns a reference to one of its arguments, so the lists must outlive the call; the goal tables
// are function statics and do. Any level other than 1 or 2 picks the hard list.
template <class T>
const std::vector<T>& ByDifficulty(int level, const std::vector<T>& easy, const std::vector<T>& medium,
                                   const std::vector<T>& hard) {
    if (level == 1) return easy;
    if (level == 2) return medium;
    return hard;
}

}  // namespace

// ---- goal tables ----

const std::vector<std::string>& SortBucketGame::availNumbersEasy() {
    // Built on the first call and kept. Every goal table needs at least two different entries,
    // since the goal makers read goals[0] and goals[1] without a size check, and equal goals would
    // make both buckets right.
    static const std::vector<std::string> t{"1", "2", "3", "4"};
    return t;
}
const std::vector<std::string>& SortBucketGame::availNumbersMedium() {
    static const std::vector<std::string> t{"1", "2", "3", "4", "5", "6", "7"};
    return t;
}
const std::vector<std::string>& SortBucketGame::availNumbersHard() {
    static const std::vector<std::string> t{"2", "3", "4", "5", "6", "7", "8", "9"};
    return t;
}
const std::vector<std::string>& SortBucketGame::availLettersEasy() {
    static const std::vector<std::string> t = Letters('a', 'f');
    return t;
}
const std::vector<std::string>& SortBucketGame::availLettersMedium() {
    static const std::vector<std::string> t = Letters('a', 'z');
    return t;
}
const std::vector<std::string>& SortBucketGame::availLettersHard() {
    // The same alphabet as level 2; level 3 differs by dealing 8 tiles instead of 7 and by calling
    // RandoColor on them.
    static const std::vector<std::string> t = Letters('a', 'z');
    return t;
}
const std::vector<Shape>& SortBucketGame::availShapesEasy() {
    static const std::vector<Shape> t{Shape::SQUARE, Shape::CIRCLE, Shape::TRIANGLE};
    return t;
}
const std::vector<Shape>& SortBucketGame::availShapesMedium() {
    static const std::vector<Shape> t{Shape::SQUARE, Shape::CIRCLE, Shape::TRIANGLE, Shape::RECTANGLE,
                                      Shape::OVAL};
    return t;
}
const std::vector<Shape>& SortBucketGame::availShapesHard() {
    static const std::vector<Shape> t{Shape::SQUARE, Shape::CIRCLE,   Shape::TRIANGLE, Shape::RECTANGLE,
                                      Shape::OVAL,   Shape::PENTAGON, Shape::HEXAGON,  Shape::OCTAGON};
    return t;
}

// Tiles are dealt in turn to the two goals, so the largest count, 8, gives each bucket four tiles,
// exactly the four slots MakeBucket creates. Raising it needs more slots as well.
int SortBucketGame::TileCountFor(int level) {
    if (level <= 1) return 6;
    if (level == 2) return 7;
    return 8;
}

// A score equal to a threshold already belongs to the higher level.
int SortBucketGame::DifficultyForScore(float score) {
    if (score < kDifficulty2Score) return 1;
    if (score < kDifficulty3Score) return 2;
    return 3;
}

bool SortBucketGame::ShapesTopic() const { return ActiveTopic() == Topic::MISC; }

// ---- set-up ----

void SortBucketGame::Awake() {
    BaseGame::Awake();
    // The markers only give positions and turns, which the reveal can still read while they are
    // inactive.
    for (const auto& marker : answerLocations) {
        if (marker) marker->SetActive(false);
    }
}

void SortBucketGame::GameInit() {
    BaseGame::GameInit();
    // The goals are written into the buckets here, long before they are seen. The buckets then
    // stay hidden until the reveal, which leaves the jar alone on the floor.
    PickQuestion();
    if (leftBucket) leftBucket->gameObject()->SetActive(false);
    if (rightBucket) rightBucket->gameObject()->SetActive(false);
    StartRoutine(DoIdleCycle());
}

void SortBucketGame::PickQuestion() {
    // Old clips are dropped first, since the goal makers below add theirs to the list.
    ClearQuestionPromptClips();
    topicServed_ = true;
    switch (ActiveTopic()) {
        case Topic::MATH:
            secondaryTrackingType = Knack::NUMBER_RECOG;
            GenerateMathOptions();
            break;
        case Topic::READING:
            secondaryTrackingType = Knack::LETTER_RECOG;
            GenerateLetterOptions();
            break;
        case Topic::MISC:
            secondaryTrackingType = Knack::SHAPES;
            GenerateShapeOptions();
            break;
        default:
            // No goals can be drawn outside the three topics: the game ends rather than wait for ever.
            topicServed_ = false;
            platform::Log::Error("SortBucketGame: the topic " + ::ToString(ActiveTopic()) +
                                 " has no sorting goals; the game ends");
            break;
    }
}

void SortBucketGame::GenerateMathOptions() {
    difficulty = DifficultyForScore(KnackScore(Knack::NUMBER_RECOG));
    // The shuffled list is a separate result, as the tables are const. Taking its first two
    // entries gives two different goals without drawing again on a repeat.
    const auto goals = ArrayUtil::Shuffle(
        ByDifficulty(difficulty, availNumbersEasy(), availNumbersMedium(), availNumbersHard()));
    if (leftBucket) leftBucket->targetString = goals[0];
    if (rightBucket) rightBucket->targetString = goals[1];
    SetQuestionPrompt(std::vector<std::string>{"Sort the numbers into their buckets."});
    AddQuestionPromptClip("v_inst_put_numbers_buckets_2", 0, 0);
}

void SortBucketGame::GenerateLetterOptions() {
    difficulty = DifficultyForScore(KnackScore(Knack::LETTER_RECOG));
    const auto goals = ArrayUtil::Shuffle(
        ByDifficulty(difficulty, availLettersEasy(), availLettersMedium(), availLettersHard()));
    if (leftBucket) leftBucket->targetString = goals[0];
    if (rightBucket) rightBucket->targetString = goals[1];
    SetQuestionPrompt(std::vector<std::string>{"Sort the letters into their buckets."});
    AddQuestionPromptClip("v_inst_put_letters_buckets.", 0, 0);
}

void SortBucketGame::GenerateShapeOptions() {
    // The level comes from the CLASSIFICATION score, the knack the template sets as
    // controlTrackingType, while PickQuestion sets SHAPES as the secondary one. Numbers and
    // letters use the same knack for both level and secondary tracking.
    difficulty = DifficultyForScore(KnackScore(Knack::CLASSIFICATION));
    const auto goals = ArrayUtil::Shuffle(
        ByDifficulty(difficulty, availShapesEasy(), availShapesMedium(), availShapesHard()));
    // SetTargetShape is used instead of writing targetString, because BucketOf compares shapes by
    // their enum value.
    if (leftBucket) leftBucket->SetTargetShape(goals[0]);
    if (rightBucket) rightBucket->SetTargetShape(goals[1]);
    SetQuestionPrompt(std::vector<std::string>{"Sort the shapes into their buckets."});
    AddQuestionPromptClip("v_inst_put_shapes_buckets", 0, 0);
}

platform::Routine SortBucketGame::DoIdleCycle() {
    // Lets one frame pass before the jar starts to wobble.
    co_await platform::NextFrame();
    if (introBucket) introBucket->PlayIntroAnimation();
    co_await platform::Wait(4.0f);
    // The flag is tested after the wait, so a game that started within those four seconds gets no
    // loop. The reveal or leaving by the button stops a running one.
    if (!gameStarted) idleSoundLoop = kit::services().playLoop("sorting jar wait", 0.5f);
}

// ---- the reveal ----

void SortBucketGame::GameStart() {
    BaseGame::GameStart();
    StartRoutine(DoRevealCo(delayBeforeGameReveal));
}

// The waits are matched to the animations started just before them, so changing a duration on one
// side needs a look at the other. Input stays off until the last lines.
platform::Routine SortBucketGame::DoRevealCo(float delay) {
    co_await platform::Wait(delay);
    HandlePuzzlePop();
    co_await platform::Wait(0.5f);
    if (!topicServed_) {
        // Without goals the game ends here, after the puzzle pop but before the jar opens.
        GameEnd();
        co_return;
    }
    if (MonkeyController* monkey = Monkey()) monkey->StartReactToGameReveal(0);
    if (introBucket) introBucket->StopIntro();
    // As long as StopIntro takes to straighten the jar, so it is upright when it disappears.
    co_await platform::Wait(0.15f);

    // The position is taken while the jar is still showing; the tiles start from here, and a tile
    // without a marker also has its home here.
    const Vector3 jar = introBucket ? introBucket->transform()->position() : transform()->position();
    if (introBucket) introBucket->gameObject()->SetActive(false);
    if (leftBucket) leftBucket->gameObject()->SetActive(true);
    if (rightBucket) rightBucket->gameObject()->SetActive(true);
    // Shuffling the places and then using the first n puts the tiles in different spots each game
    // and also varies which places stay empty.
    answerLocations = ArrayUtil::Shuffle(answerLocations);
    const bool shapes = ShapesTopic();
    // There can be no more tiles than places: with 5 places at level 3, n is 5 instead of 8 and a
    // warning is logged.
    const int n = std::min(TileCountFor(difficulty), static_cast<int>(answerLocations.size()));
    if (n < TileCountFor(difficulty)) {
        platform::Log::Warning("SortBucketGame: only " + std::to_string(answerLocations.size()) +
                               " tile places; " + std::to_string(n) + " tiles are made");
    }
    platform::Transform* content = gameContent ? gameContent->transform() : transform();
    answerTiles.clear();
    for (int i = 0; i < n; ++i) {
        // Even indices belong to the left goal and odd ones to the right, so 7 tiles split into 4
        // and 3.
        SortBucket* bucket = (i % 2 == 0) ? leftBucket.get() : rightBucket.get();
        if (!bucket) continue;
        platform::GameObject* go =
            platform::Templates::Instantiate(shapes ? prefabGameTileShape : prefabGameTileText, content);
        GameTile* tile = go ? go->GetComponent<GameTile>() : nullptr;
        if (!tile) {
            platform::Log::Error("SortBucketGame: the tile template made no tile");
            if (go) platform::Destroy(go);
            continue;
        }
        go->name = "SortTile" + std::to_string(i);
        // A tile template may bring its own Draggable; another one is added only if it does not.
        if (!go->GetComponent<Draggable>()) go->AddComponent<DraggableObject>();
        if (shapes) {
            // The cast is unchecked, so prefabGameTileShape must name a template whose GameTile is
            // a GameTileShape. The text branch tests the type instead.
            auto* shapeTile = static_cast<GameTileShape*>(tile);
            shapeTile->SetShape(bucket->targetShape);
            if (difficulty == 3) shapeTile->RandoColor();
        } else if (auto* textTile = dynamic_cast<GameTileText*>(tile)) {
            textTile->SetValue(bucket->targetString, false);
            if (difficulty == 3) {
                textTile->RandoColor();
            } else if (platform::TextMesh* text = textTile->text.get()) {
                const auto& colors = Constants::COLORS();
                // Below level 3 a text tile's colour follows its bucket, so tiles that belong
                // together also look alike. At level 3 RandoColor takes that help away.
                auto it = colors.find(bucket == leftBucket.get() ? "A" : "B");
                if (it != colors.end()) text->color = it->second;
            }
        }
        platform::Transform* t = go->transform();
        if (difficulty >= 2) {
            const Vector3 s = t->localScale();
            // From level 2 on, a draw below 60 makes the tile 15 percent larger, so equal goals
            // come in two sizes.
            if (RandomUtil::RandomIntInRange(0, 100) < 60) {
                t->SetLocalScale(Vector3(s.x * 1.15f, s.y * 1.15f, 1.15f));
            } else {
                t->SetLocalScale(Vector3(s.x, s.y, 1.0f));
            }
        }
        platform::GameObject* marker = answerLocations[static_cast<size_t>(i)].get();
        const Vector3 homeWorld = marker ? marker->transform()->position() : jar;
        tile->homeRotation = PositiveEuler(marker ? marker->transform()->localEulerAngles() : Vector3());
        t->SetPosition(Vector3(jar.x, jar.y + kTileLaunchHeight, jar.z));
        // The home position is stored in the parent's space while the flight below runs in world
        // space; without a parent the two are the same.
        tile->homePosition = t->parent() ? t->parent()->InverseTransformPoint(homeWorld) : homeWorld;
        // Only tiles in this list are accepted by the drag handlers, and its length decides when
        // the game is over.
        answerTiles.emplace_back(tile);
        // The 0.35 seconds of flight and turn fit inside the 0.4 second wait before the buckets
        // jump.
        platform::DOMove(t, homeWorld, 0.35f).SetEase(platform::Ease::InSine);
        platform::DOLocalRotate(t, tile->homeRotation, 0.35f).SetEase(platform::Ease::Linear);
    }

    if (idleSoundLoop) {
        if (idleSoundLoop->isPlaying()) idleSoundLoop->Stop();
        // The handle is dropped as well, so the exit code finds no loop to stop.
        idleSoundLoop.Reset();
    }
    OneShot("sorting jar basoon eject");
    OneShot("sort jar open");
    co_await platform::Wait(0.4f);

    OneShot("sort eject");
    for (SortBucket* bucket : {leftBucket.get(), rightBucket.get()}) {
        if (!bucket) continue;
        platform::Transform* t = bucket->transform();
        // Both buckets stand at the same place until now, so opposite offsets part them evenly to
        // either side.
        const float dx = bucket == leftBucket.get() ? -kBucketSplit : kBucketSplit;
        const Vector3 p = t->position();
        const Vector3 s = t->localScale();
        auto seq = platform::Sequence::Create();
        seq.SetTarget(t);
        seq.Append(platform::DOJump(t, Vector3(p.x + dx, p.y, p.z), 1.0f, 1, 0.4f));
        // The squash is worked out from the scale read before the jump and ends on exactly that
        // value: 1.9 goes to 1.805, then 1.995, then 1.9.
        seq.Append(platform::DOScaleY(t, s.y * 0.95f, 0.1f));
        seq.Append(platform::DOScaleY(t, s.y * 1.05f, 0.1f));
        seq.Append(platform::DOScaleY(t, s.y, 0.1f));
    }
    co_await platform::Wait(0.4f);

    if (leftBucket) leftBucket->ShowGoal(0.2f);
    if (rightBucket) rightBucket->ShowGoal(0.4f);
    // The right bucket needs 0.4 seconds of delay and 1.1 for face and goal, 1.5 in all, so both
    // goals are fully shown before the prompt plays.
    co_await platform::Wait(1.5f);

    if (MonkeyController* monkey = Monkey()) monkey->StopReactToGameReveal(0);
    PlayQuestionPrompt();
    // Drags are listened to before input is enabled, so the first one is not missed.
    Listen(true);
    SetInputEnabled(true);
    checkForIdle = true;
}

// ---- drops ----

void SortBucketGame::Listen(bool on) {
    EventManager* events = kit::Existing<EventManager>();
    if (!events) return;
    // Removing the handlers first keeps a repeated Listen(true) from subscribing twice, which
    // would judge each drop twice.
    events->DragStart.Unsubscribe(this, &SortBucketGame::OnDragStart);
    events->DragRelease.Unsubscribe(this, &SortBucketGame::OnDragRelease);
    if (!on) return;
    events->DragStart.Subscribe(this, &SortBucketGame::OnDragStart);
    events->DragRelease.Subscribe(this, &SortBucketGame::OnDragRelease);
}

// The drag events can come from any draggable, so the handlers use this to pick out the unsorted
// tiles of this game. A sorted tile has left the list and is ignored from then on.
GameTile* SortBucketGame::OwnTile(platform::GameObject* go) const {
    if (!go) return nullptr;
    for (const auto& tile : answerTiles)
        if (tile && tile->gameObject() == go) return tile.get();
    return nullptr;
}

void SortBucketGame::OnDragStart(Draggable* dragged) {
    GameTile* tile = dragged ? OwnTile(dragged->gameObject()) : nullptr;
    if (!tile) return;
    activeDragTile = tile;
    // No hint may come up while a tile is in the hand; a drop beside the buckets or a finished
    // wrong answer allows it again.
    checkForIdle = false;
    ResetIdleTime();
    // The tile is held upright while dragged. Its turn is kept in homeRotation and comes back if
    // it goes home.
    tile->transform()->SetLocalEulerAngles(Vector3());
    if (tile->particles) tile->particles->PlayDrag();
    tile->PlayTouchSound();
}

// Tests the tile's collider against each bucket's own. A tile touching both counts for the left
// one, which is tested first.
SortBucket* SortBucketGame::BucketTouching(GameTile* tile) const {
    auto* own = tile ? tile->GetComponent<platform::Collider2D>() : nullptr;
    if (!own) return nullptr;
    for (SortBucket* bucket : {leftBucket.get(), rightBucket.get()}) {
        auto* box = bucket ? bucket->GetComponent<platform::Collider2D>() : nullptr;
        if (box && own->IsTouching(box)) return bucket;
    }
    return nullptr;
}

// Compares values rather than remembering which bucket a tile was made for. As the two goals
// differ, at most one bucket fits; null means no match or no tile.
SortBucket* SortBucketGame::BucketOf(GameTile* tile) const {
    if (!tile) return nullptr;
    const bool shapes = ShapesTopic();
    for (SortBucket* bucket : {leftBucket.get(), rightBucket.get()}) {
        if (!bucket) continue;
        if (shapes) {
            auto* shape = dynamic_cast<GameTileShape*>(tile);
            if (shape && shape->shape == bucket->targetShape) return bucket;
        } else if (auto* text = dynamic_cast<GameTileText*>(tile)) {
            if (text->GetValue() == bucket->targetString) return bucket;
        }
    }
    return nullptr;
}

// Puts the angle back at once, while WrongCo turns the tile back over a tenth of a second.
void SortBucketGame::ReturnHome(GameTile* tile) {
    tile->DoResetPosition();
    tile->transform()->SetLocalEulerAngles(tile->homeRotation);
}

void SortBucketGame::OnDragRelease(Draggable* dragged) {
    GameTile* tile = dragged ? OwnTile(dragged->gameObject()) : nullptr;
    if (!tile) return;
    if (tile->particles) tile->particles->StopDrag();
    ResetIdleTime();
    SortBucket* bucket = BucketTouching(tile);
    // A drop beside both buckets is no answer: the tile goes home, the scores stay as they are and
    // input stays on.
    if (!bucket) {
        ReturnHome(tile);
        checkForIdle = true;
        activeDragTile.Reset();
        return;
    }
    // Input stays off while the answer plays, so no second tile can be judged meanwhile. CorrectCo
    // or WrongCo has to turn it on again.
    SetInputEnabled(false);
    // The bucket is not null here, so a tile that matches neither goal counts as wrong.
    const bool correct = BucketOf(tile) == bucket;
    UpdateKnackValues(correct);
    const Vector3 b = bucket->transform()->position();
    const Vector3 here = tile->transform()->position();
    // The tile hops onto the bucket whether right or wrong and takes 0.3 seconds. CorrectCo waits
    // 0.4 before it moves the tile on.
    platform::DOJump(tile->transform(), Vector3(b.x, b.y + kDropLift, here.z - 0.1f), 1.0f, 1, 0.3f);
    if (correct) {
        wrongAnswerSinceLastCorrect = 0;
        StartRoutine(CorrectCo(tile, bucket));
    } else {
        ++wrongAnswerSinceLastCorrect;
        StartRoutine(WrongCo(tile, bucket));
    }
    activeDragTile.Reset();
}

platform::Routine SortBucketGame::CorrectCo(GameTile* tileIn, SortBucket* bucketIn) {
    // References instead of the raw pointers, because tile or bucket may be destroyed during a
    // wait; each stage tests them again.
    platform::Ref<GameTile> tile(tileIn);
    platform::Ref<SortBucket> bucket(bucketIn);
    if (tile && tile->particles) tile->particles->PlayPlace();
    if (SoundManager* sound = Sound()) sound->PlayAnswerPositivePop(0);
    co_await platform::Wait(0.4f);

    if (tile && bucket) {
        if (tile->particles) tile->particles->PlayDrag();
        tile->PlayTileSound("");
        platform::Transform* t = tile->transform();
        // Ends whatever tween still moves the tile, so it cannot work against the position set
        // next.
        platform::Tweens::Kill(t);
        Vector3 p = t->position();
        t->SetPosition(Vector3(p.x, p.y, 0.2f));
        // Into the bucket the whole tile goes behind its front, the letter too: a letter drawn over the
        // bucket would float there without its tile.
        if (platform::SpriteRenderer* front = bucket->bucketSpr.get()) {
            const auto renderers = tile->gameObject()->GetComponentsInChildren<platform::Renderer>(true);
            // All parts are lowered by the same amount, which keeps their order among themselves.
            // With the front at 0 and parts at 3 and 4, top is 4 and each loses 5, giving -2 and
            // -1.
            int top = front->sortingOrder;
            for (const platform::Renderer* r : renderers) top = std::max(top, r->sortingOrder);
            for (platform::Renderer* r : renderers) r->sortingOrder -= top - front->sortingOrder + 1;
        }
        if (platform::GameObject* slot = bucket->TakeNextSlot()) {
            const Vector3 s = slot->transform()->position();
            const float distance = std::hypot(s.x - p.x, s.y - p.y);
            // Time grows with distance, so the tile drops at the same average speed into near and
            // far slots: 3 units take 0.21 seconds.
            const float seconds = 0.07f * distance;
            platform::DOMove(t, Vector3(s.x, s.y, 0.2f), seconds).SetEase(platform::Ease::InQuad);
            platform::DORotate(t, slot->transform()->eulerAngles(), seconds);
        } else {
            platform::Log::Warning("SortBucketGame: the bucket has no free slot; the tile stays on it");
        }
        // A sorted tile can no longer be picked up out of the bucket.
        if (auto* drag = tile->GetComponent<Draggable>()) drag->allowDrag = false;
    }
    co_await platform::Wait(0.1f);

    if (SoundManager* sound = Sound()) sound->PlayLittleSparkleIn(0);
    co_await platform::Wait(0.3f);

    if (tile) {
        if (tile->particles) tile->particles->StopDrag();
        // Takes out the sorted tile and also references whose tile is gone, since a dead entry
        // would keep the count from reaching zero.
        std::erase_if(answerTiles,
                      [&](const platform::Ref<GameTile>& t) { return !t || t.get() == tile.get(); });
        if (auto* box = tile->GetComponent<platform::Collider2D>()) box->SetEnabled(false);
    }
    const int remaining = static_cast<int>(answerTiles.size());
    // Counted after the removal. With 8 tiles the praise comes after the second correct one and
    // with 7 after the first; with 6 it never comes, as the first leaves 5. The monkey nods at odd
    // counts.
    if (remaining == 6) {
        OneShot("v_praise_good_sorting");
        co_await platform::Wait(0.4f);
    } else if (remaining % 2 == 1) {
        if (MonkeyController* monkey = Monkey()) monkey->DoYesAnim(0);
    }
    co_await platform::Wait(0.1f);

    if (remaining == 0) {
        OneShot("v_praise_sorted_it_out");
        SetInputEnabled(false);
        co_await platform::Wait(0.4f);
        GameEnd();
        // Leaves before the last line, so input stays off once the game has ended.
        co_return;
    }
    SetInputEnabled(true);
}

platform::Routine SortBucketGame::WrongCo(GameTile* tileIn, SortBucket* /*bucket*/) {
    platform::Ref<GameTile> tile(tileIn);
    // The shake starts while the hop onto the bucket is still under way, and the tile goes home
    // only after 0.7 seconds in all.
    co_await platform::Wait(0.1f);
    if (tile) AnimationUtil::ShakeLeftRight(tile->gameObject(), 0.3f, 1.0f, 0.0f, 0.0f);
    if (SoundManager* sound = Sound()) sound->PlayAnswerNegative(0);
    co_await platform::Wait(0.2f);
    if (MonkeyController* monkey = Monkey()) monkey->DoNoAnim(0);
    co_await platform::Wait(0.4f);
    if (tile) {
        tile->DoResetPosition();
        platform::DOLocalRotate(tile->transform(), tile->homeRotation, 0.1f);
    }
    co_await platform::Wait(0.2f);
    // If a tutorial is triggered, idle checks and input are not restored here; otherwise the
    // player can try again at once.
    if (!CheckForTutorialTrigger()) {
        checkForIdle = true;
        SetInputEnabled(true);
    }
}

// ---- hints and the end ----

void SortBucketGame::HandleIdle() {
    BaseGame::HandleIdle();
    ShowTut();
}

// Shows the hand dragging the first unsorted tile to its bucket. Input is off meanwhile, so each
// way out must end in HintShowCallback, which turns it on again.
void SortBucketGame::ShowTut() {
    if (SoundManager* sound = Sound()) sound->PlayVocalHint(0);
    SetInputEnabled(false);
    // The entry may refer to a destroyed tile, which gives null just as an empty list does;
    // BucketOf accepts null, so one test covers both.
    GameTile* tile = answerTiles.empty() ? nullptr : answerTiles.front().get();
    SortBucket* bucket = BucketOf(tile);
    if (!tile || !bucket) {
        // Nothing left to point at: the game goes on without the hand.
        platform::Log::Warning("SortBucketGame: no unsorted tile for the hint");
        HintShowCallback();
        return;
    }
    const Vector3 to = bucket->transform()->position();
    TutorialHandDrag(tile->transform()->position(), Vector3(to.x, to.y + kHintLift, to.z), 0.0f, true,
                     platform::BoundTo(this, &SortBucketGame::HintShowCallback));
}

// Resets the idle time before idle checks resume, so the next hint needs a full new wait.
void SortBucketGame::HintShowCallback() {
    SetInputEnabled(true);
    ResetIdleTime();
    checkForIdle = true;
}

void SortBucketGame::GameEnd() {
    BaseGame::GameEnd();
    ClearEventListeners();
}

void SortBucketGame::ClearEventListeners() {
    BaseGame::ClearEventListeners();
    // Runs on every GameEnd too, so no drop is judged after the end.
    Listen(false);
}

void SortBucketGame::ExitGameFromButton() {
    BaseGame::ExitGameFromButton();
    // Leaving before the reveal would otherwise let the jar's loop play on, as the reveal is the
    // other place that stops it.
    if (idleSoundLoop && idleSoundLoop->isPlaying()) idleSoundLoop->Stop();
}

// ---- the template ----
// The sorting game's template: the jar in the middle of the floor, the two buckets behind it (they jump
// apart at the reveal), each with its face, goal tiles and four slots, and ten places for the tiles above.

namespace {

using platform::Vector3;

constexpr float kJarX = 1.6f;
constexpr float kFloorY = -4.1f;
constexpr float kBucketScale = 1.9f;  // the 300-pixel bucket picture is three units wide
constexpr float kTileRowTop = 4.0f;
constexpr float kTileRowLow = 1.2f;

// The goal tile on the bucket's front, scaled so its face stands 40 pixels high on the smallest screen.
constexpr float kGoalScale = 0.46f;
// The slots: two by two in the bucket's opening, in the bucket's own (unscaled) units.
const Vector3 kSlots[] = {{-0.45f, 0.8f, 0}, {0.45f, 0.8f, 0}, {-0.45f, 0.3f, 0}, {0.45f, 0.3f, 0}};

// Builds the jar as well as the buckets. Without a goal it stops after picture and face, so the
// jar has no happy face, goal tiles or slots; SortBucket tests for each of these before using
// them.
SortBucket* MakeBucket(platform::Transform* parent, const std::string& name, const std::string& picture,
                       platform::Color tint, bool withGoal) {
    platform::GameObject* go = platform::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(Vector3(kJarX, kFloorY, 0));
    go->transform()->SetLocalScale(Vector3(kBucketScale, kBucketScale, 1));
    auto* bucket = go->AddComponent<SortBucket>();
    // This box is what BucketTouching tests. Scaled by 1.9 it covers 4.75 by 4.94 units of the
    // content.
    go->AddComponent<platform::BoxCollider2D>()->size = platform::Vector2(2.5f, 2.6f);
    // One material per bucket, given to both picture and face: they skew as one, and the wobble of
    // the jar does not reach the two buckets.
    auto material = platform::Material::Create("SortBucketSkew");
    bucket->bucketSpr = kit::PictureChild(go->transform(), "Bucket", picture, {}, 1.0f, 0);
    bucket->bucketSpr->sharedMaterial = material;
    bucket->bucketSpr->color = tint;
    bucket->faceSpr = kit::PictureChild(go->transform(), "Face", "sort_bucket_face", {0, -0.55f, 0}, 0.8f, 1);
    bucket->faceSpr->sharedMaterial = material;
    if (!withGoal) return bucket;

    platform::Ref<SortBucket> ref(bucket);
    // The picture may arrive after the bucket is gone, so the callback holds a reference and tests
    // it. Until it arrives happyFace is null and ShowGoalCo keeps the normal face.
    kit::LoadPictureFor(bucket, "sort_bucket_face_happy", [ref](std::shared_ptr<platform::Sprite> sprite) {
        if (ref) ref->happyFace = std::move(sprite);
    });
    // The goal stands on the bucket's front, below the slots, a little smaller than a tile.
    const Vector3 goalAt(0, -0.6f, -0.2f);
    if (platform::GameObject* shape = platform::Templates::Instantiate("GameTileShape", go->transform())) {
        shape->transform()->SetLocalPosition(goalAt);
        shape->transform()->SetLocalScale(Vector3(kGoalScale, kGoalScale, 1));
        // The goal is only a display, so its collider is switched off and takes no part in touch
        // or contact tests.
        if (auto* box = shape->GetComponent<platform::Collider2D>()) box->SetEnabled(false);
        bucket->tileShape = shape->GetComponent<GameTileShape>();
    }
    if (platform::GameObject* text = platform::Templates::Instantiate("GameTileNumber", go->transform())) {
        text->transform()->SetLocalPosition(goalAt);
        text->transform()->SetLocalScale(Vector3(kGoalScale, kGoalScale, 1));
        if (auto* box = text->GetComponent<platform::Collider2D>()) box->SetEnabled(false);
        bucket->tileText = text->GetComponent<GameTileNumber>();
    }
    for (int i = 0; i < 4; ++i) {
        platform::GameObject* slot =
            platform::GameObject::Create("Slot" + std::to_string(i), go->transform());
        slot->transform()->SetLocalPosition(kSlots[i]);
        // The order of kSlots is the order of filling: the upper pair first, then the lower, each
        // from left to right.
        bucket->dropLocations.emplace_back(slot);
    }
    return bucket;
}

platform::GameObject* BuildSortBucketGame(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("SortBucketGame", parent);
    auto* game = root->AddComponent<SortBucketGame>();
    game->controlTrackingType = Constants::KNACK_CATEGORIES::CLASSIFICATION;
    // A right drop counts one up and a wrong one counts one down.
    game->knackPositiveValue = 1;
    game->knackNegativeValue = -1;

    platform::GameObject* content = platform::GameObject::Create("Content", root->transform());
    game->gameContent = content;
    platform::Transform* c = content->transform();
    game->leftBucket = MakeBucket(c, "LeftBucket", "sorting_bucket", kit::kSky, true);
    game->rightBucket = MakeBucket(c, "RightBucket", "sorting_bucket", kit::kPeach, true);
    // Jar and buckets are all created at the same spot; GameInit hides the buckets until the
    // reveal.
    game->introBucket = MakeBucket(c, "Jar", "sort_jar", platform::Color::White(), false);

    // Ten places in two loose rows above the buckets, each turned a little.
    const float xs[] = {-4.6f, -1.6f, 1.4f, 4.4f, 7.4f};
    const float turns[] = {-8, 5, -3, 7, -6, 4, -7, 3, 8, -4};
    // Place 0 lands at (-4.6, 3.8) turned by -8 degrees, and place 7 at (2.3, 1.45) turned by 3.
    // At most 8 tiles are dealt, so at least two of the ten places stay free.
    for (int i = 0; i < 10; ++i) {
        platform::GameObject* marker = platform::GameObject::Create("TilePlace" + std::to_string(i), c);
        const float y = (i < 5 ? kTileRowTop : kTileRowLow) + ((i % 2) ? 0.25f : -0.2f);
        const float x = xs[i % 5] + (i < 5 ? 0.0f : 0.9f);
        marker->transform()->SetLocalPosition(Vector3(x, y, -1));
        marker->transform()->SetLocalEulerAngles(Vector3(0, 0, turns[i]));
        game->answerLocations.emplace_back(marker);
    }

    // The banner is optional; without its template the game is built with no prompt area set.
    if (platform::GameObject* banner = platform::Templates::Instantiate("QuestionPromptArea", c)) {
        game->questionPromptArea = banner->GetComponent<QuestionPromptArea>();
    }
    return root;
}

// Registers the builder under this key while the program's static objects are set up, so no call
// from elsewhere is needed.
const platform::TemplateRegistrar kSortTemplate("SORT", BuildSortBucketGame);

}  // namespace
