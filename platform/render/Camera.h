#pragma once
// The orthographic world camera: its position is the centre of the view, orthographicSize half the
// view's height in world units, aspect from the screen unless set. Screen points are pixels from the
// bottom-left; their z is the distance in front of the camera.

#include <vector>

#include "platform/math/Math.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Component.h"

namespace platform {

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    // The enabled camera tagged "MainCamera", else the first enabled camera; null when there is none.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();

    float orthographicSize = 5.0f;
    Color backgroundColor = Color(0.19f, 0.30f, 0.47f, 1.0f);

    float aspect() const;
    void SetAspect(float value);  // fixes the aspect; ResetAspect follows the screen again
    void ResetAspect() { aspectOverride_ = 0.0f; }
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // World box the camera sees (z spans nothing).
    Rect WorldRect() const;
    // World units to pixels for the frame.
    ViewTransform View() const;

private:
    float aspectOverride_ = 0.0f;
};

}  // namespace platform
