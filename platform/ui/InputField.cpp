// Input field: focus through selection, typed text from the input channel, the limit and the caret.
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/render/Font.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform::ui {

namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The first `limit` characters (UTF-8 code points) of the text.
std::string FirstCharacters(const std::string& s, int limit) {
    int count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(s[i]))) continue;
        if (count == limit) return s.substr(0, i);
        ++count;
    }
    return s;
}

void RemoveLastCharacter(std::string& s) {
    while (!s.empty()) {
        const auto b = static_cast<unsigned char>(s.back());
        s.pop_back();
        if (!IsContinuation(b)) break;
    }
}

// One line of plain text: control characters (line breaks, tabs, escapes) never enter it.
std::string Printable(const std::string& typed) {
    std::string out;
    out.reserve(typed.size());
    for (char ch : typed) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x20 || b == 0x7F) continue;
        out += ch;
    }
    return out;
}

}  // namespace

std::string InputField::Limited(const std::string& value) const {
    return characterLimit > 0 ? FirstCharacters(value, characterLimit) : value;
}

void InputField::Apply(std::string value, bool notify) {
    value = Limited(Printable(value));
    if (value == text_) return;
    text_ = std::move(value);
    UpdateShown();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& value) { Apply(value, true); }
void InputField::SetTextWithoutNotify(const std::string& value) { Apply(value, false); }

void InputField::ActivateInputField() {
    if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    focusTime_ = Time::unscaledTime();
    EventSystem::SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    if (GameObject* c = caret_.get()) c->SetActive(false);
    if (EventSystem::currentSelectedGameObject() == gameObject()) EventSystem::SetSelectedGameObject(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::OnSelect(BaseEventData&) { ActivateInputField(); }
void InputField::OnDeselect(BaseEventData&) { DeactivateInputField(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Switched off or torn down: the edit stops without an end-of-edit call into listeners that may
    // be going away too.
    if (!focused_) return;
    focused_ = false;
    if (GameObject* c = caret_.get()) c->SetActive(false);
    if (EventSystem::currentSelectedGameObject() == gameObject()) EventSystem::SetSelectedGameObject(nullptr);
}

void InputField::Update() {
    Selectable::Update();
    if (focused_ && !IsInteractable()) DeactivateInputField();
    if (focused_) {
        std::string next = text_;
        if (Input::GetKeyDown(KeyCode::Backspace)) RemoveLastCharacter(next);
        next += Input::inputString();
        Apply(next, true);
        if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) DeactivateInputField();
    }
    UpdateShown();
    UpdateCaret();
}

void InputField::UpdateShown() {
    if (Text* t = textComponent.get()) {
        t->richText = false;
        if (t->text != text_) t->text = text_;
    }
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::UpdateCaret() {
    Text* t = textComponent.get();
    if (!focused_ || !t || !dynamic_cast<RectTransform*>(t->transform())) {
        if (GameObject* c = caret_.get()) c->SetActive(false);
        return;
    }
    if (!caret_) {
        GameObject* go = GameObject::CreateWithTransform<RectTransform>("Caret", t->transform());
        auto* image = go->AddComponent<Image>();
        image->raycastTarget = false;
        caret_ = go;
    }
    const float period = caretBlinkRate > 0 ? 1.0f / caretBlinkRate : 0.0f;
    const bool on = period <= 0 || std::fmod(Time::unscaledTime() - focusTime_, period) < period / 2;
    caret_->SetActive(on);
    if (!on) return;

    TextInfo& info = t->textInfo();
    const float size = info.fontSizeUsed > 0 ? info.fontSizeUsed : t->fontSize;
    float x = info.textBounds.center.x;
    float low = info.textBounds.center.y, high = low;
    if (info.characterCount > 0 && !info.characterInfo.empty()) {
        const TextCharacterInfo& last = info.characterInfo.back();
        x = last.xAdvance;
        if (last.lineNumber >= 0 && last.lineNumber < static_cast<int>(info.lineInfo.size())) {
            const TextLineInfo& line = info.lineInfo[static_cast<size_t>(last.lineNumber)];
            low = line.descender;
            high = line.ascender;
        }
    } else {
        const std::shared_ptr<Font> font = t->font ? t->font : Font::Default();
        low += (font ? font->descender() : -0.2f) * size;
        high += (font ? font->ascender() : 0.8f) * size;
    }
    auto* rt = static_cast<RectTransform*>(caret_->transform());
    rt->SetSizeDelta({caretWidth, std::max(1.0f, high - low)});
    rt->SetLocalPosition({x + caretWidth / 2, (low + high) / 2, 0});
    if (auto* image = caret_->GetComponent<Image>()) image->SetColor(caretColor);
}

}  // namespace platform::ui
