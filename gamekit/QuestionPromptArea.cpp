// The question banner: its standard height, text, fade and pop-in; the template.

#include "gamekit/QuestionPromptArea.h"

#include "gamekit/KitArt.h"
#include "gamekit/KitScreen.h"
#include "gamekit/KitServices.h"
#include "gamekit/KitTweens.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenShortcuts.h"

// With the screen's top at y 5, the banner's centre stands at 5 - 0.85 = 4.15.
float QuestionPromptArea::StandardY() const { return kit::ScreenTopY() - Y_DIST_FROM_TOP; }

void QuestionPromptArea::Awake() {
    // With forcePos off, this step leaves the text and place as they were built.
    if (!forcePos) return;
    if (textArea) textArea->text.clear();
    transform()->SetPosition(platform::Vector3(0, StandardY(), 0));
}

void QuestionPromptArea::Start() { transform()->SetLocalPosition(platform::Vector3(0, StandardY(), 0)); }

void QuestionPromptArea::SetText(const std::string& text) {
    if (!textArea) return;
    textArea->text = text;
    textArea->ForceMeshUpdate();
}

void QuestionPromptArea::FadeOut() {
    if (textArea) kit::TweenAlpha(textArea.get(), 0.0f, 0.25f);
}

platform::Routine QuestionPromptArea::AnimateBasic() {
    const float y = StandardY();
    platform::Transform* t = transform();
    t->SetPosition(platform::Vector3(0, y, 0));
    t->SetLocalScale(platform::Vector3(0, 0, 1));
    // The pop's end comes later, when the banner may be gone, so the callback holds a Ref and
    // checks it instead of keeping the raw pointer.
    platform::Ref<platform::Transform> self(t);
    kit::services().popIn(gameObject(), 0.5f, 1.1f, 0.9f, 0.0f, popInScale, nullptr, [self, y] {
        if (!self) return;
        // The goal is the place set above, so this shows only if something moved the banner during
        // the pop.
        platform::DOMove(self.get(), platform::Vector3(0, y, 0), 0.25f);
        platform::DOScale(self.get(), 1.0f, 0.25f);
    });
    // The routine ends a frame later, while the pop and the settling run on: waiting for it does
    // not wait for the animation.
    co_await platform::NextFrame();
}

// ---- template: one line of ink text; it fades alone, so it has no panel behind it ----

namespace {
platform::GameObject* BuildQuestionPromptArea(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("QuestionPromptArea", parent);
    auto* banner = root->AddComponent<QuestionPromptArea>();
    platform::TextMesh* text = kit::TextChild(root->transform(), "Text", 9.0f, kit::kInk, {16.0f, 1.4f}, 30);
    // Text too long for the 16 by 1.4 box shrinks from size 9 down to 5 at the smallest.
    text->enableAutoSizing = true;
    text->fontSizeMin = 5.0f;
    text->fontSizeMax = 9.0f;
    banner->textArea = text;
    banner->popInScale = 1.1f;
    return root;
}

const platform::TemplateRegistrar kQuestionPromptAreaTemplate("QuestionPromptArea", BuildQuestionPromptArea);
}  // namespace
