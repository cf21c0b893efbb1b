// A topic notebook of the topic screen.

#include "shell/MonkeyButton.h"

#include <string>

#include "characters/MonkeyController.h"
#include "core/AnimationUtil.h"
#include "core/Constants.h"
#include "core/EventManager.h"
#include "core/InputManager.h"
#include "core/SoundManager.h"
#include "gamekit/GameContext.h"
#include "gamekit/KitScreen.h"
#include "platform/log/Log.h"
#include "platform/scene/Bound.h"
#include "platform/tween/TweenShortcuts.h"

namespace {

using Cat = Constants::GAME_CATEGORIES;

using kit::PlaySound;

}  // namespace

// Animates a notebook through its stages on the topic screen: it drops in or starts already in
// place, may hop, and finally zooms and flips open. Positions come from the layout slot, and
// heights and tilts from a table. Movement runs in tween sequences whose callbacks swap the
// pressed and normal pictures at the turning points. Taps and the end of the opening are announced
// through the event manager, while the drop and the hop report through their own callbacks.
float MonkeyButton::LayoutX(int layoutPosition) {
    return static_cast<float>(layoutPosition - 1) * kLayoutSpacing + kLayoutOffsetX;
}

// The title's x leaves out kLayoutOffsetX, so it differs from the notebook's own x by that amount.
// Slot 1 gives 0.
float MonkeyButton::TitleX(int layoutPosition) {
    return static_cast<float>(layoutPosition - 1) * kLayoutSpacing;
}

// An unknown slot logs a warning and gets a default config, so callers carry on without checking.
MonkeyButton::MonkeyButtonAnimConfig MonkeyButton::LayoutConfig(int layoutPosition) {
    const auto& table = Constants::NotebookLayoutRotations();
    auto it = table.find(layoutPosition);
    if (it == table.end()) {
        platform::Log::Warning("No notebook layout for position " + std::to_string(layoutPosition));
        return {};
    }
    return it->second;
}

void MonkeyButton::Show(const std::shared_ptr<platform::Sprite>& sprite) {
    // The pictures arrive a few frames after the notebook is made; until then it keeps what it shows.
    if (mainSpriteRenderer && sprite) mainSpriteRenderer->sprite = sprite;
}

void MonkeyButton::OnPointerClick(platform::ui::PointerEventData& /*eventData*/) {
    InputManager* input = kit::Existing<InputManager>();
    // Only an input manager that exists and is switched off blocks the tap; without one the tap
    // goes through.
    if (input && !input->IsEnabled()) return;
    PlaySound("generic_click", 0.7f);
    if (EventManager* events = kit::Existing<EventManager>())
        events->TriggerMonkeyButtonClick(category, this);
}

void MonkeyButton::PlaceAboveScreen(int layoutPosition) {
    const MonkeyButtonAnimConfig config = LayoutConfig(layoutPosition);
    transform()->SetLocalEulerAngles({0.0f, 0.0f, config.targetRotation});
    // The height is twice the world y of the screen's top edge: with the top at 5 the notebook
    // waits at 10, out of sight.
    const float aboveScreen = 2.0f * kit::ViewportToWorld({1.0f, 1.0f}).y;
    transform()->SetLocalPosition({LayoutX(layoutPosition), aboveScreen, 0.0f});
}

// Returns the title's x at once, while the drop is still waiting to start. The extra 0.5 s here
// and the 0.25 s inside the routine mean that a delay of 0 starts the fall after about 0.75 s.
float MonkeyButton::DropIn(int layoutPosition, float delay, Callback onComplete) {
    PlaceAboveScreen(layoutPosition);
    StartRoutine(DropSequenceCo(layoutPosition, delay + 0.5f, std::move(onComplete)));
    return TitleX(layoutPosition);
}

platform::Routine MonkeyButton::DropSequenceCo(int layoutPosition, float wait, Callback onComplete) {
    Show(downSprite);
    co_await platform::Wait(wait);
    PlaySound(layoutPosition == 1 ? "xylo" : "monkeyzipin", 0.7f, 0.1f);
    co_await platform::Wait(0.25f);

    const float targetY = LayoutConfig(layoutPosition).targetYPos;
    PlaySound("kettle drum low", 0.8f, 0.25f);
    PlaySound("kettle drum high", 0.7f, 0.35f);
    platform::Transform* t = transform();
    platform::Sequence drop = platform::Sequence::Create();
    drop.SetTarget(t);
    // The fall overshoots to 1 below the target, rebounds to 1 above it, hangs for 0.17 s and then
    // settles: 0.29 + 0.18 + 0.17 + 0.13 = 0.77 s in all. The heights are world values, so a moved
    // parent does not shift the landing.
    drop.Append(platform::DOMoveY(t, targetY - 1.0f, 0.29f).SetEase(platform::Ease::Linear));
    drop.AppendCallback(platform::BoundTo(this, [this] {
        Show(mainSprite);
        if (text) AnimationUtil::FadeAllTextMesh(text.get(), 0.1f, 0.0f, 0.0f);
    }));
    drop.Append(platform::DOMoveY(t, targetY + 1.0f, 0.18f).SetEase(platform::Ease::OutQuad));
    drop.AppendInterval(0.17f);
    drop.AppendCallback(platform::BoundTo(this, [this] {
        // The text object is destroyed during the first drop, so it cannot be shown again by a
        // later one.
        if (text) platform::Destroy(text.get());
        Show(downSprite);
    }));
    drop.Append(platform::DOMoveY(t, targetY, 0.13f));
    drop.AppendCallback(platform::BoundTo(this, [this] {
        // The landing sound depends on the topic; a category not listed lands without one.
        switch (category) {
            case Cat::MISC:
                PlaySound("ferrick_Chatter", 0.7f, 0.05f);
                break;
            case Cat::MATH:
                PlaySound("quenna_Chatter", 0.6f, 0.05f);
                break;
            case Cat::READING:
                PlaySound("tobble_Chatter", 0.6f, 0.05f);
                break;
            default:
                break;
        }
        Show(mainSprite);
    }));
    drop.OnComplete(platform::BoundTo(this, [this, onComplete] {
        // Set before the callback, so code run from it already finds the notebook clickable.
        isClickable = true;
        if (onComplete) onComplete();
    }));
}

// PlaceAboveScreen supplies the tilt and x, then the height is replaced at once, with no
// animation. isClickable is left as it was; DoBounceInPlace is what sets it for a notebook placed
// this way.
void MonkeyButton::StartAlreadyDropped(int layoutPosition) {
    PlaceAboveScreen(layoutPosition);
    platform::Vector3 p = transform()->position();
    transform()->SetPosition({p.x, LayoutConfig(layoutPosition).targetYPos - kAlreadyDroppedDrop, 0.0f});
    Show(mainSprite);
}

void MonkeyButton::DoBounceInPlace(float initialDelay, Callback callback) {
    // The starting height is read once and the hop returns to exactly that value. Calling this in
    // mid-hop would take the height in the air as the new resting place.
    const float y0 = transform()->position().y;
    Show(mainSprite);
    platform::Transform* t = transform();
    platform::Sequence hop = platform::Sequence::Create();
    hop.SetTarget(t);
    hop.AppendInterval(initialDelay);
    hop.AppendCallback(platform::BoundTo(this, [this] { Show(downSprite); }));
    // A dip of 0.06, a rise to 3.2 above the start, a short hang and the fall take 0.1 + 0.18 +
    // 0.06 + 0.15 = 0.49 s after the initial delay.
    hop.Append(platform::DOMoveY(t, y0 - 0.06f, 0.1f).SetEase(platform::Ease::Linear));
    hop.AppendCallback(platform::BoundTo(this, [this] { Show(mainSprite); }));
    hop.Append(platform::DOMoveY(t, y0 + 3.2f, 0.18f).SetEase(platform::Ease::Linear));
    hop.AppendInterval(0.06f);
    hop.AppendCallback(platform::BoundTo(this, [this] { Show(downSprite); }));
    hop.Append(platform::DOMoveY(t, y0, 0.15f).SetEase(platform::Ease::Linear));
    hop.AppendCallback(platform::BoundTo(this, [this, callback] {
        Show(mainSprite);
        isClickable = true;
        if (callback) callback();
    }));
}

// Puts the monkey, if given, at the screen's top edge and starts the opening. Its end is announced
// by the TopicTransitionComplete event, so a caller that needs it must listen for that.
void MonkeyButton::DoOpen(MonkeyController* monkey, float delayOffset, Callback /*onComplete*/) {
    if (monkey) {
        const float top = kit::ViewportToWorld({1.0f, 1.0f}).y;
        monkey->transform()->SetLocalPosition({monkeyEndPos.x, top, monkeyEndPos.z});
    }
    StartRoutine(OpeningCo(delayOffset));
}

platform::Routine MonkeyButton::OpeningCo(float delayOffset) {
    co_await platform::Wait(delayOffset);
    EventManager* events = kit::Existing<EventManager>();
    if (events) events->TriggerPrepNextTopic();
    // The offset is waited twice: with 0.5 the preparation event comes at 0.5 s and the opening
    // starts at 1.0 s.
    co_await platform::Wait(delayOffset);

    PlaySound("book_open", 0.8f);
    platform::Transform* t = transform();
    // These three tweens run together and are not waited for; the flip-book below plays while the
    // notebook zooms.
    platform::DOLocalRotate(t, {0.0f, 0.0f, 0.0f}, kOpenSeconds);
    platform::DOMove(t, {0.0f, 0.0f, -2.0f}, kOpenSeconds);
    platform::DOScale(t, {kOpenScale, kOpenScale, 1.0f}, kOpenSeconds);

    if (sprites.empty()) {
        // Without frames there is nothing to flip: the notebook counts as open once it has zoomed.
        platform::Log::Warning("Notebook " + gameObject()->name + " has no flip-book frames");
        co_await platform::Wait(kOpenSeconds);
        // The event manager is looked up again after each wait, because the earlier pointer may no
        // longer be good by then.
        if ((events = kit::Existing<EventManager>())) events->TriggerTopicTransitionComplete();
        co_return;
    }
    if (mainSpriteRenderer) mainSpriteRenderer->SetEnabled(false);
    if (animSpriteRenderer) {
        animSpriteRenderer->SetEnabled(true);
        animSpriteRenderer->sprite = sprites.front();
    }
    if (nbBackRenderer) {
        nbBackRenderer->SetEnabled(true);
        // The last frame lies at the back from the start, so it is already there when the flipping
        // stops.
        nbBackRenderer->sprite = sprites.back();
    }
    if (spriteMask2) spriteMask2->sprite = sprites.back();

    const int count = static_cast<int>(sprites.size());
    for (int i = 0;; ++i) {
        // The loop ends on reaching the last frame without drawing it on the animated renderer.
        // With 10 frames, indices 0 to 8 are shown for one step each and the event fires at 9; a
        // single frame fires it at once, even though the zoom is still running.
        if (i >= count - 1) {
            if ((events = kit::Existing<EventManager>())) events->TriggerTopicTransitionComplete();
            co_return;
        }
        if (i > kLastUnmaskedFrame) {
            // From here on the mask takes the same frame as the animated renderer, which then
            // draws only outside the mask's shape.
            if (spriteMask1) spriteMask1->sprite = sprites[static_cast<size_t>(i)];
            if (animSpriteRenderer) {
                animSpriteRenderer->maskInteraction = platform::SpriteMaskInteraction::VisibleOutsideMask;
                platform::Vector3 p = animSpriteRenderer->transform()->localPosition();
                animSpriteRenderer->transform()->SetLocalPosition({p.x, p.y, 1.0f});
            }
        }
        if (animSpriteRenderer) animSpriteRenderer->sprite = sprites[static_cast<size_t>(i)];
        co_await platform::Wait(kFlipFrameSeconds);
    }
}
