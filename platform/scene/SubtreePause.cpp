/*
 * Pauses and resumes whatever is playing under a root object, keeping one record per paused root
 * in a shared list. A pause walks the hierarchy, stops the tweens, particle systems and routines
 * that are running and writes just those into the record; a resume takes the record out of the
 * list and restarts what it names. Both first discard records whose root no longer exists.
 */
#include "platform/scene/SubtreePause.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/time/Routine.h"
#include "platform/tween/Tween.h"

namespace platform {

namespace {

struct PausedSubtree {
    Ref<GameObject> root;
    const GameObject* key = nullptr;
    std::vector<Tween> tweens;
    std::vector<Ref<ParticleSystem>> particles;
    std::vector<RoutineHandle> routines;
};

std::vector<PausedSubtree>& Paused() {
    static std::vector<PausedSubtree> paused;
    return paused;
}

// Records of objects that are gone hold nothing worth resuming.
void DropGone() {
    std::erase_if(Paused(), [](const PausedSubtree& p) { return !p.root; });
}

// The address alone could match a new object built where a destroyed one used to be, so the
// record's root must also still be alive.
PausedSubtree* RecordOf(const GameObject* root) {
    for (PausedSubtree& p : Paused())
        if (p.root && p.key == root) return &p;
    return nullptr;
}

void Collect(Transform* t, std::unordered_set<const void*>& objects, std::vector<Component*>& components) {
    GameObject* go = t->gameObject();
    objects.insert(go);
    for (const auto& c : go->components()) {
        if (!c) continue;
        objects.insert(c.get());
        components.push_back(c.get());
    }
    for (Transform* child : t->children()) Collect(child, objects, components);
}

}  // namespace

void PauseSubtree(GameObject* root) {
    DropGone();
    if (!root) return;
    PausedSubtree* record = RecordOf(root);
    if (!record) {
        Paused().push_back(PausedSubtree{Ref<GameObject>(root), root, {}, {}, {}});
        record = &Paused().back();
    }
    std::unordered_set<const void*> objects;
    std::vector<Component*> components;
    Collect(root->transform(), objects, components);

    for (const Tween& tween : Tweens::OwnedBy([&](const void* o) { return objects.count(o) > 0; })) {
        // After pausing a child and then its parent, the child's tweens are not in the parent's
        // record, since they no longer play; resuming the parent leaves them paused.
        if (!tween.IsPlaying()) continue;
        tween.Pause();
        record->tweens.push_back(tween);
    }
    for (Component* c : components) {
        if (auto* ps = dynamic_cast<ParticleSystem*>(c); ps && ps->isPlaying()) {
            ps->Pause(false);
            record->particles.emplace_back(ps);
        }
        for (RoutineHandle h : RoutinesOf(c))
            if (PauseRoutine(h)) record->routines.push_back(h);
    }
}

void ResumeSubtree(GameObject* root) {
    DropGone();
    if (!root) return;
    auto it = std::find_if(Paused().begin(), Paused().end(),
                           [root](const PausedSubtree& p) { return p.root && p.key == root; });
    if (it == Paused().end()) return;
    // The record leaves the list before anything restarts, so code run by a restart finds this
    // root no longer paused and may pause it afresh.
    const PausedSubtree record = std::move(*it);
    Paused().erase(it);
    for (const Tween& tween : record.tweens) tween.Play();
    // A system destroyed since the pause reads as null, and one stopped or restarted meanwhile is
    // no longer paused; neither is touched.
    for (const auto& ps : record.particles)
        if (ps && ps->isPaused()) ps->Play(false);
    for (RoutineHandle h : record.routines) ResumeRoutine(h);
}

bool IsSubtreePaused(const GameObject* root) {
    DropGone();
    return root && RecordOf(root) != nullptr;
}

}  // namespace platform
