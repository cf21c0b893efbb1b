#pragma once
// The stampede find game: ponies carrying the targets hop across the screen in two lanes, small ones high
// at the back and large ones low at the front, to a gallop and a cowboy tune that stand in for the music.

#include "core/MusicManager.h"
#include "games/find/FindGame.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"

class FindStampede : public FindGame {
public:
    static constexpr float kEndStepSeconds = 0.03f;

    platform::Vector2 screenMin, screenMax;  // the screen's corners in the targets' space, at the reveal
    platform::Ref<platform::AudioSource> gallopLoop, cowboyLoop;
    bool lastSpawnBack = false;

    void HandleTouch(Touchable* tile) override;
    platform::Routine GameRevealCo(float dly) override;
    platform::Routine GameEndAnims() override;
    void AddAndAnimTarget(bool forceCorrect, int numToAdd) override;
    void ExitGameFromButton() override;

protected:
    // Any other way out (a scene change, the app going home) stops the loops too.
    void OnDestroy() override;

private:
    void StopLoops();

    // The track the loops silenced, brought back at the end.
    MusicManager::MUSIC_TRACKS silencedTrack = MusicManager::MUSIC_TRACKS::NONE;
};
