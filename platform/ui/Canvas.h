#pragma once
// The root of a UI tree. A screen-space overlay canvas covers the screen in pixels (scaled by its
// CanvasScaler) and draws after the world, canvases by sorting layer and order, each in hierarchy
// order (later siblings on top). A camera canvas covers the screen too but lies in the world in
// front of its camera and sorts with the world's renderers by its sorting layer and order; a world
// canvas is an ordinary rect in the world. The canvas object needs a RectTransform:
//   GameObject* go = GameObject::CreateWithTransform<ui::RectTransform>("Canvas");
//   go->AddComponent<ui::Canvas>();

#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Ref.h"

namespace platform {
class Camera;
}

namespace platform::ui {

class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// One graphic of a canvas as the frame sees it (engine use: drawing and raycasts).
struct CanvasElement {
    Graphic* graphic = nullptr;
    float alpha = 1.0f;          // product of the canvas groups above
    bool blocksRaycasts = true;  // every group above blocks
    bool interactable = true;    // every group above is interactable
    bool clipped = false;        // a RectMask2D above limits it to `clip` (canvas world x-y)
    Rect clip;
    bool hasVisual = false;  // a pressed button's scale is laid over the transform
    Matrix4x4 visual;
};

class Canvas : public Renderer {
public:
    Canvas();
    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Camera and world canvases: the camera that shows them (null: the main camera).
    Ref<Camera> worldCamera;
    // Camera canvases: distance in front of the camera.
    float planeDistance = 100.0f;
    // Sorting: sortingOrder and SetSortingLayerName come from Renderer.

    // Screen canvases: the scale from canvas units to pixels (set by a CanvasScaler when present).
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float s);

    RectTransform* rectTransform() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The camera that maps screen points to this canvas; null for overlay canvases.
    Camera* eventCamera() const;

    // Screen pixels to the canvas's world space and back (pixels themselves for overlay canvases).
    Vector3 ScreenToWorld(Vector2 screen) const;
    Vector2 WorldToScreen(Vector3 world) const;

    // Root canvases that are active and enabled, bottom first (overlay canvases above the others).
    static std::vector<Canvas*> RootCanvases();
    // Lays out every root canvas against the screen and camera (runs before raycasts and drawing).
    static void UpdateAll();

    // Fits the root rect to the screen (screen-space modes) and re-places the tree.
    void UpdateLayout();
    // The graphics of this canvas in draw order (bottom first).
    void CollectElements(std::vector<CanvasElement>& out) const;
    // Adds this canvas's graphics to a draw list; `base` gives sorting and depth. With a counter each
    // item takes the next hierarchy place from it, else they all keep base's place (in adding order).
    void DrawInto(DrawList& list, const DrawItemDesc& base, std::uint64_t* hierarchyCounter) const;

    void Draw(DrawList& list, const DrawItemDesc& base) override;  // camera and world canvases
    Bounds bounds() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor_ = 1.0f;
    std::uint64_t registration_ = 0;
    bool warnedNoRect_ = false;
};

}  // namespace platform::ui
