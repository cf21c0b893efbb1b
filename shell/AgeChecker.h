#pragma once
// The age gate shown before the grown-ups area; calls its callback when an adult's answer passes.

#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

class AgeChecker : public platform::Component {
public:
    static constexpr float kFadeSeconds = 0.4f;

    std::function<void()> currentCallback;
    std::string instructLabel;

    // Keeps the callback, shows the gate with the instruction and fades it in.
    virtual void OpenAgeChecker(std::function<void()> validAgeCallback, const std::string& labelStr);
    // Drops the callback, fades the gate out, then hides it.
    virtual void CloseAgeChecker();

    // The panel's group opacity, kept here too when the panel has no canvas group.
    float GroupAlpha() const;
    void SetGroupAlpha(float alpha);

private:
    platform::Tween FadeTo(float alpha);

    float groupAlpha = 0.0f;
    platform::Tween fade;
};
