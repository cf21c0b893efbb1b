#pragma once
// Shares a drag on a tray entry with the tray's scroll view: sideways it scrolls the tray, upward by
// more than 100 pixels it pulls the sticker out onto the book. While a finger is on the entry the
// world input is closed, so page stickers do not react at the same time.

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/EventTrigger.h"

class StickerOption;

class StickerOptionDrag : public platform::ui::EventTrigger {
public:
    static constexpr float kPullOutPixels = 100.0f;

    bool dragging = false;
    platform::Ref<StickerOption> option;
    float startY = 0.0f;

    void OnPointerDown(platform::ui::PointerEventData& eventData) override;
    void OnPointerUp(platform::ui::PointerEventData& eventData) override;
    void OnBeginDrag(platform::ui::PointerEventData& eventData) override;
    void OnDrag(platform::ui::PointerEventData& eventData) override;
    void OnEndDrag(platform::ui::PointerEventData& eventData) override;
    // Nothing calls it.
    void DragEnded();

    // Whether this entry holds the input gate closed right now.
    bool HoldsInputGate() const { return holdsGate; }
    // Lets go of the gate this entry closed (once); nothing when it holds none.
    void OpenInputGate();

protected:
    void Awake() override;
    // An entry that goes away under the finger opens the gate it closed, or the book would stay
    // untouchable.
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The scroll view in the parents of the option's parent; null when there is none.
    platform::GameObject* ScrollView() const;
    void SetBlocksRaycasts(bool blocks);

    bool holdsGate = false;
};
