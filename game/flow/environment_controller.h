// The scenery theme: advances every five won levels through a short list of environments; the one
// for this opening of the game scene is built from its resource template.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/services/pref_keys.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/media/fwd.h"

class LevelInfoView;
class EnvironmentView;

class EnvironmentController final : public engine::Behaviour {
public:
  static inline const std::string ENVIRONMENT_KEY{PrefKeys::ENVIRONMENT};
  static inline const std::string TEMPLATE_PATH = "Prefabs/Environments/Environment";

  int max = 3;        // number of environments
  int debugEnv = -1;  // 0 or more: show this environment whatever the progress
  std::vector<std::shared_ptr<engine::Sprite>> environmentImages;  // one picture per environment
  engine::Ref<LevelInfoView> levelInfoView;
  engine::Ref<EnvironmentView> current;  // built by Initialise
  // The game scene's start-up wiring: build the environment before the menu is first drawn.
  bool initialiseOnStart = true;

  void Start() override {
    if (initialiseOnStart) Initialise();
  }

  // The stored environment index, 0 when absent.
  static int GetCurrentIndex();
  // Stores the next environment index, wrapping to 0 at max.
  void Increase();
  // Builds the environment and fills the progress widget's two pictures. Called once per opening
  // of the game scene by the scene's start-up wiring.
  void Initialise();
};
