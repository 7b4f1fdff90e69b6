// Instance ids and the liveness every Ref, routine and event watches to see an object destroyed.
#include "platform/core/object.h"

namespace engine {
namespace {
int g_nextInstanceId = 1;
}

Object::Object() : id_(g_nextInstanceId++) {}

Object::~Object() {
  if (life_) life_->alive = false;
}

const std::shared_ptr<detail::Liveness>& Object::liveness() const {
  if (!life_) {
    life_ = std::allocate_shared<detail::Liveness>(detail::BlockAllocator<detail::Liveness>());
    life_->alive = alive_;
  }
  return life_;
}

void Object::MarkDestroyed() {
  alive_ = false;
  if (life_) life_->alive = false;
}

}  // namespace engine
