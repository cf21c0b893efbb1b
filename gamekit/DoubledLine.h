#pragma once
// One connector drawn as two lines kept in step (a top and a bottom layer), so it can show two colours;
// the word-search game stretches one over a selection and recolours it when a word is found.

#include "platform/math/Math.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class DoubledLine : public platform::Component {
public:
    static constexpr const char* kTemplate = "DoubledLine";  // registered next to this class

    platform::Ref<platform::LineRenderer> topLine;
    platform::Ref<platform::LineRenderer> botLine;

    void SetPosition(int index, platform::Vector3 pos);
    void SetSortingOrder(int order);
    void SetColor(platform::Color newColorTop, platform::Color newColorBot);
};
