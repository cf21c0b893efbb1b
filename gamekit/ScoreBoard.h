#pragma once
// The row of five stars of the find games. Before play the target tile pulses with a looping tune;
// at the reveal the stars line up at the bottom and the tile flies into the character's thought
// bubble. Every correct tap sends a sparkling trail to the next empty star; the last star's flight
// time tells the game when to end.

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

class GameTile;
class ScoreStar;

class ScoreBoard : public platform::Component {
public:
    using Callback = std::function<void()>;

    static constexpr int kStarCount = 5;
    static constexpr const char* kTrailTemplate = "ScoreStarTrail";
    // The star entrance is the template's; past this the line-up goes ahead without it.
    static constexpr float kEntranceWaitLimit = 5.0f;
    // The shortest trail flight, so the last star always reports a time above 0.
    static constexpr float kMinFlightSeconds = 0.05f;

    platform::Ref<GameTile> solutionTile;  // set by the game's template before the board's first frame
    std::vector<platform::Ref<ScoreStar>> scoreStars;  // found at start
    float starSpacing = 2.5f;
    float tileBaseScale = 1.0f;
    int fillableStar = 0;                           // the next empty star, also the number of filled ones
    std::string starFillParticle = kTrailTemplate;  // template key of the trail
    platform::Ref<platform::AudioSource> introLoop;
    bool introCompleted = false;

    // Starts the line-up and the tile's flight; returns at once. The callback runs when the tile has
    // landed in the bubble.
    void AnimateToStart(Callback completeCallback);
    int StarFillCount() const { return kStarCount - fillableStar; }
    // The flight time when this fills the last star, else -1 (also when every star is already filled).
    float FillNextStar(platform::Vector3 startPos);
    void StopAllForButtonExit();

protected:
    void Start() override;

private:
    platform::Routine IntroTuneCo();
    platform::Routine AnimateToStartCo(Callback completeCallback);
    void StopIntroTune();
    bool StarsInPlace() const;
};
