// The number line: the target, the slots and their pictures, the intro dots, the reveal with the line
// drawing in, the counting taps, the hint and the end.

#include "games/numbers/NumberLine.h"

#include <algorithm>
#include <string>

#include "characters/MonkeyController.h"
#include "core/Constants.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/RandomUtil.h"
#include "core/SoundManager.h"
#include "core/Touchable.h"
#include "core/UtilLayoutGroup.h"
#include "gamekit/DotBounce.h"
#include "gamekit/GameContext.h"
#include "gamekit/GameTile.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitFind.h"
#include "gamekit/KitServices.h"
#include "gamekit/QuestionPromptArea.h"
#include "gamekit/ThoughtBubble.h"
#include "platform/assets/AssetCatalogue.h"
#include "platform/assets/AssetTypes.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/Texture.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenShortcuts.h"

namespace {

// A bounce ends at its next rest point; past this the reveal goes on without the late ones.
constexpr float kBounceStopLimit = 5.0f;

using kit::Hub;
using kit::Monkey;

// Gives zero when there is no hub, so the intro bounces then start with just their own stagger and
// no extra wait.
float NextScreenDelay() {
    GameManager* hub = Hub();
    return hub ? hub->nextScreenDelay : 0.0f;
}

// Plays one of two whoosh sounds for the target tile's moves, and stays silent when no sound
// manager exists.
void Woosh(bool in) {
    SoundManager* sound = kit::Existing<SoundManager>();
    if (!sound) return;
    if (in) {
        sound->PlayFastWooshIn(0);
    } else {
        sound->PlayFastWooshOut(0);
    }
}

}  // namespace

// Both ends are inclusive, which is why GameInit adds one to the upper end before drawing. The
// hardest range starts at maxEasyCount, so the top target of the easy range can also come up
// there.
std::pair<int, int> NumberLine::TargetRange(int forDifficulty) const {
    if (forDifficulty <= 1) return {minCount, maxEasyCount};
    if (forDifficulty == 2) return {minCount, maxMedCount};
    return {maxEasyCount, maxCount};
}

// ---- set-up ----

void NumberLine::GameInit() {
    BaseGame::GameInit();
    // The target is settled before any slot is built, because SpriteSheetLoaded uses it to decide
    // which slots may be tapped.
    const auto [low, high] = TargetRange(difficulty);
    targetCount = RandomUtil::RandomIntInRange(low, high + 1);
    if (solution) solution->SetValue(targetCount, false);

    UtilLayoutGroup* layout = gameContent ? gameContent->GetComponent<UtilLayoutGroup>() : nullptr;
    if (layout) {
        bounds = layout->boxSize;
    } else {
        platform::Log::Warning(
            "NumberLine: no layout box on the game content; the slots stand on a default row");
        // With half-width maxCount the slot step works out as 2 * maxCount / maxCount, so the
        // default row keeps a step of 2 units whatever the count.
        bounds.center = {};
        bounds.extents = {static_cast<float>(maxCount), 1.0f, 0.0f};
    }

    if (spriteAtlases.empty()) {
        platform::Log::Warning("NumberLine: no picture sets; the slots are built without pictures");
        SpriteSheetLoaded(nullptr);
        return;
    }
    // The upper bound is exclusive here, so the result is a valid index: three sets give 0, 1 or
    // 2.
    selectedSpriteAtlas = RandomUtil::RandomIntInRange(0, static_cast<int>(spriteAtlases.size()));
    const std::string& key = spriteAtlases[static_cast<size_t>(selectedSpriteAtlas)].spriteAtlas;
    platform::AssetCatalogue& catalogue = platform::AssetCatalogue::Main();
    // Each way of failing still ends in SpriteSheetLoaded with null. That call builds the slots
    // and starts the intro, so skipping it would leave the game with nothing to count.
    if (key.empty() || !catalogue.isInitialized() || !catalogue.Contains(key, platform::AssetType::Atlas)) {
        platform::Log::Warning("NumberLine: the picture set \"" + key +
                               "\" is not in the pack; the slots are built without pictures");
        SpriteSheetLoaded(nullptr);
        return;
    }
    // The slots and the intro wait for this callback, and a load that yields null still passes
    // through it. GameStart may therefore run before the dots exist, which RevealPuzzle allows for
    // by waiting on introStarted_.
    catalogue.LoadAtlas(
        key, platform::BoundTo(this, [this, key](std::shared_ptr<platform::SpriteAtlas> atlas) {
            if (!atlas) {
                platform::Log::Warning("NumberLine: the picture set \"" + key +
                                       "\" did not load; the slots are built without pictures");
            }
            SpriteSheetLoaded(std::move(atlas));
        }));
}

void NumberLine::SpriteSheetLoaded(std::shared_ptr<platform::SpriteAtlas> sprites) {
    // The slots are built once. A second call would append another row to numberLineTiles and
    // start a second intro.
    if (slotsBuilt_) return;
    slotsBuilt_ = true;
    answerSetObjects.clear();
    const SpriteSetData* set =
        sprites && selectedSpriteAtlas >= 0 && selectedSpriteAtlas < static_cast<int>(spriteAtlases.size())
            ? &spriteAtlases[static_cast<size_t>(selectedSpriteAtlas)]
            : nullptr;
    // From here the set and its pictures are either both present or both null, so the code below
    // can test either one.
    if (!set) sprites = nullptr;
    const int baseCount = set ? set->numBaseSprites : 0;
    const int spriteCount = sprites ? sprites->spriteCount() : 0;
    // Whatever the sheet holds beyond the base pictures counts as sub pictures, and a sheet with
    // fewer than baseCount gives zero. For example, 14 pictures with 10 base ones leave 4.
    const int subCount = spriteCount > baseCount ? spriteCount - baseCount : 0;
    auto picture = [&](const std::string& name) -> std::shared_ptr<platform::Sprite> {
        if (!sprites) return nullptr;
        if (!sprites->HasSprite(name)) {
            platform::Log::Warning("NumberLine: the picture set has no \"" + name + "\"");
            return nullptr;
        }
        return sprites->GetSprite(name);
    };

    const float c = bounds.center.x, e = bounds.extents.x;
    // The row's full width is shared evenly among maxCount slots. The test avoids a division by
    // zero when maxCount is zero.
    const float w = maxCount > 0 ? 2.0f * e / static_cast<float>(maxCount) : 0.0f;
    platform::Transform* content = gameContent ? gameContent->transform() : transform();
    for (int i = 0; i < maxCount; ++i) {
        const int n = i + 1;
        platform::GameObject* go = platform::Templates::Instantiate(numberLineTile, content);
        GameTileNumberLine* tile = go ? go->GetComponentInChildren<GameTileNumberLine>(true) : nullptr;
        // A slot that can't be built is skipped before anything is stored, which keeps
        // numberLineTiles and slotScales_ the same length and in the same order.
        if (!tile) {
            platform::Log::Error("NumberLine: the slot template \"" + numberLineTile + "\" holds no slot");
            if (go) platform::Destroy(go);
            continue;
        }
        numberLineTiles.emplace_back(tile);
        // Each slot stands in the middle of its own step, counted from 1.5 * (c - e). The depth
        // grows with the index, so neighbouring slots never share a z.
        go->transform()->SetLocalPosition(
            {1.5f * (c - e) + w * (static_cast<float>(i) + 0.5f), 0.0f, static_cast<float>(i)});
        std::shared_ptr<platform::Sprite> main =
            set ? picture(set->spriteSheetBaseKey + std::to_string(n)) : nullptr;
        // Sub pictures repeat when there are fewer of them than slots. With 4 of them, slot 1
        // takes number 2, slot 3 takes number 4 and slot 4 wraps round to number 1.
        std::shared_ptr<platform::Sprite> sub =
            set && subCount > 0 ? picture(set->spriteSheetSubKey + std::to_string(n % subCount + 1))
                                : nullptr;
        tile->SetImage(main, sub);
        tile->SetValue(n, false);
        // Slots past the target stay on the line but are not touchable, and HandleTouch requires
        // this flag for a correct tap.
        if (auto* touch = go->GetComponentInChildren<Touchable>(true)) touch->isTouchable = i < targetCount;
        // Hidden until its flight in from the dots.
        slotScales_.push_back(go->transform()->localScale().x);
        // The template's own scale has just been stored in slotScales_, and RevealPuzzle grows the
        // slot back to it. Zeroing first would lose that size for good.
        go->transform()->SetLocalScale({0.0f, 0.0f, 1.0f});
    }
    // The target may not exceed the slots that exist: HandleTouch indexes numberLineTiles by any
    // count below the target without a range check. The target tile is set again so that it shows
    // the lowered number.
    if (static_cast<int>(numberLineTiles.size()) < targetCount) {
        platform::Log::Error("NumberLine: only " + std::to_string(numberLineTiles.size()) + " slots for " +
                             std::to_string(targetCount) + "; the target is lowered");
        targetCount = static_cast<int>(numberLineTiles.size());
        if (solution) solution->SetValue(targetCount, false);
    }
    // The intro starts only now, when the slots stand in place and the target is final.
    StartRoutine(GameIdleAnim());
}

// A table that is too short lends its last entry to the remaining dots, and an empty one gives the
// fallback. With five entries, a sixth dot (i = 5) gets entry 4 and a warning.
float NumberLine::IntroEntry(const std::vector<float>& table, int i, float fallback, const char* name) const {
    if (i < static_cast<int>(table.size())) return table[static_cast<size_t>(i)];
    platform::Log::Warning(std::string("NumberLine: ") + name + " has no entry for intro dot " +
                           std::to_string(i + 1) + "; its last one is used");
    return table.empty() ? fallback : table.back();
}

// Sets the target tile and the intro dots bouncing, then raises introStarted_. There is no wait
// after the first one, so the dots are all created in one go.
platform::Routine NumberLine::GameIdleAnim() {
    co_await platform::Wait(0.5f);
    if (DotBounce* bounce = solution ? solution->GetComponent<DotBounce>() : nullptr)
        StartRoutine(bounce->StartBounce(NextScreenDelay(), false, 1));
    platform::Transform* content = gameContent ? gameContent->transform() : transform();
    for (int i = 0; i < numStartAnimators; ++i) {
        platform::GameObject* dot = platform::Templates::Instantiate(introShapePrefab, content);
        if (!dot) continue;
        animatedIntroElems.emplace_back(dot);
        const float s = IntroEntry(introDotScales, i, 1.0f, "introDotScales");
        // The dots stand 2.25 units apart starting at x = -3, so five of them reach x = 6. Their
        // heights come from the table.
        dot->transform()->SetLocalPosition(
            {2.25f * static_cast<float>(i) - 3.0f, IntroEntry(introDotYPos, i, -5.0f, "introDotYPos"), 0.0f});
        dot->transform()->SetLocalScale({s, s, 1.0f});
        if (DotBounce* bounce = dot->GetComponent<DotBounce>())
            StartRoutine(bounce->StartBounce(0.25f * static_cast<float>(i) + NextScreenDelay(),
                                             i == 0 || i == 3, i == 3 ? -1 : 1));
    }
    // Set last, because RevealPuzzle goes through animatedIntroElems as soon as this turns true
    // and would miss dots added afterwards.
    introStarted_ = true;
}

// ---- the reveal ----

void NumberLine::GameStart() {
    BaseGame::GameStart();
    StartRoutine(RevealPuzzle());
}

// Stops the bounces, flies the slots in from the dots and starts the entrance animation. Input
// goes off here and comes back in DelayedInputEnable, after the line has been drawn and the
// question asked.
platform::Routine NumberLine::RevealPuzzle() {
    SetInputEnabled(false);
    co_await platform::Wait(delayBeforeGameReveal);
    // The dots come half a second after the slots; an early start waits for them.
    co_await platform::Until([this] { return introStarted_; });

    if (MonkeyController* monkey = Monkey()) monkey->StartReactToGameReveal(0);
    // The count must be zero before the first EndBounce, since each bounce that ends adds one to
    // it through the shared callback.
    introAnimsStopped = 0;
    int asked = 0;
    auto counted = platform::BoundTo(this, [this] { introAnimsStopped += 1; });
    if (DotBounce* bounce = solution ? solution->GetComponent<DotBounce>() : nullptr) {
        bounce->EndBounce(counted);
        ++asked;
    }
    for (const auto& dot : animatedIntroElems) {
        DotBounce* bounce = dot ? dot->GetComponent<DotBounce>() : nullptr;
        if (!bounce) continue;
        bounce->EndBounce(counted);
        ++asked;
    }
    // Waits for no more stops than were asked for, so missing bouncers can't hold up the reveal.
    // With five dots plus the target tile, six are asked and five are enough; with none asked the
    // wait passes at once.
    revealStopNeeded_ = std::min(numStartAnimators, asked);
    revealStopAsked_ = platform::Time::time();
    co_await platform::Until([this] {
        return introAnimsStopped >= revealStopNeeded_ ||
               platform::Time::time() - revealStopAsked_ > kBounceStopLimit;
    });

    // The end of the line is read from the last slot while it is still in its place on the row.
    // The loop below moves the slots onto the dots, and reading it after that would give a dot's
    // position.
    if (!numberLineTiles.empty() && numberLineTiles.back()) {
        const platform::Vector3 last = numberLineTiles.back()->transform()->localPosition();
        lineEnd = {last.x, last.y};
    }
    for (size_t i = 0; i < numberLineTiles.size(); ++i) {
        GameTileNumberLine* tile = numberLineTiles[i].get();
        if (!tile) continue;
        platform::Transform* t = tile->transform();
        const platform::Vector3 own = t->localPosition();
        // The dots are shared out in turn: with five of them, slots 0 and 5 both leave from dot 0.
        // The slot keeps its own depth, and an empty list is ruled out first because the modulo
        // would divide by zero.
        if (!animatedIntroElems.empty()) {
            const auto& dot = animatedIntroElems[i % animatedIntroElems.size()];
            if (dot) {
                const platform::Vector3 from = dot->transform()->localPosition();
                t->SetLocalPosition({from.x, from.y, own.z});
            }
        }
        // Each slot sets off an eighth of a second after the one before. The tenth starts at 1.125
        // seconds and lands at 1.375.
        const float delay = 0.125f * static_cast<float>(i);
        const float scale = i < slotScales_.size() ? slotScales_[i] : 1.0f;
        platform::DOScale(t, {scale, scale, 1.0f}, 0.25f).SetDelay(delay);
        // The tween starts after a delay, so the callback holds a checked reference instead of the
        // raw pointer in case the slot is gone by then.
        platform::Ref<GameTileNumberLine> ref(tile);
        platform::DOLocalMove(t, own, 0.25f)
            .SetDelay(delay)
            .SetEase(platform::Ease::OutBack, 0.5f)
            .OnStart([ref] {
                if (ref) ref->StartAnimateEntrance(0);
            });
    }
    // The dots take 1.5 seconds to shrink, slightly longer than ten slots need to fly in. They are
    // destroyed later, once the line is drawn.
    for (const auto& dot : animatedIntroElems)
        if (dot) platform::DOScale(dot->transform(), 0.0f, 1.5f);

    HandlePuzzlePop();
    if (solution) {
        // The bubble has to be asked for before RunEntranceAnimation, which sends the target tile
        // to the bubble's spot 0.75 seconds later.
        if (MonkeyController* monkey = Monkey()) monkey->ShowThoughtBubble(nullptr, 0.0f, false, nullptr);
    }
    RunEntranceAnimation();
    gameStarted = true;
    // The flag prevents a second subscription, which could deliver one tap twice.
    // ClearEventListeners resets it.
    if (EventManager* events = kit::Existing<EventManager>(); events && !listening_) {
        events->ObjectTouched.Subscribe(this, &NumberLine::HandleTouch);
        listening_ = true;
    }
}

// Runs two things side by side: the target tile travels into the thought bubble, and the line
// draws itself in. The end of the line's drawing, not the tile's arrival, leads on to the question
// and to input.
void NumberLine::RunEntranceAnimation() {
    if (solution) {
        platform::Transform* s = solution->transform();
        platform::Ref<platform::Transform> ref(s);
        platform::DOMove(s, {0.0f, 2.0f, -3.0f}, 0.5f).SetEase(platform::Ease::OutQuad).OnStart([] {
            Woosh(true);
        });
        // The bubble is still popping in: its spot is read when the tile sets off towards it.
        auto toBubble = platform::Sequence::Create();
        toBubble.SetTarget(s);
        toBubble.AppendInterval(0.75f);
        toBubble.AppendCallback([ref] {
            if (!ref) return;
            Woosh(false);
            // Width and height are halved from the current scale, so a tile at 1.8 ends at 0.9.
            // The depth scale is left as it is.
            const platform::Vector3 half = ref->localScale() * 0.5f;
            platform::DOScale(ref.get(), {half.x, half.y, ref->localScale().z}, 0.4f)
                .SetEase(platform::Ease::InQuad);
            MonkeyController* monkey = Monkey();
            ThoughtBubble* bubble = monkey ? monkey->bubble.get() : nullptr;
            platform::Transform* spot = bubble ? bubble->GetTargetBubble() : nullptr;
            // Without a bubble the tile still shrinks but stays at the point it reached in the
            // first move.
            if (!spot) return;
            const platform::Vector3 p = spot->position();
            platform::DOMove(ref.get(), {p.x - 0.12f, p.y, -3.0f}, 0.4f).SetEase(platform::Ease::InQuad);
        });
    }
    for (const auto& tile : numberLineTiles)
        if (tile) tile->canAnimate = true;

    // Runs once the line is complete: removes the dots, asks for the target number, points the
    // attention at the current slot and starts the three-second delay before input.
    auto lineDrawn = platform::BoundTo(this, [this] {
        for (const auto& dot : animatedIntroElems)
            if (dot) platform::Destroy(dot.get());
        animatedIntroElems.clear();
        SetQuestionPrompt(std::vector<std::string>{std::to_string(targetCount)});
        AddQuestionPromptClip(kit::services().voiceFileNameOfNumber(targetCount), 0.0f, 0.0f);
        PlayQuestionPrompt();
        SetAttention(currentCount);
        StartRoutine(DelayedInputEnable(3.0f));
    });
    if (lineSprite) {
        // The line ends 1.5 units past the last slot. With that slot at x = 12 this is 13.5, the
        // right edge of the window that BuildLine sets up (-7.5 + 21).
        platform::DOLocalMoveX(lineSprite->transform(), lineEnd.x + 1.5f, drawInDuration)
            .OnComplete(lineDrawn);
    } else {
        // With no line to move, an empty interval of the same length takes its place. The question
        // and the input depend on this callback, so it has to run either way.
        platform::Sequence::Create().SetTarget(this).AppendInterval(drawInDuration).AppendCallback(lineDrawn);
    }
}

// Makes the number on one slot the whole answer set. The old set is cleared first, so an index out
// of range, a lost slot or a slot without text leaves it empty.
void NumberLine::SetAttention(int slot) {
    answerSetObjects.clear();
    if (slot < 0 || slot >= static_cast<int>(numberLineTiles.size()) ||
        !numberLineTiles[static_cast<size_t>(slot)])
        return;
    GameTileNumberLine* tile = numberLineTiles[static_cast<size_t>(slot)].get();
    if (tile->text) answerSetObjects.emplace_back(tile->text->gameObject());
}

// SetAttention has already filled the answer set by the time this runs. Input is switched on last,
// after the current slot has been made active.
platform::Routine NumberLine::DelayedInputEnable(float dly) {
    co_await platform::Wait(dly);
    AnimateAnswerSet(3.0f);
    GameEntrancesComplete();
    if (currentCount < static_cast<int>(numberLineTiles.size()) &&
        numberLineTiles[static_cast<size_t>(currentCount)])
        numberLineTiles[static_cast<size_t>(currentCount)]->SetActive();
    SetInputEnabled(true);
}

// ---- taps ----

int NumberLine::SlotIndexOf(Touchable* t) const {
    if (!t) return -1;
    for (size_t i = 0; i < numberLineTiles.size(); ++i) {
        GameTileNumberLine* tile = numberLineTiles[i].get();
        // The touchable may sit on the slot's own object or on something below it, so both are
        // accepted. Anything else gives -1, as does a null touchable.
        if (tile && (tile->gameObject() == t->gameObject() || t->transform()->IsChildOf(tile->transform())))
            return static_cast<int>(i);
    }
    return -1;
}

// Handles one tap. currentCount is both the number of slots counted so far and the index of the
// next one: after three correct taps it is 3, and the slot showing 4 is due.
void NumberLine::HandleTouch(Touchable* t) {
    const int index = SlotIndexOf(t);
    // Touches on objects other than slots arrive here too and are dropped, as is any tap after the
    // end has been triggered.
    if (index < 0 || gameEndTriggered) return;
    GameTileNumberLine* tile = numberLineTiles[static_cast<size_t>(index)].get();
    const bool correct = index == currentCount && t->isTouchable;
    HandleResponse(correct, tile);
    if (!correct) return;

    // The answer-set animation is stopped while the set still holds the number just tapped;
    // SetAttention replaces the contents further down.
    StopAnimateAnswerSet();
    const float d = tile->AnimateClipart();
    StartRoutine(HoldAfterCorrect(d + 0.5f));
    tile->PlayTileSound("");
    currentCount += 1;
    // Returning here also protects the lookup below. With ten slots and a target of ten, the last
    // tap makes currentCount 10, which is past the end of the list.
    if (currentCount >= targetCount) {
        GameEnd();
        return;
    }
    if (GameTileNumberLine* next = numberLineTiles[static_cast<size_t>(currentCount)].get())
        next->SetActive();
    SetAttention(currentCount);
    AnimateAnswerSet(3.0f);
}

void NumberLine::DoCorrect(GameTile* tile) { BaseGame::DoCorrect(tile); }

// A wrong tap leaves the count and the active slot alone, so the same number stays due. The base
// version is not called.
void NumberLine::DoWrong(GameTile* /*tile*/) { CheckForTutorialTrigger(); }

// Lets the character nod on every other count, chosen so that the target itself is among them: a
// target of 7 matches at 1, 3, 5 and 7, a target of 6 at 2, 4 and 6.
platform::Routine NumberLine::HoldAfterCorrect(float dly) {
    co_await platform::Wait(dly);
    // Read now: a quick child may have tapped on since.
    if (currentCount % 2 == targetCount % 2) {
        if (MonkeyController* monkey = Monkey()) monkey->DoYesAnim(0);
    }
}

// ---- hint and end ----

void NumberLine::HandleIdle() {
    BaseGame::HandleIdle();
    ShowTut();
}

void NumberLine::ShowTut() {
    BaseGame::ShowTut();
    auto done = platform::BoundTo(this, &NumberLine::EndTut);
    // With no slot left to point at, the hint is closed at once. Otherwise EndTut is handed to the
    // hand animation as its callback.
    if (currentCount >= static_cast<int>(numberLineTiles.size()) ||
        !numberLineTiles[static_cast<size_t>(currentCount)]) {
        EndTut();
        return;
    }
    const platform::Vector3 at = numberLineTiles[static_cast<size_t>(currentCount)]->transform()->position();
    TutorialHandTap(at, 0.0f, true, false, done, false);
}

// Hides the target tile, turns the idle check off so that no new hint is prompted, and stops
// listening for taps.
void NumberLine::GameEnd() {
    BaseGame::GameEnd();
    if (solution) solution->gameObject()->SetActive(false);
    checkForIdle = false;
    ClearEventListeners();
}

void NumberLine::ClearEventListeners() {
    BaseGame::ClearEventListeners();
    if (EventManager* events = kit::Existing<EventManager>())
        events->ObjectTouched.Unsubscribe(this, &NumberLine::HandleTouch);
    // Reset even when the event manager is already gone, so that a later reveal can subscribe
    // again.
    listening_ = false;
}

// ---- the template ----
// The number line's template: the slot and intro-dot templates, the row's layout box, the line that draws
// in under the slots, the picture sets, the bouncing target tile and the question banner.

namespace {

constexpr float kSlotScale = 0.85f;
constexpr platform::Color kCountedColor = platform::Color::FromBytes(0x1E, 0x5B, 0xE8);
// The row stands above the character's thought bubble. The slots are placed from this box (a slot
// every 2 units, the first at x = -6, the last at 12).
const platform::Vector3 kContentPlace{0.0f, 1.0f, 0.0f};
// The centre is chosen to fit the slot formula: 1.5 * (16/3 - 10) gives -7, and half a step of 2
// puts the first slot at -6. Changing the centre, the extents or the slot count moves the whole
// row.
const platform::Vector3 kBoxCentre{16.0f / 3.0f, 0.0f, 0.0f};
const platform::Vector3 kBoxExtents{10.0f, 2.0f, 0.0f};
// The line runs through the slots' markers, behind every slot.
constexpr float kLineY = -1.55f * kSlotScale;
// A slot's depth equals its index, so ten slots reach 9 and the line lies beyond them.
constexpr float kLineZ = 12.0f;
constexpr float kLineStartX = -7.5f;  // its right end, before it draws in: half a slot left of the first
// Together with kLineStartX this must match the end of the line's move in RunEntranceAnimation. A
// narrower window would cut the line off before it reaches the last slot.
constexpr float kLineVisibleWidth = 21.0f;
const platform::Vector3 kSolutionPlace{8.5f, -5.2f, 0.0f};
// Halved on its way into the thought bubble, where its number still stands 43 pixels high on the
// smallest screen.
constexpr float kSolutionScale = 1.8f;

platform::GameObject* BuildSlot(platform::Transform* parent) {
    platform::GameObject* root = platform::Templates::Instantiate("GameTileNumberLine", parent);
    if (!root) return nullptr;
    root->name = NumberLine::kSlotTemplate;
    root->transform()->SetLocalScale({kSlotScale, kSlotScale, 1.0f});
    // SpriteSheetLoaded looks this component up to mark which slots count, and HandleTouch gets it
    // back to find the slot that was tapped.
    root->AddComponent<Touchable>();
    // A counted number in a deep blue reads on the slot's sunny tile.
    if (auto* slot = root->GetComponent<GameTileNumberLine>()) slot->SetColor(kCountedColor);
    return root;
}

// An intro dot: the place a slot flies in from. It draws nothing: a coloured blob that stands for
// nothing on the screen only puzzles a child.
platform::GameObject* BuildIntroDot(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create(NumberLine::kIntroDotTemplate, parent);
    // Without this component the dot would not bounce, and RevealPuzzle would not count it among
    // the stops it waits for.
    root->AddComponent<DotBounce>();
    return root;
}

platform::GameObject* BuildLine(platform::Transform* parent, NumberLine* game) {
    platform::GameObject* line = platform::GameObject::Create("Line", parent);
    line->transform()->SetLocalPosition({kLineStartX, kLineY, kLineZ});
    auto* bar = line->AddComponent<platform::SpriteRenderer>();
    bar->maskInteraction = platform::SpriteMaskInteraction::VisibleInsideMask;
    kit::LoadPicture(bar, "number_line_bar");
    game->lineSprite = line;
    // Only the part over the row shows, so the line seems to draw itself in from the first slot.
    platform::GameObject* window = platform::GameObject::Create("LineWindow", parent);
    // The window is a sibling of the line, not its child, so it stays put while the line slides
    // through it.
    window->transform()->SetLocalPosition({kLineStartX, kLineY, kLineZ});
    window->transform()->SetLocalScale({kLineVisibleWidth, 1.0f, 1.0f});
    auto* mask = window->AddComponent<platform::SpriteMask>();
    const auto& white = platform::Texture::White();
    // The pivot is at the middle of the left edge and the texture's width maps to one unit, so the
    // x scale above is the window's width in units, growing to the right from kLineStartX.
    mask->sprite =
        platform::Sprite::Create(white, {0.0f, 0.5f}, static_cast<float>(white->width()), "line_window");
    return line;
}

platform::GameObject* BuildNumberLine(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("NumberLine", parent);
    auto* game = root->AddComponent<NumberLine>();
    game->controlTrackingType = Constants::KNACK_CATEGORIES::COUNTING;
    game->secondaryTrackingType = Constants::KNACK_CATEGORIES::NUMBER_RECOG;
    game->knackPositiveValue = 1;
    game->knackNegativeValue = -1;
    QuestionPrompt prompt;
    prompt.promptTextHead = "Count to";
    game->promptsByCategory.Add(Constants::GAME_CATEGORIES::MATH, prompt);
    // One entry for each of the five intro dots.
    game->introDotYPos = {-5.4f, -6.2f, -5.4f, -4.4f, -5.6f};
    game->introDotScales = {1.75f, 1.2f, 1.75f, 1.0f, 1.4f};
    game->spriteAtlases = {
        {"flower", "bug", "number_line_flowers", 10, false},
        {"tree", "bird", "number_line_trees", 10, false},
        {"fruit", "", "number_line_fruit", 10, false},
    };

    platform::GameObject* content = platform::GameObject::Create("Content", root->transform());
    content->transform()->SetLocalPosition(kContentPlace);
    // GameInit looks for this component on gameContent itself and takes the row's box from it.
    // Without it the slots fall back to the default row.
    auto* layout = content->AddComponent<UtilLayoutGroup>();
    layout->boxSize.center = kBoxCentre;
    layout->boxSize.extents = kBoxExtents;
    game->gameContent = content;
    BuildLine(content->transform(), game);

    if (platform::GameObject* goal =
            platform::Templates::Instantiate("GameTileNumber", content->transform())) {
        goal->name = "Solution";
        goal->transform()->SetLocalPosition(kSolutionPlace);
        goal->transform()->SetLocalScale({kSolutionScale, kSolutionScale, 1.0f});
        // The target tile bounces along with the dots during the intro, and its stop is counted in
        // the reveal like theirs.
        goal->AddComponent<DotBounce>();
        game->solution = goal->GetComponent<GameTile>();
    }
    // The banner places itself from the top of the screen in its parent's space: under the root.
    if (platform::GameObject* banner =
            platform::Templates::Instantiate("QuestionPromptArea", root->transform())) {
        game->questionPromptArea = banner->GetComponent<QuestionPromptArea>();
    }
    return root;
}

// These constants register the three build functions under their template names during static
// initialisation, so that Templates::Instantiate can find them by name.
const platform::TemplateRegistrar kSlotTemplate(NumberLine::kSlotTemplate, BuildSlot);
const platform::TemplateRegistrar kIntroDotTemplate(NumberLine::kIntroDotTemplate, BuildIntroDot);
const platform::TemplateRegistrar kNumberLineTemplate(NumberLine::kTemplate, BuildNumberLine);

}  // namespace
