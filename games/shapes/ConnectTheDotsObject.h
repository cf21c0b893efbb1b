#pragma once
// One labelled dot of the connect-the-dots game. It never moves when dragged: dragging pulls a straight
// line from the dot to the finger. The game hands the drag from dot to dot, fixes each finished line on
// the dot it reached and closes the figure at the end with a line that grows back to the first dot.

#include "core/Draggable.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

class ConnectTheDotsObject : public Draggable {
public:
    // ---- template
    platform::Ref<platform::SpriteRenderer> hintOutline;
    platform::Ref<platform::SpriteRenderer> outlineActive;
    platform::Ref<platform::SpriteRenderer> star;

    platform::Ref<platform::LineRenderer> connector;  // point 0 the start, point 1 the end, world space
    bool locked = false;
    bool dragTransferedTo = false;
    float hintScale = 1.0f;

    void Init();
    void SetStarred();
    void SetOutlineActive();
    void SetOutlineInactive();
    void SetLocked(platform::Transform* targetEnd);
    float AnimateConnect(platform::Transform* targetEnd);
    platform::Routine StartAnimateConnect(platform::Transform* targetEnd, float distance);
    void ShowHint();
    platform::Routine FadeOut(float dly);
    void FadeLine();

    // The world point the dot's lines meet: the dot's own centre, wherever the game content stands.
    platform::Vector3 AnchorPoint() const;

    void TransferDrag(Draggable* transferFrom) override;
    void DragUpdate(platform::Vector2 pt) override;
    void DragStop(bool overrideBools) override;

protected:
    void Awake() override;
    bool ReadsTouches() const override;

private:
    void SetLinePoints(platform::Vector3 start, platform::Vector3 end);
};
