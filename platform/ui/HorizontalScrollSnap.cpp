// Scroll-snap row: item layout, drag with rubber-banded ends, velocity paging and the glide.
#include "platform/ui/HorizontalScrollSnap.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform::ui {

namespace {
// Keeps items in a row and moves the content so that one item's centre meets the view's centre.
// Layout places the items and records their centres; TargetX turns a centre into the content
// position for that page, so it needs a Layout after any change. The drag handlers move the
// content directly, and a release picks a page for GoToScreen, which sets currentPage_ and either
// jumps or leaves a glide to LateUpdate. While dragging_ is set LateUpdate measures speed; while
// transitioning_ is set it moves the content.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result stays below viewSize however far the pull: 100 past the end of a 400 wide view
    // moves the row about 48.
    return (1 - (1 / ((std::fabs(over) * 0.55f / viewSize) + 1))) * viewSize * Mathf::Sign(over);
}
bool Alive(const Ref<RectTransform>& r) { return r && !r->gameObject()->IsPendingDestroy(); }
}  // namespace

RectTransform* HorizontalScrollSnap::Content() const {
    if (RectTransform* c = content.get()) return c;
    if (transform() && transform()->childCount() > 0)
        return dynamic_cast<RectTransform*>(transform()->children().front());
    return nullptr;
}

int HorizontalScrollSnap::pageCount() const { return static_cast<int>(items_.size()); }

int HorizontalScrollSnap::CurrentPage() const { return dragging_ ? NearestPage() : currentPage_; }

// Inactive items take no width or spacing but keep their page index. Two items of width 100 with
// spacing 20 make a total of 220; with the content's pivot in the middle the row starts at -110
// and the centres are -60 and 60. False means there is no content to lay out.
bool HorizontalScrollSnap::Layout() {
    RectTransform* c = Content();
    if (!c) return false;
    std::erase_if(items_, [](const Ref<RectTransform>& r) { return !Alive(r); });
    float total = 0;
    int active = 0;
    for (const Ref<RectTransform>& item : items_) {
        if (!item->gameObject()->activeSelf()) continue;
        total += std::max(0.0f, item->rect().width);
        ++active;
    }
    if (active > 1) total += itemSpacing * static_cast<float>(active - 1);
    if (c->rect().width != total) {
        // The row's left edge stays put on screen whatever the content's pivot: items before a
        // change keep their places.
        const float leftBefore = c->localPosition().x + c->rect().xMin() * c->localScale().x;
        c->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, total);
        const float leftAfter = c->localPosition().x + c->rect().xMin() * c->localScale().x;
        SetContentX(c->localPosition().x + leftBefore - leftAfter);
    }
    float x = c->rect().xMin();
    centres_.assign(items_.size(), x);
    bool first = true;
    for (size_t i = 0; i < items_.size(); ++i) {
        RectTransform* item = items_[i].get();
        if (!item->gameObject()->activeSelf()) {
            // A placeholder at the running edge, so centres_ keeps the same indices as items_.
            centres_[i] = x;
            continue;
        }
        if (!first) x += itemSpacing;
        first = false;
        const float w = std::max(0.0f, item->rect().width);
        // localPosition places the pivot, not the left edge: an item 100 wide with pivot 0.5 goes
        // 50 to the right of x.
        const float px = x + w * item->pivot().x;
        const Vector3 lp = item->localPosition();
        if (lp.x != px) item->SetLocalPosition({px, lp.y, lp.z});
        centres_[i] = x + w * 0.5f;
        x += w;
    }
    return true;
}

// With the view's centre at 0 in the parent, a scale of 1 and centres -60 and 60, the targets are
// 60 and -60: later pages need a smaller x. A page out of range returns the present position, so
// the row stays put.
float HorizontalScrollSnap::TargetX(int page) const {
    const RectTransform* c = Content();
    const auto* view = dynamic_cast<const RectTransform*>(transform());
    if (!c || !view || page < 0 || page >= static_cast<int>(centres_.size())) return ContentX();
    const Vector3 viewCentre = view->TransformPoint({view->rect().center().x, view->rect().center().y, 0});
    const Transform* parent = c->parent();
    const float inParent = parent ? parent->InverseTransformPoint(viewCentre).x : viewCentre.x;
    return inParent - centres_[static_cast<size_t>(page)] * c->localScale().x;
}

float HorizontalScrollSnap::ContentX() const {
    const RectTransform* c = Content();
    return c ? c->localPosition().x : 0.0f;
}

void HorizontalScrollSnap::SetContentX(float x) {
    RectTransform* c = Content();
    if (!c) return;
    const Vector3 lp = c->localPosition();
    if (lp.x != x) c->SetLocalPosition({x, lp.y, lp.z});
}

int HorizontalScrollSnap::NearestPage() const {
    const float x = ContentX();
    int best = 0;
    float bestDistance = -1;
    for (int i = 0; i < pageCount(); ++i) {
        // An item may have been destroyed since the last Layout, which is what removes dead
        // entries.
        if (!items_[static_cast<size_t>(i)] || !items_[static_cast<size_t>(i)]->gameObject()->activeSelf())
            continue;
        const float d = std::fabs(TargetX(i) - x);
        // A negative bestDistance means nothing was found yet. On a tie the earlier page wins, and
        // with no active item the result is 0.
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void HorizontalScrollSnap::SetCurrentPage(int page) {
    if (page == currentPage_) return;
    currentPage_ = page;
    onSelectionPageChanged.Invoke(page);
}

void HorizontalScrollSnap::GoToScreen(int index, bool instant) {
    // Drops dead items first, so the index is checked against the live ones and TargetX has
    // current centres.
    Layout();
    if (items_.empty()) return;
    if (index < 0 || index >= pageCount()) {
        Log::Warning("HorizontalScrollSnap.GoToScreen: no item " + std::to_string(index) + " of " +
                     std::to_string(pageCount()) + " on " + ToString());
        index = Mathf::Clamp(index, 0, pageCount() - 1);
    }
    // Keeps a later Start from moving the row to startingScreen.
    positioned_ = true;
    // Cleared before the page event, so a listener that asks CurrentPage gets the new page and not
    // the nearest one. It also ends a drag in progress: later OnDrag and OnEndDrag calls return at
    // once.
    dragging_ = false;
    SetCurrentPage(index);
    if (instant) {
        SetContentX(TargetX(index));
        transitioning_ = false;
    } else {
        transitioning_ = true;
    }
}

void HorizontalScrollSnap::NextScreen() {
    if (CurrentPage() + 1 < pageCount()) GoToScreen(CurrentPage() + 1);
}

void HorizontalScrollSnap::PreviousScreen() {
    if (CurrentPage() > 0) GoToScreen(CurrentPage() - 1);
}

void HorizontalScrollSnap::SetItems(const std::vector<Transform*>& list) {
    RectTransform* c = Content();
    items_.clear();
    for (Transform* t : list) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (!rt) {
            Log::Warning("HorizontalScrollSnap.SetItems: skipped an item without a RectTransform on " +
                         ToString());
            continue;
        }
        if (c && rt->parent() != c) rt->SetParent(c, false);
        items_.emplace_back(rt);
    }
    for (size_t i = 0; i < items_.size(); ++i) items_[i]->SetSiblingIndex(static_cast<int>(i));
    Layout();
}

void HorizontalScrollSnap::AddChild(GameObject* item) {
    auto* rt = item ? dynamic_cast<RectTransform*>(item->transform()) : nullptr;
    if (!rt) {
        Log::Warning("HorizontalScrollSnap.AddChild: needs an object with a RectTransform on " + ToString());
        return;
    }
    if (RectTransform* c = Content(); c && rt->parent() != c) rt->SetParent(c, false);
    items_.emplace_back(rt);
    Layout();
}

void HorizontalScrollSnap::Refresh() {
    RectTransform* c = Content();
    if (!c) return;
    items_.clear();
    for (Transform* t : c->children())
        if (auto* rt = dynamic_cast<RectTransform*>(t); rt && !rt->gameObject()->IsPendingDestroy())
            items_.emplace_back(rt);
    Layout();
    // An idle row adopts whichever page is now nearest, without a page event. During a drag or
    // glide the page is merely kept in range: page 4 with 3 items left becomes 2.
    if (!dragging_ && !transitioning_ && !items_.empty()) {
        currentPage_ = NearestPage();
    } else if (currentPage_ >= pageCount()) {
        currentPage_ = std::max(0, pageCount() - 1);
    }
}

void HorizontalScrollSnap::Start() {
    if (items_.empty()) Refresh();
    // Already positioned means GoToScreen ran before Start, and its choice stands.
    if (positioned_ || items_.empty()) return;
    // The row simply starts there: no page change is reported.
    positioned_ = true;
    currentPage_ = Mathf::Clamp(startingScreen, 0, pageCount() - 1);
    SetContentX(TargetX(currentPage_));
}

// Measured in the content's parent, because the content itself moves with the drag and its local
// coordinates would shift under the finger. On failure x is left as it was.
bool HorizontalScrollSnap::PointerX(const PointerEventData& data, float& x) const {
    const RectTransform* c = Content();
    const auto* parent = c ? dynamic_cast<const RectTransform*>(c->parent()) : nullptr;
    Vector2 local;
    if (!parent || !RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, data.position, local))
        return false;
    x = local.x;
    return true;
}

void HorizontalScrollSnap::OnInitializePotentialDrag(PointerEventData&) { velocity_ = 0; }

void HorizontalScrollSnap::OnBeginDrag(PointerEventData& data) {
    if (!isActiveAndEnabled() || !Layout() || !PointerX(data, pointerStartX_)) return;
    dragging_ = true;
    transitioning_ = false;
    dragStartPage_ = NearestPage();
    contentStartX_ = ContentX();
    // Starting from the present position keeps movement from before the drag out of the first
    // speed measured in LateUpdate.
    prevX_ = contentStartX_;
    velocity_ = 0;
}

void HorizontalScrollSnap::OnDrag(PointerEventData& data) {
    float px = 0;
    if (!dragging_ || !PointerX(data, px)) return;
    // Worked out from the drag's start instead of adding up deltas, so the damping past the ends
    // does not build up and the row returns exactly with the finger.
    float x = contentStartX_ + (px - pointerStartX_);
    if (!items_.empty()) {
        // Past the first or last item the row follows the finger less and less.
        const float maxX = TargetX(0), minX = TargetX(pageCount() - 1);
        const auto* view = dynamic_cast<const RectTransform*>(transform());
        const float viewWidth = view ? view->rect().width : 0.0f;
        if (x > maxX)
            x = maxX + RubberDelta(x - maxX, viewWidth);
        else if (x < minX)
            x = minX + RubberDelta(x - minX, viewWidth);
    }
    SetContentX(x);
}

void HorizontalScrollSnap::OnEndDrag(PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    if (items_.empty()) return;
    int target = NearestPage();
    if (useFastSwipe && std::fabs(velocity_) > swipeVelocityThreshold) {
        // The row moving left brings later items in: go to the first one not yet passed.
        const int dir = velocity_ < 0 ? 1 : -1;
        const float x = ContentX();
        // Used when no page lies further that way, as after a pull past the end.
        target = dir > 0 ? pageCount() - 1 : 0;
        // With targets 60, -60 and -180, a fast leftward swipe released at x = 40 skips page 0,
        // since 60 is not below 39.5, and takes page 1, although page 0 is nearer.
        for (int i = dir > 0 ? 0 : pageCount() - 1; i >= 0 && i < pageCount(); i += dir) {
            const float t = TargetX(i);
            if ((dir > 0 && t < x - 0.5f) || (dir < 0 && t > x + 0.5f)) {
                target = i;
                break;
            }
        }
    }
    GoToScreen(target);
}

void HorizontalScrollSnap::LateUpdate() {
    // Runs each frame, so changed item sizes or active states move the row and the targets used
    // below.
    if (!Layout()) return;
    const float dt = Time::unscaledDeltaTime();
    // The speed below divides by dt. prevX_ is left alone, so movement in such a frame counts
    // towards the next one.
    if (dt <= 0) return;
    const float x = ContentX();
    if (dragging_) {
        // Smooths the speed: a 0.02 s frame blends in 20 percent of the new value, and from 0.1 s
        // on the new value replaces the old.
        velocity_ = Mathf::LerpUnclamped(velocity_, (x - prevX_) / dt, std::min(1.0f, dt * 10));
    } else if (transitioning_) {
        const float target = TargetX(currentPage_);
        // The exponential makes the pace independent of frame rate: two steps of dt / 2 cover the
        // same share of the way as one of dt.
        const float next = Mathf::LerpUnclamped(x, target, 1.0f - std::exp(-transitionSpeed * dt));
        // The glide covers a fraction of the remaining distance, so it needs a cut-off to arrive.
        if (std::fabs(next - target) < 0.5f) {
            SetContentX(target);
            transitioning_ = false;
        } else {
            SetContentX(next);
        }
    }
    prevX_ = ContentX();
}

}  // namespace platform::ui
