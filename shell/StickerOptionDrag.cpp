// The tray entry's drag: the input gate under the finger, the drag shared with the scroll view and
// the pull upward that hands the sticker to the book.

#include "shell/StickerOptionDrag.h"

#include "core/EventManager.h"
#include "core/InputManager.h"
#include "gamekit/GameContext.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ExecuteEvents.h"
#include "shell/StickerOption.h"

namespace ev = platform::ui::ExecuteEvents;

// Passes a drag on a tray entry on to the scroll view and, once the finger has moved far enough
// up, raises an event that carries the option. A press closes the input gate and sets holdsGate;
// release, disabling and destruction then lead to OpenInputGate, where the flag lets only the
// first of them open it. OnBeginDrag sets dragging for draggable options, and OnDrag does nothing
// more once the pull-out has cleared it.
void StickerOptionDrag::Awake() { option = GetComponent<StickerOption>(); }

void StickerOptionDrag::OnPointerDown(platform::ui::PointerEventData& eventData) {
    EventTrigger::OnPointerDown(eventData);
    if (InputManager* input = kit::Existing<InputManager>()) {
        input->SetEnabled(false, gameObject(), false);
        holdsGate = true;
    }
}

void StickerOptionDrag::OnPointerUp(platform::ui::PointerEventData& eventData) {
    EventTrigger::OnPointerUp(eventData);
    OpenInputGate();
}

void StickerOptionDrag::OpenInputGate() {
    if (!holdsGate) return;
    holdsGate = false;
    if (InputManager* input = kit::Existing<InputManager>()) input->SetEnabled(true, gameObject(), false);
}

void StickerOptionDrag::OnDisable() { OpenInputGate(); }
void StickerOptionDrag::OnDestroy() { OpenInputGate(); }

platform::GameObject* StickerOptionDrag::ScrollView() const {
    platform::Transform* parent = transform()->parent();
    // The search starts at the parent because this entry handles begin-drag itself and would be
    // found first.
    return parent ? ev::GetEventHandler<platform::ui::IBeginDragHandler>(parent->gameObject()) : nullptr;
}

void StickerOptionDrag::SetBlocksRaycasts(bool blocks) {
    if (auto* group = GetComponent<platform::ui::CanvasGroup>()) group->blocksRaycasts = blocks;
}

void StickerOptionDrag::OnBeginDrag(platform::ui::PointerEventData& eventData) {
    EventTrigger::OnBeginDrag(eventData);
    StickerOption* owner = option.get();
    if (!owner || !owner->draggable) return;
    if (platform::GameObject* scroll = ScrollView())
        ev::Execute(scroll, eventData, &platform::ui::IBeginDragHandler::OnBeginDrag);
    // With its raycasts off the entry no longer catches pointer hits; OnEndDrag turns them back
    // on.
    SetBlocksRaycasts(false);
    startY = eventData.position.y;
    dragging = true;
}

void StickerOptionDrag::OnDrag(platform::ui::PointerEventData& eventData) {
    EventTrigger::OnDrag(eventData);
    if (!dragging) return;
    platform::GameObject* scroll = ScrollView();
    if (scroll) ev::Execute(scroll, eventData, &platform::ui::IDragHandler::OnDrag);
    // The difference is signed and must exceed the limit: from y 200, 300 still scrolls, 301 pulls
    // out, and a downward drag never does.
    if (eventData.position.y - startY > kPullOutPixels) {
        if (EventManager* events = kit::Existing<EventManager>())
            events->TriggerHandleStickerDragStarted(option.get());
        // The scroll view's drag is closed here because later OnDrag calls stop at the dragging
        // check and forward nothing.
        if (scroll) ev::Execute(scroll, eventData, &platform::ui::IEndDragHandler::OnEndDrag);
        dragging = false;
    }
}

void StickerOptionDrag::OnEndDrag(platform::ui::PointerEventData& eventData) {
    EventTrigger::OnEndDrag(eventData);
    if (platform::GameObject* scroll = ScrollView())
        ev::Execute(scroll, eventData, &platform::ui::IEndDragHandler::OnEndDrag);
    SetBlocksRaycasts(true);
    dragging = false;
}

void StickerOptionDrag::DragEnded() {
    SetBlocksRaycasts(true);
    dragging = false;
}
