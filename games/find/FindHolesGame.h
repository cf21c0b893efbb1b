#pragma once
// The holes find game: sets of four figures pop out of holes in the ground at shuffled places, stay a
// couple of seconds and sink back; the next set comes once the ground is empty.

#include <vector>

#include "games/find/FindGame.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class FindHolesGame : public FindGame {
public:
    static constexpr int kSetSize = 4;
    static constexpr float kPollSeconds = 0.5f;
    static constexpr float kRiseStep = 0.75f;  // between the figures of a set
    static constexpr float kEndStepSeconds = 0.12f;

    std::vector<platform::Ref<platform::GameObject>> holes;  // template: the hole markers, four or more
    bool showNext = false;
    float holdTime = 2.0f;
    float maxHoldTime = 3.0f;
    float minY = 0.0f, maxY = 0.0f;  // template: the holes' vertical range, for the depth scale

    void GameInit() override;
    void HandleTouch(Touchable* tile) override;
    platform::Routine GameRevealCo(float dly) override;
    platform::Routine GameEndAnims() override;
    void AddAndAnimTarget(bool forceCorrect, int numToAdd) override;
    platform::Routine RunFindLoop() override;

    // Whether the template's holes make a game: four markers at least and a vertical range.
    bool DataValid() const;

private:
    platform::Routine StayCo(platform::Ref<platform::GameObject> target, float seconds);
    platform::Routine HoldLoopCo();
};
