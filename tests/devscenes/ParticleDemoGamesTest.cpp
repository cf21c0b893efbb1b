// The two demo games: the background and particle-set numbers step round their lists (and stay put
// with none), a drop on the area pops and sends the tile home on time while one elsewhere just goes home,
// the exploder bursts, and the effects demo's effect sits under the dragged tile until a release.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/Draggable.h"
#include "core/InputManager.h"
#include "devscenes/EffectsDemoGame.h"
#include "devscenes/ParticleEffDemoGame.h"
#include "devscenes/ParticleTester.h"
#include "gamekit/GameAnswerArea.h"
#include "gamekit/GameTile.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameRig.h"
#include "support/LogAudit.h"

namespace {

using platform::Vector3;
using testing_support::GameRig;
using testing_support::LogAudit;

// Drives the two demo games through scripted gestures and direct calls, then checks which
// particles exist and play, where tiles are and what the buttons say. The particle demo's fixture
// creates the game from its template, gives it labelled buttons and lets a test reshape its lists
// before the first frame, when the game sets itself up. Each tile and the exploder carry a
// ParticleTester, whose drag and pop instances the tests watch through Plays. Timed checks count
// from a noted moment and bracket each change with a sample on either side. The effects demo is
// tested without that fixture.
platform::ui::Button* LabelledButton(const std::string& name) {
    auto* go = platform::GameObject::CreateWithTransform<platform::ui::RectTransform>(name);
    auto* button = go->AddComponent<platform::ui::Button>();
    platform::GameObject::CreateWithTransform<platform::ui::RectTransform>("Label", go->transform())
        ->AddComponent<platform::ui::Text>();
    return button;
}

// Reads the text without a null check, so it is only for buttons that have a Text below them, as
// LabelledButton makes them.
std::string Label(platform::ui::Button* button) {
    return button->GetComponentInChildren<platform::ui::Text>(true)->text;
}

// True as soon as one particle system in the instance plays. An empty reference gives false as
// well, so a test that needs the instance to exist must check the reference itself.
bool Plays(const platform::Ref<platform::GameObject>& instance) {
    if (!instance) return false;
    for (auto* ps : instance->GetComponentsInChildren<platform::ParticleSystem>())
        if (ps->isPlaying()) return true;
    return false;
}

// The point a gesture should aim at, flattened to z 0. The component's own object must carry a
// collider, as there is no null check; any component on it will do, a transform included.
Vector3 Centre(const platform::Component* c) {
    const Vector3 at = c->GetComponent<platform::Collider2D>()->bounds().center;
    return {at.x, at.y, 0.0f};
}

class ParticleEffDemoGameTest : public ::testing::Test {
protected:
    // The demo from its template; `shape` may change its lists before its first frame runs GameInit.
    ParticleEffDemoGame* Make(const std::function<void(ParticleEffDemoGame&)>& shape = nullptr) {
        // Gives null when the template or its game component is missing, which is why callers
        // assert on the result. The buttons are attached before the step because the first frame
        // already writes their labels.
        platform::GameObject* go = platform::Templates::Instantiate(ParticleEffDemoGame::kTemplate);
        auto* game = go ? go->GetComponent<ParticleEffDemoGame>() : nullptr;
        if (!game) return nullptr;
        game->bgButt = LabelledButton("BG");
        game->ptButt = LabelledButton("PT");
        if (shape) shape(*game);
        rig.engine.Step();
        return game;
    }
    // The index of the active background, or -1 when none is shown. A second active one is
    // reported as a failure here, so each caller also checks that only one shows.
    static int ShownBackground(const ParticleEffDemoGame& game) {
        int shown = -1;
        for (size_t i = 0; i < game.bgs.size(); ++i) {
            if (!game.bgs[i]->activeSelf()) continue;
            EXPECT_EQ(shown, -1) << "two backgrounds shown";
            shown = static_cast<int>(i);
        }
        return shown;
    }
    // Builds numbered template keys: Keys("DemoPopParticles", 3) gives DemoPopParticles0, 1 and 2.
    static std::vector<std::string> Keys(const char* prefix, int n) {
        std::vector<std::string> keys;
        for (int i = 0; i < n; ++i) keys.push_back(prefix + std::to_string(i));
        return keys;
    }

    GameRig rig;
};

TEST_F(ParticleEffDemoGameTest, BackgroundsAndSetsStepRoundTheirLists) {
    const struct {
        int backgrounds;
        int sets;
        // The game opens on background 1 if there is one and on 0 otherwise. With three, the
        // presses give 2, then 0, then 1.
        std::vector<int> bgShown;  // at the start, then after each press
        // Opens on set 8 if the list reaches that far and on 0 otherwise: nine sets still start at
        // 8 and wrap to 0 on the first press, while eight sets start at 0.
        std::vector<int> setShown;
    } cases[] = {
        {3, 10, {1, 2, 0, 1}, {8, 9, 0, 1}},
        {1, 5, {0, 0, 0}, {0, 1, 2}},
        {2, 8, {1, 0, 1}, {0, 1, 2}},
        {4, 9, {1, 2, 3, 0}, {8, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.backgrounds) + " backgrounds, " + std::to_string(c.sets) + " sets");
        // The lists must be changed in here, ahead of the first frame, because that frame already
        // chooses a background and a set from them.
        ParticleEffDemoGame* game = Make([&](ParticleEffDemoGame& g) {
            while (static_cast<int>(g.bgs.size()) > c.backgrounds) g.bgs.pop_back();
            while (static_cast<int>(g.bgs.size()) < c.backgrounds)
                g.bgs.emplace_back(platform::GameObject::Create("ExtraBG", g.transform()));
            g.dragPartPrefabs = Keys("DemoDragParticles", c.sets);
            g.popPartPrefabs = Keys("DemoPopParticles", c.sets);
            g.expPartPrefabs = Keys("DemoExpParticles", c.sets);
        });
        ASSERT_NE(game, nullptr);
        // Round 0 presses nothing and checks the opening state; each later round presses once and
        // moves on by one entry.
        for (size_t press = 0; press < c.bgShown.size(); ++press) {
            if (press > 0) game->ChangeBackground();
            EXPECT_EQ(game->currentBG, c.bgShown[press]);
            EXPECT_EQ(ShownBackground(*game), c.bgShown[press]);
            EXPECT_EQ(Label(game->bgButt.get()), "BG " + std::to_string(c.bgShown[press]));
        }
        for (size_t press = 0; press < c.setShown.size(); ++press) {
            if (press > 0) game->ChangePart();
            const std::string n = std::to_string(c.setShown[press]);
            EXPECT_EQ(Label(game->ptButt.get()), "PT " + n);
            for (const auto& tile : game->answerTiles) {
                auto* tester = tile->GetComponent<ParticleTester>();
                // Stops the test when an instance is missing, since the lines below go straight
                // through both references.
                ASSERT_TRUE(tester->drag && tester->pop);
                EXPECT_EQ(tester->drag->name, "DemoDragParticles" + n);
                EXPECT_EQ(tester->pop->name, "DemoPopParticles" + n);
                EXPECT_EQ(tester->drag->transform()->parent(), tester->transform());
                EXPECT_EQ(tester->pop->transform()->localPosition().y, 1.0f);
                // A new drag instance has to stay quiet until a drag begins.
                EXPECT_FALSE(Plays(tester->drag));
            }
            auto* exploder = game->exploder->GetComponent<ParticleTester>();
            // The exploder takes both its instances from the exp list, so drag and pop carry the
            // same name here, unlike on the tiles.
            EXPECT_EQ(exploder->drag->name, "DemoExpParticles" + n);
            EXPECT_EQ(exploder->pop->name, "DemoExpParticles" + n);
        }
        // Every swap leaves one drag and one pop instance under each tester.
        rig.engine.Step();
        for (const auto& tile : game->answerTiles)
            EXPECT_EQ(tile->transform()->GetComponentsInChildren<ParticleTester>().size(), 1u);
        platform::Destroy(game->gameObject());
        rig.engine.Step();
    }
}

TEST_F(ParticleEffDemoGameTest, EmptyOrShortListsWarnAndNothingBreaks) {
    const size_t from = rig.engine.log().lines().size();
    ParticleEffDemoGame* game = Make([](ParticleEffDemoGame& g) {
        g.bgs.clear();
        // Only the drag list is emptied. The pop and exp lists keep their entries, yet the game
        // must still report that it has no sets.
        g.dragPartPrefabs.clear();
    });
    ASSERT_NE(game, nullptr);
    for (int press = 0; press < 3; ++press) {
        game->ChangeBackground();
        game->ChangePart();
    }
    // With nothing to step through, both numbers rest at 0 however often the buttons are pressed.
    EXPECT_EQ(game->currentBG, 0);
    EXPECT_EQ(game->currentParts, 0);
    const LogAudit audit = LogAudit(rig.engine.log()).From(from);
    EXPECT_FALSE(audit.Matching("no backgrounds to show").empty());
    EXPECT_FALSE(audit.Matching("no particle sets to show").empty());
    platform::Destroy(game->gameObject());
    rig.engine.Step();

    // A pop list shorter than the drag list: the tiles keep their drag particles and get no pop.
    game = Make([](ParticleEffDemoGame& g) {
        // The first frame moves on by one set, so starting from 0 lands on set 1, which a pop list
        // cut to one entry does not have.
        g.currentParts = 0;
        g.popPartPrefabs.resize(1);
    });
    EXPECT_EQ(game->currentParts, 1);
    auto* tester = game->answerTiles.front()->GetComponent<ParticleTester>();
    EXPECT_TRUE(tester->drag);
    EXPECT_FALSE(tester->pop);
    EXPECT_FALSE(LogAudit(rig.engine.log()).From(from).Matching("no pop particles for set 1").empty());
    // A missing pop is worth a warning but not an error.
    EXPECT_TRUE(LogAudit(rig.engine.log()).From(from).Errors().empty());
}

TEST_F(ParticleEffDemoGameTest, ADropOnTheAreaPopsAndGoesHomeOnTimeAndOneElsewhereJustGoesHome) {
    ParticleEffDemoGame* game = Make();
    ASSERT_NE(game, nullptr);
    game->GameStart();
    GameTile* tile = game->answerTiles.front().get();
    auto* tester = tile->GetComponent<ParticleTester>();
    // Noted before the first drag, because both drags below must end at this local position.
    const Vector3 home = tile->transform()->localPosition();
    auto* box = game->answerArea->answerBoxGraphic->GetComponent<platform::SpriteRenderer>();

    // Elsewhere: home again, no pop.
    rig.driver.Drag({Centre(tile), Centre(tile) + Vector3{3.0f, -1.0f, 0.0f}});
    EXPECT_FALSE(Plays(tester->pop));
    rig.driver.Advance(1.0f);
    EXPECT_NEAR(tile->transform()->localPosition().x, home.x, 1e-3f);
    EXPECT_FALSE(Plays(tester->pop));
    EXPECT_FALSE(Plays(tester->drag));

    // On the area: the pop plays for 1.7 s, the tile leaves for home at 2.0 s, the box is back by 2.3 s.
    rig.driver.Drag({Centre(tile), Centre(game->answerArea.get())});
    // Read straight after the drag returns, so the times below count from the release.
    const float dropped = platform::Time::time();
    // Runs on until t seconds after the drop, giving up after 5 s. As the clock cannot go back,
    // the calls must come in rising order.
    auto at = [&](float t) {
        rig.driver.RunUntil([&] { return platform::Time::time() >= dropped + t; }, 5.0f);
    };
    EXPECT_TRUE(Plays(tester->pop));
    EXPECT_FALSE(Plays(tester->drag));
    at(0.6f);
    EXPECT_NEAR(box->color.a, 0.0f, 1e-3f);
    // While the box is hidden the tile stays centred on the area, and it must still be there at
    // 1.95 s.
    EXPECT_NEAR(tile->transform()->position().x, game->answerArea->transform()->position().x, 1e-3f);
    at(1.65f);
    // This sample and the next one stand 0.05 s either side of the pop's end at 1.7 s, which
    // leaves room for frames that do not land exactly on it.
    EXPECT_TRUE(Plays(tester->pop));
    at(1.75f);
    EXPECT_FALSE(Plays(tester->pop));
    at(1.95f);
    EXPECT_NEAR(tile->transform()->position().x, game->answerArea->transform()->position().x, 1e-3f);
    at(2.05f);
    // Home lies to the left of the area, so a falling x means the tile has set off. At 1.95 s it
    // had not moved yet.
    EXPECT_LT(tile->transform()->position().x, game->answerArea->transform()->position().x - 1e-3f)
        << "on its way home";
    at(2.35f);
    EXPECT_NEAR(box->color.a, 1.0f, 1e-3f);
    at(3.0f);
    EXPECT_NEAR(tile->transform()->localPosition().x, home.x, 1e-3f);
    // The drop must not count as an answer, so the recorder has no steps and the game has not
    // ended.
    EXPECT_TRUE(rig.recorder->knackSteps.empty()) << "nothing is scored";
    EXPECT_FALSE(game->gameEndTriggered);
}

TEST_F(ParticleEffDemoGameTest, TheExploderBurstsWhenTappedAndATileTapDoesNothing) {
    ParticleEffDemoGame* game = Make();
    ASSERT_NE(game, nullptr);
    game->GameStart();
    auto* exploder = game->exploder->GetComponent<ParticleTester>();
    auto* picture = game->exploder->GetComponentInChildren<platform::SpriteRenderer>();
    auto* tileTester = game->answerTiles.front()->GetComponent<ParticleTester>();

    // Once the gesture has finished and a moment has passed, a tap without a drag must not have
    // started the tile's pop.
    rig.driver.TapObject(game->answerTiles.front()->gameObject());
    rig.driver.WaitForGestures();
    rig.driver.Advance(0.3f);
    EXPECT_FALSE(Plays(tileTester->pop));

    // A drag never starts the exploder's particles.
    exploder->PlayDrag();
    EXPECT_FALSE(Plays(exploder->drag));

    rig.driver.TapObject(game->exploder->gameObject());
    rig.driver.RunUntil([&] { return Plays(exploder->pop); }, 1.0f);
    // The clock starts when the pop is first seen playing, not at the tap, because recognising the
    // tap may take some frames.
    const float popped = platform::Time::time();
    EXPECT_TRUE(Plays(exploder->pop));
    auto at = [&](float t) {
        rig.driver.RunUntil([&] { return platform::Time::time() >= popped + t; }, 5.0f);
    };
    at(0.3f);
    EXPECT_NEAR(picture->color.a, 0.0f, 1e-3f);
    // The picture grows to one and a half times its size, from 2.5 to 3.75, while it fades out.
    EXPECT_NEAR(picture->transform()->localScale().x, 3.75f, 1e-3f);
    // Still clear just after the 1.7 s pop; by 1.84 s the picture must be back at full opacity and
    // its old size.
    at(1.75f);
    EXPECT_NEAR(picture->color.a, 0.0f, 1e-3f);
    at(1.84f);
    EXPECT_NEAR(picture->color.a, 1.0f, 1e-3f);
    EXPECT_NEAR(picture->transform()->localScale().x, 2.5f, 1e-3f);
}

TEST_F(ParticleEffDemoGameTest, IdleBringsTheHintDragThenInputComesBackAndLeavingStopsListening) {
    ParticleEffDemoGame* game = Make();
    ASSERT_NE(game, nullptr);
    game->GameStart();
    game->GameEntrancesComplete();
    // Half a second beyond the idle time, so that the hand has had time to appear.
    rig.driver.Advance(game->timeForIdle + 0.5f);
    ASSERT_TRUE(game->tutorialHand) << "the hint hand came after the idle time";
    EXPECT_FALSE(InputManager::instance()->IsEnabled()) << "no touches while the hand shows the drag";
    // Waits for both signs that the hint is over: touches are accepted again and the idle check is
    // running. It fails if that takes more than 10 s.
    EXPECT_TRUE(rig.driver.RunUntil(
        [&] { return InputManager::instance()->IsEnabled() && game->checkForIdle; }, 10.0f));

    // A drag plays the tile's trail while the game listens, and nothing once the flow has cleared it.
    GameTile* tile = game->answerTiles.front().get();
    auto* tester = tile->GetComponent<ParticleTester>();
    // Looks at the trail 0.25 s into a drag, while the tile is still held, since a release would
    // stop it. Waiting for the gesture and one more second lets the tile get home, so the next
    // call starts from rest.
    const auto dragMidway = [&] {
        const Vector3 from = Centre(tile);
        platform::ScriptedInput::DragWorld({from, from + Vector3{2.0f, 0.0f, 0.0f}}, 30);
        rig.driver.Advance(0.25f);
        const bool plays = Plays(tester->drag);
        rig.driver.WaitForGestures();
        rig.driver.Advance(1.0f);
        return plays;
    };
    EXPECT_TRUE(dragMidway());
    game->ClearEventListeners();
    // The same drag as before, so the missing trail can only come from the cleared listeners.
    EXPECT_FALSE(dragMidway());
}

TEST(EffectsDemoGameTest, TheEffectSitsUnderTheDraggedTileUntilAnyRelease) {
    GameRig rig;
    EffectsDemoGame* game =
        rig.Make<EffectsDemoGame>(EffectsDemoGame::kTemplate, Constants::GAME_CATEGORIES::MATH);
    ASSERT_NE(game, nullptr);
    game->GameStart();
    // The second tile's effect is twice the size, turned half round.
    std::vector<platform::GameObject*> tiles;
    // Collected in child order, so tiles[1] is the one whose effect is scaled and turned.
    for (platform::Transform* t : game->gameContent->transform()->children())
        tiles.push_back(t->gameObject());
    ASSERT_EQ(tiles.size(), 3u);

    const Vector3 from = Centre(tiles[1]->transform());
    rig.driver.Drag({from, from + Vector3{1.0f, 1.0f, 0.0f}});
    // The scripted drag has already ended in a release, so there is nothing left to look at; that
    // is why the drag start is called directly below.
    EXPECT_FALSE(game->dragStartEffectObject) << "a release removes the effect";

    // Hold the drag: press and move without lifting.
    platform::Ref<platform::GameObject> shown;
    game->OnDragStart(tiles[1]->GetComponent<Draggable>());
    shown = game->dragStartEffectObject;
    ASSERT_TRUE(shown);
    // As a child of the tile the effect follows it during the drag. The local z of 1 checked below
    // puts it under the tile, centred on it.
    EXPECT_EQ(shown->transform()->parent(), tiles[1]->transform());
    const Vector3 local = shown->transform()->localPosition();
    EXPECT_EQ(local.x, 0.0f);
    EXPECT_EQ(local.y, 0.0f);
    EXPECT_EQ(local.z, 1.0f);
    EXPECT_EQ(shown->transform()->localScale().x, 2.0f);
    // Half a turn may be reported as 180 or -180 degrees, hence the absolute value.
    EXPECT_NEAR(std::fabs(shown->transform()->localEulerAngles().z), 180.0f, 1e-3f);

    // A second start before any release keeps one effect only.
    game->OnDragStart(tiles[0]->GetComponent<Draggable>());
    // The reference to the first effect only turns empty once the step has carried out its
    // removal, so it is checked after this.
    rig.engine.Step();
    EXPECT_FALSE(shown);
    shown = game->dragStartEffectObject;
    ASSERT_TRUE(shown);

    // Tile 2 was never picked up: the release of a different tile must still remove the effect
    // that sits under tile 0.
    game->OnDragRelease(tiles[2]->GetComponent<Draggable>());
    rig.engine.Step();
    EXPECT_FALSE(shown);
}

}  // namespace
