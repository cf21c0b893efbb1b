#pragma once
// Holds the first scene until the app's services are ready: starts the save-file read, waits at least
// one second and at most seven for the asset index and the save file, then opens the home screen.

#include <string>

#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

class GameLoader : public platform::Component {
public:
    static constexpr float kCheckInterval = 0.1f;

    std::string nextScene = "SceneSplash";  // the home screen
    float minimumLoadTime = 1.0f;           // never leaves before this many seconds
    float maximumWaitCloudSync = 7.0f;      // the save file counts as ready after this long
    float maximumWaitTimeTotal = 7.0f;      // every check counts as done after this long
    bool assetCheckComplete = false;
    bool cloudSaveCheckComplete = false;

protected:
    void Start() override;

private:
    platform::Routine GameLoadCo();
};
