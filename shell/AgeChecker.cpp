// The age gate.

#include "shell/AgeChecker.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

void AgeChecker::OpenAgeChecker(std::function<void()> validAgeCallback, const std::string& labelStr) {
    currentCallback = std::move(validAgeCallback);
    instructLabel = labelStr;
    gameObject()->SetActive(true);
}

void AgeChecker::CloseAgeChecker() {
    platform::Log::Info("CLOSING");
    currentCallback = nullptr;
    gameObject()->SetActive(false);
}
