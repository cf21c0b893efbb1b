#pragma once
// Sound and music hooks of the title animation, called by its timeline at fixed points.

#include <memory>

#include "characters/AnimController.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"

class IntroAnim : public platform::Component {
public:
    std::shared_ptr<platform::AudioClip> starPing;
    std::shared_ptr<platform::AudioClip> whoosh;
    std::shared_ptr<platform::AudioClip> drumhigh;
    platform::Ref<AnimController> monkeyAnim;  // the character's title animation, shown at the end

    void PlayStarPing();
    void PlayWhoosh();
    void PlayDrumHigh();
    void StartMusic();
    void IntroComplete();

protected:
    void Start() override;
};

class MonkeyIntro : public platform::Component {
public:
    std::shared_ptr<platform::AudioClip> leafRustle;
    std::shared_ptr<platform::AudioClip> Special2;
    std::shared_ptr<platform::AudioClip> voiceTitle;
    std::shared_ptr<platform::AudioClip> tobble2ee;
    std::shared_ptr<platform::AudioClip> letsPlayClip;
    platform::Ref<platform::ParticleSystem> leafPops;

    void PlayLeafRusle();
    void PlaySpec();
    void PlayTitle();
    void PlayTobbleChatter();
    void PlayLetsPlay();
    void PopLeaves();
};
