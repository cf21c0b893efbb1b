#pragma once
// A horizontal row of items that settles with one item (a page) centred in the view. The snap lays
// its items out left to right by their rect widths (inactive ones take no room, so switching an
// item off and on re-flows the row) and takes drags itself: a slow release settles on the nearest
// item, a flick faster than swipeVelocityThreshold moves on to the next item in its direction.
// Items are the children of `content` (Refresh re-reads them) or the list given to SetItems.

#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/UIEvent.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace platform::ui {

class RectTransform;

class HorizontalScrollSnap : public Component,
                             public IInitializePotentialDragHandler,
                             public IBeginDragHandler,
                             public IDragHandler,
                             public IEndDragHandler {
public:
    Ref<RectTransform> content;  // null: the first child of this object
    int startingScreen = 0;
    float itemSpacing = 0.0f;      // canvas units between neighbouring items
    float transitionSpeed = 7.5f;  // how fast the row glides to its page (per second)
    bool useFastSwipe = true;
    float swipeVelocityThreshold = 200.0f;  // canvas units per second
    // Raised with the new page whenever the page the row settles on changes.
    UIEvent<int> onSelectionPageChanged;

    int CurrentPage() const;
    int pageCount() const;
    const std::vector<Ref<RectTransform>>& items() const { return items_; }

    // Glides (or with `instant`, jumps) to the item at this index; out of range is clamped with a warning.
    void GoToScreen(int index, bool instant = false);
    void NextScreen();
    void PreviousScreen();

    // Takes these transforms as the items in this order (moved under the content when elsewhere).
    void SetItems(const std::vector<Transform*>& list);
    // Appends an item; the row stays on its current item.
    void AddChild(GameObject* item);
    // Re-reads the items from the content's children after they changed; the row keeps its place.
    void Refresh();

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    RectTransform* Content() const;
    // Places the items; false without content.
    bool Layout();
    // Content x (in its parent) that centres page p.
    float TargetX(int page) const;
    float ContentX() const;
    void SetContentX(float x);
    int NearestPage() const;
    bool PointerX(const PointerEventData& data, float& x) const;
    void SetCurrentPage(int page);

    std::vector<Ref<RectTransform>> items_;
    std::vector<float> centres_;  // per item, content-local x of its centre (inactive items keep a slot)
    int currentPage_ = 0;
    bool positioned_ = false;
    bool transitioning_ = false;
    bool dragging_ = false;
    int dragStartPage_ = 0;
    float pointerStartX_ = 0;
    float contentStartX_ = 0;
    float velocity_ = 0;
    float prevX_ = 0;
};

}  // namespace platform::ui
