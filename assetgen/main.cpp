// assetgen: writes the default asset pack (and, on request, a contact sheet of its pictures).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "assetgen/ContactSheet.h"
#include "assetgen/Families.h"
#include "assetgen/GameFamily.h"
#include "assetgen/PackBuilder.h"
#include "assetgen/VoiceSynth.h"
#include "assetgen/WavFile.h"

namespace {
// Turns the command line into PackBuilder options, queues the job lists on one builder and builds
// once. A leading --say takes a separate path that only speaks texts to WAV files and stops before
// any pack is built. The contact sheet comes last because it is drawn from the pack folder. The
// exit code is 0 on success, 1 when a write or the build fails and 2 for an argument that isn't
// understood.
void PrintUsage() {
    std::printf(
        "usage: assetgen [--out DIR] [--jobs N] [--force] [--contact-sheet FILE.png]\n"
        "  --out DIR             pack folder (default %s)\n"
        "  --jobs N              threads and speech workers (default: all cores)\n"
        "  --force               remake every entry\n"
        "  --contact-sheet FILE  after building, write every picture of the pack into one PNG\n"
        "  --say DIR TEXT...     speak each text as a prompt would be spoken, into DIR/say_N.wav, and stop\n",
        ASSETGEN_DEFAULT_OUT);
}
}  // namespace

int main(int argc, char** argv) {
    assetgen::PackBuilder::Options options;
    options.packDir = ASSETGEN_DEFAULT_OUT;
    // hardware_concurrency() may return 0 when the core count can't be told, so the floor keeps at
    // least one thread.
    options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string contactSheet;
    // Spellings of letters and numbers are chosen by ear (and by bench/tools/voice_check.py) from this.
    if (argc >= 3 && std::string(argv[1]) == "--say") {
        assetgen::VoiceSynth synth;
        const std::filesystem::path dir = argv[2];
        std::filesystem::create_directories(dir);
        // Texts start at argv[3], so the first one becomes say_0.wav. With a folder and no text
        // the loop is skipped and the run still succeeds.
        for (int i = 3; i < argc; ++i) {
            const assetgen::MonoSound sound = synth.Speak(argv[i]);
            if (!assetgen::WriteWav(dir / ("say_" + std::to_string(i - 3) + ".wav"), sound)) return 1;
        }
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but stands last falls through to the unknown-argument
        // branch: a final "--out" ends with exit code 2.
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            options.packDir = argv[++i];
        } else if (arg == "--jobs" && hasValue) {
            // atoi gives 0 for text that isn't a number, so "--jobs abc" and "--jobs 0" both end
            // up as one thread.
            options.threads = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--force") {
            options.force = true;
        } else if (arg == "--contact-sheet" && hasValue) {
            contactSheet = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return 0;
        } else {
            std::fprintf(stderr, "assetgen: unknown argument %s\n", arg.c_str());
            PrintUsage();
            return 2;
        }
    }

    assetgen::PackBuilder builder(options);
    builder.Add(assetgen::VoiceJobs());
    builder.Add(assetgen::SoundEffectJobs());
    builder.Add(assetgen::MusicJobs());
    builder.Add(assetgen::FontJobs());
    builder.Add(assetgen::WordPictureJobs());
    builder.Add(assetgen::UiPictureJobs());
    builder.Add(assetgen::MonkeyJobs());
    builder.Add(assetgen::GameFamilyJobs());
    const bool built = builder.Build();

    // The sheet is attempted even when the build reported failure, so the result of Build() is
    // kept and returned only afterwards.
    if (!contactSheet.empty() && !assetgen::WriteContactSheet(options.packDir, contactSheet)) return 1;
    return built ? 0 : 1;
}
