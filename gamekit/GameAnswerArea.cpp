// Drop areas: the line grows out, the box springs up; both fade to transparent black. The template.

#include "gamekit/GameAnswerArea.h"

#include "gamekit/KitArt.h"
#include "gamekit/KitTweens.h"
#include "gamekit/ParticlesGameTile.h"
#include "platform/log/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Templates.h"
#include "platform/tween/TweenShortcuts.h"

// Takes the scales found at the call as the resting ones and animates back to them, so it must
// start while the line and the box stand at full size. Either part may be missing.
void GameAnswerArea::DoEnterAnim() {
    platform::Log::Info("Answer area entrance: " + gameObject()->name);
    gameObject()->SetActive(true);
    if (platform::Transform* border = bottomBorder.get()) {
        const platform::Vector3 s = border->localScale();
        // The line is collapsed before its tween starts; with the template's line, x goes from 0
        // to 2.2 in 0.25 s.
        border->SetLocalScale(platform::Vector3(0, s.y, s.z));
        platform::DOScaleX(border, s.x, 0.25f);
    }
    if (platform::GameObject* box = answerBoxGraphic.get()) {
        platform::Transform* t = box->transform();
        const platform::Vector3 s = t->localScale();
        // Flattened at once, so the box doesn't show at full height during the half second before
        // it springs up.
        t->SetLocalScale(platform::Vector3(s.x, 0, s.z));
        // Both springs start now, each with its own delay.
        platform::DOScaleY(t, 1.1f * s.y, 0.2f).SetDelay(0.5f);
        // Begins as the overshoot ends, 0.5 + 0.2 = 0.7 s: a y scale of 1 rises to 1.1, then
        // settles at 1.
        platform::DOScaleY(t, s.y, 0.05f).SetDelay(0.7f);
    }
}

void GameAnswerArea::DoFadeOut(bool inactiveOnComplete) {
    const platform::Color clear(0, 0, 0, 0);
    if (bottomBorder) {
        if (auto* spr = bottomBorder->GetComponent<platform::SpriteRenderer>()) {
            kit::TweenColor(spr, clear, 0.2f).SetEase(platform::Ease::Linear);
        }
    }
    platform::SpriteRenderer* box =
        answerBoxGraphic ? answerBoxGraphic->GetComponent<platform::SpriteRenderer>() : nullptr;
    // The callback runs after the fade, so it holds a reference and tests it before hiding the
    // object.
    platform::Ref<platform::GameObject> self(gameObject());
    auto hide = [self, inactiveOnComplete] {
        if (inactiveOnComplete && self) self->SetActive(false);
    };
    if (box) {
        // Only the box's fade carries the callback; the border's fade lasts the same 0.2 s.
        kit::TweenColor(box, clear, 0.2f).SetEase(platform::Ease::Linear).OnComplete(hide);
    } else if (inactiveOnComplete) {
        // No box to fade: the area still goes at the end of the fade.
        platform::Tween::Value(0.0f, 1.0f, 0.2f, [](float) {}).SetTarget(gameObject()).OnComplete(hide);
    }
}

// ---- template: the drop box over a short ink line ----

namespace {
platform::GameObject* BuildGameAnswerArea(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("GameAnswerArea", parent);
    root->AddComponent<platform::BoxCollider2D>()->size = platform::Vector2(2.2f, 2.2f);
    auto* area = root->AddComponent<GameAnswerArea>();
    area->answerBoxGraphic =
        kit::PictureChild(root->transform(), "Box", "tile_drop_area", {}, 1.1f, 0)->gameObject();
    platform::SpriteRenderer* line =
        kit::PictureChild(root->transform(), "BottomBorder", "", platform::Vector3(0, -1.3f, 0), 1.0f, 0);
    line->sprite = kit::WhiteSprite();
    // The x of 2.2 matches the collider's width and is the length the entrance grows the line back
    // to.
    line->transform()->SetLocalScale(platform::Vector3(2.2f, 0.12f, 1.0f));
    line->color = kit::kInk;
    area->bottomBorder = line->transform();
    platform::Templates::Instantiate("ParticlesGameTile", root->transform());
    // Looked up beneath the root, so the particles must be instantiated first.
    area->particles = root->GetComponentInChildren<ParticlesGameTile>(true);
    return root;
}

const platform::TemplateRegistrar kAnswerAreaTemplate("GameAnswerArea", BuildGameAnswerArea);
}  // namespace
