#pragma once
// Base of everything that lives in a scene; carries the anchor that weak references read.

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class Object;

namespace detail {
// Shared by an object and every Ref to it; cleared when the object dies.
struct Anchor {
    Object* object = nullptr;
};
struct WorldAccess;
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t GetInstanceID() const { return instanceId_; }
    const std::shared_ptr<detail::Anchor>& anchor() const { return anchor_; }

protected:
    // Called by the owner right before the object is freed, so refs read empty during teardown.
    void ClearAnchor() { anchor_->object = nullptr; }

private:
    friend struct detail::WorldAccess;
    std::shared_ptr<detail::Anchor> anchor_;
    uint64_t instanceId_;
};

}  // namespace platform
