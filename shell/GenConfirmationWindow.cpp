// The shell's dialog and its template: a dimmed screen, a rounded card, two buttons.

#include "shell/GenConfirmationWindow.h"

#include "platform/log/Log.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "shell/ShellUi.h"

namespace {
// Distance of each button from the card's middle. The centres of the two 400-wide buttons are 440
// apart, which leaves a gap of 40. ShowConfirmation uses the same value to put the accept button
// back at the side.
constexpr float kButtonOffset = 220.0f;

// A button without a label is left as it is.
void SetLabel(platform::GameObject* button, const std::string& label) {
    if (platform::ui::Text* text = ShellUi::LabelOf(button)) text->text = label;
}

// The button's face takes the colour; its opacity stays (it is 0 until the face's picture arrives).
void SetFaceColor(platform::GameObject* button, platform::Color color) {
    auto* face = button ? button->GetComponent<platform::ui::Image>() : nullptr;
    if (!face) return;
    face->SetColor({color.r, color.g, color.b, face->color().a});
}
}  // namespace

// One dialog is reused for every question, so each call sets the texts, colour, layout and
// callbacks again. Calling it while the dialog is showing replaces the earlier question, and
// neither of its callbacks runs.
void GenConfirmationWindow::ShowConfirmation(const std::string& title, const std::string& message,
                                             const std::string& acceptLabel, const std::string& rejectLabel,
                                             Callback callbackAccept, Callback callbackReject,
                                             AcceptLook look) {
    if (titleText) titleText->text = title;
    if (bodyText) bodyText->text = message;
    if (AcceptButton) {
        SetLabel(AcceptButton.get(), acceptLabel);
        // Set on every call, otherwise the colour of a destructive question would stay for the
        // next plain one.
        SetFaceColor(AcceptButton.get(),
                     look == AcceptLook::Destructive ? destructiveAcceptColor : plainAcceptColor);
    }
    if (RejectButton) {
        // An empty reject label asks for a one-button dialog. A later call with a label brings the
        // button back.
        RejectButton->SetActive(!rejectLabel.empty());
        if (!rejectLabel.empty()) SetLabel(RejectButton.get(), rejectLabel);
    }
    // A lone button stands in the middle.
    if (AcceptButton) {
        if (auto* rt = dynamic_cast<platform::ui::RectTransform*>(AcceptButton->transform())) {
            const bool two = RejectButton && !rejectLabel.empty();
            // Only x changes: 220 with two buttons, 0 with one. The height given by the template
            // is kept.
            rt->SetAnchoredPosition({two ? kButtonOffset : 0.0f, rt->anchoredPosition().y});
        }
    }
    acceptCallback = std::move(callbackAccept);
    rejectCallback = std::move(callbackReject);
    gameObject()->SetActive(true);
    // Moves the dialog behind no sibling in the order, even those added to the parent since it was
    // built.
    gameObject()->transform()->SetAsLastSibling();
}

void GenConfirmationWindow::AcceptHit() {
    // The callback is moved out and both fields are cleared before it runs, and the dialog is
    // hidden first too. A callback may then call ShowConfirmation for a follow-up question.
    // Clearing or hiding afterwards would wipe out that new question.
    Callback call = std::move(acceptCallback);
    acceptCallback = nullptr;
    rejectCallback = nullptr;
    gameObject()->SetActive(false);
    if (call) call();
}

// Keeps the same order as AcceptHit, for the same reason.
void GenConfirmationWindow::RejectHit() {
    Callback call = std::move(rejectCallback);
    acceptCallback = nullptr;
    rejectCallback = nullptr;
    gameObject()->SetActive(false);
    // An empty callback is allowed; the button then just closes the dialog.
    if (call) call();
}

// Reads the flag that ShowConfirmation sets and both button handlers clear.
bool GenConfirmationWindow::IsShowing() const { return gameObject()->activeSelf(); }

namespace {
using platform::Vector2;

platform::GameObject* BuildDialog(platform::Transform* parent) {
    platform::ui::RectTransform* root = ShellUi::Fill(GenConfirmationWindow::kTemplate, parent);
    platform::GameObject* go = root->gameObject();
    // The dim behind the card takes every tap, so nothing under the dialog can be pressed.
    ShellUi::Picture(go, "", {0.05f, 0.08f, 0.2f, 0.55f});
    auto* window = go->AddComponent<GenConfirmationWindow>();

    platform::ui::RectTransform* card = ShellUi::Rect("Card", root, {0.5f, 0.5f}, {0, 0}, {1100, 640});
    ShellUi::Picture(card->gameObject(), "ui_panel", ShellUi::kCream, true);
    // Title and body start empty, as ShowConfirmation fills them before the dialog is seen.
    window->titleText =
        ShellUi::Label(ShellUi::Rect("Title", card, {0.5f, 1.0f}, {0, -80}, {1000, 100})->gameObject(), "",
                       54.0f, ShellUi::kBerry);
    window->bodyText =
        ShellUi::Label(ShellUi::Rect("Body", card, {0.5f, 0.5f}, {0, 40}, {960, 260})->gameObject(), "",
                       36.0f, ShellUi::kInk, platform::TextAlignmentOptions::Center, false);
    auto* accept = ShellUi::TextButton("AcceptButton", card, {0.5f, 0.0f}, {kButtonOffset, 100}, {400, 120},
                                       "Okay", ShellUi::kGrass);
    auto* reject = ShellUi::TextButton("RejectButton", card, {0.5f, 0.0f}, {-kButtonOffset, 100}, {400, 120},
                                       "Cancel", ShellUi::kSky);
    window->plainAcceptColor = ShellUi::kGrass;
    window->destructiveAcceptColor = ShellUi::kDanger;
    window->AcceptButton = accept->gameObject();
    window->RejectButton = reject->gameObject();
    // The buttons are wired once, to the window's own handlers. Each question changes only the
    // stored callbacks, so listeners don't pile up.
    accept->onClick.AddListener(window, &GenConfirmationWindow::AcceptHit);
    reject->onClick.AddListener(window, &GenConfirmationWindow::RejectHit);
    // The dialog is built hidden and stays so until the first ShowConfirmation.
    go->SetActive(false);
    return go;
}

// Constructing this object at program start ties the template name to BuildDialog, so the dialog
// can be built by name.
const platform::TemplateRegistrar kDialog(GenConfirmationWindow::kTemplate, BuildDialog);
}  // namespace
