#pragma once
// The maze's critter: one look while it waits at the start, another once its path is complete.

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class Critter : public platform::Component {
public:
    static constexpr const char* kBeaverTemplate = "MazeCritterBeaver";
    static constexpr const char* kBeaverGoalTemplate = "MazeCritterBeaverGoal";

    platform::Ref<platform::GameObject> baseState;
    platform::Ref<platform::GameObject> wonState;

    // Hides the waiting look and shows the happy one.
    void ShowWon();

protected:
    void Awake() override;
};
