// The sorting game's template: the jar in the middle of the floor, the two buckets behind it (they jump
// apart at the reveal), each with its face, goal tiles and four slots, and ten places for the tiles above.

#include <string>

#include "gamekit/GameTileShape.h"
#include "gamekit/GameTileText.h"
#include "gamekit/KitArt.h"
#include "gamekit/QuestionPromptArea.h"
#include "games/shapes/SortBucket.h"
#include "games/shapes/SortBucketGame.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/Material.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"

namespace {

using platform::Vector3;

// Builds the sorting game's object tree and registers the builder with the templates. One helper
// makes the three containers at a shared starting point: two buckets with goal tiles and slots,
// and a plain jar with neither. The builder then lays out the tile markers and adds the prompt
// banner. It hands the parts to the game component through that component's public fields, so a
// part that could not be made shows up there as an unset reference.
constexpr float kJarX = 1.6f;
constexpr float kFloorY = -4.1f;
constexpr float kBucketScale = 1.9f;  // the 300-pixel bucket picture is three units wide
constexpr float kTileRowTop = 4.0f;
constexpr float kTileRowLow = 1.2f;

// The slots: two by two in the bucket's opening, in the bucket's own (unscaled) units.
const Vector3 kSlots[] = {{-0.45f, 0.8f, 0}, {0.45f, 0.8f, 0}, {-0.45f, 0.3f, 0}, {0.45f, 0.3f, 0}};

// Sets up picture, face and collider for every container. With withGoal false it returns before
// the happy face, goal tiles and slots, so those fields stay as the component left them.
SortBucket* MakeBucket(platform::Transform* parent, const std::string& name, const std::string& picture,
                       platform::Color tint, bool withGoal) {
    platform::GameObject* go = platform::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(Vector3(kJarX, kFloorY, 0));
    go->transform()->SetLocalScale(Vector3(kBucketScale, kBucketScale, 1));
    auto* bucket = go->AddComponent<SortBucket>();
    go->AddComponent<platform::BoxCollider2D>()->size = platform::Vector2(2.5f, 2.6f);
    auto material = platform::Material::Create("SortBucketSkew");
    bucket->bucketSpr = kit::PictureChild(go->transform(), "Bucket", picture, {}, 1.0f, 0);
    // Picture and face share one material, so a change to it shows on both, while the tint below
    // colours only the bucket picture.
    bucket->bucketSpr->sharedMaterial = material;
    bucket->bucketSpr->color = tint;
    bucket->faceSpr = kit::PictureChild(go->transform(), "Face", "sort_bucket_face", {0, -0.55f, 0}, 0.8f, 1);
    bucket->faceSpr->sharedMaterial = material;
    if (!withGoal) return bucket;

    // The callback holds a Ref and tests it, so a picture that arrives after the bucket is gone is
    // simply dropped.
    platform::Ref<SortBucket> ref(bucket);
    kit::LoadPictureFor(bucket, "sort_bucket_face_happy", [ref](std::shared_ptr<platform::Sprite> sprite) {
        if (ref) ref->happyFace = std::move(sprite);
    });
    // The goal stands on the bucket's front, below the slots, a little smaller than a tile.
    const Vector3 goalAt(0, -0.6f, -0.2f);
    // Both kinds of goal tile are made at the same spot and neither is hidden here, because the
    // topic is not known yet. A missing template leaves its field unset.
    if (platform::GameObject* shape = platform::Templates::Instantiate("GameTileShape", go->transform())) {
        shape->transform()->SetLocalPosition(goalAt);
        // This scale multiplies with the bucket's own, so the goal shows at 0.42 x 1.9, about 0.8.
        shape->transform()->SetLocalScale(Vector3(0.42f, 0.42f, 1));
        // With its collider off, the goal takes no part in touch or overlap tests.
        if (auto* box = shape->GetComponent<platform::Collider2D>()) box->SetEnabled(false);
        bucket->tileShape = shape->GetComponent<GameTileShape>();
    }
    if (platform::GameObject* text = platform::Templates::Instantiate("GameTileNumber", go->transform())) {
        text->transform()->SetLocalPosition(goalAt);
        text->transform()->SetLocalScale(Vector3(0.42f, 0.42f, 1));
        if (auto* box = text->GetComponent<platform::Collider2D>()) box->SetEnabled(false);
        bucket->tileText = text->GetComponent<GameTileNumber>();
    }
    // Slots enter dropLocations in kSlots order: top left, top right, bottom left, bottom right.
    // The count here must match the length of that table.
    for (int i = 0; i < 4; ++i) {
        platform::GameObject* slot =
            platform::GameObject::Create("Slot" + std::to_string(i), go->transform());
        slot->transform()->SetLocalPosition(kSlots[i]);
        bucket->dropLocations.emplace_back(slot);
    }
    return bucket;
}

platform::GameObject* BuildSortBucketGame(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("SortBucketGame", parent);
    auto* game = root->AddComponent<SortBucketGame>();
    game->controlTrackingType = Constants::KNACK_CATEGORIES::CLASSIFICATION;
    game->knackPositiveValue = 1;
    game->knackNegativeValue = -1;

    platform::GameObject* content = platform::GameObject::Create("Content", root->transform());
    game->gameContent = content;
    platform::Transform* c = content->transform();
    game->leftBucket = MakeBucket(c, "LeftBucket", "sorting_bucket", kit::kSky, true);
    game->rightBucket = MakeBucket(c, "RightBucket", "sorting_bucket", kit::kPeach, true);
    game->introBucket = MakeBucket(c, "Jar", "sort_jar", platform::Color::White(), false);

    // Ten places in two loose rows above the buckets, each turned a little.
    const float xs[] = {-4.6f, -1.6f, 1.4f, 4.4f, 7.4f};
    const float turns[] = {-8, 5, -3, 7, -6, 4, -7, 3, 8, -4};
    // Markers 0 to 4 form the upper row and 5 to 9 the lower one, shifted right by 0.9. Odd
    // markers sit a little higher than even ones. Marker 6, for example, gets x = -1.6 + 0.9 =
    // -0.7, y = 1.2 - 0.2 = 1.0 and a turn of -7. The turns table needs one entry per marker.
    for (int i = 0; i < 10; ++i) {
        platform::GameObject* marker = platform::GameObject::Create("TilePlace" + std::to_string(i), c);
        const float y = (i < 5 ? kTileRowTop : kTileRowLow) + ((i % 2) ? 0.25f : -0.2f);
        const float x = xs[i % 5] + (i < 5 ? 0.0f : 0.9f);
        marker->transform()->SetLocalPosition(Vector3(x, y, -1));
        marker->transform()->SetLocalEulerAngles(Vector3(0, 0, turns[i]));
        game->answerLocations.emplace_back(marker);
    }

    if (platform::GameObject* banner = platform::Templates::Instantiate("QuestionPromptArea", c)) {
        game->questionPromptArea = banner->GetComponent<QuestionPromptArea>();
    }
    return root;
}

// The constructor of this namespace-scope object does the registering, so the game is built by its
// key and needs no direct call to the builder.
const platform::TemplateRegistrar kSortTemplate("SORT", BuildSortBucketGame);

}  // namespace
