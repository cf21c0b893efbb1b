// The number-blocks game: the intro hops, each question's board and tray, the drags, the right and wrong
// feedback, the hint and the end.

#include "games/numbers/NumberBlocksGame.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "characters/MonkeyController.h"
#include "core/AnimationUtil.h"
#include "core/ArrayUtil.h"
#include "core/Constants.h"
#include "core/Draggable.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/RandomUtil.h"
#include "core/SoundManager.h"
#include "gamekit/DotBounce.h"
#include "gamekit/DrawnLine.h"
#include "gamekit/GameContext.h"
#include "gamekit/GameTile.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitFind.h"
#include "gamekit/KitServices.h"
#include "gamekit/KitTweens.h"
#include "gamekit/ParticlesGameTile.h"
#include "gamekit/QuestionPromptArea.h"
#include "games/numbers/AnimBlocks.h"
#include "games/numbers/NumberBlockGroup.h"
#include "platform/log/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenShortcuts.h"

namespace {

// Runs the questions one after another: the intro routine waits for the start flag, lets the
// bounces end, then sets the first question and subscribes to the drags. SetQuestion builds the
// groups, removes pairs that add up to the target, lays out the rest and fills the tray. Input
// opens when the last group reports its entrance, and takingAnswers then lets one drop through
// until its feedback is over. A right group goes through the tray and the celebration to the next
// question or the end, a wrong one goes home and the input opens again. The builders below supply
// the measures these steps depend on.
constexpr platform::Color kUnlitSlot(0.4f, 0.4f, 0.4f, 1.0f);
// A bounce ends at its next rest point, at most one loop (with its sideways pause) away.
constexpr float kIntroStopLimit = 5.0f;

using kit::Hub;
using kit::Monkey;
using kit::Sound;

// Without a manager the bounces start with no extra wait.
float NextScreenDelay() {
    GameManager* hub = Hub();
    return hub ? hub->nextScreenDelay : 0.0f;
}

// The order of this list matters: StartIntroFlight takes the bouncer at index i for the number i +
// 1. No intro gives an empty list, and both callers carry on with it.
std::vector<DotBounce*> IntroBouncers(AnimBlocks* intro) {
    if (!intro) return {};
    return intro->GetComponentsInChildren<DotBounce>(true);
}

}  // namespace

// ---- life cycle ----

void NumberBlocksGame::GameInit() {
    BaseGame::GameInit();
    // Shuffled once for the whole game; currentVal then walks through the list, so an entry is not
    // used for two questions.
    availableNumbers = ArrayUtil::Shuffle(availableNumbers);
    StartRoutine(IntroCoroutine());
}

void NumberBlocksGame::GameStart() {
    BaseGame::GameStart();
    // IntroCoroutine polls this flag and does the rest, so the start may come at any point of the
    // bouncing.
    endIntro = true;
}

platform::Routine NumberBlocksGame::IntroCoroutine() {
    const std::vector<DotBounce*> bouncers = IntroBouncers(introAnim.get());
    // Kept as Refs because a bouncer may be gone after the wait; the raw pointers are used only
    // before it.
    introBouncers.assign(bouncers.begin(), bouncers.end());
    for (size_t i = 0; i < bouncers.size(); ++i) {
        const bool sideways = RandomUtil::RandomFloatInRange(0.0f, 1.0f) < 0.5f;
        const int direction = RandomUtil::RandomFloatInRange(0.0f, 1.0f) < 0.5f ? -1 : 1;
        // The starts are 0.125 s apart, so the third bouncer begins 0.25 s after the screen delay.
        StartRoutine(bouncers[i]->StartBounce(static_cast<float>(i) * 0.125f + NextScreenDelay(), sideways,
                                              direction));
    }
    co_await platform::Until([this] { return endIntro; });

    // Counter and clock are set before the bounces are asked to end, so that a report arriving at
    // once is counted and not wiped.
    introStopped = 0;
    introEndAsked = platform::Time::time();
    for (const auto& b : introBouncers)
        if (b) b->EndBounce(platform::BoundTo(this, [this] { introStopped += 1; }));
    co_await platform::Until([this] { return IntroBouncesStopped(); });
    ReadyToStartTriggered();
}

// Compares the reports with the bouncers still alive, so one destroyed on the way does not hold up
// the game: of three with one gone, two reports are enough. With none left the answer is true at
// once, and after the time limit it is true in any case.
bool NumberBlocksGame::IntroBouncesStopped() const {
    int alive = 0;
    for (const auto& b : introBouncers) alive += b ? 1 : 0;
    return introStopped >= alive || platform::Time::time() - introEndAsked > kIntroStopLimit;
}

void NumberBlocksGame::ReadyToStartTriggered() {
    if (solution) {
        if (MonkeyController* monkey = Monkey())
            monkey->ShowThoughtBubble(solution->gameObject(), 0.0f, false, nullptr);
    }
    SetFirstQuestion();
    if (MonkeyController* monkey = Monkey()) monkey->StopReactToGameReveal(0);
    // The flag keeps a second pass from subscribing twice, which would handle each drag twice.
    if (EventManager* events = kit::Existing<EventManager>(); events && !listening) {
        events->DragStart.Subscribe(this, &NumberBlocksGame::OnDragStart);
        events->DragRelease.Subscribe(this, &NumberBlocksGame::OnDragRelease);
        listening = true;
    }
    HandlePuzzlePop();
}

void NumberBlocksGame::GameEnd() {
    BaseGame::GameEnd();
    ClearEventListeners();
}

void NumberBlocksGame::ClearEventListeners() {
    BaseGame::ClearEventListeners();
    if (EventManager* events = kit::Existing<EventManager>()) {
        events->DragStart.Unsubscribe(this, &NumberBlocksGame::OnDragStart);
        events->DragRelease.Unsubscribe(this, &NumberBlocksGame::OnDragRelease);
    }
    // Reset so that ReadyToStartTriggered can subscribe again after a clean-up.
    listening = false;
}

// ---- questions ----

void NumberBlocksGame::SetFirstQuestion() { SetQuestion(true); }

void NumberBlocksGame::SetNextQuestion() { SetQuestion(false); }

// Shortens sizes in place and returns the removed places as they were in the list passed in. For
// {1, 2, 3, 4, 5} and target 5, the pairs 1 + 4 and 2 + 3 each lose one: taking 4 and then 2
// leaves {1, 3, 5} and returns {3, 1}.
std::vector<int> NumberBlocksGame::RemovePairs(std::vector<int>& sizes, int target) {
    std::vector<int> removed;
    std::vector<int> original(sizes.size());
    // Erasing shifts the later entries, so each one carries its first position along for the
    // caller.
    for (size_t k = 0; k < original.size(); ++k) original[k] = static_cast<int>(k);
    // A group stays under scan until it has no partner left: after a removal the list has shifted, and
    // skipping on would leave the group that moved into this place unchecked.
    size_t i = 0;
    while (i < sizes.size()) {
        // The scan for a partner starts at the front each time and leaves out i itself, so a
        // single group of 2 is no pair for the target 4.
        size_t j = 0;
        while (j < sizes.size() && (j == i || sizes[i] + sizes[j] != target)) ++j;
        if (j == sizes.size()) {
            ++i;
            continue;
        }
        size_t out = RandomUtil::RandomFloatInRange(0.0f, 1.0f) < 0.5f ? i : j;
        // The group the child must find is never the one taken away.
        if (sizes[out] == target) out = out == i ? j : i;
        removed.push_back(original[out]);
        sizes.erase(sizes.begin() + static_cast<std::ptrdiff_t>(out));
        original.erase(original.begin() + static_cast<std::ptrdiff_t>(out));
        // Removing an earlier entry moves the scanned group down by one, and i follows it. If the
        // scanned group itself went, i already points at the next one.
        if (out < i) --i;
    }
    return removed;
}

// Gives the distance from slot i - 1 to slot i for the target t. The end is tested first, so with
// a target of 2 slot 1 takes the end offset; with 4, slots 1, 2 and 3 take start, inner and end.
// Slots past the target use the inner offset.
float NumberBlocksGame::SlotStep(int i, int t) const {
    if (i == t - 1) return endBlockOffset;
    if (i == 1) return startBlockOffset;
    return innerBlockOffset;
}

void NumberBlocksGame::SetQuestion(bool first) {
    // For later questions the input is already closed, since the release that brought the right
    // answer closed it. OnGroupEntered opens it in both cases.
    if (first) SetInputEnabled(false);
    takingAnswers = false;
    currRowCount = 0;
    currRow = 0;
    inputSolutions.clear();
    spritesToFade.clear();

    // More questions than numbers end the game here instead of reading past the list.
    if (currentVal < 0 || currentVal >= static_cast<int>(availableNumbers.size())) {
        platform::Log::Error("NumberBlocksGame: no number left for question " +
                             std::to_string(currentVal + 1));
        GameEnd();
        return;
    }
    targetValue = availableNumbers[static_cast<size_t>(currentVal)];

    // These are the groups left from the last question, faded out but still in the scene. The
    // answered one has left this list and is destroyed on its own.
    for (const auto& group : blocks)
        if (group) platform::Destroy(group->gameObject());
    blocks.clear();
    platform::Transform* content = gameContent ? gameContent->transform() : transform();
    // The full set is built again for each question, because which groups have to go depends on
    // the target.
    for (const std::string& key : answerBlockPrefabs) {
        platform::GameObject* go = platform::Templates::Instantiate(key, content);
        NumberBlockGroup* group = go ? go->GetComponent<NumberBlockGroup>() : nullptr;
        if (!group) {
            platform::Log::Error("NumberBlocksGame: the template \"" + key + "\" holds no block group");
            if (go) platform::Destroy(go);
            continue;
        }
        blocks.emplace_back(group);
    }
    if (blockParent) {
        // Only the slots go; the tray with its collider is kept and refilled by BuildTray.
        for (platform::Transform* slot : blockParent->transform()->children())
            platform::Destroy(slot->gameObject());
    }
    if (first) {
        availableValues.clear();
        for (const auto& group : blocks) availableValues.push_back(group->Size());
    }

    // Pair removal: no two groups left add up to the target, and the target's own group stays.
    std::vector<int> sizes;
    // This list runs parallel to blocks, so the indices that RemovePairs returns can be used on
    // the groups directly.
    for (const auto& group : blocks) sizes.push_back(group->Size());
    std::vector<platform::Ref<NumberBlockGroup>> kept = blocks;
    std::vector<bool> gone(blocks.size(), false);
    for (int index : RemovePairs(sizes, targetValue)) gone[static_cast<size_t>(index)] = true;
    blocks.clear();
    std::vector<int> keptValues;
    for (size_t k = 0; k < kept.size(); ++k) {
        if (gone[k]) {
            platform::Destroy(kept[k]->gameObject());
            continue;
        }
        // Has to come before SetInitialState below, which shrinks the first block again and leaves
        // the others at full scale with only their animated part closed.
        if (first)
            for (const auto& block : kept[k]->children)
                if (block) block->transform()->SetLocalScale({1, 1, 1});
        blocks.push_back(kept[k]);
        keptValues.push_back(kept[k]->Size());
    }
    // StartIntroFlight finds a number in this list and uses its place as an index into blocks, so
    // the two must keep the same order.
    if (first) availableValues = keptValues;
    // A question without its group could not be answered, so the game ends. With the groups of 1
    // to 5, a target of 6 would come here.
    if (std::none_of(blocks.begin(), blocks.end(),
                     [this](const auto& g) { return g->Size() == targetValue; })) {
        platform::Log::Error("NumberBlocksGame: no group of " + std::to_string(targetValue) +
                             " blocks to drag; the game ends");
        GameEnd();
        return;
    }

    if (!first) {
        if (SoundManager* sound = Sound()) sound->PlaySmallTileAppear(0, 1);
        // Reset before the entrances start, because OnGroupEntered compares the count with the
        // number of groups.
        blocksEnteredCount = 0;
        for (const auto& group : blocks) {
            group->StartRoutine(group->InitialPopin(
                0.25f, nullptr, platform::BoundTo(this, [this] { OnGroupEntered(false); }), true));
        }
    } else {
        // On the first question the groups stay hidden until an intro block lands or
        // StartIntroFlight pops them in.
        for (const auto& group : blocks) group->SetInitialState();
    }

    // Must come before the intro flight, which reads the groups' places as its landing points.
    LayOutGroups();

    // Nine steps lie between the first and the last of the ten cells. With all offsets at 1.4, W
    // is 12.6 and the first slot stands at -6.3, so the slot origins lie evenly around the tray's
    // own.
    const float W = startBlockOffset + endBlockOffset + 7.0f * innerBlockOffset;
    if (blockParent) {
        // The drop area reaches beyond the slots, 15.6 wide for the 12.6 above; its height stays
        // as the template set it.
        if (auto* box = blockParent->GetComponent<platform::BoxCollider2D>()) box->size.x = W + 3.0f;
    }
    startPos = -W / 2.0f;

    if (divider) divider->DoDrawIn(blocksEnterDuration + solutionEnterDuration);
    if (solution) {
        solution->SetValue(targetValue, false);
        // The first question finds the goal tile at this scale already. Later ones grow it back
        // after NextQuestionDelay has shrunk it to 0.
        if (currentVal > 0) platform::DOScale(solution->transform(), 0.5f, solutionEnterDuration);
    }

    // Needs startPos and targetValue, both set above.
    BuildTray();

    if (first) {
        if (SoundManager* sound = Sound()) sound->PlaySmallTileAppear(0, 1);
        blocksEnteredCount = 0;
        StartIntroFlight();
    }

    // The clips of the previous question have to go first, or its number would be spoken along
    // with the new one.
    if (!first) ClearQuestionPromptClips();
    SetQuestionPrompt(std::vector<std::string>{std::to_string(targetValue)});
    AddQuestionPromptClip("v_inst_place_number_blocks_to", 0.0f, 0.0f);
    AddQuestionPromptClip(kit::services().voiceFileNameOfNumber(targetValue), 0.0f, 0.0f);
    PlayQuestionPrompt();
}

void NumberBlocksGame::LayOutGroups() {
    for (const auto& group : blocks) {
        const float n = static_cast<float>(group->Size());
        // A group that would pass the row's width moves down whole, so no row of blocks is split.
        if (currRowCount + n > static_cast<float>(kRowWidth)) {
            currRowCount = 0;
            currRow += 1;
        }
        platform::Transform* t = group->transform();
        const platform::Vector3 place(
            blockStart.x + group->singleBlockSize * t->localScale().x * currRowCount,
            blockStart.y - blockYSpace * static_cast<float>(currRow), 0.0f);
        t->SetLocalPosition(place);
        // The drag target and the tile's home must both be this place: the way back after a wrong
        // answer and the flight time into the tray are worked out from homePosition.
        if (auto* drag = group->GetComponent<Draggable>()) drag->targetPos = place;
        if (GameTile* tile = group->Tile()) tile->homePosition = place;
        currRowCount += n + 0.5f;
    }
}

void NumberBlocksGame::BuildTray() {
    if (!blockParent) {
        platform::Log::Warning("NumberBlocksGame has no tray");
        return;
    }
    float x = 0.0f;
    for (int i = 0; i < kTraySlots; ++i) {
        // The steps add up, so each slot stands where the one before it ends. With steps of 1.4
        // from -6.3, the third slot is at -3.5.
        if (i > 0) x += SlotStep(i, targetValue);
        platform::GameObject* slot = platform::Templates::Instantiate(blockPrefab, blockParent->transform());
        if (!slot) continue;
        slot->name = "Slot" + std::to_string(i + 1);
        auto* sprite = slot->GetComponentInChildren<platform::SpriteRenderer>(true);
        if (sprite) {
            // AnimateToCenter fades these sprites out together with the groups that were not
            // chosen.
            spritesToFade.emplace_back(sprite);
            const bool last = targetValue >= 2 && i == targetValue - 1;
            // The first slot gets the start picture even for a target of 1, where it is also the
            // last. Slots past the target take the inner picture and are dimmed below, so the lit
            // ones show the number wanted.
            const auto& picture = i == 0 ? startBlock : last ? endBlock : innerBlock;
            // A picture may not have been loaded yet; the slot then keeps the sprite it has.
            if (picture) sprite->sprite = picture;
            if (i >= targetValue) sprite->color = kUnlitSlot;
        }
        // At z 5 the slots lie behind the groups, which rest at 0.
        slot->transform()->SetLocalPosition({startPos + x, 0.9f, 5.0f});
        kit::services().playOneShot("number blocks in", 0.6f, nullptr, 0.0f, 1.0f);
        if (sprite)
            AnimationUtil::PopIn(sprite->gameObject(), 0.4f, 1.0f, 0.9f,
                                 static_cast<float>(i) * 0.125f + solutionEnterDuration + 0.5f, 0.95f);
    }
}

void NumberBlocksGame::StartIntroFlight() {
    const std::vector<DotBounce*> bouncers = IntroBouncers(introAnim.get());
    platform::Transform* content = gameContent ? gameContent->transform() : transform();
    // Marks the groups that an intro block is flying to, so that the last loop can bring in the
    // rest.
    std::vector<bool> flownTo(blocks.size(), false);
    for (size_t i = 0; i < bouncers.size(); ++i) {
        platform::GameObject* intro = bouncers[i]->gameObject();
        // Under the same parent as the groups, their local positions can serve as targets for the
        // intro block.
        intro->transform()->SetParent(content);
        const int number = static_cast<int>(i) + 1;
        auto at = std::find(availableValues.begin(), availableValues.end(), number);
        // Bouncers count up from 1 but groups may be missing: if 1, 3 and 5 were kept, number 3
        // finds index 1, and number 2 finds nothing and shrinks away.
        const size_t index = static_cast<size_t>(at - availableValues.begin());
        if (at == availableValues.end() || index >= blocks.size()) {
            platform::Ref<platform::GameObject> introRef(intro);
            AnimationUtil::ScaleOutBounce(intro, 0.125f, 1.1f, static_cast<float>(i) * 0.125f, nullptr,
                                          [introRef] {
                                              if (introRef) platform::Destroy(introRef.get());
                                          });
            continue;
        }
        flownTo[index] = true;
        platform::Ref<NumberBlockGroup> group = blocks[index];
        platform::Transform* g = group->transform();
        const float s = g->localScale().x;
        // This is the lower left corner of the group. The landing point is a little under half a
        // block from it, near the centre of the first block: at scale 1.4 it lies about 0.66 right
        // and 0.62 up.
        const platform::Vector3 p = g->localPosition();
        platform::Transform* t = intro->transform();
        const float delay = static_cast<float>(i) * 0.15f;
        // The intro block takes the group's scale on the way, so the change from one to the other
        // does not show as a jump in size.
        platform::DOScale(t, s, 0.1f).SetDelay(delay);
        platform::Ref<platform::GameObject> introRef(intro);
        // The landing hands over to the group: it appears where the intro block came down, which goes.
        platform::DOLocalMove(t, {p.x + 0.47f * s, p.y + 0.44f * s, 0.0f}, 0.35f)
            .SetDelay(delay)
            .SetEase(platform::Ease::InOutBack, 0.5f)
            .OnComplete(platform::BoundTo(this, [this, group, introRef] {
                if (!group) return;
                // The first block is not popped, since it replaces a block that is already
                // visible; the others unfold from it. The intro block goes in the start callback,
                // right after the first block has its full scale.
                group->StartRoutine(group->InitialPopin(
                    0.0f,
                    [introRef] {
                        if (introRef) platform::Destroy(introRef.get());
                    },
                    platform::BoundTo(this, [this] { OnGroupEntered(true); }), false));
            }));
    }
    // A group without its intro block (a template with fewer) pops in by itself.
    for (size_t k = 0; k < blocks.size(); ++k) {
        // Each group has to report its entrance, or the count in OnGroupEntered would stay short
        // and the input closed.
        if (flownTo[k]) continue;
        platform::Ref<NumberBlockGroup> group = blocks[k];
        group->StartRoutine(group->InitialPopin(
            0.0f, nullptr, platform::BoundTo(this, [this] { OnGroupEntered(true); }), true));
    }
}

void NumberBlocksGame::OnGroupEntered(bool first) {
    blocksEnteredCount += 1;
    // Equality makes the last group to arrive open the input, and it does so once per question.
    if (blocksEnteredCount != static_cast<int>(blocks.size())) return;
    SetInputEnabled(true);
    takingAnswers = true;
    for (size_t j = 0; j < blocks.size(); ++j) {
        NumberBlockGroup* group = blocks[j].get();
        if (!group) continue;
        if (first) {
            // The wait depends on size and place: a group of 3 in second place starts after 2 *
            // 0.05 * 1 = 0.1 s, and the first group at once.
            group->StaggeredReset(static_cast<float>(group->Size() - 1) * 0.05f * static_cast<float>(j));
        } else {
            group->ResetChildren();
        }
    }
}

// ---- drags ----

NumberBlockGroup* NumberBlocksGame::GroupOf(Draggable* tile) const {
    // Being in blocks is what counts. A group answered right has been taken out of that list, so
    // further drag events for it are ignored, as are those of other draggable objects.
    if (!tile) return nullptr;
    auto* group = tile->GetComponent<NumberBlockGroup>();
    if (!group) return nullptr;
    for (const auto& candidate : blocks)
        if (candidate.get() == group) return group;
    return nullptr;
}

void NumberBlocksGame::OnDragStart(Draggable* tile) {
    NumberBlockGroup* group = GroupOf(tile);
    if (!group) return;
    StopAnimateAnswerSet();
    GameTile* gameTile = group->Tile();
    if (gameTile && gameTile->particles) gameTile->particles->PlayDrag();
    kit::services().playDragPickUp();
}

void NumberBlocksGame::OnDragRelease(Draggable* tile) {
    NumberBlockGroup* group = GroupOf(tile);
    if (!group) return;
    GameTile* gameTile = group->Tile();
    if (gameTile && gameTile->particles) gameTile->particles->StopDrag();
    auto* box = group->GetComponent<platform::BoxCollider2D>();
    auto* tray = blockParent ? blockParent->GetComponent<platform::BoxCollider2D>() : nullptr;
    // The colliders decide, not the pointer, so it is enough that the group touches the tray. If
    // either collider is missing, the drop counts as outside.
    const bool onTray = box && tray && box->IsTouching(tray);
    if (!onTray || !takingAnswers) {
        // Refused while the board is still coming in or an answer is being shown: home, no answer.
        if (onTray) platform::Log::Info("NumberBlocksGame: a drop before the groups have entered goes home");
        if (gameTile) gameTile->DoResetPosition();
        return;
    }
    // Closed before the answer is handled, so a second release during the feedback cannot count.
    // DoWrong opens it again when the group is home, OnGroupEntered with the next question.
    takingAnswers = false;
    SetInputEnabled(false);
    HandleResponse(group->Size() == targetValue, gameTile);
}

void NumberBlocksGame::MoveIntoTray(NumberBlockGroup* group, std::function<void()> onArrival) {
    if (auto* drag = group->GetComponent<Draggable>()) drag->allowDrag = false;
    platform::Transform* t = group->transform();
    // The target of the move below is given in the tray's own coordinates, so the group must be
    // its child first.
    if (blockParent) t->SetParent(blockParent->transform());
    GameTile* tile = group->Tile();
    const platform::Vector3 home = tile ? tile->homePosition : t->localPosition();
    const float hx = home.x - startPos, hy = home.y;
    // Measured from the group's home and not from where it was dropped, so a given group takes the
    // same time for any drop. A home 3 across and 4 down from the first slot gives 5 * 0.05 = 0.25
    // s.
    const float duration = 0.05f * std::sqrt(hy * hy + hx * hx);
    platform::DOLocalMove(t, {startPos, -0.15f, 0.0f}, duration).OnComplete(std::move(onArrival));
}

// ---- answers ----

void NumberBlocksGame::DoCorrect(GameTile* tile) {
    BaseGame::DoCorrect(tile);
    kit::services().playOneShot("click_13", 0.6f, nullptr, 0.0f, 1.0f);
    NumberBlockGroup* group = tile ? tile->GetComponent<NumberBlockGroup>() : nullptr;
    if (!group) return;
    platform::Ref<NumberBlockGroup> ref(group);
    inputSolutions.push_back(ref);
    // Once out of this list the group is not faded with the others, not accepted for another drag
    // and not destroyed by SetQuestion.
    std::erase(blocks, ref);
    MoveIntoTray(group, platform::BoundTo(this, [this, ref] {
                     if (!ref) return;
                     GameTile* t = ref->Tile();
                     if (t && t->particles) t->particles->PlayPlace();
                     if (SoundManager* sound = Sound()) sound->PlayAnswerPositivePop(0);
                     ref->DoBlockPlaced();
                     // Back under the content, where it was built, before the flight to the middle
                     // works with its local position.
                     if (gameContent) ref->transform()->SetParent(gameContent->transform());
                     if (divider) {
                         if (auto* line = divider->GetComponent<platform::SpriteRenderer>())
                             kit::TweenColor(line, platform::Color(1, 1, 1, 0), 0.5f).SetDelay(1.0f);
                     }
                     // The second of delay leaves time for the placing animation, and the
                     // divider's fade waits as long, so the board clears as the group takes off.
                     ref->AnimateToCenter({0.0f, 0.0f}, 0.4f, 1.0f, spritesToFade, blocks,
                                          platform::BoundTo(this, [this, ref] {
                                              // HandleShowResponseComplete uses the group without
                                              // testing it, so the test has to be made here.
                                              if (ref) HandleShowResponseComplete(ref);
                                          }));
                 }));
}

void NumberBlocksGame::HandleShowResponseComplete(platform::Ref<NumberBlockGroup> group) {
    if (MonkeyController* monkey = Monkey()) monkey->DoYesAnim(1);
    group->PlayTileSound();
    // This is the time by which the label has settled, and everything after it is counted from
    // there: 0.6 s for a group of three.
    const float d = group->SetNumber(0.0f, finalResult.get());
    // Raised before the test, so with five steps the fifth right answer makes it 5 and ends the
    // game. On that path the group and the label stay on screen.
    currentVal += 1;
    if (static_cast<float>(currentVal) >= numSteps) {
        StartRoutine(DelayedGameEnd(d));
        return;
    }
    if (platform::GameObject* label = finalResult.get()) {
        platform::Ref<platform::GameObject> labelRef(label);
        // The disc behind the number goes with it.
        for (auto* disc : label->GetComponentsInChildren<platform::SpriteRenderer>(true))
            kit::TweenAlpha(disc, 0.0f, 0.125f).SetDelay(d + 0.5f);
        if (auto* text = label->GetComponentInChildren<platform::TextMesh>(true)) {
            kit::TweenAlpha(text, 0.0f, 0.125f)
                .SetDelay(d + 0.5f)
                .OnComplete(platform::BoundTo(this, [this, labelRef] {
                    if (!labelRef) return;
                    platform::GameObject* l = labelRef.get();
                    // SetNumber made the label a child of the group, and it would be destroyed
                    // with it if it stayed there.
                    if (gameContent) l->transform()->SetParent(gameContent->transform());
                    if (auto* t = l->GetComponentInChildren<platform::TextMesh>(true))
                        t->color = platform::Color(1, 1, 1, 1);
                    // SetNumber sets the text and its colour anew but not the disc's alpha, so the
                    // disc has to be made visible again here.
                    for (auto* disc : l->GetComponentsInChildren<platform::SpriteRenderer>(true))
                        disc->color.a = 1.0f;
                    // SetNumber pops the label up to the scale it finds, so it must be back at 1
                    // for the next question.
                    l->transform()->SetLocalScale({1, 1, 1});
                    l->SetActive(false);
                }));
        }
    }
    platform::Ref<NumberBlocksGame> self(this);
    // Captures Refs instead of binding to the game, so the group is destroyed even when the game
    // has already gone.
    group->HideAndDestroy(d + 0.85f, [self, group] {
        if (group) platform::Destroy(group->gameObject());
        if (!self) return;
        self->inputSolutions.clear();
        self->StartRoutine(self->NextQuestionDelay());
    });
}

platform::Routine NumberBlocksGame::NextQuestionDelay() {
    // The tile is down to 0 well within the wait, and SetQuestion can then give it the new number
    // unseen before growing it again.
    if (solution) platform::DOScale(solution->transform(), 0.0f, 0.125f);
    co_await platform::Wait(1.0f);
    SetNextQuestion();
}

platform::Routine NumberBlocksGame::DelayedGameEnd(float delay) {
    // Leaves the label time to settle before the game closes.
    if (delay > 0.0f) co_await platform::Wait(delay);
    GameEnd();
}

void NumberBlocksGame::DoWrong(GameTile* tile) {
    NumberBlockGroup* group = tile ? tile->GetComponent<NumberBlockGroup>() : nullptr;
    if (!group) return;
    platform::Ref<NumberBlockGroup> ref(group);
    // Read before MoveIntoTray, which puts the group under the tray.
    platform::Ref<platform::Transform> parent(group->transform()->parent());
    MoveIntoTray(group, platform::BoundTo(this, [this, ref, parent] {
                     if (!ref) return;
                     if (SoundManager* sound = Sound()) sound->PlayAnswerNegative(0);
                     ref->PlayTileSound();
                     // The way home slides to homePosition in local coordinates, which holds only
                     // under the parent the group was laid out in.
                     if (parent) ref->transform()->SetParent(parent.get());
                     ref->DoDisappointed(
                         platform::BoundTo(this,
                                           [this, ref] {
                                               if (!ref) return;
                                               // Runs after the group has slid home and bounced.
                                               // Only now does the group get back the dragging that
                                               // MoveIntoTray took away, and the next answer is let
                                               // in.
                                               if (GameTile* t = ref->Tile()) t->DoResetPosition();
                                               if (auto* drag = ref->GetComponent<Draggable>())
                                                   drag->allowDrag = true;
                                               SetInputEnabled(true);
                                               takingAnswers = true;
                                               CheckForTutorialTrigger();
                                           }),
                         0.5f, [] {
                             // This is the shake callback, so the monkey reacts between the shake
                             // and the way home.
                             if (MonkeyController* monkey = Monkey()) monkey->DoNoAnim(0);
                         });
                 }));
}

// ---- hint ----

void NumberBlocksGame::HandleIdle() {
    BaseGame::HandleIdle();
    ShowTut();
}

void NumberBlocksGame::ShowTut() {
    BaseGame::ShowTut();
    const platform::Vector3 tray = blockParent ? blockParent->transform()->position() : platform::Vector3();
    // Points just inside the first slot: with startPos at -6.3, that is 5.3 left of the tray's
    // position and 1 above it.
    const platform::Vector3 drop(tray.x + startPos + 1.0f, tray.y + 1.0f, 0.0f);
    bool shown = false;
    for (const auto& group : blocks) {
        // Only the group that answers the question is shown. It can be missing, since a right
        // answer takes it out of the list.
        if (!group || group->Size() != targetValue || group->children.empty() || !group->children.front())
            continue;
        shown = true;
        TutorialHandDrag(group->children.front()->transform()->position(), drop, 1.5f, true,
                         platform::BoundTo(this, &NumberBlocksGame::EndTut));
    }
    // The base step closed the input for the hand; without a group to show it must open again.
    if (!shown) EndTut();
}

// ---- the template ----
// The number-blocks game's template: the tray and its slot template, the divider, the rows of groups, the
// intro row, the number label, the thought-bubble tile and the question banner.

namespace {

// Every block is this wide on screen; the tray's cells match it, so a group in the tray covers the cells
// of its count exactly.
constexpr float kBlockScale = 1.4f;
const platform::Vector3 kContentPlace{3.3f, 0.0f, 0.0f};  // right of the character and its bubble
// The slots run from -6.3 to 6.3, but each cell is drawn 0.7 to the right of its slot, so the
// row's middle lies at 0.7 and the tray is moved back by that much.
const platform::Vector3 kTrayPlace{-0.7f, 3.0f, 0.0f};    // centres the ten cells on the content
constexpr float kTrayHeight = 2.6f;
const platform::Vector3 kDividerPlace{-7.3f, 2.1f, 0.0f};
const platform::Vector2 kBlockStart{-7.0f, -1.0f};
// Measured downwards from the first row at -1, so a second row stands at -4.
constexpr float kRowSpace = 3.0f;
const platform::Vector3 kIntroPlace{0.0f, -2.5f, 0.0f};
// SetQuestion grows the goal tile to 0.5 as well; the two values have to be changed together.
constexpr float kSolutionScale = 0.5f;
constexpr float kLabelFontSize = 22.0f;
constexpr float kLabelDiscScale = 1.3f;

// A slot: its object stands where the game puts it; the cell is drawn so that its centre lies under the
// centre of the block a group in the tray puts there.
platform::GameObject* BuildTraySlot(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create(NumberBlocksGame::kSlotTemplate, parent);
    // The picture sits on a child, so the pop-in can scale it without touching the place of the
    // slot.
    platform::GameObject* cell = platform::GameObject::Create("Cell", root->transform());
    // This gives (0.7, -0.35). With the slot at height 0.9 the cell's centre is at 0.55, and a
    // group resting at -0.15 has its block centres at -0.15 + 0.7 = 0.55 too. A change to either
    // height in the game must be matched here.
    cell->transform()->SetLocalPosition({0.5f * kBlockScale, -1.05f + 0.5f * kBlockScale, 0.0f});
    cell->AddComponent<platform::SpriteRenderer>();
    return root;
}

platform::GameObject* BuildDivider(platform::Transform* parent, NumberBlocksGame* game) {
    platform::GameObject* go = platform::GameObject::Create("Divider", parent);
    go->transform()->SetLocalPosition(kDividerPlace);
    auto* line = go->AddComponent<platform::SpriteRenderer>();
    // The line is hidden wherever the mask lies over it.
    line->maskInteraction = platform::SpriteMaskInteraction::VisibleOutsideMask;
    kit::LoadPicture(line, "number_blocks_divider");
    // A mask from the line's left end over all of it; sliding it right uncovers the line.
    platform::GameObject* maskObject = platform::GameObject::Create("Mask", go->transform());
    maskObject->transform()->SetLocalScale({15.0f, 2.0f, 1.0f});
    auto* mask = maskObject->AddComponent<platform::SpriteMask>();
    const auto& white = platform::Texture::White();
    // The pivot is the middle of the left edge, and as many pixels per unit as the texture is wide
    // make the sprite one unit wide. The scale above is therefore its width in units, 15 to the
    // right of the line's start.
    mask->sprite =
        platform::Sprite::Create(white, {0.0f, 0.5f}, static_cast<float>(white->width()), "divider_mask");
    game->divider = go->AddComponent<DrawnLine>();
    return go;
}

platform::GameObject* BuildNumberBlocksGame(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("NumberBlocksGame", parent);
    // Added first, because the steps below store what they build in its fields.
    auto* game = root->AddComponent<NumberBlocksGame>();
    game->controlTrackingType = Constants::KNACK_CATEGORIES::COUNTING;
    game->secondaryTrackingType = Constants::KNACK_CATEGORIES::NUMBER_RECOG;
    game->knackPositiveValue = 1;
    game->knackNegativeValue = -1;
    QuestionPrompt prompt;
    prompt.promptTextHead = "Make";
    game->promptsByCategory.Add(Constants::GAME_CATEGORIES::MATH, prompt);

    platform::GameObject* content = platform::GameObject::Create("Content", root->transform());
    content->transform()->SetLocalPosition(kContentPlace);
    game->gameContent = content;
    platform::Transform* c = content->transform();

    platform::GameObject* tray = platform::GameObject::Create("Tray", c);
    tray->transform()->SetLocalPosition(kTrayPlace);
    auto* box = tray->AddComponent<platform::BoxCollider2D>();
    // The width serves until the first question sets its own; the height stays in force.
    box->size = {14.0f, kTrayHeight};
    // Moves the box by the same 0.7 as the cells, so it is centred over them.
    box->offset = {0.7f, 0.5f};
    game->blockParent = tray;
    // All three steps equal the width of a block on screen; a different value would shift the
    // cells against the blocks of a group lying in the tray.
    game->startBlockOffset = kBlockScale;
    game->innerBlockOffset = kBlockScale;
    game->endBlockOffset = kBlockScale;
    // The pictures are delivered through callbacks, and the Ref lets one that comes after the game
    // has gone do nothing.
    platform::Ref<NumberBlocksGame> ref(game);
    kit::LoadPictureFor(game, "number_blocks_slot_start", [ref](std::shared_ptr<platform::Sprite> s) {
        if (ref) ref->startBlock = std::move(s);
    });
    kit::LoadPictureFor(game, "number_blocks_slot_inner", [ref](std::shared_ptr<platform::Sprite> s) {
        if (ref) ref->innerBlock = std::move(s);
    });
    kit::LoadPictureFor(game, "number_blocks_slot_end", [ref](std::shared_ptr<platform::Sprite> s) {
        if (ref) ref->endBlock = std::move(s);
    });

    BuildDivider(c, game);

    // The groups are built and laid out in this order, smallest first. A larger size needs a
    // registered template of its own as well.
    for (int size = 1; size <= 5; ++size)
        game->answerBlockPrefabs.push_back(NumberBlockGroup::TemplateKey(size));
    game->blockStart = kBlockStart;
    game->blockYSpace = kRowSpace;

    // The intro is optional: without it there is nothing to wait for, and the groups of the first
    // question pop in by themselves.
    if (platform::GameObject* intro = platform::Templates::Instantiate(AnimBlocks::kTemplate, c)) {
        intro->transform()->SetLocalPosition(kIntroPlace);
        intro->transform()->SetLocalScale({kBlockScale, kBlockScale, 1.0f});
        game->introAnim = intro->GetComponent<AnimBlocks>();
    }

    // The number in its block colour on a dark disc: every block colour reads on it, whatever the paper.
    platform::GameObject* label = platform::GameObject::Create("FinalResult", c);
    kit::TextChild(label->transform(), "Text", kLabelFontSize, kit::kInk, {3.0f, 2.6f}, 8);
    kit::PictureChild(label->transform(), "Disc", "tile_circle", {0.0f, 0.0f, 0.1f}, kLabelDiscScale, 7)
        ->color = kit::kInk;
    // SetNumber switches the label on, and the game hides it again once it has faded, so one
    // object serves all questions.
    label->SetActive(false);
    game->finalResult = label;

    if (platform::GameObject* goal = platform::Templates::Instantiate("GameTileNumber", c)) {
        goal->name = "BlocksGoal";
        goal->transform()->SetLocalScale({kSolutionScale, kSolutionScale, 1.0f});
        goal->SetActive(false);  // shown in the thought bubble
        game->solution = goal->GetComponent<GameTile>();
    }
    if (platform::GameObject* banner = platform::Templates::Instantiate("QuestionPromptArea", c)) {
        game->questionPromptArea = banner->GetComponent<QuestionPromptArea>();
    }
    return root;
}

const platform::TemplateRegistrar kTraySlotTemplate(NumberBlocksGame::kSlotTemplate, BuildTraySlot);
// The builder asks for the other templates by key when it runs, not when it is registered, so the
// order in which source files register theirs does not matter.
const platform::TemplateRegistrar kNumberBlocksTemplate(NumberBlocksGame::kTemplate, BuildNumberBlocksGame);

}  // namespace
