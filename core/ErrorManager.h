#pragma once
// Watches the engine log and sends the app back to the home screen when an escaped exception is
// logged, so a failing game does not leave the child on a broken screen.

#include <string>
#include <thread>

#include "core/Constants.h"
#include "core/Singleton.h"
#include "platform/log/Log.h"

class ErrorManager : public Singleton<ErrorManager> {
public:
    void LogCallback(const std::string& condition, const std::string& stackTrace, platform::LogLevel type);
    // A direct report of a known failure.
    void LogSpecific(Constants::ERROR_TYPES errorType);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int hookId = -1;
    std::thread::id mainThread;
    bool returning = false;  // our own return to the home screen is under way
    bool inCallback = false;
};
