#pragma once
// A drop-down list: shows the chosen option in its caption; a click opens the list of options over
// the canvas (a blocker behind it closes it), and a click on an option chooses it. The list is
// built from the fields below each time it opens and scrolls when there are more options than fit.
// Option texts are data (player names): they are shown as typed, never as mark-up.

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/scene/Ref.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace platform {
class GameObject;
}

namespace platform::ui {

class Image;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    std::vector<OptionData> options;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    // Raised with the new index when the value changes (by a click in the list or by SetValue).
    UIEvent<int> onValueChanged;

    // The open list's look.
    float itemHeight = 0.0f;  // canvas units; 0: the dropdown's own height
    int maxVisibleItems = 5;
    float itemFontSize = 0.0f;           // 0: the caption's size
    std::shared_ptr<Sprite> listSprite;  // null: the dropdown's own picture
    Color listColor = Color::White();
    Color itemColor = Color::White();
    Color selectedItemColor{0.84f, 0.91f, 1.0f, 1.0f};
    Color itemTextColor{0.2f, 0.2f, 0.2f, 1.0f};

    int value() const { return value_; }
    // Clamped to the options; raises onValueChanged when it changes, and refreshes the caption.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    // Shows the chosen option's text (and picture) in the caption.
    void RefreshShownValue();
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    void Show();
    void Hide();
    bool IsExpanded() const;

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    int Clamped(int index) const;

    int value_ = 0;
    Ref<GameObject> list_;
};

}  // namespace platform::ui
