// Title-animation hooks.
#include "characters/IntroAnim.h"

#include "characters/CharacterServices.h"
#include "platform/render/Camera.h"

using characters::services;

// Gives the title animation its camera size, sounds and music, and hands over to the character at
// the end. Most hooks just play one clip at a fixed volume; IntroComplete starts the theme and
// then the character's own clip.
void IntroAnim::Start() {
    if (platform::Camera* cam = platform::Camera::main()) cam->orthographicSize = 5;
}

void IntroAnim::PlayStarPing() { services().playClip(starPing, 0.7f); }
void IntroAnim::PlayWhoosh() { services().playClip(whoosh, 0.8f); }
void IntroAnim::PlayDrumHigh() { services().playClip(drumhigh, 0.85f); }
void IntroAnim::StartMusic() {
    services().playMusic(characters::MusicTrack::MAIN_THEME, characters::kMusicVolIntro);
}

// The music starts even when no character is linked. The character's object is switched on before
// its clip is requested, so the clip plays on an active object.
void IntroAnim::IntroComplete() {
    StartMusic();
    AnimController* anim = monkeyAnim.get();
    if (!anim) return;
    anim->gameObject()->SetActive(true);
    anim->PlayAnim(DataAnimPlayback("IntroAnim", AnimPlayMode::Once));
}

void MonkeyIntro::PlayLeafRusle() { services().playClip(leafRustle, 0.85f); }
void MonkeyIntro::PlaySpec() { services().playClip(Special2, 0.85f); }
void MonkeyIntro::PlayTitle() { services().playClip(voiceTitle, 1); }
void MonkeyIntro::PlayTobbleChatter() { services().playClip(tobble2ee, 0.8f); }
void MonkeyIntro::PlayLetsPlay() { services().playClip(letsPlayClip, 1); }
void MonkeyIntro::PopLeaves() {
    if (auto* ps = leafPops.get()) ps->Play();
}
