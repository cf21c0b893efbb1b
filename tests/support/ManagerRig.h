#pragma once
// The app's long-lived managers on one kept object, as the first scene sets them up, with a main
// camera, the wipe panel and the back button, for tests of the app core.

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/InputManager.h"
#include "core/KnackManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "shell/GameQueue.h"
#include "shell/HomeButton.h"
#include "shell/LoadWipeAnimator.h"
#include "shell/UserManager.h"

namespace testing_support {

struct ManagerRigOptions {
    float cameraAspect = 16.0f / 9.0f;
    bool withWipe = true;
    bool withBackButton = true;
};

struct ManagerRig {
    explicit ManagerRig(ManagerRigOptions options = {});

    platform::GameObject* managers = nullptr;
    EventManager* events = nullptr;
    InputManager* input = nullptr;
    UserManager* users = nullptr;
    GameManager* hub = nullptr;
    GameQueue* queue = nullptr;
    KnackManager* knack = nullptr;
    platform::Camera* camera = nullptr;
    LoadWipeAnimator* wipe = nullptr;  // null without the wipe
    platform::GameObject* wiper = nullptr;
    HomeButton* backButton = nullptr;  // null without the back button
};

}  // namespace testing_support
