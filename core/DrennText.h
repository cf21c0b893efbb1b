#pragma once
// A topic label drawn as two stacked copies of one text, a darker one behind a lighter one, in a random
// colour of the topic's set; hidden until it pops in.

#include <array>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "platform/math/Math.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class DrennText : public platform::Component {
public:
    // Element 0 is the back layer, element 1 the front layer; further layers only get the text.
    std::vector<platform::Ref<platform::TextMesh>> textLayers;
    const std::array<platform::Color, 3> colorsFerrick{platform::Color::FromBytes(255, 153, 2),
                                                       platform::Color::FromBytes(101, 254, 102),
                                                       platform::Color::FromBytes(52, 255, 255)};
    const std::array<platform::Color, 3> colorsQuenna{platform::Color::FromBytes(255, 102, 153),
                                                      platform::Color::FromBytes(255, 153, 2),
                                                      platform::Color::FromBytes(52, 255, 255)};
    const std::array<platform::Color, 3> colorsTobble{platform::Color::FromBytes(255, 102, 153),
                                                      platform::Color::FromBytes(255, 153, 2),
                                                      platform::Color::FromBytes(101, 254, 102)};

    void SetText(const std::string& msg);
    // Colours the layers and pops the label in after `dly` seconds.
    void ShowMessage(Constants::GAME_CATEGORIES cat, float dly = 0.0f);

protected:
    void Awake() override;
};
