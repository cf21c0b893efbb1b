// The balloon find game: launch positions, colours, the rise and sway, its prompt, pops, pausing and
// the end; its template.

#include "games/find/FindTheBalloon.h"

#include <algorithm>
#include <cctype>

#include "core/CollectionExtensions.h"
#include "core/RandomUtil.h"
#include "core/Touchable.h"
#include "gamekit/GameTileText.h"
#include "gamekit/KitServices.h"
#include "games/find/Balloon.h"
#include "games/find/FindTemplateParts.h"
#include "platform/scene/Bound.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/tween/TweenShortcuts.h"

namespace {
// Applied to each target's scale at launch; the reaches below include it so that the fitted area
// matches what is drawn.
constexpr float kBalloonGrowth = 1.1f;
// Reach beyond a launch point's sway: half a card. Above the card the balloon: 6 units when grown.
constexpr float kCardReach = findparts::kTileHalfSize * kBalloonGrowth;
// A word or a two-digit number rides a wider card, where three letters stand 40 pixels high on the
// smallest screen.
constexpr float kWideCardWidth = 2.9f;
// 0.5 * 2.9 * 1.1 = 1.595 units to either side of the card's middle.
constexpr float kWideCardReach = 0.5f * kWideCardWidth * kBalloonGrowth;
constexpr float kBalloonReach = 5.5f * kBalloonGrowth;

bool Alive(const platform::Ref<platform::GameObject>& go) { return go && !go->IsPendingDestroy(); }
}  // namespace

void FindTheBalloon::GameInit() {
    FindGame::GameInit();
    startXPos = {-3.0f, 0.0f, 3.0f, 6.0f, 9.0f};
    const auto [lo, hi] = std::minmax_element(startXPos.begin(), startXPos.end());
    const float halfView = FitTargetArea(*lo - kSway - kWideCardReach, *hi + kSway + kWideCardReach);
    // Without a usable half height the template's own vertical range stays.
    if (halfView > 0.0f) {
        // From below the bottom edge, balloon and all, to where the card has left at the top.
        const float bottom = -(halfView + kCardReach + kBalloonReach);
        const float top = halfView + kCardReach;
        // For a half view of 8, bottom is -15.095 and top 9.045, so the centre is -3.025 and the
        // extent 12.07. The box sits low because the balloon stands above its card and needs more
        // room below the screen than above it.
        boxSize.center.y = (top + bottom) * 0.5f;
        boxSize.extents.y = (top - bottom) * 0.5f;
    }
}

namespace {
// The balloon's own prompt per goal: its first clip, the banner around the answer's name (none: the
// banner keeps the goal's text) and a clip after the answer's.
struct BalloonPrompt {
    FindGame::FIND_GOALS goal;
    const char* clip;
    const char* bannerHead;
    const char* bannerTail;
    const char* tailClip;
};
// The banner is head, answer word, tail: a COLORS goal whose word is "red" reads "Pop the balloons
// with the red shapes." A goal without a row here gets no clips and keeps its banner.
constexpr BalloonPrompt kBalloonPrompts[] = {
    {FindGame::FIND_GOALS::LETTERS, "v_inst_pop_balloons_with_letter_2", "Pop the balloons with the letter ",
     "", ""},
    {FindGame::FIND_GOALS::WORDS, "v_inst_pop_balloons_with_word_1", "Pop the balloons with the word ", "",
     ""},
    {FindGame::FIND_GOALS::SHAPES, "v_inst_pop_balloons_with_the_1", "Pop the balloons with the ", "", ""},
    {FindGame::FIND_GOALS::COLORS, "v_inst_pop_balloons_with_the", "Pop the balloons with the ", " shapes.",
     "v_shapes"},
    {FindGame::FIND_GOALS::SETS, "v_inst_pop_balloons_match_1", nullptr, "", ""},
    {FindGame::FIND_GOALS::NUMBERS, "v_inst_pop_balloons_with_number_2", "Pop the balloons with the number ",
     "", ""},
};
}  // namespace

// Rebuilds the spoken prompt from nothing, in the order intro, answer's name, closing clip, before
// it is played. The delay passed in is ignored in favour of a fixed half second.
platform::Routine FindTheBalloon::GameRevealCo(float /*dly*/) {
    ClearQuestionPromptClips();
    auto clip = [this](const std::string& key) {
        if (!key.empty()) AddQuestionPromptClip(key, 0, 0);
    };
    const GoalRow& row = ActiveGoalRow();
    for (const BalloonPrompt& prompt : kBalloonPrompts) {
        if (prompt.goal != activeGoal) continue;
        clip(prompt.clip);
        clip(row.voiceKey(*this));
        clip(prompt.tailClip);
        if (prompt.bannerHead)
            SetQuestionPrompt(prompt.bannerHead + row.promptWord(*this) + prompt.bannerTail);
    }
    co_await platform::Wait(0.5f);
    HandlePuzzlePop();
    PlayQuestionPrompt();
}

void FindTheBalloon::AddAndAnimTarget(bool forceCorrect, int /*numToAdd*/) {
    // Reset so that a base call which adds nothing is noticed below, and the previous balloon
    // isn't launched again.
    newTarget = nullptr;
    FindGame::AddAndAnimTarget(forceCorrect, 1);
    platform::GameObject* go = newTarget.get();
    if (!go || startXPos.empty()) return;

    // The answer always rides the first colour; in the numbers the number chooses it.
    if (auto* balloon = go->GetComponent<Balloon>()) {
        balloon->SetColor(activeGoal == FIND_GOALS::NUMBERS ? nextNumOption : nextOptionIndex);
    }
    // One character keeps the normal card; "12" or a word gets the wide one, for which GameInit
    // has already left room at the sides.
    if (auto* tile = go->GetComponent<GameTileText>(); tile && tile->text && tile->text->text.size() > 1)
        findparts::WidenTextCard(go, kWideCardWidth);
    platform::Transform* t = go->transform();
    const float grown = t->localScale().x * kBalloonGrowth;
    t->SetLocalScale(platform::Vector3(grown, grown, grown));

    // Each shuffled cycle uses every launch point once. The index starts past the end, so the
    // first balloon triggers a shuffle too. The last point of one cycle can still come up first in
    // the next.
    startXPosIndex += 1;
    if (startXPosIndex >= static_cast<int>(startXPos.size())) {
        startXPosIndex = 0;
        CollectionExtensions::Shuffle(startXPos);
    }
    const float x = startXPos[static_cast<size_t>(startXPosIndex)];
    t->SetLocalPosition(platform::Vector3(x, boxSize.center.y - boxSize.extents.y, 0.0f));
    // Later balloons in front.
    for (size_t i = 0; i < activeItems.size(); ++i) {
        // Depth falls by 0.05 per place in the list: 2.0 for the first, 1.5 for the eleventh. Only
        // z changes, so balloons already under way keep their x and y.
        if (!Alive(activeItems[i])) continue;
        platform::Transform* it = activeItems[i]->transform();
        const platform::Vector3 p = it->localPosition();
        it->SetLocalPosition(platform::Vector3(p.x, p.y, 2.0f - 0.05f * static_cast<float>(i)));
    }

    // The first swing goes outward from the box's centre: with the centre at 3, launch points -3
    // and 0 start left, while 3, 6 and 9 start right.
    const float sway = x < boxSize.center.x ? -kSway : kSway;
    const float out = RandomUtil::RandomFloatInRange(2.2f, 3.5f);
    // The sway may be negative, so min and max put the range in order. From x = 6 the balloon
    // swings to 9.3, then to a random spot between 2.7 and 9.3, then to 2.7.
    const float middle =
        RandomUtil::RandomFloatInRange(std::min(x + sway, x - sway), std::max(x + sway, x - sway));
    const float across = RandomUtil::RandomFloatInRange(1.9f, 2.9f);
    const float back = RandomUtil::RandomFloatInRange(2.2f, 3.5f);
    auto swaySequence = platform::Sequence::Create();
    swaySequence.SetId(t).SetTarget(t);
    swaySequence.Append(platform::DOLocalMoveX(t, x + sway, out).SetEase(platform::Ease::InOutSine).SetId(t));
    swaySequence.Append(
        platform::DOLocalMoveX(t, middle, across).SetEase(platform::Ease::InOutSine).SetId(t));
    swaySequence.Append(
        platform::DOLocalMoveX(t, x - sway, back).SetEase(platform::Ease::InOutSine).SetId(t));
    // Runs back and forth without end; it stops only when the tweens on this transform are killed,
    // which is why they all carry it as their id.
    swaySequence.SetLoops(-1, platform::LoopType::Yoyo);

    // The callback fires many seconds later, when a tap may already have removed the balloon, so
    // it holds a reference to test and not the raw pointer.
    platform::Ref<platform::GameObject> target(go);
    // The multiplier stretches the duration, so a larger value means a slower climb: 2 turns 10.5
    // seconds into 21. A balloon that reaches the top is removed without being judged as a tap.
    platform::DOLocalMoveY(t, boxSize.center.y + boxSize.extents.y, kRiseSeconds * moveSpeedMultiplier)
        .SetEase(platform::Ease::Linear)
        .SetId(t)
        .OnComplete(platform::BoundTo(this, [this, target] {
            if (target) RemoveTarget(target.get());
        }));
}

// Must be called before the balloon is removed, as it needs both the balloon's component and its
// parent. Does nothing if there is no burst.
void FindTheBalloon::ReleaseBurst(platform::GameObject* balloonObject) {
    Balloon* balloon = balloonObject ? balloonObject->GetComponent<Balloon>() : nullptr;
    platform::ParticleSystem* burst = balloon ? balloon->burstEffect.get() : nullptr;
    if (!burst) return;
    // Moved up beside the balloon with its world position kept, so the removal that follows
    // doesn't take the particles along.
    burst->transform()->SetParent(balloonObject->transform()->parent(), true);
    burst->Play();
    platform::Destroy(burst->gameObject(), kBurstLifeSeconds);
}

void FindTheBalloon::HandleTouch(Touchable* tile) {
    if (!AcceptsTouch(tile)) return;
    // Taken before the base judges the tap, since the target may be gone afterwards; the base call
    // also sets lastTouchCorrect, which picks the branch below.
    platform::Ref<platform::GameObject> target(LiveTargetOf(tile->gameObject()));
    FindGame::HandleTouch(tile);
    if (!target) return;
    platform::Transform* t = target->transform();
    if (!lastTouchCorrect) {
        // The throb is relative to the current scale, so it ends at the grown size: 1.1 goes to
        // 1.045, 1.155 and back to 1.1 in 0.3 seconds.
        const platform::Vector3 s = t->localScale();
        auto throb = platform::Sequence::Create();
        throb.SetId(t).SetTarget(t);
        throb.Append(platform::DOScale(t, s * 0.95f, 0.1f));
        throb.Append(platform::DOScale(t, s * 1.05f, 0.1f));
        throb.Append(platform::DOScale(t, s, 0.1f));
        return;
    }
    ReleaseBurst(target.get());
    if (!popEffect.empty()) {
        if (platform::GameObject* pop = platform::Templates::Instantiate(popEffect, t->position())) {
            platform::Destroy(pop, kPopEffectSeconds);
        }
    }
    // Comes last because the burst and the ring both take their place from the live target.
    RemoveTarget(target.get());
}

void FindTheBalloon::PlayEncourage() {
    kit::services().playOneShot("v_praise_nice_popping_1", 1.0f, nullptr, 0.5f, 1.0f);
}

// Unlike the base, balloons keep coming while the others stand still.
void FindTheBalloon::PauseAnims() {
    // Only the targets are paused, not the launching, and taps are refused until UnpauseAnims.
    PauseTargets();
    SetInputEnabled(false);
}

void FindTheBalloon::UnpauseAnims() {
    FindGame::UnpauseAnims();
    // A resume that arrives after the end must not open the game to taps again.
    if (!gameEnded) SetInputEnabled(true);
}

// Listeners and input go first so that no tap interferes while the balloons pop one by one.
// Popping follows a shuffled order, and the game ends only after the last.
platform::Routine FindTheBalloon::GameEndAnims() {
    ClearEventListeners();
    SetInputEnabled(false);
    CollectionExtensions::Shuffle(activeItems);
    // Walks a copy, because balloons leave the active list between the waits.
    const std::vector<platform::Ref<platform::GameObject>> items = activeItems;
    for (const auto& item : items) {
        co_await platform::Wait(kEndStepSeconds);
        // Checked after the wait, not before: balloons keep rising until their turn and may reach
        // the top and be removed meanwhile.
        if (!Alive(item) || !item->GetComponent<Balloon>()) continue;
        ReleaseBurst(item.get());
        platform::Tweens::Kill(item->transform());
        RemoveTarget(item.get());
    }
    co_await platform::NextFrame();
    GameEnd();
}

// ---- template ----

namespace {
platform::GameObject* BuildFindTheBalloon(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("FindTheBalloon", parent);
    auto* game = root->AddComponent<FindTheBalloon>();
    findparts::BuildGameParts(game, root);
    // Goes with the WORDS row of the prompt table and the wide card, which serve word answers.
    game->gameSupportsWordAnswers = true;
    findparts::UseTargetTemplates(game, "BalloonTarget");
    game->popEffect = "BalloonPop";
    // About one balloon every two seconds: a launch point is free again before it is used.
    game->findTargetDelay = 1.5f;
    game->delayMaxRandOffset = 0.8f;
    return root;
}

// A static object, so the key is registered during program start-up, before any game is built from
// it.
const platform::TemplateRegistrar kFindTheBalloonTemplate("FIND_BALLOONS", BuildFindTheBalloon);
}  // namespace
