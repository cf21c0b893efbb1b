/*
 * Ties an object's anchor to its lifetime, so every Ref reads empty after the destructor has run.
 */
#include "platform/scene/Object.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<uint64_t> nextInstanceId{1};
}

Object::Object() : anchor_(std::make_shared<detail::Anchor>()), instanceId_(nextInstanceId++) {
    anchor_->object = this;
}

Object::~Object() { anchor_->object = nullptr; }

}  // namespace platform
