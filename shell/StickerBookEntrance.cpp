// The closed sticker book: drop, landing, wiggle, tap and the flip-book opening around the sticker book.

#include "shell/StickerBookEntrance.h"

#include "core/Constants.h"
#include "core/GameManager.h"
#include "core/MonkeyButtonAnimConfig.h"
#include "core/MusicManager.h"
#include "core/RandomUtil.h"
#include "core/SoundManager.h"
#include "gamekit/GameContext.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenShortcuts.h"
#include "shell/HomeButton.h"
#include "shell/StickerBook.h"
#include "shell/StickerBookDropParticles.h"
#include "shell/UserManager.h"

namespace {

using kit::PlaySound;

// The back button's book look, where the button offers one.
template <class Button>
void ShowBookLook(Button* button) {
    // The test is made while the template is instantiated for the button's own type, so the branch
    // that is not taken may name a method that type lacks. Outside a template the same check would
    // not compile.
    if constexpr (requires { button->ShowBookButton(); }) {
        button->ShowBookButton();
    } else {
        button->ShowSimpleButton();
    }
}

}  // namespace

// Above the screen until it drops in: standing in view before its drop, it would lie under the praise
// banner of the last game.
platform::Vector3 StickerBookEntrance::DropStart(int layoutPosition) {
    platform::Vector3 topRight{8.0f, 4.5f, 0.0f};
    if (platform::Camera* camera = platform::Camera::main())
        topRight = camera->ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
    // Position 1 cancels the first term and always starts at x = -3.61. With the right edge at 9,
    // position 2 starts at 6 - 3.61 = 2.39. The height is twice that of the top edge, so 4.5 gives
    // 9.
    const float x = (2.0f / 3.0f) * topRight.x * static_cast<float>(layoutPosition - 1) - 3.61f;
    return {x, 2.0f * topRight.y, 0.0f};
}

// Parks the book above the view at layout position 1 until DropIn places it again, and writes the
// player's name on the cover. The text is looked for among switched off children too, and a
// missing user manager, user or label is passed over.
void StickerBookEntrance::Awake() {
    transform()->SetLocalPosition(DropStart(1));
    UserManager* users = kit::Existing<UserManager>();
    const std::string player = users && users->activeUser ? users->activeUser->uName : std::string();
    if (platform::GameObject* label = childName.get())
        if (auto* text = label->GetComponentInChildren<platform::TextMesh>(true)) text->text = player + "'s";
}

void StickerBookEntrance::OnPointerClick(platform::ui::PointerEventData& /*eventData*/) {
    // The gate is opened when the drop has finished and by the idle hint when it ends. It closes
    // here before the callback runs, so a second tap during the opening does nothing.
    if (!isClickable) return;
    if (SoundManager* sound = kit::Existing<SoundManager>()) sound->PlayGenericClick();
    isClickable = false;
    if (bookClickedCallback) bookClickedCallback();
}

void StickerBookEntrance::ShowCover(const std::shared_ptr<platform::Sprite>& cover) {
    // A null cover falls back to the resting one, so a template without a squashed picture still
    // shows a book.
    if (platform::SpriteRenderer* r = mainSpriteRenderer.get()) r->sprite = cover ? cover : mainSprite;
}

// The falling stickers start at once, while the book itself waits out the delay inside the
// routine. Rotation and place are set first, so the fall begins upright and out of view.
void StickerBookEntrance::DropIn(int layoutPosition, float delay, Action onComplete) {
    if (StickerBookDropParticles* p = particles.get()) p->PlayDropIn();
    transform()->SetLocalRotation(platform::Quaternion{});
    transform()->SetLocalPosition(DropStart(layoutPosition));
    StartRoutine(DropInCo(delay, std::move(onComplete)));
}

platform::Routine StickerBookEntrance::DropInCo(float delay, Action onComplete) {
    ShowCover(downSprite);
    co_await platform::Wait(delay);
    PlaySound("whoosh", 0.35f, delay);
    if (MusicManager* music = kit::Existing<MusicManager>())
        music->PlayMusic(MusicManager::MUSIC_TRACKS::MAIN_THEME, MusicManager::MUSIC_VOL_BED);
    const auto& layouts = Constants::NotebookLayoutRotations();
    const auto layout = layouts.find(1);
    // The height comes from layout entry 1 whatever position the drop started from, or is 0.3 when
    // the table has no such entry.
    const float y = layout != layouts.end() ? layout->second.targetYPos : 0.3f;
    platform::Transform* t = transform();
    auto seq = platform::Sequence::Create();
    seq.SetTarget(this);
    seq.Append(platform::DOMoveY(t, y - 1.5f, 1.0f).SetEase(platform::Ease::Linear));
    // The lowest point of the fall is the impact: the falling stickers give way to the landing
    // burst and the squashed cover to the resting one.
    seq.AppendCallback(platform::BoundTo(this, [this] {
        if (StickerBookDropParticles* p = particles.get()) {
            p->StopDropIn();
            p->PlayLanding();
        }
        PlaySound("thunk1", 0.8f, 0.0f, 0.8f);
        PlaySound("Prize Wheel Spin 2 Reward");
        ShowCover(mainSprite);
    }));
    seq.Append(platform::DOMoveY(t, y + 0.75f, 0.21f).SetEase(platform::Ease::Linear));
    seq.AppendInterval(0.12f);
    seq.AppendCallback(platform::BoundTo(this, [this] { ShowCover(downSprite); }));
    seq.Append(platform::DOMoveY(t, y, 0.12f));
    seq.AppendCallback(platform::BoundTo(this, [this] { ShowCover(mainSprite); }));
    // Only now does the book accept a tap. The wiggle also waits until here, and the caller's step
    // comes last, so it finds the book ready to be clicked.
    seq.OnComplete(platform::BoundTo(this, [this, onComplete] {
        PlaySound(RandomUtil::RandomIntInRange(0, 100) < 50 ? "v_stickerbook_tap_to_open"
                                                            : "v_open_stickerbook_2");
        isClickable = true;
        DoWiggle();
        if (onComplete) onComplete();
    }));
}

// Turns the parent, not the book, so the wiggle stays apart from the moves and turns that the drop
// and the opening put on the book's own transform. Without a parent there is no wiggle.
void StickerBookEntrance::DoWiggle() {
    platform::Transform* parent = transform()->parent();
    if (!parent) return;
    // A second call replaces the running loop; two endless loops would pull the same parent to
    // different angles.
    wiggleSequence.Kill();
    auto seq = platform::Sequence::Create();
    seq.SetTarget(parent);
    seq.AppendInterval(2.0f);
    seq.AppendCallback(platform::BoundTo(this, [this] {
        if (particles) particles->PlayDropIn();
    }));
    // Five turns of 0.25 s after the 2 s pause make a round of 3.25 s. The last angle is 0, so
    // each round starts upright.
    for (float angle : {-8.0f, 8.0f, -8.0f, 8.0f, 0.0f})
        seq.Append(platform::DOLocalRotate(parent, {0.0f, 0.0f, angle}, 0.25f));
    seq.AppendCallback(platform::BoundTo(this, [this] {
        if (particles) particles->StopDropIn();
    }));
    // The loop has no end of its own and runs until StopWiggle or another DoWiggle kills it.
    seq.SetLoops(-1);
    wiggleSequence = seq;
}

// A kill can come in the middle of a turn, before the callback that stops the stickers, so both
// are put right here: the stickers stop and the parent turns back upright in 0.125 s.
void StickerBookEntrance::StopWiggle() {
    wiggleSequence.Kill();
    if (StickerBookDropParticles* p = particles.get()) p->StopDropIn();
    if (platform::Transform* parent = transform()->parent())
        platform::DOLocalRotate(parent, {0.0f, 0.0f, 0.0f}, 0.125f);
}

void StickerBookEntrance::DoOpen(float delayOffset, Action onComplete) {
    // The template arrives later, and the entrance may be gone by then, so the callback holds a
    // reference it can test instead of relying on this.
    platform::Ref<StickerBookEntrance> self(this);
    platform::Transform* group = maskedGroup.get() ? maskedGroup.get() : transform();
    platform::Templates::InstantiateAsync(
        stickerBookPrefab, group, [self, delayOffset, onComplete](platform::GameObject* go) {
            StickerBookEntrance* me = self.get();
            // With no entrance left to own it, the freshly made book is destroyed, and onComplete
            // is not called.
            if (!me) {
                if (go) platform::Destroy(go);
                return;
            }
            StickerBook* made = go ? go->GetComponent<StickerBook>() : nullptr;
            if (!made) {
                // Without a book the step still ends, so the child is not left before a closed book.
                platform::Log::Warning("The sticker book could not be made from " + me->stickerBookPrefab);
                if (go) platform::Destroy(go);
                if (onComplete) onComplete();
                return;
            }
            me->book = made;
            // The book is made small because its holder grows: 0.2777778 times the opening scale
            // of 3.7 is about 1.03, close to full size once the cover has grown.
            go->transform()->SetLocalScale({kBookScaleInside, kBookScaleInside, 1.0f});
            go->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
            me->StartRoutine(me->OpenCo(delayOffset, onComplete));
        });
}

// Grows the closed book to the centre while the cover pages turn, then hands the sticker book over
// to the parent and destroys the entrance.
platform::Routine StickerBookEntrance::OpenCo(float delayOffset, Action onComplete) {
    StopWiggle();
    // The extra 0.125 s lets the parent finish turning upright after StopWiggle before the book's
    // own moves begin.
    co_await platform::Wait(delayOffset + 0.125f);
    PlaySound("flower open");
    PlaySound("Prize Wheel Spin 2 Reward", 1.0f, 0.25f);
    platform::Transform* t = transform();
    // These three tweens are not awaited; they run for 0.75 s alongside the page flip below.
    platform::DOLocalRotate(t, {0.0f, 0.0f, 0.0f}, 0.75f);
    platform::DOMove(t, {0.0f, 0.0f, -2.0f}, 0.75f);
    platform::DOScale(t, platform::Vector3{kOpenScale, kOpenScale, 1.0f}, 0.75f);
    if (platform::GameObject* label = childName.get()) label->SetActive(false);
    if (platform::SpriteRenderer* cover = mainSpriteRenderer.get()) cover->gameObject()->SetActive(false);
    platform::SpriteRenderer* flip = animSpriteRenderer.get();
    if (flip) {
        flip->gameObject()->SetActive(true);
        if (!sprites.empty()) flip->sprite = sprites.front();
    }
    // The last sprite stands still behind the turning pages, and the second mask takes the same
    // shape.
    if (platform::SpriteRenderer* back = nbBackRenderer.get()) {
        back->gameObject()->SetActive(true);
        if (!sprites.empty()) back->sprite = sprites.back();
        if (platform::SpriteMask* mask = spriteMask2.get()) mask->sprite = back->sprite;
    }
    const int frames = static_cast<int>(sprites.size());
    // Frames keep to their own clock, so a frame that lands late does not delay the ones after it.
    const double flipStart = platform::Time::timeAsDouble();
    // The last sprite is the back, so the loop stops one short of it: 20 sprites give 19 frames,
    // or 0.76 s.
    for (int i = 0; i + 1 < frames; ++i) {
        if (i >= kFirstFrameThroughMask && flip) {
            // The sticker book shows through the turning pages from here on.
            if (platform::SpriteMask* mask = spriteMask1.get())
                mask->sprite = sprites[static_cast<size_t>(i)];
            // The first mask follows the frame being shown, and the flip picture is now drawn only
            // outside it.
            flip->maskInteraction = platform::SpriteMaskInteraction::VisibleOutsideMask;
            const platform::Vector3 at = flip->transform()->localPosition();
            flip->transform()->SetLocalPosition({at.x, at.y, 1.0f});
        }
        if (flip) flip->sprite = sprites[static_cast<size_t>(i)];
        // Frame 0 lasts until 0.04 s and frame 7 until 0.32 s after the start. If a slow frame
        // ends at 0.09 s, frame 1, due to end at 0.08 s, is passed without waiting. The tiny
        // margin keeps rounding from costing one more frame.
        const double next = flipStart + static_cast<double>(i + 1) * kFrameSeconds - 1e-6;
        while (platform::Time::timeAsDouble() < next) co_await platform::NextFrame();
    }

    StickerBook* opened = book.get();
    if (opened) opened->ChangeBGMask();
    if (onComplete) onComplete();
    if (opened) {
        // The book must leave this object before the Destroy below, which would take its children
        // along. Its world place and size are kept, and the short move then brings it to the
        // parent's origin.
        opened->transform()->SetParent(t->parent(), true);
        platform::DOLocalMove(opened->transform(), {0.0f, 0.0f, 0.0f}, 0.1f).SetEase(platform::Ease::OutQuad);
    }
    const platform::Vector3 at = t->position();
    platform::Log::Info("Sticker book opened at " + std::to_string(at.x) + ", " + std::to_string(at.y) +
                        ", " + std::to_string(at.z));
    if (GameManager* hub = kit::Existing<GameManager>())
        if (HomeButton* back = hub->backButton.get()) ShowBookLook(back);
    platform::Destroy(gameObject());
}
