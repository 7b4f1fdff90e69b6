/*
 * Awake alone decides, by whether Instance is already held, which object persists.
 */
#include "game/util/dont_destroy.h"

#include "platform/core/game_object.h"

void DontDestroy::Awake() {
  if (Instance->get()) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = engine::Ref<DontDestroy>(this);
  engine::DontDestroyOnLoad(gameObject());
}
