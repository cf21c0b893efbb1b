// The sound service on a small pack: the voice-key rule from a fresh start, the named effects, one-shot
// timing and removal, loops, and the speech queue's life cycle.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/CoreTestPack.h"
#include "core/SoundManager.h"
#include "platform/assets/CatalogueIndex.h"
#include "platform/audio/AudioSource.h"
#include "platform/time/Time.h"

namespace {

using core_test::PackRig;
using platform::AudioSource;
using Cat = Constants::GAME_CATEGORIES;

// Runs the service on a pack that holds only what the test puts in. Tests call StartWith before
// anything else, because sound is null until then.
class SoundManagerTest : public ::testing::Test {
protected:
    void StartWith(const std::function<void(core_test::TestPack&)>& fill) {
        // The pack is filled before the start so that the keys are known once initialisation
        // completes. The log is cleared last, which leaves only messages caused by the test
        // itself.
        fill(rig.pack);
        rig.Start<SoundManager>();
        sound = rig.managers->GetComponent<SoundManager>();
        ASSERT_TRUE(rig.assets->initComplete);
        rig.engine.log().Clear();
    }
    // The service puts its sources on the managers object, so counting them there shows how many
    // sounds exist. The list is fetched anew each time because finished sources are destroyed.
    std::vector<AudioSource*> Sources() const { return rig.managers->GetComponents<AudioSource>(); }
    int SourceCount() const { return static_cast<int>(Sources().size()); }
    float Now() const { return platform::Time::time(); }

    PackRig rig;
    SoundManager* sound = nullptr;
};

// Every call moves one shared digit, whether or not the key uses it. Numbers carry it after an
// underscore, letters directly and not at all when it is 0 ("c" gives v_c), and words ignore it.
TEST_F(SoundManagerTest, VoiceKeysFromAFreshStartShareOneVariantDigit) {
    StartWith([](core_test::TestPack& p) {
        for (const char* key :
             {"v_n3_1", "v_b2", "v_n12_0", "v_a1", "v_icecream", "v_c", "v_o_clock", "v_n-2_2", "v_n7_0"})
            p.Sound(key, 0.1f);
    });
    struct Case {
        std::string text;
        std::string key;
        bool warns;
    };
    // Each call moves the digit, so the rows only hold in this order: 1, 2, 0, 1, 2, 0, ...
    const std::vector<Case> cases = {
        {"3", "v_n3_1", false},
        {"B", "v_b2", false},
        {"12", "v_n12_0", false},
        {"a", "v_a1", false},
        {"Ice Cream", "v_icecream", false},
        {"c", "v_c", false},
        {"O'Clock", "v_o_clock", false},
        {"-2", "v_n-2_2", false},
        {"007", "v_n7_0", false},
        {"", "", true},
        {"Zebra", "", true},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so that a warning can only come from this text.
        rig.engine.log().Clear();
        EXPECT_EQ(sound->GetVoiceFileName(c.text), c.key) << "text '" << c.text << "'";
        EXPECT_EQ(rig.engine.log().Contains(platform::LogLevel::Warning, "Voice Asset Does Not Exist For: "),
                  c.warns)
            << c.text;
    }
    EXPECT_TRUE(rig.engine.log().Contains("Voice Asset Does Not Exist For: Zebra asset name: v_zebra"));
    // Eleven calls from a fresh start end at 11 mod 3 = 2, so the empty text and the unknown word
    // moved the digit too.
    EXPECT_EQ(sound->voiceFileSuffix, 2);
}

// Covers the overloads, which share the digit with the text form. The sequence is 1, 2, 0 for the
// integers, 1 for 'X' and 2 for " +8 ", whose spaces and plus sign are dropped.
TEST_F(SoundManagerTest, VoiceKeysOfNumbersCharactersAndAbsentText) {
    StartWith([](core_test::TestPack& p) {
        for (const char* key : {"v_n4_1", "v_n4_2", "v_n15_0", "v_x1", "v_n8_2", "v_n5_1"})
            p.Sound(key, 0.1f);
    });
    EXPECT_EQ(sound->GetVoiceFileName(4), "v_n4_1");
    EXPECT_EQ(sound->GetVoiceFileName(4), "v_n4_2");
    EXPECT_EQ(sound->GetVoiceFileName(15), "v_n15_0");  // moves the digit without using it
    EXPECT_EQ(sound->GetVoiceFileName('X'), "v_x1");    // a char is a letter, not its code
    EXPECT_EQ(sound->GetVoiceFileName(" +8 "), "v_n8_2");
    // Absent text gives an empty key instead of failing, and still moves the digit: " +8 " used 2,
    // this call takes 0, and "5" then gets 1.
    EXPECT_EQ(sound->GetVoiceFileName(static_cast<const char*>(nullptr)), "");
    EXPECT_TRUE(rig.engine.log().Contains("Voice Asset Does Not Exist For: null asset name: "));
    EXPECT_EQ(sound->GetVoiceFileName("5"), "v_n5_1");
    // Too large for 32 bits: an ordinary word.
    EXPECT_EQ(sound->GetVoiceFileName("99999999999"), "");
    EXPECT_TRUE(rig.engine.log().Contains("asset name: v_99999999999"));
    // Lower-casing is the same everywhere, also for the Latin-1 letters.
    EXPECT_EQ(sound->GetVoiceFileName("ÄPFEL"), "");
    EXPECT_TRUE(rig.engine.log().Contains("asset name: v_äpfel"));
}

// The clips last 2 s, longer than the wait in each row, so a source is still playing when its
// volume and pitch are read. Keys used further down are left out of the pack on purpose.
TEST_F(SoundManagerTest, NamedEffectsPlayTheirKeyVolumeAndPitch) {
    StartWith([](core_test::TestPack& p) {
        for (const char* key :
             {"generic_click", "thunk1", "thunk2", "thunk3", "sliderubin", "sliderubout", "tiny_sparkle",
              "incorrect", "correct_pop", "v_heres_a_hint_2", "low_pop", "tobble_Chatter", "quenna_Chatter",
              "ferrick_Chatter", "v_intro_tobble", "v_intro_tobble_short", "v_intro_quenna_short",
              "v_intro_ferrick", "v_praise_welldone"})
            p.Sound(key, 2.0f);
    });
    struct Case {
        const char* what;
        std::function<void(SoundManager&)> play;
        std::string keyPrefix;  // thunk takes a digit
        // Equal bounds mean a fixed pitch. The effects with 0.9 to 1.1 vary theirs from call to
        // call, so only the range can be checked.
        float volume, pitchLow, pitchHigh;
    };
    const std::vector<Case> cases = {
        {"click", [](SoundManager& s) { s.PlayGenericClick(); }, "generic_click", 0.5f, 1, 1},
        {"pick up", [](SoundManager& s) { s.PlayDragPickUp(); }, "generic_click", 0.5f, 1, 1},
        {"release", [](SoundManager& s) { s.PlayDragRelease(); }, "generic_click", 0.5f, 0.8f, 0.8f},
        {"snap", [](SoundManager& s) { s.PlaySnapIn(); }, "thunk", 0.4f, 1, 1},
        {"woosh in", [](SoundManager& s) { s.PlayFastWooshIn(); }, "sliderubin", 0.55f, 0.9f, 1.1f},
        {"woosh out", [](SoundManager& s) { s.PlayFastWooshOut(); }, "sliderubout", 0.55f, 0.9f, 1.1f},
        {"sparkle", [](SoundManager& s) { s.PlayLittleSparkleIn(); }, "tiny_sparkle", 0.6f, 0.9f, 1.1f},
        {"negative", [](SoundManager& s) { s.PlayAnswerNegative(); }, "incorrect", 0.7f, 1, 1},
        {"positive", [](SoundManager& s) { s.PlayAnswerPositivePop(); }, "correct_pop", 0.6f, 1, 1},
        {"hint", [](SoundManager& s) { s.PlayVocalHint(); }, "v_heres_a_hint_2", 1, 1, 1},
        {"tile", [](SoundManager& s) { s.PlaySmallTileAppear(0, 1.3f); }, "low_pop", 0.8f, 1.3f, 1.3f},
        {"box", [](SoundManager& s) { s.PlayAnswerBoxAppear(); }, "low_pop", 0.8f, 1, 1},
        {"chatter R", [](SoundManager& s) { s.PlayMonkeyChatter(Cat::READING); }, "tobble_Chatter", 0.5f, 1,
         1},
        {"chatter M", [](SoundManager& s) { s.PlayMonkeyChatter(Cat::MATH); }, "quenna_Chatter", 0.5f, 1, 1},
        {"chatter X", [](SoundManager& s) { s.PlayMonkeyChatter(Cat::MISC); }, "ferrick_Chatter", 0.5f, 1, 1},
        {"intro R", [](SoundManager& s) { s.PlayMonkeyCategory(Cat::READING); }, "v_intro_tobble_short", 1, 1,
         1},
        {"intro R long", [](SoundManager& s) { s.PlayMonkeyCategory(Cat::READING, false); }, "v_intro_tobble",
         1, 1, 1},
        {"intro M", [](SoundManager& s) { s.PlayMonkeyCategory(Cat::MATH); }, "v_intro_quenna_short", 1, 1,
         1},
        {"intro X long", [](SoundManager& s) { s.PlayMonkeyCategory(Cat::MISC, false); }, "v_intro_ferrick",
         1, 1, 1},
        {"praise", [](SoundManager& s) { s.PlayVocalPraiseGeneric(); }, "v_praise_welldone", 1, 1, 1},
    };
    for (const Case& c : cases) {
        // Removes the sound of the previous row, which would otherwise still be playing and make
        // the count below wrong. Sources() returns its own list, so destroying while walking it is
        // fine.
        for (AudioSource* s : Sources()) platform::DestroyImmediate(s);
        c.play(*sound);
        // The source appears only when the clip has been loaded, some frames after the call.
        ASSERT_TRUE(rig.RunUntil([&] { return SourceCount() == 1; }, 1.0f)) << c.what;
        AudioSource* source = Sources()[0];
        EXPECT_NEAR(source->volume(), c.volume, 1e-6) << c.what;
        EXPECT_GE(source->pitch(), c.pitchLow - 1e-6f) << c.what;
        EXPECT_LE(source->pitch(), c.pitchHigh + 1e-6f) << c.what;
        EXPECT_TRUE(source->isPlaying()) << c.what;
    }
    // A key missing from the pack gives a warning, so none at all means that each row asked for a
    // key that is there.
    EXPECT_EQ(rig.engine.log().CountAtLeast(platform::LogLevel::Warning), 0);

    // Which key was asked for shows in the warning of a key the pack lacks.
    rig.engine.log().Clear();
    sound->PlayMonkeyChatter(Cat::DEMO);
    EXPECT_TRUE(rig.engine.log().Contains("Audio Asset does not exist none_Chatter"));
    // Categories without an introduction ask for nothing, so the count stays at the one warning
    // from the chatter, which does build a key for DEMO.
    sound->PlayMonkeyCategory(Cat::DEMO);
    sound->PlayMonkeyCategory(Cat::NONE);
    EXPECT_EQ(rig.engine.log().Count("Audio Asset does not exist"), 1);  // nothing asked for
    // With no second argument the short introduction is chosen, and the warning shows the _short
    // key.
    sound->PlayMonkeyCategory(Cat::MISC);
    EXPECT_TRUE(rig.engine.log().Contains("Audio Asset does not exist v_intro_ferrick_short"));
}

TEST_F(SoundManagerTest, PraiseGoesRoundTheFourInOrder) {
    // With an empty pack every request fails at once with a warning that names its key, so the log
    // doubles as the list of requests.
    StartWith([](core_test::TestPack&) {});
    for (int i = 0; i < 5; ++i) sound->PlayVocalPraiseGeneric();
    const auto& lines = rig.engine.log().lines();
    std::vector<std::string> asked;
    for (const auto& l : lines)
        if (l.text.rfind("Audio Asset does not exist ", 0) == 0) asked.push_back(l.text.substr(27));
    EXPECT_EQ(asked, (std::vector<std::string>{"v_praise_welldone", "v_praise_figured_it_out",
                                               "v_praise_super", "v_praise_nice", "v_praise_welldone"}));
}

TEST_F(SoundManagerTest, OneShotDelayCountsFromTheLoadAndTheSourceGoesAfterTheClip) {
    // This clip stays unloaded until Release is called, which gives the test control of how long
    // the load takes.
    StartWith([](core_test::TestPack& p) { p.SlowSound("tone"); });
    int done = 0;
    const float start = Now();
    // The length cannot be known before the clip has loaded, so the call returns a fixed
    // placeholder value.
    EXPECT_FLOAT_EQ(sound->PlayOneShot(
                        "tone", 0.5f, [&] { ++done; }, 1.0f, 2.0f),
                    SoundManager::kPendingClipLength);
    // The load takes 0.2 s; the one-second delay starts then, so nothing is heard at 1 s.
    for (int i = 0; i < 12; ++i) rig.engine.Step();
    rig.pack.Release("tone", 0.5f);
    // A delay counted from the call would make a source appear at about 1.0 s. Watching up to 1.15
    // s rules that out; the right moment is 0.2 + 1.0 = 1.2 s.
    while (Now() - start < 1.15f) {
        rig.Step();
        ASSERT_EQ(SourceCount(), 0) << "heard at " << Now() - start;
    }
    ASSERT_TRUE(rig.RunUntil([&] { return SourceCount() == 1; }, 0.2f));
    EXPECT_NEAR(Now() - start, 1.2f, 0.04f);
    AudioSource* source = Sources()[0];
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_FLOAT_EQ(source->pitch(), 2.0f);
    EXPECT_TRUE(source->isPlaying());

    // At pitch 2 the half-second clip ends after 0.25 s; the source goes 0.1 s later, then onDone.
    rig.Advance(0.3f);
    EXPECT_EQ(SourceCount(), 1);
    EXPECT_EQ(done, 0);
    rig.Advance(0.1f);
    EXPECT_EQ(SourceCount(), 0);
    EXPECT_EQ(done, 1);
}

// A caller that waits for onDone must not hang because a key is unknown, so the failure path calls
// it too, before PlayOneShot returns. The return value is still the placeholder and does not tell
// that the key is missing.
TEST_F(SoundManagerTest, OneShotFailuresStillCallBack) {
    StartWith([](core_test::TestPack& p) { p.Sound("tone", 0.5f); });
    int done = 0;
    EXPECT_FLOAT_EQ(sound->PlayOneShot("missing", 1.0f, [&] { ++done; }), SoundManager::kPendingClipLength);
    EXPECT_EQ(done, 1);  // within the call: the key is not in the index
    EXPECT_TRUE(rig.engine.log().Contains(platform::LogLevel::Warning, "Audio Asset does not exist missing"));

    // A null clip is reported in the log and has length 0, and no source is created for it.
    EXPECT_FLOAT_EQ(sound->PlayOneShot(std::shared_ptr<platform::AudioClip>{}), 0.0f);
    EXPECT_TRUE(rig.engine.log().Contains("Attempt to play null audio clip"));
    EXPECT_EQ(SourceCount(), 0);

    // A clip in hand plays at once and reports its exact length.
    auto clip = platform::AudioClip::FromSamples(std::vector<float>(44100 / 4, 0.0f), 1, "quarter");
    EXPECT_FLOAT_EQ(sound->PlayOneShot(clip, 0.8f, [&] { ++done; }), 0.25f);
    ASSERT_EQ(SourceCount(), 1);
    EXPECT_FLOAT_EQ(Sources()[0]->volume(), 0.8f);
    // 0.4 s is past the clip's 0.25 s and the further 0.1 s before removal. done reaches 2 because
    // the missing key above already counted once.
    rig.Advance(0.4f);
    EXPECT_EQ(SourceCount(), 0);
    EXPECT_EQ(done, 2);
}

// PlayLoop hands out its source before the clip is there, so the caller can stop or destroy it
// during the load. A destroyed one must be noticed when the clip arrives and only warned about.
TEST_F(SoundManagerTest, LoopSourcesBelongToTheCaller) {
    StartWith([](core_test::TestPack& p) { p.Sound("hum", 0.3f); });
    AudioSource* kept = sound->PlayLoop("hum", 0.5f);
    AudioSource* gone = sound->PlayLoop("hum", 0.5f);
    kept->Stop();  // stopping before the clip has come does not prevent the loop
    platform::DestroyImmediate(gone);
    ASSERT_TRUE(rig.RunUntil([&] { return kept->isPlaying(); }, 1.0f));
    EXPECT_TRUE(kept->loop());
    EXPECT_FLOAT_EQ(kept->volume(), 0.5f);
    EXPECT_TRUE(
        rig.engine.log().Contains(platform::LogLevel::Warning, "Failed to loop null audiosource hum"));
    // One second is more than three passes of the 0.3 s clip, so a source that is still playing
    // has really looped.
    rig.Advance(1.0f);
    EXPECT_TRUE(kept->isPlaying());  // the manager never ends a loop

    // An unknown key still gives a usable source, one that just never plays, so callers need no
    // null check for this case.
    AudioSource* silent = sound->PlayLoop("nothing");
    rig.Advance(0.2f);
    EXPECT_FALSE(silent->isPlaying());
}

// Three clips of different lengths, so that the timing tells which one is being spoken.
class SpeechQueueTest : public SoundManagerTest {
protected:
    void SetUp() override {
        StartWith([](core_test::TestPack& p) {
            p.Sound("one", 0.3f);
            p.Sound("two", 0.2f);
            p.Sound("three", 0.4f);
        });
    }
    // The source is gone between items and after the end, so its existence is checked before it is
    // asked whether it plays.
    bool Speaking() const { return sound->_activeSpeechSource && sound->_activeSpeechSource->isPlaying(); }
};

// With nothing to say, onDone comes before PlaySpeechQueue returns. Callers must be ready for a
// callback inside their own call.
TEST_F(SpeechQueueTest, EmptyQueueEndsWithinTheCall) {
    int done = 0;
    sound->PlaySpeechQueue([&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(sound->audioQueuePlaying);
    EXPECT_FALSE(sound->_activeSpeechSource);
    rig.Step();
    EXPECT_EQ(SourceCount(), 0);
}

TEST_F(SpeechQueueTest, ItemsAreSpokenInTurnWithTheirPausesThenOnDone) {
    int done = 0;
    const float start = Now();
    // The second argument is the pause before the clip and the third the pause after it. Each item
    // also adds 0.1 s of its own once its clip has ended.
    sound->QueueSpeechClip("one", 0.0f, 0.2f);
    sound->QueueSpeechClip("two", 0.5f);
    sound->PlaySpeechQueue([&] { ++done; });
    EXPECT_TRUE(sound->audioQueuePlaying);
    ASSERT_TRUE(rig.RunUntil([&] { return Speaking(); }, 0.5f));
    // one: 0.3 s + 0.1 + 0.2 after; two: 0.5 s before, 0.2 s, + 0.1.
    ASSERT_TRUE(rig.RunUntil([&] { return !Speaking(); }, 1.0f));
    // "one" falls silent at 0.3 s. The tolerance of 0.07 s allows for loading and for times that
    // only change frame by frame.
    EXPECT_NEAR(Now() - start, 0.3f, 0.07f);
    ASSERT_TRUE(rig.RunUntil([&] { return Speaking(); }, 2.0f));
    // The second clip starts at 1.1 s: the pause after "one" and the pause before "two" add up
    // rather than the longer one winning.
    EXPECT_NEAR(Now() - start, 0.3f + 0.1f + 0.2f + 0.5f, 0.07f);
    EXPECT_EQ(done, 0);
    ASSERT_TRUE(rig.RunUntil([&] { return done == 1; }, 2.0f));
    // onDone waits for the last item's 0.1 s as well: 1.1 + 0.2 + 0.1 = 1.4 s.
    EXPECT_NEAR(Now() - start, 1.1f + 0.2f + 0.1f, 0.07f);
    EXPECT_FALSE(sound->audioQueuePlaying);
    rig.Step();
    EXPECT_EQ(SourceCount(), 0);
}

TEST_F(SpeechQueueTest, AMissingItemIsSkippedAndOnDoneComesAtTheRealEnd) {
    int done = 0;
    sound->QueueSpeechClip("one");
    sound->QueueSpeechClip("absent");
    sound->QueueSpeechClip("three");
    sound->PlaySpeechQueue([&] { ++done; });
    int starts = 0;
    bool was = false;
    ASSERT_TRUE(rig.RunUntil(
        [&] {
            // Counts changes from silence to speech, checked each frame. The gap after each clip
            // is longer than a frame, so two items in a row are not taken for one.
            if (Speaking() && !was) ++starts;
            was = Speaking();
            return done == 1;
        },
        3.0f));
    EXPECT_EQ(starts, 2);  // one and three
    // One missing item leaves three warnings: from the asset lookup, from the queue's load and
    // from the moment it should have been spoken.
    EXPECT_TRUE(rig.engine.log().Contains(platform::LogLevel::Warning, "Audio Asset does not exist absent"));
    EXPECT_TRUE(rig.engine.log().Contains(platform::LogLevel::Warning, "failed to load file absent"));
    EXPECT_TRUE(
        rig.engine.log().Contains(platform::LogLevel::Warning, "unabled to play speechfile, not loaded"));
    EXPECT_TRUE(sound->speechQueue.empty());
}

// Adding a line during a dialogue starts a new one: the running clip is cut, the waiting "one" is
// dropped, and the first onDone is discarded for good. Only "two" is left, and it does not start
// by itself.
TEST_F(SpeechQueueTest, QueueingWhileSpeakingCutsTheDialogueWithoutItsOnDone) {
    int firstDone = 0, secondDone = 0;
    sound->QueueSpeechClip("three");
    sound->QueueSpeechClip("one");
    sound->PlaySpeechQueue([&] { ++firstDone; });
    ASSERT_TRUE(rig.RunUntil([&] { return Speaking(); }, 0.5f));
    sound->QueueSpeechClip("two");
    EXPECT_FALSE(sound->audioQueuePlaying);
    EXPECT_FALSE(sound->_activeSpeechSource);
    ASSERT_EQ(sound->speechQueue.size(), 1u);
    EXPECT_EQ(sound->speechQueue.front()->name, "two");
    // The old dialogue needed at most 0.4 + 0.1 + 0.3 + 0.1 = 0.9 s more, so after 1 s its onDone
    // would have come if it were still running.
    rig.Advance(1.0f);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(sound->speechQueue.size(), 1u);  // waits for the next PlaySpeechQueue
    sound->PlaySpeechQueue([&] { ++secondDone; });
    ASSERT_TRUE(rig.RunUntil([&] { return secondDone == 1; }, 1.0f));
    EXPECT_EQ(firstDone, 0);
}

// Unlike queueing a clip, PlaySpeechQueue keeps the waiting items. "three" had already left the
// queue and is lost, while "one" passes to the new dialogue and its onDone.
TEST_F(SpeechQueueTest, PlayWhileADialogueRunsStopsItFirst) {
    int firstDone = 0, secondDone = 0;
    sound->QueueSpeechClip("three");
    sound->QueueSpeechClip("one");
    sound->PlaySpeechQueue([&] { ++firstDone; });
    ASSERT_TRUE(rig.RunUntil([&] { return Speaking(); }, 0.5f));
    sound->PlaySpeechQueue([&] { ++secondDone; });
    // After one frame the cut source must be gone; a count of 2 would mean two voices at once.
    rig.Step();
    EXPECT_EQ(SourceCount(), 1);  // one speech channel
    EXPECT_TRUE(Speaking());      // "three" was cut; "one" is spoken by the new dialogue
    ASSERT_TRUE(rig.RunUntil([&] { return secondDone == 1; }, 1.0f));
    EXPECT_EQ(firstDone, 0);
    rig.Step();
    EXPECT_EQ(SourceCount(), 0);
}

TEST_F(SpeechQueueTest, StopAndTheOddQueueCalls) {
    sound->QueueSpeechClip("one");
    sound->StopSpeechQueue();  // nothing plays: only empties the queue
    EXPECT_TRUE(sound->speechQueue.empty());

    sound->QueueSpeechClip(std::shared_ptr<platform::AudioClip>{});
    EXPECT_TRUE(rig.engine.log().Contains(platform::LogLevel::Warning, "queued null AudioClip!"));
    EXPECT_TRUE(sound->speechQueue.empty());

    // A clip in hand is queued under its own name and spoken without a load.
    int done = 0;
    // 4410 samples last 0.1 s at 44100 samples per second. As nothing has to be loaded, Speaking()
    // holds straight after the call, with no frame in between.
    auto clip = platform::AudioClip::FromSamples(std::vector<float>(4410, 0.0f), 1, "tick");
    sound->QueueSpeechClip(clip);
    ASSERT_EQ(sound->speechQueue.size(), 1u);
    EXPECT_EQ(sound->speechQueue.front()->name, "tick");
    sound->PlaySpeechQueue([&] { ++done; });
    EXPECT_TRUE(Speaking());
    ASSERT_TRUE(rig.RunUntil([&] { return done == 1; }, 1.0f));

    // A single clip goes through the voice-key rule: "one" is a word key "v_one", not in the pack.
    done = 0;
    // The pack does hold a sound "one", but this call treats its argument as text and looks for
    // v_one. When that fails, no dialogue is started.
    sound->PlaySingleSpeechClip("one");
    EXPECT_TRUE(rig.engine.log().Contains("Voice Asset Does Not Exist For: one asset name: v_one"));
    EXPECT_FALSE(sound->audioQueuePlaying);
}

}  // namespace

namespace {

// Every key the sound service, the music and the hints ask for by name is in the default pack.
TEST(DefaultPackKeys, NamedSoundsMusicAndFallbackStickerArePresent) {
    // Reads only the catalogue of the pack, without starting the engine or loading a sound, so it
    // checks that keys are present and not how they play.
    const std::filesystem::path pack = GAME_PACK_DIR;
    // A build without the default pack skips this test instead of failing it.
    if (!std::filesystem::exists(pack / "catalogue.json")) GTEST_SKIP() << "no default pack at " << pack;
    std::vector<std::string> errors;
    const auto index = platform::CatalogueIndex::Load(pack, errors);
    for (const char* key : {"generic_click",
                            "thunk1",
                            "thunk2",
                            "thunk3",
                            "sliderubin",
                            "sliderubout",
                            "tiny_sparkle",
                            "incorrect",
                            "correct_pop",
                            "v_heres_a_hint_2",
                            "low_pop",
                            "tobble_Chatter",
                            "quenna_Chatter",
                            "ferrick_Chatter",
                            "v_intro_tobble",
                            "v_intro_tobble_short",
                            "v_intro_quenna",
                            "v_intro_quenna_short",
                            "v_intro_ferrick",
                            "v_intro_ferrick_short",
                            "v_praise_welldone",
                            "v_praise_figured_it_out",
                            "v_praise_super",
                            "v_praise_nice",
                            "pop1",
                            "pop2",
                            "pop3",
                            "game_intro",
                            "tobble_theme",
                            "quenna_theme",
                            "ferrick_theme",
                            "v_button_return_to_game_2"})
        EXPECT_TRUE(index.Find(key, platform::AssetType::Sound)) << key;
    // The lookup goes by asset type as well as key, so this one is sought as a picture.
    EXPECT_TRUE(index.Find("sxq1", platform::AssetType::Picture));
    // The voice-key rule's three recordings of a small number and a letter.
    for (const char* key : {"v_n3_0", "v_n3_1", "v_n3_2", "v_n12_0", "v_b", "v_b1", "v_b2"})
        EXPECT_TRUE(index.Find(key, platform::AssetType::Sound)) << key;
}

}  // namespace
