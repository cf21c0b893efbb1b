#pragma once
// A small line for the grown-ups while progress is not being saved ("Progress is not being saved: the
// disk is full"), on the home screen and in the grown-ups area only, never during play; hidden while
// saves land. It follows SaveManager every frame, so a save that lands again takes it away.

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class SaveNotice : public platform::Component {
public:
    // The notice along the bottom edge of a 1920x1080 canvas.
    static SaveNotice* AddTo(platform::ui::RectTransform* canvas);

    void Update() override;

    platform::Ref<platform::GameObject> box;
    platform::Ref<platform::ui::Text> line;
};
