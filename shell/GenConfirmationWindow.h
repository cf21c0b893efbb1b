#pragma once
// The app's one dialog: a title, a message, an accept button and an optional reject button. Every
// confirmation and warning of the shell goes through it (GameManager.alertWindow).

#include <functional>
#include <string>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

class GenConfirmationWindow : public platform::Component {
public:
    using Callback = std::function<void()>;
    static constexpr const char* kTemplate = "GenConfirmationWindow";
    // An accept that cannot be undone (deleting) looks like a warning; every other looks plain.
    enum class AcceptLook { Plain, Destructive };

    platform::Ref<platform::GameObject> AcceptButton;  // its child text is the label
    platform::Ref<platform::GameObject> RejectButton;
    platform::Ref<platform::ui::Text> titleText;
    platform::Ref<platform::ui::Text> bodyText;
    Callback acceptCallback;
    Callback rejectCallback;
    platform::Color plainAcceptColor;  // template
    platform::Color destructiveAcceptColor;

    // An empty rejectLabel hides the reject button. Shows the dialog and keeps both callbacks.
    void ShowConfirmation(const std::string& title, const std::string& message,
                          const std::string& acceptLabel, const std::string& rejectLabel,
                          Callback callbackAccept = nullptr, Callback callbackReject = nullptr,
                          AcceptLook look = AcceptLook::Plain);
    // Each hides the dialog first, then calls its kept callback (which may show the dialog again).
    void AcceptHit();
    void RejectHit();
    bool IsShowing() const;
};
