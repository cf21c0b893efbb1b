// Building blocks for the shell's screens.

#include "shell/ShellUi.h"

#include "platform/assets/AssetCatalogue.h"
#include "platform/render/Font.h"
#include "platform/storage/Settings.h"
#include "shell/PlayerNameRule.h"
#include "shell/ShellTemplates.h"

using platform::GameObject;
using platform::Vector2;
namespace ui = platform::ui;

namespace {
// How far a long name may shrink in its entry field, as a share of the field's size.
constexpr float kNameEntrySmallestSize = 0.35f;
// The text keeps clear of the entry box's rounded border.
constexpr float kNameEntryInset = 32.0f;

// Only the alpha of `shown` is used. Red, green and blue are read from the image when the picture
// arrives, so a tint changed during loading survives.
void LoadInto(ui::Image* image, const std::string& key, platform::Color shown) {
    platform::Ref<ui::Image> ref(image);
    shelltemplates::LoadPicture(image, key, [ref, shown](std::shared_ptr<platform::Sprite> sprite) {
        // LoadPicture already drops the callback when the image is gone; the Ref keeps this
        // function from relying on a raw pointer.
        if (!ref) return;
        ref->sprite = std::move(sprite);
        platform::Color c = ref->color();
        ref->SetColor({c.r, c.g, c.b, shown.a});
    });
}

// Pieces of the first scene are built before the asset index is read; their pictures are asked for
// once it is.
class PictureWhenReady : public platform::Component {
public:
    std::string key;
    // The full tint, kept here because Picture has by then set the image's own alpha to 0.
    platform::Color shown;

protected:
    // Asks once per frame whether the index is ready, then makes its single request and goes.
    void Update() override {
        if (!platform::AssetCatalogue::Main().isInitialized()) return;
        if (auto* image = GetComponent<ui::Image>()) LoadInto(image, key, shown);
        // Removes this component only, not the object with the image. Without it the picture would
        // be requested again every frame.
        platform::Destroy(this);
    }
};
}  // namespace

// Both anchors are the same point, so the size delta is the rect's real size whatever the parent
// measures. With anchors apart it would be added to the distance between them.
ui::RectTransform* ShellUi::Rect(const std::string& name, platform::Transform* parent, Vector2 anchor,
                                 Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::CreateWithTransform<ui::RectTransform>(name, parent);
    // The cast holds because the object was created with a RectTransform as its transform.
    auto* rt = static_cast<ui::RectTransform*>(go->transform());
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

ui::RectTransform* ShellUi::Fill(const std::string& name, platform::Transform* parent, float inset) {
    GameObject* go = GameObject::CreateWithTransform<ui::RectTransform>(name, parent);
    auto* rt = static_cast<ui::RectTransform*>(go->transform());
    rt->StretchToParent();
    rt->SetOffsetMin({inset, inset});
    // The upper corner moves inwards with a negative offset. With an inset of 16, a parent of 300
    // by 100 leaves 268 by 68.
    rt->SetOffsetMax({-inset, -inset});
    return rt;
}

ui::Image* ShellUi::Picture(GameObject* go, const std::string& key, platform::Color tint, bool sliced) {
    auto* image = go->AddComponent<ui::Image>();
    image->SetColor(tint);
    image->type = sliced ? ui::Image::Type::Sliced : ui::Image::Type::Simple;
    // A sliced panel has to stretch to its rect, while a plain picture keeps its proportions
    // inside it.
    image->preserveAspect = !sliced;
    // Without a key there is nothing to wait for, so the rect shows its tint at once.
    if (key.empty()) return image;
    // Until the picture arrives nothing shows, rather than a block of colour.
    image->SetColor({tint.r, tint.g, tint.b, 0.0f});
    if (platform::AssetCatalogue::Main().isInitialized()) {
        LoadInto(image, key, tint);
    } else {
        // The request is put off because LoadPicture cannot tell a missing key from an unread
        // index; the helper component repeats the check each frame.
        auto* later = go->AddComponent<PictureWhenReady>();
        later->key = key;
        later->shown = tint;
    }
    return image;
}

ui::Text* ShellUi::Label(GameObject* go, const std::string& text, float size, platform::Color color,
                         platform::TextAlignmentOptions alignment, bool bold) {
    auto* label = go->AddComponent<ui::Text>();
    label->text = text;
    label->fontSize = size;
    label->SetColor(color);
    label->alignment = alignment;
    label->richText = false;
    // The text does not catch touches, so a tap on a button's label reaches the button beneath it.
    label->raycastTarget = false;
    std::shared_ptr<platform::Font> font = platform::Font::Find(bold ? "Andika-Bold" : "Andika");
    // If the bold face is missing the regular one is tried, so a label loses its weight before it
    // loses its font.
    if (!font) font = platform::Font::Find("Andika");
    label->font = font;  // null: the engine's default face
    return label;
}

ui::Button* ShellUi::PictureButton(const std::string& name, platform::Transform* parent, Vector2 anchor,
                                   Vector2 pos, Vector2 size, const std::string& pictureKey,
                                   const std::string& label, bool labelBelow) {
    ui::RectTransform* rt = Rect(name, parent, anchor, pos, size);
    Picture(rt->gameObject(), pictureKey);
    auto* button = rt->gameObject()->AddComponent<ui::Button>();
    button->pressedScale = 0.92f;
    if (!label.empty()) {
        // Below the button, the label is centred 34 under the bottom edge and is 160 wider than
        // the picture: a 200-wide button gets a 360-wide label, room for words longer than the
        // picture.
        ui::RectTransform* text =
            labelBelow ? Rect("Label", rt, {0.5f, 0.0f}, {0.0f, -34.0f}, {size.x + 160.0f, 60.0f})
                       : Fill("Label", rt, 8.0f);
        Label(text->gameObject(), label, labelBelow ? 36.0f : 40.0f, labelBelow ? kInk : kWhite);
    }
    return button;
}

ui::Button* ShellUi::TextButton(const std::string& name, platform::Transform* parent, Vector2 anchor,
                                Vector2 pos, Vector2 size, const std::string& label, platform::Color color,
                                float fontSize) {
    ui::RectTransform* rt = Rect(name, parent, anchor, pos, size);
    // The panel is sliced, so one picture serves buttons of any width without stretching its
    // rounded corners.
    Picture(rt->gameObject(), "ui_panel", color, true);
    auto* button = rt->gameObject()->AddComponent<ui::Button>();
    button->pressedScale = 0.95f;
    ui::RectTransform* text = Fill("Label", rt, 10.0f);
    Label(text->gameObject(), label, fontSize, kWhite);
    return button;
}

ui::Dropdown* ShellUi::DropdownBox(const std::string& name, platform::Transform* parent, Vector2 anchor,
                                   Vector2 pos, Vector2 size, float fontSize) {
    ui::RectTransform* rt = Rect(name, parent, anchor, pos, size);
    Picture(rt->gameObject(), "ui_panel", kWhite, true);
    auto* dropdown = rt->gameObject()->AddComponent<ui::Dropdown>();
    // The caption starts empty and is handed to the dropdown as the text for its current choice.
    ui::RectTransform* caption = Fill("Caption", rt, 16.0f);
    dropdown->captionText =
        Label(caption->gameObject(), "", fontSize, kInk, platform::TextAlignmentOptions::Center);
    dropdown->maxVisibleItems = 6;
    return dropdown;
}

ui::InputField* ShellUi::TextEntry(const std::string& name, platform::Transform* parent, Vector2 anchor,
                                   Vector2 pos, Vector2 size, const std::string& hint, float fontSize) {
    ui::RectTransform* rt = Rect(name, parent, anchor, pos, size);
    Picture(rt->gameObject(), "ui_panel", kWhite, true);
    auto* field = rt->gameObject()->AddComponent<ui::InputField>();
    ui::RectTransform* shown = Fill("Text", rt, kNameEntryInset);
    field->textComponent =
        Label(shown->gameObject(), "", fontSize, kInk, platform::TextAlignmentOptions::Center);
    // Wrapping is off so that a long name shrinks on its one line instead of breaking onto a
    // second.
    field->textComponent->enableWordWrapping = false;
    // A player's name: the field stops taking letters at the name rule's limit, and the widest name
    // the limit lets through still fits inside it, smaller if need be.
    field->characterLimit = static_cast<int>(kMaxPlayerNameLength);
    field->textComponent->enableAutoSizing = true;
    field->textComponent->fontSizeMax = fontSize;
    // With the default size of 48 the text can go down to 16.8.
    field->textComponent->fontSizeMin = fontSize * kNameEntrySmallestSize;
    // The hint uses the same inset and alignment as the typed text, so the words do not jump
    // sideways when typing begins.
    ui::RectTransform* placeholder = Fill("Placeholder", rt, kNameEntryInset);
    field->placeholder = Label(placeholder->gameObject(), hint, fontSize, {0.55f, 0.57f, 0.65f, 1.0f},
                               platform::TextAlignmentOptions::Center, false);
    return field;
}

ui::Text* ShellUi::LabelOf(GameObject* button) {
    // Null comes back for a null button and also for one made without a label, since PictureButton
    // adds no text when its label is empty. Callers must test the result.
    return button ? button->GetComponentInChildren<ui::Text>(true) : nullptr;
}

// Only the value 1 switches the tools on; an absent setting reads as 0 and leaves them off.
bool ShellUi::DeveloperToolsOn() { return platform::Settings::GetInt(kDeveloperToolsSetting, 0) == 1; }
