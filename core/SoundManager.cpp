// Sound effects, voice clips, loops, the speech queue and the voice-key rule.

#include "core/SoundManager.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

#include "core/AssetManager.h"
#include "core/RandomUtil.h"
#include "core/TileCalls.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Utf8.h"

namespace {

constexpr float kRemoveMargin = 0.1f;  // a source outlives its clip by this much
constexpr float kSpeechMargin = 0.1f;  // pause after each spoken clip

// Shortest text that reads back as the same float ("0.35", not "0.350000").
std::string FloatText(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), value);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
}

// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
bool IsNumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A signed 32-bit decimal with optional surrounding white space and one leading sign.
std::optional<int32_t> ParseWholeNumber(std::string_view s) {
    while (!s.empty() && IsNumberSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsNumberSpace(s.back())) s.remove_suffix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // White space or a sign alone is not a number. A second sign fails in the loop below, as it is
    // no digit.
    if (s.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked after each digit, so a long row of digits cannot overflow the 64-bit value. The
        // extra 1 lets 2147483648 through, which is valid with a minus sign; the range test below
        // refuses it without one.
        if (value > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

// UTF-8 code points; a stray byte stands for itself so nothing is lost.
std::vector<char32_t> DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The high bits of the first byte tell how many bytes follow it, none to three; -1 marks a
        // byte that cannot begin a character.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // A character cut off by the end of the text is handled like a stray byte, so the loop
        // below never reads past the end.
        if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= s.size())) {
            out.push_back(b);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the first byte, and each following byte adds six
        // more. For the bytes C3 A9 it leaves 3, and 3 * 64 + 0x29 gives 0xE9.
        char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Only the first byte is given up here; decoding resumes at the next one, which may begin
        // a good character.
        if (!ok) {
            out.push_back(b);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// The same lower case on every machine, whatever its locale: ASCII and the Latin-1 letters.
char32_t LowerInvariant(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case; adding
    // 32 would turn it into the division sign.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    return c;
}

// Without an asset manager every key counts as missing.
bool AssetIndexHasAudio(const std::string& key) {
    AssetManager* assets = AssetManager::instance();
    return assets && assets->AssetExistsAudio(key);
}

}  // namespace

// ---- plays by key and by clip ----

AudioFilePtr SoundManager::FileFor(const std::string& name) {
    // A clip registered in audioClips under exactly this name comes first, and the new record then
    // carries the clip's own name. Other names go to AudioFile to be found.
    for (const AudioFilePtr& record : audioClips)
        if (record && record->name == name)
            return AudioFile::Make(record->clip ? record->clip->name : record->name, record->clip);
    return AudioFile::Make(name);
}

// Returns at once, while the routine waits for the load and the delay. The result is the clip's
// plain length, or kPendingClipLength while no clip is there yet; delay and pitch are not counted
// in it.
float SoundManager::PlayOneShot(const std::string& name, float volumeScale, Callback onDone, float delay,
                                float pitch) {
    AudioFilePtr file = FileFor(name);
    StartRoutine(PlayOneShotCo(file, volumeScale, std::move(onDone), delay, pitch));
    return file->clip ? file->clip->length() : kPendingClipLength;
}

float SoundManager::PlayOneShot(const std::shared_ptr<platform::AudioClip>& audioClip, float volumeScale,
                                Callback onDone) {
    // A null clip gives length 0, and onDone is not called.
    if (!audioClip) {
        platform::Log::Warning("Attempt to play null audio clip");
        return 0.0f;
    }
    auto* source = gameObject()->AddComponent<platform::AudioSource>();
    source->SetVolume(_soundVolume * volumeScale);
    source->PlayOneShot(audioClip, volumeScale);
    StartRemoveWhileDone(source, audioClip, std::move(onDone));
    return audioClip->length();
}

platform::Routine SoundManager::PlayOneShotCo(AudioFilePtr file, float volumeScale, Callback onDone,
                                              float delay, float pitch) {
    while (!file->loadCompleted) {
        // onDone is called after a failed load too, so a caller that waits for it is not left
        // hanging.
        if (file->loadFailed) {
            if (onDone) onDone();
            co_return;
        }
        co_await platform::NextFrame();
    }
    // The delay starts once the clip is loaded, so a slow load comes on top of it.
    if (delay > 0.0f) co_await platform::Wait(delay);
    if (!file->clip) {
        // Loaded, but there is nothing to hear.
        if (onDone) onDone();
        co_return;
    }
    // Each play gets a source of its own, so its pitch and volume do not touch sounds that are
    // still running.
    auto* source = gameObject()->AddComponent<platform::AudioSource>();
    // A pitch of 0 or less is replaced by 1. RemoveWhileDone divides by the pitch and keeps to the
    // same rule.
    source->SetPitch(pitch > 0.0f ? pitch : 1.0f);
    source->SetVolume(_soundVolume * volumeScale);
    source->PlayOneShot(file->clip, volumeScale);
    StartRemoveWhileDone(source, file->clip, std::move(onDone));
    co_await platform::NextFrame();
}

void SoundManager::StartRemoveWhileDone(platform::AudioSource* source,
                                        const std::shared_ptr<platform::AudioClip>& clip, Callback onDone) {
    StartRoutine(RemoveWhileDone(gameObject()->name, platform::Ref<platform::AudioSource>(source), clip,
                                 std::move(onDone)));
}

platform::Routine SoundManager::RemoveWhileDone(std::string /*name*/,
                                                platform::Ref<platform::AudioSource> source,
                                                std::shared_ptr<platform::AudioClip> clip, Callback onDone) {
    // A raised pitch ends the clip sooner, a lowered one later: the wait follows what is heard.
    const float pitch = source && source->pitch() > 0.0f ? source->pitch() : 1.0f;
    const float length = clip ? clip->length() : 0.0f;
    // A clip of 2 seconds at pitch 0.8 is heard for 2.5 seconds, so its source goes after 2.6.
    co_await platform::WaitRealtime(length / pitch + kRemoveMargin);
    // The source may have been removed by others during the wait; onDone is still called then.
    if (source) platform::Destroy(source.get());
    if (onDone) onDone();
}

// The source is returned before the clip has loaded and starts by itself later. Nothing here
// removes it: the caller ends the loop, and may destroy the source even while the load is running.
platform::AudioSource* SoundManager::PlayLoop(const std::string& name, float volumeScale) {
    AudioFilePtr file = FileFor(name);
    auto* source = gameObject()->AddComponent<platform::AudioSource>();
    source->SetVolume(_soundVolume * volumeScale);
    StartRoutine(PlayLoopCo(file, platform::Ref<platform::AudioSource>(source), volumeScale));
    return source;
}

platform::AudioSource* SoundManager::PlayLoop(const std::shared_ptr<platform::AudioClip>& clip,
                                              float volumeScale) {
    AudioFilePtr file = AudioFile::Make(clip ? clip->name : std::string(), clip);
    auto* source = gameObject()->AddComponent<platform::AudioSource>();
    source->SetVolume(_soundVolume * volumeScale);
    StartRoutine(PlayLoopCo(file, platform::Ref<platform::AudioSource>(source), volumeScale));
    return source;
}

platform::Routine SoundManager::PlayLoopCo(AudioFilePtr file, platform::Ref<platform::AudioSource> asrc,
                                           float volumeScale) {
    while (!file->loadCompleted) {
        if (file->loadFailed) co_return;  // the source stays silent and stays the caller's
        co_await platform::NextFrame();
    }
    if (asrc) {
        // The level is worked out again because _soundVolume may have changed during the load. A
        // volume the caller set on the source meanwhile is overwritten.
        asrc->SetVolume(volumeScale * _soundVolume);
        asrc->SetLoop(true);
        asrc->SetClip(file->clip);
        if (file->clip) asrc->Play();
    } else {
        platform::Log::Warning("Failed to loop null audiosource " + file->name);
    }
    co_await platform::NextFrame();
}

// ---- the voice-key rule ----

std::string SoundManager::GetVoiceFileName(const std::string& txt) { return VoiceKeyOf(&txt); }

std::string SoundManager::GetVoiceFileName(const char* txt) {
    // A std::string cannot be built from a null pointer, so null is passed on as such and appears
    // as "null" in the warning.
    if (!txt) return VoiceKeyOf(nullptr);
    const std::string text(txt);
    return VoiceKeyOf(&text);
}

std::string SoundManager::GetVoiceFileName(char txt) { return GetVoiceFileName(std::string(1, txt)); }

// The number goes through text and is parsed again, so 7 and "7" follow the same rule.
std::string SoundManager::GetVoiceFileName(int num) { return GetVoiceFileName(std::to_string(num)); }

// Builds a key from a number, a longer text or a single character, and returns it only if the
// asset index has such audio; otherwise it logs a warning and returns an empty string. Because the
// digit moves on each call, asking twice for the same text can give two different keys.
std::string SoundManager::VoiceKeyOf(const std::string* txt) {
    // The digit moves on every call, used or not, so the recordings of a small number take turns.
    voiceFileSuffix = voiceFileSuffix + 1 >= 3 ? 0 : voiceFileSuffix + 1;
    std::string key;
    if (txt) {
        if (auto n = ParseWholeNumber(*txt)) {
            // With the digit at 2, 7 gives v_n7_2, while 12 gives v_n12_0 whatever the digit.
            // Negative numbers fall under the first form. Surrounding spaces and leading zeros are
            // gone by now, so " 07 " counts as 7.
            key = *n <= 9 ? "v_n" + std::to_string(*n) + "_" + std::to_string(voiceFileSuffix)
                          : "v_n" + std::to_string(*n) + "_0";
        } else {
            // Counted in characters, not bytes, so that a single accented letter takes the
            // one-character branch.
            const std::vector<char32_t> chars = DecodeUtf8(*txt);
            if (chars.size() >= 2) {
                key = "v_";
                // Spaces vanish and a full stop, apostrophe or comma becomes an underscore: "Don't
                // stop" gives v_don_tstop.
                for (char32_t c : chars) {
                    if (c == U' ') continue;
                    if (c == U'.' || c == U'\'' || c == U',') {
                        key.push_back('_');
                        continue;
                    }
                    platform::AppendUtf8(key, LowerInvariant(c));
                }
            } else if (chars.size() == 1) {
                key = "v_";
                platform::AppendUtf8(key, LowerInvariant(chars[0]));
                // A single letter takes turns between three recordings: v_a, v_a1 and v_a2.
                if (voiceFileSuffix == 1 || voiceFileSuffix == 2) key += std::to_string(voiceFileSuffix);
            }
        }
    }
    if (AssetIndexHasAudio(key)) return key;
    platform::Log::Warning("Voice Asset Does Not Exist For: " + (txt ? *txt : std::string("null")) +
                           " asset name: " + key);
    return {};
}

// ---- speech queue ----

void SoundManager::QueueSpeechClip(const std::string& name, float delayBefore, float delayAfter) {
    // The name is used as the asset key directly; PlaySingleSpeechClip is the call that applies
    // the voice-key rule first.
    QueueSpeechClip(AudioFile::Make(name, delayBefore, delayAfter));
}

void SoundManager::QueueSpeechClip(const std::shared_ptr<platform::AudioClip>& clip, float delayBefore,
                                   float delayAfter) {
    if (!clip) {
        platform::Log::Warning("queued null AudioClip!");
        return;
    }
    QueueSpeechClip(AudioFile::Make(clip->name, clip, delayBefore, delayAfter));
}

// Adding a clip makes no sound: a dialogue is queued clip by clip and then started with
// PlaySpeechQueue.
void SoundManager::QueueSpeechClip(const AudioFilePtr& file) {
    if (!file) {
        platform::Log::Warning("queued null AudioClip!");
        return;
    }
    // The first queue call of a new dialogue interrupts one that is still speaking.
    if (audioQueuePlaying) StopSpeechQueue();
    // Must follow the stop above, which empties the queue and would take this clip with it.
    speechQueue.push_back(file);
}

void SoundManager::PlaySpeechQueue(Callback onDone) {
    if (audioQueuePlaying) {
        // Two dialogues must never share the speech channel: the running one ends (without its
        // onDone) and what is still queued is spoken by the new one.
        if (speechCoroutine) platform::StopRoutine(speechCoroutine);
        speechCoroutine = {};
        if (_activeSpeechSource) _activeSpeechSource->Stop();
        EndSpeechQueue();
    }
    auto* source = gameObject()->AddComponent<platform::AudioSource>();
    source->SetVolume(_soundVolume);
    // Set before the routine starts, because DoDialogue can speak its first clip, or end and
    // destroy the source, within the StartRoutine call.
    _activeSpeechSource = source;
    const platform::RoutineHandle handle = StartRoutine(DoDialogue(std::move(onDone)));
    // A dialogue that ended within the call may have started the next one from its onDone.
    if (platform::IsRoutineRunning(handle)) speechCoroutine = handle;
}

// Drops the clips not yet spoken. The routine is stopped before its last line, so the onDone of
// the dialogue is not called.
void SoundManager::StopSpeechQueue() {
    if (speechCoroutine) platform::StopRoutine(speechCoroutine);
    if (_activeSpeechSource) _activeSpeechSource->Stop();
    speechCoroutine = {};
    speechQueue.clear();
    EndSpeechQueue();
}

// Shared by the normal end and both interruptions. It leaves the queue alone, so PlaySpeechQueue
// can hand the remaining clips to a new dialogue.
void SoundManager::EndSpeechQueue() {
    audioQueuePlaying = false;
    if (_activeSpeechSource) platform::Destroy(_activeSpeechSource.get());
    _activeSpeechSource = nullptr;
}

// Interrupts a dialogue that is speaking, since the queue call stops it and clears what it still
// had to say.
void SoundManager::PlaySingleSpeechClip(const std::string& name, float delayBefore, float delayAfter) {
    QueueSpeechClip(GetVoiceFileName(name), delayBefore, delayAfter);
    PlaySpeechQueue();
}

platform::Routine SoundManager::DoDialogue(Callback onDone) {
    // From here on a QueueSpeechClip call counts as the start of a new dialogue and interrupts
    // this one.
    audioQueuePlaying = true;
    while (!speechQueue.empty()) {
        // The local pointer keeps the record alive after it leaves the queue, through the waits
        // below.
        AudioFilePtr item = speechQueue.front();
        speechQueue.pop_front();
        while (!item->loadCompleted && !item->loadFailed) co_await platform::NextFrame();
        if (item->loadFailed || !item->clip) {
            // A missing recording is skipped; the rest of the dialogue is still spoken.
            if (item->loadFailed) platform::Log::Warning("failed to load file " + item->name);
            platform::Log::Warning("unabled to play speechfile, not loaded");
            continue;
        }
        if (item->delayBefore > 0.0f) co_await platform::Wait(item->delayBefore);
        if (_activeSpeechSource) _activeSpeechSource->PlayOneShot(item->clip, 1.0f);
        // The next clip waits for this one to end: 1.5 seconds of speech with a delayAfter of 0.5
        // gives 2.1 seconds.
        co_await platform::Wait(item->clip->length() + kSpeechMargin + item->delayAfter);
    }
    // The state is cleared before onDone runs, so a dialogue started from onDone finds none in
    // progress and has nothing to interrupt.
    EndSpeechQueue();
    if (onDone) onDone();
}

// ---- named effects ----

void SoundManager::PlayGenericClick() { PlayOneShot("generic_click", 0.5f, nullptr, 0.0f, 1.0f); }

void SoundManager::PlayDragPickUp() { PlayOneShot("generic_click", 0.5f, nullptr, 0.0f, 1.0f); }

// The pick-up sound at a lower pitch, which makes it deeper and a little longer.
void SoundManager::PlayDragRelease() { PlayOneShot("generic_click", 0.5f, nullptr, 0.0f, 0.8f); }

void SoundManager::PlaySnapIn(float delay) {
    // The upper bound is excluded, so the draw picks thunk1, thunk2 or thunk3.
    PlayOneShot("thunk" + std::to_string(RandomUtil::RandomIntInRange(1, 4)), 0.4f, nullptr, delay, 1.0f);
}

void SoundManager::PlayFastWooshIn(float delay) {
    // The pitch varies by up to a tenth either way, so repeated plays differ slightly. It comes
    // from the engine's random source, so a fixed seed in RandomUtil does not settle it.
    PlayOneShot("sliderubin", 0.55f, nullptr, delay, platform::Random::Range(0.9f, 1.1f));
}

void SoundManager::PlayFastWooshOut(float delay) {
    PlayOneShot("sliderubout", 0.55f, nullptr, delay, platform::Random::Range(0.9f, 1.1f));
}

void SoundManager::PlayLittleSparkleIn(float delay) {
    PlayOneShot("tiny_sparkle", 0.6f, nullptr, delay, platform::Random::Range(0.9f, 1.1f));
}

void SoundManager::PlayAnswerNegative(float delay) { PlayOneShot("incorrect", 0.7f, nullptr, delay, 1.0f); }

void SoundManager::PlayAnswerPositivePop(float delay) {
    PlayOneShot("correct_pop", 0.6f, nullptr, delay, 1.0f);
}

void SoundManager::PlayVocalHint(float delay) { PlayOneShot("v_heres_a_hint_2", 1.0f, nullptr, delay, 1.0f); }

void SoundManager::PlaySmallTileAppear(float delay, float pitch) {
    PlayOneShot("low_pop", 0.8f, nullptr, delay, pitch);
}

void SoundManager::PlayAnswerBoxAppear(float delay) { PlayOneShot("low_pop", 0.8f, nullptr, delay, 1.0f); }

void SoundManager::PlayMonkeyChatter(Constants::GAME_CATEGORIES monCat, float delay) {
    PlayOneShot(Constants::GET_CATEGORY_MONKEY_NAME(monCat) + "_Chatter", 0.5f, nullptr, delay, 1.0f);
}

void SoundManager::PlayMonkeyCategory(Constants::GAME_CATEGORIES cat, bool playShort, float delay) {
    std::string key;
    switch (cat) {
        case Constants::GAME_CATEGORIES::READING:
            key = "v_intro_tobble";
            break;
        case Constants::GAME_CATEGORIES::MATH:
            key = "v_intro_quenna";
            break;
        case Constants::GAME_CATEGORIES::MISC:
            key = "v_intro_ferrick";
            break;
        // Other categories have no introduction here and stay silent, without a warning.
        default:
            return;
    }
    // The short form is a separate recording, for example v_intro_quenna_short.
    if (playShort) key += "_short";
    PlayOneShot(key, 1.0f, nullptr, delay, 1.0f);
}

void SoundManager::PlayVocalPraiseGeneric(float delay) {
    // lastGeneric is the index of the phrase to play now, not of the one before. A value outside
    // the list starts again at the first phrase.
    if (lastGeneric < 0 || lastGeneric >= static_cast<int>(praise_generic.size())) lastGeneric = 0;
    const std::string key = praise_generic[static_cast<size_t>(lastGeneric)];
    // Moves on in list order and wraps after the last phrase, so with more than one entry no index
    // comes twice in a row.
    lastGeneric = lastGeneric + 1 >= static_cast<int>(praise_generic.size()) ? 0 : lastGeneric + 1;
    PlayOneShot(key, 1.0f, nullptr, delay, 1.0f);
}

// ---- tiles ----

void SoundManager::PlayGameTileValue(GameTile* gt, float delay, Callback callback) {
    float t = kPendingClipLength;
    // The tile's text comes through a replaceable call, which may be unset; that case is treated
    // like a missing tile.
    if (gt && tileCalls().stringValue) {
        t = PlayOneShot(GetVoiceFileName(tileCalls().stringValue(gt)), 1.0f, nullptr, delay, 1.0f);
    } else {
        platform::Log::Warning("PlayGameTileValue called without a tile");
    }
    // The callback runs on a timer of its own, not through onDone, so it comes even without a
    // tile, after kPendingClipLength.
    if (callback) StartRoutine(SoundCompleteCallback(t, std::move(callback)));
}

platform::Routine SoundManager::SoundCompleteCallback(float delay, Callback callback) {
    platform::Log::Info(FloatText(delay));
    co_await platform::Wait(delay);
    if (callback) callback();
}
