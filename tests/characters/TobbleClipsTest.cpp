// The first character's template on its own libraries: every clip plays through headless with every
// sprite it names in the pack, the reactions reach the master clips by their own names, and a contact
// sheet of one frame of each clip is written for a person to look at.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "animdata/first/TobbleLibraries.h"
#include "characters/AnimController.h"
#include "characters/CharacterTemplates.h"
#include "platform/backend/headless/HeadlessWindow.h"
#include "platform/scene/Templates.h"
#include "support/PictureStage.h"

namespace {

class TobbleClipsTest : public testing_support::PictureStage {
protected:
    // A first character at `pos`; its player and its two libraries once the parts have arrived.
    AnimController* MakeTobble(platform::Vector3 pos) {
        platform::GameObject* m = platform::Templates::Instantiate(characters::kTobbleTemplate);
        if (!m) return nullptr;
        m->transform()->SetPosition(pos);
        auto* player = m->GetComponentInChildren<AnimController>();
        if (!player) return nullptr;
        if (!Pump([&] { return !player->animLib->sprites.empty(); })) return nullptr;
        return player;
    }
    static AnimLibrary* Tweened(AnimController* p) {
        auto* lib = p->gameObject()->GetComponent<kw2021tobblemasterAnimLibrary>();
        return lib ? &lib->Built() : nullptr;
    }

    platform::HeadlessWindow window{{"tobble clips", 1400, 760}};
};

TEST_F(TobbleClipsTest, EveryClipPlaysThroughWithItsSprites) {
    AnimController* p = MakeTobble({0, 0, 0});
    ASSERT_NE(p, nullptr);
    AnimLibrary* master = p->animLib.get();
    AnimLibrary* tweened = Tweened(p);
    ASSERT_NE(dynamic_cast<kw2021TobbleMasterAnimLibrary*>(master), nullptr);
    ASSERT_NE(tweened, nullptr);
    EXPECT_EQ(master->anims.size(), 13u);
    EXPECT_EQ(tweened->anims.size(), 6u);
    for (AnimLibrary* lib : {master, tweened}) {
        std::set<std::string> missing;
        for (const DataAnim& a : lib->anims)
            for (const DataLayer& l : a.layers)
                for (const DataLayerFrame& f : l.frames)
                    if (!f.isBlank && !lib->sprites.count(f.graphic)) missing.insert(f.graphic);
        EXPECT_TRUE(missing.empty()) << testing::PrintToString(missing);
    }
    engine.log().Clear();
    for (AnimLibrary* lib : {master, tweened}) {
        p->animLib = lib;
        for (const DataAnim& a : lib->anims) {
            SCOPED_TRACE(a.name);
            bool done = false;
            DataAnimPlayback play(a.name, AnimPlayMode::Once);
            play.completeCallback = [&done](float) { done = true; };
            const float length = p->PlayAnim(play);
            ASSERT_GT(length, 0.0f);
            EXPECT_NEAR(length, a.getFrameCount() / 30.0f, 1e-3f);
            ASSERT_TRUE(engine.RunUntil([&] { return done; }, length + 1.0f));
            int shown = 0;
            for (const auto& layer : p->layerObjects) shown += layer && layer->activeSelf();
            EXPECT_GT(shown, 0);
        }
    }
    EXPECT_EQ(engine.log().CountAtLeast(platform::LogLevel::Warning), 0)
        << testing::PrintToString(engine.log().TextsAtLeast(platform::LogLevel::Warning));
}

TEST_F(TobbleClipsTest, TheTweenedSetIsBuiltWhenFirstAskedFor) {
    AnimController* p = MakeTobble({0, 0, 0});
    ASSERT_NE(p, nullptr);
    auto* tweened = p->gameObject()->GetComponent<kw2021tobblemasterAnimLibrary>();
    ASSERT_NE(tweened, nullptr);
    EXPECT_TRUE(tweened->anims.empty()) << "built with the figure";
    AnimLibrary& built = tweened->Built();
    EXPECT_EQ(&built, tweened);
    EXPECT_EQ(built.anims.size(), 6u);
    EXPECT_EQ(built.fps, 30.0f);
    // Asked again, it is not built a second time.
    EXPECT_EQ(tweened->Built().anims.size(), 6u);
}

TEST_F(TobbleClipsTest, ReactionNamesReachTheMasterClips) {
    AnimController* p = MakeTobble({0, 0, 0});
    ASSERT_NE(p, nullptr);
    struct Case {
        const char* asked;
        const char* clip;
    };
    const Case cases[] = {
        {"animStand", "stand"},
        {"animSmile", "smile"},
        {"animOpenSmile", "open smile"},
        {"animYes", "yes"},
        {"animNo", "no"},
        {"animSideStand", "side stand"},
        {"animSideSmile", "side smile"},
        {"animSideOpenSmile", "side open smile"},
        {"animSideTake", "side take"},
        {"animJump", "side jump"},
        {"ANIMRUN", "run"},
    };
    engine.log().Clear();
    for (const Case& c : cases) {
        const float length = p->PlayAnim(DataAnimPlayback(c.asked, AnimPlayMode::Once));
        ASSERT_NE(p->activeAnim(), nullptr) << c.asked;
        EXPECT_EQ(p->activeAnim()->name, c.clip);
        EXPECT_NEAR(length, p->activeAnim()->getFrameCount() / 30.0f, 1e-3f);
        engine.Step();
    }
    // The library itself is unchanged: its own lookup still knows none of the reaction names.
    EXPECT_EQ(engine.log().CountAtLeast(platform::LogLevel::Warning), 0);
    EXPECT_EQ(p->animLib->GetAnim("animRun"), nullptr);
    // A name neither mapped nor in the library is still reported.
    engine.log().Clear();
    EXPECT_LT(p->PlayAnim(DataAnimPlayback("animWave", AnimPlayMode::Once)), 0.0f);
    EXPECT_TRUE(engine.log().Contains("ANIM NOT FOUND animWave"));
}

TEST_F(TobbleClipsTest, ContactSheetOfEveryClip) {
    AddCamera(8.0f, platform::Color(0.93f, 0.96f, 1.0f, 1.0f), {0, 5.0f, -10});
    // 13 master clips, then the 6 tweened ones: 7 to a row, each figure held at its clip's middle frame
    // (the spin and the runs a little past it, where the motion shows most).
    std::vector<AnimController*> figures;
    for (int i = 0; i < 19; ++i) {
        const float x = -12.0f + 4.0f * static_cast<float>(i % 7);
        const float y = 9.4f - 5.2f * static_cast<float>(i / 7);
        AnimController* p = MakeTobble({x, y, 0});
        ASSERT_NE(p, nullptr);
        figures.push_back(p);
    }
    AnimLibrary* master = figures[0]->animLib.get();
    int drawn = 0;
    for (int i = 0; i < 19; ++i) {
        AnimController* p = figures[i];
        if (i >= 13) p->animLib = Tweened(p);
        const DataAnim& a = p->animLib->anims[i < 13 ? i : i - 13];
        // Played up to the frame and stopped there, so every layer stands where that frame puts it.
        const int frame = a.getFrameCount() / 2;
        ASSERT_GT(p->PlayAnim(DataAnimPlayback(a.name, AnimPlayMode::Once)), 0.0f);
        engine.Advance((static_cast<float>(frame) + 0.5f) / 30.0f);
        p->StopAnim();
        // The tweened set has fewer layers than the figure has objects: the rest stay hidden.
        for (size_t k = a.layers.size(); k < p->layerObjects.size(); ++k)
            if (p->layerObjects[k]) p->layerObjects[k]->SetActive(false);
        for (const auto& layer : p->layerObjects) drawn += layer && layer->activeSelf();
    }
    EXPECT_GT(drawn, 19 * 5);
    EXPECT_EQ(master->anims.size(), 13u);
    Shoot(window, "tobble_clips.png");
    EXPECT_EQ(engine.log().CountAtLeast(platform::LogLevel::Error), 0);
}

}  // namespace
