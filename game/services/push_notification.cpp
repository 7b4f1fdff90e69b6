// Publishing only: connecting a service is left for when there is one.
#include "game/services/push_notification.h"

void PushNotification::Awake() {
  if (!Instance->get()) Instance = engine::Ref<PushNotification>(this);
}
