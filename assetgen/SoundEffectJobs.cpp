// Sound effects synthesised to fit their names: short, soft-edged and bright, never harsh.
#include <cmath>
#include <set>
#include <string>

#include "assetgen/Families.h"
#include "assetgen/GameFamily.h"
#include "assetgen/KeyNames.h"
#include "assetgen/SoundTable.h"
#include "assetgen/SourceHashes.h"
#include "assetgen/Synth.h"

namespace assetgen {

namespace {

const std::string kSfxRecipe = std::string("sfx|") + source_hash::kSoundEffectJobs_cpp +
                               source_hash::kSynth_cpp + source_hash::kWavFile_cpp;

// Notes of C major, counted in scale steps from middle C; effects built from them always sound in tune.
int ScaleNote(int step) {
    static const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
    const int octave = step >= 0 ? step / 7 : (step - 6) / 7;
    return 60 + 12 * octave + kMajor[((step % 7) + 7) % 7];
}

float Note(int step, float pitch) { return MidiToHz(ScaleNote(step)) * pitch; }

void Bell(SynthBuffer& b, float start, float freq, float gain, float decay) {
    b.AddTone({.start = start,
               .duration = decay * 5,
               .freq = freq,
               .gain = gain,
               .attack = 0.002f,
               .decay = decay,
               .release = 0.05f,
               .harmonics = 0.6f});
}

void Marimba(SynthBuffer& b, float start, float freq, float gain) {
    b.AddTone({.start = start,
               .duration = 0.6f,
               .freq = freq,
               .gain = gain,
               .attack = 0.002f,
               .decay = 0.12f,
               .release = 0.05f,
               .harmonics = 0.35f});
}

MonoSound Make(Sfx kind, float p) {
    switch (kind) {
        case Sfx::Click: {
            SynthBuffer b(0.08f);
            b.AddTone({.duration = 0.03f,
                       .freq = 2200 * p,
                       .freqEnd = 1400 * p,
                       .gain = 0.5f,
                       .attack = 0.001f,
                       .decay = 0.008f,
                       .release = 0.005f});
            b.AddNoise({.duration = 0.02f,
                        .gain = 0.4f,
                        .lowHz = 1500 * p,
                        .highHz = 7000,
                        .attack = 0.0005f,
                        .decay = 0.004f});
            return b.Finish(0.8f, true);
        }
        case Sfx::Tap: {
            SynthBuffer b(0.1f);
            b.AddTone({.duration = 0.08f,
                       .freq = 900 * p,
                       .freqEnd = 600 * p,
                       .gain = 0.6f,
                       .attack = 0.001f,
                       .decay = 0.02f});
            b.AddNoise({.duration = 0.02f, .gain = 0.2f, .lowHz = 800, .highHz = 4000, .decay = 0.005f});
            return b.Finish(0.75f, true);
        }
        case Sfx::Thunk: {
            SynthBuffer b(0.2f);
            b.AddTone({.duration = 0.18f,
                       .freq = 180 * p,
                       .freqEnd = 70 * p,
                       .gain = 0.8f,
                       .attack = 0.002f,
                       .decay = 0.05f});
            b.AddNoise({.duration = 0.04f, .gain = 0.35f, .lowHz = 100, .highHz = 1200 * p, .decay = 0.01f});
            return b.Finish(0.85f, true);
        }
        case Sfx::Pop: {
            SynthBuffer b(0.15f);
            b.AddTone({.duration = 0.09f,
                       .freq = 400 * p,
                       .freqEnd = 1300 * p,
                       .gain = 0.7f,
                       .attack = 0.002f,
                       .decay = 0.035f});
            b.AddNoise({.duration = 0.015f, .gain = 0.25f, .lowHz = 1000, .highHz = 6000, .decay = 0.004f});
            return b.Finish(0.85f, true);
        }
        case Sfx::WhooshUp:
        case Sfx::WhooshDown: {
            const bool up = kind == Sfx::WhooshUp;
            SynthBuffer b(0.4f);
            b.AddNoise({.duration = 0.35f,
                        .gain = 0.7f,
                        .lowHz = (up ? 300 : 1800) * p,
                        .highHz = (up ? 900 : 4500) * p,
                        .lowHzEnd = (up ? 1800 : 300) * p,
                        .highHzEnd = (up ? 4500 : 900) * p,
                        .attack = 0.12f,
                        .release = 0.15f});
            return b.Finish(0.7f, true);
        }
        case Sfx::Zip: {
            SynthBuffer b(0.35f);
            b.AddTone({.duration = 0.25f,
                       .freq = 300 * p,
                       .freqEnd = 1800 * p,
                       .gain = 0.35f,
                       .attack = 0.02f,
                       .release = 0.05f,
                       .wave = Wave::Triangle,
                       .vibratoHz = 40,
                       .vibratoDepth = 0.05f});
            b.AddNoise({.duration = 0.25f,
                        .gain = 0.4f,
                        .lowHz = 800,
                        .highHz = 3000,
                        .lowHzEnd = 2500,
                        .highHzEnd = 8000,
                        .attack = 0.05f,
                        .release = 0.08f,
                        .seed = 3});
            return b.Finish(0.75f, true);
        }
        case Sfx::Sparkle: {
            SynthBuffer b(0.6f / p);
            const int steps[] = {14, 16, 18, 21, 19, 23};
            for (int i = 0; i < 6; ++i)
                Bell(b, static_cast<float>(i) * 0.05f / p, Note(steps[i], p), 0.25f, 0.08f);
            return b.Finish(0.7f, true);
        }
        case Sfx::HeartsRise: {
            SynthBuffer b(1.0f);
            for (int i = 0; i < 8; ++i) Bell(b, static_cast<float>(i) * 0.08f, Note(7 + i, p), 0.25f, 0.12f);
            b.AddNoise({.duration = 0.8f,
                        .gain = 0.05f,
                        .lowHz = 4000,
                        .highHz = 9000,
                        .attack = 0.2f,
                        .release = 0.4f});
            return b.Finish(0.75f, true);
        }
        case Sfx::Ping: {
            SynthBuffer b(0.6f);
            Bell(b, 0, Note(16, p), 0.5f, 0.18f);
            Bell(b, 0.01f, Note(20, p), 0.15f, 0.1f);
            return b.Finish(0.75f, true);
        }
        case Sfx::Rise: {
            SynthBuffer b(0.6f);
            b.AddTone({.duration = 0.5f,
                       .freq = 220 * p,
                       .freqEnd = 880 * p,
                       .gain = 0.5f,
                       .attack = 0.03f,
                       .release = 0.1f,
                       .wave = Wave::Triangle,
                       .vibratoHz = 9,
                       .vibratoDepth = 0.015f});
            return b.Finish(0.7f, true);
        }
        case Sfx::RiseArp: {
            SynthBuffer b(0.7f);
            const int steps[] = {7, 9, 11, 14};
            for (int i = 0; i < 4; ++i) Marimba(b, static_cast<float>(i) * 0.07f, Note(steps[i], p), 0.4f);
            Bell(b, 0.28f, Note(16, p), 0.25f, 0.2f);
            return b.Finish(0.75f, true);
        }
        case Sfx::Chord: {
            SynthBuffer b(1.0f);
            const int steps[] = {7, 9, 11, 14};
            for (int i = 0; i < 4; ++i) Bell(b, static_cast<float>(i) * 0.02f, Note(steps[i], p), 0.3f, 0.3f);
            return b.Finish(0.75f, true);
        }
        case Sfx::Fanfare: {
            SynthBuffer b(0.9f);
            const int steps[] = {7, 9, 11, 14};
            const float times[] = {0, 0.12f, 0.24f, 0.36f};
            for (int i = 0; i < 4; ++i) {
                b.AddTone({.start = times[i],
                           .duration = i == 3 ? 0.5f : 0.14f,
                           .freq = Note(steps[i], p),
                           .gain = 0.3f,
                           .attack = 0.01f,
                           .release = 0.06f,
                           .wave = Wave::Triangle,
                           .vibratoHz = i == 3 ? 6.0f : 0.0f,
                           .vibratoDepth = 0.01f});
                Marimba(b, times[i], Note(steps[i] + 7, p), 0.15f);
            }
            return b.Finish(0.75f, true);
        }
        case Sfx::Bling: {
            SynthBuffer b(1.0f);
            const int steps[] = {14, 18, 21, 25};
            for (int i = 0; i < 4; ++i)
                Bell(b, static_cast<float>(i) * 0.06f, Note(steps[i], p), 0.3f, 0.25f);
            b.AddNoise({.duration = 0.5f,
                        .gain = 0.06f,
                        .lowHz = 5000,
                        .highHz = 10000,
                        .attack = 0.01f,
                        .decay = 0.15f});
            return b.Finish(0.75f, true);
        }
        case Sfx::Celebration: {
            SynthBuffer b(1.4f);
            const int steps[] = {7, 11, 14, 11, 14, 18, 21};
            for (int i = 0; i < 7; ++i) Marimba(b, static_cast<float>(i) * 0.1f, Note(steps[i], p), 0.35f);
            for (int s : {7, 11, 14, 21}) Bell(b, 0.7f, Note(s, p), 0.2f, 0.3f);
            return b.Finish(0.75f, true);
        }
        case Sfx::SteelDrums: {
            SynthBuffer b(1.3f);
            const int steps[] = {7, 9, 11, 9, 11, 14};
            for (int i = 0; i < 6; ++i) {
                const float t = static_cast<float>(i) * 0.13f;
                const float f = Note(steps[i], p);
                b.AddTone({.start = t,
                           .duration = 0.6f,
                           .freq = f,
                           .gain = 0.35f,
                           .attack = 0.003f,
                           .decay = 0.18f});
                b.AddTone({.start = t, .duration = 0.4f, .freq = f * 2.01f, .gain = 0.15f, .decay = 0.08f});
                b.AddTone({.start = t, .duration = 0.3f, .freq = f * 3.0f, .gain = 0.08f, .decay = 0.05f});
            }
            return b.Finish(0.75f, true);
        }
        case Sfx::Yay: {
            SynthBuffer b(0.6f);
            b.AddTone({.duration = 0.5f,
                       .freq = 500 * p,
                       .freqEnd = 900 * p,
                       .gain = 0.4f,
                       .attack = 0.02f,
                       .release = 0.15f,
                       .wave = Wave::Triangle,
                       .vibratoHz = 7,
                       .vibratoDepth = 0.03f});
            b.AddTone({.duration = 0.5f,
                       .freq = 1000 * p,
                       .freqEnd = 1800 * p,
                       .gain = 0.12f,
                       .attack = 0.02f,
                       .release = 0.15f});
            for (int i = 0; i < 3; ++i)
                Bell(b, 0.25f + static_cast<float>(i) * 0.06f, Note(14 + 2 * i, p), 0.15f, 0.1f);
            return b.Finish(0.75f, true);
        }
        case Sfx::Incorrect: {
            // A soft, low "uh-oh": a wrong answer is met kindly.
            SynthBuffer b(0.6f);
            b.AddTone({.duration = 0.18f,
                       .freq = 330 * p,
                       .freqEnd = 320 * p,
                       .gain = 0.4f,
                       .attack = 0.01f,
                       .release = 0.05f,
                       .wave = Wave::Triangle});
            b.AddTone({.start = 0.2f,
                       .duration = 0.3f,
                       .freq = 262 * p,
                       .freqEnd = 240 * p,
                       .gain = 0.4f,
                       .attack = 0.01f,
                       .release = 0.12f,
                       .wave = Wave::Triangle});
            return b.Finish(0.7f, true);
        }
        case Sfx::Boing: {
            SynthBuffer b(0.45f);
            b.AddTone({.duration = 0.4f,
                       .freq = 160 * p,
                       .freqEnd = 420 * p,
                       .gain = 0.5f,
                       .attack = 0.005f,
                       .decay = 0.15f,
                       .wave = Wave::Sine,
                       .vibratoHz = 18,
                       .vibratoDepth = 0.08f});
            return b.Finish(0.75f, true);
        }
        case Sfx::Puff: {
            SynthBuffer b(0.5f);
            for (int i = 0; i < 3; ++i)
                b.AddNoise({.start = static_cast<float>(i) * 0.11f,
                            .duration = 0.12f,
                            .gain = 0.5f,
                            .lowHz = 200,
                            .highHz = 1200 * p + static_cast<float>(i) * 300,
                            .attack = 0.01f,
                            .decay = 0.04f,
                            .seed = static_cast<std::uint32_t>(i + 7)});
            return b.Finish(0.6f, true);
        }
        case Sfx::Flip: {
            SynthBuffer b(0.25f);
            b.AddNoise({.duration = 0.14f,
                        .gain = 0.5f,
                        .lowHz = 600,
                        .highHz = 3000,
                        .lowHzEnd = 1500,
                        .highHzEnd = 6000,
                        .attack = 0.03f,
                        .release = 0.05f,
                        .seed = 5});
            b.AddTone({.start = 0.12f, .duration = 0.04f, .freq = 1800 * p, .gain = 0.3f, .decay = 0.01f});
            return b.Finish(0.7f, true);
        }
        case Sfx::SlideDown: {
            SynthBuffer b(0.7f);
            b.AddTone({.duration = 0.6f,
                       .freq = 1400 * p,
                       .freqEnd = 350 * p,
                       .gain = 0.4f,
                       .attack = 0.02f,
                       .release = 0.1f,
                       .vibratoHz = 6,
                       .vibratoDepth = 0.02f});
            return b.Finish(0.65f, true);
        }
        case Sfx::Timpani: {
            SynthBuffer b(1.0f);
            b.AddTone({.duration = 0.9f,
                       .freq = 110 * p,
                       .freqEnd = 95 * p,
                       .gain = 0.8f,
                       .attack = 0.003f,
                       .decay = 0.25f});
            b.AddTone({.duration = 0.5f, .freq = 165 * p, .gain = 0.25f, .decay = 0.12f});
            b.AddNoise({.duration = 0.06f, .gain = 0.3f, .lowHz = 80, .highHz = 900, .decay = 0.015f});
            return b.Finish(0.85f, true);
        }
        case Sfx::Xylo: {
            SynthBuffer b(0.6f);
            const int steps[] = {11, 14};
            for (int i = 0; i < 2; ++i)
                Marimba(b, static_cast<float>(i) * 0.09f, Note(steps[i], p) * 2, 0.4f);
            return b.Finish(0.75f, true);
        }
        case Sfx::BookOpen: {
            SynthBuffer b(0.8f);
            b.AddNoise({.duration = 0.3f,
                        .gain = 0.4f,
                        .lowHz = 500,
                        .highHz = 5000,
                        .attack = 0.05f,
                        .release = 0.15f,
                        .seed = 11});
            Bell(b, 0.2f, Note(14, p), 0.25f, 0.2f);
            Bell(b, 0.3f, Note(18, p), 0.2f, 0.2f);
            return b.Finish(0.7f, true);
        }
        case Sfx::PrizeWheel: {
            SynthBuffer b(1.8f);
            float t = 0;
            for (int i = 0; i < 14; ++i) {  // ticks that slow down, then a win chime
                b.AddTone({.start = t, .duration = 0.02f, .freq = 2500, .gain = 0.3f, .decay = 0.005f});
                t += 0.04f + 0.008f * static_cast<float>(i);
            }
            for (int s : {7, 11, 14, 18}) Bell(b, t + 0.05f, Note(s, p), 0.25f, 0.3f);
            return b.Finish(0.75f, true);
        }
        case Sfx::Servo: {
            SynthBuffer b(0.35f);
            b.AddTone({.duration = 0.3f,
                       .freq = 300 * p,
                       .freqEnd = 420 * p,
                       .gain = 0.25f,
                       .attack = 0.02f,
                       .release = 0.06f,
                       .wave = Wave::Square,
                       .vibratoHz = 50,
                       .vibratoDepth = 0.03f});
            b.AddNoise({.duration = 0.3f,
                        .gain = 0.1f,
                        .lowHz = 1000,
                        .highHz = 3000,
                        .attack = 0.02f,
                        .release = 0.06f});
            return b.Finish(0.6f, true);
        }
        case Sfx::Bassoon: {
            SynthBuffer b(0.6f);
            b.AddTone({.duration = 0.45f,
                       .freq = 98 * p,
                       .freqEnd = 147 * p,
                       .gain = 0.3f,
                       .attack = 0.03f,
                       .release = 0.12f,
                       .wave = Wave::Saw,
                       .vibratoHz = 5,
                       .vibratoDepth = 0.01f});
            b.AddTone({.duration = 0.45f,
                       .freq = 98 * p,
                       .freqEnd = 147 * p,
                       .gain = 0.3f,
                       .attack = 0.03f,
                       .release = 0.12f});
            Marimba(b, 0.45f, Note(7, p), 0.3f);
            return b.Finish(0.7f, true);
        }
        case Sfx::Chatter: {
            // "Ooh-ooh-ah-ah": syllables that jump in pitch, with a little wobble.
            SynthBuffer b(0.9f);
            const float pitches[] = {1.0f, 1.25f, 1.5f, 1.35f, 1.7f};
            for (int i = 0; i < 5; ++i) {
                const float f = 380 * p * pitches[i];
                b.AddTone({.start = static_cast<float>(i) * 0.15f,
                           .duration = 0.13f,
                           .freq = f * 0.85f,
                           .freqEnd = f * 1.1f,
                           .gain = 0.45f,
                           .attack = 0.015f,
                           .release = 0.05f,
                           .wave = Wave::Triangle,
                           .vibratoHz = 22,
                           .vibratoDepth = 0.04f});
                b.AddTone({.start = static_cast<float>(i) * 0.15f,
                           .duration = 0.13f,
                           .freq = f * 1.7f,
                           .freqEnd = f * 2.2f,
                           .gain = 0.1f,
                           .attack = 0.015f,
                           .release = 0.05f});
            }
            return b.Finish(0.7f, true);
        }
        case Sfx::LoopMarimba: {
            SynthBuffer b(2.0f);  // one bar at 120 bpm
            const int steps[] = {0, 4, 7, 4, 2, 4, 7, 9};
            for (int i = 0; i < 8; ++i)
                Marimba(b, static_cast<float>(i) * 0.25f, Note(steps[i] + 7, p), 0.35f);
            b.WrapTail(2.0f);
            return b.Finish(0.6f, false);
        }
        case Sfx::LoopGallop: {
            SynthBuffer b(1.2f);
            for (int beat = 0; beat < 4; ++beat) {  // da-da-dum, da-da-dum
                const float t = static_cast<float>(beat) * 0.3f;
                for (float off : {0.0f, 0.08f, 0.16f})
                    b.AddNoise({.start = t + off,
                                .duration = 0.04f,
                                .gain = off == 0.16f ? 0.6f : 0.4f,
                                .lowHz = 1500,
                                .highHz = 7000,
                                .attack = 0.001f,
                                .decay = 0.01f,
                                .seed = static_cast<std::uint32_t>(beat * 3 + 1)});
                b.AddTone({.start = t + 0.16f,
                           .duration = 0.1f,
                           .freq = 120,
                           .freqEnd = 80,
                           .gain = 0.4f,
                           .decay = 0.03f});
            }
            b.WrapTail(1.0f);
            return b.Finish(0.6f, false);
        }
        case Sfx::LoopCowboy: {
            SynthBuffer b(2.4f);
            const int steps[] = {0, 4, 7, 4, 5, 4, 2, 4};  // an oom-pah plucked line
            for (int i = 0; i < 8; ++i) {
                const float t = static_cast<float>(i) * 0.3f;
                b.AddTone({.start = t,
                           .duration = 0.28f,
                           .freq = Note(steps[i] - 7, p),
                           .gain = 0.4f,
                           .attack = 0.003f,
                           .decay = 0.08f,
                           .wave = Wave::Triangle});
                Marimba(b, t + 0.15f, Note(steps[i] + 4, p), 0.15f);
            }
            b.WrapTail(1.0f);
            return b.Finish(0.6f, false);
        }
        case Sfx::LoopWhirl: {
            SynthBuffer b(2.0f);
            // The sweep period divides the loop, so the end meets the start.
            for (int i = 0; i < 4; ++i) {
                const float t = static_cast<float>(i) * 0.5f;
                b.AddNoise({.start = t,
                            .duration = 0.5f,
                            .gain = 0.5f,
                            .lowHz = 400,
                            .highHz = 1500,
                            .lowHzEnd = 1200,
                            .highHzEnd = 5000,
                            .attack = 0.2f,
                            .release = 0.25f,
                            .seed = static_cast<std::uint32_t>(i + 20)});
                b.AddTone({.start = t,
                           .duration = 0.5f,
                           .freq = 500,
                           .freqEnd = 900,
                           .gain = 0.12f,
                           .attack = 0.2f,
                           .release = 0.25f});
            }
            b.WrapTail(0.5f);
            return b.Finish(0.6f, false);
        }
        case Sfx::LoopPuzzle: {
            SynthBuffer b(2.4f);
            const int steps[] = {0, 2, 4, 7, 4, 2};
            for (int i = 0; i < 6; ++i) {
                Marimba(b, static_cast<float>(i) * 0.4f, Note(steps[i] + 7, p), 0.3f);
                b.AddTone({.start = static_cast<float>(i) * 0.4f,
                           .duration = 0.35f,
                           .freq = Note(steps[i] - 7, p),
                           .gain = 0.2f,
                           .attack = 0.01f,
                           .decay = 0.15f});
            }
            b.WrapTail(1.0f);
            return b.Finish(0.6f, false);
        }
        case Sfx::LoopPaint: {
            SynthBuffer b(1.0f);
            for (int i = 0; i < 4; ++i)
                b.AddNoise({.start = static_cast<float>(i) * 0.25f,
                            .duration = 0.25f,
                            .gain = 0.4f,
                            .lowHz = 600,
                            .highHz = 2500,
                            .lowHzEnd = 900,
                            .highHzEnd = 3500,
                            .attack = 0.08f,
                            .release = 0.1f,
                            .seed = static_cast<std::uint32_t>(i + 40)});
            b.WrapTail(0.25f);
            return b.Finish(0.45f, false);
        }
        case Sfx::LoopJarWait: {
            SynthBuffer b(3.2f);
            const int steps[] = {0, 4, 2, 4};
            for (int i = 0; i < 4; ++i) {
                b.AddTone({.start = static_cast<float>(i) * 0.8f,
                           .duration = 0.6f,
                           .freq = Note(steps[i] - 7, p),
                           .gain = 0.3f,
                           .attack = 0.03f,
                           .decay = 0.3f,
                           .wave = Wave::Triangle});
                Marimba(b, static_cast<float>(i) * 0.8f + 0.4f, Note(steps[i] + 7, p), 0.15f);
            }
            b.WrapTail(1.5f);
            return b.Finish(0.55f, false);
        }
    }
    return {};
}

}  // namespace

AssetJob SoundEffectJob(const SoundRow& row) {
    AssetJob job;
    job.key = std::string(row.key);
    job.type = "sound";
    job.family = "sound effects";
    job.recipe =
        kSfxRecipe + "|" + std::to_string(static_cast<int>(row.kind)) + "|" + std::to_string(row.pitch);
    const std::string file = "sounds/" + FileStem(row.key) + ".wav";
    job.files = {file};
    job.entry = SingleFileEntry(job.key, "sound", file);
    job.make = [file, row](const std::filesystem::path& packDir) {
        const MonoSound sound = Make(row.kind, row.pitch);
        return !sound.samples.empty() && WriteWav(packDir / file, sound);
    };
    return job;
}

std::vector<AssetJob> SoundEffectJobs() {
    std::vector<AssetJob> jobs;
    std::set<std::string> seen;
    for (const auto& row : kSoundEffects) {
        if (seen.insert(std::string(row.key)).second) jobs.push_back(SoundEffectJob(row));
    }
    for (const GameFamily* family : GameFamilies())
        for (const auto& row : family->effects)
            if (seen.insert(std::string(row.key)).second) jobs.push_back(SoundEffectJob(row));
    return jobs;
}

}  // namespace assetgen
