// The closet on the default pack: scripted taps on its buttons dress each character in a hat, a shirt,
// pants and a texture, the clothes' sprites come from that character's wardrobe, and a screenshot of each
// dressed character is written for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "characters/ClosetScene.h"
#include "characters/ClothingSelector.h"
#include "characters/Monkey.h"
#include "characters/MonkeyAnimController.h"
#include "characters/MonkeyClosetController.h"
#include "characters/TextureSelector.h"
#include "core/GameManager.h"
#include "core/InputManager.h"
#include "platform/backend/headless/HeadlessWindow.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/SpriteMask.h"
#include "support/PictureStage.h"

namespace {

class ClosetSceneTest : public testing_support::PictureStage {
protected:
    void SetUp() override {
        PictureStage::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AddCamera(4.4f, platform::Color(0.98f, 0.93f, 0.85f, 1.0f), {0, 0, -10});
        platform::GameObject* managers = platform::GameObject::Create("Managers");
        managers->AddComponent<InputManager>();
        managers->AddComponent<GameManager>();
        closet = closet::PlaceCloset(nullptr);
        ASSERT_TRUE(Pump(
            [&] { return Buttons<ClothingButton>().size() == 6 && Buttons<TextureButton>().size() == 12; }));
    }
    template <class T>
    std::vector<T*> Buttons() const {
        return closet ? closet->GetComponentsInChildren<T>() : std::vector<T*>{};
    }
    // Taps the middle of an object's tap area, as a finger on its picture would.
    void TapOn(platform::GameObject* b) {
        auto* box = b->GetComponent<platform::BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        platform::ScriptedInput::TapWorld(box->bounds().center);
        ASSERT_TRUE(Pump([] { return !platform::ScriptedInput::Busy(); }, 30));
    }
    template <class T>
    void TapButton(const std::string& key, const std::string& layer) {
        for (T* b : Buttons<T>())
            if (b->key == key && b->layer == layer) return TapOn(b->gameObject());
        FAIL() << "no button " << key << " for " << layer;
    }
    platform::GameObject* Chooser(int index) const {
        int seen = 0;
        for (platform::Transform* t : closet->transform()->children())
            if (t->gameObject()->name == "CharacterButton" && seen++ == index) return t->gameObject();
        return nullptr;
    }
    MonkeyAnimController* Figure() const {
        MonkeyClosetController* c = MonkeyClosetController::instance.get();
        return c ? c->GetComponent<MonkeyAnimController>() : nullptr;
    }
    // Waits for the dressing pass that the last tap started to put its sprites on.
    bool Dressed(const std::string& outlineLayer, const std::string& sprite) {
        return Pump([&] {
            MonkeyAnimController* p = Figure();
            if (!p) return false;
            for (const auto& l : p->layerObjects) {
                if (!l || l->name != outlineLayer) continue;
                auto* spr = l->GetComponent<platform::SpriteRenderer>();
                return spr && spr->sprite && spr->sprite->name() == sprite;
            }
            return false;
        });
    }
    platform::HeadlessWindow window{{"closet", 1280, 720}};
    platform::GameObject* closet = nullptr;
};

TEST_F(ClosetSceneTest, TapsDressEachCharacter) {
    struct Case {
        const char* monkey;
        const char* hat;
        const char* shirt;
        const char* pants;
        const char* texture;
    };
    const Case cases[] = {
        {"tobble", "hat_party", "shirt_tee", "pants_long", "texture_dots"},
        {"quenna", "hat_cap", "shirt_sailor", "pants_rolled", "texture_stars"},
        {"ferrick", "hat_party", "shirt_sailor", "pants_long", "texture_checks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monkey);
        // The character buttons along the bottom change who stands in the closet.
        const int index = c.monkey == std::string("tobble") ? 0 : c.monkey == std::string("quenna") ? 1 : 2;
        if (index > 0) {
            platform::GameObject* chooser = Chooser(index);
            ASSERT_NE(chooser, nullptr);
            TapOn(chooser);
            ASSERT_TRUE(Pump([&] {
                MonkeyAnimController* p = Figure();
                return p && p->monkey && p->monkey->currentMonkey == c.monkey && !p->animLib->sprites.empty();
            }));
        }
        TapButton<ClothingButton>(c.hat, "hat");
        ASSERT_TRUE(Dressed("hat_ol", std::string(c.hat) + " hat ol 10000"));
        TapButton<ClothingButton>(c.shirt, "shirt");
        ASSERT_TRUE(Dressed("shirt_body_ol", std::string(c.shirt) + " shirt body ol 10000"));
        TapButton<ClothingButton>(c.pants, "pants");
        ASSERT_TRUE(Dressed("pants_ol", std::string(c.pants) + " pants ol 10000"));
        TapButton<TextureButton>(c.texture, "shirt");
        Monkey* m = Figure()->monkey.get();
        ASSERT_TRUE(Pump([&] { return m->activeShirtSprites.count(c.texture) > 0; }));
        engine.Advance(0.1f);
        EXPECT_EQ(m->activeHat, c.hat);
        EXPECT_EQ(m->shirtTexture, c.texture);
        // The shirt's fill is masked to the item's shape and shows the texture; so does the collar's.
        int textured = 0;
        for (const auto& l : Figure()->layerObjects) {
            if (!l || (l->name != "shirt_body_fill_1" && l->name != "collar_fill")) continue;
            auto* mask = l->GetComponent<platform::SpriteMask>();
            auto* spr = l->GetComponent<platform::SpriteRenderer>();
            ASSERT_NE(mask, nullptr) << l->name;
            ASSERT_NE(mask->sprite, nullptr) << l->name;
            EXPECT_EQ(mask->sprite->name().rfind(c.shirt, 0), 0u) << mask->sprite->name();
            textured += spr && spr->sprite && spr->sprite->name() == c.texture;
        }
        EXPECT_EQ(textured, 2);
        Shoot(window, std::string("closet_") + c.monkey + ".png");
    }
    EXPECT_EQ(engine.log().CountAtLeast(platform::LogLevel::Warning), 0)
        << testing::PrintToString(engine.log().TextsAtLeast(platform::LogLevel::Warning));
}

}  // namespace
