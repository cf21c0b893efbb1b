// The four music loops: gentle, in key, eight bars (16 to 20 s) and seamless, one per character plus the main
// theme.
#include <string>

#include "assetgen/Families.h"
#include "assetgen/KeyNames.h"
#include "assetgen/SourceHashes.h"
#include "assetgen/Synth.h"

namespace assetgen {

namespace {

// Builds the music jobs from a table of tracks, with no audio made until a job's make function
// runs. That function passes its table row to Render, which mixes pad, bass, shaker and melody
// into one SynthBuffer, and then writes the result as a WAV under the pack directory. Notes are
// stored as scale steps, and Degree turns them into MIDI notes just before they are played, so
// changing a track's root transposes all its pitched parts together.
const std::string kMusicRecipe =
    std::string("music|") + source_hash::kMusicJobs_cpp + source_hash::kSynth_cpp + source_hash::kWavFile_cpp;
// Must stay outside the steps used in melodies, which already include -1 as a real note just below
// the tonic.
constexpr int R = -99;  // rest in a melody

enum class Lead { Marimba, Bell, Pluck, Flute };

// Render relies on four beats to a bar and eight bars, so bpm alone sets the length: 1920 / bpm
// seconds, which gives 16 s at 120 and 20 s at 96.
struct Track {
    const char* key;
    float bpm;
    int root;  // MIDI note of the key's tonic
    Lead lead;
    int chords[8];     // chord root per bar, as a scale degree 0..6 (triads of the major scale)
    int melody[8][8];  // eighth notes per bar, as scale steps above the tonic (R = rest)
};

// clang-format off
constexpr Track kTracks[] = {
    {"game_intro", 112, 60, Lead::Marimba, {0, 4, 5, 3, 0, 4, 3, 4},
     {{7, R, 9, R, 11, 9, 7, R}, {8, R, 6, R, 4, R, R, R}, {9, R, 11, R, 12, 11, 9, R}, {10, R, 8, R, 5, R, R, R},
      {7, 9, 11, R, 14, R, 11, R}, {11, R, 8, R, 6, R, 4, R}, {5, R, 7, R, 8, 10, 8, R}, {6, R, 8, R, 4, R, R, R}}},
    {"tobble_theme", 120, 67, Lead::Pluck, {0, 3, 4, 0, 5, 3, 1, 4},
     {{0, 2, 4, R, 4, R, 2, R}, {3, R, 5, R, 7, R, R, R}, {4, 6, 8, R, 6, R, 4, R}, {2, R, 0, R, 4, R, R, R},
      {5, R, 7, 9, 7, R, 5, R}, {3, R, 5, R, 3, R, 0, R}, {1, 3, 5, R, 3, R, 1, R}, {4, R, 1, R, -1, R, R, R}}},
    {"quenna_theme", 104, 65, Lead::Bell, {0, 5, 3, 4, 0, 5, 1, 4},
     {{7, R, R, 9, 7, R, 4, R}, {5, R, 7, R, 9, R, R, R}, {8, R, R, 7, 5, R, 3, R}, {4, R, 6, R, 8, R, R, R},
      {9, R, R, 11, 9, R, 7, R}, {7, R, 9, R, 12, R, R, R}, {8, R, 6, R, 5, R, 3, R}, {4, R, R, R, 1, R, R, R}}},
    {"ferrick_theme", 96, 62, Lead::Flute, {0, 3, 0, 4, 5, 3, 0, 4},
     {{4, R, R, R, 2, R, 0, R}, {3, R, 5, R, R, R, R, R}, {4, R, 7, R, 6, R, 4, R}, {1, R, R, R, R, R, R, R},
      {2, R, 4, R, 5, R, 7, R}, {5, R, R, R, 3, R, R, R}, {4, R, 2, R, 0, R, 2, R}, {1, R, R, R, -1, R, R, R}}},
};
// clang-format on

int Degree(int root, int step) {
    // Semitones above the tonic for the seven major-scale steps.
    static const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
    // Integer division truncates towards zero, so negative steps are shifted by 6 to round down
    // instead. Step -1 gives octave -1 and index 6, hence root - 12 + 11, one semitone below the
    // root. Step 9 gives octave 1 and index 2, hence root + 16.
    const int octave = step >= 0 ? step / 7 : (step - 6) / 7;
    return root + 12 * octave + kMajor[((step % 7) + 7) % 7];
}

// Only the flute uses beat, so its notes stretch with the tempo; the other leads have fixed
// lengths in seconds. There is no default case, so a new Lead value stays silent until it gets one
// here.
void PlayLead(SynthBuffer& b, Lead lead, float t, float beat, int note) {
    const float f = MidiToHz(note);
    switch (lead) {
        case Lead::Marimba:
            b.AddTone({.start = t,
                       .duration = 0.7f,
                       .freq = f,
                       .gain = 0.3f,
                       .attack = 0.002f,
                       .decay = 0.16f,
                       .release = 0.05f,
                       .harmonics = 0.35f});
            break;
        case Lead::Bell:
            b.AddTone({.start = t,
                       .duration = 1.2f,
                       .freq = f,
                       .gain = 0.22f,
                       .attack = 0.002f,
                       .decay = 0.3f,
                       .release = 0.1f,
                       .harmonics = 0.6f});
            break;
        case Lead::Pluck:
            b.AddTone({.start = t,
                       .duration = 0.5f,
                       .freq = f,
                       .gain = 0.25f,
                       .attack = 0.003f,
                       .decay = 0.1f,
                       .release = 0.05f,
                       .wave = Wave::Triangle});
            // A short, faint tone an octave up, on top of the main one.
            b.AddTone({.start = t, .duration = 0.3f, .freq = f * 2, .gain = 0.06f, .decay = 0.05f});
            break;
        case Lead::Flute:
            b.AddTone({.start = t,
                       .duration = beat * 1.8f,
                       .freq = f,
                       .gain = 0.22f,
                       .attack = 0.06f,
                       .release = 0.2f,
                       .vibratoHz = 5,
                       .vibratoDepth = 0.006f});
            break;
    }
}

MonoSound Render(const Track& track) {
    const float beat = 60.0f / track.bpm;
    const float bar = 4 * beat;
    SynthBuffer b(8 * bar);
    {
        for (int bi = 0; bi < 8; ++bi) {
            const float t0 = static_cast<float>(bi) * bar;
            const int degree = track.chords[bi];
            // Soft pad: the triad held across the bar.
            for (int k = 0; k < 3; ++k) {
                // Steps of two from the chord root stack the triad: with root 60 and degree 4 the
                // steps 4, 6 and 8 give notes 55, 59 and 62. The extra 0.3 s of duration overlaps
                // the next bar's slow attack.
                const int note = Degree(track.root - 12, degree + 2 * k);
                b.AddTone({.start = t0,
                           .duration = bar + 0.3f,
                           .freq = MidiToHz(note),
                           .gain = 0.06f,
                           .attack = 0.35f,
                           .release = 0.4f,
                           .wave = Wave::Triangle});
            }
            // Bass on beats one and three.
            for (int q : {0, 2}) {
                // Beat one plays the chord root and beat three the fifth above it, four scale
                // steps up.
                const int note = Degree(track.root - 24, degree + (q == 2 ? 4 : 0));
                b.AddTone({.start = t0 + static_cast<float>(q) * beat,
                           .duration = beat * 1.6f,
                           .freq = MidiToHz(note),
                           .gain = 0.22f,
                           .attack = 0.01f,
                           .decay = 0.5f,
                           .release = 0.1f});
            }
            // A light shaker on the off-beats.
            for (int e = 1; e < 8; e += 2)
                b.AddNoise({.start = t0 + static_cast<float>(e) * beat / 2,
                            .duration = 0.06f,
                            .gain = 0.05f,
                            .lowHz = 5000,
                            .highHz = 11000,
                            .attack = 0.005f,
                            .decay = 0.015f,
                            .seed = static_cast<std::uint32_t>(bi * 8 + e + 1)});
            for (int e = 0; e < 8; ++e) {
                const int step = track.melody[bi][e];
                // Skipping here keeps the rest marker out of Degree, and also means the harmony
                // sounds only where the melody has a note.
                if (step == R) continue;
                PlayLead(b, track.lead, t0 + static_cast<float>(e) * beat / 2, beat,
                         Degree(track.root, step));
                // Limited to beats one and three of bars five to eight. The added 12 puts the
                // result above the melody: with root 60, step 7 is note 72 and its harmony is 69 +
                // 12 = 81.
                if (bi >= 4 && e % 4 == 0)  // the second half adds a quiet harmony a third below
                    PlayLead(b, Lead::Bell, t0 + static_cast<float>(e) * beat / 2, beat,
                             Degree(track.root, step - 2) + 12);
            }
        }
    }
    // The last bar's pad runs 0.3 s past the eight bars, so the tail has to be dealt with before
    // Finish produces the sound.
    b.WrapTail(3.0f);
    return b.Finish(0.7f, false);
}

}  // namespace

std::vector<AssetJob> MusicJobs() {
    std::vector<AssetJob> jobs;
    for (const auto& track : kTracks) {
        AssetJob job;
        job.key = track.key;
        job.type = "sound";
        job.family = "music";
        job.recipe = kMusicRecipe + "|" + track.key;
        const std::string file = "music/" + FileStem(track.key) + ".wav";
        job.files = {file};
        job.entry = SingleFileEntry(job.key, "sound", file);
        // The file name is copied because it is local to the loop body. The track can be held by
        // reference because it refers to an element of kTracks, which lives as long as the
        // program.
        job.make = [file, &track](const std::filesystem::path& packDir) {
            return WriteWav(packDir / file, Render(track));
        };
        jobs.push_back(std::move(job));
    }
    return jobs;
}

}  // namespace assetgen
