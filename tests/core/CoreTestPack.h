#pragma once
// A small asset pack written by a test: silent WAV sounds of chosen lengths and flat-colour PNG
// pictures, with its catalogue.json, plus the managers that read it (asset index on its own
// catalogue, sound service) on one object.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/AssetManager.h"
#include "platform/assets/AssetCatalogue.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Png.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "support/TestEngine.h"

namespace core_test {

namespace fs = std::filesystem;

// PCM16 mono at the mixer rate, all zeros, `seconds` long.
inline std::string SilentWavBytes(float seconds) {
    const auto frames = static_cast<uint32_t>(std::lround(seconds * platform::AudioClip::kSampleRate));
    const uint32_t dataBytes = frames * 2;
    std::ostringstream out;
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(platform::AudioClip::kSampleRate);
    u32(platform::AudioClip::kSampleRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    const std::vector<char> zeros(dataBytes, 0);
    out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    return out.str();
}

class TestPack {
public:
    explicit TestPack(fs::path dir) : dir_(std::move(dir)) { fs::create_directories(dir_ / "files"); }
    ~TestPack() {
        // A reader still waiting on a sound that was never released gets an empty file, so the
        // catalogue's worker can be joined.
        for (const auto& [key, path] : slow_) {
            const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            ::unlink(path.c_str());
        }
    }
    TestPack(const TestPack&) = delete;
    TestPack& operator=(const TestPack&) = delete;

    TestPack& Sound(const std::string& key, float seconds) {
        const std::string file = "files/s" + std::to_string(entries_.size()) + ".wav";
        std::ofstream(dir_ / file, std::ios::binary) << SilentWavBytes(seconds);
        entries_.push_back({{"key", key}, {"type", "sound"}, {"file", file}});
        return *this;
    }
    // A sound whose file is a pipe: its load waits until the test calls Release, so a test decides
    // how long the load takes.
    TestPack& SlowSound(const std::string& key) {
        const std::string file = "files/s" + std::to_string(entries_.size()) + ".wav";
        const fs::path path = dir_ / file;
        ::mkfifo(path.c_str(), 0600);
        slow_[key] = path.string();
        entries_.push_back({{"key", key}, {"type", "sound"}, {"file", file}});
        return *this;
    }
    // Hands the waiting load its file (blocks until the load has opened it).
    void Release(const std::string& key, float seconds) { Feed(key, SilentWavBytes(seconds)); }
    // A picture whose file is a pipe, as SlowSound: its load waits until ReleasePicture.
    TestPack& SlowPicture(const std::string& key) {
        const std::string file = "files/p" + std::to_string(entries_.size()) + ".png";
        const fs::path path = dir_ / file;
        ::mkfifo(path.c_str(), 0600);
        slow_[key] = path.string();
        entries_.push_back({{"key", key}, {"type", "picture"}, {"file", file}});
        return *this;
    }
    void ReleasePicture(const std::string& key, int w = 100, int h = 100) {
        const fs::path made = dir_ / ("released_" + key + ".png");
        platform::Png::Write(made.string(), w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 255));
        std::ifstream in(made, std::ios::binary);
        Feed(key, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    // A w x h picture of one colour at 100 pixels per unit.
    TestPack& Picture(const std::string& key, int w = 100, int h = 100, uint8_t red = 200) {
        const std::string file = "files/p" + std::to_string(entries_.size()) + ".png";
        std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 255);
        for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = red;
        platform::Png::Write((dir_ / file).string(), w, h, rgba);
        entries_.push_back({{"key", key}, {"type", "picture"}, {"file", file}});
        return *this;
    }
    // A picture entry whose file is not a picture: listed in the index, fails to load.
    TestPack& BrokenPicture(const std::string& key) {
        const std::string file = "files/p" + std::to_string(entries_.size()) + ".png";
        std::ofstream(dir_ / file) << "not a picture";
        entries_.push_back({{"key", key}, {"type", "picture"}, {"file", file}});
        return *this;
    }
    void Write() const {
        std::ofstream(dir_ / "catalogue.json")
            << nlohmann::json{{"version", 1}, {"entries", nlohmann::json(entries_)}}.dump();
    }
    const fs::path& dir() const { return dir_; }
    bool HasUnreleased() const { return !slow_.empty(); }

private:
    void Feed(const std::string& key, const std::string& bytes) {
        auto it = slow_.find(key);
        if (it == slow_.end()) return;
        const int fd = ::open(it->second.c_str(), O_WRONLY);
        if (fd >= 0) {
            size_t written = 0;
            while (written < bytes.size()) {
                const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
                if (n <= 0) break;
                written += static_cast<size_t>(n);
            }
            ::close(fd);
        }
        ::unlink(it->second.c_str());
        slow_.erase(it);
    }

    fs::path dir_;
    std::vector<nlohmann::json> entries_;
    std::map<std::string, std::string> slow_;
};

// A fresh engine, a catalogue on the test's pack and the asset index reading it, on one kept object
// that the managers under test are added to.
class PackRig {
public:
    PackRig() : pack(fs::path(engine.dataDir()) / "pack") {}

    // Writes the pack, then builds the managers object (inactive while the components are added, so
    // every creation step sees its catalogue) and waits for the index.
    template <class... Managers>
    platform::GameObject* Start(const std::function<void(platform::GameObject*)>& configure = {}) {
        pack.Write();
        catalogue.SetPackDir(pack.dir());
        managers = platform::GameObject::Create("Managers");
        managers->SetActive(false);
        assets = managers->AddComponent<AssetManager>();
        assets->catalogue = &catalogue;
        (managers->AddComponent<Managers>(), ...);
        if (configure) configure(managers);
        managers->SetActive(true);
        // Nothing has asked for a sound yet, so waiting on the worker is safe even with slow sounds.
        for (int i = 0; i < 600 && !assets->initComplete; ++i) {
            catalogue.WaitForWorker();
            engine.Step();
        }
        return managers;
    }

    // One frame, after the worker has finished what was asked, so loads land on the next frame. While
    // a slow sound is held back the worker may be waiting on it, so the frame does not wait.
    void Step() {
        if (!pack.HasUnreleased()) catalogue.WaitForWorker();
        engine.Step();
    }
    void Advance(float seconds) {
        const double end = platform::Time::timeAsDouble() + seconds - 1e-6;
        while (platform::Time::timeAsDouble() < end) Step();
    }
    bool RunUntil(const std::function<bool()>& predicate, float maxSeconds) {
        const int frames = static_cast<int>(std::ceil(maxSeconds / testing_support::TestEngine::kFrame));
        for (int i = 0; i < frames; ++i) {
            if (predicate()) return true;
            Step();
        }
        return predicate();
    }

    testing_support::TestEngine engine;
    platform::AssetCatalogue catalogue;
    TestPack pack;
    platform::GameObject* managers = nullptr;
    AssetManager* assets = nullptr;
};

}  // namespace core_test
