// The win banner: the next praise and decoration set, the topic's colours, the pop, rise and fade; the
// template.

#include "gamekit/WinMessage.h"

#include "core/Constants.h"
#include "core/GameManager.h"
#include "core/RandomUtil.h"
#include "gamekit/GameContext.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitServices.h"
#include "gamekit/KitTweens.h"
#include "platform/log/Log.h"
#include "platform/scene/Bound.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/storage/Settings.h"
#include "platform/tween/TweenShortcuts.h"

namespace {
// The index after the stored one, or 0 when that is outside the table (a smaller template, a bad value).
int NextIndex(const char* key, size_t count) {
    const int stored = platform::Settings::GetInt(key, -1);
    // Compared before adding, so a huge stored value cannot overflow.
    if (stored < -1 || static_cast<long long>(stored) + 1 >= static_cast<long long>(count)) return 0;
    return stored + 1;
}

template <class T>
const T* At(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)]
                                                                  : nullptr;
}

void Show(const platform::Ref<platform::SpriteRenderer>& renderer,
          const std::vector<std::shared_ptr<platform::Sprite>>& graphics, int index) {
    if (!renderer) return;
    if (const auto* sprite = At(graphics, index)) renderer->sprite = *sprite;
}
}  // namespace

void WinMessage::RefreshGraphics() {
    if (shownGraphic_ < 0) return;
    Show(leftSpr, leftGraphics, shownGraphic_);
    Show(rightSpr, rightGraphics, shownGraphic_);
    Show(topbotSpr, topbotGraphics, shownGraphic_);
}

void WinMessage::ShowMessage(float delay) {
    const int praise = NextIndex(kMessageIdxKey, messages.size());
    const int set = NextIndex(kGraphicIdxKey, topbotGraphics.size());
    platform::Settings::SetInt(kMessageIdxKey, praise);
    platform::Settings::SetInt(kGraphicIdxKey, set);
    shownMessage_ = praise;
    shownGraphic_ = set;
    RefreshGraphics();

    if (const std::string* text = At(messages, praise)) {
        for (auto& layer : textLayers) {
            if (layer) layer->text = *text;
        }
    } else {
        platform::Log::Warning("WinMessage has no praise to show");
    }

    GameManager* hub = kit::Existing<GameManager>();
    const auto topic = hub ? hub->GetActiveCategory() : Constants::GAME_CATEGORIES::NONE;
    const std::vector<platform::Color>& table = topic == Constants::GAME_CATEGORIES::MATH   ? colorsQuenna
                                                : topic == Constants::GAME_CATEGORIES::MISC ? colorsFerrick
                                                                                            : colorsTobble;
    platform::Color c = platform::Color::White();
    if (!table.empty())
        c = table[static_cast<size_t>(RandomUtil::RandomIntInRange(0, static_cast<int>(table.size())))];
    // The shadow layer is the colour moved 15 % of the way to opaque black.
    const platform::Color shadow(c.r * 0.85f, c.g * 0.85f, c.b * 0.85f, c.a + (1.0f - c.a) * 0.15f);
    if (textLayers.size() > 0 && textLayers[0]) textLayers[0]->color = shadow;
    if (textLayers.size() > 1 && textLayers[1]) textLayers[1]->color = c;

    platform::Transform* t = transform();
    t->SetLocalScale(platform::Vector3(0, 0, 0));
    const float restY = t->localPosition().y;
    auto seq = platform::Sequence::Create();
    seq.SetTarget(t);
    seq.SetTimeScale(kTimeScale);
    seq.AppendInterval(delay + 0.05f);
    seq.AppendCallback(platform::BoundTo(this, [this] {
        kit::services().playOneShot("priase_show", 0.5f, nullptr, 0.0f, 1.0f);
        if (textLayers.empty() || !textLayers[0]) return;
        // The decorations hug the praise.
        const float w = textLayers[0]->textBounds().extents.x;
        for (auto [renderer, side] : {std::pair{leftSpr.get(), -1.0f}, std::pair{rightSpr.get(), 1.0f}}) {
            if (!renderer) continue;
            platform::Vector3 p = renderer->transform()->localPosition();
            renderer->transform()->SetLocalPosition(platform::Vector3(side * 1.15f * w, p.y, p.z));
        }
    }));
    seq.Append(platform::DOScale(t, 1.15f, 0.5f));
    seq.AppendCallback(platform::BoundTo(this, [this, praise] {
        if (const auto* clip = At(messagesAudio, praise)) kit::services().playClip(*clip, 1.0f);
    }));
    seq.Append(platform::DOScale(t, 1.0f, 0.1f));
    seq.AppendInterval(1.0f);
    seq.Append(platform::DOLocalMoveY(t, restY + 2.0f, 0.4f));
    const platform::Color clear(0, 0, 0, 0);
    for (auto& layer : textLayers) {
        if (layer) seq.Join(kit::TweenColor(layer.get(), clear, 0.4f));
    }
    for (auto* renderer : {leftSpr.get(), rightSpr.get(), topbotSpr.get()}) {
        if (renderer) seq.Join(kit::TweenColor(renderer, clear, 0.4f));
    }
    seq.AppendCallback(platform::BoundTo(this, [this] { platform::Destroy(gameObject()); }));
}

// ---- template: a ribbon with a shadowed praise, stars, hearts or sparkles on its sides ----

namespace {
struct Praise {
    const char* text;
    const char* voiceKey;
};
constexpr Praise kPraises[] = {
    {"Well done!", "v_praise_welldone"},
    {"Super!", "v_praise_super"},
    {"You figured it out!", "v_praise_figured_it_out"},
    {"Nice!", "v_praise_nice"},
};
constexpr const char* kSideDecorations[] = {"particle_star", "particle_heart", "particle_sparkle"};

platform::GameObject* BuildWinMessage(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("WinMessage", parent);
    auto* banner = root->AddComponent<WinMessage>();
    platform::Transform* r = root->transform();
    banner->topbotSpr = kit::PictureChild(r, "TopBottom", "", {}, 1.0f, 40);
    // A deep violet ribbon, so praises in the characters' bright colours stand out on it.
    banner->topbotSpr->color = platform::Color(0.42f, 0.36f, 0.85f, 1.0f);
    banner->leftSpr = kit::PictureChild(r, "Left", "", platform::Vector3(-4.2f, 0.2f, 0), 1.1f, 43);
    banner->rightSpr = kit::PictureChild(r, "Right", "", platform::Vector3(4.2f, 0.2f, 0), 1.1f, 43);
    // The praise fits between the ribbon's stars (a fifth of its width in from each end): a long one is
    // made smaller rather than run over them.
    const platform::Vector2 praiseBox{4.6f, 1.6f};
    platform::TextMesh* shadow = kit::TextChild(r, "Shadow", 11.0f, kit::kInk, praiseBox, 41);
    // Straight under the face and only just below it: a thin darker edge under each letter, which
    // reads as one raised word rather than two copies side by side.
    shadow->transform()->SetLocalPosition(platform::Vector3(0, 0.13f, 0));
    platform::TextMesh* face = kit::TextChild(r, "Face", 11.0f, platform::Color::White(), praiseBox, 42);
    face->transform()->SetLocalPosition(platform::Vector3(0, 0.2f, 0));
    for (auto* text : {shadow, face}) {
        text->enableAutoSizing = true;
        text->fontSizeMin = 5.0f;
        text->fontSizeMax = 11.0f;
    }
    banner->textLayers = {shadow, face};

    platform::Ref<WinMessage> ref(banner);
    banner->messagesAudio.resize(std::size(kPraises));
    for (size_t i = 0; i < std::size(kPraises); ++i) {
        banner->messages.emplace_back(kPraises[i].text);
        const std::string key = kPraises[i].voiceKey;
        if (!kit::services().assetExists(key)) continue;
        kit::services().loadAudioClip(key, [ref, i](std::shared_ptr<platform::AudioClip> clip) {
            if (ref && clip) ref->messagesAudio[i] = std::move(clip);
        });
    }
    constexpr size_t sets = std::size(kSideDecorations);
    banner->topbotGraphics.resize(sets);
    banner->leftGraphics.resize(sets);
    banner->rightGraphics.resize(sets);
    kit::LoadPictureFor(banner, "win_banner", [ref](std::shared_ptr<platform::Sprite> sprite) {
        if (!ref) return;
        for (size_t k = 0; k < sets; ++k) ref->topbotGraphics[k] = sprite;
        ref->RefreshGraphics();
    });
    for (size_t k = 0; k < sets; ++k) {
        kit::LoadPictureFor(banner, kSideDecorations[k], [ref, k](std::shared_ptr<platform::Sprite> sprite) {
            if (!ref) return;
            ref->leftGraphics[k] = sprite;
            ref->rightGraphics[k] = sprite;
            ref->RefreshGraphics();
        });
    }
    return root;
}

const platform::TemplateRegistrar kWinMessageTemplate("WinMessage", BuildWinMessage);
}  // namespace
