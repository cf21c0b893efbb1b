#pragma once
// Colours a text by its first character from the shared symbol colours, and follows every later
// change of the text.

#include <string>

#include "platform/math/Math.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class TextColorSetter : public platform::Component {
public:
    platform::Ref<platform::TextMesh> txtField;
    std::string savedText;
    // The colour of the last successful colouring, before any alpha override (the path mover's base).
    platform::Color currentColor = platform::Color::White();

    void SetColor(float alpha = 1.0f);

protected:
    void Awake() override;
    void Update() override;
};
