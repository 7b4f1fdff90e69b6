// The busy indicator: one object switched on and off.
#include "game/ui/loader_service.h"

#include "platform/core/game_object.h"

void LoaderService::Awake() {
  if (!Instance->get()) Instance = engine::Ref<LoaderService>(this);
}

void LoaderService::Show() {
  if (engine::GameObject* go = loader.get()) go->SetActive(true);
}

void LoaderService::Hide() {
  if (engine::GameObject* go = loader.get()) go->SetActive(false);
}
