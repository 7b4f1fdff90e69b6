// The hub of the game scene: every component finds the game's controllers through
// Controller::self. It registers itself at creation unless a live hub is already registered
// (a hub destroyed with its scene counts as none).
#pragma once

#include "platform/core/core.h"

class GameController;
class PlayerController;
class UIController;
class LevelController;
class EffectController;
class EnvironmentController;
class CurrencyController;
class TutorialController;
namespace Cam {
class CameraController;
}

class Controller final : public engine::Behaviour {
public:
  static inline engine::Static<engine::Ref<Controller>> self;

  engine::Ref<GameController> gameController;
  engine::Ref<Cam::CameraController> cameraController;
  engine::Ref<PlayerController> playerController;
  engine::Ref<UIController> uiController;
  engine::Ref<LevelController> levelController;
  engine::Ref<EffectController> effectController;
  engine::Ref<EnvironmentController> environmentController;
  engine::Ref<CurrencyController> currencyController;
  engine::Ref<TutorialController> tutorialController;

  void Awake() override {
    if (!self->get()) self = engine::Ref<Controller>(this);
  }
};
