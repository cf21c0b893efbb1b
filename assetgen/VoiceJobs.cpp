// The voice prompts: named prompts, then every key the voice-key rule can make for numbers, letters, words,
// shapes and colours.
#include <set>
#include <string>

#include "assetgen/Families.h"
#include "assetgen/GameFamily.h"
#include "assetgen/KeyNames.h"
#include "assetgen/SourceHashes.h"
#include "assetgen/VoiceSynth.h"
#include "assetgen/VoiceTable.h"
#include "assetgen/WordBankTable.h"

namespace assetgen {

namespace {

// The recipe holds the synthesis code, so a change to the voice or its trimming respeaks every prompt.
const std::string kVoiceRecipe =
    std::string("voice/slt|") + source_hash::kVoiceSynth_cpp + source_hash::kWavFile_cpp;

VoiceSynth& ProcessVoice() {
    static VoiceSynth synth;  // one per worker process
    return synth;
}

// The plural a child hears for "v_" + noun + "s" (the counting game says "Count the" + plural).
std::string SpokenPlural(const std::string& noun) {
    static const std::pair<const char*, const char*> kIrregular[] = {
        {"foot", "feet"}, {"tooth", "teeth"}, {"mouse", "mice"},  {"sheep", "sheep"}, {"fish", "fish"},
        {"deer", "deer"}, {"feet", "feet"},   {"leaf", "leaves"}, {"peas", "peas"},   {"hair", "hair"},
    };
    for (const auto& [one, many] : kIrregular) {
        if (noun == one) return many;
    }
    const auto ends = [&](const std::string& tail) {
        return noun.size() >= tail.size() && noun.compare(noun.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (ends("s") || ends("x") || ends("ch") || ends("sh")) return noun + "es";
    if (ends("y") && noun.size() > 1 && std::string("aeiou").find(noun[noun.size() - 2]) == std::string::npos)
        return noun.substr(0, noun.size() - 1) + "ies";
    return noun + "s";
}

struct VoiceRow {
    std::string key;
    std::string text;
    float pitch = 1.0f;
};

// The three recordings of a number or a letter: plain, brighter, lower, so that hearing one after another
// does not sound like a machine repeating itself.
struct Variant {
    const char* ending;
    float pitch;
};
constexpr Variant kVariants[3] = {{".", 1.0f}, {"!", 1.08f}, {".", 0.94f}};

std::vector<VoiceRow> AllVoiceRows() {
    std::vector<VoiceRow> rows;
    for (const auto& line : kPromptVoices) rows.push_back({std::string(line.key), std::string(line.text)});
    for (const GameFamily* family : GameFamilies())
        for (const auto& line : family->voices)
            rows.push_back({std::string(line.key), std::string(line.text)});
    for (int n = kLowestSpokenNumber; n <= kHighestSpokenNumber; ++n) {
        const std::string said = n < 0 ? "minus " + std::to_string(-n) : std::to_string(n);
        if (n <= 9) {
            for (int v = 0; v < 3; ++v)
                rows.push_back({"v_n" + std::to_string(n) + "_" + std::to_string(v),
                                said + kVariants[v].ending, kVariants[v].pitch});
        } else {
            rows.push_back({"v_n" + std::to_string(n) + "_0", said + "."});
        }
    }
    for (int i = 0; i < 26; ++i) {
        const std::string letter(1, static_cast<char>('a' + i));
        const std::string said(kLetterNames[static_cast<std::size_t>(i)]);
        // The rule says the letter alone for digit 0 and adds "1" or "2" for the others.
        rows.push_back({"v_" + letter, said + kVariants[0].ending, kVariants[0].pitch});
        rows.push_back({"v_" + letter + "1", said + kVariants[1].ending, kVariants[1].pitch});
        rows.push_back({"v_" + letter + "2", said + kVariants[2].ending, kVariants[2].pitch});
    }
    for (const auto& w : kWordBank) rows.push_back({"v_" + std::string(w.word), std::string(w.word) + "."});
    for (auto shape : kShapeNames) {
        rows.push_back({"v_" + std::string(shape), std::string(shape) + "."});
        rows.push_back({"v_" + std::string(shape) + "s", std::string(shape) + "s."});
    }
    for (auto colour : kColourNames) rows.push_back({"v_" + std::string(colour), std::string(colour) + "."});
    // Counting sets speak "v_" + picture name + "s".
    for (const auto& w : kWordBank) {
        if (w.hasPicture)
            rows.push_back({"v_" + std::string(w.word) + "s", SpokenPlural(std::string(w.word)) + "."});
    }
    return rows;
}

}  // namespace

AssetJob VoiceJob(const std::string& key, const std::string& text, float pitch) {
    AssetJob job;
    job.key = key;
    job.type = "sound";
    job.family = "voices";
    job.speech = true;
    job.recipe = kVoiceRecipe + "|" + text + "|" + std::to_string(pitch);
    const std::string file = "voices/" + FileStem(key) + ".wav";
    job.files = {file};
    job.entry = SingleFileEntry(key, "sound", file);
    job.make = [file, text, pitch](const std::filesystem::path& packDir) {
        MonoSound sound = ProcessVoice().Speak(text, pitch);
        if (sound.samples.empty()) return false;
        return WriteWav(packDir / file, sound);
    };
    return job;
}

std::vector<AssetJob> VoiceJobs() {
    std::vector<AssetJob> jobs;
    std::set<std::string> seen;
    for (auto& row : AllVoiceRows()) {
        if (!seen.insert(row.key).second) continue;  // the first text for a key wins
        jobs.push_back(VoiceJob(row.key, row.text, row.pitch));
    }
    return jobs;
}

}  // namespace assetgen
