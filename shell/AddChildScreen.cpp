// The add-player screen.

#include "shell/AddChildScreen.h"

#include "platform/scene/Bound.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/GameSplash.h"
#include "shell/IconSelectButton.h"

// Collects a new player's name and icon and hands submission to the splash screen, or slides in an
// alert while the name is empty. The icon picker and the large selected icon take turns:
// OpenSelect shrinks the icon and then fades the picker in, and CloseSelect does the reverse.
// Choosing an icon stores it and closes the picker, while ClearData resets the entries and opens
// it again.
void AddChildScreen::Awake() {
    icons.clear();
    if (iconList)
        for (IconSelectButton* icon : iconList->GetComponentsInChildren<IconSelectButton>(true))
            icons.emplace_back(icon);
}

void AddChildScreen::OnEnable() {
    if (alertWindow) alertWindow->SetAnchoredPosition({0.0f, kAlertHiddenY});
}

void AddChildScreen::UpdateName(const std::string& name) {
    newChildName = name;
    submitEnabled = !name.empty();
}

void AddChildScreen::SetSelectedIconTakesTaps(bool on) {
    if (!selectedIcon) return;
    if (auto* button = selectedIcon->GetComponent<platform::ui::Button>()) button->interactable = on;
}

void AddChildScreen::UpdateActiveIcon(const std::string& activeIcon) {
    newIconName = activeIcon;
    if (selectedIcon)
        if (auto* big = selectedIcon->GetComponent<IconSelectButton>()) big->LoadIcon(activeIcon);
    CloseSelect();
}

void AddChildScreen::OpenSelect() {
    for (const auto& icon : icons)
        if (icon) icon->UpdateStatus();
    // Closing without a choice is offered only when an icon name is already set.
    if (closeButton) closeButton->SetActive(!newIconName.empty());
    if (selectedIcon) {
        SetSelectedIconTakesTaps(false);
        // Ends an earlier scale tween so that two do not drive the same transform.
        platform::Tweens::Kill(selectedIcon->transform());
        platform::DOScale(selectedIcon->transform(), 0.0f, kPickerSeconds).SetEase(platform::Ease::InBack);
    }
    if (!carouselGroup) return;
    carouselGroup->SetActive(true);
    if (auto* group = carouselGroup->GetComponent<platform::ui::CanvasGroup>()) {
        platform::Ref<platform::ui::CanvasGroup> ref(group);
        platform::Tweens::Kill(group);
        // The delay lets the large icon shrink first. Input is switched on only when the fade
        // ends, and the Ref guards against the group being destroyed by then.
        platform::DOFade(group, 1.0f, kPickerSeconds).SetDelay(kPickerSeconds).OnComplete([ref] {
            if (!ref) return;
            ref->interactable = true;
            ref->blocksRaycasts = true;
        });
    }
}

void AddChildScreen::CloseSelect() {
    if (closeButton) closeButton->SetActive(false);
    if (carouselGroup) {
        if (auto* group = carouselGroup->GetComponent<platform::ui::CanvasGroup>()) {
            // Input goes off at once, before the fade, so no icon can be tapped in a vanishing
            // picker. The object itself stays active.
            group->interactable = false;
            group->blocksRaycasts = false;
            platform::Tweens::Kill(group);
            platform::DOFade(group, 0.0f, kPickerSeconds);
        }
    }
    if (!selectedIcon) return;
    platform::Tweens::Kill(selectedIcon->transform());
    platform::DOScale(selectedIcon->transform(), 1.0f, kPickerSeconds)
        .SetEase(platform::Ease::OutBack)
        .SetDelay(kPickerSeconds)
        .OnComplete(platform::BoundTo(this, [this] { SetSelectedIconTakesTaps(true); }));
}

void AddChildScreen::TryAddNewChild() {
    if (submitEnabled) {
        if (splashScreen) splashScreen->AddNewChild();
    } else {
        ShowAlert();
    }
}

void AddChildScreen::ShowAlert() { StartRoutine(ShowAlertCo()); }

platform::Routine AddChildScreen::ShowAlertCo() {
    if (!alertWindow) co_return;
    platform::Ref<platform::ui::RectTransform> panel = alertWindow;
    const float restY = panel->anchoredPosition().y;
    // The panel can be destroyed during a slide, so both callbacks check the Ref. The whole alert
    // takes about 4.5 seconds: 0.5 in, 3.5 waiting and 0.5 back.
    auto slideTo = [panel](float y) {
        return platform::Tween::To<float>(
                   [panel] { return panel ? panel->anchoredPosition().y : 0.0f; },
                   [panel](float v) {
                       if (panel) panel->SetAnchoredPosition({panel->anchoredPosition().x, v});
                   },
                   y, 0.5f)
            .SetEase(platform::Ease::OutQuad)
            .SetTarget(panel.get());
    };
    co_await slideTo(0.0f).WaitForCompletion();
    co_await platform::Wait(3.5f);
    if (panel) co_await slideTo(restY).WaitForCompletion();
}

void AddChildScreen::ClearData() {
    newChildName.clear();
    submitEnabled = false;
    // Must be set before OpenSelect, which reads it to decide on the close button.
    newIconName = kDefaultIcon;
    OpenSelect();
    if (childNameInput) childNameInput->SetText("");
    if (selectedIcon)
        if (auto* big = selectedIcon->GetComponent<IconSelectButton>()) big->LoadIcon(kDefaultIcon);
}
