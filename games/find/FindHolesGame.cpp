// The holes find game: the check of its holes, the loop of sets, placing and sizing a set, each
// figure's stay, the hold after a wrong tap, the end; its template.

#include "games/find/FindHolesGame.h"

#include <cmath>

#include "core/ArrayUtil.h"
#include "core/RandomUtil.h"
#include "core/Touchable.h"
#include "games/find/FindTemplateParts.h"
#include "games/find/HoleTile.h"
#include "platform/log/Log.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenShortcuts.h"

namespace {
bool Alive(const platform::Ref<platform::GameObject>& go) { return go && !go->IsPendingDestroy(); }

// The x range of the holes with their figures, in the target area's units.
constexpr float kPlayLeft = -3.5f, kPlayRight = 13.0f;
}  // namespace

bool FindHolesGame::DataValid() const {
    int markers = 0;
    for (const auto& h : holes) {
        if (h) ++markers;
    }
    return markers >= kSetSize && std::fabs(maxY - minY) > 1e-4f;
}

void FindHolesGame::GameInit() {
    FindGame::GameInit();
    FitTargetArea(kPlayLeft, kPlayRight);
    for (const auto& h : holes) {
        if (h) h->transform()->SetLocalScale(platform::Vector3(0.0f, 0.0f, 1.0f));
    }
    if (!DataValid()) {
        platform::Log::Error("FindHolesGame: the template needs at least " + std::to_string(kSetSize) +
                             " hole markers and a vertical range (minY " + std::to_string(minY) + ", maxY " +
                             std::to_string(maxY) + "); the game ends without play");
    }
}

platform::Routine FindHolesGame::GameRevealCo(float dly) {
    co_await platform::Wait(dly);
    HandlePuzzlePop();
    showNext = true;
    SetInputEnabled(true);
    PlayQuestionPrompt();
}

platform::Routine FindHolesGame::RunFindLoop() {
    if (!DataValid()) {
        // Nowhere to put a set: the run goes on to its next game.
        endAnimStarted = true;
        GameEnd();
        co_return;
    }
    while (!gameEnded && !endAnimStarted) {
        if (showNext && !loopPaused) {
            showNext = false;
            SetInputEnabled(true);
            AddAndAnimTarget(false, kSetSize);
        } else if (activeItems.empty() && !loopPaused) {
            SetInputEnabled(true);
            showNext = true;  // the set comes at the next poll
        }
        co_await platform::Wait(kPollSeconds);
    }
}

void FindHolesGame::AddAndAnimTarget(bool forceCorrect, int numToAdd) {
    if (!DataValid()) return;
    FindGame::AddAndAnimTarget(forceCorrect, numToAdd);
    std::vector<platform::Ref<platform::GameObject>> places;
    for (const auto& h : holes) {
        if (h) places.push_back(h);
    }
    places = ArrayUtil::Shuffle(places);
    // The rule that forces the answer mostly makes it the set's last target, and the last to rise may
    // sink before it is up: rising in a shuffled order, the answer is not always the one a child
    // cannot reach.
    const std::vector<platform::Ref<platform::GameObject>> set =
        numToAdd == 1 ? std::vector<platform::Ref<platform::GameObject>>{newTarget}
                      : ArrayUtil::Shuffle(newTargets);
    for (size_t i = 0; i < set.size() && i < places.size(); ++i) {
        platform::GameObject* go = set[i].get();
        if (!go) continue;
        const platform::Vector3 at = places[i]->transform()->localPosition();
        platform::Transform* t = go->transform();
        t->SetLocalPosition(at);
        const float s = 0.95f + 0.25f * (maxY - at.y) / (maxY - minY);
        t->SetLocalScale(platform::Vector3(s, s, 1.0f));
        if (auto* hole = go->GetComponent<HoleTile>()) hole->DoReveal(static_cast<float>(i) * kRiseStep);
        // The stay counts from the moment the set is made, not from the figure's rise.
        StartRoutine(StayCo(set[i], RandomUtil::RandomFloatInRange(holdTime, maxHoldTime)));
    }
}

platform::Routine FindHolesGame::StayCo(platform::Ref<platform::GameObject> target, float seconds) {
    co_await platform::Wait(seconds);
    if (!Alive(target)) co_return;
    auto* hole = target->GetComponent<HoleTile>();
    if (!hole) {
        RemoveTarget(target.get());
        co_return;
    }
    hole->DoExit(platform::BoundTo(this, [this](platform::GameObject* go) { RemoveTarget(go); }));
}

void FindHolesGame::HandleTouch(Touchable* tile) {
    if (!AcceptsTouch(tile)) return;
    platform::Ref<platform::GameObject> target(LiveTargetOf(tile->gameObject()));
    FindGame::HandleTouch(tile);
    if (!target) return;
    if (lastTouchCorrect) {
        RemoveTarget(target.get());
        return;
    }
    loopPaused = true;
    auto* hole = target->GetComponent<HoleTile>();
    if (hole && hole->animationTarget) {
        platform::Transform* f = hole->animationTarget->transform();
        const platform::Vector3 s = f->localScale();
        auto pulse = platform::Sequence::Create();
        pulse.SetId(target->transform()).SetTarget(f);
        pulse.Append(platform::DOScale(f, s * 0.95f, 0.1f));
        pulse.Append(platform::DOScale(f, s * 1.05f, 0.1f));
        pulse.Append(platform::DOScale(f, s, 0.1f));
    }
    StartRoutine(HoldLoopCo());
}

platform::Routine FindHolesGame::HoldLoopCo() {
    co_await platform::Wait(0.3f + 0.2f);
    loopPaused = false;
}

platform::Routine FindHolesGame::GameEndAnims() {
    showNext = false;
    const std::vector<platform::Ref<platform::GameObject>> items = activeItems;
    for (const auto& item : items) {
        if (item) platform::Tweens::Kill(item->transform());
    }
    for (size_t i = 0; i < items.size(); ++i) {
        if (Alive(items[i])) RemoveTarget(items[i].get());
        co_await platform::Wait(static_cast<float>(i) * kEndStepSeconds);
    }
    GameEnd();
}

// ---- template ----

namespace {

// Two staggered rows of three holes, in the target area's units; the lower row is nearer.
struct HolePlace {
    float x, y;
};
constexpr HolePlace kHolePlaces[] = {
    {-1.5f, -4.6f}, {3.5f, -4.6f}, {8.5f, -4.6f}, {1.0f, 1.0f}, {6.0f, 1.0f}, {11.0f, 1.0f},
};
platform::GameObject* BuildFindHolesGame(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("FindHolesGame", parent);
    auto* game = root->AddComponent<FindHolesGame>();
    findparts::BuildGameParts(game, root);
    findparts::UseTargetTemplates(game, "HoleTarget");
    game->particlePrefab = "ParticlesGameTile";
    platform::Transform* area = game->targetArea->transform();
    for (const HolePlace& p : kHolePlaces) {
        platform::GameObject* marker = platform::GameObject::Create("HoleMarker", area);
        // Nearer holes in front.
        marker->transform()->SetLocalPosition(platform::Vector3(p.x, p.y, 0.1f * p.y));
        game->holes.emplace_back(marker);
    }
    game->minY = kHolePlaces[0].y;
    game->maxY = kHolePlaces[3].y;
    return root;
}

const platform::TemplateRegistrar kFindHolesTemplate("FIND_HOLES", BuildFindHolesGame);
}  // namespace
