// The 2D physics world: point queries over every active collider, and the trigger step that reports
// enter / stay / exit once per frame.

#include "platform/physics2d/Physics2D.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/Engine.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/ShapeQueries2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"

namespace platform {

// Read by the point queries only; Simulate() reports trigger contacts whatever its value.
bool Physics2D::queriesHitTriggers = true;

namespace {

// One touching pair, keyed by registration indices with the lower first, so a pair has the same
// key in every step. Handles rather than pointers let it outlive its colliders until the next
// step.
struct Contact {
    uint64_t first;   // registration index of the earlier collider
    uint64_t second;  // and of the later one
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    bool operator<(const Contact& o) const { return first != o.first ? first < o.first : second < o.second; }
    bool SameKey(const Contact& o) const { return first == o.first && second == o.second; }
};

struct PhysicsState {
    std::vector<Ref<Collider2D>> colliders;  // registration order; dead handles dropped each step
    std::vector<Contact> contacts;           // sorted
    uint64_t nextIndex = 1;
};

// Built on first use, so a collider constructed during static initialization already finds it
// ready.
PhysicsState& State() {
    static PhysicsState state;
    return state;
}

void Compact() {
    std::erase_if(State().colliders, [](const Ref<Collider2D>& r) { return !r; });
}

// Returns raw pointers in registration order. They are meant for immediate use: a callback that
// destroys a collider would leave them dangling.
std::vector<Collider2D*> LiveColliders() {
    Compact();
    std::vector<Collider2D*> out;
    out.reserve(State().colliders.size());
    for (const Ref<Collider2D>& r : State().colliders) {
        Collider2D* c = r.get();
        if (c && c->isActiveAndEnabled()) out.push_back(c);
    }
    return out;
}

enum class TriggerEvent { Enter, Stay, Exit };

// Sends one event to every component of `self`'s object; handles are re-read before every call, so a
// callback that destroys either side stops the rest cleanly.
void Send(const Ref<Collider2D>& self, const Ref<Collider2D>& other, TriggerEvent event) {
    Collider2D* s = self.get();
    if (!s || !other || !s->gameObject()) return;
    // The handles are copied first because a callback may add or remove components, which would
    // upset a loop over the live list.
    std::vector<Ref<Component>> targets;
    for (const auto& c : s->gameObject()->components()) targets.emplace_back(c.get());
    for (const Ref<Component>& target : targets) {
        Component* c = target.get();
        Collider2D* o = other.get();
        // Skips instead of stopping: one dead component must not keep the others from the event.
        // If the other collider is gone, each remaining pass ends here.
        if (!c || !o) continue;
        switch (event) {
            case TriggerEvent::Enter:
                detail::Guarded("OnTriggerEnter2D", [c, o] { c->OnTriggerEnter2D(o); });
                break;
            case TriggerEvent::Stay:
                detail::Guarded("OnTriggerStay2D", [c, o] { c->OnTriggerStay2D(o); });
                break;
            case TriggerEvent::Exit:
                detail::Guarded("OnTriggerExit2D", [c, o] { c->OnTriggerExit2D(o); });
                break;
        }
    }
}

void SendBoth(const Contact& contact, TriggerEvent event) {
    // A destroyed collider therefore causes no Exit on the surviving side, while one that is only
    // disabled still has a live handle and does.
    if (!contact.a || !contact.b) return;
    Send(contact.a, contact.b, event);
    Send(contact.b, contact.a, event);
}

std::vector<Contact> FindContacts() {
    struct Entry {
        Collider2D* collider;
        WorldShape2D shape;
    };
    std::vector<Entry> entries;
    for (Collider2D* c : LiveColliders()) {
        // Each shape is computed once per step and reused for every pair.
        WorldShape2D shape = c->ComputeWorldShape();
        if (!shape.IsEmpty()) entries.push_back({c, std::move(shape)});
    }
    // Sweep along x: only boxes that overlap in x are tested further.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& l, const Entry& r) { return l.shape.bounds.min().x < r.shape.bounds.min().x; });
    std::vector<Contact> found;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& a = entries[i];
        // Widened by the slop so that the sweep does not discard pairs that Touch() may still
        // accept.
        const float maxX = a.shape.bounds.max().x + ShapeQueries2D::kContactSlop;
        // Sorting by left edge allows the early stop: once one box starts beyond maxX, so do all
        // later ones. A box spanning 0 to 2 is tested against one starting at 1 but not against
        // one starting far past 2.
        for (size_t j = i + 1; j < entries.size() && entries[j].shape.bounds.min().x <= maxX; ++j) {
            const Entry& b = entries[j];
            // Only pairs with at least one trigger are reported; two solid colliders produce no
            // contact.
            if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
            if (a.collider->gameObject() == b.collider->gameObject()) continue;
            if (!ShapeQueries2D::Touch(a.shape, b.shape)) continue;
            Collider2D* first = a.collider;
            Collider2D* second = b.collider;
            // The sweep order follows positions and can change between frames, so the pair is put
            // back into registration order to keep its key stable.
            if (second->registrationIndex() < first->registrationIndex()) std::swap(first, second);
            found.push_back({first->registrationIndex(), second->registrationIndex(), first, second});
        }
    }
    // Simulate() needs this order for both set_difference and its forward walk.
    std::sort(found.begin(), found.end());
    return found;
}

bool Queryable(const Collider2D* c) { return Physics2D::queriesHitTriggers || !c->isTrigger; }

const EngineModule kPhysicsModule("physics2d", [](Engine& engine) {
    engine.AddFrameHook(FramePhase::Physics, [] { Physics2D::Simulate(); });
    // Contacts of one engine never leak into the next (tests start many).
    engine.AddShutdownHook(
        [] {
            // Drops the contacts without sending Exit. Live colliders stay registered and
            // numbering continues.
            State().contacts.clear();
            Compact();
        },
        true);
});

}  // namespace

uint64_t detail::RegisterCollider(Collider2D* collider) {
    State().colliders.emplace_back(collider);
    // Numbers only go up and are not reused, so a new collider can't be mistaken for an old
    // contact's partner.
    return State().nextIndex++;
}

// Compares the last step's contacts with the current ones. If (1,2) and (1,3) touched before and
// (1,3) and (2,3) touch now, (1,2) gets Exit, (1,3) Stay and (2,3) Enter.
void Physics2D::Simulate() {
    std::vector<Contact> previous = std::move(State().contacts);
    std::vector<Contact> current = FindContacts();
    // Stored before any callback runs, so contactCount() already gives the new count there. The
    // loops below use local lists, which callbacks can't alter.
    State().contacts = current;

    std::vector<Contact> ended;
    std::set_difference(previous.begin(), previous.end(), current.begin(), current.end(),
                        std::back_inserter(ended));
    for (const Contact& c : ended) SendBoth(c, TriggerEvent::Exit);
    auto old = previous.begin();
    for (const Contact& c : current) {
        while (old != previous.end() && *old < c) ++old;
        // Both lists are sorted, so old only moves forward and a single pass finds every
        // continuing pair.
        const bool continuing = old != previous.end() && old->SameKey(c);
        SendBoth(c, continuing ? TriggerEvent::Stay : TriggerEvent::Enter);
    }
}

size_t Physics2D::contactCount() { return State().contacts.size(); }

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    std::vector<Collider2D*> hits;
    for (Collider2D* c : LiveColliders()) {
        if (Queryable(c) && c->OverlapPoint(point)) hits.push_back(c);
    }
    // Stable: equal depths keep creation order.
    std::stable_sort(hits.begin(), hits.end(), [](const Collider2D* l, const Collider2D* r) {
        // Smaller z comes first, which makes it the hit that OverlapPoint() returns.
        return l->transform()->position().z < r->transform()->position().z;
    });
    return hits;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    const std::vector<Collider2D*> hits = OverlapPointAll(point);
    return hits.empty() ? nullptr : hits.front();
}

// Only a needs a null check here; the member function handles a null b.
bool Physics2D::IsTouching(const Collider2D* a, const Collider2D* b) { return a && a->IsTouching(b); }

}  // namespace platform
