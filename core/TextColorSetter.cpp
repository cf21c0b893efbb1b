// Text colour by first character.

#include "core/TextColorSetter.h"

#include "core/Constants.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace {
// The first character (one UTF-8 sequence), upper-cased when it is an ASCII letter.
std::string ColorKeyOf(const std::string& text) {
    if (text.empty()) return {};
    const auto lead = static_cast<unsigned char>(text[0]);
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
    std::string key = text.substr(0, length);
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return key;
}
}  // namespace

void TextColorSetter::Awake() {
    txtField = GetComponent<platform::TextMesh>();
    if (!txtField) {
        platform::Log::Info("TextColorSetter: no text component found on " + gameObject()->name);
        return;
    }
    SetColor(1.0f);
}

void TextColorSetter::Update() {
    if (txtField && txtField->text != savedText) SetColor(1.0f);
}

void TextColorSetter::SetColor(float alpha) {
    if (!txtField) return;
    savedText = txtField->text;
    const auto& colors = Constants::COLORS();
    auto found = colors.find(ColorKeyOf(savedText));
    if (found == colors.end()) return;
    currentColor = found->second.WithAlpha(txtField->color.a);
    txtField->color = currentColor;
    if (alpha != 1.0f) txtField->color = currentColor.WithAlpha(alpha);
}
