// The second and third characters from their templates and the default pack: every reaction plays through
// the reaction queue and every frame of every clip shows exactly the sprites its data names; contact
// sheets of all three characters' clips are written to the build folder for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "characters/AnimController.h"
#include "characters/CharacterTemplates.h"
#include "characters/MonkeyAnimSequence.h"
#include "characters/MonkeyController.h"
#include "platform/assets/AssetCatalogue.h"
#include "platform/backend/headless/HeadlessWindow.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Templates.h"
#include "support/TestEngine.h"

namespace {

using Anim = Constants::MONKEY_ANIMATIONS;

class SecondThirdCharactersTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(GAME_PACK_DIR) + "/catalogue.json"))
            GTEST_SKIP() << "no pack at " << GAME_PACK_DIR;
        bool ready = false;
        platform::AssetCatalogue::Main().InitializeAsync(GAME_PACK_DIR, [&](bool ok) { ready = ok; });
        ASSERT_TRUE(Pump([&] { return ready; }));
    }
    bool Pump(const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) {
            platform::AssetCatalogue::Main().WaitForWorker();
            engine.Step();
        }
        return done();
    }
    // One character from its template, its parts loaded.
    AnimController* Make(const char* key, platform::Vector3 at = {0, 0, 0}) {
        platform::GameObject* m = platform::Templates::Instantiate(key);
        if (!m) return nullptr;
        m->transform()->SetPosition(at);
        auto* p = m->GetComponentInChildren<AnimController>();
        if (!p || !Pump([&] { return !p->animLib->sprites.empty(); })) return nullptr;
        return p;
    }
    // Every layer object shows the sprite of the clip's frame `k`, or nothing where that frame is blank.
    static void ExpectShows(AnimController* p, DataAnim& anim, int k) {
        for (size_t li = 0; li < anim.layers.size(); ++li) {
            const DataLayerFrame& f = anim.layers[li].frames[static_cast<size_t>(k)];
            platform::GameObject* obj = p->layerObjects[li].get();
            ASSERT_NE(obj, nullptr);
            auto* r = obj->GetComponent<platform::SpriteRenderer>();
            if (f.isBlank) {
                EXPECT_FALSE(r->enabled() && obj->activeSelf() && r->sprite)
                    << anim.name << " frame " << k << " layer " << li + 1 << " shows a blank frame";
                continue;
            }
            ASSERT_TRUE(r->sprite) << anim.name << " frame " << k << " layer " << li + 1;
            EXPECT_EQ(r->sprite->name(), f.graphic) << anim.name << " frame " << k << " layer " << li + 1;
        }
    }
    void Shoot(const std::string& name) {
        engine.Step();
        window.Present(platform::RenderSystem::CurrentFrame());
        window.RenderLastFrame().SavePng(std::string(GAME_BINARY_DIR) + "/" + name);
    }
    testing_support::TestEngine engine;
    platform::HeadlessWindow window{{"characters", 1600, 900}};
};

TEST_P(SecondThirdCharactersTest, EveryReactionPlaysThroughTheQueue) {
    AnimController* p = Make(GetParam());
    ASSERT_NE(p, nullptr);
    auto* monkey = p->gameObject()->transform()->parent()->gameObject()->GetComponent<MonkeyController>();
    ASSERT_NE(monkey, nullptr);
    MonkeyAnimSequence* seq = monkey->activeSequence.get();
    ASSERT_NE(seq, nullptr);
    seq->Stop();
    const std::pair<Anim, const char*> steps[] = {
        {Anim::WALK, "animRun"},
        {Anim::FLIP, "animJump"},
        {Anim::CLIMB, "animRun"},
        {Anim::SIDE_TAKE, "animSideTake"},
        {Anim::IDLE, "animStand"},
        {Anim::SMILE, "animSmile"},
        {Anim::SMILE_WIDE, "animOpenSmile"},
        {Anim::SIDE_SMILE, "animSideSmile"},
        {Anim::SIDE_SMILE_WIDE, "animSideOpenSmile"},
        {Anim::SIDE_IDLE, "animSideStand"},
        {Anim::NO, "animNo"},
        {Anim::YES, "animYes"},
    };
    for (const auto& [step, clip] : steps) seq->AddStep(step, AnimPlayMode::Once, 1);
    seq->PlayNextStep();
    std::vector<std::string> played;
    uint64_t id = 0;
    engine.RunUntil(
        [&] {
            if (p->playId() != id && p->activeAnim()) {
                id = p->playId();
                played.emplace_back(p->activeAnim()->name);
            }
            return played.size() == std::size(steps) && !p->isPlaying;
        },
        30);
    std::vector<std::string> wanted;
    for (const auto& s : steps) wanted.emplace_back(s.second);
    EXPECT_EQ(played, wanted);
    EXPECT_EQ(engine.log().CountAtLeast(platform::LogLevel::Warning), 0)
        << testing::PrintToString(engine.log().TextsAtLeast(platform::LogLevel::Warning));
}

TEST_P(SecondThirdCharactersTest, EveryFrameOfEveryClipShowsItsSprites) {
    AnimController* p = Make(GetParam());
    ASSERT_NE(p, nullptr);
    AnimLibrary& lib = *p->animLib;
    ASSERT_EQ(lib.anims.size(), 14u);
    // one part object per layer of the first clip, named after it (twin names included)
    const DataAnim& first = lib.anims.front();
    ASSERT_EQ(p->layerObjects.size(), first.layers.size());
    for (size_t li = 0; li < first.layers.size(); ++li)
        EXPECT_EQ(p->layerObjects[li]->name, first.layers[li].name) << "layer " << li + 1;
    for (DataAnim& anim : lib.anims) {
        for (const DataLayer& l : anim.layers)
            for (const DataLayerFrame& f : l.frames)
                if (!f.isBlank) {
                    EXPECT_TRUE(lib.sprites.count(f.graphic)) << "no art for " << f.graphic;
                }
        for (int k = 0; k < anim.getFrameCount(); ++k) {
            p->HoldAnimFrame(anim.name, k);
            engine.Step();
            ExpectShows(p, anim, k);
        }
    }
    EXPECT_EQ(engine.log().CountAtLeast(platform::LogLevel::Warning), 0)
        << testing::PrintToString(engine.log().TextsAtLeast(platform::LogLevel::Warning));
}

// The clips the reactions play, by each character's own names for them.
struct Reactions {
    const char* key;
    const char* jump;
    const char* run;
    const char* gestures[3];
};
constexpr Reactions kReactions[] = {
    {characters::kTobbleTemplate, "side jump", "run", {"no", "yes", "side take"}},
    {characters::kQuennaTemplate, "animJump", "animRun", {"animNo", "animYes", "animSideTake"}},
    {characters::kFerrickTemplate, "animJump", "animRun", {"animNo", "animYes", "animSideTake"}},
};

class ReactionSheetsTest : public SecondThirdCharactersTest {};

// Sheets to look at: each clip at a telling frame, then every frame of the jump, the run and the
// gestures the reactions play.
TEST_P(ReactionSheetsTest, ContactSheets) {
    const std::string key = GetParam();
    const Reactions* r = nullptr;
    for (const Reactions& c : kReactions)
        if (key == c.key) r = &c;
    ASSERT_NE(r, nullptr);
    AnimController* probe = Make(key.c_str(), {100, 0, 0});
    ASSERT_NE(probe, nullptr);
    std::vector<std::pair<std::string, int>> clips;
    for (const DataAnim& a : probe->animLib->anims) clips.emplace_back(a.name, a.getFrameCount() / 2);
    std::vector<std::pair<std::string, int>> run, jump, gestures;
    auto frames = [&](const char* name, std::vector<std::pair<std::string, int>>& into) {
        const DataAnim* a = probe->animLib->GetAnim(name);
        ASSERT_NE(a, nullptr) << name;
        for (int k = 0; k < a->getFrameCount(); ++k) into.emplace_back(name, k);
    };
    for (const char* name : r->gestures) frames(name, gestures);
    frames(r->run, run);
    frames(r->jump, jump);

    auto sheet = [&](const std::vector<std::pair<std::string, int>>& cells, const std::string& file) {
        for (platform::GameObject* o : platform::FindGameObjectsWithTag("SheetCell")) platform::Destroy(o);
        engine.Step();
        const int cols = 10;
        const int rows = static_cast<int>((cells.size() + cols - 1) / cols);
        platform::GameObject* cam = platform::GameObject::Create("Main Camera");
        cam->tag = "SheetCell";
        auto* camera = cam->AddComponent<platform::Camera>();
        // Tall enough for the rows and wide enough for the columns on the 16:9 window.
        camera->orthographicSize = std::max(
            {2.7f * static_cast<float>(rows), 3.2f * static_cast<float>(cols) * 9.0f / 32.0f + 0.4f, 6.4f});
        camera->backgroundColor = platform::Color(0.93f, 0.96f, 1.0f, 1.0f);
        cam->transform()->SetPosition({3.2f * (cols - 1) / 2.0f, -5.2f * (rows - 1) / 2.0f + 1.8f, -10});
        // Each cell plays its clip from the start and stops on its frame: the player lays a frame out
        // as it plays, not when a frame is merely held.
        std::vector<AnimController*> players;
        for (size_t i = 0; i < cells.size(); ++i) {
            const float x = 3.2f * static_cast<float>(i % cols);
            const float y = -5.2f * static_cast<float>(i / cols);
            AnimController* p = Make(key.c_str(), {x, y, 0});
            ASSERT_NE(p, nullptr);
            p->gameObject()->transform()->parent()->gameObject()->tag = "SheetCell";
            players.push_back(p);
        }
        for (size_t i = 0; i < cells.size(); ++i)
            players[i]->PlayAnim(DataAnimPlayback(cells[i].first, AnimPlayMode::Once));
        for (int step = 0; step < 400; ++step) {
            bool all = true;
            for (size_t i = 0; i < cells.size(); ++i) {
                AnimController* p = players[i];
                if (p->isPlaying && p->activeFrame >= static_cast<float>(cells[i].second) - 0.5f)
                    p->StopAnim();
                all = all && !p->isPlaying;
            }
            if (all) break;
            engine.Step();
        }
        engine.Step();
        Shoot(file);
    };
    std::string stem = key;
    sheet(clips, stem + "_clips.png");
    sheet(run, stem + "_run.png");
    sheet(jump, stem + "_jump.png");
    sheet(gestures, stem + "_gestures.png");
    EXPECT_EQ(engine.log().CountAtLeast(platform::LogLevel::Error), 0);
}

// The pixels one layer draws on a small screen framing the figure, every other shown layer hidden.
std::vector<bool> DrawnBy(testing_support::TestEngine& engine, platform::HeadlessWindow& screen,
                          const std::vector<platform::GameObject*>& shown, size_t only) {
    for (size_t i = 0; i < shown.size(); ++i) shown[i]->SetActive(i == only);
    engine.Step();
    screen.Present(platform::RenderSystem::CurrentFrame());
    const std::vector<std::uint8_t>& px = screen.RenderLastFrame().pixels();
    std::vector<bool> out(px.size() / 4);
    for (size_t i = 0; i < out.size(); ++i)  // against the camera's clear colour, 237 245 255
        out[i] =
            std::abs(px[i * 4] - 237) + std::abs(px[i * 4 + 1] - 245) + std::abs(px[i * 4 + 2] - 255) > 24;
    for (platform::GameObject* o : shown) o->SetActive(true);
    return out;
}

// The run and the jump turn the figure about; an arm or a hand drawn in front of the face may touch its
// edge but never lies across it: in every frame that shows the face, no arm or hand layer in front of it
// has more than a fifth of its pixels on the face's.
TEST_P(ReactionSheetsTest, NoArmLiesAcrossTheFaceInTheRunOrTheJump) {
    const std::string key = GetParam();
    const Reactions* r = nullptr;
    for (const Reactions& c : kReactions)
        if (key == c.key) r = &c;
    ASSERT_NE(r, nullptr);
    platform::HeadlessWindow screen{{"faces", 200, 200}};
    platform::GameObject* cam = platform::GameObject::Create("Main Camera");
    auto* camera = cam->AddComponent<platform::Camera>();
    camera->orthographicSize = 2.6f;
    camera->backgroundColor = platform::Color(237 / 255.0f, 245 / 255.0f, 1.0f, 1.0f);
    cam->transform()->SetPosition({0, 1.9f, -10});
    AnimController* p = Make(key.c_str());
    ASSERT_NE(p, nullptr);
    int faces = 0;
    for (const char* clip : {r->run, r->jump}) {
        const DataAnim* anim = p->animLib->GetAnim(clip);
        ASSERT_NE(anim, nullptr) << clip;
        for (int k = 0; k < anim->getFrameCount(); ++k) {
            // Played as a loop and stopped on the frame, so that nothing the end of a clip starts moves it.
            p->PlayAnim(DataAnimPlayback(clip, AnimPlayMode::Loop));
            for (int step = 0; step < 400 && p->activeFrame < static_cast<float>(k) - 0.5f; ++step)
                engine.Step();
            p->StopAnim();
            engine.Step();
            std::vector<platform::GameObject*> shown;
            std::vector<size_t> limbs;
            size_t face = SIZE_MAX;
            for (size_t li = 0; li < p->layerObjects.size() && li < anim->layers.size(); ++li) {
                platform::GameObject* o = p->layerObjects[li].get();
                auto* spr = o ? o->GetComponent<platform::SpriteRenderer>() : nullptr;
                if (!spr || !o->activeSelf() || !spr->sprite) continue;
                std::string sprite = spr->sprite->name();
                for (char& ch : sprite) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                if (anim->layers[li].name == "face") face = shown.size();
                // the layers come front first: an arm or hand before the face is drawn over it
                if (face == SIZE_MAX &&
                    (sprite.find("arm") != std::string::npos || sprite.find("hand") != std::string::npos))
                    limbs.push_back(shown.size());
                shown.push_back(o);
            }
            if (face == SIZE_MAX) continue;  // the back of the head
            const std::vector<bool> facePixels = DrawnBy(engine, screen, shown, face);
            ASSERT_GT(std::count(facePixels.begin(), facePixels.end(), true), 50)
                << clip << " frame " << k << ": the face draws nothing on the screen";
            ++faces;
            for (size_t limb : limbs) {
                const std::vector<bool> limbPixels = DrawnBy(engine, screen, shown, limb);
                long on = 0;
                for (size_t i = 0; i < limbPixels.size(); ++i) on += limbPixels[i] && facePixels[i];
                const long all = std::count(limbPixels.begin(), limbPixels.end(), true);
                EXPECT_LE(on * 5, all)
                    << key << " " << clip << " frame " << k << ": layer \"" << shown[limb]->name
                    << "\" lies across the face (" << on << " of its " << all << " pixels on it)";
            }
        }
    }
    EXPECT_GT(faces, 10) << "frames that show the face";
}

INSTANTIATE_TEST_SUITE_P(Characters, SecondThirdCharactersTest,
                         ::testing::Values(characters::kQuennaTemplate, characters::kFerrickTemplate));
INSTANTIATE_TEST_SUITE_P(Characters, ReactionSheetsTest,
                         ::testing::Values(characters::kTobbleTemplate, characters::kQuennaTemplate,
                                           characters::kFerrickTemplate));

}  // namespace
