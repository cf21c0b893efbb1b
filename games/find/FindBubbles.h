#pragma once
// The bubble find game: bubbles float across the screen, each holding one to six copies of a picture;
// the child pops the bubbles that hold the asked number. The goal is always a count.

#include <optional>
#include <string>
#include <vector>

#include "games/find/FindGame.h"
#include "platform/math/Math.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Ref.h"

class BubbleTile;

class FindBubbles : public FindGame {
public:
    static constexpr const char* kPromptClip = "v_inst_pop_the_bubble_with_sets_of";
    static constexpr float kSecondsPerUnit = 0.25f;
    static constexpr float kEndStepSeconds = 0.1f;
    static constexpr float kPopEffectSeconds = 0.4f;

    platform::Vector2 screenMin, screenMax;  // the screen's corners in the targets' space, at the reveal
    std::string popEffect;                   // template key of the ring left where a bubble pops
    std::vector<int> spawnDirections;        // still to use in the current cycle of five
    std::optional<std::vector<platform::Ref<Touchable>>> tilesTouched;  // this frame's taps
    platform::Ref<platform::ParticleSystem> bubbleBackground;           // template
    std::vector<std::string> countImages{"bell", "bird", "doll", "shoe", "shell", "shark", "ring"};
    std::vector<int> countsEasy{1, 2, 3};
    std::vector<int> countsMedium{1, 2, 3, 4};
    std::vector<int> countsHard{2, 3, 4, 5, 6};

    void GenerateSetOptions() override;
    // Only queues the tap: the frame's taps are judged together once every object has had its turn.
    void HandleTouch(Touchable* tile) override;
    platform::Routine GameRevealCo(float dly) override;
    platform::Routine GameEndAnims() override;
    void AddAndAnimTarget(bool forceCorrect, int numToAdd) override;
    bool TileShowsGoal(GameTile* tile) const override;

    void ProcessTouchOnTile(Touchable* tile);

protected:
    void LateUpdate() override;

private:
    void TakeScreenCorners();
    int NextDirection();
};
