#pragma once
// Building blocks for the shell's screens (home screen, add-player screen, grown-ups area, dialog,
// age gate, back button): rect objects, pictures from the pack, texts in the children's font, and
// picture buttons with a label. They stand where an editor's layout would.

#include <functional>
#include <string>

#include "platform/math/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class ShellUi {
public:
    // Colours of the shell: bright and friendly on the children's screens, calm in the grown-ups area.
    static constexpr platform::Color kInk{0.20f, 0.22f, 0.36f, 1.0f};
    static constexpr platform::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr platform::Color kSunny{1.0f, 0.80f, 0.25f, 1.0f};
    static constexpr platform::Color kGrass{0.36f, 0.78f, 0.38f, 1.0f};
    static constexpr platform::Color kBerry{0.93f, 0.36f, 0.55f, 1.0f};
    static constexpr platform::Color kSky{0.35f, 0.65f, 0.95f, 1.0f};
    static constexpr platform::Color kCream{1.0f, 0.97f, 0.88f, 1.0f};
    // What cannot be undone (deleting a player or the stickers) is red.
    static constexpr platform::Color kDanger{0.86f, 0.33f, 0.33f, 1.0f};
    // The loader's sky: the game's first frame, the loader's camera and the wipe's panel.
    static constexpr platform::Color kLoaderSky = platform::Color::FromBytes(0xBF, 0xE6, 0xFF);

    // A rect object centred on (anchor) with this size, placed `pos` from the anchor point.
    static platform::ui::RectTransform* Rect(const std::string& name, platform::Transform* parent,
                                             platform::Vector2 anchor, platform::Vector2 pos,
                                             platform::Vector2 size);
    // A rect object covering its parent, inset by `inset` on every side.
    static platform::ui::RectTransform* Fill(const std::string& name, platform::Transform* parent,
                                             float inset = 0.0f);
    // A picture of the pack on the object (9-sliced when `sliced`), tinted; a plain rect of the colour
    // while it loads or when the key is empty.
    static platform::ui::Image* Picture(platform::GameObject* go, const std::string& key,
                                        platform::Color tint = kWhite, bool sliced = false);
    // A text in the children's font. Player names and typed text are plain text, never mark-up.
    static platform::ui::Text* Label(
        platform::GameObject* go, const std::string& text, float size, platform::Color color = kInk,
        platform::TextAlignmentOptions alignment = platform::TextAlignmentOptions::Center, bool bold = true);
    // A picture button; `label` (may be empty) is drawn on it, or under it when `labelBelow`.
    static platform::ui::Button* PictureButton(const std::string& name, platform::Transform* parent,
                                               platform::Vector2 anchor, platform::Vector2 pos,
                                               platform::Vector2 size, const std::string& pictureKey,
                                               const std::string& label = "", bool labelBelow = false);
    // A wide rounded button of the panel picture in a colour, with a label.
    static platform::ui::Button* TextButton(const std::string& name, platform::Transform* parent,
                                            platform::Vector2 anchor, platform::Vector2 pos,
                                            platform::Vector2 size, const std::string& label,
                                            platform::Color color, float fontSize = 40.0f);
    // A drop-down list on a white rounded box, its caption in the children's font.
    static platform::ui::Dropdown* DropdownBox(const std::string& name, platform::Transform* parent,
                                               platform::Vector2 anchor, platform::Vector2 pos,
                                               platform::Vector2 size, float fontSize = 40.0f);
    // A one-line entry of a player's name on a white rounded box with a grey hint while empty: at most
    // the name rule's letters, shown smaller rather than past the box.
    static platform::ui::InputField* TextEntry(const std::string& name, platform::Transform* parent,
                                               platform::Vector2 anchor, platform::Vector2 pos,
                                               platform::Vector2 size, const std::string& hint,
                                               float fontSize = 48.0f);
    // The label text of a button made above (its first child text), or null.
    static platform::ui::Text* LabelOf(platform::GameObject* button);

    // Whether the developer tools (test data, game-info overlay) are switched on in the settings.
    static bool DeveloperToolsOn();
    static constexpr const char* kDeveloperToolsSetting = "DeveloperTools";
};
