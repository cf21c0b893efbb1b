// The bubble find game: counts as the goal, the bubbles' directions, depth, paths and pictures, the
// frame's taps judged together, the end; its template.

#include "games/find/FindBubbles.h"

#include <algorithm>
#include <cmath>

#include "core/ArrayUtil.h"
#include "core/CollectionExtensions.h"
#include "core/GameManager.h"
#include "core/RandomUtil.h"
#include "core/Touchable.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitFind.h"
#include "gamekit/KitScreen.h"
#include "gamekit/KitServices.h"
#include "games/find/BubbleTile.h"
#include "games/find/FindTemplateParts.h"
#include "platform/log/Log.h"
#include "platform/scene/Bound.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/tween/TweenShortcuts.h"

namespace {
// An object marked for destruction can still be held by its Ref, so a null check alone is not
// enough.
bool Alive(const platform::Ref<platform::GameObject>& go) { return go && !go->IsPendingDestroy(); }

BubbleTile* BubbleOf(platform::GameObject* go) { return go ? go->GetComponent<BubbleTile>() : nullptr; }
}  // namespace

// ---- the goal: a count ----

void FindBubbles::GenerateSetOptions() {
    // Without a GameManager the score counts as 0.
    GameManager* hub = kit::Existing<GameManager>();
    const float score = hub ? hub->GetSingleKnackScore(Constants::KNACK_CATEGORIES::NUMBER_RECOG) : 0.0f;
    difficulty = score < kDifficulty2Score ? 1 : score < kDifficulty3Score ? 2 : 3;
    const auto& table = difficulty == 1 ? countsEasy : difficulty == 2 ? countsMedium : countsHard;
    const std::vector<int> shuffled = ArrayUtil::Shuffle(table);
    activeGoal = FIND_GOALS::SETS;
    if (shuffled.empty()) {
        platform::Log::Error("FindBubbles: the count table of difficulty " + std::to_string(difficulty) +
                             " is empty");
        // Leaving here adds nothing to mathOptions; while that list is empty, AddAndAnimTarget
        // makes no bubbles.
        return;
    }
    const int n = shuffled.front();
    if (GameTile* goal = solution.get()) goal->SetValue(n, false);
    // The first entry is the answer, and the other methods read it with mathOptions.front(), so
    // the list must be empty before this. With {3, 1, 2} the child looks for 3, while 1 and 2
    // serve as wrong counts.
    mathOptions.insert(mathOptions.end(), shuffled.begin(), shuffled.end());
    dynamicQuestionPromptText = "Tap the bubble with sets of " + std::to_string(n);
    CollectionExtensions::Shuffle(countImages);
    setOptions = countImages;
}

bool FindBubbles::TileShowsGoal(GameTile* tile) const {
    auto* bubble = dynamic_cast<BubbleTile*>(tile);
    if (!bubble || mathOptions.empty()) return false;
    platform::Log::Info("tileCount " + std::to_string(bubble->tileCount));
    return bubble->tileCount == mathOptions.front();
}

// ---- the reveal ----

void FindBubbles::TakeScreenCorners() {
    platform::Transform* space = TargetParent();
    // Bubbles are placed by local position, so the corners are converted from world space into the
    // space of the targets' parent.
    const platform::Vector3 lo = space->InverseTransformPoint(kit::ViewportToWorld({0.0f, 0.0f}));
    const platform::Vector3 hi = space->InverseTransformPoint(kit::ViewportToWorld({1.0f, 1.0f}));
    screenMin = platform::Vector2(lo.x, lo.y);
    screenMax = platform::Vector2(hi.x, hi.y);
}

platform::Routine FindBubbles::GameRevealCo(float dly) {
    // Must come before the first bubble, since AddAndAnimTarget builds its paths from these
    // corners.
    TakeScreenCorners();
    const int n = mathOptions.empty() ? 0 : mathOptions.front();
    AddQuestionPromptClip(kPromptClip, 0, 0);
    const std::string voice = kit::services().voiceFileNameOfNumber(n);
    if (!voice.empty()) AddQuestionPromptClip(voice, 0, 0);
    SetQuestionPrompt("Tap the bubble with sets of " + std::to_string(n));
    // The delay is split in two: with dly at 2 seconds, the background bubbles start after 1
    // second and the puzzle pops after 2. Input opens only after that pop.
    co_await platform::Wait(dly * 0.5f);
    if (bubbleBackground) bubbleBackground->Play();
    co_await platform::Wait(dly * 0.5f);
    HandlePuzzlePop();
    SetInputEnabled(true);
    PlayQuestionPrompt();
}

// ---- bubbles ----

int FindBubbles::NextDirection() {
    if (spawnDirections.empty()) {
        // Each cycle of five holds one rising bubble (0), two from the left (1) and two from the
        // right (-1). Drawing from a shuffled list keeps these shares exact, which independent
        // random picks would not.
        spawnDirections = {-1, 0, 1, 1, -1};
        CollectionExtensions::Shuffle(spawnDirections);
    }
    const int d = spawnDirections.front();
    spawnDirections.erase(spawnDirections.begin());
    return d;
}

// Makes the bubbles, then gives a path to the last one made. Count and picture are chosen
// separately, so the picture gives no hint of the answer.
void FindBubbles::AddAndAnimTarget(bool /*forceCorrect*/, int numToAdd) {
    newTargets.clear();
    newTarget = nullptr;
    if (mathOptions.empty() || setOptions.empty()) {
        platform::Log::Warning("FindBubbles: no counts or pictures to show; no bubble made");
        return;
    }
    for (int k = 0; k < numToAdd; ++k) {
        platform::GameObject* go = platform::Templates::Instantiate(animTargetSet, TargetParent());
        if (!go) return;  // the registry has logged the unknown key
        newTarget = go;
        const int pictures = static_cast<int>(setOptions.size());
        // The clamp keeps the lower bound a valid index: a baseRandSelection of 9 with seven
        // pictures becomes 6, the last one. It needs a non-empty setOptions, which the check at
        // the top ensures.
        nextOptionIndex =
            RandomUtil::RandomIntInRange(std::clamp(baseRandSelection, 0, pictures - 1), pictures);
        nextStringOption = setOptions[static_cast<size_t>(nextOptionIndex)];
        const int countIndex = PickOptionIndex(static_cast<int>(mathOptions.size()), [this](int i) {
            return mathOptions[static_cast<size_t>(i)] == mathOptions.front();
        });
        nextNumOption = mathOptions[static_cast<size_t>(countIndex)];
        activeItems.emplace_back(go);
        if (BubbleTile* bubble = BubbleOf(go)) {
            // The bubble keeps its own count: the game's next count may be chosen before this picture
            // has loaded.
            const int count = nextNumOption;
            // The bubble may be popped or leave the screen before its picture loads, so the
            // callback holds a Ref and does nothing once the bubble is gone.
            platform::Ref<BubbleTile> ref(bubble);
            bubble->SetValue(nextStringOption, false, [ref, count] {
                if (ref) ref->SetTileCount(count);
            });
        } else {
            platform::Log::Warning("FindBubbles: the target " + go->name + " has no BubbleTile");
        }
        if (numToAdd != 1) newTargets.emplace_back(go);
    }
    platform::GameObject* go = newTarget.get();
    if (!go) return;

    const int d = NextDirection();
    int positions = 0;
    // Adds up the list positions of the live bubbles, the new one included, to give overlapping
    // bubbles different depths. Three live bubbles at 0, 1 and 2 give 3, so z is 10 - 0.06 = 9.94;
    // a smaller z is nearer the viewer.
    for (size_t i = 0; i < activeItems.size(); ++i) {
        if (Alive(activeItems[i])) positions += static_cast<int>(i);
    }
    const float z = 10.0f - 0.02f * static_cast<float>(positions);
    platform::Vector3 start, end;
    if (d == 0) {
        // A rising bubble starts at least 3 units in from the sides and ends at the mirrored x, so
        // from 5 it drifts across to -5. The 4 units below and above the screen exceed its radius
        // of about 2, so it appears and vanishes out of sight.
        const float x0 = RandomUtil::RandomFloatInRange(screenMin.x + 3.0f, screenMax.x - 3.0f);
        start = {x0, screenMin.y - 4.0f, z};
        end = {-x0, screenMax.y + 4.0f, z};
    } else {
        // A crossing bubble climbs 10 units on its way, so its start height stays further from the
        // top edge than from the bottom one.
        const float y0 = RandomUtil::RandomFloatInRange(screenMin.y + 4.0f, screenMax.y - 7.0f);
        const float left = screenMin.x - 4.0f, right = screenMax.x + 4.0f;
        start = {d > 0 ? left : right, y0, z};
        end = {d > 0 ? right : left, y0 + 10.0f, z};
    }
    platform::Transform* t = go->transform();
    t->SetLocalPosition(start);
    // The bob runs across the direction of travel: sideways for a rising bubble, up and down for a
    // crossing one. It moves the inner container while the path moves the root, so the two tweens
    // don't disturb each other.
    if (BubbleTile* bubble = BubbleOf(go)) bubble->DoBubbleBob(d == 0);
    // Time grows with distance, so all paths have the same speed: 40 units take 10 seconds at a
    // multiplier of 1. A larger multiplier makes bubbles slower.
    const float seconds = (end - start).Magnitude() * kSecondsPerUnit * moveSpeedMultiplier;
    platform::Ref<platform::GameObject> target(go);
    platform::DOLocalMove(t, end, seconds)
        .SetEase(platform::Ease::Linear)
        .SetId(t)
        .OnComplete(platform::BoundTo(this, [this, target] {
            // A bubble that reaches the end of its path unpopped is removed here.
            if (target) RemoveTarget(target.get());
        }));
}

// ---- taps ----

void FindBubbles::HandleTouch(Touchable* tile) {
    if (!tile || endAnimStarted || gameEnded || !LiveTargetOf(tile->gameObject())) {
        FindGame::HandleTouch(tile);  // logs and ignores what is not a live target
        return;
    }
    if (!tilesTouched) tilesTouched.emplace();
    tilesTouched->emplace_back(tile);
}

void FindBubbles::LateUpdate() {
    FindGame::LateUpdate();
    if (!tilesTouched) return;
    // The queue is moved out and reset before judging, so a tap that arrives during the judging
    // starts a new queue instead of changing the one being walked.
    const std::vector<platform::Ref<Touchable>> queue = std::move(*tilesTouched);
    tilesTouched.reset();
    lastTouchCorrect = false;
    Touchable* chosen = nullptr;
    bool chosenCorrect = false;
    // No bubble holds -1 pictures, so without a goal no tap can match.
    const int answer = mathOptions.empty() ? -1 : mathOptions.front();
    for (const auto& touched : queue) {
        if (!touched) continue;
        BubbleTile* bubble = touched->GetComponent<BubbleTile>();
        // A right bubble beats any wrong one, whatever the order of the taps. With the answer 3
        // and taps on bubbles of 4, 3 and 2, the 3 is chosen and the wrong taps are not judged. If
        // none is right, the last tap still valid is chosen.
        if (bubble && bubble->tileCount == answer) {
            chosen = touched.get();
            chosenCorrect = true;
        } else if (!chosenCorrect) {
            chosen = touched.get();
        }
    }
    if (chosen) ProcessTouchOnTile(chosen);
}

void FindBubbles::ProcessTouchOnTile(Touchable* tile) {
    if (!AcceptsTouch(tile)) return;
    // Looked up before the base class judges the tap; should the bubble be destroyed by that, the
    // Ref turns null and the check below stops here.
    platform::Ref<platform::GameObject> target(LiveTargetOf(tile->gameObject()));
    FindGame::HandleTouch(tile);
    if (!target) return;
    platform::Transform* t = target->transform();
    if (lastTouchCorrect) {
        platform::Log::Info("right");
        if (!popEffect.empty()) {
            if (platform::GameObject* pop = platform::Templates::Instantiate(popEffect, t->position())) {
                platform::Destroy(pop, kPopEffectSeconds);
            }
        }
        RemoveTarget(target.get());
        return;
    }
    platform::Log::Info("wrong");
    // The pulse ends on the scale read here rather than on 1, because the template draws its root
    // at 0.62.
    const platform::Vector3 s = t->localScale();
    auto pulse = platform::Sequence::Create();
    pulse.SetId(t).SetTarget(t);
    pulse.Append(platform::DOScale(t, s * 0.95f, 0.1f));
    pulse.Append(platform::DOScale(t, s * 1.05f, 0.1f));
    pulse.Append(platform::DOScale(t, s, 0.1f));
}

// ---- the end ----

platform::Routine FindBubbles::GameEndAnims() {
    if (bubbleBackground) bubbleBackground->Stop();
    // All paths stop before the first pop, so a bubble waiting for its turn neither drifts on nor
    // reaches its end and removes itself.
    for (const auto& item : activeItems) {
        if (Alive(item)) platform::Tweens::Kill(item->transform());
    }
    for (size_t i = 0; i < activeItems.size(); ++i) {
        // A copy of the Ref taken by index, because activeItems may change while the routine waits
        // and a reference into it could dangle.
        const platform::Ref<platform::GameObject> item = activeItems[i];
        if (Alive(item)) {
            if (!popEffect.empty()) {
                if (platform::GameObject* pop =
                        platform::Templates::Instantiate(popEffect, item->transform()->position())) {
                    platform::Destroy(pop, kPopEffectSeconds);
                }
            }
            platform::Destroy(item.get());
        }
        // Entries already gone take their step too, so a list of 20 needs 2 seconds however many
        // bubbles are left.
        co_await platform::Wait(kEndStepSeconds);
    }
    activeItems.clear();
    GameEnd();
}

// ---- template ----

namespace {

// Pale bubbles rising behind the play.
platform::ParticleSystem* MakeBackgroundBubbles(platform::Transform* parent) {
    platform::GameObject* go = platform::GameObject::Create("BackgroundBubbles", parent);
    go->transform()->SetLocalPosition(platform::Vector3(0.0f, -9.5f, 12.0f));
    auto* ps = go->AddComponent<platform::ParticleSystem>();
    // The reveal starts this system and GameEndAnims stops it, so it must not play on its own.
    ps->playOnAwake = false;
    ps->looping = true;
    // At 1.6 a second and lifetimes of 9 to 13 seconds, roughly 14 to 21 of them are in view or on
    // their way at once.
    ps->rateOverTime = 1.6f;
    ps->shapeType = platform::ParticleSystemShapeType::Cone;
    ps->shapeRadius = 15.0f;
    ps->shapeAngle = 8.0f;
    ps->startLifetime = platform::MinMaxFloat(9.0f, 13.0f);
    ps->startSpeed = platform::MinMaxFloat(1.2f, 2.2f);
    ps->startSize = platform::MinMaxFloat(0.35f, 1.1f);
    ps->startColorMin = platform::Color(1.0f, 1.0f, 1.0f, 0.35f);
    ps->startColorMax = platform::Color(1.0f, 1.0f, 1.0f, 0.6f);
    ps->simulationSpace = platform::ParticleSystemSimulationSpace::World;
    // Drawn two orders below the crossing targets, so the decoration can't cover a bubble the
    // child has to count.
    ps->sortingOrder = findparts::kCrossingTargetOrder - 2;
    platform::Ref<platform::ParticleSystem> ref(ps);
    kit::LoadPictureFor(ps, "bubble", [ref](std::shared_ptr<platform::Sprite> sprite) {
        if (ref) ref->sprite = std::move(sprite);
    });
    return ps;
}

platform::GameObject* BuildFindBubbles(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("FindBubbles", parent);
    auto* game = root->AddComponent<FindBubbles>();
    // Must run before the background bubbles are made, which are placed under gameContent.
    findparts::BuildGameParts(game, root);
    game->forceSetsOnly = true;
    // Its goal is always the sets, counted: made with that skill, not the topic's.
    game->controlTrackingType = Constants::KNACK_CATEGORIES::COUNTING;
    game->secondaryTrackingType = Constants::KNACK_CATEGORIES::MATH;
    // Must match the key that the bubble target's template is registered under; with an unknown
    // key no bubble is made.
    game->animTargetSet = "BubbleTargetSet";
    game->popEffect = "BalloonPop";
    game->bubbleBackground = MakeBackgroundBubbles(game->gameContent->transform());
    // A bubble about every two seconds; one takes some ten seconds to cross.
    game->findTargetDelay = 1.4f;
    game->delayMaxRandOffset = 0.8f;
    return root;
}

const platform::TemplateRegistrar kFindBubblesTemplate("FIND_BUBBLES", BuildFindBubbles);

}  // namespace
