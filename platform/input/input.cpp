/*
 * Turns pointer and key events into one snapshot per frame and answers the game's input queries
 * from it. Events gather in an InputCollector; SampleInput takes the snapshot through the backend
 * and finds presses and releases by comparing the pointer's hold with the previous sample. The
 * pointer and key queries read the current engine's InputSystem, so their answers hold until
 * SampleInput runs again.
 */
#include "platform/input/input.h"

#include <algorithm>

namespace engine {

InputSystem::InputSystem() : backend_(std::make_unique<ScriptedInput>()) {}

void InputSystem::SetBackend(std::unique_ptr<InputBackend> backend) {
  backend_ = std::move(backend);
  // A pointer already held in the new backend counts as a fresh press; one held in the old gets no
  // release.
  wasHeld_ = false;
}

void InputSystem::SampleInput() {
  current_ = backend_ ? backend_->Sample() : InputFrame{};
  pressed_ = current_.pointerHeld && !wasHeld_;
  released_ = !current_.pointerHeld && wasHeld_;
  wasHeld_ = current_.pointerHeld;
}

namespace {
InputSystem& Sys() {
  return Engine::Current().Get<InputSystem>();
}
bool Contains(const std::vector<KeyCode>& keys, KeyCode k) {
  return std::find(keys.begin(), keys.end(), k) != keys.end();
}
}  // namespace

Vector3 Input::mousePosition() {
  const Vector2 p = Sys().frame().pointerPosition;
  return {p.x, p.y, 0.0f};
}
bool Input::GetMouseButtonDown(int button) {
  return button == 0 && Sys().pointerPressedThisFrame();
}
bool Input::GetMouseButton(int button) {
  return button == 0 && Sys().frame().pointerHeld;
}
bool Input::GetMouseButtonUp(int button) {
  return button == 0 && Sys().pointerReleasedThisFrame();
}
int Input::touchCount() {
  return Sys().frame().pointerHeld ? 1 : 0;
}
bool Input::GetKeyDown(KeyCode key) {
  return Contains(Sys().frame().keysDown, key);
}
bool Input::GetKey(KeyCode key) {
  return Contains(Sys().frame().keysHeld, key);
}
bool Input::anyKeyDown() {
  return !Sys().frame().keysDown.empty() || Sys().pointerPressedThisFrame();
}
void Input::SetCursorVisible(bool visible) {
  Sys().cursorVisible = visible;
}
bool Input::cursorVisible() {
  return Sys().cursorVisible;
}
void Input::SetCursor(const std::string& picture) {
  Sys().cursorPicture = picture;
}

// ---- collecting between samples -----------------------------------------------------------------

void InputCollector::Press() {
  if (!state_.pointerHeld) pendingPress_ = true;
  // A new press cancels a waiting release, so two quick taps between samples arrive as one hold.
  pendingRelease_ = false;
  state_.pointerHeld = true;
}

void InputCollector::Release() {
  // Pressed and released before anything sampled the press: keep it one frame, release next.
  if (state_.pointerHeld && pendingPress_) {
    pendingRelease_ = true;
    return;
  }
  state_.pointerHeld = false;
}

void InputCollector::PressKey(KeyCode key) {
  // A repeated call reports the key down again, while keysHeld lists it once.
  pendingDown_.push_back(key);
  if (std::find(state_.keysHeld.begin(), state_.keysHeld.end(), key) == state_.keysHeld.end())
    state_.keysHeld.push_back(key);
}

void InputCollector::ReleaseKey(KeyCode key) {
  std::erase(state_.keysHeld, key);
}

void InputCollector::ReleaseAll() {
  Release();
  state_.keysHeld.clear();
}

InputFrame InputCollector::Sample() {
  InputFrame frame = state_;
  frame.keysDown = std::move(pendingDown_);
  pendingDown_.clear();
  // The copy above still says held, so a tap between samples reads pressed in this frame and
  // released in the next.
  if (pendingRelease_) {
    state_.pointerHeld = false;
    pendingRelease_ = false;
  }
  pendingPress_ = false;
  return frame;
}

ScriptedInput& Scripted() {
  InputSystem& sys = Sys();
  if (auto* s = dynamic_cast<ScriptedInput*>(sys.backend())) return *s;
  // This destroys the previous backend, so pointers to it must not be kept.
  sys.SetBackend(std::make_unique<ScriptedInput>());
  return *static_cast<ScriptedInput*>(sys.backend());
}

}  // namespace engine
