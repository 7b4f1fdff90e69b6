// Environment progress and the environment built for this opening of the game scene.
#include "game/flow/environment_controller.h"

#include "game/flow/environment_view.h"
#include "game/flow/level_info_view.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/core/prefs.h"
#include "platform/core/resources.h"
#include "platform/ui/image.h"

int EnvironmentController::GetCurrentIndex() {
  return engine::Prefs::GetInt(ENVIRONMENT_KEY, 0);
}

void EnvironmentController::Increase() {
  const int next = GetCurrentIndex() + 1;
  engine::Prefs::SetInt(ENVIRONMENT_KEY, next < max ? next : 0);
}

void EnvironmentController::Initialise() {
  int e = debugEnv >= 0 ? debugEnv : GetCurrentIndex();
  // A stored index from a build with more environments falls back to the first one.
  if (e < 0 || e >= max) {
    engine::Log("EnvironmentController: environment " + std::to_string(e) + " is outside 0.." +
                std::to_string(max - 1) + "; showing environment 0");
    e = 0;
  }
  // Called again, the new environment replaces the one built before.
  if (current) engine::Destroy(current->gameObject());
  current.reset();
  const std::string path = TEMPLATE_PATH + std::to_string(e);
  if (const auto* prefab = engine::Resources::Load<engine::Prefab>(path)) {
    engine::GameObject& env = engine::Instantiate(*prefab);
    current = env.GetComponent<EnvironmentView>();
    env.SetActive(true);
  } else {
    engine::Log("EnvironmentController: no environment template at " + path);
  }

  if (!levelInfoView) return;
  auto picture = [this](int i) {
    return i >= 0 && i < static_cast<int>(environmentImages.size()) ? environmentImages[i]
                                                                    : nullptr;
  };
  if (levelInfoView->currentLevelImage) levelInfoView->currentLevelImage->sprite = picture(e);
  if (levelInfoView->nextLevelImage)
    levelInfoView->nextLevelImage->sprite = picture(e + 1 < max ? e + 1 : 0);
}
