#include "platform/core/object.h"

namespace engine {
namespace {
int g_nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<detail::Liveness>()), id_(g_nextInstanceId++) {}

Object::~Object() {
  life_->alive = false;
}

}  // namespace engine
