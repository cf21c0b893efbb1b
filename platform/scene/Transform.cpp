/*
 * Stores placement as local values and derives the world matrix lazily from the parent chain.
 * Setters mark the node and its descendants dirty; reading a world matrix rebuilds it, cleaning
 * the ancestors on the way. World setters convert into the parent's space and go through the local
 * ones. SetParent also takes over the scene id and the active state from the new parent, so a move
 * in the hierarchy can wake or disable components.
 */
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace platform {

namespace {
uint64_t transformVersionCounter = 1;
}

// The version grows even when the node is already dirty, as caches compare it; the walk to the
// children and OnTransformChanged happen just on the step from clean to dirty. The counter is
// shared by all transforms, so two marks never give the same number.
void Transform::MarkDirty() {
    // A dirty node's subtree is already dirty: reading any descendant cleans its ancestors first.
    if (worldDirty_) {
        localVersion_ = ++transformVersionCounter;
        return;
    }
    worldDirty_ = true;
    localVersion_ = ++transformVersionCounter;
    for (Transform* c : children_) c->MarkDirty();
    OnTransformChanged();
}

uint64_t Transform::version() const { return localVersion_; }

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q.Normalized();
    MarkDirty();
}

Vector3 Transform::localEulerAngles() const { return localRotation_.EulerAngles(); }

void Transform::SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

Vector3 Transform::position() const {
    const Matrix4x4& m = localToWorldMatrix();
    return {m.m[12], m.m[13], m.m[14]};
}

void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

Quaternion Transform::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf counts the object itself, so parenting a transform to itself is refused here too.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Can't parent '" + name() + "' under its own descendant '" + newParent->name() + "'.");
        return;
    }
    // World values are taken while the old parent still applies; after the relink they would come
    // out relative to the new one.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        // An object takes the scene of its new parent.
        int scene = parent_->gameObject()->sceneId();
        std::vector<Transform*> stack{this};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->gameObject()->sceneId_ = scene;
            for (Transform* c : t->children_) stack.push_back(c);
        }
    }
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = parent_ ? (parent_->rotation().Inverse() * worldRot).Normalized() : worldRot;
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
        // A world scale of 6 under a parent scale of 2 gives a local 3. A parent axis near zero
        // can't be divided by, so the world value is kept there.
        auto div = [](float a, float b) { return std::fabs(b) < 1e-9f ? a : a / b; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    worldDirty_ = false;  // force the recursive mark below
    MarkDirty();
    OnParentChanged(worldPositionStays);
    // Runs last, because the OnEnable or OnDisable calls it sets off may read the placement and
    // the parent.
    GameObject* go = gameObject();
    bool should = go->activeSelf() && (!parent_ || parent_->gameObject()->activeInHierarchy());
    go->SetActiveInHierarchy(should);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) {
        Log::Error("Transform child out of bounds: " + std::to_string(index) + " of '" + name() + "'");
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

// Takes the first child with a matching name at each step and does not go back to try a namesake.
// An empty path gives null, and a trailing slash is ignored: "a/" finds a.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->name() == part) {
                next = c;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        int i = 0;
        // Roots have no list of siblings, so the index is the number of roots of the same scene
        // created before this one.
        for (GameObject* g : AllGameObjects()) {
            if (g->transform() == this) return i;
            if (!g->transform()->parent() && g->sceneId() == gameObject()->sceneId()) ++i;
        }
        return 0;
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;  // roots keep creation order
    auto& sib = parent_->children_;
    std::erase(sib, this);
    // The index counts positions with this one already taken out: moving A to 1 in A, B, C gives
    // B, A, C, and the 3 that SetAsLastSibling passes is clamped to 2.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    MarkDirty();
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::DetachChildren() {
    // SetParent erases from children_, so the loop needs a copy.
    std::vector<Transform*> kids = children_;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

}  // namespace platform
