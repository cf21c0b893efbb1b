#pragma once
// A rectangular frame drawn as two polylines, an outer one and one 0.15 inside it, that the word
// search and the word-to-picture matching draw around their puzzle.

#include "platform/math/Math.h"
#include "platform/render/Shape.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class GameFrameBox : public platform::Component {
public:
    static constexpr float kInset = 0.15f;

    platform::Ref<platform::Shape> outerBox;
    platform::Ref<platform::Shape> innerBox;
    platform::Color _color = platform::Color::Black();
    float _width = 0.0f;
    float _height = 0.0f;

    platform::Color color() const { return _color; }
    // Both polylines take the colour.
    void SetColor(platform::Color c);

    void SetSize(float width, float height);
    // Grows from 60 % of its width to a square of its width while darkening, in 0.3 s.
    void PopIn();
    // Darkens in 0.3 s at its current size.
    void FadeIn();
};
