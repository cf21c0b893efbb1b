#pragma once
// The back button of every screen, in two looks: a book-shaped one (the sticker book) and a plain
// one; and a developer overlay (frame rate, scene and game) shown only when the developer tools are on.

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

class HomeButton : public platform::Component {
public:
    static constexpr const char* kTemplate = "HomeButton";
    static constexpr const char* kBackTutorialTemplate = "BackTutorial";  // the hint's hand beside it

    platform::Ref<platform::GameObject> bookButton;
    platform::Ref<platform::GameObject> simpleButton;
    platform::Ref<platform::ui::Text> fpsmeter;
    platform::Ref<platform::ui::Text> gameinfo;
    std::vector<int> last10frames;
    float lastClickTime = -1.0f;
    float lastGameStateCheck = 0.0f;

    void ShowSimpleButton();
    void ShowBookButton();
    void HideButtons();
    // A press; a second one within 1 s does nothing more than log.
    void HandleClick();

    // Opacity of the button's screen picture, which the scene change fades: the group on the object,
    // else its picture; kept here too when it has neither.
    float PictureAlpha() const;
    void SetPictureAlpha(float alpha);

protected:
    void Awake() override;
    void Update() override;

private:
    float pictureAlpha = 1.0f;
};
