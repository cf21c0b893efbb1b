#pragma once
// A tile of the word-to-picture matching: it stays where it is when dragged and pulls a line from itself
// to the finger instead. A right match locks it, with the yellow line drawn to its partner.

#include "core/Draggable.h"
#include "platform/math/Math.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Shape.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Ref.h"

class ParticlesGameTile;

class DragConnectTile : public Draggable {
public:
    static constexpr platform::Color kLockedColor{1.0f, 1.0f, 0.0f, 1.0f};

    platform::Ref<platform::Shape> hintOutline;
    platform::Ref<platform::Shape> outlineActive;
    platform::Ref<platform::LineRenderer> connector;
    bool locked = false;
    bool dragTransferedTo = false;
    platform::Ref<ParticlesGameTile> particles;
    platform::Ref<platform::SpriteRenderer> connectCircle;  // may be absent
    float minX = 0.0f;
    float maxX = 0.0f;
    bool editorDrag = false;

    void Init();
    void ShowReady(float minX, float maxX);
    // With the line shown it runs to targetEnd's anchor in yellow; without, the line is put away.
    void SetLocked(DragConnectTile* targetEnd, bool showLine);
    void DoCorrectParticles();

    void DragUpdate(platform::Vector2 pt) override;
    void DragStop(bool overrideBools) override;
    void TransferDrag(Draggable* transferFrom) override;

    void ShowHint();
    void SetOutlineActive();
    void SetOutlineInactive();
    void FadeOut(float dly);
    void FadeLine();
    // Seconds the drawn connection takes.
    float AnimateConnect(DragConnectTile* targetEnd);

    // Where the tile's lines start: its transform applied to the world position of its third ancestor.
    // In the game that ancestor stands at the origin, so this is the tile's own position.
    platform::Vector3 AnchorPoint() const;
    // The line's two points in world space (zeros without a line).
    platform::Vector3 LinePoint(int index) const;

protected:
    void Awake() override;
    void Update() override;

private:
    // The line keeps its points in its own space, so a locked line travels with the game.
    void SetLinePoint(int index, platform::Vector3 world);
};
