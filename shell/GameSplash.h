#pragma once
// The home screen: one button per player, one shown at a time with arrows to step through them; a
// tap on it makes that player active and goes to the topics. It also opens the add-player screen and,
// behind the age gate, the grown-ups area.

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/InputField.h"
#include "shell/UserManager.h"

class AddChildScreen;

class GameSplash : public platform::Component {
public:
    static constexpr const char* kChildButtonTemplate = "ChildButton";

    std::string childButtonTemplate = kChildButtonTemplate;
    platform::Ref<platform::Transform> childBtnParent;
    platform::Ref<platform::ui::InputField> childNameInput;
    platform::Ref<platform::GameObject> addChildMenu;
    platform::Ref<platform::GameObject> mainMenuContent;  // carries a canvas group
    platform::Ref<AddChildScreen> addChildScreen;
    platform::Ref<platform::GameObject> nextArrow;
    platform::Ref<platform::GameObject> prevArrow;
    platform::Ref<platform::GameObject> addPlayerSmall;
    platform::Ref<platform::GameObject> addPlayerBig;
    std::vector<platform::Ref<platform::GameObject>> homeMenuObjects;

    UserManager::ButtonList activeChildButtons;  // newest player first
    int viewingChild = 0;

    void NextClick();
    void PrevClick();
    void StartAddChild();
    void HideAddChild();
    void AddNewChild();
    void StartOpenGrownups();
    void toggleActiveAll(const std::vector<platform::Ref<platform::GameObject>>& objects, bool newState);
    void fadeInChildCanvasGroups(const std::vector<platform::Ref<platform::GameObject>>& objects);

    // The player button shown now, or null.
    platform::GameObject* ShownButton() const;

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowOnly(int index);
    void ShowArrows();
};
