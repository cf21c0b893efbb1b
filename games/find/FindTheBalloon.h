#pragma once
// The balloon find game: targets ride coloured balloons that rise through the play box, swaying; a
// right tap bursts the balloon, a wrong one makes it throb. Balloons keep coming while the others
// stand still after a wrong tap.

#include <string>
#include <vector>

#include "games/find/FindGame.h"
#include "platform/math/Math.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Ref.h"

class FindTheBalloon : public FindGame {
public:
    static constexpr float kSway = 3.3f;
    static constexpr float kRiseSeconds = 10.5f;
    static constexpr float kEndStepSeconds = 0.21f;
    static constexpr float kPopEffectSeconds = 0.4f;  // the pop ring's own length
    static constexpr float kBurstLifeSeconds = 1.5f;

    // Template: the x range of the launch positions and their sway; its height is fitted to the
    // screen when the game starts.
    platform::Bounds boxSize{{3.0f, 0.0f, 0.0f}, {9.5f, 8.0f, 0.0f}};
    std::string popEffect;  // template key of the ring left where a balloon pops
    std::vector<float> startXPos;
    int startXPosIndex = 10;  // past the end: the first balloon starts a new cycle

    void GameInit() override;
    void HandleTouch(Touchable* tile) override;
    void PlayEncourage() override;
    platform::Routine GameRevealCo(float dly) override;
    platform::Routine GameEndAnims() override;
    void PauseAnims() override;
    void UnpauseAnims() override;
    void AddAndAnimTarget(bool forceCorrect, int numToAdd) override;

private:
    // Sends the balloon's burst off on its own (it outlives the balloon) and plays it.
    static void ReleaseBurst(platform::GameObject* balloonObject);
};
