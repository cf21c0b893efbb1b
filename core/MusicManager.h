#pragma once
// The background music: one track at a time from a table of four, at named levels, with slow
// stepped fades between levels. A player whose music setting is off hears none.

#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

class MusicManager : public Singleton<MusicManager> {
public:
    enum class MUSIC_TRACKS : int { MAIN_THEME, TOBBLE, QUENNA, FERRICK, NONE };

    static constexpr float MUSIC_VOL_LOUD = 0.5f;
    static constexpr float MUSIC_VOL_BED = 0.15f;
    static constexpr float MUSIC_VOL_QUIET = 0.1f;
    static constexpr float kFadeStep = 0.02f;
    static constexpr float kFadeStepSeconds = 0.1f;
    static constexpr float kLoadGiveUpSeconds = 2.0f;

    const std::map<MUSIC_TRACKS, std::string> musicTrackFilenames{
        {MUSIC_TRACKS::MAIN_THEME, "game_intro"},
        {MUSIC_TRACKS::TOBBLE, "tobble_theme"},
        {MUSIC_TRACKS::QUENNA, "quenna_theme"},
        {MUSIC_TRACKS::FERRICK, "ferrick_theme"},
    };
    float _musicVolume = MUSIC_VOL_LOUD;
    platform::RoutineHandle activeFadeCo;
    // Two sources that take turns, set up in the scene.
    std::vector<platform::Ref<platform::AudioSource>> _musicSources;
    int activeSource = -1;
    bool musicMuted = false;
    MUSIC_TRACKS activeTrack = MUSIC_TRACKS::NONE;

    void PlayMusic(MUSIC_TRACKS track, float initialVolume);
    void setMusicVolume(float targetVolume);
    // Forgets the current track: its source goes on inaudibly and later level changes do nothing.
    void silenceMusic();
    void StopMusic();
    bool IsMusicPlaying() const;
    bool isMuted();
    void ClearActiveFade();

    platform::Routine PlayMusicFile(platform::Ref<platform::AudioSource> asrc, std::string file,
                                    float targetVolume, bool fadeIn);
    platform::Routine FadeToVolume(platform::Ref<platform::AudioSource> asrc, float targetVolume);
    platform::Routine FadeOutSource(platform::Ref<platform::AudioSource> asrc);

protected:
    void OnEnable() override;

private:
    platform::AudioSource* CurrentSource() const;
    void CancelPendingStart();

    // The start of a track still waiting for its clip; a later change of track or silence cancels it.
    platform::RoutineHandle pendingStart;
    float pendingVolume = 0.0f;
    bool sourcesPrepared = false;
};
