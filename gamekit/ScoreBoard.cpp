// The star score board: the intro pulse and tune, the line-up and the tile's flight into the thought
// bubble, the trails that fill the stars; the board's and the trail's templates.

#include "gamekit/ScoreBoard.h"

#include <cmath>

#include "characters/MonkeyController.h"
#include "core/GameManager.h"
#include "gamekit/GameContext.h"
#include "gamekit/GameTile.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitScreen.h"
#include "gamekit/KitServices.h"
#include "gamekit/ScoreStar.h"
#include "gamekit/ThoughtBubble.h"
#include "platform/log/Log.h"
#include "platform/render/Gradient.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/tween/TweenShortcuts.h"

namespace {
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.4f;
constexpr float kIntroTuneDelay = 1.2f;
constexpr float kIntroTuneVolume = 0.39f;
constexpr float kLineUpAboveBottom = 1.5f;
constexpr float kEntranceCheckSeconds = 0.05f;
constexpr float kTrailSecondsPerUnit = 0.04f;
constexpr float kFlightSecondsPerUnit = 0.02f;

// Depth is left out, so a tile or trail at another z flies no longer for it. From (0, 0) to (3, 4)
// is 5 units: 0.2 s for a trail, 0.1 s for the tile.
float FlatDistance(platform::Vector3 a, platform::Vector3 b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

void ScoreBoard::Start() {
    if (GameTile* tile = solutionTile.get()) {
        platform::Transform* t = tile->transform();
        // Read before the pulse starts, since the flight later returns the tile to this scale;
        // read during the pulse it could be up to 1.2 times too large.
        tileBaseScale = t->localScale().x;
        // Loops without end, until AnimateToStartCo kills it.
        platform::DOScale(t, tileBaseScale * kPulseScale, kPulseSeconds)
            .SetLoops(-1, platform::LoopType::Yoyo);
    } else {
        platform::Log::Warning("ScoreBoard " + gameObject()->name + " has no target tile to show");
    }
    // The order of this list decides both which star fills next and where each one stands in the
    // line-up.
    scoreStars.clear();
    for (ScoreStar* star : GetComponentsInChildren<ScoreStar>(true)) scoreStars.emplace_back(star);
    StartRoutine(IntroTuneCo());
}

platform::Routine ScoreBoard::IntroTuneCo() {
    co_await platform::Wait(kIntroTuneDelay);
    // AnimateToStart may come within the first 1.2 s. Without this check the tune would start
    // after it had been stopped, and loop on into play.
    if (!introCompleted) introLoop = kit::services().playLoop("intro find games loop", kIntroTuneVolume);
}

void ScoreBoard::StopIntroTune() {
    if (platform::AudioSource* loop = introLoop.get()) {
        if (loop->isPlaying()) loop->Stop();
    }
}

void ScoreBoard::AnimateToStart(Callback completeCallback) {
    StartRoutine(AnimateToStartCo(std::move(completeCallback)));
}

// Only the first star is looked at. The template raises it from (0.5, -8) to (0.5, 3), so y
// decides, and its easing ends exactly on the limit. With no star to look at, there is nothing to
// wait for.
bool ScoreBoard::StarsInPlace() const {
    if (scoreStars.empty() || !scoreStars.front()) return true;
    const platform::Vector3 p = scoreStars.front()->transform()->localPosition();
    return p.x >= 0.5f && p.y >= 3.0f;
}

platform::Routine ScoreBoard::AnimateToStartCo(Callback completeCallback) {
    StopIntroTune();
    // Set before the first wait, so an intro tune still waiting for its delay finds it and stays
    // silent.
    introCompleted = true;
    const float lineY = kit::ScreenBottomY() + kLineUpAboveBottom;
    kit::services().playOneShot("special_powerup_2", 1.0f, nullptr, 0.0f, 1.0f);

    float waited = 0.0f;
    while (!StarsInPlace()) {
        if (waited >= kEntranceWaitLimit) {
            platform::Log::Warning("ScoreBoard: the stars' entrance has not ended after " +
                                   std::to_string(static_cast<int>(kEntranceWaitLimit)) +
                                   " s; lining up anyway");
            break;
        }
        co_await platform::Wait(kEntranceCheckSeconds);
        // Adds up the waits asked for, not measured time: 5 s is about 100 checks, and slow frames
        // can stretch it.
        waited += kEntranceCheckSeconds;
    }
    // The check covers the first star alone. The fifth starts 0.4 s after it, so this second lets
    // the others arrive before their entrance is cut off below.
    co_await platform::Wait(1.0f);

    // Fetched only after the waits, as the tile may have been destroyed during them. Its endless
    // pulse must end here, or it would fight the scale steps of the flight.
    GameTile* tile = solutionTile.get();
    if (tile) platform::Tweens::Kill(tile->transform());
    kit::services().playOneShot("special_powerup_3", 1.0f, nullptr, 0.0f, 1.0f);
    for (size_t i = 0; i < scoreStars.size(); ++i) {
        ScoreStar* star = scoreStars[i].get();
        if (!star) continue;
        platform::Transform* st = star->transform();
        // After the wait limit an entrance may still be running, and two tweens would then pull
        // the star to different places.
        platform::Tweens::Kill(st);
        // Index 2 is the middle of five: with a spacing of 2.5 the stars stand at x = -5, -2.5, 0,
        // 2.5 and 5.
        const float x = (static_cast<float>(i) - 2.0f) * starSpacing;
        platform::DOMove(st, platform::Vector3(x, lineY, 0), 0.45f);
    }

    platform::Transform* target = nullptr;
    platform::Ref<ThoughtBubble> holder;
    // Any missing link from here to the bubble leaves target null, and the tile then stays on the
    // board.
    GameManager* hub = kit::Existing<GameManager>();
    if (MonkeyController* monkey = hub ? hub->activeMonkey.get() : nullptr) {
        if (platform::GameObject* bubbleObject = monkey->ShowThoughtBubble(nullptr, 0.0f, false, nullptr)) {
            if (auto* bubble = bubbleObject->GetComponentInChildren<ThoughtBubble>(true)) {
                target = bubble->GetTargetBubble();
                holder = bubble;
            }
        }
    }
    // The stars have been sent off already; with no flight to wait for, the callback runs at once
    // so that the game is not held up.
    if (!tile) {
        if (completeCallback) completeCallback();
        co_await platform::NextFrame();
        co_return;
    }
    platform::Transform* t = tile->transform();
    platform::Vector3 p = t->position();
    t->SetPosition(platform::Vector3(p.x, p.y, -1.0f));

    // The scale at which the pulse was cut, anywhere from 1 to 1.2 times the base. Killed at 1.1,
    // the bumps go to 1.43, 0.99 and 1.1, and the flight then brings the tile back to its base
    // scale.
    const platform::Vector3 s = t->localScale();
    auto seq = platform::Sequence::Create();
    seq.SetTarget(t);
    seq.AppendInterval(0.3f);
    seq.Append(platform::DOScale(t, s * 1.3f, 0.1f));
    seq.Append(platform::DOScale(t, s * 0.9f, 0.1f));
    seq.Append(platform::DOScale(t, s, 0.1f));
    if (target) {
        // Goal and time are fixed now, before the 0.6 s of pause and bumps, so a bubble that moves
        // later is not followed in the air.
        const platform::Vector3 goal = target->position();
        const float d = kFlightSecondsPerUnit * FlatDistance(goal, t->position());
        seq.Append(platform::DOScale(t, tileBaseScale, d));
        // Joined to the scale step, so the tile shrinks and travels over the same time.
        seq.Join(platform::DOMove(t, platform::Vector3(goal.x, goal.y, goal.z - 1.0f), d));
        platform::Ref<platform::Transform> tileRef(t), bubbleRef(target);
        seq.AppendCallback([tileRef, bubbleRef, holder] {
            // Gives up only the hand-over: completeCallback is a separate later step of the
            // sequence.
            if (!tileRef || !bubbleRef) return;
            // Keeps the tile's world pose. This has to come before PlaceOnBubble, which takes the
            // local scale it finds as the tile's natural size inside the bubble.
            tileRef->SetParent(bubbleRef.get(), true);
            // SetTallBubble can swap the big bubble during the flight; the tile then just stays on
            // the one it flew to.
            if (ThoughtBubble* bubble = holder.get();
                bubble && bubble->GetTargetBubble() == bubbleRef.get()) {
                // Held as the bubble holds what it is given: inside its cloud, settling to that size.
                const platform::Vector3 arrived = tileRef->localScale();
                bubble->PlaceOnBubble(tileRef->gameObject());
                const platform::Vector3 fitted = tileRef->localScale();
                // PlaceOnBubble has already jumped to the fitted scale, so the arrival scale is
                // put back for the tween to cover the change.
                tileRef->SetLocalScale(arrived);
                platform::DOScale(tileRef.get(), fitted, 0.15f);
                return;
            }
            platform::Vector3 local = tileRef->localPosition();
            tileRef->SetLocalPosition(platform::Vector3(local.x, local.y, -1.0f));
        });
    } else {
        // No character to think of the target: it stays on the board, and the game goes on.
        platform::Log::Warning("ScoreBoard: no character's thought bubble to carry the target");
    }
    // Added last, so it follows the landing, or the bumps alone when there is no bubble.
    if (completeCallback) seq.AppendCallback(completeCallback);
    co_await platform::NextFrame();
}

float ScoreBoard::FillNextStar(platform::Vector3 startPos) {
    // Once the row is full, a further call makes no sound or trail and leaves the count alone.
    if (fillableStar < 0 || static_cast<size_t>(fillableStar) >= scoreStars.size()) return -1.0f;
    const int k = fillableStar;
    platform::Ref<ScoreStar> star = scoreStars[static_cast<size_t>(k)];
    kit::services().playOneShot("special_powerup_55", 1.0f, nullptr, 0.0f, 1.0f);
    // With the star gone the trail has no way to go, and the flight takes the shortest time.
    const platform::Vector3 goal = star ? star->transform()->position() : startPos;
    // 10 units take 0.4 s; 1 unit would take 0.04 s and is raised to 0.05 s.
    const float d = std::max(kTrailSecondsPerUnit * FlatDistance(startPos, goal), kMinFlightSeconds);

    platform::GameObject* trail = platform::Templates::Instantiate(starFillParticle, startPos);
    platform::Ref<platform::GameObject> trailRef(trail);
    // Runs at the end of the flight, when the star or the trail may be gone, so it holds Refs and
    // checks each; the ping sounds either way.
    auto land = [star, trailRef] {
        if (ScoreStar* s = star.get()) {
            s->SetActive();
            kit::services().smallPop(s->gameObject(), 1.1f, 0.95f, 0.0f);
        }
        kit::services().playOneShot("star ping", 1.0f, nullptr, 0.0f, 1.0f);
        if (platform::GameObject* tr = trailRef.get()) {
            for (auto* ps : tr->GetComponentsInChildren<platform::ParticleSystem>(true)) ps->Stop(false);
            // The template's sparkles live at most 0.6 s, so those already out can finish before
            // the trail is destroyed.
            platform::Destroy(tr, 1.0f);
        }
    };
    if (trail) {
        platform::DOMove(trail->transform(), goal, d).OnComplete(land);
    } else {
        // Without a trail object a timer of the same length stands in, so the star still fills at
        // the time reported to the game.
        platform::Sequence::Create().SetTarget(this).AppendInterval(d).AppendCallback(land);
    }
    // Counted at launch, not at landing: a second tap while a trail is in the air goes to the next
    // star, and StarFillCount drops at once.
    fillableStar += 1;
    // With five stars the first four calls return -1, and the fifth raises the count to 5 and
    // returns its flight time.
    return static_cast<size_t>(fillableStar) >= scoreStars.size() ? d : -1.0f;
}

void ScoreBoard::StopAllForButtonExit() {
    StopIntroTune();
    // Ends a tune or line-up that is still waiting. Tweens already started are not routines and
    // are not stopped here.
    StopAllRoutines();
}

// ---- templates ----

namespace {
constexpr float kStarRowStep = 1.6f;
constexpr float kStarRowLeft = -3.7f;

// The look shared by the fill burst and the trail; each caller sets its own emission, lifetime,
// speed and size.
platform::ParticleSystem* AddStarSparkles(platform::GameObject* go) {
    auto* ps = go->AddComponent<platform::ParticleSystem>();
    ps->playOnAwake = false;
    // Sparkles stay where they were emitted, which is what draws a trail behind a moving emitter.
    ps->simulationSpace = platform::ParticleSystemSimulationSpace::World;
    ps->shapeType = platform::ParticleSystemShapeType::Circle;
    ps->shapeRadius = 0.3f;
    ps->startColorMin = kit::kSun;
    ps->startColorMax = platform::Color::White();
    ps->sizeOverLifetimeEnabled = true;
    ps->sizeOverLifetime = platform::LifeCurve::Linear(1.0f, 0.0f);
    ps->sortingOrder = 60;
    // The picture may arrive after the particle system is gone.
    platform::Ref<platform::ParticleSystem> ref(ps);
    kit::LoadPictureFor(ps, "particle_sparkle", [ref](std::shared_ptr<platform::Sprite> sprite) {
        if (ref) ref->sprite = std::move(sprite);
    });
    return ps;
}

// The five stars rise into a row above the target tile, which the game places at the board's middle.
platform::GameObject* BuildScoreBoard(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("ScoreBoard", parent);
    root->AddComponent<ScoreBoard>();
    platform::GameObject* row = platform::GameObject::Create("Stars", root->transform());
    // The stars stand at 0.5 to 6.9 inside the row, so this shift centres them at x = -3.2, -1.6,
    // 0, 1.6 and 3.2.
    row->transform()->SetLocalPosition(platform::Vector3(kStarRowLeft, 0, 0));
    for (int i = 0; i < ScoreBoard::kStarCount; ++i) {
        platform::GameObject* go = platform::GameObject::Create("Star" + std::to_string(i), row->transform());
        auto* star = go->AddComponent<ScoreStar>();
        star->starBase = kit::PictureChild(go->transform(), "Base", "star_empty", {}, 0.8f, 50)->gameObject();
        platform::GameObject* filled =
            kit::PictureChild(go->transform(), "Filled", "star_full", {}, 0.8f, 51)->gameObject();
        filled->SetActive(false);
        star->starFilled = filled;
        platform::GameObject* burstObject = platform::GameObject::Create("Burst", go->transform());
        auto* burst = AddStarSparkles(burstObject);
        burst->looping = false;
        burst->duration = 0.6f;
        // No steady stream: the sparkles come from the burst alone, each time ScoreStar::SetActive
        // plays it.
        burst->rateOverTime = 0.0f;
        burst->bursts = {platform::ParticleBurst{0.0f, 14, 1, 0.01f}};
        burst->startLifetime = platform::MinMaxFloat(0.3f, 0.6f);
        burst->startSpeed = platform::MinMaxFloat(1.5f, 3.0f);
        burst->startSize = platform::MinMaxFloat(0.2f, 0.4f);
        star->fillParticles = burst;

        // The entrance: each star rises from below into its place, the first one first.
        const platform::Vector3 place(0.5f + kStarRowStep * static_cast<float>(i), 3.0f, 0.0f);
        // The first star's place, (0.5, 3), is the limit StarsInPlace tests, so the two must
        // change together; a lower place would make every line-up wait out its 5 s limit.
        go->transform()->SetLocalPosition(platform::Vector3(place.x, -8.0f, 0.0f));
        // No overshoot: the line-up waits for the first star to reach its place.
        platform::DOLocalMove(go->transform(), place, 0.6f)
            .SetEase(platform::Ease::OutCubic)
            .SetDelay(0.1f * static_cast<float>(i));
    }
    return root;
}

platform::GameObject* BuildScoreStarTrail(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("ScoreStarTrail", parent);
    auto* trail = AddStarSparkles(root);
    // FillNextStar only creates and moves the trail, so it has to start by itself.
    trail->playOnAwake = true;
    trail->looping = true;
    trail->rateOverTime = 20.0f;
    // Most sparkles come from distance, so a fast trail stays dense: 10 units in 0.4 s give about
    // 120 this way and 8 by time.
    trail->rateOverDistance = 12.0f;
    trail->startLifetime = platform::MinMaxFloat(0.3f, 0.6f);
    trail->startSpeed = platform::MinMaxFloat(0.2f, 0.8f);
    trail->startSize = platform::MinMaxFloat(0.25f, 0.5f);
    return root;
}

const platform::TemplateRegistrar kScoreBoardTemplate("ScoreBoard", BuildScoreBoard);
// This key must match ScoreBoard::kTrailTemplate, which starFillParticle holds by default.
const platform::TemplateRegistrar kTrailTemplate("ScoreStarTrail", BuildScoreStarTrail);
}  // namespace
