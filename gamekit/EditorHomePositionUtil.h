#pragma once
// Marks a home-position slot in a layout. The layout group lists these markers; the marker itself
// hides at creation so the slot never shows in play.

#include "platform/scene/Component.h"

class EditorHomePositionUtil : public platform::Component {
protected:
    void Awake() override;
};
