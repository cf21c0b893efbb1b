#pragma once
// The back button of every screen, in two looks: a book-shaped one and a plain one.

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class HomeButton : public platform::Component {
public:
    platform::Ref<platform::GameObject> bookButton;
    platform::Ref<platform::GameObject> simpleButton;
    float lastClickTime = -1.0f;

    void ShowSimpleButton();
    void HideButtons();
    // A press; a second one within 1 s does nothing more than log.
    void HandleClick();

    // Opacity of the button's screen picture, which the scene change fades; kept here too when the
    // object carries no picture.
    float PictureAlpha() const;
    void SetPictureAlpha(float alpha);

protected:
    void Awake() override { HideButtons(); }

private:
    float pictureAlpha = 1.0f;
};
