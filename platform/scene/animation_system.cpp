// The per-frame walk over animators and animations.
#include "platform/scene/animation_system.h"

#include <exception>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/scene/animation.h"
#include "platform/scene/animator.h"

namespace engine {
namespace {
// A value-curve setter that throws is logged and the frame goes on.
template <class T>
void AdvanceGuarded(T& component, float deltaTime, const char* kind) {
  if (!component.isActiveAndEnabled()) return;
  try {
    component.Advance(deltaTime);
  } catch (const std::exception& e) {
    Log(std::string("Exception in ") + kind + " on " + component.gameObject().name + ": " +
        e.what());
  }
}
}  // namespace

void AnimationSystem::Advance(float deltaTime, float unscaledDeltaTime) {
  animators_.ForEach([&](Animator& a) {
    AdvanceGuarded(a, a.useUnscaledTime ? unscaledDeltaTime : deltaTime, "Animator");
  });
  animations_.ForEach([&](Animation& a) {
    // Most wait stopped in a pool; a stopped one has nothing to advance.
    if (!a.isPlaying()) return;
    AdvanceGuarded(a, a.useUnscaledTime ? unscaledDeltaTime : deltaTime, "Animation");
  });
}

}  // namespace engine
