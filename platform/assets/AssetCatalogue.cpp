// Asynchronous loads of the asset catalogue and their delivery on the main thread.

#include "platform/assets/AssetCatalogue.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/Engine.h"
#include "platform/assets/PictureDecoder.h"
#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Resolve multiplies the screen size by this and rounds up, so a screen 1000 pixels wide gives a
// limit of 1100.
constexpr float kScreenMargin = 1.1f;
constexpr float kAtlasHeadroom = 2.0f;

// Catalogues alive on the main thread; the engine's frame hook serves them all.
std::vector<AssetCatalogue*>& LiveCatalogues() {
    // The AssetCatalogue constructor calls this function, so the list is complete before a static
    // catalogue is, and is therefore destroyed after it. The catalogue's destructor can still take
    // itself off the list.
    static std::vector<AssetCatalogue*> live;
    return live;
}

const EngineModule kCatalogueModule("assets", [](Engine& engine) {
    // After input polling, which shares the phase.
    engine.AddFrameHook(
        FramePhase::EarlyFrame,
        [] {
            // Callbacks run inside this loop and may create or destroy catalogues. The loop walks
            // a copy and looks each pointer up in the real list before using it; a catalogue
            // destroyed by an earlier callback is skipped without being touched.
            const auto live = LiveCatalogues();
            for (AssetCatalogue* c : live) {
                if (std::find(LiveCatalogues().begin(), LiveCatalogues().end(), c) !=
                    LiveCatalogues().end()) {
                    c->DeliverCompletions();
                }
            }
        },
        10);
    SceneManager::SetUnloadUnusedAssetsHandler([] {
        for (AssetCatalogue* c : LiveCatalogues()) c->ReleaseUnused();
    });
    // Registered without afterObjects, so it runs while the game's objects still exist. No
    // callback that captured one of them is left to run later.
    engine.AddShutdownHook([] {
        for (AssetCatalogue* c : LiveCatalogues()) c->DropPendingCallbacks();
    });
});

template <class F>
void GuardedCallback(const F& fn) {
    // One callback that throws a standard exception is logged and does not keep the rest of the
    // frame's callbacks from running.
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(e, "asset callback");
    }
}

// The pack folder a file lies in, two levels deep at most ("ui", "monkeys/tobble").
// The index keeps its files resolved, so the pack folder is resolved the same way (a pack given by a
// relative path or through a link would otherwise name every family "../..").
fs::path ResolvedPackRoot(const fs::path& packDir) {
    std::error_code ec;
    fs::path root = fs::weakly_canonical(packDir, ec);
    return ec ? packDir : root;
}

// Works on path text alone, so both paths must be resolved beforehand. With the root /p,
// /p/monkeys/tobble/arm.png gives "monkeys/tobble", /p/a/b/c/x.png gives "a/b", and /p/x.png,
// which has no folder of its own, gives "pack", as does a file outside the root.
std::string FamilyOf(const fs::path& packRoot, const fs::path& file) {
    const fs::path rel = file.lexically_relative(packRoot).parent_path();
    if (!rel.empty() && *rel.begin() == "..") return "pack";
    std::string family;
    int depth = 0;
    for (const auto& part : rel) {
        if (depth++ == 2) break;
        if (!family.empty()) family += '/';
        family += part.string();
    }
    return family.empty() ? "pack" : family;
}

std::string Describe(AssetType type, const std::string& key) {
    return std::string(ToString(type)) + " '" + key + "'";
}

}  // namespace

// Run fills index and errors on the worker; frame and callback belong to the main thread.
// DeliverCompletions reads the results only after it has seen done.
struct AssetCatalogue::InitJob : detail::AssetJob {
    fs::path dir;
    std::int64_t frame = 0;
    std::function<void(bool)> callback;
    CatalogueIndex index;
    std::vector<std::string> errors;

    void Run() override { index = CatalogueIndex::Load(dir, errors); }
};

// Holds copies of everything the worker needs, the catalogue entry included, so decoding never
// reaches into index_, which the main thread may replace meanwhile. Run leaves raw pixels or a
// clip, and Finish turns them into a finished asset.
struct AssetCatalogue::LoadJob : detail::AssetJob {
    AssetType type = AssetType::Sound;
    std::string key;
    fs::path packDir;
    CatalogueEntry entry;
    std::shared_ptr<AudioClip> clip;
    std::vector<detail::DecodedPicture> pictures;
    int maxWidth = 0;  // pictures larger than this on both sides are shrunk to it
    int maxHeight = 0;
    // World pixels per unit on screen (0: unknown): an atlas part is decoded no finer than this allows.
    float screenPixelsPerUnit = 0.0f;
    // Starts non-empty on purpose: Run clears it only on success, so a job that ends early or by
    // an exception is still a failure to Finish.
    std::string error = "decoding stopped unexpectedly";

    // A character's parts are fine pictures drawn small (200 pixels a unit, on a screen of about 45): they
    // keep twice the pixels they are drawn with at rest, room for a part scaled up to twice its size.
    void ShrinkToDrawnSize(detail::DecodedPicture& picture, float pixelsPerUnit) const {
        // Written as negated comparisons so that NaN is turned away along with zero and negative
        // values.
        if (!(screenPixelsPerUnit > 0.0f) || !(pixelsPerUnit > 0.0f)) return;
        // With 200 pixels a unit in the picture and 45 on the screen, the scale is 2 * 45 / 200 =
        // 0.45, and a part 400 pixels wide is reduced to 180. Only pixelWidth and pixelHeight
        // change; width and height, from which Finish sizes the sprite, stay as they were.
        const float scale = kAtlasHeadroom * screenPixelsPerUnit / pixelsPerUnit;
        if (scale >= 0.75f) return;  // too little to win for a softer picture
        const int w =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.pixelWidth) * scale)));
        const int h =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.pixelHeight) * scale)));
        picture.rgba = detail::Shrink(picture.rgba, picture.pixelWidth, picture.pixelHeight, w, h);
        picture.pixelWidth = w;
        picture.pixelHeight = h;
    }

    bool StillInside(const fs::path& file) {
        // The pack may have changed since it was indexed (a symlink swapped in); check again before reading.
        std::error_code ec;
        const fs::path root = fs::weakly_canonical(packDir, ec);
        const fs::path real = fs::weakly_canonical(file, ec);
        // Both paths have had their links followed, so a link inside the pack counts by its
        // target. For the root /pack and the target /other/x.png the relative path is
        // ../other/x.png, and the leading ".." gives it away.
        const auto rel = real.lexically_relative(root);
        if (ec || rel.empty() || *rel.begin() == "..") {
            error = file.string() + " resolves outside the pack folder";
            return false;
        }
        return true;
    }

    void Run() override {
        if (type == AssetType::Sound) {
            if (!StillInside(entry.file)) return;
            clip = AudioClip::LoadFile(entry.file, key, &error);
            if (clip) error.clear();
            return;
        }
        // Serves single pictures, lists and atlases alike, and it is all or nothing: when one
        // picture fails, Run returns with error still set, and Finish ignores those decoded before
        // it.
        for (const auto& sprite : entry.sprites) {
            if (!StillInside(sprite.file)) return;
            detail::DecodedPicture picture;
            if (!detail::DecodePngCovering(sprite.file, maxWidth, maxHeight, picture, error)) return;
            if (type == AssetType::Atlas) ShrinkToDrawnSize(picture, sprite.pixelsPerUnit);
            pictures.push_back(std::move(picture));
        }
        error.clear();
    }
};

// The cache itself accounts for one reference, so a count above one means somebody else holds the
// asset. Holding a single sprite or its texture is enough to keep the whole list or atlas. A copy
// in a waiter counts too, which protects an asset that is ready but not yet delivered.
bool AssetCatalogue::Loaded::InUse() const {
    auto spriteInUse = [](const std::shared_ptr<Sprite>& s) {
        return s && (s.use_count() > 1 || s->texture().use_count() > 1);
    };
    if (clip && clip.use_count() > 1) return true;
    if (spriteInUse(sprite)) return true;
    if (list) {
        if (list.use_count() > 1) return true;
        for (const auto& s : list->sprites) {
            if (spriteInUse(s)) return true;
        }
    }
    if (atlas) {
        if (atlas.use_count() > 1) return true;
        for (const auto& s : atlas->GetSprites()) {
            if (spriteInUse(s)) return true;
        }
    }
    return false;
}

AssetCatalogue& AssetCatalogue::Main() {
    static AssetCatalogue catalogue;
    return catalogue;
}

fs::path AssetCatalogue::DefaultPackDir(const char* argv0) {
    std::error_code ec;
    // This link exists on Linux and does not depend on the working directory. Elsewhere argv0 is
    // made absolute against the working directory, and if that fails as well the result is the
    // relative folder "assets".
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) {
        exe = fs::absolute(fs::path(argv0 ? argv0 : ""), ec);
        if (ec) exe.clear();
    }
    return exe.parent_path() / "assets";
}

// Being on the list is what gets a catalogue served each frame. The list has no lock, so
// catalogues must be created and destroyed on the main thread.
AssetCatalogue::AssetCatalogue() { LiveCatalogues().push_back(this); }

AssetCatalogue::~AssetCatalogue() { std::erase(LiveCatalogues(), this); }

void AssetCatalogue::InitializeAsync(std::function<void(bool)> done) {
    InitializeAsync(packDir_, std::move(done));
}

void AssetCatalogue::InitializeAsync(fs::path dir, std::function<void(bool)> done) {
    // packDir_ changes at once, but the index in place keeps answering until DeliverCompletions
    // installs the new one.
    packDir_ = dir;
    auto job = std::make_shared<InitJob>();
    job->dir = std::move(dir);
    job->frame = Time::frameCount();
    job->callback = std::move(done);
    // The queue and the worker share the job. Its place in this vector decides the order in which
    // indexes are installed.
    initJobs_.push_back(job);
    worker_.Post(std::move(job));
}

std::vector<std::string> AssetCatalogue::Keys(AssetType type) const {
    std::vector<std::string> keys;
    if (index_) keys = index_->Keys(type);
    if (type == AssetType::Template) {
        for (auto& k : Templates::Keys()) {
            // A template that is both in the index and registered in code is listed once, at its
            // place in the index.
            if (!index_ || !index_->Find(k, AssetType::Template)) keys.push_back(k);
        }
    }
    return keys;
}

bool AssetCatalogue::Contains(const std::string& key, AssetType type) const {
    if (index_ && index_->Find(key, type)) return true;
    return type == AssetType::Template && Templates::Has(key);
}

std::optional<fs::path> AssetCatalogue::ResolveFile(const std::string& key, AssetType type) const {
    const CatalogueEntry* e = index_ ? index_->Find(key, type) : nullptr;
    if (!e) return std::nullopt;
    if (!e->file.empty()) return e->file;
    if (type == AssetType::Picture && !e->sprites.empty()) return e->sprites.front().file;
    return std::nullopt;
}

SpriteHandle AssetCatalogue::LoadSprite(const std::string& key,
                                        std::function<void(std::shared_ptr<Sprite>)> done) {
    auto state = std::make_shared<SpriteHandle::State>();
    state->key = key;
    // The handle and this callback share the state, so the load completes even if the caller drops
    // the handle. Result and status are set before done runs, so done sees a finished handle. The
    // three loaders below work the same way.
    Request(AssetType::Picture, key, [state, done = std::move(done)](const Loaded& a) {
        state->result = a.sprite;
        state->status = a.sprite ? AssetStatus::Succeeded : AssetStatus::Failed;
        if (done) done(a.sprite);
    });
    return SpriteHandle(state);
}

SpriteListHandle AssetCatalogue::LoadSpriteList(const std::string& key,
                                                std::function<void(std::shared_ptr<SpriteList>)> done) {
    auto state = std::make_shared<SpriteListHandle::State>();
    state->key = key;
    Request(AssetType::SpriteList, key, [state, done = std::move(done)](const Loaded& a) {
        state->result = a.list;
        state->status = a.list ? AssetStatus::Succeeded : AssetStatus::Failed;
        if (done) done(a.list);
    });
    return SpriteListHandle(state);
}

AudioClipHandle AssetCatalogue::LoadAudioClip(const std::string& key,
                                              std::function<void(std::shared_ptr<AudioClip>)> done) {
    auto state = std::make_shared<AudioClipHandle::State>();
    state->key = key;
    Request(AssetType::Sound, key, [state, done = std::move(done)](const Loaded& a) {
        state->result = a.clip;
        state->status = a.clip ? AssetStatus::Succeeded : AssetStatus::Failed;
        if (done) done(a.clip);
    });
    return AudioClipHandle(state);
}

AtlasHandle AssetCatalogue::LoadAtlas(const std::string& key,
                                      std::function<void(std::shared_ptr<SpriteAtlas>)> done) {
    auto state = std::make_shared<AtlasHandle::State>();
    state->key = key;
    Request(AssetType::Atlas, key, [state, done = std::move(done)](const Loaded& a) {
        state->result = a.atlas;
        state->status = a.atlas ? AssetStatus::Succeeded : AssetStatus::Failed;
        if (done) done(a.atlas);
    });
    return AtlasHandle(state);
}

// Goes straight to the template registry and not through Request: such a build needs no index, is
// not added to the noted requests and does not count in pendingCount().
TemplateHandle AssetCatalogue::InstantiateTemplate(const std::string& key, Transform* parent,
                                                   std::function<void(GameObject*)> done) {
    auto state = std::make_shared<TemplateHandle::State>();
    state->key = key;
    // The registry builds it on a later frame and logs an unknown key itself.
    Templates::InstantiateAsync(key, parent, [state, done = std::move(done)](GameObject* go) {
        state->result = Ref<GameObject>(go);
        state->status = go ? AssetStatus::Succeeded : AssetStatus::Failed;
        if (done) done(go);
    });
    return TemplateHandle(state);
}

void AssetCatalogue::Request(AssetType type, const std::string& key,
                             std::function<void(const Loaded&)> deliver) {
    Waiter w;
    w.frame = Time::frameCount();
    w.type = type;
    w.key = key;
    w.deliver = std::move(deliver);
    // Noted before Resolve, so the flag tells the state at the moment of asking. An asset still
    // being decoded counts as not decoded.
    if (noted_) noted_->push_back({type, key, cache_.count(CacheKey{static_cast<int>(type), key}) > 0});
    // Only a first index is waited for. Once one is installed, requests are resolved against it
    // even while another is being read.
    if (!index_ && !initJobs_.empty()) {
        w.awaitingIndex = true;  // resolved when the index arrives
    } else {
        Resolve(w);
    }
    waiters_.push_back(std::move(w));
}

// Ends in one of four ways: ready from the cache, joined to a load already running, ready with an
// empty asset because there is no entry, or a new job posted. It never calls back itself; even a
// cache hit waits for DeliverCompletions on a later frame.
void AssetCatalogue::Resolve(Waiter& w) {
    w.awaitingIndex = false;
    const CacheKey ck{static_cast<int>(w.type), w.key};
    if (auto it = cache_.find(ck); it != cache_.end()) {
        w.ready = true;
        w.asset = it->second;
        return;
    }
    // The running load will serve this waiter too: DeliverCompletions matches waiters by type and
    // key, so no second job is needed.
    if (inFlight_.count(ck)) return;
    const CatalogueEntry* entry = index_ ? index_->Find(w.key, w.type) : nullptr;
    if (!entry) {
        // insert reports whether the pair was new, so repeated requests for the same absent asset
        // log one line until the next index clears the set.
        if (reported_.insert(ck).second)
            Log::Error(index_ ? "Asset catalogue: no " + Describe(w.type, w.key) + " in the pack"
                              : "Asset catalogue: " + Describe(w.type, w.key) +
                                    " asked for before the catalogue was initialised");
        w.ready = true;
        return;
    }
    auto job = std::make_shared<LoadJob>();
    job->type = w.type;
    job->key = w.key;
    job->packDir = index_->packDir();
    job->entry = *entry;
    // An orthographic camera shows twice its size in world units from top to bottom, so a screen
    // 1080 high with size 12 gives 1080 / 24 = 45 pixels a unit. Camera and screen are read here
    // because Run is on the worker. Without a usable camera the value stays 0 and atlas parts are
    // not reduced.
    if (shrinkToScreen_ && Camera::main() && Camera::main()->orthographicSize > 0.0f)
        job->screenPixelsPerUnit =
            static_cast<float>(Screen::height()) / (2.0f * Camera::main()->orthographicSize);
    if (shrinkToScreen_) {
        // Nothing is drawn much larger than the screen it covers: a backdrop spills a little past its edges.
        job->maxWidth = static_cast<int>(std::ceil(static_cast<float>(Screen::width()) * kScreenMargin));
        job->maxHeight = static_cast<int>(std::ceil(static_cast<float>(Screen::height()) * kScreenMargin));
    }
    inFlight_[ck] = job;
    worker_.Post(std::move(job));
}

std::vector<std::string> AssetCatalogue::MissingOf(
    const std::vector<std::pair<std::string, AssetType>>& needed) const {
    std::vector<std::string> missing;
    for (const auto& [key, type] : needed) {
        const CatalogueEntry* entry = index_ ? index_->Find(key, type) : nullptr;
        if (!entry) {
            missing.push_back(Describe(type, key) + " (not in the catalogue)");
            continue;
        }
        std::vector<fs::path> files;
        if (!entry->file.empty()) files.push_back(entry->file);
        for (const CatalogueSprite& sprite : entry->sprites) files.push_back(sprite.file);
        for (const fs::path& file : files) {
            // The overload with an error code does not throw; a file that cannot be examined
            // counts as missing.
            std::error_code ec;
            if (!fs::is_regular_file(file, ec)) {
                missing.push_back(Describe(type, key) + " (" + file.string() + ")");
                // One line per asset is enough, even when several of its files are gone.
                break;
            }
        }
    }
    return missing;
}

void AssetCatalogue::InstallIndex(InitJob& job) {
    for (const auto& e : job.errors) Log::Error(e);
    // Must be worked out before index_ is replaced. Reading the same folder again keeps the
    // decoded assets; another folder empties the cache, since equal keys may mean different files
    // there.
    const bool samePack = index_ && index_->packDir() == job.dir;
    if (!samePack) cache_.clear();
    // Under the new index an asset that failed before may be logged once more.
    reported_.clear();
    index_ = std::make_shared<const CatalogueIndex>(std::move(job.index));
    Log::Info("Asset catalogue: " + std::to_string(index_->entryCount()) + " entries from " +
              job.dir.string());
}

AssetCatalogue::Loaded AssetCatalogue::Finish(LoadJob& job) {
    Loaded a;
    if (!job.error.empty()) {
        if (reported_.insert(CacheKey{static_cast<int>(job.type), job.key}).second)
            Log::Error("Asset catalogue: " + Describe(job.type, job.key) + " failed to load: " + job.error);
        return a;
    }
    // Textures are made here, on the main thread, where a window backend may attach its GPU copy.
    std::vector<std::shared_ptr<Sprite>> sprites;
    const fs::path packRoot = job.pictures.empty() ? fs::path() : ResolvedPackRoot(job.packDir);
    for (std::size_t i = 0; i < job.pictures.size() && i < job.entry.sprites.size(); ++i) {
        auto& pic = job.pictures[i];
        const CatalogueSprite& entrySprite = job.entry.sprites[i];
        // Two sizes go in: the picture's nominal size and the pixels really kept. The sprite's
        // rectangle below uses the nominal one, so a picture decoded smaller still takes the same
        // room on screen.
        auto texture = Texture::CreateScaled(pic.width, pic.height, pic.pixelWidth, pic.pixelHeight,
                                             std::move(pic.rgba), entrySprite.name);
        texture->family = FamilyOf(packRoot, entrySprite.file);
        // A window may free these pixels once uploaded: they can always be read again from the file.
        texture->AllowPixelRelease([file = entrySprite.file](std::vector<std::uint8_t>& rgba, int w, int h) {
            // Decodes at the size asked for, which may be the reduced one. The file path was
            // captured by value because the job is gone by the time this runs.
            std::string error;
            if (detail::DecodePngAt(file, w, h, rgba, error)) return true;
            Log::Error("Asset catalogue: " + error);
            return false;
        });
        sprites.push_back(Sprite::Create(
            texture, Rect(0, 0, static_cast<float>(pic.width), static_cast<float>(pic.height)),
            entrySprite.pivot, entrySprite.pixelsPerUnit, entrySprite.border, entrySprite.name));
    }
    switch (job.type) {
        case AssetType::Sound:
            a.clip = job.clip;
            break;
        case AssetType::Picture:
            if (!sprites.empty()) a.sprite = sprites.front();
            break;
        case AssetType::SpriteList:
            a.list = std::make_shared<SpriteList>(SpriteList{job.key, std::move(sprites)});
            break;
        case AssetType::Atlas:
            a.atlas = std::make_shared<SpriteAtlas>(job.key);
            for (auto& s : sprites) a.atlas->Add(std::move(s));
            break;
        case AssetType::Font:
        case AssetType::Template:
            break;
    }
    return a;
}

// The order matters: indexes are installed first, then requests that waited for one are resolved,
// then finished loads are collected, then idle assets are swept, and only then do callbacks run,
// with the catalogue in a settled state.
void AssetCatalogue::DeliverCompletions() {
    const std::int64_t now = Time::frameCount();
    if (deterministic_ && (!initJobs_.empty() || !inFlight_.empty())) worker_.WaitIdle();

    // A finished index, in the order the initialisations were asked for.
    std::vector<std::function<void()>> initCallbacks;
    // Nothing the worker wrote is read before done is seen. The loop stops at the first unfinished
    // job, so a later initialisation cannot overtake an earlier one, and the frame test keeps a
    // job from completing in the frame that asked for it.
    while (!initJobs_.empty() && initJobs_.front()->done.load(std::memory_order_acquire) &&
           initJobs_.front()->frame < now) {
        auto job = initJobs_.front();
        initJobs_.erase(initJobs_.begin());
        if (!job->thrown.empty()) Log::Error("Asset catalogue: reading the index failed: " + job->thrown);
        // Read before InstallIndex, which moves the index out of the job.
        const bool ok = job->index.valid();
        InstallIndex(*job);
        if (job->callback) initCallbacks.push_back([cb = job->callback, ok] { cb(ok); });
    }
    // With several initialisations queued, the waiting requests hold on until the last one is
    // installed and are looked up in that index.
    if (index_ && initJobs_.empty()) {
        for (auto& w : waiters_) {
            if (w.awaitingIndex) Resolve(w);
        }
    }

    // Finished loads: kept for later requests, handed to every waiter of that key.
    for (auto it = inFlight_.begin(); it != inFlight_.end();) {
        if (!it->second->done.load(std::memory_order_acquire)) {
            ++it;
            continue;
        }
        if (!it->second->thrown.empty())
            Log::Error("Asset catalogue: loading " + Describe(it->second->type, it->second->key) +
                       " failed: " + it->second->thrown);
        Loaded a = Finish(*it->second);
        const bool ok = a.clip || a.sprite || a.list || a.atlas;
        // Failures are not kept, so a later request for the same key tries the file again.
        if (ok) cache_[it->first] = a;
        for (auto& w : waiters_) {
            if (!w.ready && !w.awaitingIndex && w.type == it->second->type && w.key == it->second->key) {
                w.ready = true;
                w.asset = a;
            }
        }
        it = inFlight_.erase(it);
    }

    // Runs while the waiters still hold copies of what they are about to deliver, so a fresh asset
    // is not taken for an unheld one.
    SweepIdle();

    // Callbacks last, from a list taken out first: they may ask for more.
    std::vector<Waiter> due;
    std::vector<Waiter> later;
    // A request made on frame 7 and answered from the cache is ready at once but goes to later
    // while now is 7; it is delivered on frame 8 at the earliest.
    for (auto& w : waiters_) (w.ready && w.frame < now ? due : later).push_back(std::move(w));
    // Must be in place before the callbacks run, because a callback that loads something appends
    // to waiters_.
    waiters_ = std::move(later);
    for (auto& cb : initCallbacks) GuardedCallback(cb);
    for (auto& w : due) GuardedCallback([&] { w.deliver(w.asset); });
}

void AssetCatalogue::DropPendingCallbacks() {
    // Loads already posted carry on and can still reach the cache; there is just nobody left to
    // tell. Index jobs stay queued as well, without their callbacks.
    waiters_.clear();
    for (auto& job : initJobs_) job->callback = {};
}

void AssetCatalogue::SweepIdle() {
    // Screens inside one scene (the games of a run) end without a scene change: what nothing has held for
    // a while goes too. Checked twice a second.
    const float now = Time::unscaledTime();
    // The second test notices a clock that started again. With nextSweep_ at 100.5 and now at 0,
    // now is below 99.5, so the sweep runs instead of waiting a hundred seconds.
    if (now < nextSweep_ && now >= nextSweep_ - 1.0f) return;
    nextSweep_ = now + 0.5f;
    for (auto it = cache_.begin(); it != cache_.end();) {
        Loaded& a = it->second;
        if (a.InUse()) {
            a.unheldSince = -1.0f;
        } else if (a.unheldSince < 0.0f || a.unheldSince > now) {
            // Starts the countdown, or restarts it when the stamp lies in the future because the
            // clock was reset. An asset first found unheld at 20.0 goes at the first sweep from
            // 30.0 on, unless a sweep in between finds it in use and clears the stamp.
            a.unheldSince = now;
        } else if (now - a.unheldSince >= kIdleReleaseSeconds) {
            it = cache_.erase(it);
            continue;
        }
        ++it;
    }
}

bool AssetCatalogue::ReleaseIfUnheld(AssetType type, const std::string& key) {
    auto it = cache_.find(CacheKey{static_cast<int>(type), key});
    // False covers both an asset that is not kept and one still held. A load in progress is not in
    // cache_ yet, so it is not cancelled.
    if (it == cache_.end() || it->second.InUse()) return false;
    cache_.erase(it);
    return true;
}

// Pays no heed to unheldSince: whatever is unheld at this moment goes without the wait that
// SweepIdle grants.
int AssetCatalogue::ReleaseUnused() {
    int released = 0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.InUse()) {
            ++it;
        } else {
            it = cache_.erase(it);
            ++released;
        }
    }
    return released;
}

}  // namespace platform
