#pragma once
// The one player of short sounds: named effects, voice clips by key, loops handed to the caller and
// one speech channel that speaks a queue of clips with pauses. Also owns the voice-key rule that turns
// a number, a letter or a word into the key of its recording.

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/AudioFile.h"
#include "core/Constants.h"
#include "core/Singleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

class GameTile;

class SoundManager : public Singleton<SoundManager> {
public:
    using Callback = std::function<void()>;

    // What PlayOneShot returns while the clip is still on its way.
    static constexpr float kPendingClipLength = 0.35f;

    // Consulted first by exact name; nothing fills it, so every request loads by key.
    std::vector<AudioFilePtr> audioClips;
    bool audioQueuePlaying = false;
    std::deque<AudioFilePtr> speechQueue;
    float _soundVolume = 1.0f;
    platform::Ref<platform::AudioSource> _activeSpeechSource;
    platform::RoutineHandle speechCoroutine;
    int voiceFileSuffix = 0;
    std::array<std::string, 4> praise_generic{"v_praise_welldone", "v_praise_figured_it_out",
                                              "v_praise_super", "v_praise_nice"};
    int lastGeneric = 0;

    // ---- plays by key and by clip (volumes 0..1, times in seconds)
    // The clip's length when it is at hand when the call returns, else 0.35. The delay counts from
    // the moment the clip has loaded.
    float PlayOneShot(const std::string& name, float volumeScale = 1.0f, Callback onDone = nullptr,
                      float delay = 0.0f, float pitch = 1.0f);
    // Plays at once; 0 for a null clip.
    float PlayOneShot(const std::shared_ptr<platform::AudioClip>& audioClip, float volumeScale = 1.0f,
                      Callback onDone = nullptr);
    // The caller keeps the source and stops it; the loop begins when the clip has loaded.
    platform::AudioSource* PlayLoop(const std::string& name, float volumeScale = 1.0f);
    platform::AudioSource* PlayLoop(const std::shared_ptr<platform::AudioClip>& clip,
                                    float volumeScale = 1.0f);

    // ---- the voice-key rule; the empty text (and a warning) when the index has no such key
    std::string GetVoiceFileName(const std::string& txt);
    std::string GetVoiceFileName(const char* txt);  // null: an absent text
    std::string GetVoiceFileName(char txt);
    std::string GetVoiceFileName(int num);

    // ---- speech queue
    void QueueSpeechClip(const std::string& name, float delayBefore = 0.0f, float delayAfter = 0.0f);
    void QueueSpeechClip(const std::shared_ptr<platform::AudioClip>& clip, float delayBefore = 0.0f,
                         float delayAfter = 0.0f);
    void QueueSpeechClip(const AudioFilePtr& file);
    void PlaySpeechQueue(Callback onDone = nullptr);
    void StopSpeechQueue();
    void EndSpeechQueue();
    void PlaySingleSpeechClip(const std::string& name, float delayBefore = 0.0f, float delayAfter = 0.0f);

    // ---- named effects
    void PlayGenericClick();
    void PlayDragPickUp();
    void PlayDragRelease();
    void PlaySnapIn(float delay = 0.0f);
    void PlayFastWooshIn(float delay = 0.0f);
    void PlayFastWooshOut(float delay = 0.0f);
    void PlayLittleSparkleIn(float delay = 0.0f);
    void PlayAnswerNegative(float delay = 0.0f);
    void PlayAnswerPositivePop(float delay = 0.0f);
    void PlayVocalHint(float delay = 0.0f);
    void PlaySmallTileAppear(float delay = 0.0f, float pitch = 1.0f);
    void PlayAnswerBoxAppear(float delay = 0.0f);
    void PlayMonkeyChatter(Constants::GAME_CATEGORIES monCat, float delay = 0.0f);
    void PlayMonkeyCategory(Constants::GAME_CATEGORIES cat, bool playShort = true, float delay = 0.0f);
    void PlayVocalPraiseGeneric(float delay = 0.0f);

    // ---- tiles
    // Speaks the tile's value; the callback comes the returned clip time after the call (the start
    // delay is not added).
    void PlayGameTileValue(GameTile* gt, float delay = 0.0f, Callback callback = nullptr);
    platform::Routine SoundCompleteCallback(float delay, Callback callback);

private:
    platform::Routine PlayOneShotCo(AudioFilePtr file, float volumeScale, Callback onDone, float delay,
                                    float pitch);
    platform::Routine RemoveWhileDone(std::string name, platform::Ref<platform::AudioSource> source,
                                      std::shared_ptr<platform::AudioClip> clip, Callback onDone);
    platform::Routine PlayLoopCo(AudioFilePtr file, platform::Ref<platform::AudioSource> asrc,
                                 float volumeScale);
    platform::Routine DoDialogue(Callback onDone);

    // A record of audioClips with this name replayed from its clip, else a new load by key.
    AudioFilePtr FileFor(const std::string& name);
    void StartRemoveWhileDone(platform::AudioSource* source, const std::shared_ptr<platform::AudioClip>& clip,
                              Callback onDone);
    std::string VoiceKeyOf(const std::string* txt);
};
