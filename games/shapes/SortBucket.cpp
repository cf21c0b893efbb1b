// A bucket of the sorting game: the skew shared by its picture and face, the wobble, the goal display.

#include "games/shapes/SortBucket.h"

#include <algorithm>
#include <cctype>

#include "core/Constants.h"
#include "core/GameManager.h"
#include "gamekit/GameTileShape.h"
#include "gamekit/GameTileText.h"
#include "gamekit/KitFind.h"
#include "gamekit/KitServices.h"
#include "gamekit/KitTweens.h"
#include "platform/render/Material.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenShortcuts.h"

namespace {

using platform::Vector3;

// Runs one bucket or the jar of the sorting game: its wobble, its goal display and the handing out
// of its slots. The skew lives in two fields that the tweens read back and the setters copy to the
// material, so changes must go through the setters. PlayIntroAnimation loops until StopIntro kills
// it and eases the pose to rest. The target has to be set before ShowGoal, which swaps the face
// for the goal tile of the active topic. TakeNextSlot works apart from all this, on a running
// index into the slots.
constexpr float kWobbleSkew = 0.07f;
constexpr float kWobbleDegrees = 3.0f;
constexpr float kWobbleHalf = 0.5f;

// Without a game manager the topic is NONE, which ShowGoalCo treats like the text topics.
Constants::GAME_CATEGORIES ActiveTopic() {
    GameManager* hub = kit::Existing<GameManager>();
    return hub ? hub->GetActiveCategory() : Constants::GAME_CATEGORIES::NONE;
}

}  // namespace

void SortBucket::Awake() {
    // Slots serve only as positions and angles, which can be read from an inactive object, so they
    // stay hidden. The goal tiles wait for ShowGoalCo.
    for (const auto& slot : dropLocations) {
        if (slot) slot->SetActive(false);
    }
    if (tileShape) tileShape->gameObject()->SetActive(false);
    if (tileText) tileText->gameObject()->SetActive(false);
}

void SortBucket::WriteSkew(const char* property, float value) {
    // Picture and face share one material, so one write skews both.
    for (platform::SpriteRenderer* renderer : {faceSpr.get(), bucketSpr.get()}) {
        // A missing renderer or material is skipped, while the setters have already stored the
        // value, so the skew fields hold it either way.
        if (renderer && renderer->sharedMaterial) renderer->sharedMaterial->SetFloat(property, value);
    }
}

void SortBucket::SetSkewX(float value) {
    // The field is what the tweens read as their current value; writing only the material would
    // make the next tween start from an old skew.
    skewX_ = value;
    WriteSkew(kHorizontalSkew, value);
}

void SortBucket::SetSkewY(float value) {
    skewY_ = value;
    WriteSkew(kVerticalSkew, value);
}

// Sets both forms of the goal: the enum, which is compared when shapes are sorted, and its
// lower-cased name as the string.
void SortBucket::SetTargetShape(Constants::SHAPES newshape) {
    targetShape = newshape;
    std::string name = ::ToString(newshape);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char may hold.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    targetString = name;
}

void SortBucket::SetTargetCharacter(const std::string& newTarget) { targetString = newTarget; }

// Starts at one end of the swing, skew 0.07 and -3 degrees. Each loop goes to -0.07 and +3 degrees
// in half a second and back in another half, so it ends in the pose it began with and restarting
// shows no jump.
void SortBucket::PlayIntroAnimation() {
    SetSkewX(0.0f);
    SetSkewY(0.0f);
    SetSkewX(kWobbleSkew);
    SetSkewY(0.0f);
    platform::Transform* t = transform();
    t->SetLocalEulerAngles(Vector3(0, 0, -kWobbleDegrees));
    // An earlier sequence has to go first, or two of them would write the same skew and angle.
    introSeq.Kill();
    platform::Ref<SortBucket> self(this);
    // The tween holds a reference instead of a bare pointer, so a step that runs after the bucket
    // is gone does nothing.
    auto skewTo = [self](float x) {
        return platform::Tween::To<float>([self] { return self ? self->skewX() : 0.0f; },
                                          [self](float v) {
                                              if (!self) return;
                                              self->SetSkewX(v);
                                              self->SetSkewY(0.0f);
                                          },
                                          x, kWobbleHalf);
    };
    introSeq = platform::Sequence::Create();
    introSeq.SetTarget(t);
    introSeq.Append(skewTo(-kWobbleSkew));
    introSeq.Join(platform::DOLocalRotate(t, Vector3(0, 0, kWobbleDegrees), kWobbleHalf));
    introSeq.Append(skewTo(kWobbleSkew));
    introSeq.Join(platform::DOLocalRotate(t, Vector3(0, 0, -kWobbleDegrees), kWobbleHalf));
    // Endless: only a Kill, as in StopIntro, ends it.
    introSeq.SetLoops(-1, platform::LoopType::Restart);
}

void SortBucket::StopIntro() {
    // The wobble never finishes by itself. Once it is killed, the new tweens start from whatever
    // pose it had reached and bring skew and angle to zero together in 0.15 seconds, the time the
    // reveal waits before it hides the jar.
    introSeq.Kill();
    platform::Ref<SortBucket> self(this);
    platform::Transform* t = transform();
    introSeq = platform::Sequence::Create();
    introSeq.SetTarget(t);
    introSeq.Append(platform::Tween::To<float>([self] { return self ? self->skewX() : 0.0f; },
                                               [self](float v) {
                                                   if (self) self->SetSkewX(v);
                                               },
                                               0.0f, 0.15f)
                        .SetEase(platform::Ease::Linear));
    introSeq.Join(platform::Tween::To<float>([self] { return self ? self->skewY() : 0.0f; },
                                             [self](float v) {
                                                 if (self) self->SetSkewY(v);
                                             },
                                             0.0f, 0.15f)
                      .SetEase(platform::Ease::Linear));
    introSeq.Join(platform::DOLocalRotate(t, Vector3(0, 0, 0), 0.15f).SetEase(platform::Ease::Linear));
}

void SortBucket::ShowGoal(float delay) { StartRoutine(ShowGoalCo(delay)); }

// Happy face after the delay, face fading half a second later, goal appearing 0.4 seconds after
// that and fading in over 0.2. A delay of 0.4 is thus complete after 1.5 seconds.
platform::Routine SortBucket::ShowGoalCo(float delay) {
    co_await platform::Wait(delay);
    if (faceSpr && happyFace) faceSpr->sprite = happyFace;
    co_await platform::Wait(0.5f);
    if (faceSpr) kit::TweenColor(faceSpr.get(), platform::Color(0, 0, 0, 0), 0.2f);
    // The delay also picks the sound, so two buckets shown with 0.2 and 0.4 sound different.
    kit::services().playOneShot(delay < 0.3f ? "special_powerup_31" : "special_powerup_33", 1.0f, nullptr,
                                0.0f, 1.0f);
    co_await platform::Wait(0.2f);
    kit::services().playOneShot("dotpop", 1.0f, nullptr, 0.0f, 1.0f);
    co_await platform::Wait(0.2f);
    // Both goal tiles are hidden first, so only the one for the active topic can be showing.
    if (tileShape) tileShape->gameObject()->SetActive(false);
    if (tileText) tileText->gameObject()->SetActive(false);
    if (ActiveTopic() == Constants::GAME_CATEGORIES::MISC) {
        if (GameTileShape* tile = tileShape.get()) {
            tile->gameObject()->SetActive(true);
            tile->SetShape(targetShape);
            // The shape sprites are white pictures tinted by the tile: the goal fades in its own colour.
            if (platform::SpriteRenderer* sprite = tile->activeShapeSprite.get()) {
                platform::Color own = sprite->color;
                // The fade's end colour is copied with full alpha before the sprite is made
                // transparent, so it ends opaque whatever alpha it had.
                own.a = 1.0f;
                sprite->color.a = 0.0f;
                kit::TweenColor(sprite, own, 0.2f);
            }
        }
    } else if (GameTileNumber* tile = tileText.get()) {
        tile->gameObject()->SetActive(true);
        tile->SetValue(targetString, false);
        if (platform::TextMesh* text = tile->text.get()) {
            text->color.a = 0.0f;
            kit::TweenAlpha(text, 1.0f, 0.2f);
        }
    }
}

// With four slots the calls return slots 0 to 3 and then null. The index advances on every call,
// also past the end, so it counts requests rather than filled slots. A slot object that is gone
// yields null too, so callers must test the result.
platform::GameObject* SortBucket::TakeNextSlot() {
    if (topOpenLocation < 0 || topOpenLocation >= static_cast<int>(dropLocations.size())) {
        ++topOpenLocation;
        return nullptr;
    }
    platform::GameObject* slot = dropLocations[static_cast<size_t>(topOpenLocation)].get();
    ++topOpenLocation;
    return slot;
}
