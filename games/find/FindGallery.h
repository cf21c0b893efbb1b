#pragma once
// The gallery find game, a shooting gallery: cards ride two rails in opposite directions, flip up to show
// their value for a while and flip down again; only a face-up card takes a tap.

#include "games/find/FindGame.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class FindGallery : public FindGame {
public:
    static constexpr float kTravelSeconds = 6.0f;
    static constexpr float kRowInset = 2.0f;  // a card starts and ends this far inside its rail's ends
    static constexpr float kEndStepSeconds = 0.12f;

    platform::Ref<platform::GameObject> galleryLine1, galleryLine2;  // template: the two rails
    float galleryLineScaleX = 1.0f;  // the rails' full length, read at initialisation
    bool lastLine = false;           // the row the last card took

    void GameInit() override;
    void HandleTouch(Touchable* tile) override;
    platform::Routine GameRevealCo(float dly) override;
    platform::Routine GameEndAnims() override;
    void AddAndAnimTarget(bool forceCorrect, int numToAdd) override;

private:
    platform::Routine FlipTimingCo(platform::Ref<platform::GameObject> target, float travel);
};
