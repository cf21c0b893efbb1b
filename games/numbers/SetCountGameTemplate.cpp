// The counting game's template: three set areas in one place right of the character, the whirl with its
// three picture carriers, three number tiles below, the banner and the list of counting pictures with
// their plurals.

#include <cmath>
#include <string>
#include <vector>

#include "core/ClipArtLoader.h"
#include "gamekit/BaseClipArtController.h"
#include "gamekit/DraggableObject.h"
#include "gamekit/GameAnswerArea.h"
#include "gamekit/GameTileText.h"
#include "gamekit/KitArt.h"
#include "gamekit/ParticlesGameTile.h"
#include "gamekit/PathAnimation.h"
#include "gamekit/QuestionPromptArea.h"
#include "gamekit/WhirlwindAnim.h"
#include "games/numbers/SetCountGame.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"

namespace {

using platform::Vector3;

// This one name serves twice: BuildSetCountGame hands it to the ClipArtLoader, and the registrar
// at the end files BuildClipArtHolder under it. Use the constant in both places, or the loader is
// given a name that no template here carries.
constexpr const char* kClipArtHolder = "SetCountClipArt";
constexpr const char* kNumberTile = "SetCountNumberTile";
// Sets are laid out leftward from their area, so the areas stand right of the middle of the play space.
// A row of five is wider than the space beside the character, so the sets are drawn at four fifths.
const Vector3 kSetsPlace{4.2f, 1.4f, 0.0f};
constexpr float kSetsScale = 0.8f;
// The three tiles stand at y -5.3 with x at 2.4 - 3.2 = -0.8, 2.4 and 5.6. A tile's touch box is
// 1.9 wide, so 1.3 units stay free between neighbours.
constexpr float kTileRowY = -5.3f;
constexpr float kTileSpacing = 3.2f;
constexpr float kTilesCentreX = 2.4f;
constexpr float kTileTextSize = 14.0f;

// The counting pictures and what more than one of each is called; the game keeps those the pack can
// show and speak.
// clang-format off
const SetCountGame::CountPicture kCountPictures[] = {
    {"img_ant", "ants"},     {"img_apple", "apples"}, {"img_ball", "balls"},   {"img_barn", "barns"},
    {"img_bat", "bats"},     {"img_bear", "bears"},   {"img_bee", "bees"},     {"img_bell", "bells"},
    {"img_bird", "birds"},   {"img_book", "books"},   {"img_bug", "bugs"},     {"img_cake", "cakes"},
    {"img_chest", "chests"}, {"img_cow", "cows"},     {"img_crab", "crabs"},   {"img_crow", "crows"},
    {"img_dog", "dogs"},     {"img_doll", "dolls"},   {"img_drum", "drums"},   {"img_duck", "ducks"},
    {"img_fish", "fish"},    {"img_fox", "foxes"},    {"img_gift", "gifts"},   {"img_goat", "goats"},
    {"img_hat", "hats"},     {"img_hen", "hens"},     {"img_horse", "horses"}, {"img_key", "keys"},
    {"img_leaf", "leaves"},  {"img_log", "logs"},     {"img_mouse", "mice"},   {"img_owl", "owls"},
    {"img_pail", "pails"},   {"img_peach", "peaches"}, {"img_pig", "pigs"},    {"img_shark", "sharks"},
    {"img_sheep", "sheep"},  {"img_shell", "shells"}, {"img_shoe", "shoes"},   {"img_star", "stars"},
    {"img_sun", "suns"},     {"img_train", "trains"}, {"img_tree", "trees"},   {"img_truck", "trucks"},
    {"img_whale", "whales"},
};
// clang-format on

// A loop around the carrier's place that ends where it starts.
std::vector<Vector3> WhirlLoop(Vector3 centre, float radius, float phase) {
    // The starting point itself is left out: k runs from 1 to 8, and at k = 8 the angle is the
    // phase plus a full turn, which is that same point. The height is 0.6 of the width, so the
    // loop is a flat oval. For centre (-4.5, 0.5), radius 1.4 and phase 0, k = 2 gives about
    // (-4.5, 1.34) and k = 8 gives about (-3.1, 0.5).
    std::vector<Vector3> points;
    constexpr int kSteps = 8;
    for (int k = 1; k <= kSteps; ++k) {
        const float a = phase + 6.2831853f * static_cast<float>(k) / kSteps;
        points.emplace_back(centre.x + radius * std::cos(a), centre.y + 0.6f * radius * std::sin(a),
                            centre.z);
    }
    return points;
}

// Makes one set area with its card, its bottom line and its particles, and stores each on the
// GameAnswerArea. No position is set here, so the three areas start on top of each other at the
// origin of their parent.
GameAnswerArea* BuildSetArea(platform::Transform* parent, int i) {
    platform::GameObject* root = platform::GameObject::Create("Set" + std::to_string(i), parent);
    root->AddComponent<platform::BoxCollider2D>();
    auto* area = root->AddComponent<GameAnswerArea>();
    platform::SpriteRenderer* card = kit::PictureChild(root->transform(), "Card", "ui_panel", {0, 0, 0.2f});
    // Sliced drawing keeps the corners of the panel in shape when the card is given another size.
    card->drawMode = platform::SpriteDrawMode::Sliced;
    area->answerBoxGraphic = card->gameObject();
    platform::SpriteRenderer* line = kit::PictureChild(root->transform(), "BottomBorder", "", {0, 0, 0.2f});
    line->sprite = kit::WhiteSprite();
    line->transform()->SetLocalScale(Vector3(1, 0.12f, 1));
    line->color = kit::kInk;
    area->bottomBorder = line->transform();
    platform::Templates::Instantiate("ParticlesGameTile", root->transform());
    // The search goes through the children of the root, so it has to follow the instantiation
    // above.
    area->particles = root->GetComponentInChildren<ParticlesGameTile>(true);
    return area;
}

platform::GameObject* BuildSetCountGame(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("SetCountGame", parent);
    auto* game = root->AddComponent<SetCountGame>();
    game->controlTrackingType = Constants::KNACK_CATEGORIES::COUNTING;
    game->secondaryTrackingType = Constants::KNACK_CATEGORIES::NUMBER_RECOG;
    game->knackPositiveValue = 1;
    game->knackNegativeValue = -1;
    // The table is copied into the game's own vector. The entries hold bare pointers, which stay
    // valid because they point to string literals.
    game->countPictures.assign(std::begin(kCountPictures), std::end(kCountPictures));
    root->AddComponent<ClipArtLoader>()->clipArtPrefab = kClipArtHolder;

    platform::GameObject* content = platform::GameObject::Create("Content", root->transform());
    game->gameContent = content;
    platform::Transform* sets = platform::GameObject::Create("Sets", content->transform())->transform();
    sets->SetLocalPosition(kSetsPlace);
    // Position and scale sit on the shared parent, so an area and its pictures are placed in
    // unscaled units: five units inside a set show as four in the content.
    sets->SetLocalScale(Vector3(kSetsScale, kSetsScale, 1));
    for (int i = 0; i < SetCountGame::kSetCount; ++i) game->answerAreas.emplace_back(BuildSetArea(sets, i));

    platform::GameObject* whirl = platform::GameObject::Create("Whirl", content->transform());
    whirl->transform()->SetLocalPosition(Vector3(2.4f, 0.5f, -0.5f));
    game->entranceAnim = whirl->AddComponent<WhirlwindAnim>();
    // These places are relative to the whirl at (2.4, 0.5), so in the content the loops are
    // centred on (-2.1, 1.0), (2.4, -0.3) and (6.9, 1.0).
    const Vector3 carrierPlaces[] = {{-4.5f, 0.5f, 0}, {0.0f, -0.8f, 0}, {4.5f, 0.5f, 0}};
    for (int i = 0; i < SetCountGame::kSetCount; ++i) {
        platform::GameObject* carrier =
            platform::GameObject::Create("Carrier" + std::to_string(i), whirl->transform());
        auto* path = carrier->AddComponent<PathAnimation>();
        // The phases 0, 2.1 and 4.2 radians are about a third of a turn apart, so the three
        // carriers do not circle in step. Restart suits the path because its last point is also
        // where the loop begins.
        path->waypoints = WhirlLoop(carrierPlaces[i], 1.4f, 2.1f * static_cast<float>(i));
        path->duration = 2.4f;
        path->loopType = platform::LoopType::Restart;
        game->loadingAnswerObjects.emplace_back(carrier);
    }

    for (int i = 0; i < SetCountGame::kSetCount; ++i) {
        platform::GameObject* go = platform::Templates::Instantiate(kNumberTile, content->transform());
        // A tile that could not be made is left out, so answerTiles may be shorter than three and
        // an index in it need not match a place in the row.
        if (!go) continue;
        go->transform()->SetLocalPosition(
            Vector3(kTilesCentreX + kTileSpacing * static_cast<float>(i - 1), kTileRowY, -1.0f));
        game->answerTiles.emplace_back(go->GetComponent<GameTileNumber>());
    }

    // Without the banner template the game is still built, and questionPromptArea stays unset.
    if (platform::GameObject* banner =
            platform::Templates::Instantiate("QuestionPromptArea", content->transform())) {
        game->questionPromptArea = banner->GetComponent<QuestionPromptArea>();
    }
    return root;
}

// A number tile whose first child holds everything it shows, so the attention bounce moves it whole.
platform::GameObject* BuildNumberTile(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create(kNumberTile, parent);
    root->AddComponent<platform::BoxCollider2D>()->size = platform::Vector2(1.9f, 1.9f);
    auto* tile = root->AddComponent<GameTileNumber>();
    root->AddComponent<DraggableObject>();
    // Body is created before the particles are instantiated, which makes it the first child. Disc
    // picture and text hang below it, while the touch box stays on the root and does not move with
    // a bounce of the body.
    platform::Transform* body = platform::GameObject::Create("Body", root->transform())->transform();
    kit::PictureChild(body, "Tile", "tile_square")->color = kit::kSun;
    tile->text = kit::TextChild(body, "Text", kTileTextSize, kit::kInk, {1.7f, 1.7f});
    platform::Templates::Instantiate("ParticlesGameTile", root->transform());
    tile->particles = root->GetComponentInChildren<ParticlesGameTile>(true);
    return root;
}

// A counting picture: the holder stays at scale 0 until the game sizes it.
platform::GameObject* BuildClipArtHolder(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create(kClipArtHolder, parent);
    auto* holder = root->AddComponent<BaseClipArtController>();
    holder->category = Constants::CLIP_ART_CATEGORIES::NONE;
    holder->sprite = kit::PictureChild(root->transform(), "Picture", "", {}, 2.0f, 0);
    return root;
}

// The registrars tie each name to its build function when the program starts. Their order does not
// matter to the game, because BuildSetCountGame asks for the number tile by name only when it
// runs.
const platform::TemplateRegistrar kSetCountTemplate("SET_COUNT_MATCH", BuildSetCountGame);
const platform::TemplateRegistrar kNumberTileTemplate(kNumberTile, BuildNumberTile);
const platform::TemplateRegistrar kClipArtTemplate(kClipArtHolder, BuildClipArtHolder);

}  // namespace
