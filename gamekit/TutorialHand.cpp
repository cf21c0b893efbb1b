// The hint hand: raised and pressed looks, the tap with its ring and sound, the fade; the template.

#include "gamekit/TutorialHand.h"

#include "gamekit/KitArt.h"
#include "gamekit/KitServices.h"
#include "gamekit/KitTweens.h"
#include "platform/log/Log.h"
#include "platform/render/Shape.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
// Shows a hint by switching between two child pictures, one raised and one pressed, and scaling a
// ring between zero and full size. DoTap queues these switches on one sequence and returns at
// once, so a caller has to allow for its length before starting FadeOut. The builder at the end
// makes the children, wires them into the component and is registered as a template.
constexpr float kRingScale = 3.0f;
constexpr float kRingSeconds = 0.3f;
constexpr float kPressSeconds = 0.3f;

// Both helpers skip an empty reference, so a hand without one of its parts still works.
void SetScale(const platform::Ref<platform::GameObject>& go, float s) {
    if (go) go->transform()->SetLocalScale(platform::Vector3(s, s, s));
}

void SetShown(const platform::Ref<platform::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
}  // namespace

// Nothing is visible until ShowUp or ShowDown is called: both pictures are off and the ring has no
// size. Without a RectTransform, startPos keeps its default.
void TutorialHand::Awake() {
    if (auto* rect = GetComponent<platform::ui::RectTransform>()) {
        const platform::Vector2 anchored = rect->anchoredPosition();
        startPos = platform::Vector3(anchored.x, anchored.y, 0.0f);
    }
    SetShown(handUp, false);
    SetShown(handDown, false);
    SetScale(tapEffect, 0.0f);
}

void TutorialHand::ShowUp() {
    if (platform::GameObject* up = handUp.get()) {
        // FadeOut leaves the picture transparent, so the colour is reset before the hand is shown
        // again. The picture may be a sprite in the world or an image on a canvas.
        if (auto* spr = up->GetComponent<platform::SpriteRenderer>()) {
            spr->color = platform::Color::White();
        } else if (auto* image = up->GetComponent<platform::ui::Image>()) {
            image->SetColor(platform::Color::White());
        }
        up->SetActive(true);
    }
    SetShown(handDown, false);
}

void TutorialHand::ShowDown() {
    SetShown(handUp, false);
    SetShown(handDown, true);
}

void TutorialHand::DoTap(float delay, int tapCount, bool stayDown) {
    // Done at once rather than after the delay, so no ring from an earlier tap stays visible
    // during the wait.
    SetScale(tapEffect, 0.0f);
    auto seq = platform::Sequence::Create();
    seq.SetTarget(this);
    // The delay comes once, before the first tap. With a delay of 0.5, two taps and stayDown
    // false, the sequence lasts 0.5 + 2 * 0.9 = 2.3 s.
    seq.AppendInterval(delay);
    for (int i = 0; i < tapCount; ++i) {
        seq.AppendCallback(platform::BoundTo(this, [this] {
            SetScale(tapEffect, 0.0f);
            kit::services().playOneShot("hint_tap", 0.6f, nullptr, 0.0f, 1.0f);
        }));
        seq.AppendCallback(platform::BoundTo(this, &TutorialHand::ShowDown));
        if (tapEffect) {
            seq.Append(platform::DOScale(
                tapEffect->transform(), platform::Vector3(kRingScale, kRingScale, kRingScale), kRingSeconds));
        } else {
            // Stands in for the ring's growth, so the timing is the same without a ring.
            seq.AppendInterval(kRingSeconds);
        }
        // The ring vanishes at full size, while the hand stays pressed for another kPressSeconds.
        seq.AppendCallback(platform::BoundTo(this, [this] { SetScale(tapEffect, 0.0f); }));
        seq.AppendInterval(kPressSeconds);
        if (!stayDown) {
            seq.AppendCallback(platform::BoundTo(this, &TutorialHand::ShowUp));
            seq.AppendInterval(kPressSeconds);
        }
    }
}

void TutorialHand::FadeOut(float delay, bool showUp) {
    if (showUp) ShowUp();
    // Chosen by the argument, not by which picture is showing: with showUp false the pressed hand
    // is faded even if the raised one is visible.
    platform::GameObject* part = showUp ? handUp.get() : handDown.get();
    if (!part) return;
    if (auto* spr = part->GetComponent<platform::SpriteRenderer>()) {
        kit::TweenColor(spr, platform::Color(1, 1, 1, 0), kFadeSeconds).SetDelay(delay);
        return;
    }
    // The hand on the UI canvas (the back-button hint).
    if (auto* image = part->GetComponent<platform::ui::Image>())
        platform::DOFade(image, 0.0f, kFadeSeconds).SetDelay(delay);
}

// ---- template: the pointing hand, its fingertip on the object's origin, over a ring ----

namespace {
// Where the picture's centre sits when the fingertip is at the origin.
constexpr float kFingertipX = 0.48f;
// The pressed picture is drawn at 0.9 scale, so its offset is multiplied by 0.9 too, giving
// (0.432, -0.792). This keeps the fingertip near the origin, where the ring is.
constexpr float kFingertipY = -0.88f;
constexpr int kHandOrder = 200;

platform::GameObject* BuildTutorialHand(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("TutorialHand", parent);
    auto* hand = root->AddComponent<TutorialHand>();
    platform::Transform* r = root->transform();

    platform::GameObject* ring = platform::GameObject::Create("TapEffect", r);
    auto* circle = ring->AddComponent<platform::Shape>();
    circle->kind = platform::ShapeKind::Disc;
    circle->hollow = true;
    circle->radius = 0.3f;
    circle->thickness = 0.07f;
    circle->color = platform::Color(1, 1, 1, 0.85f);
    // One below the hand's order, so the ring is drawn behind the finger.
    circle->sortingOrder = kHandOrder - 1;
    hand->tapEffect = ring;

    hand->handUp = kit::PictureChild(r, "HandUp", "hand_point",
                                     platform::Vector3(kFingertipX, kFingertipY, 0), 1.0f, kHandOrder)
                       ->gameObject();
    // Pressed: the same hand a little smaller and bent towards the screen.
    platform::SpriteRenderer* down =
        kit::PictureChild(r, "HandDown", "hand_point",
                          platform::Vector3(kFingertipX * 0.9f, kFingertipY * 0.9f, 0), 0.9f, kHandOrder);
    down->transform()->SetLocalEulerAngles(platform::Vector3(0, 0, -8.0f));
    down->color = platform::Color(0.92f, 0.92f, 0.92f, 1.0f);
    hand->handDown = down->gameObject();
    return root;
}

// Being a namespace-scope object, it registers the builder under this name during static
// initialization, with no explicit call.
const platform::TemplateRegistrar kTutorialHandTemplate("TutorialHand", BuildTutorialHand);
}  // namespace
