#pragma once
// The age gate shown before the grown-ups area; calls its callback when an adult's answer passes.

#include <functional>
#include <string>

#include "platform/scene/Component.h"

class AgeChecker : public platform::Component {
public:
    std::function<void()> currentCallback;
    std::string instructLabel;

    virtual void OpenAgeChecker(std::function<void()> validAgeCallback, const std::string& labelStr);
    virtual void CloseAgeChecker();
};
