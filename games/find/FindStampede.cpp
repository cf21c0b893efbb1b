// The stampede find game: the lanes and sides, the hop's depth share, the freeze and wobble after a
// wrong tap, the two loops in place of the music and the music's return; its template.

#include "games/find/FindStampede.h"

#include "core/RandomUtil.h"
#include "core/Touchable.h"
#include "gamekit/KitFind.h"
#include "gamekit/KitScreen.h"
#include "gamekit/KitServices.h"
#include "games/find/FindTemplateParts.h"
#include "games/find/StampedeTile.h"
#include "platform/scene/Bound.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/tween/TweenShortcuts.h"

namespace {
// A reference can still be set while its object is waiting to be destroyed, so both conditions are
// checked.
bool Alive(const platform::Ref<platform::GameObject>& go) { return go && !go->IsPendingDestroy(); }

// Gives null for a missing or dying object as well as for one without the component, so callers
// test just the pointer.
StampedeTile* TileOf(const platform::Ref<platform::GameObject>& go) {
    return Alive(go) ? go->GetComponent<StampedeTile>() : nullptr;
}
}  // namespace

// The corners are stored in the targets' own space because AddAndAnimTarget works out lanes and
// run lengths from them as local positions. They are measured before the first wait, so they are
// ready by the time play opens.
platform::Routine FindStampede::GameRevealCo(float dly) {
    platform::Transform* space = TargetParent();
    const platform::Vector3 lo = space->InverseTransformPoint(kit::ViewportToWorld({0.0f, 0.0f}));
    const platform::Vector3 hi = space->InverseTransformPoint(kit::ViewportToWorld({1.0f, 1.0f}));
    screenMin = platform::Vector2(lo.x, lo.y);
    screenMax = platform::Vector2(hi.x, hi.y);
    co_await platform::Wait(dly);
    HandlePuzzlePop();
    SetInputEnabled(true);
    PlayQuestionPrompt();
    if (MusicManager* music = kit::Existing<MusicManager>()) {
        // Noted before the silencing, since GameEndAnims needs the track to bring back and by then
        // expects activeTrack to read NONE.
        silencedTrack = music->activeTrack;
        music->silenceMusic();
    }
    StopLoops();  // never two of each
    gallopLoop = kit::services().playLoop("gallop castanets", 0.38f);
    cowboyLoop = kit::services().playLoop("Cowboy 03", 0.48f);
}

void FindStampede::AddAndAnimTarget(bool forceCorrect, int /*numToAdd*/) {
    // Cleared first so that a base call which makes nothing leaves it null; otherwise the previous
    // pony would be sent hopping a second time.
    newTarget = nullptr;
    FindGame::AddAndAnimTarget(forceCorrect, 1);
    platform::GameObject* go = newTarget.get();
    if (!go) return;
    const float top = screenMax.y - 3.5f;
    const float bottom = screenMin.y + 4.5f;
    // The lanes alternate, starting at the back. The flag flips after the null check above, so a
    // failed spawn doesn't use up a lane's turn.
    const bool back = !lastSpawnBack;
    lastSpawnBack = !lastSpawnBack;
    // With a screen from -8 to 8, top is 4.5 and bottom is -3.5: the back lane spans 2.3 to 4.5
    // and the front lane -3.5 to -1.3.
    const float y = back ? RandomUtil::RandomFloatInRange(top - 2.2f, top)
                         : RandomUtil::RandomFloatInRange(bottom, bottom + 2.2f);
    const bool fromRight = RandomUtil::RandomIntInRange(-10, 10) >= 0;
    const float startX = fromRight ? screenMax.x + 2.0f : screenMin.x - 2.0f;
    const float endX = fromRight ? screenMin.x : screenMax.x;
    // Height as a fraction, 0 at the bottom line and 1 at the top; in the -8 to 8 example y = 2.3
    // gives 0.725. A screen too short for two lines gets 0.5 instead of a division by zero or a
    // negative span.
    const float share = top > bottom ? (y - bottom) / (top - bottom) : 0.5f;
    auto* tile = go->GetComponent<StampedeTile>();
    if (!tile) return;
    tile->DoHopAnim(platform::BoundTo(this, [this](platform::GameObject* target) { RemoveTarget(target); }),
                    startX, endX, fromRight ? 2.0f : -2.0f, y, share);
}

void FindStampede::HandleTouch(Touchable* touched) {
    if (!AcceptsTouch(touched)) return;
    // Looked up before the base handles the tap and held by reference, because that call may do
    // away with the target; the check after it relies on this.
    platform::Ref<platform::GameObject> target(LiveTargetOf(touched->gameObject()));
    FindGame::HandleTouch(touched);
    if (!target) return;
    if (lastTouchCorrect) {
        RemoveTarget(target.get());
        return;
    }
    // A wrong tap freezes the whole herd, not just the tapped pony, until the wobble completes.
    for (const auto& item : activeItems) {
        if (StampedeTile* tile = TileOf(item)) tile->ToggleHopPause(true);
    }
    platform::Transform* t = target->transform();
    auto wobble = platform::Sequence::Create();
    wobble.SetId(t).SetTarget(t);
    // Angle in degrees and seconds per swing: each is smaller and quicker than the last, 0.46
    // seconds in all. The final 0 leaves the target upright.
    const float steps[][2] = {{12.0f, 0.13f}, {-6.0f, 0.11f}, {3.0f, 0.09f}, {-1.5f, 0.07f}, {0.0f, 0.06f}};
    for (const auto& step : steps)
        wobble.Append(platform::DOLocalRotate(t, platform::Vector3(0, 0, step[0]), step[1]));
    wobble.OnComplete(platform::BoundTo(this, [this, target] {
        // The tapped pony is released by itself in case it has left activeItems meanwhile; if it
        // is still listed, it simply gets the same call twice.
        if (StampedeTile* tile = TileOf(target)) tile->ToggleHopPause(false);
        for (const auto& item : activeItems) {
            if (StampedeTile* tile = TileOf(item)) tile->ToggleHopPause(false);
        }
    }));
}

void FindStampede::StopLoops() {
    // A loop whose sound is still loading would start after a plain stop: the source goes with it.
    for (platform::Ref<platform::AudioSource>* loop : {&gallopLoop, &cowboyLoop}) {
        if (platform::AudioSource* source = loop->get()) {
            source->Stop();
            platform::Destroy(source);
        }
        *loop = nullptr;
    }
}

void FindStampede::ExitGameFromButton() {
    FindGame::ExitGameFromButton();
    StopLoops();
}

void FindStampede::OnDestroy() {
    StopLoops();
    FindGame::OnDestroy();
}

platform::Routine FindStampede::GameEndAnims() {
    // The silenced track itself comes back, at its bed volume; a volume alone would not restart it.
    if (MusicManager* music = kit::Existing<MusicManager>()) {
        // The old track restarts only if there was one and nothing else has begun since; otherwise
        // just the volume is set, so a newer track isn't replaced.
        if (silencedTrack != MusicManager::MUSIC_TRACKS::NONE &&
            music->activeTrack == MusicManager::MUSIC_TRACKS::NONE) {
            music->PlayMusic(silencedTrack, MusicManager::MUSIC_VOL_BED);
        } else {
            music->setMusicVolume(MusicManager::MUSIC_VOL_BED);
        }
    }
    StopLoops();
    gameEnded = true;
    // A copy, so removals during the waits can't disturb the loop.
    const std::vector<platform::Ref<platform::GameObject>> items = activeItems;
    for (const auto& item : items) {
        if (item) platform::Tweens::Kill(item->transform());
    }
    for (size_t i = 0; i < items.size(); ++i) {
        if (Alive(items[i])) RemoveTarget(items[i].get());
        // The pause grows with the index: 0, 0.03, 0.06 and so on, which makes 0.3 seconds for
        // five ponies.
        co_await platform::Wait(static_cast<float>(i) * kEndStepSeconds);
    }
    GameEnd();
}

// ---- template ----

namespace {
platform::GameObject* BuildFindStampede(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("FindStampede", parent);
    auto* game = root->AddComponent<FindStampede>();
    findparts::BuildGameParts(game, root);
    // Sets the keys "StampedeTargetText", "StampedeTargetShape", "StampedeTargetSet" and
    // "StampedeTargetColor"; templates must be registered under the same prefix.
    findparts::UseTargetTemplates(game, "StampedeTarget");
    game->particlePrefab = "ParticlesGameTile";
    // A pony about every two seconds, the lanes taking turns.
    game->findTargetDelay = 1.5f;
    game->delayMaxRandOffset = 0.8f;
    return root;
}

const platform::TemplateRegistrar kFindStampedeTemplate("FIND_STAMPEDE", BuildFindStampede);
}  // namespace
