// Rest state of an animated object.

#include "core/TweenStateHelper.h"

#include "platform/scene/Transform.h"

void TweenStateHelper::SetHomeValues() {
    homePosition = transform()->localPosition();
    homeScale = transform()->localScale();
}

void TweenStateHelper::Reset() {
    transform()->SetLocalPosition(homePosition);
    transform()->SetLocalScale(homeScale);
}
