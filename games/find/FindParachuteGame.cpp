// The parachute find game: drop positions and sizes, the drift and sway, taps, the end; its template.

#include "games/find/FindParachuteGame.h"

#include <algorithm>

#include "core/CollectionExtensions.h"
#include "core/RandomUtil.h"
#include "core/Touchable.h"
#include "games/find/FindTemplateParts.h"
#include "platform/log/Log.h"
#include "platform/scene/Bound.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/tween/TweenShortcuts.h"

namespace {
// Reach of a parachute beyond its drop point's sway, at the largest size: half the card.
constexpr float kCardReach = findparts::kTileHalfSize * 1.3f;
// The canopy above the card at the largest size, so a parachute leaves the screen whole.
constexpr float kCanopyReach = 4.5f * 1.3f;
}  // namespace

// The base setup runs first, then the play box is fitted around the drop points. minmax_element
// finds the outermost points, here -3.5 and 10.0, so the range stays right when the list changes;
// the sway and half a card are added on both sides.
void FindParachuteGame::GameInit() {
    FindGame::GameInit();
    startXPos = {-3.5f, 0.0f, 3.3f, 7.0f, 10.0f};
    scales = {0.9f, 1.2f, 1.0f, 1.1f, 1.3f};
    const auto [lo, hi] = std::minmax_element(startXPos.begin(), startXPos.end());
    const float halfView = FitTargetArea(*lo - kSway - kCardReach, *hi + kSway + kCardReach);
    // Without a camera the half height is 0 and boxSize keeps the values it had.
    if (halfView > 0.0f) {
        // From just above the top edge to where the whole parachute has left at the bottom.
        const float top = halfView + kCardReach;
        const float bottom = -(halfView + kCardReach + kCanopyReach);
        // Stored as centre and half height, so centre plus extents gives the top again and centre
        // minus extents the bottom. The canopy reach of 5.85 counts only at the bottom, which puts
        // the centre at -2.925.
        boxSize.center.y = (top + bottom) * 0.5f;
        boxSize.extents.y = (top - bottom) * 0.5f;
    }
}

platform::Routine FindParachuteGame::GameRevealCo(float dly) {
    co_await platform::Wait(dly);
    HandlePuzzlePop();
    SetInputEnabled(true);
    PlayQuestionPrompt();
}

void FindParachuteGame::AddAndAnimTarget(bool forceCorrect, int /*numToAdd*/) {
    // Cleared so that, if the base call makes no target, the check below returns instead of
    // dropping the previous one again.
    newTarget = nullptr;
    FindGame::AddAndAnimTarget(forceCorrect, 1);
    platform::GameObject* go = newTarget.get();
    if (!go || startXPos.empty() || scales.size() < startXPos.size()) return;

    // Each pass through the list uses every drop point once. After index 4 the index wraps to 0
    // and both lists are shuffled separately, so points and sizes pair up anew; one point can
    // still come twice running across the wrap.
    startXPosIndex += 1;
    if (startXPosIndex >= static_cast<int>(startXPos.size())) {
        startXPosIndex = 0;
        CollectionExtensions::Shuffle(startXPos);
        CollectionExtensions::Shuffle(scales);
    }
    const float x = startXPos[static_cast<size_t>(startXPosIndex)];
    const float k = scales[static_cast<size_t>(startXPosIndex)];
    platform::Transform* t = go->transform();
    // Starts at the top of the box. Larger parachutes get a smaller z and so lie in front: size
    // 1.3 gives -0.3, size 0.9 gives 0.1.
    t->SetLocalPosition(platform::Vector3(x, boxSize.center.y + boxSize.extents.y, 1.0f - k));
    const platform::Vector3 s = t->localScale();
    t->SetLocalScale(platform::Vector3(s.x * k, s.y * k, 1.0f));

    // The first swing goes outwards, away from the box's centre.
    const float sway = x < boxSize.center.x ? -kSway : kSway;
    const float out = RandomUtil::RandomFloatInRange(1.6f, 3.0f);
    const float back = RandomUtil::RandomFloatInRange(1.6f, 3.0f);
    const float rest = RandomUtil::RandomFloatInRange(0.3f, 0.9f);
    auto swaySequence = platform::Sequence::Create();
    swaySequence.SetId(t).SetTarget(t);
    swaySequence.Append(platform::DOLocalMoveX(t, x + sway, out).SetEase(platform::Ease::OutSine).SetId(t));
    swaySequence.Append(platform::DOLocalMoveX(t, x - sway, back).SetEase(platform::Ease::OutSine).SetId(t));
    // Starts and ends at the same x, so it is a pause at the end of the swing. The yoyo then plays
    // the steps backwards, keeping x within one sway of the drop point, the margin GameInit
    // allowed for.
    swaySequence.Append(platform::DOLocalMoveX(t, x - sway, rest).SetEase(platform::Ease::OutSine).SetId(t));
    swaySequence.SetLoops(-1, platform::LoopType::Yoyo);

    platform::Ref<platform::GameObject> target(go);
    // Moves only y, so it runs alongside the sway on x. The multiplier scales the duration: 2
    // makes the fall take twice as long.
    platform::DOLocalMoveY(t, boxSize.center.y - boxSize.extents.y, kFallSeconds * moveSpeedMultiplier)
        .SetEase(platform::Ease::Linear)
        .SetId(t)
        .OnComplete(platform::BoundTo(this, [this, target] {
            // The one that landed leaves the list, whichever place it has there.
            if (target) RemoveTarget(target.get());
        }));
}

void FindParachuteGame::HandleTouch(Touchable* tile) {
    // Checked before the base call because lastTouchCorrect is read after it: for a tap that is
    // not taken, it would still hold an earlier tap's result.
    if (!AcceptsTouch(tile)) return;
    platform::Ref<platform::GameObject> target(LiveTargetOf(tile->gameObject()));
    FindGame::HandleTouch(tile);
    if (!target) return;
    if (lastTouchCorrect) {
        RemoveTarget(target.get());
        return;
    }
    platform::Transform* t = target->transform();
    // Turns only the rotation, so fall and sway go on; it dies down to upright in 0.44 seconds.
    auto wobble = platform::Sequence::Create();
    wobble.SetId(t).SetTarget(t);
    wobble.Append(platform::DOLocalRotate(t, platform::Vector3(0, 0, 6.0f), 0.1f));
    wobble.Append(platform::DOLocalRotate(t, platform::Vector3(0, 0, -3.0f), 0.1f));
    wobble.Append(platform::DOLocalRotate(t, platform::Vector3(0, 0, 1.5f), 0.1f));
    wobble.Append(platform::DOLocalRotate(t, platform::Vector3(0, 0, -0.8f), 0.07f));
    wobble.Append(platform::DOLocalRotate(t, platform::Vector3(0, 0, 0.0f), 0.07f));
}

platform::Routine FindParachuteGame::GameEndAnims() {
    // A copy, since RemoveTarget takes entries out of activeItems during the loop. All tweens are
    // killed before the first wait, so no parachute moves on or lands while the others are being
    // removed.
    const std::vector<platform::Ref<platform::GameObject>> items = activeItems;
    for (const auto& item : items) {
        if (item) platform::Tweens::Kill(item->transform());
    }
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i] && !items[i]->IsPendingDestroy()) RemoveTarget(items[i].get());
        // The wait grows with the index: 0, 1, 2, then 3 steps, so four parachutes take six steps
        // before GameEnd. With none on screen GameEnd runs at once.
        co_await platform::Wait(static_cast<float>(i) * kEndStepSeconds);
    }
    GameEnd();
}

// ---- template ----

namespace {
platform::GameObject* BuildFindParachuteGame(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("FindParachuteGame", parent);
    auto* game = root->AddComponent<FindParachuteGame>();
    findparts::BuildGameParts(game, root);
    findparts::UseTargetTemplates(game, "ParachuteTarget");
    game->particlePrefab = "ParticlesGameTile";
    // One parachute about every two seconds: a cycle of five takes as long as one fall.
    game->findTargetDelay = 1.5f;
    game->delayMaxRandOffset = 0.6f;
    return root;
}

// Constructed during static initialisation, which ties the key to the builder without a call from
// elsewhere.
const platform::TemplateRegistrar kFindParachuteTemplate("FIND_PARACHUTE", BuildFindParachuteGame);
}  // namespace
