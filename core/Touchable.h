#pragma once
// Reports a tap on its object, or a finger sliding onto it, as ObjectTouched.

#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Touchable : public platform::Component {
public:
    bool isTouchable = false;     // kept by the games for their own handlers; not read here
    bool allowDragEntry = false;  // a finger sliding onto the object counts as a touch
    bool dragEntered = false;     // a touch has been over the object since one was last seen outside

    virtual void ProcessCollide(int i);
    virtual void HandleTouch();
    virtual void HandleDragEntry();

protected:
    void Start() override;
    void Update() override;

    platform::Ref<platform::BoxCollider2D> m_Collider;
    platform::Ref<platform::CircleCollider2D> c_Collider;
};

// A touchable with nothing added, where a class of its own is wanted.
class TouchableObject : public Touchable {};
