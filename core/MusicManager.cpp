// Music tracks, levels and fades.

#include "core/MusicManager.h"

#include <algorithm>
#include <cmath>

#include "core/AssetManager.h"
#include "core/AudioFile.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "shell/UserManager.h"

namespace {
// Works on its own copy and changes only the bytes A to Z, so the table of names stays as it is.
std::string LowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}
}  // namespace

void MusicManager::OnEnable() {
    // Enabling the component again must not reach the Stop below, which would cut off a track that
    // is playing.
    if (sourcesPrepared) return;
    sourcesPrepared = true;
    // The scene gives two sources; a scene that forgot them still gets music.
    int present = 0;
    for (const auto& source : _musicSources)
        if (source) ++present;
    // One source is not enough for the turns PlayMusic takes, so a single one is dropped from the
    // list and two new ones replace it.
    if (present < 2) {
        platform::Log::Info("MusicManager: the scene set " + std::to_string(present) +
                            " music sources; adding its own two");
        _musicSources.clear();
        for (int i = 0; i < 2; ++i)
            _musicSources.emplace_back(gameObject()->AddComponent<platform::AudioSource>());
    }
    for (const auto& source : _musicSources) {
        if (!source) continue;
        source->SetLoop(true);
        source->Stop();
    }
}

// Null stands for no current track: the index is -1 before the first track and after silenceMusic.
// An index beyond the list or an empty reference gives null too.
platform::AudioSource* MusicManager::CurrentSource() const {
    if (activeSource < 0 || activeSource >= static_cast<int>(_musicSources.size())) return nullptr;
    return _musicSources[static_cast<size_t>(activeSource)].get();
}

void MusicManager::CancelPendingStart() {
    if (pendingStart) platform::StopRoutine(pendingStart);
    pendingStart = {};
}

// While muted nothing changes, not even activeTrack. A call for the track already active does not
// restart it but only moves its level.
void MusicManager::PlayMusic(MUSIC_TRACKS track, float initialVolume) {
    if (isMuted()) return;
    if (track == activeTrack) {
        setMusicVolume(initialVolume);
        return;
    }
    auto name = musicTrackFilenames.find(track);
    // NONE has no entry in the table, so asking for it during another track logs a warning and
    // leaves that track playing. StopMusic is the way to end music.
    if (name == musicTrackFilenames.end()) {
        platform::Log::Warning("PlayMusic: track " + std::to_string(static_cast<int>(track)) +
                               " has no music");
        return;
    }
    activeTrack = track;
    // No cross-fade, and no start still on its way: the old track ends at once.
    ClearActiveFade();
    CancelPendingStart();
    // This must come before the index moves on, as CurrentSource still means the old track here.
    if (platform::AudioSource* old = CurrentSource(); old && old->isPlaying()) old->Stop();
    // The index goes from -1 to 0, then 1, then 0 again.
    activeSource = activeSource + 1 >= 2 ? 0 : activeSource + 1;
    if (activeSource >= static_cast<int>(_musicSources.size()) ||
        !_musicSources[static_cast<size_t>(activeSource)]) {
        platform::Log::Warning("MusicManager has no music source to play on");
        activeSource = -1;
        return;
    }
    pendingVolume = initialVolume;
    const platform::RoutineHandle handle = StartRoutine(PlayMusicFile(
        _musicSources[static_cast<size_t>(activeSource)], LowerAscii(name->second), initialVolume, false));
    if (platform::IsRoutineRunning(handle)) pendingStart = handle;
}

// The mute setting is read again here, so a player who has just switched music off is silenced by
// the next level change.
void MusicManager::setMusicVolume(float targetVolume) {
    if (isMuted()) {
        silenceMusic();
        return;
    }
    platform::AudioSource* source = CurrentSource();
    if (!source) return;
    // A stored handle alone does not prove that a start is still under way, so its routine is
    // asked as well.
    if (pendingStart && platform::IsRoutineRunning(pendingStart)) {
        // The track has not started yet: it starts at the newest level.
        pendingVolume = targetVolume;
        return;
    }
    // Two fades on one source would pull its level in different directions, so the old one ends
    // first.
    ClearActiveFade();
    const platform::RoutineHandle handle = StartRoutine(FadeToVolume(source, targetVolume));
    if (platform::IsRoutineRunning(handle)) activeFadeCo = handle;
}

void MusicManager::silenceMusic() {
    // Silence must stay silent: neither a fade nor a start still on its way may bring it back.
    ClearActiveFade();
    CancelPendingStart();
    platform::AudioSource* source = CurrentSource();
    if (!source) return;
    source->SetVolume(0.0f);
    activeSource = -1;
    // With NONE stored, a later PlayMusic for the same track starts it afresh; otherwise it would
    // be taken for a mere change of level.
    activeTrack = MUSIC_TRACKS::NONE;
}

void MusicManager::StopMusic() {
    silenceMusic();
    // The current source is already at volume 0 here, so this loop stops only other sources that
    // can still be heard.
    for (const auto& source : _musicSources)
        if (source && source->isPlaying() && source->volume() > 0.0f) source->Stop();
}

// A source running at volume 0, as silenceMusic leaves it, does not count as playing.
bool MusicManager::IsMusicPlaying() const {
    for (const auto& source : _musicSources)
        if (source && source->isPlaying() && source->volume() > 0.0f) return true;
    return false;
}

// Refreshes the stored flag from the active player on each call. Without an active player the last
// known value stays in force.
bool MusicManager::isMuted() {
    // Looked up quietly: a run without players is allowed, not a fault.
    if (platform::FindObjectOfType<UserManager>(true)) {
        UserManager* users = UserManager::instance();
        if (users && users->activeUser) musicMuted = users->activeUser->musicMuted == 1;
    }
    return musicMuted;
}

void MusicManager::ClearActiveFade() {
    if (activeFadeCo) platform::StopRoutine(activeFadeCo);
    activeFadeCo = {};
}

// Waits for the asset index, then for the clip, then hands the clip to the source. The wait for
// the index has no time limit; kLoadGiveUpSeconds counts only from the moment loading is asked
// for.
platform::Routine MusicManager::PlayMusicFile(platform::Ref<platform::AudioSource> asrc, std::string file,
                                              float targetVolume, bool fadeIn) {
    pendingVolume = targetVolume;
    auto indexReady = [] {
        AssetManager* assets = platform::FindObjectOfType<AssetManager>(true);
        return assets && assets->initComplete;
    };
    while (!indexReady()) co_await platform::NextFrame();

    AudioFilePtr track = AudioFile::Make(file);
    float elapsed = 0.0f;
    while (true) {
        if (track->loadCompleted) {
            // The source may have been destroyed while the clip was loading.
            if (!asrc) break;
            asrc->SetClip(track->clip);
            if (fadeIn) {
                asrc->SetVolume(0.0f);
            } else {
                // pendingVolume is read instead of targetVolume because setMusicVolume may have
                // changed it during the wait: a start at 0.5 followed by a change to 0.1 begins at
                // 0.1.
                asrc->SetVolume(pendingVolume);
            }
            if (track->clip) asrc->Play();
            // Cleared before the fade starts, so that later level changes go to the source and not
            // to pendingVolume.
            pendingStart = {};
            if (fadeIn) {
                ClearActiveFade();
                const platform::RoutineHandle fade = StartRoutine(FadeToVolume(asrc, pendingVolume));
                if (platform::IsRoutineRunning(fade)) activeFadeCo = fade;
            }
            break;
        }
        elapsed += platform::Time::deltaTime();
        if (elapsed >= kLoadGiveUpSeconds) break;  // no music, no retry
        co_await platform::NextFrame();
    }
    pendingStart = {};
    co_await platform::NextFrame();
}

// Moves the level by 0.02 every 0.1 seconds. From 0.5 to 0.1 it takes 19 steps down to 0.12, and
// the last 0.02 is set directly, after about 1.9 seconds.
platform::Routine MusicManager::FadeToVolume(platform::Ref<platform::AudioSource> asrc, float targetVolume) {
    targetVolume = std::clamp(targetVolume, 0.0f, 1.0f);
    if (!asrc) co_return;
    // The direction is fixed once at the start. Equal levels give -1, but nothing remains to cover
    // and the loop is skipped.
    const float direction = targetVolume > asrc->volume() ? 1.0f : -1.0f;
    // Ends once within 1.5 steps of the target, or once past it: a level moved beyond the target
    // by someone else does not send the fade stepping away for ever.
    auto remaining = [&] { return (targetVolume - asrc->volume()) * direction; };
    // The source is tested again after each wait and before remaining() reads it, as it can be
    // destroyed in between.
    while (asrc && remaining() > 1.5f * kFadeStep) {
        asrc->SetVolume(asrc->volume() + kFadeStep * direction);
        co_await platform::Wait(kFadeStepSeconds);
    }
    // Sets the exact target, which the steps alone could miss by a rounding error or part of a
    // step.
    if (asrc) asrc->SetVolume(targetVolume);
    co_await platform::NextFrame();
}

// Ends any level fade first, which would otherwise work against the steps down. From 0.1 it takes
// five steps, about half a second, and then the source is stopped, not just left silent.
platform::Routine MusicManager::FadeOutSource(platform::Ref<platform::AudioSource> asrc) {
    ClearActiveFade();
    while (asrc && asrc->volume() > 0.01f) {
        asrc->SetVolume(asrc->volume() - kFadeStep);
        co_await platform::Wait(kFadeStepSeconds);
    }
    if (asrc) asrc->Stop();
}
