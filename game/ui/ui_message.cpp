// The timed message: progress in game time, the object switched off once it has run out.
#include "game/ui/ui_message.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"

void UIMessage::Awake() {
  if (!Instance->get()) Instance = engine::Ref<UIMessage>(this);
}

void UIMessage::Show(engine::GameObject* message) {
  currentMessageOb = message;
  if (message) message->SetActive(true);
  dt = 0.0f;
  isShowing = true;
}

void UIMessage::Update() {
  if (!isShowing) return;
  if (dt < 1.0f) {
    dt += engine::Time::deltaTime() / kShowSeconds;
    return;
  }
  isShowing = false;
  if (engine::GameObject* message = currentMessageOb.get()) message->SetActive(false);
}
