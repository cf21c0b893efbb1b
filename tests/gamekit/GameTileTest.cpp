// Answer tiles from their templates: the values they show and keep, the labels, which text each one
// speaks (through the voice-key rule, watched here), the glide home, the picture loads, the shape and
// colour tables, and the drop area's and the particles' timings.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "gamekit/GameAnswerArea.h"
#include "gamekit/GameTile.h"
#include "gamekit/GameTileColor.h"
#include "gamekit/GameTileEquation.h"
#include "gamekit/GameTileNumberLine.h"
#include "gamekit/GameTileSet.h"
#include "gamekit/GameTileShape.h"
#include "gamekit/GameTileText.h"
#include "gamekit/KitServices.h"
#include "gamekit/ParticlesGameTile.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "support/TestEngine.h"

namespace {

// Builds answer tiles from their templates and checks what they show, what value they report and
// which voice text they ask for. The fixture replaces the kit services with recorders: spoken
// texts go to asked, sound keys to played, and picture loads wait in pendingLoads until
// DeliverLoads hands them over. A test fills assets first, because a tile asks whether a picture
// exists before loading it. Movement and fades are checked by advancing the engine to just before
// and just after their expected end.
class GameTileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from the default services, so that a service not replaced below does not keep a
        // function set earlier.
        kit::ResetServices();
        auto& s = kit::services();
        // The voice-key rule is the sound service's; here each key names what was asked for.
        s.voiceFileName = [this](const std::string& text) {
            asked.push_back("text:" + text);
            return "v:" + text;
        };
        // Numbers get a mark of their own, so a test can tell a tile that spoke its number from
        // one that spoke the same digits as text.
        s.voiceFileNameOfNumber = [this](int n) {
            asked.push_back("number:" + std::to_string(n));
            return "v#" + std::to_string(n);
        };
        s.playOneShot = [this](const std::string& key, float, kit::Action, float, float) {
            played.push_back(key);
            return 0.35f;
        };
        s.assetExists = [this](const std::string& key) { return assets.count(key) > 0; };
        // The load is only queued, which lets a test look at the tile between the request and the
        // arrival of the picture.
        s.loadSprite = [this](const std::string& key,
                              std::function<void(std::shared_ptr<platform::Sprite>)> done) {
            pendingLoads.emplace_back(key, std::move(done));
        };
    }
    void TearDown() override { kit::ResetServices(); }

    // Gives null when the template is missing or does not carry the wanted component.
    template <class T>
    T* Make(const std::string& key) {
        platform::GameObject* go = platform::Templates::Instantiate(key);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // Delivers every pending picture load, as the catalogue would on a later frame.
    void DeliverLoads() {
        // The list is moved out before the callbacks run, so a callback that asks for another
        // picture adds to a fresh list and does not disturb the one being walked. The clear is
        // there because a moved-from vector is not guaranteed to be empty.
        auto loads = std::move(pendingLoads);
        pendingLoads.clear();
        // Each sprite is named after its key, which is how the tests recognise the picture a tile
        // ended up with.
        for (auto& [key, done] : loads)
            done(platform::Sprite::Create(platform::Texture::White(), {0.5f, 0.5f}, 1.0f, key));
    }

    testing_support::TestEngine engine;
    std::vector<std::string> asked;
    std::vector<std::string> played;
    std::set<std::string> assets;
    std::vector<std::pair<std::string, std::function<void(std::shared_ptr<platform::Sprite>)>>> pendingLoads;
};

// ---- text tiles ----

TEST_F(GameTileTest, TextTilesKeepTheLastWholeNumberTheyWereGiven) {
    struct Step {
        std::string value;
        std::string shown;
        int num;
    };
    // The rows build on each other, since num keeps its last good value. Blanks around " -7 " are
    // accepted and give -7, "+5" gives 5, and the rest leave 5 alone: "12a" is not wholly a
    // number, "" holds none, and 99999999999 does not fit an int.
    const Step steps[] = {
        {"12", "12", 12},
        {"b", "b", 12},
        {" -7 ", " -7 ", -7},
        {"+5", "+5", 5},
        {"12a", "12a", 5},
        {"", "", 5},
        {"99999999999", "99999999999", 5},
    };
    auto* tile = Make<GameTileNumber>("GameTileNumber");
    ASSERT_NE(tile, nullptr);
    // The number is -1 until a value that can be read as one arrives.
    EXPECT_EQ(tile->num, -1);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.value);
        tile->SetValue(s.value, true);
        EXPECT_EQ(tile->GetStringValue(), s.shown);
        EXPECT_EQ(tile->GetValueInt(), s.num);
        EXPECT_TRUE(tile->isCorrect);
    }
    // The whole-number overload sets both the text and num, whereas the character overload below
    // changes the text alone.
    tile->SetValue(3, false);
    EXPECT_EQ(tile->GetValue(), "3");
    EXPECT_FALSE(tile->isCorrect);
    tile->SetValue('q', true);
    EXPECT_EQ(tile->GetValue(), "q");
    EXPECT_EQ(tile->num, 3) << "a character leaves the number alone";
}

TEST_F(GameTileTest, TextTilesSpeakTheValueGivenElseTheirNumberElseTheirText) {
    auto* number = Make<GameTileNumber>("GameTileNumber");
    number->SetValue("12", true);
    // The tile now shows "b" but still holds 12, and with no text given it speaks the number it
    // holds.
    number->SetValue("b", true);
    number->PlayTileSound("");
    number->PlayTileSound("seven");

    auto* letter = Make<GameTileLetter>("GameTileLetter");
    letter->SetValue('c', true);
    letter->PlayTileSound("");

    EXPECT_EQ(asked, (std::vector<std::string>{"number:12", "text:seven", "text:c"}));
    EXPECT_EQ(played, (std::vector<std::string>{"v#12", "v:seven", "v:c"}));
}

TEST_F(GameTileTest, ATemplateTextIsTheValueWhateverTheTileShows) {
    auto* tile = Make<GameTileText>("GameTileText");
    // Once txt is set it is the reported value, while the label still shows what SetValue was
    // given.
    tile->txt = "plus";
    tile->SetValue("+", true);
    EXPECT_EQ(tile->GetStringValue(), "plus");
    EXPECT_EQ(tile->text->text, "+");
}

TEST_F(GameTileTest, ThePlainTileSpeaksOnlyAGivenValue) {
    platform::GameObject* go = platform::GameObject::Create("Plain");
    auto* tile = go->AddComponent<GameTile>();
    // A plain tile has no text or number to fall back on, so an empty value ends in a warning and
    // no sound.
    tile->PlayTileSound("");
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Warning, "PlayTileSound called with no file name"));
    EXPECT_TRUE(played.empty());
    tile->PlayTileSound("dog");
    EXPECT_EQ(played, (std::vector<std::string>{"v:dog"}));
    EXPECT_EQ(tile->GetStringValue(), "");
}

// ---- the glide home ----

TEST_F(GameTileTest, TheGlideHomeTakesAWentiethOfASecondPerUnit) {
    auto* tile = Make<GameTileLetter>("GameTileLetter");
    bool home = false;
    tile->DoResetPosition([&] { home = true; });
    EXPECT_TRUE(home) << "already home: done at once";

    home = false;
    tile->transform()->SetLocalPosition(platform::Vector3(6, 8, 0));  // 10 units away
    tile->DoResetPosition([&] { home = true; });
    // Ten units at a twentieth of a second each take 0.5 s; the two advances stop at 0.45 s and
    // 0.55 s, either side of the end.
    engine.Advance(0.45f);
    EXPECT_FALSE(home);
    engine.Advance(0.1f);
    EXPECT_TRUE(home);
    // Compared exactly: the glide must finish on the home place, not merely near it.
    EXPECT_EQ(tile->transform()->localPosition(), platform::Vector3(0, 0, 0));
}

TEST_F(GameTileTest, DefaultInitialTakesTheHomeFromTheFirstPlace) {
    platform::GameObject* go = nullptr;
    {
        // defaultInitial is set after the component is added, so the tile must not take its home
        // before the block closes. The batch holds its start-up back until then.
        platform::BuildBatch batch;
        go = platform::GameObject::Create("Tile");
        go->transform()->SetLocalPosition(platform::Vector3(1, 2, 0));
        go->AddComponent<GameTile>()->defaultInitial = true;
    }
    EXPECT_EQ(go->GetComponent<GameTile>()->homePosition, platform::Vector3(1, 2, 0));
}

// ---- picture tiles ----

TEST_F(GameTileTest, PictureLabelsDropTheWordPicturePrefix) {
    // The prefix goes only when all four characters are there: "img_" leaves an empty label, while
    // "img" and "im" stay as they are.
    const std::pair<const char*, const char*> cases[] = {
        {"img_apple", "apple"}, {"apple", "apple"}, {"img_", ""}, {"img", "img"}, {"", ""}, {"im", "im"},
    };
    auto* tile = Make<GameTileSet>("GameTileSet");
    for (const auto& [name, label] : cases) {
        SCOPED_TRACE(name);
        tile->setObjName = name;
        EXPECT_EQ(tile->GetLabel(), label);
        // The value keeps the full name; the prefix is dropped for the label alone.
        EXPECT_EQ(tile->GetStringValue(), name);
    }
}

TEST_F(GameTileTest, PictureTilesSpeakTheWordOfAWordPictureOnly) {
    auto* tile = Make<GameTileSet>("GameTileSet");
    tile->setObjName = "img_apple";
    // The argument has no effect here, because a picture tile speaks from its object name.
    tile->PlayTileSound("ignored");
    // A name without the prefix asks for an empty text, although GetLabel would return such a name
    // unchanged.
    tile->setObjName = "sxq1";
    tile->PlayTileSound("");
    EXPECT_EQ(asked, (std::vector<std::string>{"text:apple", "text:"}));
}

TEST_F(GameTileTest, APictureArrivesOnALaterCallAndAMissingOneOnlyWarns) {
    auto* tile = Make<GameTileSet>("GameTileSet");
    pendingLoads.clear();  // the template's own pictures
    assets = {"img_cat"};
    int callbacks = 0;
    // A missing picture queues no load and does not run its callback, which is why the count is 1
    // at the end and not 2. The name is stored all the same.
    tile->SetValue("img_dog", true, [&] { ++callbacks; });
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Warning, "Asset does not exist img_dog"));
    EXPECT_TRUE(pendingLoads.empty());
    EXPECT_EQ(tile->setObjName, "img_dog");

    tile->SetValue("img_cat", true, [&] { ++callbacks; });
    // The picture exists but is still queued, so the tile must not report itself as loaded yet.
    EXPECT_FALSE(tile->loadComplete);
    DeliverLoads();
    EXPECT_TRUE(tile->loadComplete);
    EXPECT_EQ(callbacks, 1);
    ASSERT_NE(tile->activeSprite->sprite, nullptr);
    EXPECT_EQ(tile->activeSprite->sprite->name(), "img_cat");
}

TEST_F(GameTileTest, APictureReplacedWhileLoadingIsNotShown) {
    auto* tile = Make<GameTileSet>("GameTileSet");
    pendingLoads.clear();
    assets = {"img_cat", "img_dog"};
    tile->SetValue("img_cat", true);
    tile->SetValue("img_dog", true);
    DeliverLoads();
    ASSERT_NE(tile->activeSprite->sprite, nullptr);
    EXPECT_EQ(tile->activeSprite->sprite->name(), "img_dog");
}

// ---- shapes and colours ----

TEST_F(GameTileTest, ShapeTilesShowEachShapeInItsOwnColourAndIgnoreUnknownNames) {
    // Filled before the tile is made, because the template asks for its shape pictures as it is
    // created.
    for (const char* name :
         {"square", "triangle", "circle", "rectangle", "oval", "diamond", "pentagon", "hexagon", "octagon"})
        assets.insert(std::string("shape_") + name);
    auto* tile = Make<GameTileShape>("GameTileShape");
    DeliverLoads();  // the nine shape pictures
    for (const auto& [name, shape] : tile->shapeLookup) {
        SCOPED_TRACE(name);
        std::string upper = name;
        // Capitalises the first letter, so "square" is passed as "Square". The lookup has to
        // accept that and still report the lower-case name.
        upper[0] = static_cast<char>(upper[0] - 'a' + 'A');
        tile->SetValue(upper, true);
        EXPECT_EQ(tile->shape, shape);
        EXPECT_EQ(tile->GetStringValue(), name);
        ASSERT_NE(tile->activeShapeSprite->sprite, nullptr);
        EXPECT_EQ(tile->activeShapeSprite->sprite->name(), "shape_" + name);
        EXPECT_EQ(tile->activeShapeSprite->color, Constants::COLORS().at(name));
    }
    tile->SetValue("triangle", true);
    // An unknown name leaves the previous shape in place, so the triangle is also what the tile
    // speaks below.
    tile->SetValue("blob", true);
    EXPECT_EQ(tile->shape, Constants::SHAPES::TRIANGLE);
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Warning, "no shape named \"blob\""));
    tile->PlayTileSound("");
    EXPECT_EQ(asked.back(), "text:triangle");
}

TEST_F(GameTileTest, ColourTilesTakeANamedColourAndAShapeByDifficulty) {
    assets = {"shape_square", "shape_triangle", "shape_circle", "shape_oval", "shape_pentagon"};
    auto* tile = Make<GameTileColor>("GameTileColor");
    DeliverLoads();  // the five shape pictures
    tile->SetValue("red", true);
    EXPECT_EQ(tile->GetStringValue(), "red");
    EXPECT_EQ(tile->color, Constants::COLORS_BY_NAME().at("red"));
    tile->SetValue("magenta", true);
    EXPECT_EQ(tile->colorName, "red") << "an unknown name changes nothing";

    tile->PickShape(1);
    // Checked first, because two null sprites would also compare equal in the next line.
    ASSERT_NE(tile->sprSquare, nullptr);
    EXPECT_EQ(tile->activeShapeSprite->sprite, tile->sprSquare);
    const std::set<std::string> five{"shape_square", "shape_triangle", "shape_circle", "shape_oval",
                                     "shape_pentagon"};
    // Difficulty 3 may pick a different shape each time, so the loop samples it 20 times and tests
    // membership of the five, not one fixed result. The tile's colour must survive each pick.
    for (int i = 0; i < 20; ++i) {
        tile->PickShape(3);
        ASSERT_NE(tile->activeShapeSprite->sprite, nullptr);
        EXPECT_TRUE(five.count(tile->activeShapeSprite->sprite->name()));
        EXPECT_EQ(tile->activeShapeSprite->color, tile->color);
    }

    asked.clear();
    tile->PlayTileSound("");
    EXPECT_EQ(asked, (std::vector<std::string>{"text:red", "text:red"})) << "once for the log, once to play";
    EXPECT_TRUE(engine.log().Contains("PLAYING v:red"));
}

TEST_F(GameTileTest, TheSwatchLoadsOnlyWhenThePackHasIt) {
    auto* tile = Make<GameTileColor>("GameTileColor");
    // Drops the shape pictures the template asked for, so that an empty list means the swatch was
    // not requested.
    pendingLoads.clear();
    tile->LoadSwatch();
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Warning, "Asset does not exist "));
    EXPECT_TRUE(pendingLoads.empty());
    assets = {"color_swatch"};
    tile->LoadSwatch();
    DeliverLoads();
    EXPECT_TRUE(tile->loadComplete);
    ASSERT_NE(tile->activeShapeSprite->sprite, nullptr);
    EXPECT_EQ(tile->activeShapeSprite->sprite->name(), "color_swatch");
}

// ---- equation, number line ----

TEST_F(GameTileTest, EquationTilesShowTheirThreeParts) {
    auto* tile = Make<GameTileEquation>("GameTileEquation");
    // The arguments come as left, right, operator, while the tile shows them as 3 + 4.
    tile->SetValue(3, 4, '+', true);
    EXPECT_EQ(tile->numLeftText->text, "3");
    EXPECT_EQ(tile->operatorText->text, "+");
    EXPECT_EQ(tile->numRightText->text, "4");
    EXPECT_EQ(tile->numLeft, 3);
    EXPECT_EQ(tile->numRight, 4);
}

TEST_F(GameTileTest, ANumberLineSlotHidesItsPartsAndLetsTheCallerGoOnAfterItsGrow) {
    auto* slot = Make<GameTileNumberLine>("GameTileNumberLine");
    // The slot hides its parts during its first frame, so they are checked after one step.
    engine.Step();
    EXPECT_TRUE(slot->awakeDone);
    EXPECT_FALSE(slot->growParent->activeSelf());
    EXPECT_FALSE(slot->indicator->activeSelf());
    slot->SetValue(4, true);
    slot->SetImage(nullptr, nullptr);
    EXPECT_EQ(slot->text->transform()->localScale().x, 0.0f);
    // StartAnimateEntrance uses this flag up: it is false again after the call.
    slot->canAnimate = true;
    slot->StartAnimateEntrance(0.5f);
    EXPECT_TRUE(slot->indicator->activeSelf());
    EXPECT_FALSE(slot->canAnimate);
    // AnimateClipart shows the growing part and the selected mark at once, and its result of 0.15
    // is there for the caller to time its next step.
    EXPECT_NEAR(slot->AnimateClipart(), 0.15f, 1e-6f);
    EXPECT_TRUE(slot->growParent->activeSelf());
    EXPECT_TRUE(slot->selectedIndicator->gameObject()->activeSelf());
    EXPECT_EQ(played.back(), "grow");
}

// ---- drop areas and particles ----

TEST_F(GameTileTest, ADropAreaFadesOutAndHidesOnlyWhenAsked) {
    for (bool hide : {false, true}) {
        SCOPED_TRACE(hide);
        auto* area = Make<GameAnswerArea>("GameAnswerArea");
        EXPECT_EQ(area->correctValueInt, -1);
        platform::Transform* box = area->answerBoxGraphic->transform();
        // Read before the entrance, which sets the box's height to zero as it starts.
        const float height = box->localScale().y;
        area->DoEnterAnim();
        EXPECT_EQ(box->localScale().y, 0.0f);
        // The box overshoots to 1.1 times its height around 0.7 s and is back at its own height by
        // 0.8 s.
        engine.Advance(0.7f);
        EXPECT_NEAR(box->localScale().y, 1.1f * height, 0.02f) << "sprung past its height";
        engine.Advance(0.1f);
        EXPECT_NEAR(box->localScale().y, height, 1e-4f);
        area->DoFadeOut(hide);
        // The fade is still running at 0.1 s and over by 0.25 s. The area stays active during it
        // and is switched off at the end only when hide is true.
        engine.Advance(0.1f);
        EXPECT_TRUE(area->gameObject()->activeSelf());
        engine.Advance(0.15f);
        EXPECT_EQ(area->gameObject()->activeSelf(), !hide);
    }
}

TEST_F(GameTileTest, TwoLandingsWithinASecondEndTogether) {
    auto* tile = Make<GameTileLetter>("GameTileLetter");
    ParticlesGameTile* particles = tile->particles.get();
    ASSERT_NE(particles, nullptr);
    EXPECT_FALSE(particles->placeParticles->activeSelf());
    particles->PlayDrag();
    EXPECT_TRUE(particles->playing);
    particles->PlayPlace();
    EXPECT_FALSE(particles->playing) << "landing ends the trail";
    // The first landing's stop is due one second after it. The second landing comes at 0.5 s and
    // the check at 1.05 s, when the second burst is just 0.55 s old and already hidden.
    engine.Advance(0.5f);
    particles->PlayPlace();
    engine.Advance(0.55f);
    EXPECT_FALSE(particles->placeParticles->activeSelf()) << "the first stop ends the second burst too";
}

}  // namespace
