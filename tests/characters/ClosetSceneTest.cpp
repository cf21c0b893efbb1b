// The closet on the default pack: scripted taps on its buttons dress each character in a hat, a shirt,
// pants and a texture, the clothes' sprites come from that character's wardrobe and are drawn where they
// are worn, and a screenshot of each dressed character is written for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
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
    // Where a part of the figure is drawn on the screen; found false when nothing is shown there.
    struct Drawn {
        platform::Bounds box;
        bool found = false;
    };
    Drawn Part(const std::string& name) const {
        MonkeyAnimController* p = Figure();
        if (!p) return {};
        for (platform::SpriteRenderer* r :
             p->gameObject()->GetComponentsInChildren<platform::SpriteRenderer>()) {
            if (r->gameObject()->name != name || !r->gameObject()->activeInHierarchy() || !r->sprite)
                continue;
            return {r->bounds(), true};
        }
        return {};
    }
    // The clothes are drawn where a child sees them worn: the hat on the crown of the head, the shirt
    // over the body, the pants over the hips and showing below the shirt, a foot at the end of each leg.
    void ExpectWornWhereTheyBelong() const {
        const Drawn head = Part("head"), body = Part("BODY"), hat = Part("hat_ol"),
                    shirt = Part("shirt_body_ol"), pants = Part("pants_ol");
        ASSERT_TRUE(head.found && body.found && hat.found && shirt.found && pants.found);
        const platform::Vector3 h0 = head.box.min(), h1 = head.box.max();
        const float headH = h1.y - h0.y, headW = h1.x - h0.x;
        const float crown = h0.y + 0.84f * headH;  // the head's drawing reaches its crown there
        EXPECT_GT(hat.box.min().y, crown - 0.3f * headH) << "the hat sinks over the face";
        EXPECT_LT(hat.box.min().y, crown + 0.05f * headH) << "the hat floats above the head";
        EXPECT_NEAR(hat.box.center.x, head.box.center.x, 0.15f * headW) << "the hat slips off the head";
        const platform::Vector3 b0 = body.box.min(), b1 = body.box.max();
        EXPECT_GT(shirt.box.center.x, b0.x);
        EXPECT_LT(shirt.box.center.x, b1.x);
        EXPECT_GT(shirt.box.center.y, b0.y) << "the shirt hangs below the body";
        EXPECT_LT(shirt.box.min().y, b1.y) << "the shirt stands above the body";
        EXPECT_LT(pants.box.min().y, shirt.box.min().y - 0.05f * (b1.y - b0.y))
            << "the shirt hides the pants";
        EXPECT_GT(pants.box.max().y, b0.y) << "the pants are not on the hips";
        EXPECT_NEAR(pants.box.center.x, body.box.center.x, 0.25f * (b1.x - b0.x));
        // Each foot stands at the bottom of the leg nearest to it, and no leg goes without one.
        const Drawn legs[] = {Part("leg_r"), Part("leg_f")};
        ASSERT_TRUE(legs[0].found && legs[1].found);
        int footOf[2] = {0, 0};
        for (const char* name : {"foot_r", "foot_l"}) {
            const Drawn f = Part(name);
            ASSERT_TRUE(f.found) << name;
            const int i = std::abs(f.box.center.x - legs[0].box.center.x) <
                                  std::abs(f.box.center.x - legs[1].box.center.x)
                              ? 0
                              : 1;
            ++footOf[i];
            const platform::Bounds& l = legs[i].box;
            EXPECT_GT(f.box.max().y, l.min().y) << name << " stands below its leg";
            EXPECT_LT(f.box.max().y, l.min().y + 0.5f * l.size().y) << name << " stands up its leg";
        }
        EXPECT_EQ(footOf[0], 1);
        EXPECT_EQ(footOf[1], 1);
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
        ExpectWornWhereTheyBelong();
        Shoot(window, std::string("closet_") + c.monkey + ".png");
    }
    EXPECT_EQ(engine.log().CountAtLeast(platform::LogLevel::Warning), 0)
        << testing::PrintToString(engine.log().TextsAtLeast(platform::LogLevel::Warning));
    // Only the first pass, before anything is worn, misses the hat's key.
    for (const char* hat : {"hat_party", "hat_cap"})
        EXPECT_FALSE(engine.log().Contains(std::string("Couldn't find sprite with key ") + hat)) << hat;
}

}  // namespace
