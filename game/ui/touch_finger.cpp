// The pictures' hot spot is their top-left corner, where the window puts it for every pointer
// picture.
#include "game/ui/touch_finger.h"

#include "platform/input/input.h"

void TouchFinger::Awake() {
  instance = engine::Ref<TouchFinger>(this);
}

void TouchFinger::Start() {
  engine::Input::SetCursor(fingerUp);
}

void TouchFinger::Update() {
  if (engine::Input::GetMouseButtonDown(0))
    engine::Input::SetCursor(fingerDown);
  else if (engine::Input::GetMouseButtonUp(0))
    engine::Input::SetCursor(fingerUp);
  if (engine::Input::GetKeyDown(engine::KeyCode::Alpha0))
    engine::Input::SetCursorVisible(!engine::Input::cursorVisible());
}
