// The age gate.

#include "shell/AgeChecker.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"

float AgeChecker::GroupAlpha() const {
    if (auto* group = GetComponent<platform::ui::CanvasGroup>()) return group->alpha();
    return groupAlpha;
}

void AgeChecker::SetGroupAlpha(float alpha) {
    groupAlpha = alpha;
    if (auto* group = GetComponent<platform::ui::CanvasGroup>()) group->SetAlpha(alpha);
}

platform::Tween AgeChecker::FadeTo(float alpha) {
    fade.Kill();
    platform::Ref<AgeChecker> self(this);
    fade = platform::Tween::To<float>([self] { return self ? self->GroupAlpha() : 0.0f; },
                                      [self](float a) {
                                          if (self) self->SetGroupAlpha(a);
                                      },
                                      alpha, kFadeSeconds)
               .SetTarget(this);
    return fade;
}

void AgeChecker::OpenAgeChecker(std::function<void()> validAgeCallback, const std::string& labelStr) {
    currentCallback = std::move(validAgeCallback);
    instructLabel = labelStr;
    gameObject()->SetActive(true);
    FadeTo(1.0f);
}

void AgeChecker::CloseAgeChecker() {
    platform::Log::Info("CLOSING");
    currentCallback = nullptr;
    platform::Ref<AgeChecker> self(this);
    FadeTo(0.0f).OnComplete([self] {
        if (self) self->gameObject()->SetActive(false);
    });
}
