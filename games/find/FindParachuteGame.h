#pragma once
// The parachute find game: targets hang from parachutes that drift down through the play box,
// swaying from side to side; a right tap takes the parachute away, a wrong one makes it wobble.

#include <vector>

#include "games/find/FindGame.h"
#include "platform/math/Math.h"

class FindParachuteGame : public FindGame {
public:
    static constexpr float kSway = 3.2f;
    static constexpr float kFallSeconds = 9.0f;
    static constexpr float kEndStepSeconds = 0.12f;

    // Template: the x range the drop positions and their sway use; its height is fitted to the screen
    // when the game starts.
    platform::Bounds boxSize{{3.25f, 0.0f, 0.0f}, {10.0f, 8.0f, 0.0f}};
    std::vector<float> startXPos;
    std::vector<float> scales;
    int startXPosIndex = 10;  // past the end: the first parachute starts a new cycle

    void GameInit() override;
    void HandleTouch(Touchable* tile) override;
    platform::Routine GameRevealCo(float dly) override;
    platform::Routine GameEndAnims() override;
    void AddAndAnimTarget(bool forceCorrect, int numToAdd) override;
};
