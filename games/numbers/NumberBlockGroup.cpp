// A row of number blocks: entrance, faces, tray landing, the way home, the celebration, the label, the
// exit; the five group templates.

#include "games/numbers/NumberBlockGroup.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/AnimationUtil.h"
#include "core/ArrayUtil.h"
#include "core/Constants.h"
#include "core/Draggable.h"
#include "core/SoundManager.h"
#include "gamekit/GameTile.h"
#include "gamekit/KitFind.h"
#include "gamekit/KitServices.h"
#include "gamekit/KitTweens.h"
#include "gamekit/ParticlesGameTile.h"
#include "platform/log/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenShortcuts.h"

namespace {

// Keeps a list of the blocks in a row, and the length of that list is the number the row stands
// for: it picks the colour, the sound and the label. Awake fills the list, Start colours it, and
// the later animations walk it with delays that grow from block to block. A wrong drop runs from
// DoDisappointed into DoIncorrectReturn. After a right one the game calls DoBlockPlaced,
// AnimateToCenter, SetNumber and HideAndDestroy in that order. The builders at the end put the
// blocks in place before they add the group component, and each size from one to five is
// registered under its own key.
platform::Color ColorOfNumber(int n) {
    const auto& colors = Constants::COLORS();
    auto it = colors.find(std::to_string(n));
    if (it != colors.end()) return it->second;
    platform::Log::Warning("No block colour for " + std::to_string(n) + "; the block stays white");
    return platform::Color(1, 1, 1, 1);
}

// The sound is passed as a member pointer so that a tween callback can name it now and look the
// manager up when it runs. Without a manager the call stays silent.
void WithSound(void (SoundManager::*play)(float), float delay) {
    if (SoundManager* sound = kit::Existing<SoundManager>()) (sound->*play)(delay);
}

}  // namespace

std::string NumberBlockGroup::TemplateKey(int size) { return "NumberBlockGroup" + std::to_string(size); }

// Must run before anything reads Size(), which gives 0 while the list is empty.
void NumberBlockGroup::Awake() { FindChildren(); }

void NumberBlockGroup::FindChildren() {
    // Clearing first keeps a repeated call from doubling the count, which would change the number
    // the row stands for.
    children.clear();
    for (NumberBlock* block : GetComponentsInChildren<NumberBlock>(true)) children.emplace_back(block);
}

void NumberBlockGroup::Start() {
    // The colour follows the length of the row, not the place of a block: all blocks in a row of
    // five take the colour of 5.
    const platform::Color color = ColorOfNumber(Size());
    for (const auto& block : children)
        if (block) block->SetColor(color);
}

GameTile* NumberBlockGroup::Tile() const { return GetComponent<GameTile>(); }

// ---- entrance and idle ----

void NumberBlockGroup::SetInitialState() {
    // The first block is shrunk as a whole, the later ones only in the width of their animated
    // part, because InitialPopin pops or shows the first and unfolds the rest sideways.
    for (size_t k = 0; k < children.size(); ++k) {
        NumberBlock* block = children[k].get();
        if (!block) continue;
        if (k == 0) {
            block->transform()->SetLocalScale({0.0f, 0.0f, 1.0f});
        } else if (block->anim) {
            block->anim->transform()->SetLocalScale({0.0f, 1.0f, 1.0f});
        }
    }
}

// With three blocks and a baseDelay of 0.25, the second and third unfold at 0.45 and 0.65 s,
// OnStart runs at 0.25 s and OnComplete at 0.25 + 3 * 0.2 + 0.5 = 1.35 s.
platform::Routine NumberBlockGroup::InitialPopin(float baseDelay, Callback OnStart, Callback OnComplete,
                                                 bool popInFirst) {
    NumberBlock* first = children.empty() ? nullptr : children.front().get();
    if (first) first->transform()->SetLocalScale({0.0f, 0.0f, 1.0f});
    for (size_t k = 1; k < children.size(); ++k)
        if (children[k]) children[k]->DoScaleLeft(static_cast<float>(k) * 0.2f + baseDelay, nullptr);
    if (popInFirst && first) AnimationUtil::PopIn(first->gameObject(), 0.4f, 1.1f, 0.9f, 0.0f, 1.0f);

    if (baseDelay > 0.0f) co_await platform::Wait(baseDelay);
    // The list is read again because the block may have gone during the wait. With popInFirst off,
    // this is what makes the first block visible. It has to come before OnStart, where the game
    // removes the intro block standing in the same place, or a gap would show.
    if (children.size() > 0 && children.front()) children.front()->transform()->SetLocalScale({1, 1, 1});
    if (OnStart) OnStart();

    co_await platform::Wait(static_cast<float>(Size()) * 0.2f + 0.5f);
    if (OnComplete) OnComplete();
}

// The block is held as a Ref, since it may be destroyed between the start of the routine and the
// end of the wait.
platform::Routine NumberBlockGroup::LookAroundLater(platform::Ref<NumberBlock> block, float delay) {
    if (delay > 0.0f) co_await platform::Wait(delay);
    if (block) block->LookAround();
}

// Each block looks around 0.05 s after the one before it; ResetChildren does the same without any
// delay.
void NumberBlockGroup::StaggeredReset(float delay) {
    for (size_t k = 0; k < children.size(); ++k)
        StartRoutine(LookAroundLater(children[k], static_cast<float>(k) * 0.05f + delay));
}

void NumberBlockGroup::ResetChildren() {
    for (const auto& block : children)
        if (block) block->LookAround();
}

// ---- answers ----

void NumberBlockGroup::DoBlockPlaced() {
    for (size_t k = 0; k < children.size(); ++k)
        if (children[k]) children[k]->StartDoPlaced(static_cast<float>(k) * 0.1f);
}

void NumberBlockGroup::DoWin(bool doSound) {
    for (size_t k = 0; k < children.size(); ++k) {
        NumberBlock* block = children[k].get();
        if (!block) continue;
        // The pop and the win animation of a block share this delay, so they stay together while
        // the wave moves along the row.
        const float delay = static_cast<float>(k) * 0.1f;
        AnimationUtil::SmallPop(block->gameObject(), 1.1f, 0.95f, delay,
                                platform::BoundTo(this, [this, doSound] {
                                    // SetNumber passes false here, because the game has already
                                    // played the tile sound before it shows the number.
                                    if (doSound) PlayTileSound();
                                }));
        block->StartDoWin(delay);
    }
}

void NumberBlockGroup::DoDisappointed(Callback completeCallback, float delay,
                                      Callback shakeCompleteCallback) {
    for (const auto& block : children)
        if (block) block->StartDoDisappointed(delay);
    // The completion callback is handed on and runs at the end of the way home, not after the
    // shake. If the group is destroyed during the shake, the shake callback still runs but the
    // return does not start.
    platform::Ref<NumberBlockGroup> self(this);
    AnimationUtil::IncorrectShake(gameObject(), delay, [self, completeCallback, shakeCompleteCallback] {
        if (shakeCompleteCallback) shakeCompleteCallback();
        if (self) self->DoIncorrectReturn(completeCallback);
    });
}

void NumberBlockGroup::DoIncorrectReturn(Callback completeCallback) {
    platform::Transform* t = transform();
    const platform::Vector3 here = t->localPosition();
    // The group travels at z -5, in front of the others at 0, and gets its 0 back after the last
    // bounce.
    t->SetLocalPosition({here.x, here.y, -5.0f});
    GameTile* tile = Tile();
    // Without a tile there is no stored home, so the group rises and drops on the spot.
    const platform::Vector3 home = tile ? tile->homePosition : platform::Vector3(here.x, here.y, 0.0f);
    const float dx = home.x - here.x, dy = home.y - here.y;
    // The time grows with the distance, at 0.05 s per unit: 6 across and 8 up make 10 units and
    // 0.5 s.
    const float d = 0.05f * std::sqrt(dx * dx + dy * dy);
    // The rise ends where the world height plus 2 would be, read as a local height: the group arcs up
    // while it slides home, then drops into its exact place.
    const float riseTo = t->position().y + 2.0f;

    auto seq = platform::Sequence::Create();
    seq.SetTarget(t);
    seq.AppendCallback([] { WithSound(&SoundManager::PlayFastWooshIn, 0.0f); });
    // Height and width are tweened apart so that each has its own easing. The rise is quick at
    // first and the slide quick at the end, which bends the path.
    seq.Append(platform::DOLocalMoveY(t, riseTo, d).SetEase(platform::Ease::OutQuad));
    seq.Join(platform::DOLocalMoveX(t, home.x, d).SetEase(platform::Ease::InCubic));
    seq.AppendCallback([] { WithSound(&SoundManager::PlayFastWooshOut, 0.0f); });
    // The drop takes 0.25 s however far the group has come, and ends on the exact home in x and y.
    seq.Append(platform::DOLocalMove(t, {home.x, home.y, -5.0f}, 0.25f).SetEase(platform::Ease::InQuad));
    platform::Ref<NumberBlockGroup> self(this);
    seq.OnComplete([self, completeCallback] {
        if (!self) return;
        AnimationUtil::SmallBounce(self->gameObject(), 0.4f, 1.1f, 0.9f, 0.0f, nullptr,
                                   [self, completeCallback] {
                                       if (completeCallback) completeCallback();
                                       // Checked again because the callback just called may have
                                       // destroyed the group. The position is also read afresh
                                       // below, so that only z changes and any move made by the
                                       // callback stays.
                                       if (!self) return;
                                       self->ResetChildren();
                                       const platform::Vector3 p = self->transform()->localPosition();
                                       self->transform()->SetLocalPosition({p.x, p.y, 0.0f});
                                   });
    });
}

// ---- the celebration ----

float NumberBlockGroup::SetNumber(float initialDelay, platform::GameObject* number) {
    const int n = Size();
    if (!number) {
        platform::Log::Warning("NumberBlockGroup " + gameObject()->name + " has no number label to show");
        // The same value as with a label, so the caller's later steps keep their timing: three
        // blocks and no initial delay give 0.6 s.
        return (static_cast<float>(n) * 0.1f + initialDelay) * 2.0f;
    }
    number->SetActive(true);
    // As a child of the group the label is placed in the row's own units. It would also be
    // destroyed with the group, so the game takes it back before that happens.
    number->transform()->SetParent(transform());
    if (auto* text = number->GetComponentInChildren<platform::TextMesh>(true)) {
        text->text = std::to_string(n);
        text->color = ColorOfNumber(n);
    }
    // Half the row's width puts the label over the middle: a row of four blocks of width 1 gets x
    // = 2.
    number->transform()->SetLocalPosition({singleBlockSize * static_cast<float>(n) * 0.5f, 1.75f, 0.0f});
    const float popDelay = static_cast<float>(n) * 0.1f + initialDelay;
    // The pop ends at the scale the label has now, so whoever reuses the label must leave it at
    // its proper size.
    AnimationUtil::PopIn(number, 0.4f, 1.1f, 0.9f, popDelay, number->transform()->localScale().x,
                         platform::BoundTo(this, [this] { DoWin(false); }));
    return popDelay * 2.0f;
}

void NumberBlockGroup::AnimateToCenter(
    platform::Vector2 centerPos, float duration, float delay,
    const std::vector<platform::Ref<platform::SpriteRenderer>>& spritesToFade,
    const std::vector<platform::Ref<NumberBlockGroup>>& blocks, Callback OnComplete) {
    platform::Transform* t = transform();
    const platform::Vector3 here = t->localPosition();
    t->SetLocalPosition({here.x, here.y, -5.0f});
    for (const auto& sprite : spritesToFade)
        if (sprite) kit::TweenAlpha(sprite.get(), 0.0f, duration).SetDelay(delay);
    // The travelling group is skipped, so the caller may leave it in the list.
    for (const auto& group : blocks)
        if (group && group.get() != this) group->FadeOut(duration, delay);

    auto& s = kit::services();
    s.playOneShot("special_2", 0.8f, nullptr, delay, 1.0f);
    s.playOneShot("number blocks yay", 1.0f, nullptr, delay + 0.2f, 1.0f);
    s.playOneShot("number blocks yipee", 1.0f, nullptr, delay + 0.75f, 1.0f);

    const float n = static_cast<float>(Size());
    const platform::Vector3 scale = t->localScale();
    // The origin of the row is its lower left corner, so the target is shifted left and down from
    // the centre. Three blocks of width 1 at scale 1.4 around (0, 0) give x = -0.5 * 3 * 2.38 =
    // -3.57 and y = -2.8.
    const platform::Vector3 spot(centerPos.x - 0.5f * singleBlockSize * n * (1.7f * scale.x),
                                 centerPos.y - 2.0f * singleBlockSize * scale.y, -5.0f);
    AnimationUtil::CurvedMoveToPoint(gameObject(), spot, duration, delay, std::move(OnComplete),
                                     [] { WithSound(&SoundManager::PlayFastWooshIn, 0.0f); });
}

// The sprites fade but the objects stay; the game destroys them when it sets the next question.
void NumberBlockGroup::FadeOut(float duration, float delay) {
    for (platform::SpriteRenderer* sprite : GetComponentsInChildren<platform::SpriteRenderer>(true))
        kit::TweenAlpha(sprite, 0.0f, duration).SetDelay(delay);
}

void NumberBlockGroup::HideAndDestroy(float delay, Callback OnComplete) {
    std::vector<NumberBlock*> blocks = GetComponentsInChildren<NumberBlock>(true);
    // A row without blocks has no tween to carry the callback, so it completes at once and the
    // caller is not left waiting.
    if (blocks.empty()) {
        if (OnComplete) OnComplete();
        return;
    }
    for (size_t k = 0; k < blocks.size(); ++k) {
        NumberBlock* block = blocks[k];
        // Only the last block, which starts latest, carries the callback, so it runs once for the
        // row. Destroying the group is left to that callback.
        const bool last = k + 1 == blocks.size();
        AnimationUtil::ScaleOutBounce(block->gameObject(), 0.1f, 1.1f * block->transform()->localScale().x,
                                      static_cast<float>(k) * 0.075f + delay, nullptr,
                                      last ? OnComplete : Callback{});
    }
}

void NumberBlockGroup::PlayTileSound() {
    platform::Log::Info("PLAYING TILE SOUND");
    if (GameTile* tile = Tile()) tile->PlayTileSound(std::to_string(Size()));
}

void NumberBlockGroup::PopIn(float baseDelay) {
    // The shuffled delays are written back into the member, so each call shuffles the result of
    // the one before. Up to five blocks take different entries.
    std::vector<float> values(popValues.begin(), popValues.end());
    values = ArrayUtil::Shuffle(values);
    std::copy(values.begin(), values.end(), popValues.begin());
    for (size_t k = 0; k < children.size(); ++k) {
        if (!children[k]) continue;
        // The table holds five delays; a longer row takes them again from the start.
        const float d = popValues[k % popValues.size()] + baseDelay;
        AnimationUtil::PopIn(children[k]->gameObject(), 0.4f, 1.1f, 0.9f, d, 1.0f);
    }
}

platform::Routine NumberBlockGroup::DelayedSound(float dly) {
    co_await platform::Wait(dly);
    PlayTileSound();
}

// ---- templates: `size` blocks side by side from the group's origin (the bottom-left corner of the first
// block), one collider over the whole row, the tile and its particles in the middle ----

namespace {
constexpr float kBlockSize = 1.0f;
constexpr float kGroupScale = 1.4f;  // the game's tray cells are this wide

platform::GameObject* BuildGroup(int size, platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create(NumberBlockGroup::TemplateKey(size), parent);
    root->transform()->SetLocalScale({kGroupScale, kGroupScale, 1.0f});
    for (int k = 0; k < size; ++k) {
        platform::GameObject* block =
            platform::Templates::Instantiate(NumberBlock::kTemplate, root->transform());
        if (!block) continue;
        block->name = "Block" + std::to_string(k + 1);
        // A block is placed by its centre, so half a block is added: the third one stands at (2.5,
        // 0.5), and the row starts exactly at the group's origin.
        block->transform()->SetLocalPosition(
            {kBlockSize * (static_cast<float>(k) + 0.5f), 0.5f * kBlockSize, 0});
    }
    // Added after the blocks, because its Awake collects the blocks it finds below it.
    auto* group = root->AddComponent<NumberBlockGroup>();
    group->singleBlockSize = kBlockSize;
    auto* box = root->AddComponent<platform::BoxCollider2D>();
    box->size = {kBlockSize * static_cast<float>(size), kBlockSize};
    // The collider is centred on its offset, not on the corner: for three blocks it is 3 by 1
    // around (1.5, 0.5).
    box->offset = {0.5f * kBlockSize * static_cast<float>(size), 0.5f * kBlockSize};
    root->AddComponent<Draggable>();
    auto* tile = root->AddComponent<GameTile>();
    if (platform::GameObject* sparks =
            platform::Templates::Instantiate("ParticlesGameTile", root->transform())) {
        sparks->transform()->SetLocalPosition(
            {0.5f * kBlockSize * static_cast<float>(size), 0.5f * kBlockSize, 0.0f});
        tile->particles = sparks->GetComponent<ParticlesGameTile>();
    }
    return root;
}

// The keys come from TemplateKey, which the game also uses to ask for the groups, so the two
// cannot drift apart. It reads no other static object, which lets it run during static
// initialisation.
const platform::TemplateRegistrar kGroup1(NumberBlockGroup::TemplateKey(1),
                                          [](platform::Transform* p) { return BuildGroup(1, p); });
const platform::TemplateRegistrar kGroup2(NumberBlockGroup::TemplateKey(2),
                                          [](platform::Transform* p) { return BuildGroup(2, p); });
const platform::TemplateRegistrar kGroup3(NumberBlockGroup::TemplateKey(3),
                                          [](platform::Transform* p) { return BuildGroup(3, p); });
const platform::TemplateRegistrar kGroup4(NumberBlockGroup::TemplateKey(4),
                                          [](platform::Transform* p) { return BuildGroup(4, p); });
const platform::TemplateRegistrar kGroup5(NumberBlockGroup::TemplateKey(5),
                                          [](platform::Transform* p) { return BuildGroup(5, p); });
}  // namespace
