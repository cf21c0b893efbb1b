#pragma once
// A one-line text entry. A tap selects it and typing goes in through the platform's text-input
// events (Input::inputString: typed, pasted or from an on-screen keyboard), Backspace removes the
// last character, Return ends the edit, as does a tap elsewhere. Text longer than characterLimit is
// cut to it, whether typed, pasted or set. The text is shown as typed, never as mark-up.
//   field->onValueChanged.AddListener(this, &AddChildScreen::UpdateName);

#include <string>

#include "platform/math/Math.h"
#include "platform/scene/Ref.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace platform {
class GameObject;
}

namespace platform::ui {

class Graphic;
class Image;
class Text;

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class ContentType { Standard };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the text is empty
    int characterLimit = 0;    // characters (not bytes); 0: no limit
    ContentType contentType = ContentType::Standard;
    Color caretColor{0.2f, 0.2f, 0.2f, 1.0f};
    float caretWidth = 2.0f;
    float caretBlinkRate = 0.85f;  // blinks per second

    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the limit; raises onValueChanged when the text changes.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends the edit (raising onEndEdit) when it was active. Switching the field off ends it silently.
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    std::string Limited(const std::string& value) const;
    void Apply(std::string value, bool notify);
    void UpdateShown();
    void UpdateCaret();

    std::string text_;
    bool focused_ = false;
    float focusTime_ = 0;
    Ref<GameObject> caret_;
};

}  // namespace platform::ui
