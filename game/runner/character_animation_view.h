// Plays animator states on a character, optionally running a callback once the state has played
// through (outside a transition). A new callback replaces a pending one.
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/core/object.h"
#include "platform/scene/fwd.h"

class CharacterView;

class CharacterAnimationView final : public engine::Behaviour {
public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<CharacterView> characterView;
  float transitionDuration = 0.1f;
  std::function<void()> _onAnimationFinished;

  void Awake() override;
  void Update() override;

  void Play(const std::string& animationName);
  void Play(const std::string& animationName, float _transitionDuration);
  void Play(const std::string& animationName, float _transitionDuration,
            std::function<void()> onAnimationFinished);
  void Play(const std::string& animationName, std::function<void()> onAnimationFinished);
  void DirectPlay(const std::string& animationName, std::function<void()> onAnimationFinished);
  engine::Transform* GetRightHand() const;
};
