// Counting sets: set sizes and pictures, the whirl of the intro, the reveal of each set, the judged
// drop, the praise and the next set, and the hint after three wrong drops.

#include "games/numbers/SetCountGame.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "characters/MonkeyController.h"
#include "core/AnimationUtil.h"
#include "core/ArrayUtil.h"
#include "core/AssetManager.h"
#include "core/ClipArtLoader.h"
#include "core/CollectionExtensions.h"
#include "core/Draggable.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "gamekit/BaseClipArtController.h"
#include "gamekit/DraggableObject.h"
#include "gamekit/GameAnswerArea.h"
#include "gamekit/GameContext.h"
#include "gamekit/GameTileText.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitFind.h"
#include "gamekit/KitScreen.h"
#include "gamekit/KitServices.h"
#include "gamekit/KitTweens.h"
#include "gamekit/ParticlesGameTile.h"
#include "gamekit/PathAnimation.h"
#include "gamekit/QuestionPromptArea.h"
#include "gamekit/WhirlwindAnim.h"
#include "platform/log/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenShortcuts.h"

namespace {

using Knack = Constants::KNACK_CATEGORIES;
using Art = Constants::CLIP_ART_CATEGORIES;
using platform::Color;
using platform::Vector3;

constexpr int kPictureWaitFrames = 600;  // ten seconds of frames for three small pictures
// World units per second. CarrierSeconds divides a distance by this, so a distance of 7.5 gives a
// flight of half a second.
constexpr float kCarrierSpeed = 15.0f;
// Half the size of a picture holder at scale 1 (its picture is drawn 2.56 units across).
constexpr float kPictureHalf = 1.28f;
// Border added on all four sides of the pictures when FitAreaToSet works out the card and the drop
// collider.
constexpr float kAreaMargin = 0.45f;
constexpr float kTileSlotHalf = 1.2f;  // room right of the pictures for the dropped number

constexpr const char* kWrongSound = "incorrect";
// Fading from this to white raises colour and opacity together, so a half-faded picture looks
// darker. kClearWhite below changes opacity alone and keeps the picture's own tint throughout.
const Color kClear(0, 0, 0, 0);
const Color kClearWhite(1, 1, 1, 0);

using kit::Hub;
using kit::Monkey;
using kit::Sound;

using kit::AssetIndexReady;

// Uses the renderer wired into the holder if there is one and otherwise searches the children,
// inactive ones included. A null holder gives null, so callers can pass an unchecked reference and
// test only the result.
platform::SpriteRenderer* PictureOf(BaseClipArtController* holder) {
    if (!holder) return nullptr;
    if (holder->sprite) return holder->sprite.get();
    return holder->GetComponentInChildren<platform::SpriteRenderer>(true);
}

// The first child is the body that the number tile's template builds, so bouncing it leaves the
// root, with its collider and its drag position, where it is.
platform::GameObject* BounceChild(GameTile* tile) {
    if (!tile || tile->transform()->childCount() == 0) return nullptr;
    return tile->transform()->GetChild(0)->gameObject();
}

// Undoes the fade of SetNextStep, which leaves the numbers at alpha 0. Inactive children are
// included because the reveal calls this while the tile is still switched off.
void SetTextAlpha(GameTile* tile, float alpha) {
    if (!tile) return;
    for (auto* text : tile->GetComponentsInChildren<platform::TextMesh>(true)) text->color.a = alpha;
}

}  // namespace

// ---- tables ----

SetCountGame::SetLayout SetCountGame::LayoutFor(int size) {
    // The last value is the area's x. A set fills size places to the left of its area, and half
    // that width to the right centres pictures and number slot together on 0. For three pictures
    // the area stands at 7.125 and the third place is 14.25 further left, at -7.125. Larger sets
    // have at most five columns in the first row, hence the fixed 2.5 in the last case.
    if (size <= 3) return {4.75f, 1.5f, static_cast<float>(size) * 0.5f * 4.75f};
    if (size <= 5) return {3.85f, 1.2f, static_cast<float>(size) * 0.5f * 3.85f};
    return {3.85f, 1.2f, 2.5f * 3.85f};
}

platform::Vector2 SetCountGame::PicturePlace(int j, int size) {
    const SetLayout layout = LayoutFor(size);
    // Sets of more than five start a second row with their sixth picture.
    const bool twoRows = size > 5;
    // Column counted leftward from the area, starting at 1. In a set of seven, pictures 0 to 4
    // take columns 1 to 5 of the upper row, and pictures 5 and 6 start again at columns 1 and 2 of
    // the lower one.
    const int d = twoRows && j >= 5 ? j - 4 : j + 1;
    float x = -layout.spacing * static_cast<float>(d);
    // The picture nearest the area moves a little further away, because the dropped number is
    // placed exactly on the area's origin. In a set of three it stands at -4.95 instead of -4.75.
    if (d == 1) x -= 0.2f;
    const float y = !twoRows ? 0.0f : (j < 5 ? 2.0f : -2.0f);
    return {x, y};
}

// A picture counts only if both its image and the spoken plural exist, since the reveal shows the
// one and says the other. Rejected entries are logged and skipped, so the result can be shorter
// than three or even empty.
std::vector<SetCountGame::CountPicture> SetCountGame::UsablePictures() const {
    std::vector<CountPicture> usable;
    for (const CountPicture& p : countPictures) {
        const std::string key = p.key ? p.key : "";
        const std::string voice = std::string("v_") + (p.plural ? p.plural : "");
        // The key has to be longer than the prefix, not just equal to it, so that a word remains
        // once the prefix is cut off. A null key has become an empty string by now and is dropped
        // here too.
        if (key.size() <= BaseClipArtController::kNamePrefixLength || !kit::services().assetExists(key)) {
            platform::Log::Warning("SetCountGame: no picture " + key + "; it is not counted");
            continue;
        }
        if (!kit::services().assetExists(voice)) {
            platform::Log::Warning("SetCountGame: no voice " + voice + " for " + key + "; it is not counted");
            continue;
        }
        usable.push_back(p);
    }
    return usable;
}

// Expects the word without its prefix, as ObjectRevealCo cuts it. Table keys must be at least as
// long as the prefix, because substr throws when it starts past the end. An unknown word comes
// back unchanged, so the question still has a noun.
std::string SetCountGame::PluralOf(const std::string& word) const {
    for (const CountPicture& p : countPictures) {
        if (p.key && p.plural && std::string(p.key).substr(BaseClipArtController::kNamePrefixLength) == word)
            return p.plural;
    }
    platform::Log::Warning("SetCountGame: no plural for \"" + word + "\"; the word is said as it is");
    return word;
}

// Difficulty 1 and 2 have their own tables and any other value uses the hard one. The result has
// exactly kSetCount entries: a longer table is cut after shuffling, and an empty one gives 2, 3,
// 4.
std::vector<int> SetCountGame::PickSetSizes() const {
    const auto& table = difficulty == 1   ? availNumbersEasy
                        : difficulty == 2 ? availNumbersMedium
                                          : availNumbersHard;
    std::vector<int> sizes = ArrayUtil::Shuffle(table);
    // A table shorter than three still gives three sets, counting upward from its last size.
    while (sizes.size() < kSetCount) sizes.push_back(sizes.empty() ? 2 : sizes.back() + 1);
    sizes.resize(kSetCount);
    return sizes;
}

ClipArtLoader* SetCountGame::Loader() { return GetComponent<ClipArtLoader>(); }

// ---- set-up ----

void SetCountGame::GameInit() {
    BaseGame::GameInit();
    platform::Log::Info("GAME INIT CALLED");
    // Set-up has to wait for the asset index and for pictures, so it runs as a routine beside the
    // game's start. GameRevealCo holds back until setupComplete is set.
    StartRoutine(SetUpCo());
}

platform::Routine SetCountGame::SetUpCo() {
    while (!AssetIndexReady()) co_await platform::NextFrame();
    // One draw serves tiles, areas and picture sets alike, so index i means the same size in all
    // three. It also ensures that the first set's answer is among the numbers on the tiles.
    const std::vector<int> sizes = PickSetSizes();
    for (int i = 0; i < kSetCount; ++i) {
        GameTileNumber* tile =
            i < static_cast<int>(answerTiles.size()) ? answerTiles[static_cast<size_t>(i)].get() : nullptr;
        GameAnswerArea* area =
            i < static_cast<int>(answerAreas.size()) ? answerAreas[static_cast<size_t>(i)].get() : nullptr;
        if (tile) {
            // Taken before any drag can move the tile; SetNextStep puts the tiles back here
            // between sets. The tile then stays switched off until ObjectRevealCo has shown all
            // pictures of the set.
            tile->homePosition = tile->transform()->localPosition();
            tile->SetValue(sizes[static_cast<size_t>(i)], false);
            tile->gameObject()->SetActive(false);
        }
        if (area) {
            area->correctValueInt = sizes[static_cast<size_t>(i)];
            area->gameObject()->SetActive(false);
        }
    }

    // Three pictures of the checked list, loaded before the sets are made.
    std::vector<CountPicture> pictures = UsablePictures();
    CollectionExtensions::Shuffle(pictures);
    if (pictures.size() > kSetCount) pictures.resize(kSetCount);
    if (pictures.size() < kSetCount) {
        platform::Log::Error("SetCountGame: only " + std::to_string(pictures.size()) +
                             " counting pictures can be shown and spoken; sets repeat them");
    }
    // List and counter are shared with the callbacks because a load may finish after the wait
    // below has given up and this routine has ended. A late callback then still writes to live
    // memory and touches nothing of the game.
    auto loaded = std::make_shared<ClipArtLoader::SpriteList>();
    auto pending = std::make_shared<int>(static_cast<int>(pictures.size()));
    for (const CountPicture& p : pictures) {
        // A failed load arrives as a null sprite. It adds nothing to the list but still lowers the
        // counter, so one broken picture cannot hold up the wait until its limit.
        kit::services().loadSprite(p.key, [loaded, pending](std::shared_ptr<platform::Sprite> sprite) {
            if (sprite) loaded->push_back(std::move(sprite));
            *pending -= 1;
        });
    }
    // Ends when every load has reported or the frame limit is reached, whichever comes first.
    // After a timeout the game goes on with the pictures that have arrived.
    for (int frames = 0; *pending > 0 && frames < kPictureWaitFrames; ++frames)
        co_await platform::NextFrame();
    if (*pending > 0) platform::Log::Error("SetCountGame: counting pictures did not load in time");
    // Has to happen before BuildSets, which asks the loader for pictures of this same category.
    if (ClipArtLoader* loader = Loader()) loader->categoryList.Set(Art::NONE, *loaded);

    BuildSets(sizes);
    for (const auto& carrier : loadingAnswerObjects) {
        if (!carrier) continue;
        if (auto* path = carrier->GetComponent<PathAnimation>()) {
            // The loop ends where it starts, so a lap restarts without a jump.
            if (!path->waypoints.empty()) carrier->transform()->SetLocalPosition(path->waypoints.back());
            path->DOPlay();
        }
    }
    // Set last, because the reveal reads the holders, areas and carriers made above as soon as it
    // sees this flag.
    setupComplete = true;
    StartRoutine(startWhirlLoop());
}

// Builds each set at its final place and size but invisible, so that the card can be fitted and
// the carrier's flight planned before anything is shown. Areas without an entry or with a null
// reference are passed over and their sets stay unbuilt.
void SetCountGame::BuildSets(const std::vector<int>& sizes) {
    ClipArtLoader* loader = Loader();
    for (int i = 0; i < kSetCount && i < static_cast<int>(answerAreas.size()); ++i) {
        GameAnswerArea* area = answerAreas[static_cast<size_t>(i)].get();
        if (!area) continue;
        const int v = sizes[static_cast<size_t>(i)];
        const SetLayout layout = LayoutFor(v);
        platform::Transform* at = area->transform();
        const Vector3 p = at->localPosition();
        // Only x depends on the set's size; y and z stay as the template placed them.
        at->SetLocalPosition(Vector3(layout.areaX, p.y, p.z));
        std::vector<BaseClipArtController*> made;
        if (loader) {
            made = loader->InstantiateMultiple(v, at, Art::NONE);
        } else {
            platform::Log::Error("SetCountGame has no ClipArtLoader; the sets stay empty");
        }
        auto& holders = answerAreaObjects[static_cast<size_t>(i)];
        holders.clear();
        for (int j = 0; j < static_cast<int>(made.size()); ++j) {
            BaseClipArtController* holder = made[static_cast<size_t>(j)];
            // baseScale keeps the intended size apart from the transform, whose scale can be
            // animated. FitAreaToSet, the carrier's scaling and the reveal all read it, so it must
            // be set before any of them runs.
            holder->baseScale = layout.pictureScale;
            holder->transform()->SetLocalScale(Vector3(layout.pictureScale, layout.pictureScale, 1));
            const platform::Vector2 place = PicturePlace(j, v);
            const float z = holder->transform()->localPosition().z;
            holder->transform()->SetLocalPosition(Vector3(place.x, place.y, z));
            // Hidden through colour rather than by switching the holder off, so its transform and
            // renderer are ready for the fade-in of ObjectRevealCo.
            if (platform::SpriteRenderer* picture = PictureOf(holder)) picture->color = kClear;
            holders.emplace_back(holder);
        }
        FitAreaToSet(i);
        platform::GameObject* carrier = i < static_cast<int>(loadingAnswerObjects.size())
                                            ? loadingAnswerObjects[static_cast<size_t>(i)].get()
                                            : nullptr;
        // The carrier whirls a copy of the set's own first picture, so the picture that flies in
        // is the one it later hands over to. A set without pictures leaves its carrier empty.
        if (loader && carrier && !holders.empty()) {
            if (BaseClipArtController* copy =
                    loader->InstantiateSingleCopy(carrier->transform(), holders[0].get())) {
                copy->transform()->SetLocalPosition(Vector3(0, 0, 0));
                copy->transform()->SetLocalScale(Vector3(1.3f, 1.3f, 1));
                copy->gameObject()->SetActive(true);
            }
        }
    }
}

void SetCountGame::FitAreaToSet(int i) {
    GameAnswerArea* area = answerAreas[static_cast<size_t>(i)].get();
    const auto& holders = answerAreaObjects[static_cast<size_t>(i)];
    if (!area || holders.empty()) return;
    // The card behind the set reaches from its leftmost picture to the place of the dropped number.
    float minX = 0.0f, minY = 0.0f, maxY = 0.0f;
    for (const auto& holder : holders) {
        if (!holder) continue;
        const Vector3 p = holder->transform()->localPosition();
        const float half = kPictureHalf * holder->baseScale;
        minX = std::min(minX, p.x - half);
        minY = std::min(minY, p.y - half);
        maxY = std::max(maxY, p.y + half);
    }
    const float left = minX - kAreaMargin, right = kTileSlotHalf + kAreaMargin;
    const float bottom = minY - kAreaMargin, top = maxY + kAreaMargin;
    const platform::Vector2 size(right - left, top - bottom);
    const platform::Vector2 centre((left + right) * 0.5f, (bottom + top) * 0.5f);
    // The collider gets the same rectangle as the card, so a number let go anywhere over the card
    // counts as dropped on the set, not just one placed at its end.
    if (auto* box = area->GetComponent<platform::BoxCollider2D>()) {
        box->size = size;
        box->offset = centre;
    }
    if (platform::GameObject* graphic = area->answerBoxGraphic.get()) {
        graphic->transform()->SetLocalPosition(Vector3(centre.x, centre.y, 0.2f));
        // The template draws the card sliced, so its size is set here instead of its scale and the
        // corners keep their shape at every width.
        if (auto* renderer = graphic->GetComponent<platform::SpriteRenderer>()) renderer->size = size;
    }
    if (platform::Transform* border = area->bottomBorder.get()) {
        border->SetLocalPosition(Vector3(centre.x, bottom - 0.25f, 0.2f));
        // Only the width follows the card. The y scale is the line's thickness from the template
        // and must be kept.
        const Vector3 s = border->localScale();
        border->SetLocalScale(Vector3(size.x, s.y, s.z));
    }
}

platform::Routine SetCountGame::startWhirlLoop() {
    co_await platform::Wait(0.8f);
    // A loop that is already running is kept, so a second call does not lay another whirl sound
    // over the first.
    if (!whirlLoop || !whirlLoop->isPlaying()) whirlLoop = kit::services().playLoop("whirl 02", 0.25f);
}

// ---- reveals ----

void SetCountGame::GameStart() {
    BaseGame::GameStart();
    StartRoutine(GameRevealCo(delayBeforeGameReveal));
}

float SetCountGame::CarrierSeconds(int i) const {
    const auto& holders = answerAreaObjects[static_cast<size_t>(i)];
    GameAnswerArea* area =
        i < static_cast<int>(answerAreas.size()) ? answerAreas[static_cast<size_t>(i)].get() : nullptr;
    // Without pictures or an area there is no distance to measure, and half a second keeps the
    // callers' tweens at a usable length.
    if (holders.empty() || !holders[0] || !area) return 0.5f;
    const Vector3 a = holders[0]->transform()->localPosition();
    const Vector3 b = area->transform()->localPosition();
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)) / kCarrierSpeed;
}

// Flies the carrier onto the set's first picture, then brings in the area and starts the picture
// reveal. The order matters because the reveal cross-fades the two pictures where they meet. With
// no carrier or no picture the flight is skipped and the reveal starts at once, so the game does
// not stall. The index must be valid for carriers, areas and picture lists alike.
platform::Routine SetCountGame::MoveCarrierToSet(int i, float t) {
    platform::GameObject* carrier = loadingAnswerObjects[static_cast<size_t>(i)].get();
    const auto& holders = answerAreaObjects[static_cast<size_t>(i)];
    if (carrier && !holders.empty() && holders[0]) {
        platform::DORotate(carrier->transform(), Vector3(0, 0, 0), t);
        auto move = platform::DOMove(carrier->transform(), holders[0]->transform()->position(), t)
                        .SetEase(platform::Ease::OutSine);
        co_await move.WaitForCompletion();
    }
    if (GameAnswerArea* area = answerAreas[static_cast<size_t>(i)].get()) area->DoEnterAnim();
    StartRoutine(ObjectRevealCo(i, 0.0f));
}

platform::Routine SetCountGame::GameRevealCo(float dly) {
    // The delay and the set-up run side by side: the reveal starts after whichever takes longer,
    // and the whirl goes on until then.
    co_await platform::Wait(dly);
    while (!setupComplete) co_await platform::NextFrame();
    if (whirlLoop) whirlLoop->Stop();
    if (MonkeyController* monkey = Monkey()) monkey->StartReactToGameReveal(0);
    if (entranceAnim) entranceAnim->StopTween();
    // World x of the screen's right edge. With the camera centred on 0 the left edge is its
    // negative, so -3 - a below lies three units off screen to the left: an edge at 10 sends the
    // carriers to -13.
    const float a = kit::ViewportToWorld(platform::Vector2(1.0f, 0.5f)).x;
    HandlePuzzlePop();
    for (int i = 0; i < static_cast<int>(loadingAnswerObjects.size()) && i < kSetCount; ++i) {
        platform::GameObject* carrier = loadingAnswerObjects[static_cast<size_t>(i)].get();
        if (!carrier) continue;
        // The hover path and the moves below both write the carrier's position, so the path has to
        // be stopped first.
        if (auto* path = carrier->GetComponent<PathAnimation>()) {
            path->loops = 0;
            path->DOKill();
        }
        const float t = CarrierSeconds(i);
        const auto& holders = answerAreaObjects[static_cast<size_t>(i)];
        if (auto* copy = carrier->GetComponentInChildren<BaseClipArtController>(true);
            copy && !holders.empty()) {
            // The copy ends as large as the picture it hands over to, however the sets are scaled.
            float s = holders[0] ? holders[0]->baseScale : 1.0f;
            // The copy and the picture hang under differently scaled parents, so the target is
            // converted from one to the other. With the sets at 0.8, a carrier at 1 and a picture
            // scale of 1.5, the copy ends at 1.2 and matches the picture in world size. A carrier
            // scale of 0 is left out to avoid the division.
            if (holders[0] && holders[0]->transform()->parent()) {
                const float carrierScale = carrier->transform()->lossyScale().x;
                if (carrierScale > 0.0f)
                    s *= holders[0]->transform()->parent()->lossyScale().x / carrierScale;
            }
            platform::DOScale(copy->transform(), Vector3(s, s, 1), t).SetEase(platform::Ease::OutSine);
        }
        // Only the first set is revealed now. The other carriers wait off screen until
        // RevealNextTargetCo brings each one back when its turn comes.
        if (i == 0) {
            StartRoutine(MoveCarrierToSet(0, t));
        } else {
            platform::DOMove(carrier->transform(), Vector3(-3.0f - a, 0, 0), t)
                .SetEase(platform::Ease::OutSine);
        }
    }
    // Unsubscribing first keeps a single subscription even if the reveal runs again; a double one
    // would judge every drop twice.
    if (EventManager* events = kit::Existing<EventManager>()) {
        events->DragRelease.Unsubscribe(this, &SetCountGame::OnDragRelease);
        events->DragStart.Unsubscribe(this, &SetCountGame::OnDragStart);
        events->DragRelease.Subscribe(this, &SetCountGame::OnDragRelease);
        events->DragStart.Subscribe(this, &SetCountGame::OnDragStart);
    }
}

platform::Routine SetCountGame::ObjectRevealCo(int answerIndex, float dly) {
    co_await platform::Wait(dly);
    const auto& holders = answerAreaObjects[static_cast<size_t>(answerIndex)];
    const std::string name = !holders.empty() && holders[0] ? holders[0]->clipArtName : std::string();
    // The picture's name without its prefix is the singular word. With a four-letter prefix
    // img_mouse gives mouse, for which PluralOf returns mice. A name too short to cut is used
    // whole.
    currentObjectName = name.size() > BaseClipArtController::kNamePrefixLength
                            ? name.substr(BaseClipArtController::kNamePrefixLength)
                            : name;
    currentObjectPlural = PluralOf(currentObjectName);

    // The clips are added anew for each set, so the previous set's noun must go first. They are
    // added in speaking order, the instruction before the noun.
    ClearQuestionPromptClips();
    AddQuestionPromptClip("v_inst_count_the", 0, 0);
    AddQuestionPromptClip("v_" + currentObjectPlural, 0, 0);
    SetQuestionPrompt("Count the " + currentObjectPlural);
    PlayQuestionPrompt();

    platform::GameObject* carrier = answerIndex < static_cast<int>(loadingAnswerObjects.size())
                                        ? loadingAnswerObjects[static_cast<size_t>(answerIndex)].get()
                                        : nullptr;
    for (int j = 0; j < static_cast<int>(holders.size()); ++j) {
        BaseClipArtController* holder = holders[static_cast<size_t>(j)].get();
        if (!holder) continue;
        platform::Transform* t = holder->transform();
        const float s = holder->baseScale;
        t->SetLocalScale(Vector3(s, s, 1));
        platform::SpriteRenderer* picture = PictureOf(holder);
        // The first picture does not slide in. It fades up while the carrier's copy, now in the
        // same place and of the same size, fades out, so the two look like one picture that stays.
        if (j == 0) {
            if (picture) {
                picture->color = kClear;
                kit::TweenColor(picture, Color::White(), 0.2f).SetEase(platform::Ease::Linear);
            }
            auto* copy = carrier ? carrier->GetComponentInChildren<BaseClipArtController>(true) : nullptr;
            if (platform::SpriteRenderer* copyPicture = PictureOf(copy))
                kit::TweenColor(copyPicture, kClear, 0.2f).SetEase(platform::Ease::Linear);
            co_await platform::Wait(0.2f);
            continue;
        }
        // The picture's own place is read before it is moved onto its predecessor, from where it
        // slides out. The wait at the end of each pass lets the predecessor arrive first. In a set
        // of seven the sixth picture therefore travels from the end of the upper row to the start
        // of the lower one.
        const Vector3 own = t->localPosition();
        BaseClipArtController* previous = holders[static_cast<size_t>(j - 1)].get();
        if (previous) t->SetLocalPosition(previous->transform()->localPosition());
        platform::DOLocalMove(t, own, 0.22f).SetEase(platform::Ease::Linear);
        if (picture) {
            picture->color = kClearWhite;
            kit::TweenColor(picture, Color::White(), 0.11f).SetEase(platform::Ease::Linear);
        }
        co_await platform::Wait(0.22f);
    }

    for (const auto& ref : answerTiles) {
        GameTileNumber* tile = ref.get();
        if (!tile) continue;
        SetTextAlpha(tile, 1.0f);
        tile->gameObject()->SetActive(true);
        // Shrunk to nothing in the same frame as it is switched on, so the tile is not seen at
        // full size before it pops in.
        tile->transform()->SetLocalScale(Vector3(0, 0, 1));
        AnimationUtil::PopIn(tile->gameObject(), 0.4f, 1.1f, 0.9f, 0.0f, 1.0f);
        co_await platform::Wait(0.3f);
    }

    if (MonkeyController* monkey = Monkey()) {
        if (answerIndex == 0) {
            monkey->StopReactToGameReveal(0);
        } else {
            monkey->DoIdle(0);
        }
    }
    // Collected again at each reveal, once the tiles are active. The list holds the bodies rather
    // than the tiles, so the attention bounce does not shift a tile's drag position.
    answerSetObjects.clear();
    for (const auto& tile : answerTiles) {
        if (platform::GameObject* child = BounceChild(tile.get())) answerSetObjects.emplace_back(child);
    }
    AnimateAnswerSet(1.0f);
    // The counterpart to DoCorrect, which switches input off. It comes last, so after a right
    // answer the child can drag again only when the whole set and all numbers are shown.
    SetInputEnabled(true);
}

platform::Routine SetCountGame::RevealNextTargetCo(float dly) {
    co_await platform::Wait(dly);
    if (MonkeyController* monkey = Monkey()) monkey->DoSideSmile(0);
    platform::GameObject* carrier = activeStep < static_cast<int>(loadingAnswerObjects.size())
                                        ? loadingAnswerObjects[static_cast<size_t>(activeStep)].get()
                                        : nullptr;
    if (carrier) carrier->transform()->SetRotation(platform::Quaternion::Euler(0, 0, 0));
    // Only the flight is left to do here: GameRevealCo has already stopped this carrier's path and
    // scaled its copy to the size of the set's picture.
    StartRoutine(MoveCarrierToSet(activeStep, CarrierSeconds(activeStep)));
}

// ---- answers ----

GameTileNumber* SetCountGame::TileOf(platform::GameObject* go) const {
    if (!go) return nullptr;
    // The drag events are not limited to this game's tiles, so the dragged object is compared with
    // each tile's own object. Anything else gives null and both handlers ignore it.
    for (const auto& tile : answerTiles)
        if (tile && tile->gameObject() == go) return tile.get();
    return nullptr;
}

void SetCountGame::OnDragStart(Draggable* dragged) {
    GameTileNumber* tile = dragged ? TileOf(dragged->gameObject()) : nullptr;
    if (!tile) return;
    // The bounce has to stop while a number is held; after a wrong drop DoWrongCo starts it again.
    StopAnimateAnswerSet();
    if (tile->particles) tile->particles->PlayDrag();
}

void SetCountGame::OnDragRelease(Draggable* dragged) {
    GameTileNumber* tile = dragged ? TileOf(dragged->gameObject()) : nullptr;
    if (!tile) return;
    if (tile->particles) tile->particles->StopDrag();
    auto* own = tile->GetComponent<platform::Collider2D>();
    GameAnswerArea* touched = nullptr;
    // Takes the first open area that the tile's collider touches. Answered areas are skipped
    // because the sets share one part of the screen, and a finished one could otherwise catch a
    // drop meant for the current set.
    for (const auto& ref : answerAreas) {
        GameAnswerArea* area = ref.get();
        if (!area || area->isAnswered || !own) continue;
        auto* box = area->GetComponent<platform::Collider2D>();
        if (box && own->IsTouching(box)) {
            touched = area;
            break;
        }
    }
    // A drop beside the set only sends the tile home. It does not reach HandleResponse, so it is
    // not judged as a wrong answer.
    if (!touched) {
        tile->DoResetPosition();
        return;
    }
    const bool correct = touched->correctValueInt == tile->GetValueInt();
    HandleResponse(correct, tile);
    if (correct) {
        // Marked before the praise begins, so the area is already closed to further drops while it
        // fades out.
        touched->isAnswered = true;
        DoCorrect(tile, touched);
    }
}

void SetCountGame::DoCorrect(GameTile* tile, GameAnswerArea* targetArea) {
    // Stays off through the praise and the change of sets; the end of the next reveal switches it
    // back on.
    SetInputEnabled(false);
    if (tile && tile->particles) tile->particles->PlayPlace();
    if (SoundManager* sound = Sound()) sound->PlayAnswerPositivePop(0);
    if (tile && targetArea) {
        // The number snaps to the area's origin, the slot kept free at the right end of the row.
        // It keeps its own z so that its depth against the card does not change.
        const Vector3 at = targetArea->transform()->position();
        tile->transform()->SetPosition(Vector3(at.x, at.y, tile->transform()->position().z));
    }
    StartRoutine(DoCorrectCo(tile));
}

platform::Routine SetCountGame::DoCorrectCo(GameTile* tile) {
    // The routine lasts about three seconds, so the tile is held through a reference and tested
    // again after the waits instead of being used as a bare pointer.
    platform::Ref<GameTile> tileRef(tile);
    GameAnswerArea* area = activeStep < static_cast<int>(answerAreas.size())
                               ? answerAreas[static_cast<size_t>(activeStep)].get()
                               : nullptr;
    co_await platform::Wait(0.5f);
    if (area) area->DoFadeOut(false);
    co_await platform::Wait(0.3f);
    if (tileRef) {
        tileRef->PlayTileSound("");
        AnimationUtil::SmallPop(tileRef->gameObject(), 1.1f, 0.95f, 0.0f);
    }
    co_await platform::Wait(0.8f);
    // activeStep still names the answered set here, because only SetNextStep moves it on. The
    // number is spoken first, then the pictures pop together with their noun, which repeats the
    // count as a phrase such as three, ducks.
    for (const auto& holder : answerAreaObjects[static_cast<size_t>(activeStep)]) {
        if (holder) AnimationUtil::SmallPop(holder->gameObject(), 1.1f, 0.95f, 0.0f);
    }
    const std::string noun = kit::services().voiceFileName(currentObjectPlural);
    if (!noun.empty()) kit::services().playOneShot(noun, 1.0f, nullptr, 0.0f, 1.0f);
    co_await platform::Wait(0.8f);
    // Tested before the count is raised below, so it holds the sets finished earlier. Counting
    // from 0, the spoken praise comes with the second set and the others get the character's
    // gesture.
    if (correctCount == 1) {
        kit::services().playOneShot("v_praise_good_counting", 1.0f, nullptr, 0.0f, 1.0f);
    } else if (MonkeyController* monkey = Monkey()) {
        monkey->DoYesAnim(0);
    }
    co_await platform::Wait(0.5f);
    correctCount += 1;
    StartRoutine(SetNextStep());
}

platform::Routine SetCountGame::SetNextStep() {
    StopAnimateAnswerSet();
    // The steps run from 0 to kSetCount - 1. With three sets, step 2 is the last and ends the game
    // instead of moving on.
    if (activeStep + 1 > kSetCount - 1) {
        GameEnd();
        co_return;
    }
    for (const auto& tile : answerTiles) {
        if (tile) AnimationUtil::FadeAllTextMesh(tile->gameObject(), 0.3f, 0.0f, 0.0f);
    }
    for (const auto& holder : answerAreaObjects[static_cast<size_t>(activeStep)]) {
        if (platform::SpriteRenderer* picture = PictureOf(holder.get()))
            kit::TweenColor(picture, kClear, 0.2f).SetEase(platform::Ease::Linear);
    }
    // Once their numbers have faded the tiles go: numberless, they would stand there like blank ones to
    // drag. The next set's reveal shows them again.
    co_await platform::Wait(0.3f);
    for (const auto& tile : answerTiles) {
        if (tile) tile->gameObject()->SetActive(false);
    }
    co_await platform::Wait(0.3f);
    // The tiles go home while they are switched off, so the jump from the answered set back to the
    // row is not seen.
    for (const auto& tile : answerTiles) {
        if (!tile) continue;
        if (tile->particles) tile->particles->StopAll();
        tile->transform()->SetLocalPosition(tile->homePosition);
    }
    // Raised only after the old pictures have been faded, since that loop finds them through
    // activeStep. Everything below refers to the new set.
    activeStep += 1;

    // The new set's size and two others from the pool the player's number score allows.
    GameAnswerArea* area = answerAreas[static_cast<size_t>(activeStep)].get();
    // The right size goes in first so that it cannot be crowded out, and sizes already listed are
    // skipped. With 4 as the answer and a pool shuffled to 4, 2, 5, 3, the tiles get 4, 2 and 5.
    std::vector<int> numbers{area ? area->correctValueInt : 0};
    GameManager* hub = Hub();
    // The wrong choices follow the player's current score, not the difficulty used for the set
    // sizes. Without a manager the score counts as 0.
    const float score = hub ? hub->GetSingleKnackScore(Knack::NUMBER_RECOG) : 0.0f;
    const auto& pool = score < kDifficulty2Score   ? availNumbersEasy
                       : score < kDifficulty3Score ? availNumbersMedium
                                                   : availNumbersHard;
    for (int n : ArrayUtil::Shuffle(pool)) {
        if (numbers.size() >= kSetCount) break;
        if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) numbers.push_back(n);
    }
    // The order of the tiles is shuffled, not their places. As the answer is first in the list,
    // this is what lets it appear at any position in the row.
    const auto tiles = ArrayUtil::Shuffle(answerTiles);
    for (size_t k = 0; k < tiles.size() && k < numbers.size(); ++k) {
        if (tiles[k]) tiles[k]->SetValue(numbers[k], false);
    }
    co_await platform::Wait(0.5f);
    StartRoutine(RevealNextTargetCo(0.0f));
}

void SetCountGame::DoWrong(GameTile* tile) {
    // Keeps the child from picking up the tile while it shakes and flies home. The callback in
    // DoWrongCo or the end of the hint switches input on again.
    SetInputEnabled(false);
    GameAnswerArea* area = activeStep < static_cast<int>(answerAreas.size())
                               ? answerAreas[static_cast<size_t>(activeStep)].get()
                               : nullptr;
    if (tile && area) {
        const Vector3 at = area->transform()->position();
        tile->transform()->SetPosition(Vector3(at.x, at.y, tile->transform()->position().z));
    }
    StartRoutine(DoWrongCo(tile));
}

platform::Routine SetCountGame::DoWrongCo(GameTile* tile) {
    platform::Ref<GameTile> tileRef(tile);
    if (MonkeyController* monkey = Monkey()) monkey->DoNoAnim(0.2f);
    // The manager's wrong-answer sound, through the kit's entry so that each one can be heard in tests.
    kit::services().playOneShot(kWrongSound, 0.7f, nullptr, 0.0f, 1.0f);
    if (tileRef) AnimationUtil::ShakeLeftRight(tileRef->gameObject(), 0.4f, 1.0f, 0.0f, 0.0f);
    co_await platform::Wait(0.6f);
    // Runs once the tile is home again. The end of the game comes first, as nothing may restart
    // then; next a due hint, which takes over the input; only otherwise do the bounce and the
    // input return here.
    auto afterReturn = platform::BoundTo(this, [this] {
        if (gameEndTriggered) return;
        // The hint switches input back on when it ends.
        if (CheckForTutorialTrigger()) return;
        AnimateAnswerSet(1.0f);
        SetInputEnabled(true);
    });
    if (tileRef) {
        tileRef->DoResetPosition(afterReturn);
    } else {
        // Without a tile there is no flight home to wait for, so the callback is run directly;
        // otherwise input would stay off.
        afterReturn();
    }
}

// ---- hints and the end ----

void SetCountGame::HandleIdle() {
    BaseGame::HandleIdle();
    ShowTut();
}

void SetCountGame::ShowTut() {
    BaseGame::ShowTut();
    GameAnswerArea* area = activeStep < static_cast<int>(answerAreas.size())
                               ? answerAreas[static_cast<size_t>(activeStep)].get()
                               : nullptr;
    GameTileNumber* target = nullptr;
    // Looks for the tile by its value, because the numbers are dealt to the tiles anew for each
    // set. A match is possible only with an area, so the drag shown below can use the area without
    // another test.
    for (const auto& tile : answerTiles) {
        if (tile && area && tile->GetValueInt() == area->correctValueInt) target = tile.get();
    }
    if (!target) {
        // The hint has to be ended even when nothing can be shown, because DoWrongCo leaves it to
        // the hint's end to switch input back on.
        EndTut();
        return;
    }
    TutorialHandDrag(target->transform()->position(), area->transform()->position(), 0.0f, true,
                     platform::BoundTo(this, &SetCountGame::EndTut));
}

void SetCountGame::GameEnd() {
    // Dropped before the base class ends the game, so a tile released during the closing is no
    // longer judged.
    ClearEventListeners();
    BaseGame::GameEnd();
}

void SetCountGame::ClearEventListeners() {
    BaseGame::ClearEventListeners();
    if (EventManager* events = kit::Existing<EventManager>()) {
        events->DragRelease.Unsubscribe(this, &SetCountGame::OnDragRelease);
        events->DragStart.Unsubscribe(this, &SetCountGame::OnDragStart);
    }
}

void SetCountGame::ExitGameFromButton() {
    BaseGame::ExitGameFromButton();
    // Normally GameRevealCo stops the whirl sound, but a child who leaves during the intro gets
    // here first and the loop would play on.
    if (whirlLoop) whirlLoop->Stop();
}

// ---- the template ----
// The counting game's template: three set areas in one place right of the character, the whirl with its
// three picture carriers, three number tiles below, the banner and the list of counting pictures with
// their plurals.

namespace {

using platform::Vector3;

// This name and the next serve both to register a template at the end of the file and to look it
// up, so both uses must go through the constant.
constexpr const char* kClipArtHolder = "SetCountClipArt";
constexpr const char* kNumberTile = "SetCountNumberTile";
// Sets are laid out leftward from their area, so the areas stand right of the middle of the play space.
// A row of five is wider than the space beside the character, so the sets are drawn at four fifths.
const Vector3 kSetsPlace{4.2f, 1.4f, 0.0f};
constexpr float kSetsScale = 0.8f;
constexpr float kTileRowY = -5.3f;
constexpr float kTileSpacing = 3.2f;
constexpr float kTilesCentreX = 2.4f;
constexpr float kTileTextSize = 19.0f;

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
    // Eight points, 45 degrees apart, on an oval 0.6 times as high as it is wide. The first step
    // is left out and the last is a full turn, so the final point is the loop's start; with phase
    // 0 and radius 1.4 it lies 1.4 to the right of the centre. SetUpCo puts the carrier there
    // before playing.
    std::vector<Vector3> points;
    constexpr int kSteps = 8;
    for (int k = 1; k <= kSteps; ++k) {
        const float a = phase + 6.2831853f * static_cast<float>(k) / kSteps;
        points.emplace_back(centre.x + radius * std::cos(a), centre.y + 0.6f * radius * std::sin(a),
                            centre.z);
    }
    return points;
}

GameAnswerArea* BuildSetArea(platform::Transform* parent, int i) {
    platform::GameObject* root = platform::GameObject::Create("Set" + std::to_string(i), parent);
    // Collider, card and border get no final size here, since that depends on how many pictures
    // the set receives. FitAreaToSet fills it in.
    root->AddComponent<platform::BoxCollider2D>();
    auto* area = root->AddComponent<GameAnswerArea>();
    platform::SpriteRenderer* card = kit::PictureChild(root->transform(), "Card", "ui_panel", {0, 0, 0.2f});
    card->drawMode = platform::SpriteDrawMode::Sliced;
    area->answerBoxGraphic = card->gameObject();
    platform::SpriteRenderer* line = kit::PictureChild(root->transform(), "BottomBorder", "", {0, 0, 0.2f});
    line->sprite = kit::WhiteSprite();
    line->transform()->SetLocalScale(Vector3(1, 0.12f, 1));
    line->color = kit::kInk;
    area->bottomBorder = line->transform();
    platform::Templates::Instantiate("ParticlesGameTile", root->transform());
    area->particles = root->GetComponentInChildren<ParticlesGameTile>(true);
    return area;
}

platform::GameObject* BuildSetCountGame(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("SetCountGame", parent);
    auto* game = root->AddComponent<SetCountGame>();
    game->controlTrackingType = Constants::KNACK_CATEGORIES::COUNTING;
    // The score that SetNextStep reads when it picks the wrong numbers is of this same kind.
    game->secondaryTrackingType = Constants::KNACK_CATEGORIES::NUMBER_RECOG;
    game->knackPositiveValue = 1;
    game->knackNegativeValue = -1;
    game->countPictures.assign(std::begin(kCountPictures), std::end(kCountPictures));
    // Added to the game's own root because Loader looks for the component there. It makes its
    // pictures from the holder template registered below.
    root->AddComponent<ClipArtLoader>()->clipArtPrefab = kClipArtHolder;

    platform::GameObject* content = platform::GameObject::Create("Content", root->transform());
    game->gameContent = content;
    platform::Transform* sets = platform::GameObject::Create("Sets", content->transform())->transform();
    sets->SetLocalPosition(kSetsPlace);
    sets->SetLocalScale(Vector3(kSetsScale, kSetsScale, 1));
    // All areas start at the same point and BuildSets later shifts each one sideways. Areas,
    // carriers and tiles are matched by index, so each list must be filled in the same order.
    for (int i = 0; i < SetCountGame::kSetCount; ++i) game->answerAreas.emplace_back(BuildSetArea(sets, i));

    platform::GameObject* whirl = platform::GameObject::Create("Whirl", content->transform());
    whirl->transform()->SetLocalPosition(Vector3(2.4f, 0.5f, -0.5f));
    game->entranceAnim = whirl->AddComponent<WhirlwindAnim>();
    const Vector3 carrierPlaces[] = {{-4.5f, 0.5f, 0}, {0.0f, -0.8f, 0}, {4.5f, 0.5f, 0}};
    for (int i = 0; i < SetCountGame::kSetCount; ++i) {
        platform::GameObject* carrier =
            platform::GameObject::Create("Carrier" + std::to_string(i), whirl->transform());
        auto* path = carrier->AddComponent<PathAnimation>();
        // The phases are 2.1 radians apart, about a third of a turn, so the three pictures do not
        // circle in step.
        path->waypoints = WhirlLoop(carrierPlaces[i], 1.4f, 2.1f * static_cast<float>(i));
        path->duration = 2.4f;
        path->loopType = platform::LoopType::Restart;
        game->loadingAnswerObjects.emplace_back(carrier);
    }

    for (int i = 0; i < SetCountGame::kSetCount; ++i) {
        platform::GameObject* go = platform::Templates::Instantiate(kNumberTile, content->transform());
        if (!go) continue;
        // Subtracting 1 centres the three tiles on kTilesCentreX, at x -0.8, 2.4 and 5.6. SetUpCo
        // later records these places as the tiles' homes.
        go->transform()->SetLocalPosition(
            Vector3(kTilesCentreX + kTileSpacing * static_cast<float>(i - 1), kTileRowY, -1.0f));
        game->answerTiles.emplace_back(go->GetComponent<GameTileNumber>());
    }

    if (platform::GameObject* banner =
            platform::Templates::Instantiate("QuestionPromptArea", content->transform())) {
        game->questionPromptArea = banner->GetComponent<QuestionPromptArea>();
    }
    return root;
}

// A number tile whose first child holds everything it shows, so the attention bounce moves it whole.
platform::GameObject* BuildNumberTile(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create(kNumberTile, parent);
    // The collider sits on the root, not on the body, so the area to grab stays still while the
    // body bounces.
    root->AddComponent<platform::BoxCollider2D>()->size = platform::Vector2(1.9f, 1.9f);
    auto* tile = root->AddComponent<GameTileNumber>();
    root->AddComponent<DraggableObject>();
    // Must be the root's first child, because BounceChild takes child 0. The particles are
    // therefore added after it.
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
    // The same category under which SetUpCo stores the loaded pictures and BuildSets requests
    // them.
    holder->category = Constants::CLIP_ART_CATEGORIES::NONE;
    holder->sprite = kit::PictureChild(root->transform(), "Picture", "", {}, 2.0f, 0);
    return root;
}

// The registrars tie each name to its builder when the program starts. The game's template
// instantiates number tiles by name, and the clip art loader is given the holder's name, so all
// three entries are needed for a complete game.
const platform::TemplateRegistrar kSetCountTemplate("SET_COUNT_MATCH", BuildSetCountGame);
const platform::TemplateRegistrar kNumberTileTemplate(kNumberTile, BuildNumberTile);
const platform::TemplateRegistrar kClipArtTemplate(kClipArtHolder, BuildClipArtHolder);

}  // namespace
