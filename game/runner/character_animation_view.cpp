// Animator playback with a completion callback. The callback is taken out before it runs, so a
// callback that plays the next state with a callback of its own keeps that new one.
#include "game/runner/character_animation_view.h"

#include <string_view>

#include "game/runner/character_view.h"
#include "platform/core/core.h"
#include "platform/scene/animator.h"

namespace {
// Our characters carry no humanoid avatar: the right hand is the bone object named so.
engine::Transform* FindBone(engine::Transform& t, std::string_view boneName) {
  for (int i = 0; i < t.childCount(); ++i) {
    engine::Transform& child = t.GetChild(i);
    const std::string& n = child.gameObject().name;
    if (n.size() >= boneName.size() &&
        n.compare(n.size() - boneName.size(), boneName.size(), boneName) == 0)
      return &child;
    if (engine::Transform* found = FindBone(child, boneName)) return found;
  }
  return nullptr;
}
}  // namespace

void CharacterAnimationView::Awake() {
  characterView = GetComponent<CharacterView>();
  if (!anim) anim = GetComponentInChildren<engine::Animator>();
}

void CharacterAnimationView::Update() {
  if (!_onAnimationFinished || !anim) return;
  const engine::AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
  if (info.normalizedTime > 1.0f && !anim->IsInTransition(0)) {
    std::function<void()> finished = std::move(_onAnimationFinished);
    _onAnimationFinished = nullptr;
    finished();
    engine::Log("Finished");
  }
}

void CharacterAnimationView::Play(const std::string& animationName) {
  Play(animationName, transitionDuration);
}

void CharacterAnimationView::Play(const std::string& animationName, float _transitionDuration) {
  if (anim) anim->CrossFade(animationName, _transitionDuration);
}

void CharacterAnimationView::Play(const std::string& animationName, float _transitionDuration,
                                  std::function<void()> onAnimationFinished) {
  _onAnimationFinished = std::move(onAnimationFinished);
  Play(animationName, _transitionDuration);
}

void CharacterAnimationView::Play(const std::string& animationName,
                                  std::function<void()> onAnimationFinished) {
  Play(animationName, transitionDuration, std::move(onAnimationFinished));
}

void CharacterAnimationView::DirectPlay(const std::string& animationName,
                                        std::function<void()> onAnimationFinished) {
  _onAnimationFinished = std::move(onAnimationFinished);
  if (!anim) return;
  anim->StopPlayback();
  anim->Play(animationName, -1, 0.0f);
}

engine::Transform* CharacterAnimationView::GetRightHand() const {
  return FindBone(transform(), "RightHand");
}
