// Dropdown: caption, value and the list popup (blocker, scrolling option buttons) over the canvas.
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace platform::ui {

namespace {
// A click toggles a popup that Show builds anew under the root canvas and Hide destroys; list_ is
// the only record of an open list. The popup holds a full-canvas blocker button that closes it
// and, above that, a masked, scrolling column of option buttons. Choosing an option goes through
// SetValue, which clamps the index, refreshes the caption and raises the event, and then closes
// the list. Size and place are worked out at opening from the dropdown's corners in the root
// canvas's units.
constexpr float kListPadding = 4.0f;
constexpr float kLabelInset = 12.0f;

RectTransform* NewRect(const std::string& name, Transform* parent) {
    return static_cast<RectTransform*>(
        GameObject::CreateWithTransform<RectTransform>(name, parent)->transform());
}
}  // namespace

// With three options, 7 becomes 2 and -1 becomes 0. The empty case needs its own answer, because
// std::clamp must not get an upper bound below the lower one.
int Dropdown::Clamped(int index) const {
    if (options.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int index) {
    const int v = Clamped(index);
    const bool changed = v != value_;
    // The value and the caption are updated before the event, so listeners already see the new
    // state. Choosing the same option again raises nothing.
    value_ = v;
    RefreshShownValue();
    if (changed) onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
    value_ = Clamped(index);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The index is checked again because options is public and may have been shortened since the
    // value was set. With no valid option the caption becomes blank.
    const OptionData* shown = value_ >= 0 && value_ < static_cast<int>(options.size())
                                  ? &options[static_cast<size_t>(value_)]
                                  : nullptr;
    if (Text* caption = captionText.get()) {
        caption->richText = false;
        caption->text = shown ? shown->text : std::string();
    }
    if (Image* picture = captionImage.get()) {
        picture->sprite = shown ? shown->image : nullptr;
        // The picture is switched off when the option has no sprite.
        picture->SetEnabled(picture->sprite != nullptr);
    }
}

// The caption isn't touched here; RefreshShownValue or a set call brings it up to date.
void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t, nullptr});
}

// Resets the value without raising onValueChanged.
void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
}

bool Dropdown::IsExpanded() const { return list_ && list_->activeSelf(); }

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Hide() {
    if (GameObject* list = list_.get()) {
        // Switching the popup off first takes it out of the canvas walk at once. Calling Hide with
        // no open list does nothing.
        list->SetActive(false);
        Destroy(list);
    }
    list_.Reset();
}

// The popup hangs under the root canvas, not under the dropdown, so it would stay open if it
// weren't closed here.
void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnDestroy() { Hide(); }

void Dropdown::Show() {
    if (IsExpanded() || !isActiveAndEnabled() || !IsInteractable()) return;
    auto* own = dynamic_cast<RectTransform*>(transform());
    Canvas* canvas = gameObject()->GetComponentInParent<Canvas>(true);
    Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    RectTransform* rootRect = root ? root->rectTransform() : nullptr;
    if (!own || !rootRect) {
        Log::Warning("Dropdown needs a RectTransform under a canvas to open its list: " + ToString());
        return;
    }

    // Everything is measured in the root canvas's units, where the list lives.
    Vector3 corners[4];
    // The dropdown may sit under other scales or be turned, so its corners are converted one by
    // one and boxed by their extremes.
    own->GetWorldCorners(corners);
    float left = 0, right = 0, bottom = 0, top = 0;
    for (int i = 0; i < 4; ++i) {
        const Vector3 p = rootRect->InverseTransformPoint(corners[i]);
        left = i == 0 ? p.x : std::min(left, p.x);
        right = i == 0 ? p.x : std::max(right, p.x);
        bottom = i == 0 ? p.y : std::min(bottom, p.y);
        top = i == 0 ? p.y : std::max(top, p.y);
    }
    const float itemH = itemHeight > 0 ? itemHeight : std::max(1.0f, top - bottom);
    const int count = static_cast<int>(options.size());
    // At least one row is shown, so an empty list still opens. With 8 options, a limit of 5 and
    // rows of 30, the height is 5 * 30 + 8 = 158.
    const int visible = std::clamp(count, 1, std::max(1, maxVisibleItems));
    const float listH = static_cast<float>(visible) * itemH + 2 * kListPadding;
    const Rect area = rootRect->rect();
    float listTop = bottom;
    // Opens upwards only if the list doesn't fit below and does fit above; otherwise it stays
    // below. With bottom -200, top -170, height 158 and a lower edge of -300, it would reach -358,
    // so its top moves to -12.
    if (listTop - listH < area.yMin() && top + listH <= area.yMax()) listTop = top + listH;  // no room below

    const Text* caption = captionText.get();
    const Image* ownImage = GetComponent<Image>();

    RectTransform* popup = NewRect("Dropdown List", rootRect);
    popup->StretchToParent();
    // As last sibling the popup is drawn over everything else in the root canvas.
    popup->SetAsLastSibling();
    list_ = popup->gameObject();

    // Made before the list, so it lies beneath it and takes the clicks that miss. Its clear colour
    // means DrawInto skips it.
    RectTransform* blocker = NewRect("Blocker", popup);
    blocker->StretchToParent();
    auto* blockerImage = blocker->gameObject()->AddComponent<Image>();
    blockerImage->SetColor(Color::Clear());
    auto* blockerButton = blocker->gameObject()->AddComponent<Button>();
    blockerButton->transition = Selectable::Transition::None;
    blockerButton->onClick.AddListener(this, &Dropdown::Hide);

    RectTransform* list = NewRect("List", popup);
    // The pivot is the top left corner, so the position below is that corner.
    list->SetPivot({0, 1});
    list->SetSizeDelta({right - left, listH});
    list->SetLocalPosition({left, listTop, 0});
    auto* listImage = list->gameObject()->AddComponent<Image>();
    listImage->sprite = listSprite ? listSprite : (ownImage ? ownImage->sprite : nullptr);
    listImage->type = listImage->sprite && listImage->sprite->border() != Vector4{} ? Image::Type::Sliced
                                                                                    : Image::Type::Simple;
    listImage->SetColor(listColor);

    RectTransform* viewport = NewRect("Viewport", list);
    viewport->StretchToParent();
    viewport->SetOffsetMin({kListPadding, kListPadding});
    viewport->SetOffsetMax({-kListPadding, -kListPadding});
    viewport->gameObject()->AddComponent<RectMask2D>();

    RectTransform* content = NewRect("Content", viewport);
    // Anchored along the viewport's top edge: a width delta of 0 means the full width, and the
    // height holds all rows, including those scrolled out.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, static_cast<float>(count) * itemH});
    content->SetAnchoredPosition({0, 0});

    for (int i = 0; i < count; ++i) {
        RectTransform* item = NewRect("Item " + std::to_string(i), content);
        item->SetAnchors({0, 1}, {1, 1});
        item->SetPivot({0.5f, 1});
        item->SetSizeDelta({0, itemH});
        // Rows run downwards from the top: row 2 at height 30 sits at -60.
        item->SetAnchoredPosition({0, -static_cast<float>(i) * itemH});
        auto* background = item->gameObject()->AddComponent<Image>();
        background->SetColor(i == value_ ? selectedItemColor : itemColor);
        auto* button = item->gameObject()->AddComponent<Button>();
        button->onClick.AddListener(
            [this, i] {
                // The value is set first, so onValueChanged listeners run while the list is still
                // open.
                SetValue(i);
                Hide();
            },
            this);

        RectTransform* labelRect = NewRect("Item Label", item);
        labelRect->StretchToParent();
        labelRect->SetOffsetMin({kLabelInset, 0});
        labelRect->SetOffsetMax({-kLabelInset / 2, 0});
        auto* label = labelRect->gameObject()->AddComponent<Text>();
        label->text = options[static_cast<size_t>(i)].text;
        label->richText = false;
        label->font = caption ? caption->font : nullptr;
        // The size falls back from the item setting to the caption's size, then to half the row
        // height.
        label->fontSize = itemFontSize > 0 ? itemFontSize : (caption ? caption->fontSize : itemH * 0.5f);
        label->alignment = TextAlignmentOptions::Left;
        label->enableWordWrapping = false;
        label->SetColor(itemTextColor);
        // Leaves pointer hits to the row's own image and button.
        label->raycastTarget = false;
    }

    auto* scroll = list->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    if (count > visible) {
        // Opens on whole rows with the chosen option in view, as near the middle as the ends allow.
        const int firstRow = std::clamp(value_ - (visible - 1) / 2, 0, count - visible);
        // Moving the content up by whole rows brings firstRow to the top. With 8 options and 5
        // visible, value 4 starts at row 2, and value 7 would start at 5 but is held at 3, the
        // last full page.
        content->SetAnchoredPosition({0, static_cast<float>(firstRow) * itemH});
    }
}

}  // namespace platform::ui
