// Scene loads behind the loading screen. This covers the request, the guard and the delayed load;
// the fade of the loading panel in and out belongs with the rest of the screen and slots into
// StartLoadingScene before the wait and into the newly loaded scene's start.
#include "game/ui/navigation.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"

void Navigation::Awake() {
  if (!Instance->get()) Instance = engine::Ref<Navigation>(this);
}

void Navigation::LoadScene(int level, bool isToAnimate, float delay) {
  if (isLoading) return;
  if (isToAnimate) {
    StartCoroutine(StartLoadingScene(level, delay));
  } else {
    isLoading = true;
    engine::SceneManager::LoadScene(level);
  }
}

int Navigation::GetCurrentSceneIndex() const {
  return engine::SceneManager::GetActiveScene().buildIndex();
}

void Navigation::Load(int level, bool isToAnimate, float delay) {
  if (Navigation* nav = Instance->get())
    nav->LoadScene(level, isToAnimate, delay);
  else
    engine::SceneManager::LoadScene(level);
}

engine::Routine Navigation::StartLoadingScene(int level, float delay) {
  isLoading = true;
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  engine::SceneManager::LoadScene(level);
}
