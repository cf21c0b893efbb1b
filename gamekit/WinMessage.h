#pragma once
// The praise banner between two games: a short praise in the colours of the topic's character, framed
// by decorations, that pops in with a sound and the spoken praise, rises, fades and removes itself.
// Praises and decoration sets take turns across runs and app starts (two stored indices).

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/math/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class WinMessage : public platform::Component {
public:
    static constexpr const char* kMessageIdxKey = "WinMessageIdx";
    static constexpr const char* kGraphicIdxKey = "WinGraphicIdx";
    static constexpr float kTimeScale = 0.9f;

    // Layer 0 is the darker shadow, layer 1 the face; all show the same praise.
    std::vector<platform::Ref<platform::TextMesh>> textLayers;
    std::vector<std::string> messages;
    std::vector<std::shared_ptr<platform::AudioClip>> messagesAudio;  // same index as messages
    std::vector<std::shared_ptr<platform::Sprite>> topbotGraphics;    // one per decoration set
    std::vector<std::shared_ptr<platform::Sprite>> leftGraphics;
    std::vector<std::shared_ptr<platform::Sprite>> rightGraphics;
    platform::Ref<platform::SpriteRenderer> leftSpr;
    platform::Ref<platform::SpriteRenderer> rightSpr;
    platform::Ref<platform::SpriteRenderer> topbotSpr;
    std::vector<platform::Color> colorsFerrick{platform::Color::FromBytes(255, 153, 2),
                                               platform::Color::FromBytes(101, 254, 102),
                                               platform::Color::FromBytes(52, 255, 255)};
    std::vector<platform::Color> colorsQuenna{platform::Color::FromBytes(255, 102, 153),
                                              platform::Color::FromBytes(255, 153, 2),
                                              platform::Color::FromBytes(52, 255, 255)};
    std::vector<platform::Color> colorsTobble{platform::Color::FromBytes(255, 102, 153),
                                              platform::Color::FromBytes(255, 153, 2),
                                              platform::Color::FromBytes(101, 254, 102)};

    // Prepares the next praise and decoration set and plays the whole appearance after `delay`;
    // returns at once. The banner destroys its own object at the end.
    void ShowMessage(float delay);
    // Shows the chosen decoration set again; the template calls it when a decoration arrives late.
    void RefreshGraphics();

    // The praise and decoration set the last ShowMessage chose (-1 before).
    int shownMessage() const { return shownMessage_; }
    int shownGraphic() const { return shownGraphic_; }

private:
    int shownMessage_ = -1;
    int shownGraphic_ = -1;
};
