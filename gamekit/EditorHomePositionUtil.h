#pragma once
// A marker of a home-position slot in a layout; it hides itself when the game runs. The layout
// group lists these markers.

#include "platform/scene/Component.h"

class EditorHomePositionUtil : public platform::Component {
protected:
    void Awake() override;
};
