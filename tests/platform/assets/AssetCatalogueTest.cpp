// The asset catalogue on small packs written by each test: the index, later-frame loads, failures,
// refused paths and the release of unused assets.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/assets/AssetCatalogue.h"
#include "platform/assets/PictureDecoder.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/TestWav.h"
#include "platform/render/Camera.h"
#include "platform/render/Png.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Templates.h"
#include "support/TestEngine.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

void WritePng(const fs::path& path, int w, int h) {
    fs::create_directories(path.parent_path());
    Png::Write(path.string(), w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 200));
}

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

class AssetCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override { pack = fs::path(testing_support::MakeTempDir("asset-pack")) / "pack"; }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(pack.parent_path(), ec);
    }

    // Writes catalogue.json with the entries and initialises the catalogue; returns the done() flag.
    bool Init(const json& entries) {
        WriteCatalogue(entries);
        return InitAsIs();
    }
    void WriteCatalogue(const json& entries) {
        WriteText(pack / "catalogue.json", json{{"version", 1}, {"entries", entries}}.dump());
    }
    // A sprite through a catalogue of the test's own, opened on `dir`; null when it never came.
    std::shared_ptr<Sprite> LoadThrough(AssetCatalogue& other, const fs::path& dir, const std::string& key) {
        other.InitializeAsync(dir);
        std::shared_ptr<Sprite> sprite;
        other.LoadSprite(key, [&](auto s) { sprite = s; });
        for (int i = 0; i < 4 && !sprite; ++i) {
            other.WaitForWorker();
            engine.Step();
        }
        return sprite;
    }
    bool InitAsIs() {
        bool ok = false;
        bool called = false;
        catalogue.InitializeAsync(pack, [&](bool r) {
            ok = r;
            called = true;
        });
        EXPECT_FALSE(called);
        catalogue.WaitForWorker();
        engine.Step();
        EXPECT_TRUE(called);
        return ok;
    }
    void Frame() {
        catalogue.WaitForWorker();
        engine.Step();
    }

    testing_support::TestEngine engine;
    AssetCatalogue catalogue;
    fs::path pack;
};

TEST_F(AssetCatalogueTest, IndexesKeysPerTypeExactly) {
    Templates::Register("CatalogueTestOnlyInCode",
                        [](Transform* p) { return GameObject::Create("code", p); });
    ASSERT_TRUE(Init(json::array({
        {{"key", "correct_pop"}, {"type", "sound"}, {"file", "sounds/correct_pop.wav"}},
        {{"key", "Correct_Pop"}, {"type", "sound"}, {"file", "sounds/other.wav"}},
        {{"key", "img_apple"}, {"type", "picture"}, {"file", "pictures/apple.png"}},
        {{"key", "img_apple"}, {"type", "template"}},
        {{"key", "count"}, {"type", "spritelist"}, {"sprites", json::array()}},
        {{"key", "Andika"}, {"type", "font"}, {"file", "fonts/a.ttf"}},
        {{"key", "correct_pop"}, {"type", "sound"}, {"file", "sounds/dup.wav"}},
        {{"key", "what"}, {"type", "video"}, {"file", "v.mp4"}},
        {{"type", "sound"}, {"file", "nokey.wav"}},
    })));
    using Keys = std::vector<std::string>;
    EXPECT_EQ(catalogue.Keys(AssetType::Sound), (Keys{"correct_pop", "Correct_Pop"}));
    EXPECT_EQ(catalogue.Keys(AssetType::Picture), (Keys{"img_apple"}));
    EXPECT_EQ(catalogue.Keys(AssetType::SpriteList), (Keys{"count"}));
    EXPECT_EQ(catalogue.Keys(AssetType::Atlas), Keys{});
    EXPECT_TRUE(catalogue.Contains("img_apple", AssetType::Template));
    EXPECT_TRUE(catalogue.Contains("CatalogueTestOnlyInCode", AssetType::Template));
    const auto templates = catalogue.Keys(AssetType::Template);
    EXPECT_EQ(templates.front(), "img_apple");
    EXPECT_EQ(std::count(templates.begin(), templates.end(), "CatalogueTestOnlyInCode"), 1);
    EXPECT_FALSE(catalogue.Contains("CORRECT_POP", AssetType::Sound));
    EXPECT_FALSE(catalogue.Contains("correct_pop", AssetType::Picture));
    EXPECT_EQ(catalogue.ResolveFile("Andika", AssetType::Font), fs::weakly_canonical(pack / "fonts/a.ttf"));
    // The duplicate, the unknown type and the keyless entry are each named in an error.
    EXPECT_TRUE(engine.log().Contains(LogLevel::Error, "'correct_pop' (sound): appears twice"));
    EXPECT_TRUE(engine.log().Contains(LogLevel::Error, "unknown type \"video\""));
    EXPECT_TRUE(engine.log().Contains(LogLevel::Error, "needs a non-empty \"key\""));
}

TEST_F(AssetCatalogueTest, LoadsArriveOnALaterFrameWithTheirSettings) {
    testwav::WriteFile(pack / "sounds/pop.wav", testwav::MakeConstantWav(0.25f));
    WritePng(pack / "pictures/apple.png", 40, 20);
    WritePng(pack / "ui/panel.png", 64, 64);
    WritePng(pack / "count/1.png", 8, 8);
    WritePng(pack / "count/2.png", 16, 8);
    ASSERT_TRUE(Init(json::array({
        {{"key", "pop"}, {"type", "sound"}, {"file", "sounds/pop.wav"}},
        {{"key", "img_apple"},
         {"type", "picture"},
         {"file", "pictures/apple.png"},
         {"pivot", {0.5, 0.2}},
         {"pixelsPerUnit", 50}},
        {{"key", "ui_panel"}, {"type", "picture"}, {"file", "ui/panel.png"}, {"border", {4, 5, 6, 7}}},
        {{"key", "count"},
         {"type", "spritelist"},
         {"sprites", {{{"name", "count_1"}, {"file", "count/1.png"}}, {{"file", "count/2.png"}}}}},
        {{"key", "parts"},
         {"type", "atlas"},
         {"pixelsPerUnit", 200},
         {"pivot", {0.2, 0.2}},
         {"sprites",
          {{{"name", "head"}, {"file", "count/2.png"}, {"pivot", {0.5, 0.1}}},
           {{"name", "tail"}, {"file", "count/1.png"}, {"pixelsPerUnit", 10}}}}},
    })));

    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<Sprite> apple, panel;
    std::shared_ptr<SpriteList> list;
    std::shared_ptr<SpriteAtlas> atlas;
    int calls = 0;
    auto clipHandle = catalogue.LoadAudioClip("pop", [&](auto c) {
        clip = c;
        ++calls;
    });
    catalogue.LoadSprite("img_apple", [&](auto s) {
        apple = s;
        ++calls;
    });
    catalogue.LoadSprite("ui_panel", [&](auto s) {
        panel = s;
        ++calls;
    });
    catalogue.LoadSpriteList("count", [&](auto l) {
        list = l;
        ++calls;
    });
    catalogue.LoadAtlas("parts", [&](auto a) {
        atlas = a;
        ++calls;
    });
    catalogue.WaitForWorker();
    EXPECT_EQ(calls, 0);  // decoded already, but delivery waits for the next frame
    EXPECT_EQ(clipHandle.status(), AssetStatus::Pending);
    engine.Step();
    ASSERT_EQ(calls, 5);
    EXPECT_EQ(clipHandle.status(), AssetStatus::Succeeded);
    EXPECT_EQ(clipHandle.result(), clip);

    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "pop");
    EXPECT_NEAR(clip->length(), 0.25f, 1e-3f);
    ASSERT_TRUE(apple);
    EXPECT_EQ(apple->name(), "img_apple");
    EXPECT_EQ(apple->rect(), Rect(0, 0, 40, 20));
    EXPECT_EQ(apple->pivot(), (Vector2{0.5f, 0.2f}));
    EXPECT_EQ(apple->pixelsPerUnit(), 50.0f);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->border(), (Vector4{4, 5, 6, 7}));
    EXPECT_EQ(panel->pivot(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(panel->pixelsPerUnit(), 100.0f);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->sprites.size(), 2u);
    EXPECT_EQ(list->sprites[0]->name(), "count_1");
    EXPECT_EQ(list->sprites[1]->name(), "2");  // unnamed sprites take their file's name
    EXPECT_EQ(list->sprites[1]->rect().width, 16.0f);
    ASSERT_TRUE(atlas);
    ASSERT_TRUE(atlas->HasSprite("head"));
    EXPECT_EQ(atlas->GetSprite("head")->pivot(), (Vector2{0.5f, 0.1f}));
    EXPECT_EQ(atlas->GetSprite("head")->pixelsPerUnit(), 200.0f);  // from the entry
    ASSERT_TRUE(atlas->HasSprite("tail"));
    EXPECT_EQ(atlas->GetSprite("tail")->pivot(), (Vector2{0.2f, 0.2f}));
    EXPECT_EQ(atlas->GetSprite("tail")->pixelsPerUnit(), 10.0f);

    // A repeated request is served from what is held, still on a later frame.
    std::shared_ptr<AudioClip> again;
    catalogue.LoadAudioClip("pop", [&](auto c) { again = c; });
    EXPECT_FALSE(again);
    engine.Step();
    EXPECT_EQ(again, clip);
}

TEST_F(AssetCatalogueTest, RequestsMadeInsideACallbackWaitAnotherFrame) {
    testwav::WriteFile(pack / "a.wav", testwav::MakeConstantWav(0.1f));
    ASSERT_TRUE(Init(json::array({{{"key", "a"}, {"type", "sound"}, {"file", "a.wav"}}})));
    std::vector<std::string> order;
    catalogue.LoadAudioClip("a", [&](auto) {
        order.push_back("first");
        catalogue.LoadAudioClip("a", [&](auto c) { order.push_back(c ? "inner" : "inner-null"); });
        catalogue.LoadAudioClip("missing", [&](auto c) { order.push_back(c ? "?" : "missing-null"); });
    });
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "inner", "missing-null"}));
}

TEST_F(AssetCatalogueTest, LoadsAskedBeforeTheIndexWaitForIt) {
    testwav::WriteFile(pack / "a.wav", testwav::MakeConstantWav(0.1f));
    WriteText(pack / "catalogue.json",
              json{{"entries", {{{"key", "a"}, {"type", "sound"}, {"file", "a.wav"}}}}}.dump());
    catalogue.InitializeAsync(pack);
    std::shared_ptr<AudioClip> clip;
    catalogue.LoadAudioClip("a", [&](auto c) { clip = c; });
    for (int i = 0; i < 3 && !clip; ++i) Frame();
    EXPECT_TRUE(clip);
}

TEST_F(AssetCatalogueTest, FailuresCallBackWithNothingAndSaySo) {
    WriteText(pack / "broken.wav", "not a wave");
    WriteText(pack / "broken.png", "not a png");
    ASSERT_TRUE(Init(json::array({
        {{"key", "gone"}, {"type", "sound"}, {"file", "sounds/gone.wav"}},
        {{"key", "broken"}, {"type", "sound"}, {"file", "broken.wav"}},
        {{"key", "broken"}, {"type", "picture"}, {"file", "broken.png"}},
        {{"key", "half"}, {"type", "spritelist"}, {"sprites", {{{"file", "broken.png"}}}}},
    })));
    const struct {
        const char* what;
        std::function<void(std::function<void(bool)>)> load;
        const char* logged;
    } cases[] = {
        {"key not in the pack", [&](auto cb) { catalogue.LoadAudioClip("nope", [cb](auto c) { cb(!c); }); },
         "no sound 'nope' in the pack"},
        {"key of another type", [&](auto cb) { catalogue.LoadSprite("gone", [cb](auto s) { cb(!s); }); },
         "no picture 'gone' in the pack"},
        {"missing file", [&](auto cb) { catalogue.LoadAudioClip("gone", [cb](auto c) { cb(!c); }); },
         "sound 'gone' failed to load"},
        {"broken sound", [&](auto cb) { catalogue.LoadAudioClip("broken", [cb](auto c) { cb(!c); }); },
         "broken.wav: unknown sound format"},
        {"broken picture", [&](auto cb) { catalogue.LoadSprite("broken", [cb](auto s) { cb(!s); }); },
         "picture 'broken' failed to load"},
        {"broken list member", [&](auto cb) { catalogue.LoadSpriteList("half", [cb](auto l) { cb(!l); }); },
         "spritelist 'half' failed to load"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int nullCalls = 0;
        int calls = 0;
        c.load([&](bool isNull) {
            ++calls;
            nullCalls += isNull;
        });
        EXPECT_EQ(calls, 0);
        Frame();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(nullCalls, 1);
        EXPECT_TRUE(engine.log().Contains(LogLevel::Error, c.logged));
    }
    EXPECT_EQ(catalogue.loadedCount(), 0);
}

// Every button of a screen asks for its picture: a missing one is one error line, not one per ask.
TEST_F(AssetCatalogueTest, AMissingPictureIsReportedOnceAndNamedByTheStartUpCheck) {
    WritePng(pack / "ui/here.png", 4, 4);
    WriteText(pack / "voices/hi.wav", "RIFF");
    ASSERT_TRUE(Init(json::array({
        {{"key", "here"}, {"type", "picture"}, {"file", "ui/here.png"}},
        {{"key", "gone"}, {"type", "picture"}, {"file", "ui/gone.png"}},
        {{"key", "hi"}, {"type", "sound"}, {"file", "voices/hi.wav"}},
    })));
    for (int ask = 0; ask < 85; ++ask) {
        catalogue.LoadSprite("gone");
        catalogue.LoadSprite("unknown");
        Frame();
    }
    EXPECT_EQ(engine.log().Count("picture 'gone' failed to load"), 1);
    EXPECT_EQ(engine.log().Count("no picture 'unknown' in the pack"), 1);
    EXPECT_EQ(catalogue.MissingOf({{"here", AssetType::Picture}, {"hi", AssetType::Sound}}),
              std::vector<std::string>{});
    const auto missing = catalogue.MissingOf(
        {{"here", AssetType::Picture}, {"gone", AssetType::Picture}, {"unknown", AssetType::Sound}});
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_NE(missing[0].find("picture 'gone' ("), std::string::npos) << missing[0];
    EXPECT_NE(missing[0].find("gone.png"), std::string::npos) << missing[0];
    EXPECT_NE(missing[1].find("sound 'unknown' (not in the catalogue)"), std::string::npos) << missing[1];
}

TEST_F(AssetCatalogueTest, MissingOrMalformedCatalogueLeavesAnEmptyIndex) {
    const struct {
        const char* what;
        const char* text;  // null: no catalogue file at all
        const char* logged;
    } cases[] = {
        {"no file", nullptr, "cannot read"},
        {"not json", "{\"entries\": [", "not valid JSON"},
        {"not an object", "[1, 2]", "needs an object"},
        {"entries not a list", "{\"entries\": {}}", "needs an object"},
        {"unknown version", "{\"version\": 2, \"entries\": []}", "unknown catalogue version 2"},
        // Found by fuzzing: a number no double holds is an out-of-range error, not a parse error.
        {"number out of range", "{\"entries\": [{\"key\": \"a\", \"type\": \"picture\", \"ppu\": 1e400}]}",
         "catalogue.json"},
        {"version out of range", "{\"version\": 1e400, \"entries\": []}", "catalogue.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(pack);
        if (c.text) WriteText(pack / "catalogue.json", c.text);
        engine.log().Clear();
        EXPECT_FALSE(InitAsIs());
        EXPECT_TRUE(catalogue.isInitialized());
        EXPECT_TRUE(engine.log().Contains(LogLevel::Error, c.logged));
        for (int t = 0; t < kAssetTypeCount; ++t) {
            if (static_cast<AssetType>(t) != AssetType::Template) {
                EXPECT_TRUE(catalogue.Keys(static_cast<AssetType>(t)).empty());
            }
        }
    }
}

TEST_F(AssetCatalogueTest, FilesOutsideThePackAreRefused) {
    const fs::path outside = pack.parent_path() / "outside";
    testwav::WriteFile(outside / "secret.wav", testwav::MakeConstantWav(0.1f));
    testwav::WriteFile(pack / "sounds/ok.wav", testwav::MakeConstantWav(0.1f));
    fs::create_directory_symlink(outside, pack / "link");
    fs::create_symlink(outside / "secret.wav", pack / "sounds/leak.wav");
    fs::create_symlink(pack / "sounds/ok.wav",
                       pack / "sounds/alias.wav");  // a link that stays inside is fine
    const std::string absolute = (outside / "secret.wav").string();
    ASSERT_TRUE(Init(json::array({
        {{"key", "abs"}, {"type", "sound"}, {"file", absolute}},
        {{"key", "up"}, {"type", "sound"}, {"file", "../outside/secret.wav"}},
        {{"key", "deep"}, {"type", "sound"}, {"file", "sounds/../../outside/secret.wav"}},
        {{"key", "symlink"}, {"type", "sound"}, {"file", "link/secret.wav"}},
        {{"key", "filelink"}, {"type", "sound"}, {"file", "sounds/leak.wav"}},
        {{"key", "alias"}, {"type", "sound"}, {"file", "sounds/alias.wav"}},
        {{"key", "backslash"}, {"type", "sound"}, {"file", "..\\outside\\secret.wav"}},
        {{"key", "atlas"}, {"type", "atlas"}, {"sprites", {{{"name", "x"}, {"file", "../x.png"}}}}},
        {{"key", "ok"}, {"type", "sound"}, {"file", "sounds/ok.wav"}},
    })));
    EXPECT_EQ(catalogue.Keys(AssetType::Sound), (std::vector<std::string>{"alias", "ok"}));
    EXPECT_FALSE(catalogue.Contains("atlas", AssetType::Atlas));
    for (const char* key : {"'abs'", "'up'", "'deep'", "'symlink'", "'filelink'", "'backslash'", "'atlas'"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(engine.log().Contains(LogLevel::Error, std::string(key)));
    }
    EXPECT_TRUE(engine.log().Contains(LogLevel::Error, "resolves outside the pack folder"));

    std::shared_ptr<AudioClip> clip;
    bool called = false;
    catalogue.LoadAudioClip("symlink", [&](auto c) {
        clip = c;
        called = true;
    });
    Frame();
    EXPECT_TRUE(called);
    EXPECT_FALSE(clip);
}

TEST_F(AssetCatalogueTest, ReleaseUnusedDropsOnlyWhatNothingHolds) {
    testwav::WriteFile(pack / "a.wav", testwav::MakeConstantWav(0.1f));
    WritePng(pack / "p.png", 4, 4);
    ASSERT_TRUE(Init(json::array({{{"key", "a"}, {"type", "sound"}, {"file", "a.wav"}},
                                  {{"key", "p"}, {"type", "picture"}, {"file", "p.png"}}})));
    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<Texture> texture;
    catalogue.LoadAudioClip("a", [&](auto c) { clip = c; });
    catalogue.LoadSprite("p", [&](auto s) { texture = s->texture(); });  // only the texture is kept
    Frame();
    ASSERT_EQ(catalogue.loadedCount(), 2);
    EXPECT_EQ(catalogue.ReleaseUnused(), 0);
    clip.reset();
    EXPECT_EQ(catalogue.ReleaseUnused(), 1);
    texture.reset();
    EXPECT_EQ(catalogue.ReleaseUnused(), 1);
    EXPECT_EQ(catalogue.loadedCount(), 0);
}

TEST_F(AssetCatalogueTest, OneAssetLetGoIsDroppedAtOnceOnlyWhenNothingHoldsIt) {
    WritePng(pack / "p.png", 4, 4);
    WritePng(pack / "q.png", 4, 4);
    ASSERT_TRUE(Init(json::array({{{"key", "p"}, {"type", "picture"}, {"file", "p.png"}},
                                  {{"key", "q"}, {"type", "picture"}, {"file", "q.png"}}})));
    std::shared_ptr<Sprite> held;
    catalogue.LoadSprite("p", [&](auto s) { held = s; });
    catalogue.LoadSprite("q");
    Frame();
    ASSERT_EQ(catalogue.loadedCount(), 2);
    EXPECT_FALSE(catalogue.ReleaseIfUnheld(AssetType::Picture, "p")) << "a held picture stays";
    EXPECT_FALSE(catalogue.ReleaseIfUnheld(AssetType::Sound, "q")) << "another type of the same key";
    EXPECT_FALSE(catalogue.ReleaseIfUnheld(AssetType::Picture, "none"));
    EXPECT_TRUE(catalogue.ReleaseIfUnheld(AssetType::Picture, "q"));
    EXPECT_EQ(catalogue.loadedCount(), 1);
    // Asked for again, it is read anew and still arrives.
    std::shared_ptr<Sprite> again;
    catalogue.LoadSprite("q", [&](auto s) { again = s; });
    Frame();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->texture()->width(), 4);
}

TEST_F(AssetCatalogueTest, TemplatesAreBuiltOnALaterFrame) {
    Templates::Register("CatalogueTestBalloon",
                        [](Transform* parent) { return GameObject::Create("Balloon", parent); });
    ASSERT_TRUE(Init(json::array({{{"key", "CatalogueTestBalloon"}, {"type", "template"}}})));
    GameObject* parent = GameObject::Create("Parent");
    GameObject* made = nullptr;
    int calls = 0;
    auto handle =
        catalogue.InstantiateTemplate("CatalogueTestBalloon", parent->transform(), [&](GameObject* go) {
            made = go;
            ++calls;
        });
    catalogue.InstantiateTemplate("CatalogueTestNoSuchTemplate", nullptr, [&](GameObject* go) {
        EXPECT_EQ(go, nullptr);
        ++calls;
    });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(handle.status(), AssetStatus::Pending);
    engine.Step();
    EXPECT_EQ(calls, 2);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name, "Balloon");
    EXPECT_EQ(made->transform()->parent(), parent->transform());
    EXPECT_EQ(handle.result().get(), made);
}

TEST_F(AssetCatalogueTest, ACallbackThatThrowsIsLoggedAndOthersStillRun) {
    ASSERT_FALSE(InitAsIs());  // no catalogue: every key is missing
    bool second = false;
    catalogue.LoadAudioClip("x", [](auto) { throw std::runtime_error("boom"); });
    catalogue.LoadAudioClip("y", [&](auto) { second = true; });
    Frame();
    EXPECT_TRUE(second);
    EXPECT_TRUE(engine.log().Contains(LogLevel::Exception, "boom"));
}

TEST(AssetCatalogueDefaultPack, SitsNextToTheExecutable) {
    const fs::path dir = AssetCatalogue::DefaultPackDir("ignored");
    EXPECT_EQ(dir.filename(), "assets");
    EXPECT_EQ(dir.parent_path(), fs::read_symlink("/proc/self/exe").parent_path());
}

}  // namespace
namespace {
class LoadWaiter : public Component {
public:
    std::vector<std::string> got;
    Routine LoadBothCo(AssetCatalogue* catalogue) {
        std::shared_ptr<Sprite> apple =
            co_await catalogue->LoadSprite("img_apple").WaitForLoad().Within(5.0f);
        got.push_back(apple ? apple->name() : "none");
        std::shared_ptr<Sprite> missing =
            co_await catalogue->LoadSprite("img_none").WaitForLoad().Within(5.0f);
        got.push_back(missing ? missing->name() : "none");
    }
};
}  // namespace

TEST_F(AssetCatalogueTest, ARoutineAwaitsALoadAndReadsNothingForAFailedOne) {
    WritePng(pack / "pictures/apple.png", 4, 4);
    ASSERT_TRUE(
        Init(json::array({{{"key", "img_apple"}, {"type", "picture"}, {"file", "pictures/apple.png"}}})));
    auto* w = GameObject::Create("LoadWaiter")->AddComponent<LoadWaiter>();
    w->StartRoutine(w->LoadBothCo(&catalogue));
    for (int i = 0; i < 4 && w->got.size() < 2; ++i) Frame();
    EXPECT_EQ(w->got, (std::vector<std::string>{"img_apple", "none"}));
    EXPECT_TRUE(engine.log().Contains("no picture 'img_none' in the pack"));
}

}  // namespace platform

namespace platform {
namespace {

TEST_F(AssetCatalogueTest, PicturesLargerThanTheScreenAreDecodedToTheSizeThatCoversIt) {
    Screen::SetSize(200, 100);  // with the tenth of margin: 220 x 110
    WritePng(pack / "ui/backdrop.png", 600, 300);
    WritePng(pack / "ui/strip.png", 600, 50);
    WritePng(pack / "pictures/small.png", 100, 50);
    ASSERT_TRUE(Init(json::array({{{"key", "backdrop"}, {"type", "picture"}, {"file", "ui/backdrop.png"}},
                                  {{"key", "strip"}, {"type", "picture"}, {"file", "ui/strip.png"}},
                                  {{"key", "small"}, {"type", "picture"}, {"file", "pictures/small.png"}}})));
    const struct {
        const char* key;
        int width, height, storedWidth, storedHeight;
        const char* family;
    } cases[] = {
        {"backdrop", 600, 300, 220, 110, "ui"},  // larger on both sides: shrunk, still covering
        {"strip", 600, 50, 600, 50, "ui"},       // a strip drawn across the screen keeps its height
        {"small", 100, 50, 100, 50, "pictures"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        std::shared_ptr<Sprite> sprite;
        catalogue.LoadSprite(c.key, [&](auto s) { sprite = s; });
        Frame();
        ASSERT_NE(sprite, nullptr);
        const Texture& t = *sprite->texture();
        EXPECT_EQ(t.width(), c.width);
        EXPECT_EQ(t.height(), c.height);
        EXPECT_EQ(t.pixelWidth(), c.storedWidth);
        EXPECT_EQ(t.pixelHeight(), c.storedHeight);
        EXPECT_EQ(t.family, c.family);
        // Drawn the same size in the world, and the same colour.
        EXPECT_FLOAT_EQ(sprite->size().x, static_cast<float>(c.width) / sprite->pixelsPerUnit());
        EXPECT_EQ(t.GetPixel(c.width / 2, c.height / 2), Color::FromBytes(200, 200, 200, 200));
    }

    AssetCatalogue whole;
    whole.SetShrinkToScreen(false);
    const std::shared_ptr<Sprite> full = LoadThrough(whole, pack, "backdrop");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->texture()->pixelWidth(), 600);
    Screen::SetSize(1280, 720);
}

TEST_F(AssetCatalogueTest, APackOpenedThroughALinkNamesItsTextureFamiliesByFolder) {
    WritePng(pack / "ui/button.png", 20, 20);
    WriteCatalogue(json::array({{{"key", "button"}, {"type", "picture"}, {"file", "ui/button.png"}}}));
    const fs::path link = pack.parent_path() / "linked-pack";
    std::error_code ec;
    fs::create_directory_symlink(pack, link, ec);
    ASSERT_FALSE(ec) << ec.message();
    AssetCatalogue linked;
    const std::shared_ptr<Sprite> sprite = LoadThrough(linked, link, "button");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture()->family, "ui");
}

TEST_F(AssetCatalogueTest, AtlasPartsKeepTwiceThePixelsTheCameraDrawsThemWith) {
    // 360 pixels over 8 units: 45 on screen per unit, as the game's camera at 1280x720.
    Screen::SetSize(640, 360);
    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->AddComponent<Camera>()->orthographicSize = 4.0f;
    WritePng(pack / "parts/arm.png", 400, 200);
    WritePng(pack / "parts/eye.png", 40, 40);
    WritePng(pack / "pictures/arm.png", 400, 200);
    ASSERT_TRUE(Init(json::array({{{"key", "parts"},
                                   {"type", "atlas"},
                                   {"sprites",
                                    {{{"name", "arm"}, {"file", "parts/arm.png"}, {"pixelsPerUnit", 200}},
                                     {{"name", "eye"}, {"file", "parts/eye.png"}, {"pixelsPerUnit", 100}}}}},
                                  {{"key", "arm"}, {"type", "picture"}, {"file", "pictures/arm.png"}}})));
    std::shared_ptr<SpriteAtlas> atlas;
    std::shared_ptr<Sprite> picture;
    catalogue.LoadAtlas("parts", [&](auto a) { atlas = a; });
    catalogue.LoadSprite("arm", [&](auto s) { picture = s; });
    Frame();
    ASSERT_NE(atlas, nullptr);
    ASSERT_NE(picture, nullptr);
    const struct {
        std::shared_ptr<Sprite> sprite;
        int storedWidth, storedHeight;
    } cases[] = {
        {atlas->GetSprite("arm"), 180, 90},  // 2 x 45 / 200 of its pixels
        {atlas->GetSprite("eye"), 40, 40},   // 0.9 of them: not worth a softer picture
        {picture, 400, 200},                 // plain pictures are drawn at any size
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.sprite, nullptr);
        SCOPED_TRACE(c.sprite->name());
        EXPECT_EQ(c.sprite->texture()->pixelWidth(), c.storedWidth);
        EXPECT_EQ(c.sprite->texture()->pixelHeight(), c.storedHeight);
    }
    EXPECT_FLOAT_EQ(atlas->GetSprite("arm")->size().x, 2.0f) << "the part is as large in the world";
    Screen::SetSize(1280, 720);
}

TEST_F(AssetCatalogueTest, FreedPicturePixelsAreReadAgainFromTheFile) {
    WritePng(pack / "p.png", 6, 4);
    ASSERT_TRUE(Init(json::array({{{"key", "p"}, {"type", "picture"}, {"file", "p.png"}}})));
    std::shared_ptr<Sprite> sprite;
    catalogue.LoadSprite("p", [&](auto s) { sprite = s; });
    Frame();
    ASSERT_NE(sprite, nullptr);
    Texture& t = *sprite->texture();
    ASSERT_TRUE(t.ReleasePixels()) << "a pack picture may be freed once a window holds it";
    EXPECT_EQ(t.decodedBytes(), 0u);
    EXPECT_EQ(t.GetPixel(5, 3), Color::FromBytes(200, 200, 200, 200));
    EXPECT_EQ(t.decodedBytes(), 6u * 4u * 4u);
}

TEST_F(AssetCatalogueTest, WhatNothingHoldsGoesAtASceneChangeOrOnceIdleForAWhile) {
    WritePng(pack / "held.png", 4, 4);
    WritePng(pack / "dropped.png", 4, 4);
    ASSERT_TRUE(Init(json::array({{{"key", "held"}, {"type", "picture"}, {"file", "held.png"}},
                                  {{"key", "dropped"}, {"type", "picture"}, {"file", "dropped.png"}}})));
    std::shared_ptr<Sprite> held;
    catalogue.LoadSprite("held", [&](auto s) { held = s; });
    catalogue.LoadSprite("dropped");
    Frame();
    ASSERT_EQ(catalogue.loadedCount(), 2);
    engine.Advance(AssetCatalogue::kIdleReleaseSeconds * 0.5f);
    EXPECT_EQ(catalogue.loadedCount(), 2) << "kept while it may be asked for again soon";
    engine.Advance(AssetCatalogue::kIdleReleaseSeconds * 0.5f + 1.0f);
    EXPECT_EQ(catalogue.loadedCount(), 1) << "what nothing held for a while is dropped; the held one stays";

    // A scene change drops what the old scene held at once.
    SceneManager::RegisterScene("CatalogueTestScene", [] {});
    held.reset();
    ASSERT_TRUE(SceneManager::LoadScene("CatalogueTestScene"));
    engine.Step();
    EXPECT_EQ(catalogue.loadedCount(), 0);
}

TEST(PictureShrinkTest, ClearPixelsDoNotDarkenTheColourTheyAreAveragedWith) {
    const std::vector<std::uint8_t> redAndClear = {255, 0, 0, 255, 0, 0, 0, 0};
    EXPECT_EQ(detail::Shrink(redAndClear, 2, 1, 1, 1), (std::vector<std::uint8_t>{255, 0, 0, 128}));
    // A 3 x 1 row to 2 x 1: each target pixel covers one and a half source pixels.
    const std::vector<std::uint8_t> ramp = {0, 0, 0, 255, 90, 90, 90, 255, 180, 180, 180, 255};
    EXPECT_EQ(detail::Shrink(ramp, 3, 1, 2, 1),
              (std::vector<std::uint8_t>{30, 30, 30, 255, 150, 150, 150, 255}));
}

}  // namespace
}  // namespace platform
